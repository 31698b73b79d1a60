#pragma once
// The logic of the settings dialog: its tabs and help topics, the texts of its
// lists and how a list position maps to a setting, the device lists' fit to
// the devices present, the percentage rule, and the work of Done.
//
// Every control writes its setting into the record as it changes; Done applies
// the help folder and refreshes what depends on the settings.

#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The tabs of the dialog, as the Settings menu's items 1..7 name them.
enum SettingsTab : int {
    tabStartup = 1,
    tabMidi = 2,
    tabTestTone = 3,
    tabFileNames = 4,
    tabRandom = 5,
    tabSpread = 6,
    tabMisc = 7,
};
constexpr int settingsTabCount = 7;

// The help topic of each tab: 305, 310, ... 335; 0 for no tab.
int settingsHelpContext(int settingsTab);

// The page that shows a tab: pages 1..4 for tabs 1..4, the shared variation page
// 5 for Random and Spread, page 6 for Misc; 0 for no tab.
int settingsPageOfTab(int settingsTab);
constexpr int settingsPageCount = 6;

// The variation set the Random and Spread page writes on this tab: the random
// set on tab 5, the spread set on tab 6, none on any other tab.
VariationSettings* variationsOfTab(SystemSettings& settings, int settingsTab);

// The MIDI side as the dialog sees it. The Program wires it to the MIDI input
// and output; left empty there are no devices and choices go nowhere.
struct MidiDeviceHooks {
    // The names of input devices 0..n-1.
    std::function<std::vector<std::string>()> inputDeviceNames;
    // The names of output devices -1..n-1: the first is the system's default
    // output (device -1).
    std::function<std::vector<std::string>()> outputDeviceNames;
    // The device the MIDI input or output opens next.
    std::function<void(int)> setInputDeviceNumber;
    std::function<void(int)> setOutputDeviceNumber;
};

// The texts of the lists.
std::vector<std::string> numberItems(int first, int last); // "first".."last"
std::vector<std::string> toneLengthItems();                // "0.1".."5.0"
std::vector<std::string> tonePitchItems();                 // note names of 0..127
std::vector<std::string> modSourceItems();                 // modulation sources 0..48
std::vector<std::string> fileNameFormatItems();            // the ten patch name formats
constexpr int midiChannelCount = 16;
constexpr int modSourceCount = 49;

// The list position of a MIDI channel: channel 1 is the first; -1 (nothing
// selected) for a channel outside 1..16.
int channelListIndex(int channel);

// Fits the stored input device to a list of `deviceCount` devices: a device
// beyond the list becomes 0. Returns the list position to select (-1 when the
// list is empty) and the device the input opens next.
struct DeviceChoice {
    int listIndex = -1;
    int deviceNumber = 0;
};
DeviceChoice fitInputDevice(SystemSettings& settings, int deviceCount);
// The same for a list of `entryCount` outputs, the first being device -1: a
// device beyond the list becomes -1.
DeviceChoice fitOutputDevice(SystemSettings& settings, int entryCount);

// What the help folder box shows: the help folder, or nothing when it is the
// program folder.
std::string helpFolderBoxText(const StoredPaths& paths, const Folders& folders);

// The help folder the box names: the program folder when it is empty, the text
// with a separator added when it has none (the help file is the folder's
// "Harrowby.hlp", never a longer file name).
std::string helpFolderFromBox(const std::string& boxText, const Folders& folders);

// A percentage read from a box: the leading number, halves to even, held to 0..100.
int readPercent(std::string_view text);
constexpr int percentMax = 100;

// What Done refreshes besides the record; each step is skipped when unset.
struct SettingsDoneSteps {
    // A new format or prefix shows in the next Save As of the loaded patch.
    std::function<void()> suggestPatchFileName;
    // Reads the user patch file of this number.
    std::function<void(int)> readUserPatchFile;
    // The recent files (RecentFilesMode) and the File menu's entries.
    std::function<void(int, const std::string&)> recentFilesUpdate;
};

// Done: refreshes the loaded patch's suggested file name; reads the chosen user
// patch file when Done is pressed on the Startup tab (elsewhere the number is
// read at the next start-up); takes the help folder from its box and sets the
// help file; shows up to recentFilesMax recent files, or empties the list when
// that is 0.
void applySettings(const std::string& helpFolderBox, int settingsTab, bool patchLoaded,
                   const SystemSettings& settings, StoredPaths& paths, const Folders& folders,
                   const SettingsDoneSteps& steps);

} // namespace tw
