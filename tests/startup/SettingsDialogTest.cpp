/*
 * Checks the rules behind the settings dialog without opening a window. Plain functions turn tab
 * numbers, list positions, stored device numbers and typed text into values, and are tried with
 * tables of cases that include input out of range. The steps taken when the settings are applied
 * are replaced by recorders that add to one list, so their order and arguments can be compared.
 */
#include "startup/SettingsDialog.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SettingsDialog, TabsHelpTopicsAndPages) {
    struct Case {
        int tab, help, page;
    };
    // The help topic is 300 + 5 * tab, so tab 3 gives 315. Tabs 5 and 6 share page 5, which puts
    // tab 7 on page 6. Numbers outside 1 to 7 give 0 for both.
    const Case cases[] = {
        {1, 305, 1}, {2, 310, 2}, {3, 315, 3}, {4, 320, 4}, {5, 325, 5},
        {6, 330, 5}, {7, 335, 6}, {0, 0, 0},   {8, 0, 0},   {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsHelpContext(c.tab), c.help) << c.tab;
        EXPECT_EQ(settingsPageOfTab(c.tab), c.page) << c.tab;
    }
}

TEST(SettingsDialog, TheVariationPageWritesTheSetOfItsTab) {
    SystemSettings s;
    // The result points into the settings passed in, so a write through it changes that set
    // directly. The tabs in the loop have no such set and give null, which a caller must check
    // for.
    EXPECT_EQ(variationsOfTab(s, tabRandom), &s.randomSettings);
    EXPECT_EQ(variationsOfTab(s, tabSpread), &s.spreadSettings);
    for (int tab : {0, 1, 2, 3, 4, 7, 8}) {
        EXPECT_EQ(variationsOfTab(s, tab), nullptr) << tab;
    }
}

TEST(SettingsDialog, ListTexts) {
    const auto lengths = toneLengthItems();
    ASSERT_EQ(lengths.size(), 50u);
    // Item i reads (i + 1) / 10 with one decimal, so item 24 is "2.5".
    EXPECT_EQ(lengths[0], "0.1");
    EXPECT_EQ(lengths[9], "1.0");
    EXPECT_EQ(lengths[24], "2.5");
    EXPECT_EQ(lengths[49], "5.0");

    // Velocities start at 1, since MIDI takes a note-on with velocity 0 as a note-off; pitches
    // below use all 128 values.
    const auto velocities = numberItems(1, 127);
    ASSERT_EQ(velocities.size(), 127u);
    EXPECT_EQ(velocities.front(), "1");
    EXPECT_EQ(velocities.back(), "127");
    EXPECT_EQ(numberItems(0, 5), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));

    const auto notes = tonePitchItems();
    ASSERT_EQ(notes.size(), 128u);
    const auto sources = modSourceItems();
    ASSERT_EQ(sources.size(), 49u);
    for (const auto* list : {&notes, &sources}) {
        for (const auto& text : *list) {
            EXPECT_FALSE(text.empty());
        }
    }
    EXPECT_NE(notes[0], notes[1]);

    const auto formats = fileNameFormatItems();
    ASSERT_EQ(formats.size(), 10u);
    EXPECT_EQ(formats[0], "patch name");
    EXPECT_EQ(formats[6], "axxx patch name");
    EXPECT_EQ(formats[9], "uxxoxx patch name");
}

TEST(SettingsDialog, ChannelPositions) {
    // List positions count from 0 and channels from 1. A channel outside 1 to 16 gives -1, no
    // selection.
    const std::pair<int, int> cases[] = {{1, 0}, {10, 9}, {16, 15}, {0, -1}, {17, -1}, {-3, -1}};
    for (auto [channel, index] : cases) {
        EXPECT_EQ(channelListIndex(channel), index) << channel;
    }
}

TEST(SettingsDialog, DevicesFitTheDevicesPresent) {
    // The output list starts with the default output (device -1), then
    // devices 0, 1, ...; the input list holds devices 0, 1, ...
    struct Case {
        bool output;
        // The number of entries includes the default output for output lists. Stored output 1 of 3
        // entries is therefore at index 2, while output 2 of 3 is not there, as only devices 0 and
        // 1 are, and falls back to the default. A missing input falls back to device 0. An empty
        // list selects nothing, index -1, but still leaves 0 or -1 as the device.
        int stored, entries, listIndex, device, storedAfter;
    };
    const Case cases[] = {
        {false, 0, 3, 0, 0, 0},   {false, 2, 3, 2, 2, 2},   {false, 3, 3, 0, 0, 0},
        {false, 9, 1, 0, 0, 0},   {false, 0, 0, -1, 0, 0},  {false, 4, 0, -1, 0, 0},
        {false, -2, 3, 0, 0, 0},  {true, -1, 3, 0, -1, -1}, {true, 0, 3, 1, 0, 0},
        {true, 1, 3, 2, 1, 1},    {true, 2, 3, 0, -1, -1},  {true, 0, 1, 0, -1, -1},
        {true, 5, 0, -1, -1, -1}, {true, -5, 3, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        // A reference into the settings, so that the last check sees what the fitting wrote back.
        int& device = c.output ? s.midiOutDevice : s.midiInDevice;
        device = c.stored;
        const DeviceChoice choice =
            c.output ? fitOutputDevice(s, c.entries) : fitInputDevice(s, c.entries);
        const std::string where = (c.output ? "output " : "input ") + std::to_string(c.stored) +
                                  " of " + std::to_string(c.entries);
        EXPECT_EQ(choice.listIndex, c.listIndex) << where;
        EXPECT_EQ(choice.deviceNumber, c.device) << where;
        EXPECT_EQ(device, c.storedAfter) << where;
    }
}

TEST(SettingsDialog, PercentagesReadTheLeadingNumberHeldToTheRange) {
    // Reading stops at the first character that is no part of a number, and text without a number
    // gives 0. Halves go to the even neighbour: 42.5 gives 42 but 43.5 gives 44. An exponent
    // counts, so 1E9 is held to 100.
    const std::pair<const char*, int> cases[] = {
        {"150", 100}, {"-5", 0},    {"abc", 0}, {"", 0},      {" 42", 42},
        {"42.5", 42}, {"43.5", 44}, {"7x", 7},  {"1E9", 100}, {"-99999999", 0},
    };
    for (auto [text, value] : cases) {
        EXPECT_EQ(readPercent(text), value) << text;
    }
}

struct SettingsDoneTest : test::StartupFixture {
    SystemSettings settings;
    StoredPaths paths;
    std::vector<std::string> calls;
    SettingsDoneSteps steps;

    SettingsDoneTest() {
        paths.helpFolder = programFolderText(folders);
        // The file is the folder text with the name put straight after it, so the folder has to
        // end in a separator.
        paths.helpFile = paths.helpFolder + helpFileName;
        steps.suggestPatchFileName = [this] { calls.push_back("suggest"); };
        steps.readUserPatchFile = [this](int n) { calls.push_back("read " + std::to_string(n)); };
        steps.recentFilesUpdate = [this](int mode, const std::string& file) {
            calls.push_back("recent " + std::to_string(mode) + " '" + file + "'");
        };
    }
};

TEST_F(SettingsDoneTest, StepsInOrderOnTheStartupTabWithAPatchLoaded) {
    settings.userFileNumber = 4;
    settings.recentFilesMax = 6;
    // Settings on the startup tab with the loaded flag set run all three steps; the file number 4
    // is handed to the read.
    applySettings("", tabStartup, true, settings, paths, folders, steps);
    EXPECT_EQ(calls, (std::vector<std::string>{"suggest", "read 4", "recent 3 ''"}));
}

TEST_F(SettingsDoneTest, OtherTabsLeaveTheUserFileForTheNextStart) {
    settings.userFileNumber = 2;
    for (int tab : {tabMidi, tabTestTone, tabFileNames, tabRandom, tabSpread, tabMisc}) {
        // The recorder only adds, so the list is emptied before each tab.
        calls.clear();
        applySettings("", tab, false, settings, paths, folders, steps);
        EXPECT_EQ(calls, (std::vector<std::string>{"recent 0 ''"})) << tab;
    }
}

TEST_F(SettingsDoneTest, HelpFolderComesFromTheBox) {
    const std::string program = programFolderText(folders);
    struct Case {
        std::string box, folder;
    };
    // An empty box means the program folder, and a missing slash at the end is added.
    const Case cases[] = {
        {"", program},
        {"/opt/help/", "/opt/help/"},
        {"/opt/help", "/opt/help/"},
    };
    for (const Case& c : cases) {
        // A folder that no case expects, so a result can't be left over from the case before.
        paths.helpFolder = "/elsewhere/";
        applySettings(c.box, tabMisc, false, settings, paths, folders, steps);
        EXPECT_EQ(paths.helpFolder, c.folder) << c.box;
        EXPECT_EQ(paths.helpFile, c.folder + "Harrowby.hlp") << c.box;
    }
}

TEST_F(SettingsDoneTest, TheBoxShowsNothingForTheProgramFolder) {
    // The reverse of applying an empty box: showing the program folder as nothing and applying it
    // unchanged keeps that folder.
    EXPECT_EQ(helpFolderBoxText(paths, folders), "");
    paths.helpFolder = "/opt/help/";
    EXPECT_EQ(helpFolderBoxText(paths, folders), "/opt/help/");
}

} // namespace
} // namespace tw
