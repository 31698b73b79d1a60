/*
 * Checks the files of user values, one number per row: 1343 rows for a patch file and 615 for the
 * multiset file. Reading goes from the text through parseUserValue and the range of the row in the
 * tables into patchUser or multiUser, and a missing file is first made from its template. Writing
 * first fills those same arrays from the current or default values, or leaves them as they are,
 * and then writes them out. The menu commands put a question in front of the writers. Most checks
 * compare both the arrays and the boxes shown.
 */
#include "startup/UserFiles.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace tw {
namespace {

using test::StartupFixture;

// Lines "1".."count" with value i * 3 - 500 on line i.
std::string valueLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        // The values rise by 3 from line to line and never repeat, so a row read one place too
        // early or too late gives a wrong number.
        text += std::to_string(i * 3 - 500) + "\r\n";
    }
    return text;
}

struct UserFilesTest : StartupFixture {
    std::unique_ptr<ModelTables> tables = std::make_unique<ModelTables>();
    std::unique_ptr<ValueSets> values = std::make_unique<ValueSets>();
    LoadState loadState;
    int userFileNumber = 0;

    // The generated values run from -497 on row 1 to 3529 on row 1343, well within 5000 either
    // way, so they come back unchanged unless a test narrows a row.
    UserFilesTest() {
        // Wide ranges everywhere, so that only the rows a test narrows clamp.
        for (auto& row : tables->patchParams) {
            row.Min = -5000;
            row.Max = 5000;
        }
        for (auto& row : tables->multiParams) {
            row.Min = -5000;
            row.Max = 5000;
        }
    }
    // Made on request, so that a test can first set the file number and the loaded flags it needs.
    UserFileCommands commands() {
        return UserFileCommands(folders, ui, userFileNumber, *values, loadState);
    }
};

TEST(UserValue, LeadingNumberRoundedHalfToEven) {
    // Only the number at the start counts and the rest is dropped, so text without one gives 0 and
    // is not an error. Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. D works
    // as an exponent mark like E, and an exponent without digits is ignored.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},   {"-7", -7},       {"  42", 42},       {"12.5", 12},       {"13.5", 14},
        {"-2.5", -2}, {"0.5", 0},       {"1.5", 2},         {"12.4x", 12},      {"7 apples", 7},
        {"", 0},      {"abc", 0},       {"-", 0},           {".", 0},           {".5", 0},
        {".51", 1},   {"1e2", 100},     {"2.5E1", 25},      {"1D1", 10},        {"3e", 3},
        {"+9", 9},    {"32767", 32767}, {"-32768", -32768}, {"32767.4", 32767},
    };
    for (const auto& [text, expected] : cases) {
        auto v = parseUserValue(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(*v, expected) << text;
    }
    // Rounding comes before the check for 16 bits: 32767.4 above still fits as 32767, while 32768
    // gives no value at all. The result is empty and not held to the limit, so the caller can
    // stop.
    for (const char* tooBig : {"32768", "-32769", "1e9", "99999999999999999999999"}) {
        EXPECT_FALSE(parseUserValue(tooBig).has_value()) << tooBig;
    }
}

TEST_F(UserFilesTest, PathsNameTheSixPatchFilesAndNothingElse) {
    EXPECT_EQ(userPatchFilePath(folders, 0), folders.program / "Z1usr0.dat");
    EXPECT_EQ(userPatchFilePath(folders, 5), folders.program / "Z1usr5.dat");
    // A number outside 0 to 5 gives an empty path. The reader and the writer turn this into a
    // failure with a box, as later tests show.
    EXPECT_TRUE(userPatchFilePath(folders, 6).empty());
    EXPECT_TRUE(userPatchFilePath(folders, -1).empty());
    EXPECT_EQ(userMultiFilePath(folders), folders.program / "Z1usrM.dat");
}

TEST_F(UserFilesTest, ReadsEveryRowOfTheChosenFile) {
    writeText(folders.programFile("Z1usr2.dat"), valueLines(1343));
    ASSERT_TRUE(readUserPatchFile(folders, ui, *tables, 2, *values));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(values->patchUser[1], -497);
    EXPECT_EQ(values->patchUser[1343], 1343 * 3 - 500);
    EXPECT_EQ(values->patchUser[0], 0);
}

TEST_F(UserFilesTest, ValuesAreHeldToTheirRowsRange) {
    // Row 174 holds 174 * 3 - 500 = 22 and comes down to 12; row 5 holds -485 and goes up to 32.
    // Row 6 keeps its wide range, and so its -482.
    tables->patchParams[174].Min = 0; // a type selector: 0..12
    tables->patchParams[174].Max = 12;
    tables->patchParams[5].Min = 32;
    tables->patchParams[5].Max = 127;
    std::string text = valueLines(1343);
    writeText(folders.programFile("Z1usr0.dat"), text);
    ASSERT_TRUE(readUserPatchFile(folders, ui, *tables, 0, *values));
    EXPECT_EQ(values->patchUser[174], 12); // 22 in the file
    EXPECT_EQ(values->patchUser[5], 32);   // -485 in the file
    EXPECT_EQ(values->patchUser[6], -482);
}

TEST_F(UserFilesTest, FractionsInTheFileAreRoundedHalfToEven) {
    // The first three lines give four fields, as 13.5 and 4 share a line. The generated values
    // therefore start at row 5, and of these 612 the last is not needed to fill the 615 rows.
    writeText(folders.programFile("Z1usrM.dat"), "12.5\r\n13.5, 4\r\nnone\r\n" + valueLines(612));
    ASSERT_TRUE(readUserMultiFile(folders, ui, *tables, *values));
    EXPECT_EQ(values->multiUser[1], 12);
    EXPECT_EQ(values->multiUser[2], 14);
    EXPECT_EQ(values->multiUser[3], 4); // a comma ends a field too
    EXPECT_EQ(values->multiUser[4], 0);
    EXPECT_EQ(values->multiUser[5], -497);
}

TEST_F(UserFilesTest, MissingFileIsMadeFromTheOneTemplate) {
    // All six patch files share the template numbered 0. File 3 is made from it, and its text must
    // be the same byte for byte.
    writeText(folders.data / "Z1usr0.bkp", valueLines(1343));
    ASSERT_TRUE(readUserPatchFile(folders, ui, *tables, 3, *values));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(readText(folders.programFile("Z1usr3.dat")), valueLines(1343));
    EXPECT_EQ(values->patchUser[2], -494);
}

TEST_F(UserFilesTest, FileWithFewerLinesKeepsWhatWasReadAndReportsIt) {
    // The 7 marks rows that were not read. Rows 1 to 100 are replaced, the last of them by -200,
    // and rows 101 to 1343 keep the mark, so a failed read leaves a mixture of new and old values.
    values->patchUser.fill(7);
    writeText(folders.programFile("Z1usr1.dat"), valueLines(100));
    EXPECT_FALSE(readUserPatchFile(folders, ui, *tables, 1, *values));
    ASSERT_EQ(ui.boxes().size(), 1u);
    const auto box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Problem reading user settings");
    EXPECT_EQ(box.text, "Please check that file " + folders.programFile("Z1usr1.dat").string() +
                            " is in Tonewright directory");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.helpContext, 0);
    EXPECT_EQ(values->patchUser[100], -200);
    EXPECT_EQ(values->patchUser[101], 7);
    EXPECT_EQ(values->patchUser[1343], 7);
}

TEST_F(UserFilesTest, AHugeFileIsReadNoFurtherThanItsValues) {
    // The values, then a hole of 5 GiB (a sparse file: no disk space): only
    // the lines that hold the values are read, never the whole file.
    const auto file = folders.programFile("Z1usr2.dat");
    writeText(file, valueLines(1343));
    std::filesystem::resize_file(file, 5ULL << 30);
    // The first reading has to be taken before the file is opened. The figure is the highest
    // memory use so far and never falls, so the difference is what this read added, and it must
    // stay below 64 MiB.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    ASSERT_TRUE(readUserPatchFile(folders, ui, *tables, 2, *values));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024); // in KiB
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(values->patchUser[1343], 1343 * 3 - 500);
}

TEST_F(UserFilesTest, ValueBeyondSixteenBitsStopsTheReading) {
    values->multiUser.fill(-1);
    // Row 10 is too large for 16 bits. Plenty of lines follow it, so the failure comes from the
    // value and not from a short file. Row 9 is kept, and row 10 still has its mark of -1.
    std::string text = valueLines(9) + "40000\r\n" + valueLines(615).substr(0);
    writeText(folders.programFile("Z1usrM.dat"), text);
    EXPECT_FALSE(readUserMultiFile(folders, ui, *tables, *values));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(values->multiUser[9], -473);
    EXPECT_EQ(values->multiUser[10], -1);
}

TEST_F(UserFilesTest, FileNumberOutsideTheSixNamesNoFile) {
    // The template is present, so a failure can only come from the file number. The path is empty,
    // which leaves two blanks in a row in the message.
    writeText(folders.data / "Z1usr0.bkp", valueLines(1343));
    EXPECT_FALSE(readUserPatchFile(folders, ui, *tables, 6, *values));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Problem reading user settings: Please check "
                                                   "that file  is in Tonewright directory"});
}

TEST_F(UserFilesTest, MissingFileAndTemplateIsReported) {
    EXPECT_FALSE(readUserMultiFile(folders, ui, *tables, *values));
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"Problem reading user settings: Please check that file " +
                                       folders.programFile("Z1usrM.dat").string() +
                                       " is in Tonewright directory"});
}

TEST_F(UserFilesTest, WritersFillByModeAndWriteOneValuePerLine) {
    values->patchDefaults.fill(1);
    values->patchCurrent.fill(-2);
    values->patchUser.fill(3);
    // The mode decides what is copied into patchUser before the file is written, so the caller's
    // earlier user values, 3 here, are lost.
    ASSERT_TRUE(writeUserPatchFile(folders, ui, 4, userFileFromCurrent, *values));
    EXPECT_EQ(values->patchUser[1343], -2);
    std::string expected;
    for (int i = 1; i <= 1343; ++i) {
        expected += "-2\r\n";
    }
    EXPECT_EQ(readText(folders.programFile("Z1usr4.dat")), expected);

    ASSERT_TRUE(writeUserPatchFile(folders, ui, 4, userFileFromDefaults, *values));
    EXPECT_EQ(values->patchUser[1], 1);

    values->multiUser.fill(0);
    values->multiUser[1] = -32768;
    values->multiUser[615] = 32767;
    // This mode copies nothing, so the file gets multiUser just as it stands, with the lowest and
    // the highest 16-bit number at its two ends.
    ASSERT_TRUE(writeUserMultiFile(folders, ui, userFileAsIs, *values));
    const std::string multi = readText(folders.programFile("Z1usrM.dat"));
    EXPECT_EQ(multi.substr(0, 11), "-32768\r\n0\r\n");
    EXPECT_EQ(multi.substr(multi.size() - 10), "0\r\n32767\r\n");
    // Eight characters for the first row, three for each of the 613 zeros and seven for the last
    // row.
    EXPECT_EQ(multi.size(), 8u + 613u * 3u + 7u);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(UserFilesTest, WrittenFileReadsBackTheSameValues) {
    for (int i = 1; i <= 615; ++i) {
        // The values lie between -1993 and 2305, inside the fixture's ranges, so reading them back
        // changes none.
        values->multiUser[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 7 - 2000);
    }
    const MultiValues written = values->multiUser;
    ASSERT_TRUE(writeUserMultiFile(folders, ui, userFileAsIs, *values));
    // Cleared so that old values cannot pass for ones that were read. Index 0 is compared too but
    // is not in the file, so it has to be 0 beforehand.
    values->multiUser.fill(0);
    ASSERT_TRUE(readUserMultiFile(folders, ui, *tables, *values));
    EXPECT_EQ(values->multiUser, written);
}

TEST_F(UserFilesTest, FailedWriteIsReportedAndTheFilledValuesStay) {
    std::filesystem::create_directory(folders.programFile("Z1usr0.dat")); // in the way
    values->patchDefaults.fill(9);
    EXPECT_FALSE(writeUserPatchFile(folders, ui, 0, userFileFromDefaults, *values));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              "Problem saving user settings: Please check that file " +
                              folders.programFile("Z1usr0.dat").string() + " is write enabled"});
    // The arrays are filled before the file is opened, and a failed write does not put the old
    // values back.
    EXPECT_EQ(values->patchUser[1], 9);
    ui.clear();
    EXPECT_FALSE(writeUserPatchFile(folders, ui, 7, userFileAsIs, *values));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Problem saving user settings: Please check "
                                                   "that file  is write enabled"});
}

TEST_F(UserFilesTest, ReadOnlyFileIsMadeWritableAndReplaced) {
    writeText(folders.programFile("Z1usrM.dat"), "old");
    std::filesystem::permissions(folders.programFile("Z1usrM.dat"),
                                 std::filesystem::perms::owner_read);
    ASSERT_TRUE(writeUserMultiFile(folders, ui, userFileAsIs, *values));
    // Each of the 615 rows is a zero and its line end, so nothing of the old text is left.
    EXPECT_EQ(readText(folders.programFile("Z1usrM.dat")).size(), 615u * 3u);
}

// One menu command with the box it must show. The pointer to a member function lets a single loop
// run all four.
struct Question {
    void (UserFileCommands::*command)();
    std::string title;
    std::string text;
    int help;
    std::string file;
};

TEST_F(UserFilesTest, MenuCommandsAskFirstAndActOnlyOnYes) {
    userFileNumber = 3;
    // Without this flag the two multiset commands would stop at a notice and never ask.
    loadState.loadedFlags[kindMultiset] = true;
    const Question questions[] = {
        {&UserFileCommands::createUserPatchFile, "Create User Patch File",
         "Generate all settings in User File 3 using current patch. Are you sure?", 345,
         "Z1usr3.dat"},
        {&UserFileCommands::resetUserPatchFile, "Reset User Patch File",
         "Change all settings in User File 3 back to defaults. Are you sure?", 345, "Z1usr3.dat"},
        {&UserFileCommands::createUserMultiFile, "Create User Multi File",
         "Generate all settings in User Multiset File using current multiset. Are you sure?", 350,
         "Z1usrM.dat"},
        {&UserFileCommands::resetUserMultiFile, "Reset User Multi File",
         "Change all settings in User Multi File back to defaults. Are you sure?", 355,
         "Z1usrM.dat"},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.title);
        // Create and reset write the same file, so the one left by the round before has to go, or
        // the check after No would find it.
        std::filesystem::remove(folders.programFile(q.file));
        ui.clear();
        auto c = commands();
        // Answers are queued in advance and taken by the next box, so this line has to come before
        // the command.
        ui.answer(resultNo);
        (c.*q.command)();
        EXPECT_FALSE(fileExists(folders.programFile(q.file)));
        ui.answer(resultYes);
        (c.*q.command)();
        EXPECT_TRUE(fileExists(folders.programFile(q.file)));
        // Two calls give two boxes, so a command that succeeds shows its question and nothing
        // more.
        ASSERT_EQ(ui.boxes().size(), 2u);
        for (const auto& box : ui.boxes()) {
            EXPECT_EQ(box.title, q.title);
            EXPECT_EQ(box.text, q.text);
            EXPECT_EQ(box.icon, MsgIcon::Question);
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            EXPECT_EQ(box.helpContext, q.help);
        }
    }
}

TEST_F(UserFilesTest, CreateTakesTheCurrentItemAndResetTheDefaults) {
    // Four different numbers, so a command that took the wrong source, or mixed up patch and
    // multiset, would show.
    values->patchCurrent.fill(11);
    values->patchDefaults.fill(22);
    values->multiCurrent.fill(33);
    values->multiDefaults.fill(44);
    loadState.loadedFlags[kindMultiset] = true;
    auto c = commands();
    ui.answer(resultYes);
    c.createUserPatchFile();
    EXPECT_EQ(values->patchUser[1343], 11);
    ui.answer(resultYes);
    c.resetUserPatchFile();
    EXPECT_EQ(values->patchUser[1343], 22);
    ui.answer(resultYes);
    c.createUserMultiFile();
    EXPECT_EQ(values->multiUser[615], 33);
    ui.answer(resultYes);
    c.resetUserMultiFile();
    EXPECT_EQ(values->multiUser[615], 44);
    // All four answers were taken, so each command really did ask.
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(UserFilesTest, MultisetCommandsNeedALoadedMultiset) {
    auto c = commands();
    // The loaded flag is not set here, and no answer is queued because no question is expected.
    // Reset needs a loaded multiset as well, although it only uses the defaults.
    c.createUserMultiFile();
    c.resetUserMultiFile();
    ASSERT_EQ(ui.boxes().size(), 2u);
    const std::pair<std::string, int> expected[] = {{"Create User Multi File", 350},
                                                    {"Reset User Multi File", 355}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto box = ui.boxes()[i];
        EXPECT_EQ(box.title, expected[i].first);
        EXPECT_EQ(box.text, "No multiset loaded");
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
        EXPECT_EQ(box.helpContext, expected[i].second);
    }
    EXPECT_FALSE(fileExists(folders.programFile("Z1usrM.dat")));
}

// The shipped templates hold the default values, so that a first run (or a
// reset) starts the user values from the instrument's own initial sounds.
TEST_F(UserFilesTest, ShippedTemplatesHoldTheDefaults) {
    doInitTables(*tables, *values);
    const auto shipped = shippedDataFolder();
    EXPECT_EQ(readText(shipped / "Z1usr0.bkp"), userValuesText(values->patchDefaults));
    EXPECT_EQ(readText(shipped / "Z1usrM.bkp"), userValuesText(values->multiDefaults));

    // As neither user file exists in the test's folder, both are made from the shipped templates.
    // Only the data folder of the copy is changed, so the new files do not land among the shipped
    // ones.
    Folders first = folders;
    first.data = shipped;
    ASSERT_TRUE(readUserPatchFile(first, ui, *tables, 5, *values));
    ASSERT_TRUE(readUserMultiFile(first, ui, *tables, *values));
    // Equality also means that no default lies outside the range of its row, for otherwise reading
    // would have changed it.
    EXPECT_EQ(values->patchUser, values->patchDefaults);
    EXPECT_EQ(values->multiUser, values->multiDefaults);
    EXPECT_TRUE(ui.boxes().empty());
}

} // namespace
} // namespace tw
