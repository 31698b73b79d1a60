/*
 * Runs bank rearrangements and then undoes them, checking patch data, selection, shown bank,
 * changed flags and the menu caption. An operation opens an entry with the selection as it stands
 * and closes it with the bank, the operation number and a slot map; undo takes the newest entry
 * and puts that state back. The ring keeps ten steps, and its caption names the entry that would
 * be undone next. The menu handler is tested as well, for the cases where it must refuse.
 */
#include "BankFixture.h"

namespace tw::test {
namespace {

using BankUndoTest = BankFixture;

// Operation 30 works on both banks, so its caption has no bank letter. Numbers without an
// operation, such as 0 and 23, fall back to the plain word.
TEST(BankUndoCaption, NamesTheOperationAndItsBank) {
    EXPECT_EQ(undoBankCaption(1, kindBankA), "Undo A Sort by Name");
    EXPECT_EQ(undoBankCaption(12, kindBankB), "Undo B Sort (Prog Cat)");
    EXPECT_EQ(undoBankCaption(24, kindBankA), "Undo A Rotate (+)");
    EXPECT_EQ(undoBankCaption(29, kindBankB), "Undo B Swap Last");
    EXPECT_EQ(undoBankCaption(30, kindBankB), "Undo Export/Import (bank)");
    EXPECT_EQ(undoBankCaption(0, kindBankA), "Undo");
    EXPECT_EQ(undoBankCaption(23, kindBankA), "Undo");
}

// Closing the entry moves the head from 1 to 2 and enables the menu; emptying puts head and oldest
// both back to 1. Only two notifications arrive, so opening an entry does not announce anything by
// itself.
TEST(BankUndoRingTest, EmptyingResetsTheRingAndDisablesTheItems) {
    BankUndoRing ring;
    // The windows' items are told of each change, with the caption already set.
    std::vector<std::string> shown;
    ring.onMenuChanged = [&] { shown.push_back(ring.menuCaption); };
    beginUndoEntry(ring, BankSelFlags{});
    finishUndoEntry(ring, kindBankA, 28, SlotMap{});
    EXPECT_EQ(ring.undoHead, 2);
    EXPECT_TRUE(ring.menuEnabled);
    EXPECT_EQ(ring.menuCaption, "Undo A Swap First");
    updateUndoBankMenu(ring, undoOpNone);
    EXPECT_EQ(ring.undoHead, 1);
    EXPECT_EQ(ring.undoOldest, 1);
    EXPECT_FALSE(ring.menuEnabled);
    EXPECT_EQ(ring.menuCaption, "Undo");
    EXPECT_EQ(shown, (std::vector<std::string>{"Undo A Swap First", "Undo"}));
}

TEST_F(BankUndoTest, TwelveRearrangementsLeaveTenUndoStepsAndTheFirstTwoInEffect) {
    // Swap First of the single patch at k exchanges positions 0 and k.
    for (int k = 1; k <= 12; ++k) {
        select(kindBankA, {k});
        ASSERT_TRUE(swapFirstLast(work, 1));
    }
    // The ring holds ten entries, so these steps undo swaps 12 down to 3, and an eleventh undo
    // finds nothing.
    for (int step = 1; step <= 10; ++step) {
        EXPECT_TRUE(ring.menuEnabled) << step;
        EXPECT_TRUE(undoBankOperation(ring, buffers, load, screen, selFlags, ui)) << step;
    }
    EXPECT_FALSE(ring.menuEnabled);
    EXPECT_EQ(ring.menuCaption, "Undo");
    EXPECT_FALSE(undoBankOperation(ring, buffers, load, screen, selFlags, ui));
    // After 0<->1 and then 0<->2.
    EXPECT_EQ(tagAt(kindBankA, 0), 2);
    EXPECT_EQ(tagAt(kindBankA, 1), 0);
    EXPECT_EQ(tagAt(kindBankA, 2), 1);
    for (int p = 3; p < patchesPerBank; ++p) {
        EXPECT_EQ(tagAt(kindBankA, p), p);
    }
    // The selection is the one the third rearrangement started from.
    EXPECT_EQ(selectedPositions(selFlags, kindBankA), std::vector<int>{3});
}

TEST_F(BankUndoTest, UndoRestoresBothBanksExactlyAndShowsTheEntrysBank) {
    const auto before = buffers.patchBankData;
    select(kindBankA, {2, 7, 9});
    ASSERT_TRUE(rotateSelected(work, 1));
    show(kindBankB);
    select(kindBankB, {3, 5});
    // Taken after selecting but before the insert, because undo returns to the selection an
    // operation started from, not to the moved one at 0 and 1.
    const BankSelFlags selectionBefore = selFlags;
    ASSERT_TRUE(insertFirstLast(work, 1));
    EXPECT_EQ(ring.menuCaption, "Undo B Insert First");
    EXPECT_EQ(selectedPositions(selFlags, kindBankB), (std::vector<int>{0, 1}));

    // Bank A is shown and the changed flags are cleared, so that bank B on screen and both flags
    // set can only come from the undo.
    show(kindBankA);
    load.changedFlags = {};
    ASSERT_TRUE(undoBankOperation(ring, buffers, load, screen, selFlags, ui));
    EXPECT_EQ(buffers.currentBank, kindBankB);
    EXPECT_EQ(screen.currentScreen, screenBankB);
    EXPECT_EQ(selFlags, selectionBefore);
    EXPECT_EQ(buffers.patchBankData[1], before[1]);
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    EXPECT_TRUE(load.changedFlags[kindBankB]);
    EXPECT_EQ(ring.menuCaption, "Undo A Rotate (+)");

    ASSERT_TRUE(undoBankOperation(ring, buffers, load, screen, selFlags, ui));
    EXPECT_EQ(buffers.patchBankData, before);
    EXPECT_EQ(buffers.currentBank, kindBankA);
    EXPECT_FALSE(ring.menuEnabled);
}

TEST_F(BankUndoTest, ExportImportIsUndoneAcrossBothBanks) {
    const auto before = buffers.patchBankData;
    select(kindBankA, {4, 10});
    // The exchange asks a question before it starts, so a Yes has to be waiting.
    ui.answer(resultYes);
    ASSERT_TRUE(exportImportBanks(work));
    ASSERT_TRUE(undoBankOperation(ring, buffers, load, screen, selFlags, ui));
    EXPECT_EQ(buffers.patchBankData, before);
}

TEST_F(BankUndoTest, UndoOffTheBankViewsDoesNothing) {
    select(kindBankA, {5});
    ASSERT_TRUE(swapFirstLast(work, 1));
    const auto after = buffers.patchBankData;
    // Off the bank views the click is refused without a message, and the entry stays in the ring
    // for later.
    screen.currentScreen = screenPatch;
    EXPECT_FALSE(mnuUndoBankClick(ring, buffers, load, screen, selFlags, ui));
    EXPECT_EQ(buffers.patchBankData, after);
    EXPECT_TRUE(ring.menuEnabled);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(BankUndoTest, UndoWithNoBankLoadedRefuses) {
    load.loadedFlags = {};
    EXPECT_FALSE(mnuUndoBankClick(ring, buffers, load, screen, selFlags, ui));
    ASSERT_EQ(ui.boxes().size(), 1U);
    EXPECT_EQ(ui.boxes()[0].title, "Undo bank");
    EXPECT_EQ(ui.boxes()[0].text, "No bank loaded");
    EXPECT_EQ(ui.boxes()[0].helpContext, 172);
}

// Undo marks only loaded banks as changed, so bank B's flag must stay off here, unlike in the test
// with both banks loaded.
TEST_F(BankUndoTest, UndoWithOnlyOneBankLoadedLeavesTheOtherAlone) {
    load.loadedFlags[kindBankB] = false;
    const auto before = buffers.patchBankData;
    select(kindBankA, {0, 1});
    ASSERT_TRUE(insertFirstLast(work, 2));
    ASSERT_TRUE(undoBankOperation(ring, buffers, load, screen, selFlags, ui));
    EXPECT_EQ(buffers.patchBankData, before);
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    EXPECT_FALSE(load.changedFlags[kindBankB]);
}

} // namespace
} // namespace tw::test
