// The Create Remap wizard: its questions by what is on disk and in memory, the
// bank files it loads, and how it ends.

#include "librarian/BankMaps.h"

#include "MapsFixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::MapsFixture;
using test::name16;
using test::ScriptedPrompter;

// Every prompt of a step is its heading followed by a question or notice. The tests wrap the
// heading in std::string because two character pointers cannot be added.
constexpr const char* step1 = "Step 1: Read Old Bank A\r\n\r\n";
constexpr const char* step2 = "Step 2: Read Old Bank B\r\n\r\n";
constexpr const char* step3 = "Step 3: Read New Bank A\r\n\r\n";
constexpr const char* step4 = "Step 4: Read New Bank B\r\n\r\n";
constexpr const char* selectFromList = "No bank loaded.\r\nYou will need to select from file list";
constexpr const char* newFromList = "New bank needs to be selected from file list";
constexpr const char* useLoaded = "Use currently loaded bank?";
constexpr const char* useExisting = "Use existing bank map?";
constexpr const char* aborted = "Expected bank not loaded.\r\nAction aborted";
constexpr const char* success =
    "\r\nNew Bank Remap created successfully. It can be applied to multisets and multi banks";

// Wizard prompts go through prompter, while file dialogs and message boxes go through ui, so a
// test scripts and checks the two separately.
struct CreateRemapTest : MapsFixture {
    ScriptedPrompter prompter;

    // Assigning replaces whatever an earlier run left over, which matters in tests that run the
    // wizard more than once.
    void script(std::initializer_list<int> answers) { prompter.answers = answers; }
    bool run() { return p.bankMaps.createRemap(prompter); }
    // Reads the file back, so the checks cover what was written and not just the table in memory.
    std::optional<RemapTable> remapOnDisk() const {
        return parseRemapFile(readText(programFile("Z1rmp.dat")));
    }
    // Keeps only the open dialogs among the recorded events, in the order they appeared.
    std::vector<std::string> dialogTitles() const {
        std::vector<std::string> titles;
        for (const auto& e : ui.events) {
            if (e.kind == test::UiEvent::OpenDialog) {
                titles.push_back(e.file.title);
            }
        }
        return titles;
    }
};

TEST_F(CreateRemapTest, WithNothingAtHandEveryStepTakesABankFile) {
    // The old banks' patches swap banks in the new ones.
    ui.answerFile(bankFile("oldA.syx", kindBankA, "OA"));
    ui.answerFile(bankFile("oldB.syx", kindBankB, "OB"));
    ui.answerFile(bankFile("newA.syx", kindBankA, "OB"));
    ui.answerFile(bankFile("newB.syx", kindBankB, "OA"));
    // Four answers for the steps and a fifth for the closing message.
    script({resultOK, resultOK, resultOK, resultOK, resultOK});
    EXPECT_TRUE(run());
    EXPECT_EQ(prompter.texts,
              (std::vector<std::string>{
                  std::string(step1) + selectFromList, std::string(step2) + selectFromList,
                  std::string(step3) + newFromList, std::string(step4) + newFromList, success}));
    // The file prompts use mode 1 and the closing message mode 0; prompts answered with Yes or No
    // use mode 3, as the next test shows.
    EXPECT_EQ(prompter.modes, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(dialogTitles(),
              (std::vector<std::string>{"Open Old Bank A File", "Open Old Bank B File",
                                        "Open New Bank A File", "Open New Bank B File"}));
    // One map line is 27 characters: the quoted position takes 6, the comma 1, the quoted
    // 16-character name 18 and the line end 2.
    EXPECT_EQ(readText(programFile("oldA.txt")).substr(0, 27), "\"A000\",\"OA 0            \"\r\n");
    EXPECT_EQ(readText(programFile("newB.txt")).substr(0, 27), "\"B000\",\"OA 0            \"\r\n");
    const auto remap = remapOnDisk();
    ASSERT_TRUE(remap);
    // The table is indexed by old position, with bank A at 0 to 127 and bank B at 128 to 255, and
    // holds the new one. Old A5 is named OA 5, which is now at B5, so 128 + 5 = 133. Old position
    // 130 is B2, whose name is now at A2, giving 2.
    EXPECT_EQ((*remap)[5], 133);
    EXPECT_EQ((*remap)[130], 2);
    EXPECT_EQ(p.bankMapState.remapTable, *remap);
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
    EXPECT_EQ(p.bankMapState.newBankNames[0], name16("OB 0"));
    EXPECT_EQ(p.settings.paths.sysexFolder, p.folders.music.string());
    EXPECT_TRUE(ui.boxes().empty());
}

// Steps 1 and 2 offer the loaded banks, but steps 3 and 4 go straight to the file list even though
// both banks are in memory.
TEST_F(CreateRemapTest, LoadedBanksServeAsOldAndTheQuestionIsNotAskedForTheNewOnes) {
    nameBank(kindBankA, "OA");
    nameBank(kindBankB, "OB");
    ui.answerFile(bankFile("newA.syx", kindBankA, "OB"));
    ui.answerFile(bankFile("newB.syx", kindBankB, "OA"));
    // The loaded banks hold data of their own, so loading over them asks first.
    p.load.changedFlags[kindBankA] = false;
    p.load.savedFlags[kindBankA] = true;
    p.load.changedFlags[kindBankB] = false;
    p.load.savedFlags[kindBankB] = true;
    script({resultYes, resultYes, resultOK, resultOK, resultOK});
    EXPECT_TRUE(run());
    EXPECT_EQ(prompter.texts,
              (std::vector<std::string>{
                  std::string(step1) + useLoaded, std::string(step2) + useLoaded,
                  std::string(step3) + newFromList, std::string(step4) + newFromList, success}));
    EXPECT_EQ(prompter.modes, (std::vector<int>{3, 3, 1, 1, 0}));
    // Old A0 is now the first patch of new bank B, at 128.
    EXPECT_EQ((*remapOnDisk())[0], 128);
}

// With all four maps on disk, Yes at each step is enough and no bank file is scripted. Position
// 200 is B72, because 200 - 128 = 72, and its name is at A72 in the new maps.
TEST_F(CreateRemapTest, ExistingMapsAreKeptOnYes) {
    writeText(programFile("oldA.txt"), mapText('A', "X"));
    writeText(programFile("oldB.txt"), mapText('B', "Y"));
    writeText(programFile("newA.txt"), mapText('A', "Y"));
    writeText(programFile("newB.txt"), mapText('B', "X"));
    script({resultYes, resultYes, resultYes, resultYes, resultOK});
    EXPECT_TRUE(run());
    EXPECT_EQ(prompter.texts.front(), std::string(step1) + useExisting);
    EXPECT_EQ(prompter.texts.back(), success);
    EXPECT_EQ((*remapOnDisk())[7], 135);
    EXPECT_EQ((*remapOnDisk())[200], 72);
}

// Each round answers Yes cancelAt times and then cancels, so cancelAt 2 stops at step 3 after
// three prompts. No closing message may follow, and the remap file must keep its old content.
TEST_F(CreateRemapTest, CancelAtAnyPromptStopsWithoutARemap) {
    for (int cancelAt = 0; cancelAt < 4; ++cancelAt) {
        writeText(programFile("Z1rmp.dat"), "before");
        nameBank(kindBankA, "OA");
        nameBank(kindBankB, "OB");
        prompter.texts.clear();
        prompter.answers.clear();
        for (int i = 0; i < cancelAt; ++i) {
            prompter.answers.push_back(resultYes);
        }
        prompter.answers.push_back(resultCancel);
        // Earlier rounds that got past step 1 or 2 may have written these maps. Removing them
        // makes every round start from the same files; remove does not mind if they are missing.
        for (const char* map : {"oldA.txt", "oldB.txt"}) {
            std::filesystem::remove(programFile(map));
        }
        // With the new maps in place, steps 3 and 4 can be answered with Yes as well.
        writeText(programFile("newA.txt"), mapText('A', "Y"));
        writeText(programFile("newB.txt"), mapText('B', "X"));
        EXPECT_FALSE(run()) << cancelAt;
        EXPECT_EQ(readText(programFile("Z1rmp.dat")), "before") << cancelAt;
        EXPECT_EQ(prompter.texts.size(), static_cast<std::size_t>(cancelAt) + 1);
        EXPECT_TRUE(prompter.answers.empty());
    }
}

TEST_F(CreateRemapTest, AFileOfTheOtherBankIsRefusedBeforeLoading) {
    // Bank A not loaded: the file holds bank B.
    ui.answerFile(bankFile("b.syx", kindBankB, "OB"));
    // The first OK accepts the file prompt, the second closes the abort message.
    script({resultOK, resultOK});
    EXPECT_FALSE(run());
    EXPECT_EQ(prompter.texts.back(), std::string(step1) + aborted);
    EXPECT_FALSE(p.load.loadedFlags[kindBankB]);
    EXPECT_FALSE(fileExists(programFile("oldA.txt")));

    // Bank A loaded, No to using it: a bank B file would leave bank A as it was.
    nameBank(kindBankA, "OA");
    prompter.texts.clear();
    ui.answerFile(bankFile("b.syx", kindBankB, "OB"));
    // No to the loaded bank leads to a second prompt within step 1, this time for a file, so three
    // answers are used before the wizard ends.
    script({resultNo, resultOK, resultOK});
    EXPECT_FALSE(run());
    EXPECT_EQ(prompter.texts, (std::vector<std::string>{std::string(step1) + useLoaded,
                                                        std::string(step1) + newFromList,
                                                        std::string(step1) + aborted}));
    EXPECT_FALSE(p.load.loadedFlags[kindBankB]);
    EXPECT_FALSE(fileExists(programFile("oldA.txt")));
}

// A cancelled dialog and a file of 1000 bytes end the same way: the abort notice appears in the
// wizard's own prompt, and no message box is shown.
TEST_F(CreateRemapTest, NoUsableFileAborts) {
    writeText(p.folders.music / "short.syx", std::string(1000, 'x'));
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> file;
    };
    const Case cases[] = {{"cancelled", std::nullopt},
                          {"wrong size", p.folders.music / "short.syx"}};
    for (const Case& c : cases) {
        prompter.texts.clear();
        ui.answerFile(c.file);
        script({resultOK, resultOK});
        EXPECT_FALSE(run()) << c.what;
        EXPECT_EQ(prompter.texts.back(), std::string(step1) + aborted) << c.what;
        EXPECT_TRUE(ui.boxes().empty()) << c.what;
    }
}

TEST_F(CreateRemapTest, AFailedMapWriteEndsTheWizard) {
    nameBank(kindBankA, "OA");
    writeText(programFile("Z1rmp.dat"), "before");
    // A directory with the map's name makes writing the file fail. The wizard then ends after its
    // first prompt, with the error in a message box and no abort notice.
    std::filesystem::create_directory(programFile("oldA.txt"));
    script({resultYes});
    EXPECT_FALSE(run());
    EXPECT_EQ(prompter.texts.size(), 1u);
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Save Bank Map: Problem writing to file"});
    EXPECT_EQ(readText(programFile("Z1rmp.dat")), "before");
}

TEST_F(CreateRemapTest, ADamagedMapMakesNoRemap) {
    writeText(programFile("Z1rmp.dat"), "before");
    writeText(programFile("oldA.txt"), mapText('A', "X"));
    writeText(programFile("oldB.txt"), mapText('B', "Y"));
    writeText(programFile("newA.txt"), mapText('A', "Y"));
    // Cutting 30 characters off the front leaves a map that no longer starts at its first line.
    writeText(programFile("newB.txt"), mapText('B', "X").substr(30));
    // A recognisable value in the table shows that a failed run leaves the remap in memory
    // untouched.
    p.bankMapState.remapTable.fill(9);
    // There are four answers because the damage ends the run after the last step, before any
    // closing message.
    script({resultYes, resultYes, resultYes, resultYes});
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Open Bank Map: Problem reading file"});
    EXPECT_NE(prompter.texts.back(), success);
    EXPECT_EQ(readText(programFile("Z1rmp.dat")), "before");
    EXPECT_EQ(p.bankMapState.remapTable[0], 9);
    EXPECT_FALSE(p.bankMapState.newBankNamesKnown);
}

TEST_F(CreateRemapTest, AnUnwritableRemapFileIsNoSuccess) {
    writeText(programFile("oldA.txt"), mapText('A', "X"));
    writeText(programFile("oldB.txt"), mapText('B', "Y"));
    writeText(programFile("newA.txt"), mapText('A', "Y"));
    writeText(programFile("newB.txt"), mapText('B', "X"));
    // All four maps are good, so the run fails only when the remap is saved. The directory in the
    // file's place must lead to the error box instead of the success message.
    std::filesystem::create_directory(programFile("Z1rmp.dat"));
    script({resultYes, resultYes, resultYes, resultYes});
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{
                                 "Problem Saving Remap: Please check that file Z1rmp.dat is write "
                                 "enabled"});
    EXPECT_NE(prompter.texts.back(), success);
}

} // namespace
} // namespace tw
