/*
 * Checks the parameter and bank lists that the program saves or dumps as text, first as lines in
 * memory, then as files written through the menu commands. Most tests fill small tables, values
 * and bank buffers by hand, bundle them as sources and compare whole lists, since column positions
 * and blanks matter. The command tests set load flags and the current screen, script the answer of
 * the file dialog and read back events, files and the remembered list folder. A last test runs the
 * same lists over the program's full tables.
 */
#include "tools/Listings.h"

#include "model/BankRecords.h"
#include "platform/Files.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

namespace fs = std::filesystem;

// Spells out padding in expected lines as a number, so that columns can be added up: "Transpose"
// has 9 characters, and blanks(18) fills the name column to 27.
std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Small hand-made tables: only the rows, sections and subsections a test
// names carry anything.
struct ListingsTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    std::unique_ptr<ModelTables> tables = std::make_unique<ModelTables>();
    ValueSets values;
    DataBuffers buffers;
    LoadState load;
    ScreenState screen;
    StoredPaths paths;
    // The slash is deliberate: it must survive in the first line of a list but cannot stay in a
    // file name, where "Lead 1.txt" is expected.
    std::string patchName = "Lead/1";
    std::string multisetName = "Split";
    std::string arpPatternName = "Up Down";
    BankSlotNames mapNames;
    // Null means that no names from new bank maps are held. With names set but newBankNamesKnown
    // still null, the names are used; a flag that is set and false holds them back.
    const BankSlotNames* newBankNames = nullptr;
    const bool* newBankNamesKnown = nullptr;

    // Makes the program folder but not the documents folder; the fallback test needs documents to
    // be absent at first.
    ListingsTest() {
        fs::create_directories(folders.program);
        ModelTables& t = *tables;
        // Patch: "Patch Common" (rows 17, 18), "PE Knob1" (row 20) and the
        // oscillator setting, which shows the section of the chosen model.
        t.patchSections[1].Name = "Common  ";
        // The last three numbers are the section and the first and last row: section 1 with rows
        // 17 to 18 gives the heading "[Common] [Patch Common]". The trailing blanks in both names
        // are there to be trimmed.
        t.patchSubsections[1] = {10, "Patch Common ", 1, 17, 18};
        t.patchSubsections[2] = {20, "PE Knob1", 1, 20, 20};
        // No section and no rows of its own: value 1 in row 174 makes the list take the heading
        // and row 200 from section 34 below.
        t.patchSubsections[13] = {130, "OSC1 Setting", 0, 0, 0};
        t.patchParams[17].Name = "Category";
        t.patchParams[18].Name = "A name that is longer than twenty-seven";
        t.patchParams[20].Name = "Parameter";
        // Table 11 sends the value through the destination callback in sources() instead of
        // showing it as a number.
        t.patchParams[20].Table = 11;
        t.patchParams[174].Max = 3;
        t.patchSections[34] = {340, "Waveguide ", 200, 200};
        t.patchParams[200].Name = "Wave Level";
        // Multiset: "Multi Common" with "Transpose", a timbre's patch number.
        t.multiSections[1].Name = "Multi Common";
        t.multiSections[4].Name = "Timbre 1";
        t.multiSubsections[1] = {10, "Common", 1, 20, 20};
        t.multiSubsections[4] = {40, "Pitch-Mix-Zone", 4, 18, 18};
        t.multiParams[20].Name = "Transpose";
        t.multiParams[18].Name = "Patch Number";
        // Table 93 makes the display text a patch position such as "B005", worked out from the
        // neighbouring rows 17 and 19 as well.
        t.multiParams[18].Table = 93;
        // Pattern: every row up to 40 reserved but the first and the length.
        for (int i = 1; i <= 40; ++i) {
            // Mixed case and trailing blanks check that the save list skips a reserved row however
            // it is written. The dump keeps such rows and trims the name.
            t.arpParams[static_cast<std::size_t>(i)].Name = i % 2 ? "reserved" : "RESERVED  ";
        }
        t.arpParams[1].Name = "Name 1";
        t.arpParams[30].Name = "Pattern Length";
        const char* stepNames[] = {"Tone MSB", "Tone LSB", "Pitch Offset",
                                   "Flam",     "Velocity", "Gate"};
        // Six rows a step from row 41 on: 216 rows make 36 steps. Row 53 is (53 - 41) / 6 = 2 full
        // steps in, so it opens step 3, and row 256 is the Gate of step 36.
        for (int i = 41; i <= 256; ++i) {
            t.arpParams[static_cast<std::size_t>(i)].Name = stepNames[(i - 41) % 6];
        }
        paths.listFolder = (dir / "lists").string();
        fs::create_directories(dir / "lists");
    }

    // Built anew on each call, so a test that changes newBankNames or its flag must call this
    // again to see the effect. The callback's non-zero text is 60 characters long, which shows
    // that the list keeps a display text's trailing blanks.
    ListingSources sources() {
        return ListingSources{
            *tables,        values,
            buffers,        load,
            patchName,      multisetName,
            arpPatternName, [](int v) { return v == 0 ? "Off" : "Knob dest" + blanks(51); },
            newBankNames,   newBankNamesKnown};
    }
    // Each command runs on a new Listings, so what must last from one command to the next, such as
    // the list folder, has to live in the fixture's paths.
    Listings listings() { return Listings(sources(), screen, paths, folders, ui); }

    static std::string read(const fs::path& p) {
        auto b = readFileBytes(p);
        return b ? std::string(b->begin(), b->end()) : "<missing>";
    }
    static std::string joined(const ListLines& lines) {
        std::string s;
        for (const auto& l : lines) {
            s += l + "\r\n";
        }
        return s;
    }
    // name must hold at least 16 characters, padded with blanks, because the loop reads 16 without
    // looking at the length. They go to bytes 1 to 16 of the image; byte 0 and the rest stay zero.
    void storePatchName(int bank, int slot, const std::string& name) {
        PatchImage p{};
        for (std::size_t i = 0; i < 16; ++i) {
            p[i + 1] = static_cast<std::uint8_t>(name[i]);
        }
        setBankPatch(buffers, load, bank, slot, p);
    }
};

TEST_F(ListingsTest, RowLinesKeepTheirColumns) {
    // Columns: name 1..27, blank 28, value from 29 in three places and two
    // blanks, blanks to 42, display text from 43.
    EXPECT_EQ(listRowLine("Transpose", -12, "-12"),
              "Transpose" + blanks(18) + " " + "-12" + blanks(11) + "-12");
    EXPECT_EQ(listRowLine("Level   ", 7, "7"),
              "Level" + blanks(22) + " " + "  7" + blanks(11) + "7");
    // The name is cut after 27 characters. "-1000" needs five places instead of three, so the gap
    // shrinks from 11 to 9 blanks and the display text still starts in column 43.
    EXPECT_EQ(listRowLine("A name that is longer than twenty-seven", -1000, "x"),
              "A name that is longer than " + std::string(" ") + "-1000" + blanks(9) + "x");
}

TEST_F(ListingsTest, DumpLinesAlignNumberAndValue) {
    EXPECT_EQ(dumpLine(7, 65, "Name 7"), "Param no    7 =  65 [Name 7]");
    // Three places are the least a value gets: "-100" takes four and moves the bracket by one. The
    // number has four places, just enough for 1343.
    EXPECT_EQ(dumpLine(1343, -100, "X"), "Param no 1343 = -100 [X]");
    EXPECT_EQ(dumpLine(41, 3, "Step 1 Tone MSB"), "Param no   41 =   3 [Step 1 Tone MSB]");
}

TEST_F(ListingsTest, PatchSaveListGroupsBySubsection) {
    // Row 174 shows up twice: as the 1 in "OSC1 setting 1" and as the choice of the Waveguide
    // section listed last.
    values.patchCurrent[174] = 1;
    values.patchCurrent[17] = 12;
    values.patchCurrent[18] = -3;
    values.patchCurrent[20] = 5;
    values.patchCurrent[200] = 99;
    // The setting lines show raw values. Each group then has its heading with a blank after the
    // last bracket, an empty line, its rows and another empty line, which is why the list itself
    // ends with an empty line.
    const ListLines expected{
        "Lead/1",
        "",
        "OSC1 setting 1",
        "OSC2 setting 0",
        "FX1 setting 0",
        "FX2 setting 0",
        "Master FX setting 0",
        "",
        "[Common] [Patch Common] ",
        "",
        "Category" + blanks(19) + " " + " 12" + blanks(11) + "12",
        "A name that is longer than " + std::string(" ") + " -3" + blanks(11) + "-3",
        "",
        "[Common] [PE Knob1] ",
        "",
        "Parameter" + blanks(18) + " " + "  5" + blanks(11) + "Knob dest" + blanks(51),
        "",
        "[OSC1 Setting] [Waveguide] ",
        "",
        "Wave Level" + blanks(17) + " " + " 99" + blanks(11) + "99",
        "",
    };
    EXPECT_EQ(patchParamListLines(sources(), listSave), expected);
}

TEST_F(ListingsTest, PatchDumpListsTheNonZeroRows) {
    // Exactly 16 characters, one for each of rows 1 to 16, which hold the patch name as character
    // codes: 'B' is 66 and a blank is 32.
    const std::string name = "Brass           ";
    for (int i = 1; i <= 16; ++i) {
        values.patchCurrent[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(name[i - 1]);
        tables->patchParams[static_cast<std::size_t>(i)].Name = "Name " + std::to_string(i) + " ";
    }
    // Appears in the heading as "Master FX setting 2" and again as the row itself, since a dump
    // lists every row that is not zero.
    values.patchCurrent[361] = 2;
    tables->patchParams[361].Name = "Master FX Type";
    patchName = "Brass";
    ListLines expected{"Brass",
                       "",
                       "OSC1 setting 0",
                       "OSC2 setting 0",
                       "FX1 setting 0",
                       "FX2 setting 0",
                       "Master FX setting 2",
                       ""};
    expected.push_back("Param no    1 =  66 [Name 1]");
    expected.push_back("Param no    2 = 114 [Name 2]");
    expected.push_back("Param no    3 =  97 [Name 3]");
    expected.push_back("Param no    4 = 115 [Name 4]");
    expected.push_back("Param no    5 = 115 [Name 5]");
    // Blanks have code 32 and are not zero, so the padding of the name is dumped too. The extra
    // blanks bring the row number to four places: three before 6, two before 10.
    for (int i = 6; i <= 16; ++i) {
        expected.push_back("Param no " + std::string(i < 10 ? "   " : "  ") + std::to_string(i) +
                           " =  32 [Name " + std::to_string(i) + "]");
    }
    expected.push_back("Param no  361 =   2 [Master FX Type]");
    EXPECT_EQ(patchParamListLines(sources(), listDump), expected);
}

TEST_F(ListingsTest, MultisetSaveListShowsTimbrePatches) {
    values.multiCurrent[20] = -12;
    // Rows 17 to 19 belong together here: bank B and number 5 give "B005", as long as row 19 is
    // not zero.
    values.multiCurrent[17] = 1; // bank B
    values.multiCurrent[18] = 5;
    values.multiCurrent[19] = 2;
    const ListLines expected{
        "Split",
        "",
        "[Multi Common] [Common] ",
        "",
        "Transpose" + blanks(18) + " " + "-12" + blanks(11) + "-12",
        "",
        "[Timbre 1] [Pitch-Mix-Zone] ",
        "",
        "Patch Number" + blanks(15) + " " + "  5" + blanks(11) + "B005",
        "",
    };
    EXPECT_EQ(multisetParamListLines(sources(), listSave), expected);
    // With row 19 at zero the display text turns into "Patch 1", while the value column still
    // shows the stored 5. Index 8 is the Patch Number line of the list above.
    values.multiCurrent[19] = 0;
    EXPECT_EQ(multisetParamListLines(sources(), listSave)[8],
              "Patch Number" + blanks(15) + " " + "  5" + blanks(11) + "Patch 1");
}

TEST_F(ListingsTest, PatternSaveListStopsAtThePatternLength) {
    values.arpCurrent[1] = 85;
    values.arpCurrent[30] = 2;
    values.arpCurrent[41] = 1;
    values.arpCurrent[53] = 3; // step 3 is not listed
    // Value and display text are the same for these rows, so v goes in twice. name may have at
    // most 27 characters and v at most 3; beyond that the unsigned subtraction would wrap round to
    // a huge count.
    auto row = [](const std::string& name, const std::string& v) {
        return name + blanks(27 - name.size()) + " " + blanks(3 - v.size()) + v + blanks(11) + v;
    };
    // Of rows 1 to 40 just the two that are not reserved appear. The steps come in full, zeros
    // included, unlike in the dump, and length 2 ends the list after step 2.
    const ListLines expected{
        "Up Down",
        "",
        row("Name 1", "85"),
        row("Pattern Length", "2"),
        "Step no 1",
        row("Tone MSB", "1"),
        row("Tone LSB", "0"),
        row("Pitch Offset", "0"),
        row("Flam", "0"),
        row("Velocity", "0"),
        row("Gate", "0"),
        "Step no 2",
        row("Tone MSB", "0"),
        row("Tone LSB", "0"),
        row("Pitch Offset", "0"),
        row("Flam", "0"),
        row("Velocity", "0"),
        row("Gate", "0"),
    };
    EXPECT_EQ(patternParamListLines(sources(), listSave), expected);
}

TEST_F(ListingsTest, PatternDumpNamesTheStepOfEachStepRow) {
    // A length of 4 does not shorten the dump: row 256 in step 36 is still listed because it is
    // not zero. Row 40 is listed for the same reason, although its name is reserved.
    values.arpCurrent[30] = 4;
    values.arpCurrent[40] = 1;
    values.arpCurrent[41] = 2;
    values.arpCurrent[256] = 100;
    const ListLines expected{
        "Up Down",
        "",
        "Param no   30 =   4 [Pattern Length]",
        "Param no   40 =   1 [RESERVED]",
        "Param no   41 =   2 [Step 1 Tone MSB]",
        "Param no  256 = 100 [Step 36 Gate]",
    };
    EXPECT_EQ(patternParamListLines(sources(), listDump), expected);
}

TEST_F(ListingsTest, BankPatchListHasEveryPatchWithItsBlanks) {
    load.loadedFlags[kindBankB] = true;
    // Fills all 128 slots so that the length check below holds for each line; slot 7 is then
    // overwritten to show that the number follows the slot.
    for (int n = 0; n < 128; ++n) {
        storePatchName(kindBankB, n, "Init Patch      ");
    }
    storePatchName(kindBankB, 7, "Pad             ");
    const ListLines lines = bankPatchListLines(buffers, load, kindBankB);
    // A title, an empty line and 128 patches, so slot n is at index n + 2.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[0], "Bank B");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "B000 Init Patch      ");
    EXPECT_EQ(lines[9], "B007 Pad             ");
    EXPECT_EQ(lines[129], "B127 Init Patch      ");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        // "B", three digits and a blank make 5 characters, and the name adds 16 with its trailing
        // blanks kept.
        EXPECT_EQ(lines[i].size(), 21u);
    }
}

TEST_F(ListingsTest, MultiBankListNamesTheTimbresThatPlay) {
    load.loadedFlags[kindMultiBankA] = true;
    load.loadedFlags[kindBankA] = true;
    storePatchName(kindBankA, 12, "Strings         ");
    MultiImage m{};
    const std::string name = "Duo             ";
    for (std::size_t i = 0; i < 16; ++i) {
        m[i + 1] = static_cast<std::uint8_t>(name[i]);
    }
    // Timbre t, counted from zero, has its patch in byte 16 * t + 17 and its voices in the byte
    // after it. Bit 7 of the patch byte means bank B and the low seven bits are the slot: 0x80 | 5
    // is B005, and 12 is A012.
    m[17] = 12; // timbre 1: bank A patch 12, 4 voices
    m[18] = 4;
    m[2 * 16 + 17] = 0x80 | 5; // timbre 3: bank B patch 5, not loaded
    m[2 * 16 + 18] = 1;
    m[5 * 16 + 17] = 9; // timbre 6: no voices, plays nothing
    setBankMulti(buffers, load, kindMultiBankA, 3, m);

    ListLines lines = multiBankListLines(sources(), kindMultiBankA);
    // Sixteen multis without playing timbres would take 2 + 16 * 2 = 34 lines; the two timbres of
    // multi 3 add one each. The multis before it take two lines each, so multi 3 starts at 2 + 3 *
    // 2 = 8.
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], "Multi Bank A");
    EXPECT_EQ(lines[1], "");
    // A slot that was never stored holds zero bytes, and they reach the list as they are, not
    // turned into blanks.
    EXPECT_EQ(lines[2], "A00 " + std::string(16, '\0'));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[8], "A03 Duo             ");
    EXPECT_EQ(lines[9], "A012 Strings         ");
    // Bank B is not loaded and no map names are held, so the position stands alone, without a
    // blank after it. Timbre 6 has no voices and gets no line, so the empty line follows directly.
    EXPECT_EQ(lines[10], "B005");
    EXPECT_EQ(lines[11], "");

    // With the new bank maps held, an unloaded bank's patch gets the map's name.
    mapNames[128 + 5] = "Map Bell        ";
    newBankNames = &mapNames;
    lines = multiBankListLines(sources(), kindMultiBankA);
    EXPECT_EQ(lines[10], "B005 Map Bell        ");

    // Names of maps that were not both read are not used.
    bool known = false;
    newBankNamesKnown = &known;
    EXPECT_EQ(multiBankListLines(sources(), kindMultiBankA)[10], "B005");
    // The sources hold a pointer to the flag, so the change counts from the next list on.
    known = true;
    EXPECT_EQ(multiBankListLines(sources(), kindMultiBankA)[10], "B005 Map Bell        ");
}

TEST_F(ListingsTest, ArpBankListNamesPresetsAndUserPatterns) {
    load.loadedFlags[kindArpBank] = true;
    for (int n = 0; n < 20; ++n) {
        ArpImage a{};
        // One digit needs 11 blanks and two digits need 10 to bring the name to the 16 characters
        // that the copy below reads.
        const std::string name = "Pat " + std::to_string(n) + blanks(n < 10 ? 11 : 10);
        for (std::size_t i = 0; i < 16; ++i) {
            a[i + 1] = static_cast<std::uint8_t>(name[i]);
        }
        setBankPattern(buffers, load, n, a);
    }
    const ListLines lines = arpBankListLines(buffers, load);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "Arp Bank");
    // Pattern n is at index n + 2. The first five are presets; from 5 on the label is U, n / 5, a
    // dash and n % 5 + 1, so 19 becomes U3-5.
    EXPECT_EQ(lines[2], "PRESET: Pat 0           ");
    EXPECT_EQ(lines[6], "PRESET: Pat 4           ");
    EXPECT_EQ(lines[7], "U1-1 Pat 5           ");
    EXPECT_EQ(lines[11], "U1-5 Pat 9           ");
    EXPECT_EQ(lines[12], "U2-1 Pat 10          ");
    EXPECT_EQ(lines[21], "U3-5 Pat 19          ");
}

// A row for both refusal tests: the screen, the view within it and the box expected. On the multi
// and arpeggiator screens item 0 is the single multiset or pattern, and higher numbers are banks.
struct Refusal {
    int screen;
    int item;
    const char* text;
    const char* title;
};

TEST_F(ListingsTest, SaveListRefusesWhatIsNotLoaded) {
    const Refusal cases[] = {
        {screenPatch, 0, "No patch loaded", "Save Patch Parameter List"},
        {screenBankA, 0, "No bank loaded", "Save Bank Patch List"},
        {screenBankB, 0, "No bank loaded", "Save Bank Patch List"},
        {screenMulti, 0, "No multiset loaded", "Save Multiset List"},
        {screenMulti, 1, "No Multi Bank A loaded", "Save Multi Bank A List"},
        {screenMulti, 2, "No Multi Bank B loaded", "Save Multi Bank B List"},
        {screenArp, 0, "No arp pattern loaded", "Save Arp Pattern List"},
        {screenArp, 1, "No arpeggiator bank loaded", "Save Arpeggiator Bank List"},
    };
    for (const Refusal& c : cases) {
        // The same ui serves every case, and the checks below count one box and one event for
        // each.
        ui.clear();
        screen.currentScreen = c.screen;
        // The item goes to the screen under test alone; the other screen's item stays 0.
        screen.multiScreenItem = c.screen == screenMulti ? c.item : 0;
        screen.arpScreenItem = c.screen == screenArp ? c.item : 0;
        listings().mnuSaveListClick();
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.title;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
        EXPECT_EQ(boxes[0].helpContext, 75);
        // Events include message boxes and dialogs alike, so a count of one proves that the box
        // was all the user saw.
        EXPECT_EQ(ui.events.size(), 1u) << "no dialog after a refusal";
    }
}

TEST_F(ListingsTest, DumpRefusesWhatIsNotLoadedAndIgnoresTheBankViews) {
    const Refusal cases[] = {
        {screenPatch, 0, "No patch loaded", "Dump Patch Parameter List"},
        {screenMulti, 1, "No multiset loaded", "Dump Multiset Parameter List"},
        {screenArp, 1, "No arp pattern loaded", "Dump Arp Pattern Parameter List"},
    };
    // The banks of the multi and arpeggiator screens are loaded: the dump
    // looks at the single item all the same.
    load.loadedFlags[kindMultiBankA] = true;
    // With both bank flags set and item 1 chosen below, a dump that followed the bank view would
    // not refuse, and the test would notice.
    load.loadedFlags[kindArpBank] = true;
    for (const Refusal& c : cases) {
        ui.clear();
        screen.currentScreen = c.screen;
        screen.multiScreenItem = c.item;
        screen.arpScreenItem = c.item;
        listings().mnuDumpParamListClick();
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.title;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(boxes[0].helpContext, 400);
    }
    ui.clear();
    // Bank A is loaded, so the silence comes from the screen and not from a missing bank. The
    // Param folder must not be created either.
    load.loadedFlags[kindBankA] = true;
    screen.currentScreen = screenBankA;
    listings().mnuDumpParamListClick();
    EXPECT_TRUE(ui.events.empty());
    EXPECT_FALSE(fs::exists(folders.program / "Param"));
}

TEST_F(ListingsTest, DumpWritesIntoTheParamFolderWithoutAMessage) {
    load.loadedFlags[kindMultiset] = true;
    screen.currentScreen = screenMulti;
    screen.multiScreenItem = 1; // multi bank A is the screen's item
    // The colon becomes a blank in the file name; next to the blank already there it gives the two
    // blanks in "Split  2(m).txt". The first line of the text keeps the colon.
    multisetName = "Split: 2";
    values.multiCurrent[20] = -12;
    const fs::path file = folders.program / "Param" / "Split  2(m).txt";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writeFileAtomic(file, std::string_view("old")));
    // The dump has to replace an existing file even when its write permission is gone; the text
    // read back must hold nothing of "old".
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    listings().mnuDumpParamListClick();
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(read(file), "Split: 2\r\n\r\nParam no   20 = -12 [Transpose]\r\n");
}

TEST_F(ListingsTest, AnEmptyNameDumpsToUntitled) {
    load.loadedFlags[kindPatch] = true;
    patchName = "";
    // The screen is left at its default, which dumps the patch. A patch file gets no suffix, while
    // a multiset's gets "(m)" and a pattern's "(a)".
    listings().mnuDumpParamListClick();
    EXPECT_EQ(read(folders.program / "Param" / "Untitled.txt"),
              "\r\n\r\nOSC1 setting 0\r\nOSC2 setting 0\r\nFX1 setting 0\r\nFX2 setting 0\r\n"
              "Master FX setting 0\r\n\r\n");
}

TEST_F(ListingsTest, AFailingDumpShowsTheSaveListTitle) {
    load.loadedFlags[kindArpPattern] = true;
    screen.currentScreen = screenArp;
    // A plain file called Param takes the place of the folder the dump needs, so the write cannot
    // succeed.
    ASSERT_TRUE(writeFileAtomic(folders.program / "Param", std::string_view("a file")));
    listings().mnuDumpParamListClick();
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Problem writing to file");
    // A failed dump reports under the save list's title and its help context 75, not under the
    // dump's own title and 400 as a refusal does.
    EXPECT_EQ(boxes[0].title, "Save arpset Parameter List");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(boxes[0].helpContext, 75);
}

TEST_F(ListingsTest, SaveListOffersTheNameInTheListFolderAndRemembersTheChoice) {
    load.loadedFlags[kindPatch] = true;
    const fs::path chosen = dir / "elsewhere" / "mine.txt";
    fs::create_directories(chosen.parent_path());
    // The answer must be set before the command runs, because the command asks for the file while
    // it is running.
    ui.answerFile(chosen);
    listings().mnuSaveListClick();
    ASSERT_EQ(ui.events.size(), 1u);
    // Refers into ui.events, so it must be read before the events are cleared or added to.
    const FileDialogSpec& spec = ui.events[0].file;
    EXPECT_EQ(ui.events[0].kind, test::UiEvent::SaveDialog);
    EXPECT_EQ(spec.title, "Save Patch Parameter List");
    EXPECT_EQ(spec.fileName, "Lead 1.txt");
    EXPECT_EQ(spec.filter, "Text files (*.txt)|*.txt");
    EXPECT_EQ(spec.initialDir, dir / "lists");
    // The folder of the chosen file replaces the one the dialog started in. The ten characters
    // checked next are "Lead/1" and two line ends, so the slash is still in the text.
    EXPECT_EQ(paths.listFolder, (dir / "elsewhere").string());
    EXPECT_EQ(read(chosen).substr(0, 10), "Lead/1\r\n\r\n");
}

TEST_F(ListingsTest, AMissingListFolderFallsBackToTheSysExFolder) {
    load.loadedFlags[kindBankA] = true;
    screen.currentScreen = screenBankA;
    paths.listFolder = (dir / "gone").string();
    paths.sysexFolder = (dir / "sysex").string();
    fs::create_directories(dir / "sysex");
    // An empty answer stands for Cancel.
    ui.answerFile(std::nullopt);
    listings().mnuSaveListClick();
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].file.fileName, "Bank A.txt");
    EXPECT_EQ(ui.events[0].file.title, "Save Bank Patch List");
    EXPECT_EQ(ui.events[0].file.initialDir, dir / "sysex");
    // Cancel writes nothing and says nothing; the fallback stays.
    EXPECT_EQ(paths.listFolder, (dir / "sysex").string());
    EXPECT_TRUE(fs::is_empty(dir / "sysex"));
    EXPECT_FALSE(fs::exists(folders.program / "Param"));

    // Neither folder there: the documents folder, else the program folder.
    fs::remove(dir / "sysex");
    // The command before has overwritten listFolder with its fallback, so a missing folder has to
    // be set again to start the search anew.
    paths.listFolder = (dir / "gone").string();
    ui.answerFile(std::nullopt);
    listings().mnuSaveListClick();
    EXPECT_EQ(paths.listFolder, folders.program.string());
    // Now that the documents folder exists it wins over the program folder, although the program
    // folder was there all along.
    fs::create_directories(folders.documents);
    ui.answerFile(std::nullopt);
    paths.listFolder = (dir / "gone").string();
    listings().mnuSaveListClick();
    EXPECT_EQ(paths.listFolder, folders.documents.string());
}

TEST_F(ListingsTest, EachBankListGoesThroughItsOwnDialog) {
    struct Case {
        int screen;
        int item;
        DataKind kind;
        const char* fileName;
        const char* title;
        const char* firstLine;
    } cases[] = {
        {screenBankB, 0, kindBankB, "Bank B.txt", "Save Bank Patch List", "Bank B\r\n"},
        {screenMulti, 2, kindMultiBankB, "Multi Bank B.txt", "Save Multi Bank Patch List",
         "Multi Bank B\r\n"},
        {screenArp, 1, kindArpBank, "Arp Bank.txt", "Save Arp Bank Pattern List", "Arp Bank\r\n"},
    };
    // The load flags add up from case to case, so from the second one on several banks are loaded
    // and the screen and its item must pick the right list. The buffers stay zero, which is enough
    // because the title line and the closing line end are what is compared.
    for (const Case& c : cases) {
        ui.clear();
        load.loadedFlags[c.kind] = true;
        screen.currentScreen = c.screen;
        screen.multiScreenItem = c.screen == screenMulti ? c.item : 0;
        screen.arpScreenItem = c.screen == screenArp ? c.item : 0;
        const fs::path out = dir / "lists" / c.fileName;
        ui.answerFile(out);
        listings().mnuSaveListClick();
        ASSERT_EQ(ui.events.size(), 1u) << c.title;
        EXPECT_EQ(ui.events[0].file.fileName, c.fileName);
        EXPECT_EQ(ui.events[0].file.title, c.title);
        const std::string text = read(out);
        EXPECT_EQ(text.substr(0, std::string(c.firstLine).size()), c.firstLine);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
}

TEST_F(ListingsTest, AListThatCannotBeWrittenSaysSoUnderTheDialogTitle) {
    load.loadedFlags[kindArpPattern] = true;
    screen.currentScreen = screenArp;
    // The parent folder does not exist and is not created for a save list, so the write fails
    // after the dialog has been answered.
    ui.answerFile(dir / "no such folder" / "x.txt");
    listings().mnuSaveListClick();
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Problem writing to file");
    EXPECT_EQ(boxes[0].title, "Save arpset Parameter List");
    // The dialog is the first event and the box comes later. The two carry different titles, so
    // each is checked by itself.
    EXPECT_EQ(ui.events[0].file.title, "Save Arp Pattern Parameter List");
    EXPECT_EQ(ui.events[0].file.fileName, "Up Down(a).txt");
    // The folder was taken over before the write failed.
    EXPECT_EQ(paths.listFolder, (dir / "no such folder").string());
}

} // namespace
} // namespace tw

namespace tw {
namespace {

// The listings over the program's own tables and default items.
TEST(ListingsOverTheTables, DefaultItemsListFromFirstToLastShownSubsection) {
    auto tables = std::make_unique<ModelTables>();
    ValueSets values;
    // Fills the real tables and the value sets; the two calls after it put the default patch and
    // multiset into the current values, which the lists read.
    doInitTables(*tables, values);
    values.updateCurrentDefaults(kindPatch);
    values.updateCurrentDefaults(kindMultiset);
    DataBuffers buffers;
    LoadState load;
    const std::string patch = "Init Patch", multi = "Init Multi", arp = "Init Pattern";
    // The last two members are left out and take their defaults, so no new bank map names are in
    // play.
    const ListingSources s{*tables, values, buffers, load,
                           patch,   multi,  arp,     [](int) { return std::string("dest"); }};
    // Collects the heading lines and checks the columns of the rows on the way. EXPECT is required
    // here, since ASSERT returns without a value and would not compile in a lambda that returns a
    // vector.
    auto headers = [](const ListLines& lines) {
        std::vector<std::string> h;
        for (const auto& l : lines) {
            if (!l.empty() && l[0] == '[') {
                h.push_back(l);
            } else if (l.size() > 42) {
                // A row line: the blank at column 28 and the gap before column 43.
                EXPECT_EQ(l[27], ' ') << l;
                // Index 34 to 41 is column 35 to 42. A value may run from column 29 to 34 without
                // touching this gap.
                EXPECT_EQ(l.substr(34, 8), std::string(8, ' ')) << l;
            }
        }
        return h;
    };
    const auto p = headers(patchParamListLines(s, listSave));
    // front() and back() on an empty vector are undefined, so the test must stop here if no
    // heading was found.
    ASSERT_FALSE(p.empty());
    // Just the end of the heading is compared, so the section name in front of it may be whatever
    // the tables hold.
    EXPECT_TRUE(p.front().ends_with("] [Patch Common] ")) << p.front();
    EXPECT_TRUE(p.back().ends_with("] [PE Knob5] ")) << p.back();
    const auto m = headers(multisetParamListLines(s, listSave));
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(m.front().ends_with("] [Multi Common] ")) << m.front();
    EXPECT_TRUE(m.back().ends_with("] [MIDI] ")) << m.back();
}

} // namespace
} // namespace tw
