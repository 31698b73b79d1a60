/*
 * Runs the bank commands on a whole program and checks what the user would see afterwards: patch
 * names, cell captions and schemes, selections, flags and the undo ring. The fixture replaces the
 * screen hooks with recorders that append to one list, so tests can check which redraws happened
 * and in which order. A test selects patches, clears the list where earlier calls would get in the
 * way, runs a command and compares. The last test covers the librarian's reset at start-up.
 */
#include "librarian/BankCommands.h"

#include "LibrarianProgram.h"

namespace tw {
namespace {

class BankCommandsTest : public test::LibrarianProgram {
protected:
    std::vector<std::string> calls;

    BankCommandsTest() {
        // The four hooks share one list, so the order of calls to different hooks is kept as well.
        // Each entry holds the arguments as numbers: kind 2 is bank A and kind 3 is bank B.
        p.services.onSetUpScreen = [this](int s) {
            calls.push_back("screen " + std::to_string(s));
        };
        p.services.onShowLabelHighlight = [this](int k) {
            calls.push_back("highlight " + std::to_string(k));
        };
        p.services.onSetUpSendMenu = [this](int k) {
            calls.push_back("send " + std::to_string(k));
        };
        p.services.onSetLoadedScheme = [this](int k, int s) {
            calls.push_back("label " + std::to_string(k) + " scheme " + std::to_string(s));
        };
    }

    std::string nameAt(int bank, int n) {
        // The question mark stands for a missing name, so a bank that is not loaded gives a failed
        // comparison and not an exception.
        return getBankPatchName(p.buffers, p.load, bank, n).value_or("?");
    }
};

TEST_F(BankCommandsTest, ARearrangementRedrawsTheShownBank) {
    select(kindBankA, {0, 5});
    EXPECT_TRUE(runRearrange(p.bankCommands, [](BankWork& w) { return swapFirstLast(w, 1); }));
    // The selected patches change places with those at the front of the bank: patch 0 is there
    // already, so patch 5 goes to position 1. The selection stays with the positions, which is why
    // 0 and 5 are still selected below.
    EXPECT_EQ(nameAt(kindBankA, 1), padded("A5"));
    EXPECT_EQ(p.librarian.view.labels.caption[1], padded("A5"));
    EXPECT_EQ(p.librarian.view.labels.scheme[5], schemeSelected);
    EXPECT_EQ(selected(kindBankA), (std::set<int>{0, 5}));
    EXPECT_TRUE(p.librarian.ring.menuEnabled);
}

// The undone entry gives both banks back their selection; the bank not shown
// then works on exactly the patches its cells show selected.
TEST_F(BankCommandsTest, AfterUndoTheOtherBankWorksOnItsRestoredSelection) {
    select(kindBankB, {10});
    select(kindBankA, {2, 3});
    t.ui.answer(resultYes);
    ASSERT_TRUE(
        runRearrange(p.bankCommands, [](BankWork& w) { return mnuExportImportClick(w, 2); }));
    // The selected pair of bank A has been exchanged with the end of bank B, so position 2 now
    // holds B126.
    ASSERT_EQ(nameAt(kindBankA, 2), padded("B126"));
    show(kindBankB);
    // Made after the command, so undo has to replace this selection with the earlier one, position
    // 10.
    select(kindBankB, {20, 21});
    show(kindBankA);
    ASSERT_TRUE(undoBankCommand(p.bankCommands, false));
    EXPECT_EQ(nameAt(kindBankA, 2), padded("A2"));
    EXPECT_EQ(selected(kindBankA), (std::set<int>{2, 3}));
    EXPECT_EQ(selected(kindBankB), std::set<int>{10});
    show(kindBankB);
    EXPECT_EQ(p.librarian.view.labels.scheme[10], schemeSelected);
    EXPECT_EQ(p.librarian.view.labels.scheme[20], schemeBankPatch);
    // Only position 10 is selected again, so it trades places with position 0. Positions 1 and 20
    // keep their patches, which shows that the later selection of 20 and 21 has no effect left.
    ASSERT_TRUE(runRearrange(p.bankCommands, [](BankWork& w) { return swapFirstLast(w, 1); }));
    EXPECT_EQ(nameAt(kindBankB, 0), padded("B10"));
    EXPECT_EQ(nameAt(kindBankB, 10), padded("B0"));
    EXPECT_EQ(nameAt(kindBankB, 1), padded("B1"));
    EXPECT_EQ(nameAt(kindBankB, 20), padded("B20"));
}

TEST_F(BankCommandsTest, UndoFromTheBankMenuRefusesWithoutBanks) {
    p.load.loadedFlags[kindBankA] = false;
    p.load.loadedFlags[kindBankB] = false;
    t.ui.answer(resultOK);
    EXPECT_FALSE(undoBankCommand(p.bankCommands, true));
    // Comparing the whole list also shows that the refusal brings up one box and no more.
    EXPECT_EQ(t.ui.boxTexts(), std::vector<std::string>{"Undo bank: No bank loaded"});
}

TEST_F(BankCommandsTest, SwapBanksFromBankBWithOnlyBankBLoaded) {
    p.load.loadedFlags[kindBankA] = false;
    show(kindBankB);
    select(kindBankB, {4});
    // Drops what preparing the bank and selection recorded, so the list below holds the calls of
    // the swap alone.
    calls.clear();
    t.ui.answer(resultYes);
    EXPECT_TRUE(swapBanksCommand(p.bankCommands));
    EXPECT_TRUE(p.load.loadedFlags[kindBankA]);
    EXPECT_TRUE(p.load.changedFlags[kindBankA]);
    EXPECT_FALSE(p.load.loadedFlags[kindBankB]);
    // Bank B's patches are now in bank A and bank B is empty, so the view has to follow them to
    // bank A.
    EXPECT_EQ(p.buffers.currentBank, kindBankA);
    EXPECT_EQ(p.screen.currentScreen, screenBankA);
    EXPECT_TRUE(p.librarian.ring.empty());
    // Both labels change before the highlight, the screen and the send menu are set up.
    EXPECT_EQ(calls, (std::vector<std::string>{"label 2 scheme 9", "label 3 scheme 7",
                                               "highlight 2", "screen 2", "send 2"}));
    EXPECT_EQ(p.librarian.view.labels.caption[4], padded("B4"));
    EXPECT_EQ(selected(kindBankA), std::set<int>{});
    EXPECT_EQ(selected(kindBankB), std::set<int>{});
}

TEST_F(BankCommandsTest, RandomBankKeepsTheUndoRingAndShowsTheBank) {
    select(kindBankA, {0, 5});
    ASSERT_TRUE(runRearrange(p.bankCommands, [](BankWork& w) { return swapFirstLast(w, 1); }));
    // A copy, because the ring in the program is what the random command might alter.
    const BankUndoRing ring = p.librarian.ring;
    show(kindBankB);
    select(kindBankB, {1});
    auto& settings = p.settings.systemSettings.randomSettings;
    settings.egOn[1] = true;
    settings.egPercent = 50;
    // Stands in for the slot chooser: it answers bank B for mode 2 and -1 for another mode, so the
    // command reaches bank B only if it asks with the right mode.
    p.librarianScreens.onChooseSlot = [](int mode) { return mode == 2 ? kindBankB : -1; };
    calls.clear();
    EXPECT_TRUE(runVariationBankCommand(VariationKind::random,
                                        {p.tables, p.values.patchCurrent, p.buffers, p.load},
                                        settings, {}, p.ui, p.variationScreens, p.bankRandom));
    EXPECT_EQ(p.librarian.ring.undoHead, ring.undoHead);
    EXPECT_EQ(p.librarian.ring.menuCaption, ring.menuCaption);
    EXPECT_TRUE(p.librarian.ring.menuEnabled);
    EXPECT_EQ(selected(kindBankB), std::set<int>{});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"label 3 scheme 9", "highlight 3", "screen 3", "send 3"}));
    // Captions are padded to 16 characters, so index 11 starts the last five. The patch at
    // position 7 ends in its own number, R007.
    EXPECT_EQ(p.librarian.view.labels.caption[7].substr(11), " R007");
}

} // namespace
} // namespace tw

namespace tw {
namespace {

// Start-up's reset of the librarian: the merges at their first group and
// subsection and the find settings empty, as well as the remap file's path.
TEST(LibrarianStartupReset, ResetsTheLibrarianAndTheBankMapsTogether) {
    test::TestProgram t;
    Program& p = t.program;
    // Every value set here differs from the one expected after the reset, so a field the reset
    // left out would show.
    p.librarian.merge = MergeState{5, 30};
    p.librarian.find.lastText = "strings";
    p.bankMapState.remapFilePath.clear();
    p.startupServices.onResetLibrarianState();
    EXPECT_EQ(p.librarian.merge.mergeGroup, 0);
    EXPECT_EQ(p.librarian.merge.mergeSubsect, 1);
    EXPECT_EQ(p.librarian.find.lastText, "");
    EXPECT_EQ(p.bankMapState.remapFilePath, p.folders.programFile("Z1rmp.dat"));
}

} // namespace
} // namespace tw
