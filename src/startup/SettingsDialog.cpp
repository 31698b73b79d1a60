/*
 * Makes the settings dialog's decisions without touching its controls: which page and help topic
 * belong to a tab, what the lists contain, and which list position stands for a stored value. MIDI
 * channels start at 1 and output devices at -1, so positions and settings are converted here
 * instead of being taken as equal. The two device functions also correct the settings record when
 * its device is not in the list. applySettings ends the dialog: it writes only the help paths
 * itself and leaves the other refreshes to hooks.
 */
#include "startup/SettingsDialog.h"

#include "model/DisplayTexts.h"
#include "platform/ValueText.h"

#include <algorithm>
#include <cstdio>

namespace tw {

namespace {

constexpr std::int16_t noteNameTable = 31;
constexpr std::int16_t modSourceTable = 14;
constexpr int firstHelpContext = 305;
constexpr int helpContextStep = 5;
constexpr int toneLengthCount = 50;
constexpr int noteCount = 128;

bool validTab(int settingsTab) {
    return settingsTab >= tabStartup && settingsTab <= settingsTabCount;
}

std::vector<std::string> decodedItems(std::int16_t table, int count) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int v = 0; v < count; ++v) {
        items.push_back(decodeValue(table, static_cast<std::int16_t>(v)));
    }
    return items;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

int settingsHelpContext(int settingsTab) {
    // Tabs count from 1, so tab 3 gives 305 + 5 * 2 = 315.
    return validTab(settingsTab) ? firstHelpContext + helpContextStep * (settingsTab - 1) : 0;
}

int settingsPageOfTab(int settingsTab) {
    if (!validTab(settingsTab)) {
        return 0;
    }
    if (settingsTab == tabSpread) {
        // Spread has no page of its own. The second call cannot recurse again, because tabRandom
        // passes straight to the last line and gives 5.
        return settingsPageOfTab(tabRandom);
    }
    // Two tabs share page 5, so Misc, tab 7, is one page lower than its number; tabs 1 to 5 equal
    // their pages.
    return settingsTab == tabMisc ? settingsPageCount : settingsTab;
}

VariationSettings* variationsOfTab(SystemSettings& settings, int settingsTab) {
    switch (settingsTab) {
    case tabRandom:
        return &settings.randomSettings;
    case tabSpread:
        return &settings.spreadSettings;
    default:
        return nullptr;
    }
}

std::vector<std::string> numberItems(int first, int last) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) {
        items.push_back(std::to_string(n));
    }
    return items;
}

std::vector<std::string> toneLengthItems() {
    std::vector<std::string> items;
    for (int n = 1; n <= toneLengthCount; ++n) {
        char text[8];
        // n counts tenths, split by integer arithmetic: 7 gives "0.7" and 50 gives "5.0", with no
        // rounding involved.
        std::snprintf(text, sizeof text, "%d.%d", n / 10, n % 10);
        items.emplace_back(text);
    }
    return items;
}

std::vector<std::string> tonePitchItems() {
    return decodedItems(noteNameTable, noteCount);
}

std::vector<std::string> modSourceItems() {
    return decodedItems(modSourceTable, modSourceCount);
}

std::vector<std::string> fileNameFormatItems() {
    return {"patch name",        "pxx patch name",   "uxx patch name",  "oxx patch name",
            "fxx patch name",    "lxx patch name",   "axxx patch name", "pxxuxx patch name",
            "pxxoxx patch name", "uxxoxx patch name"};
}

int channelListIndex(int channel) {
    return channel >= 1 && channel <= midiChannelCount ? channel - 1 : -1;
}

DeviceChoice fitInputDevice(SystemSettings& settings, int deviceCount) {
    // A device below 0 cannot come from the settings file; it is held like one
    // beyond the list.
    if (settings.midiInDevice < 0 || settings.midiInDevice >= deviceCount) {
        // The record is corrected even when the list is empty; then nothing is selected (-1), but
        // the device number is still 0.
        settings.midiInDevice = 0;
        return {deviceCount > 0 ? 0 : -1, 0};
    }
    return {settings.midiInDevice, settings.midiInDevice};
}

DeviceChoice fitOutputDevice(SystemSettings& settings, int entryCount) {
    // Three entries are devices -1, 0 and 1, so last is 1. With no entries last is -2, which sends
    // even device -1 into the branch below and gives list position -1.
    const int last = entryCount - 2; // the entries are devices -1..last
    if (settings.midiOutDevice < -1 || settings.midiOutDevice > last) {
        settings.midiOutDevice = -1;
        return {entryCount > 0 ? 0 : -1, -1};
    }
    return {settings.midiOutDevice + 1, settings.midiOutDevice};
}

std::string helpFolderBoxText(const StoredPaths& paths, const Folders& folders) {
    return paths.helpFolder == programFolderText(folders) ? std::string() : paths.helpFolder;
}

std::string helpFolderFromBox(const std::string& boxText, const Folders& folders) {
    if (boxText.empty()) {
        return programFolderText(folders);
    }
    std::string folder = boxText;
    // The text cannot be empty here, so back() is valid. Either kind of slash counts as a
    // separator.
    if (!isSeparator(folder.back())) {
        folder.push_back(static_cast<char>(std::filesystem::path::preferred_separator));
    }
    return folder;
}

int readPercent(std::string_view text) {
    return std::clamp<int>(readValueText(text), 0, percentMax);
}

void applySettings(const std::string& helpFolderBox, int settingsTab, bool patchLoaded,
                   const SystemSettings& settings, StoredPaths& paths, const Folders& folders,
                   const SettingsDoneSteps& steps) {
    if (patchLoaded && steps.suggestPatchFileName) {
        steps.suggestPatchFileName();
    }
    if (settingsTab == tabStartup && steps.readUserPatchFile) {
        steps.readUserPatchFile(settings.userFileNumber);
    }
    paths.helpFolder = helpFolderFromBox(helpFolderBox, folders);
    // Joined from the folder set just above, so the two lines must keep this order.
    paths.helpFile = paths.helpFolder + helpFileName;
    if (steps.recentFilesUpdate) {
        steps.recentFilesUpdate(settings.recentFilesMax != 0 ? recentShowAll : recentClear, "");
    }
}

} // namespace tw
