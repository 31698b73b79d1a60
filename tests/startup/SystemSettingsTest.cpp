/*
 * Checks the 50-line settings file: building its lines from a record, parsing them back, and
 * reading and saving it with its template and the user store. The tests lean on one pair,
 * knownRecord and knownLines, which describe the same settings as a record and as text; a test
 * spoils one line or character of that text and checks which fields change. Files go through
 * fileOf and the fixture's folders, and message boxes are collected in the fixture's ui. Saving
 * writes the settings file before the store, and the failure tests depend on that order.
 */
#include "startup/SystemSettings.h"
#include "startup/StoredPaths.h"

#include "model/ValueSets.h"
#include "platform/qt/QtUserStore.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

using test::StartupFixture;

// A record with a different value in nearly every field.
SystemSettings knownRecord() {
    SystemSettings s;
    s.useStartupLayout = true;
    s.startupFrameMode = 2;
    s.frameMode = 3;
    // Element 0 of both view-mode arrays has no place in the file. Elements 1 to 5 alternate
    // between 1 and 2, and the two arrays are opposite, so mixing them up would be noticed.
    s.startupViewModes = {0, 1, 2, 1, 2, 1};
    s.viewModes = {0, 2, 1, 2, 1, 2};
    s.favouriteSubsects = {1, 13, 0, 38, 42, 100, 138, 2};
    s.suggestFileNames = false;
    s.fileNameFormat = 7;
    // Blanks at either end, an empty prefix and a byte above 127 must all survive, so the reader
    // may not trim these lines. Element 0 is not stored.
    s.fileNamePrefixes = {"", "Pch ", " Bank", "", "Arp\xE9", "  Dump  "};
    s.userFileNumber = 4;
    VariationSettings& r = s.randomSettings;
    r.egOn = {false, true, false, true, false};
    r.lfoOn = {false, false, false, false, true};
    r.oscOn = {false, true, true, true, true};
    r.fxOn = {false, false, true};
    r.filterOn = {false, true, false};
    r.egPercent = 10;
    r.lfoPercent = 20;
    r.oscPercent = 30;
    r.subOscNoisePercent = 40;
    r.fxPercent = 50;
    r.filterPercent = 60;
    r.resetPercent = 100;
    r.modIntOn = true;
    r.ampEgOn = false;
    r.currentSubsectionOn = true;
    r.modIntPercent = 75;
    r.ampEgPercent = 0;
    r.currentSubsectionPercent = 100;
    r.modIntSource = 48;
    VariationSettings& p = s.spreadSettings;
    p.egOn = {false, false, false, false, true};
    p.egPercent = 0;
    p.lfoPercent = 1;
    p.oscPercent = 2;
    p.subOscNoisePercent = 3;
    p.fxPercent = 4;
    p.filterPercent = 5;
    p.resetPercent = 6;
    p.ampEgOn = true;
    p.modIntPercent = 5;
    p.ampEgPercent = 15;
    p.currentSubsectionPercent = 25;
    p.modIntSource = 0;
    s.midiInDevice = 2;
    // Minus one is the lowest number used in the record. It is written as character 31, just below
    // the blank that stands for 0.
    s.midiOutDevice = -1;
    s.midiInChannel = 16;
    s.midiOutChannel = 1;
    s.toneLengthIndex = 49;
    s.toneVelocityIndex = 126;
    s.toneNote = 60;
    s.autoSendInterval = 30;
    s.autoSendArpMode = 2;
    s.autoSendPattern = 20;
    s.autoSendChordSeq = 6;
    s.graphicEgDisplay = true;
    s.showSelectedModulators = false;
    s.recentFilesShown = 3;
    s.recentFilesMax = 10;
    return s;
}

// The known record's 50 lines, worked out by hand from the layout: every
// number is the character of code value + 32, "!" true, blank false.
SettingsLines knownLines() {
    // Lines not assigned below stay empty, but they still count towards the 50 in the file. Index
    // 0 is not a line.
    SettingsLines l;
    // First the flag, then the startup frame mode 2 and the frame mode 3. Five pairs follow, each
    // a startup view mode and then the view mode of the same index: 1 and 2, 2 and 1, and so on,
    // which gives 3 + 10 = 13 characters.
    l[1] = "!\"#!\"\"!!\"\"!!\"";
    // One character for each of the eight favourites: 13 is character 45, a minus sign, 0 is a
    // blank, and 138 is character 170, written as AA in hexadecimal.
    l[2] = "!- FJ\x84\xAA\"";
    l[3] = " ";
    l[4] = "'";
    l[5] = "Pch ";
    l[6] = " Bank";
    l[7] = "";
    l[8] = "Arp\xE9";
    l[9] = "  Dump  ";
    l[13] = "$";
    // Sixteen flags come first, four each for EG, LFO and oscillators and two each for effects and
    // filters, all from index 1. Seven percentages follow, from 10 as character 42 to 100 as
    // character 132, so the line has 23 characters.
    l[15] = std::string("! ! ") + "   !" + "!!!!" + " !" + "! " + "*4>HR\\\x84";
    l[16] = std::string("   !") + "    " + "    " + "  " + "  " + " !\"#$%&";
    // Three flags, their three percentages in the same order, then the modulation source: 75 is
    // the letter k, 0 a blank, 100 character 132, and source 48 the letter P.
    l[17] = "! !k \x84P";
    l[18] = " ! %/9 ";
    // The literal is split because 0 is a hexadecimal digit: joined to the text before it, it
    // would become part of the escape. The four characters are devices 2 and -1 and channels 16
    // and 1.
    l[20] = "\"\x1F"
            "0!";
    l[21] = "Q\x9E\\";
    l[22] = ">\"4&";
    l[25] = "! ";
    l[30] = "#*";
    return l;
}

// The last line gets a line end too, and an empty line is a line end alone.
// FileOfFewerThanFiftyLinesFails relies on this when it cuts off the final two characters.
std::string fileOf(const SettingsLines& lines) {
    std::string text;
    for (int n = 1; n <= settingsLineCount; ++n) {
        text += lines[static_cast<std::size_t>(n)] + "\r\n";
    }
    return text;
}

struct SystemSettingsTest : StartupFixture {
    std::filesystem::path file() const { return folders.programFile("Z1set.dat"); }
    // A record as start-up leaves it before the file is read.
    static SystemSettings freshRecord() {
        SystemSettings s;
        s.frameMode = 1;
        s.viewModes = {1, 1, 1, 1, 1, 1};
        return s;
    }
};

TEST_F(SystemSettingsTest, KnownRecordIsWrittenByteForByte) {
    StoredPaths paths;
    QtUserStore store(dir / "store.ini");
    // The paths are empty because this test looks only at the settings file; the store still has
    // to be there, since saving writes it as well.
    ASSERT_TRUE(saveSystemSettings(folders, ui, knownRecord(), paths, store));
    const std::string written = readText(file());
    EXPECT_EQ(written, fileOf(knownLines()));
    // 120 characters of settings and 50 line ends.
    EXPECT_EQ(written.size(), 220u);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(SystemSettingsTest, KnownFileReadsBackAsTheRecord) {
    writeText(file(), fileOf(knownLines()));
    SystemSettings s = freshRecord();
    ASSERT_TRUE(readSystemSettings(folders, ui, s));
    SystemSettings expected = knownRecord();
    expected.viewModes[0] = 1; // element 0 is not stored
    // Compares whole records, so a field that is written but not read back, or read into the wrong
    // place, fails here even if no other test names it.
    EXPECT_EQ(s, expected);
    EXPECT_EQ(s.midiOutDevice, -1);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(SettingsEncoding, NumbersAndFlags) {
    EXPECT_EQ(encodeSettingsNumber(0), ' ');
    EXPECT_EQ(encodeSettingsNumber(1), '!');
    EXPECT_EQ(encodeSettingsNumber(-1), '\x1F');
    // 223 is the highest number that fits, as 223 + 32 = 255. Larger ones are held there, and -40,
    // which would give -8, is held at character 0.
    EXPECT_EQ(encodeSettingsNumber(223), '\xFF');
    EXPECT_EQ(encodeSettingsNumber(300), '\xFF');
    EXPECT_EQ(encodeSettingsNumber(-40), '\0');
    EXPECT_EQ(decodeSettingsNumber('\x1F'), -1);
    // Decoding has to take the character as unsigned. Where char is signed, FF would otherwise
    // count as -1 and come out as -33.
    EXPECT_EQ(decodeSettingsNumber('\xFF'), 223);
    EXPECT_EQ(encodeSettingsFlag(true), '!');
    EXPECT_EQ(encodeSettingsFlag(false), ' ');
    EXPECT_TRUE(decodeSettingsFlag('!'));
    EXPECT_FALSE(decodeSettingsFlag(' '));
    // Only the exclamation mark is true. A quotation mark stands for the number 2 and still reads
    // as false, and so does the digit 1.
    EXPECT_FALSE(decodeSettingsFlag('"'));
    EXPECT_FALSE(decodeSettingsFlag('1'));
}

TEST(FavouriteCaption, SubsectionNamesAndTheTypeSettings) {
    auto tables = std::make_unique<ModelTables>();
    auto values = std::make_unique<ValueSets>();
    // The captions are looked up in the tables, so these have to be filled first.
    doInitTables(*tables, *values);
    // Position 0 is the empty slot and 139 lies just past the last subsection; both give an empty
    // caption and no error.
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {1, "Patch Common"},
        {12, "OSC1 Pitch"},
        {13, "OSC1 Setting"},
        {16, "OSC2 Setting"},
        {38, "FX1 Setting"},
        {40, "FX2 Setting"},
        {42, "Master FX Setting"},
        {104, "Standard OSC"},
        {138, "Delay"},
        {139, ""},
    };
    for (const auto& [position, caption] : cases) {
        EXPECT_EQ(favouriteCaption(*tables, position), caption) << position;
    }
}

TEST_F(SystemSettingsTest, EmptyFavouriteSlotIsABlankBothWays) {
    SystemSettings s = knownRecord();
    s.favouriteSubsects = {0, 0, 0, 0, 0, 0, 0, 5};
    SettingsLines lines = buildSystemSettings(s);
    // Seven zeros become seven blanks, and 5 becomes character 37, the percent sign. The blanks
    // must stay, since the line is checked for its full length of eight.
    EXPECT_EQ(lines[2], "       %");
    // Starts from a record whose favourites are mostly not zero, so a parser that skipped blanks
    // would leave old numbers behind and fail.
    SystemSettings back = knownRecord();
    ASSERT_EQ(parseSystemSettings(lines, back, ui), SettingsParse::ok);
    EXPECT_EQ(back.favouriteSubsects, s.favouriteSubsects);
}

struct WrongLength {
    int line;
    std::string text;
    std::string message;
};

// The message gives the line, the length found and, in brackets, the length expected. Both too
// short and too long lines are refused.
TEST_F(SystemSettingsTest, WrongLineLengthStopsWithTheLineAndBothLengths) {
    const WrongLength cases[] = {
        {1, "!!!!!!!!!!!!", "Error reading user settings. Line 1 12 [13]"},
        {2, "!!!!!!!!!", "Error reading user settings. Line 2 9 [8]"},
        {13, "", "Error reading user settings. Line 13 0 [1]"},
        {15, std::string(20, '!'), "Error reading user settings. Line 15 20 [23]"},
        {18, std::string(8, ' '), "Error reading user settings. Line 18 8 [7]"},
        {30, "!", "Error reading user settings. Line 30 1 [2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SettingsLines lines = knownLines();
        lines[static_cast<std::size_t>(c.line)] = c.text;
        SystemSettings s = freshRecord();
        // Boxes pile up in the fixture's ui, so they are cleared for each case; otherwise the
        // count of one below would hold only for the first.
        ui.clear();
        EXPECT_EQ(parseSystemSettings(lines, s, ui), SettingsParse::wrongLength);
        ASSERT_EQ(ui.boxes().size(), 1u);
        const auto box = ui.boxes()[0];
        EXPECT_EQ(box.title, "Tonewright 2004");
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
        EXPECT_EQ(box.helpContext, 0);
    }
}

// Parsing goes from line to line and writes into the record as it goes, so a failure does not undo
// the fields already set. A caller that needs the old values must keep its own copy.
TEST_F(SystemSettingsTest, FieldsBeforeAWrongLineAreSetAndTheRestKept) {
    SettingsLines lines = knownLines();
    lines[15] = std::string(20, '!');
    SystemSettings s = freshRecord();
    parseSystemSettings(lines, s, ui);
    const SystemSettings known = knownRecord();
    // Lines 1 to 13 were read.
    EXPECT_EQ(s.frameMode, 3);
    EXPECT_EQ(s.favouriteSubsects, known.favouriteSubsects);
    EXPECT_EQ(s.fileNamePrefixes, known.fileNamePrefixes);
    EXPECT_EQ(s.userFileNumber, 4);
    // Line 15 and everything after it were not.
    EXPECT_EQ(s.randomSettings, VariationSettings{});
    EXPECT_EQ(s.spreadSettings, VariationSettings{});
    EXPECT_EQ(s.midiInChannel, 0);
    EXPECT_EQ(s.recentFilesMax, 0);
}

TEST_F(SystemSettingsTest, WrongFirstLineLeavesTheWholeRecord) {
    SettingsLines lines = knownLines();
    // The length is checked before any field of the line is taken, so not even the flag in its
    // first character is set.
    lines[1] = "!";
    SystemSettings s = freshRecord();
    parseSystemSettings(lines, s, ui);
    EXPECT_EQ(s, freshRecord());
}

TEST_F(SystemSettingsTest, WrongAutoSendLineGivesItsDefaultsAndReadingGoesOn) {
    SettingsLines lines = knownLines();
    lines[22] = "!!!";
    SystemSettings s = freshRecord();
    EXPECT_EQ(parseSystemSettings(lines, s, ui), SettingsParse::ok);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(s.autoSendInterval, 5);
    EXPECT_EQ(s.autoSendArpMode, 1);
    EXPECT_EQ(s.autoSendPattern, 20);
    EXPECT_EQ(s.autoSendChordSeq, 5);
    EXPECT_TRUE(s.graphicEgDisplay);
    EXPECT_EQ(s.recentFilesShown, 3);
    EXPECT_EQ(s.recentFilesMax, 10);
}

TEST_F(SystemSettingsTest, FavouriteBeyondTheSubsectionsIsADamagedFile) {
    SettingsLines lines = knownLines();
    // The line keeps its proper length of eight and passes the length check; what stops the
    // reading is the value 139 in slot 4, one above the last subsection. A favourite is not held
    // to its range as other numbers are.
    lines[2] = std::string("!\"#") + static_cast<char>(139 + 32) + "$%&'";
    writeText(file(), fileOf(lines));
    SystemSettings s = freshRecord();
    EXPECT_FALSE(readSystemSettings(folders, ui, s));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Problem reading system settings: Please "
                                                   "check that file Z1set.dat is in Tonewright "
                                                   "directory"});
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    // Line 1 and the slots before the damaged one were read.
    EXPECT_EQ(s.frameMode, 3);
    EXPECT_EQ(s.favouriteSubsects, (std::array<int, 8>{1, 2, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.fileNameFormat, 0);
}

// The pointer to a member lets one loop check fields that have nothing else in common.
struct Clamped {
    int line;
    int position; // from 1
    int stored;
    int SystemSettings::*field;
    int expected;
};

TEST_F(SystemSettingsTest, IndexesChannelsNotesAndCountsAreHeldToTheirRanges) {
    const Clamped cases[] = {
        {1, 2, 0, &SystemSettings::startupFrameMode, 1},
        {1, 3, 9, &SystemSettings::frameMode, 3},
        {4, 1, 10, &SystemSettings::fileNameFormat, 9},
        {13, 1, 6, &SystemSettings::userFileNumber, 5},
        {13, 1, -1, &SystemSettings::userFileNumber, 0},
        {20, 3, 0, &SystemSettings::midiInChannel, 1},
        {20, 4, 17, &SystemSettings::midiOutChannel, 16},
        {21, 1, 50, &SystemSettings::toneLengthIndex, 49},
        {21, 2, 127, &SystemSettings::toneVelocityIndex, 126},
        {21, 3, 200, &SystemSettings::toneNote, 127},
        {22, 1, 2, &SystemSettings::autoSendInterval, 3},
        {22, 1, 31, &SystemSettings::autoSendInterval, 30},
        {22, 2, 3, &SystemSettings::autoSendArpMode, 2},
        {22, 3, 21, &SystemSettings::autoSendPattern, 20},
        {22, 4, 7, &SystemSettings::autoSendChordSeq, 6},
        {30, 1, 11, &SystemSettings::recentFilesShown, 10},
        {30, 2, 200, &SystemSettings::recentFilesMax, 10},
        // Devices are kept as stored: a device missing today may be back tomorrow.
        {20, 1, 150, &SystemSettings::midiInDevice, 150},
        {20, 2, -1, &SystemSettings::midiOutDevice, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "line " << c.line << " position " << c.position << " value " << c.stored);
        SettingsLines lines = knownLines();
        // One character is replaced and none added, so the line length stays right and only the
        // value is put to the test. Positions count from 1, string indexes from 0.
        lines[static_cast<std::size_t>(c.line)][static_cast<std::size_t>(c.position - 1)] =
            encodeSettingsNumber(c.stored);
        SystemSettings s = freshRecord();
        ASSERT_EQ(parseSystemSettings(lines, s, ui), SettingsParse::ok);
        EXPECT_EQ(s.*c.field, c.expected);
    }
}

TEST_F(SystemSettingsTest, ViewModesPercentagesAndModulationSourceAreHeldToTheirRanges) {
    SettingsLines lines = knownLines();
    lines[1][3] = encodeSettingsNumber(7);     // startupViewModes(1)
    lines[1][4] = encodeSettingsNumber(0);     // viewModes(1)
    lines[15][16] = encodeSettingsNumber(101); // randomSettings.egPercent
    lines[16][22] = encodeSettingsNumber(-1);  // spreadSettings.resetPercent
    lines[17][6] = encodeSettingsNumber(49);   // randomSettings.modIntSource
    SystemSettings s = freshRecord();
    ASSERT_EQ(parseSystemSettings(lines, s, ui), SettingsParse::ok);
    EXPECT_EQ(s.startupViewModes[1], 2);
    EXPECT_EQ(s.viewModes[1], 1);
    EXPECT_EQ(s.randomSettings.egPercent, 100);
    EXPECT_EQ(s.spreadSettings.resetPercent, 0);
    EXPECT_EQ(s.randomSettings.modIntSource, 48);
}

TEST_F(SystemSettingsTest, FileOfFewerThanFiftyLinesFails) {
    std::string text = fileOf(knownLines());
    // The 50th line is empty and so consists of its line end only. Taking those two characters
    // away leaves 49 lines.
    text.resize(text.size() - 2); // the 50th (empty) line is gone
    writeText(file(), text);
    SystemSettings s = freshRecord();
    EXPECT_FALSE(readSystemSettings(folders, ui, s));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Problem reading system settings: Please "
                                                   "check that file Z1set.dat is in Tonewright "
                                                   "directory"});
    // This test writes no template, so there is nothing to fill the record from and it stays as it
    // was.
    EXPECT_EQ(s, freshRecord());
}

TEST_F(SystemSettingsTest, ADamagedFileKeepsTheTemplatesValuesWhereItGivesNone) {
    // The template is the known record; each damaged file gives what it still
    // holds correctly and the rest comes from the template, never zero.
    writeText(folders.data / "Z1set.bkp", fileOf(knownLines()));
    SystemSettings known = knownRecord();
    // Element 0 of the view modes is not stored: it stays as start-up set it.
    known.startupViewModes[0] = freshRecord().startupViewModes[0];
    known.viewModes[0] = freshRecord().viewModes[0];

    // Too short to be read at all: the template's record, and the warning.
    writeText(file(), "!\r\n");
    SystemSettings s = freshRecord();
    // The call still returns false and shows its box although the record is now filled from the
    // template, so a false result does not mean an unchanged record.
    EXPECT_FALSE(readSystemSettings(folders, ui, s));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(s, known);

    // A wrong line 15: lines 1 to 13 from the file, the rest from the template.
    SettingsLines lines = knownLines();
    // Thirteen characters, so the line is accepted. The first blank turns the layout flag off, and
    // the next two are frame modes of 0. The template has the flag on and frame mode 3, which
    // shows that the file's own values win.
    lines[1] = "    ! ! ! ! !"; // frame modes 0 are held to 1
    lines[4] = "\"";            // file-name format 2
    lines[15] = std::string(20, '!');
    writeText(file(), fileOf(lines));
    ui.clear();
    s = freshRecord();
    readSystemSettings(folders, ui, s);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Error reading user settings. Line 15 20 [23]");
    EXPECT_EQ(s.frameMode, 1);
    EXPECT_FALSE(s.useStartupLayout);
    EXPECT_EQ(s.fileNameFormat, 2);
    EXPECT_EQ(s.fileNamePrefixes, known.fileNamePrefixes);
    EXPECT_EQ(s.randomSettings, known.randomSettings);
    EXPECT_EQ(s.toneLengthIndex, 49);
    EXPECT_EQ(s.toneVelocityIndex, 126);
    EXPECT_EQ(s.recentFilesMax, 10);
    EXPECT_EQ(s.midiOutChannel, 1);
}

TEST_F(SystemSettingsTest, MissingFileIsRestoredFromItsTemplateSilently) {
    writeText(folders.data / "Z1set.bkp", fileOf(knownLines()));
    SystemSettings s = freshRecord();
    ASSERT_TRUE(readSystemSettings(folders, ui, s));
    EXPECT_TRUE(ui.boxes().empty());
    // The template is copied into place as well as read, so the next start finds a proper file.
    EXPECT_EQ(readText(file()), fileOf(knownLines()));
    EXPECT_EQ(s.userFileNumber, 4);
}

TEST_F(SystemSettingsTest, MissingFileAndTemplateIsReported) {
    SystemSettings s = freshRecord();
    EXPECT_FALSE(readSystemSettings(folders, ui, s));
    // One box covers both missing files; the reader does not complain about each in turn.
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Problem reading system settings");
    EXPECT_EQ(s, freshRecord());
}

TEST_F(SystemSettingsTest, SavingWritesTheStoreAfterTheFile) {
    StoredPaths paths;
    paths.recentFiles[1] = "/home/me/syx/Pads.syx";
    paths.recentFiles[2] = "/home/me/syx/Leads.syx";
    paths.sysexFolder = "/home/me/syx";
    paths.extractFolder = "/home/me/out";
    paths.listFolder = "/home/me/lists";
    paths.helpFolder = "/opt/help/";
    {
        QtUserStore store(dir / "store.ini");
        // An old entry in a slot that is now unused. Saving has to write the empty slots too, or
        // this file would return to the list on the next start.
        store.setValue("Recent files", "03", "/old/entry.syx");
        ASSERT_TRUE(saveSystemSettings(folders, ui, knownRecord(), paths, store));
    }
    QtUserStore again(dir / "store.ini");
    EXPECT_EQ(again.value("Recent files", "01", "?"), "/home/me/syx/Pads.syx");
    EXPECT_EQ(again.value("Recent files", "02", "?"), "/home/me/syx/Leads.syx");
    // The fallback is a question mark, so an empty answer means that the key is there with an
    // empty value and was not merely missing.
    EXPECT_EQ(again.value("Recent files", "03", "?"), "");
    EXPECT_EQ(again.value("Recent files", "20", "?"), "");
    EXPECT_EQ(again.value("Folders", "01", "?"), "/home/me/syx");
    EXPECT_EQ(again.value("Folders", "02", "?"), "/home/me/out");
    EXPECT_EQ(again.value("Folders", "03", "?"), "/home/me/lists");
    EXPECT_EQ(again.value("Folders", "04", "?"), "/opt/help/");
}

TEST_F(SystemSettingsTest, ReadOnlyFileIsMadeWritableAndReplaced) {
    writeText(file(), "old");
    // Only reading is allowed now, so the save has to change the permissions before it can replace
    // the file.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    StoredPaths paths;
    QtUserStore store(dir / "store.ini");
    ASSERT_TRUE(saveSystemSettings(folders, ui, knownRecord(), paths, store));
    EXPECT_EQ(readText(file()), fileOf(knownLines()));
}

TEST_F(SystemSettingsTest, FailedSaveIsReportedAndLeavesTheStoreUnwritten) {
    // A folder of the same name cannot be opened as a file for writing, which makes the save fail
    // whatever rights the user has.
    std::filesystem::create_directory(file()); // a folder in the way
    StoredPaths paths;
    paths.sysexFolder = "/home/me/syx";
    {
        QtUserStore store(dir / "store.ini");
        EXPECT_FALSE(saveSystemSettings(folders, ui, knownRecord(), paths, store));
    }
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Problem saving system settings: Please "
                                                   "check that file Z1set.dat is write enabled"});
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    QtUserStore again(dir / "store.ini");
    // The fallback comes back, so the key was never written: after a failed settings file the
    // store is left alone.
    EXPECT_EQ(again.value("Folders", "01", "absent"), "absent");
}

TEST_F(SystemSettingsTest, StoreThatCannotBeWrittenIsReportedAfterTheFile) {
    // The store's folder is a file: nothing can be written there.
    writeText(dir / "blocked", "x");
    QtUserStore store(dir / "blocked" / "store.ini");
    StoredPaths paths;
    EXPECT_FALSE(saveSystemSettings(folders, ui, knownRecord(), paths, store));
    // The settings file is complete although the call returned false. Nothing is rolled back, and
    // the message names the settings file even when the store was what failed.
    EXPECT_EQ(readText(file()), fileOf(knownLines()));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Problem saving system settings: Please "
                                                   "check that file Z1set.dat is write enabled"});
}

TEST_F(SystemSettingsTest, ShippedTemplateIsAValidFirstRun) {
    // A copy of the fixture's folders in which only the data folder is changed: the template is
    // the shipped one, while the restored file is written to the test's own folder.
    Folders shipped = folders;
    shipped.data = shippedDataFolder();
    SystemSettings s = freshRecord();
    ASSERT_TRUE(readSystemSettings(shipped, ui, s));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(readText(file()).size(), readText(shipped.data / "Z1set.bkp").size());
    EXPECT_EQ(s.frameMode, 1);
    EXPECT_EQ(s.midiInChannel, 1);
    EXPECT_EQ(s.midiOutChannel, 1);
    EXPECT_EQ(s.autoSendInterval, 5);
    EXPECT_EQ(s.autoSendPattern, 20);
    EXPECT_GT(s.recentFilesMax, 0);
    // No two kinds of item ever suggest the same file name.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(s.fileNamePrefixes[static_cast<std::size_t>(i)].empty());
        for (int j = i + 1; j <= 5; ++j) {
            EXPECT_NE(s.fileNamePrefixes[static_cast<std::size_t>(i)],
                      s.fileNamePrefixes[static_cast<std::size_t>(j)]);
        }
    }
    // Writing it back gives the same bytes.
    StoredPaths paths;
    QtUserStore store(dir / "store.ini");
    ASSERT_TRUE(saveSystemSettings(shipped, ui, s, paths, store));
    // Equal bytes also show that reading did not have to hold any shipped value to its range,
    // since a changed value would be written back differently.
    EXPECT_EQ(readText(file()), readText(shipped.data / "Z1set.bkp"));
}

} // namespace
} // namespace tw
