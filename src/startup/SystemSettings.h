#pragma once
// The user's settings record and its file "Z1set.dat": 50 text lines in the
// program folder, every number one character (value + 32) and every flag "!" or
// a blank. Read once at start-up, written once at exit.

#include "model/Tables.h"
#include "platform/Folders.h"
#include "platform/Ui.h"
#include "platform/UserStore.h"

#include <array>
#include <string>

namespace tw {

struct StoredPaths;

// The settings of one of the two 128-patch generators (Random and Spread).
// The arrays are indexed from 1, element 0 unused.
struct VariationSettings {
    std::array<bool, 5> egOn{};     // EG1..EG4
    std::array<bool, 5> lfoOn{};    // LFO1..LFO4
    std::array<bool, 5> oscOn{};    // OSC1, OSC2, Sub OSC, Noise
    std::array<bool, 3> fxOn{};     // FX1, FX2
    std::array<bool, 3> filterOn{}; // Filter 1, Filter 2
    bool modIntOn = false;
    bool ampEgOn = false;
    bool currentSubsectionOn = false;
    // Percentages 0..100.
    int egPercent = 0;
    int lfoPercent = 0;
    int oscPercent = 0;
    int subOscNoisePercent = 0;
    int fxPercent = 0;
    int filterPercent = 0;
    int modIntPercent = 0;
    int modIntSource = 0; // index 0..48 of the modulation sources
    int ampEgPercent = 0;
    int currentSubsectionPercent = 0;
    int resetPercent = 0;

    bool operator==(const VariationSettings&) const = default;
};

constexpr int favouriteCount = 8;
constexpr int fileNamePrefixCount = 5;
constexpr int recentFilesShownLimit = 10;

// Every setting kept in "Z1set.dat". The record starts at zero; start-up sets
// frameMode and viewModes to 1 before the file is read.
struct SystemSettings {
    bool useStartupLayout = false;
    int startupFrameMode = 0;              // 1..3
    int frameMode = 0;                     // 1..3
    std::array<int, 6> startupViewModes{}; // elements 1..5: 1 or 2
    std::array<int, 6> viewModes{};        // elements 0..5, 1..5 stored: 1 or 2
    // The favourite subsections, slots 0..7: a patch subsection position 1..138,
    // 0 for an empty slot. The editor's favourite labels show them.
    std::array<int, favouriteCount> favouriteSubsects{};
    bool suggestFileNames = false;
    int fileNameFormat = 0; // 0..9
    // Elements 1..5: patch, bank, multiset and multi bank, pattern and
    // arpeggiator bank, large dumps.
    std::array<std::string, 6> fileNamePrefixes;
    int userFileNumber = 0; // 0..5
    VariationSettings randomSettings;
    VariationSettings spreadSettings;
    int midiInDevice = 0;  // as stored: a missing device is reported when opened
    int midiOutDevice = 0; // -1 = the system's default output
    int midiInChannel = 0; // 1..16
    int midiOutChannel = 0;
    int toneLengthIndex = 0;   // 0..49: 0.1 s .. 5.0 s
    int toneVelocityIndex = 0; // 0..126: velocity 1..127
    int toneNote = 0;          // 0..127
    int autoSendInterval = 0;  // 3..30 seconds
    int autoSendArpMode = 0;   // 0 off, 1 on, 2 as patch
    int autoSendPattern = 0;   // 0..19, 20 = as patch
    int autoSendChordSeq = 0;  // 0..6
    bool graphicEgDisplay = false;
    bool showSelectedModulators = false;
    int recentFilesShown = 0; // 0..10
    int recentFilesMax = 0;   // 0..10

    bool operator==(const SystemSettings&) const = default;
};

// The auto-send values a first run (or a damaged line 22) gets.
constexpr int defaultAutoSendInterval = 5;
constexpr int defaultAutoSendArpMode = 1;
constexpr int defaultAutoSendPattern = 20;
constexpr int defaultAutoSendChordSeq = 5;

constexpr int settingsLineCount = 50;
// Lines 1..50 of "Z1set.dat" (element 0 unused).
using SettingsLines = std::array<std::string, settingsLineCount + 1>;

inline constexpr const char* settingsFileName = "Z1set.dat";
inline constexpr const char* settingsTemplateName = "Z1set.bkp";

// One character per number: the value + 32. Values outside -32..223 cannot be
// stored and are held at the nearer end.
char encodeSettingsNumber(int value);
int decodeSettingsNumber(char c);
// "!" for true, a blank for false; only "!" reads as true.
char encodeSettingsFlag(bool value);
bool decodeSettingsFlag(char c);

// The caption of a favourite slot holding patch subsection `position`: the
// subsection's name ("" for an empty slot or a position outside the table); the
// type-dependent subsections are "OSC1 Setting", "OSC2 Setting", "FX1 Setting",
// "FX2 Setting" and "Master FX Setting".
std::string favouriteCaption(const ModelTables& tables, int position);

// Composes the 50 lines from the record.
SettingsLines buildSystemSettings(const SystemSettings& settings);

enum class SettingsParse {
    ok,
    wrongLength,        // a line of the wrong length; its box has been shown
    favouriteOutOfRange // a favourite slot names no subsection
};

// Fills the record from the lines, in the order 1, 2, 3, 4, 5-9, 13, 15-18,
// 20-22, 25, 30. A line of the wrong length shows "Error reading user settings.
// Line ..." and stops: the earlier lines' fields are set, the others keep their
// values. A wrong line 22 is no error and gives the auto-send defaults. Every
// field that later indexes a list or becomes a MIDI byte is held to its range.
SettingsParse parseSystemSettings(const SettingsLines& lines, SystemSettings& settings, Ui& ui);

// Reads "Z1set.dat" into the record, restoring a missing file from its template
// first. The record first takes the template's values, so a damaged file
// changes only the fields it still gives. False after a failure, which has
// been reported.
bool readSystemSettings(const Folders& folders, Ui& ui, SystemSettings& settings);

// Writes "Z1set.dat", then the recent files and folders to the per-user store.
// A failure is reported and nothing after the failing step is written.
bool saveSystemSettings(const Folders& folders, Ui& ui, const SystemSettings& settings,
                        const StoredPaths& paths, UserStore& store);

} // namespace tw
