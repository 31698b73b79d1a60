/*
 * Checks how patches are rearranged within a bank and exchanged between banks A and B. The first
 * tests call the functions that turn a selection into a destination table, where dest[p] is the
 * position patch p goes to. The later ones run the commands on the fixture's shared `work`, then
 * read back the banks, selection, load flags, undo ring and message boxes. They depend on the
 * fixture starting with both banks loaded and bank A shown, and on tags that name a patch by where
 * it began: p in bank A, 128 + p in bank B.
 */
#include "BankFixture.h"

#include <map>

namespace tw::test {
namespace {

using RearrangeTest = BankFixture;

// Only the positions that move: position -> destination.
using Moves = std::map<int, int>;

// Drops the positions that map to themselves, so a table of 128 entries compares as a short map. A
// patch that moves when it should stay shows up as an extra entry and fails the comparison.
Moves movesOf(const BankDest& dest) {
    Moves moves;
    for (int p = 0; p < patchesPerBank; ++p) {
        if (dest[static_cast<std::size_t>(p)] != p) {
            moves[p] = dest[static_cast<std::size_t>(p)];
        }
    }
    return moves;
}

struct DestCase {
    const char* what;
    BankDest (*make)(const std::vector<int>&, int);
    std::vector<int> selected;
    int argument;
    Moves moves;
};

TEST(RearrangeDest, SelectionCommands) {
    // For swap and insert, argument 1 aims at the front of the bank and 2 at its end. Both Rotate
    // (++) rows step two places on through the selection: with three selected that lands where one
    // step back would, with four it trades the halves. Insert First of 3 and 5 fills 0 and 1, so
    // 0, 1 and 2 shift up by two, 4 by only one, and 6 onwards stay.
    const std::vector<DestCase> cases{
        {"Swap First keeps 0, exchanges 5 with 1", swapFirstLastDest, {0, 5}, 1, {{5, 1}, {1, 5}}},
        {"Swap Last reverses",
         swapFirstLastDest,
         {3, 5},
         2,
         {{3, 127}, {5, 126}, {127, 3}, {126, 5}}},
        {"Swap First of the zone itself", swapFirstLastDest, {0, 1, 2}, 1, {}},
        {"Rotate (+)", rotateDest, {2, 7, 9}, 1, {{9, 2}, {2, 7}, {7, 9}}},
        {"Rotate (-)", rotateDest, {2, 7, 9}, -1, {{7, 2}, {9, 7}, {2, 9}}},
        {"Rotate (--) reverses", rotateDest, {2, 7, 9}, -2, {{2, 9}, {9, 2}}},
        {"Rotate (++) of three is Rotate (-)", rotateDest, {2, 7, 9}, 2, {{7, 2}, {9, 7}, {2, 9}}},
        {"Rotate (++) of four exchanges halves",
         rotateDest,
         {1, 4, 6, 8},
         2,
         {{1, 6}, {6, 1}, {4, 8}, {8, 4}}},
        {"Insert First",
         insertFirstLastDest,
         {3, 5},
         1,
         {{3, 0}, {5, 1}, {0, 2}, {1, 3}, {2, 4}, {4, 5}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(movesOf(c.make(c.selected, c.argument)), c.moves) << c.what;
    }
}

TEST(RearrangeDest, InsertLastMovesTheRestDown) {
    // Insert keeps the selected patches in order at the end, whereas Swap Last puts the first one
    // at 127. The others close the gap, so 127 ends at 125.
    const BankDest dest = insertFirstLastDest({0, 1}, 2);
    EXPECT_EQ(dest[0], 126);
    EXPECT_EQ(dest[1], 127);
    for (int p = 2; p < patchesPerBank; ++p) {
        EXPECT_EQ(dest[static_cast<std::size_t>(p)], p - 2);
    }
}

TEST(RearrangeDest, SortIsAscendingAndStable) {
    std::vector<std::string> keys(patchesPerBank, "z");
    keys[0] = "b";
    keys[3] = "a";
    keys[5] = "b";
    keys[8] = "\x90"; // bytes compare unsigned
    keys[9] = "a";
    // Positions 0, 3, 5, 8, 9 get a, a, b, b, \x90 from 3, 9, 0, 5, 8.
    EXPECT_EQ(movesOf(sortDest({0, 3, 5, 8, 9}, keys)),
              (Moves{{3, 0}, {9, 3}, {0, 5}, {5, 8}, {8, 9}}));
}

TEST_F(RearrangeTest, SwapFirstKeepsTheSelectionAndMarksTheBankChanged) {
    select(kindBankA, {0, 5});
    ASSERT_TRUE(swapFirstLast(work, 1));
    EXPECT_EQ(tagAt(kindBankA, 1), 5);
    EXPECT_EQ(tagAt(kindBankA, 5), 1);
    // The selection stays on positions 0 and 5 although patch 5 now stands at 1. Insert, in
    // contrast, carries the selection along with the patches.
    EXPECT_EQ(selectedPositions(selFlags, kindBankA), (std::vector<int>{0, 5}));
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    EXPECT_FALSE(load.changedFlags[kindBankB]);
}

// Positions 0 and 1 already are the first two, so each patch maps to itself and the bytes stay
// equal.
TEST_F(RearrangeTest, AMoveOfNothingStillRecordsAndMarksChanged) {
    select(kindBankA, {0, 1});
    const auto before = buffers.patchBankData;
    ASSERT_TRUE(swapFirstLast(work, 1));
    EXPECT_EQ(buffers.patchBankData, before);
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    EXPECT_EQ(ring.menuCaption, "Undo A Swap First");
}

// One selected patch is too few to rotate or sort, and none is too few to swap or insert. The
// loaded flag is cleared last so that the earlier refusals come from the selection alone.
TEST_F(RearrangeTest, UnmetMinimumsDoNothing) {
    select(kindBankA, {4});
    EXPECT_FALSE(rotateSelected(work, 1));
    EXPECT_FALSE(sortSelected(work, 1));
    select(kindBankA, {});
    EXPECT_FALSE(swapFirstLast(work, 1));
    EXPECT_FALSE(insertFirstLast(work, 1));
    load.loadedFlags[kindBankA] = false;
    EXPECT_FALSE(sortBank(work, 1));
    EXPECT_TRUE(ring.empty());
    EXPECT_FALSE(load.changedFlags[kindBankA]);
}

TEST_F(RearrangeTest, InsertLastMovesTheSelectionWithThePatches) {
    show(kindBankB);
    select(kindBankB, {0, 1});
    ASSERT_TRUE(insertFirstLast(work, 2));
    EXPECT_EQ(tagAt(kindBankB, 126), 128);
    EXPECT_EQ(tagAt(kindBankB, 127), 129);
    EXPECT_EQ(tagAt(kindBankB, 0), 130);
    EXPECT_EQ(tagAt(kindBankB, 125), 255);
    EXPECT_EQ(selectedPositions(selFlags, kindBankB), (std::vector<int>{126, 127}));
    EXPECT_EQ(ring.menuCaption, "Undo B Insert Last");
}

// Ignoring case gives Alpha, alpha, beta, Gamma; by plain character codes Gamma would come before
// alpha. The two alphas tie, so the one from position 4 stays ahead of the one from 6.
TEST_F(RearrangeTest, SortByNameIgnoresLetterCaseAndKeepsTies) {
    setName(kindBankA, 2, "beta");
    setName(kindBankA, 4, "Alpha");
    setName(kindBankA, 6, "alpha");
    setName(kindBankA, 8, "Gamma");
    select(kindBankA, {2, 4, 6, 8});
    ASSERT_TRUE(sortSelected(work, 1));
    EXPECT_EQ(tagAt(kindBankA, 2), 4);
    EXPECT_EQ(tagAt(kindBankA, 4), 6);
    EXPECT_EQ(tagAt(kindBankA, 6), 2);
    EXPECT_EQ(tagAt(kindBankA, 8), 8);
    EXPECT_EQ(ring.menuCaption, "Undo A Sort (Name)");
}

TEST_F(RearrangeTest, SortBankByCategoryOrdersAllAndClearsTheSelection) {
    // Category byte 17: every patch 5 except 10 (value 3) and 20 (value 200).
    for (int p = 0; p < patchesPerBank; ++p) {
        // The value 200 sorts last only if the byte is read as unsigned; as a signed char it would
        // be -56 and come first.
        setByte(kindBankA, p, 17, p == 10 ? 3 : p == 20 ? 200 : 5);
    }
    select(kindBankA, {1, 2});
    ASSERT_TRUE(mnuSortBankArrayClick(work, 2));
    // Patch 10 goes to the front and pushes 0 to 9 up by one, 11 to 19 stay put, and 21 to 127
    // drop by one because 20 leaves for the end.
    EXPECT_EQ(tagAt(kindBankA, 0), 10);
    EXPECT_EQ(tagAt(kindBankA, 1), 0);
    EXPECT_EQ(tagAt(kindBankA, 10), 9);
    EXPECT_EQ(tagAt(kindBankA, 11), 11);
    EXPECT_EQ(tagAt(kindBankA, 127), 20);
    EXPECT_TRUE(selectedPositions(selFlags, kindBankA).empty());
    EXPECT_EQ(ring.menuCaption, "Undo A Sort by Patch Category");
}

TEST_F(RearrangeTest, SortBankRefusals) {
    screen.currentScreen = screenPatch;
    EXPECT_FALSE(mnuSortBankArrayClick(work, 1));
    load.loadedFlags[kindBankA] = false;
    // Bank B is still loaded here, so the refusal that follows shows that the bank on view is the
    // one that counts.
    show(kindBankA);
    EXPECT_FALSE(mnuSortBankArrayClick(work, 1));
    load.loadedFlags[kindBankB] = false;
    EXPECT_FALSE(mnuSortBankArrayClick(work, 1));
    EXPECT_EQ(ui.boxTexts(),
              (std::vector<std::string>{"Sort bank: Please select bank first",
                                        "Sort bank: No bank loaded", "Sort bank: No bank loaded"}));
    EXPECT_TRUE(ring.empty());
}

TEST_F(RearrangeTest, ExportImportOfOnePatch) {
    setName(kindBankA, 7, "Lead");
    select(kindBankA, {7});
    ui.answer(resultYes);
    ASSERT_TRUE(mnuExportImportClick(work, 1));
    ASSERT_EQ(ui.boxes().size(), 1U);
    EXPECT_EQ(ui.boxes()[0].title, "Export/import patches between banks");
    EXPECT_EQ(ui.boxes()[0].text,
              "Swap this patch with the last patch\r\n in Bank B. Are you sure?");
    EXPECT_EQ(ui.boxes()[0].helpContext, 230);
    EXPECT_EQ(tagAt(kindBankA, 7), 255);
    EXPECT_EQ(tagAt(kindBankB, 127), 7);
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    EXPECT_TRUE(load.changedFlags[kindBankB]);
    EXPECT_EQ(ui.status, "1 patches exported/imported");
    EXPECT_EQ(ui.statusColour, colourResult);
    EXPECT_EQ(ring.menuCaption, "Undo Export/Import (bank)");
}

TEST_F(RearrangeTest, ExportImportOfSeveralGoesToTheEndInOrder) {
    show(kindBankB);
    select(kindBankB, {0, 3, 9});
    ui.answer(resultYes);
    ASSERT_TRUE(exportImportBanks(work));
    EXPECT_EQ(ui.boxes()[0].text,
              "Swap these 3 patches with the last 3 patches\r\n in Bank A. Are you sure?");
    // Three patches take the slots from 128 - 3 = 125 onwards in selection order. The ones they
    // displace return to 0, 3 and 9, also in order.
    EXPECT_EQ(tagAt(kindBankA, 125), 128);
    EXPECT_EQ(tagAt(kindBankA, 126), 131);
    EXPECT_EQ(tagAt(kindBankA, 127), 137);
    EXPECT_EQ(tagAt(kindBankB, 0), 125);
    EXPECT_EQ(tagAt(kindBankB, 3), 126);
    EXPECT_EQ(tagAt(kindBankB, 9), 127);
}

TEST_F(RearrangeTest, ExportImportAnsweredNoChangesNothing) {
    select(kindBankA, {7});
    const auto before = buffers.patchBankData;
    ui.answer(resultNo);
    EXPECT_FALSE(exportImportBanks(work));
    EXPECT_EQ(buffers.patchBankData, before);
    EXPECT_TRUE(ring.empty());
}

TEST_F(RearrangeTest, ExportImportNeedsBothBanks) {
    load.loadedFlags[kindBankB] = false;
    select(kindBankA, {7});
    EXPECT_FALSE(mnuExportImportClick(work, 2));
    EXPECT_EQ(ui.boxTexts(),
              std::vector<std::string>{
                  "Export/import patches between banks: Banks A and B should both be loaded"});
}

TEST_F(RearrangeTest, SwapBanksWithBothLoadedExchangesThem) {
    select(kindBankA, {1});
    ASSERT_TRUE(swapFirstLast(work, 1));
    const auto afterSwapFirst = buffers.patchBankData;
    load.bankAFilePath = "a.syx";
    ui.answer(resultYes);
    ASSERT_TRUE(mnuSwapBanksClick(work));
    EXPECT_EQ(buffers.patchBankData[0], afterSwapFirst[1]);
    EXPECT_EQ(buffers.patchBankData[1], afterSwapFirst[0]);
    EXPECT_TRUE(load.changedFlags[kindBankA] && load.changedFlags[kindBankB]);
    EXPECT_FALSE(load.savedFlags[kindBankA] || load.savedFlags[kindBankB]);
    EXPECT_TRUE(load.bankAFilePath.empty());
    // The view crosses to the other bank, so the patches that were on screen stay on screen.
    EXPECT_EQ(buffers.currentBank, kindBankB);
    EXPECT_TRUE(ring.empty());
    EXPECT_FALSE(ring.menuEnabled);
    EXPECT_TRUE(selectedPositions(selFlags, kindBankA).empty());
}

TEST_F(RearrangeTest, SwapBanksWithOnlyBankBLoadedMovesItToA) {
    load.loadedFlags[kindBankA] = false;
    show(kindBankB);
    const auto bankB = buffers.patchBankData[1];
    ui.answer(resultYes);
    ASSERT_TRUE(mnuSwapBanksClick(work));
    EXPECT_EQ(buffers.patchBankData[0], bankB);
    // A single loaded bank is moved, not exchanged: its old place is left as zeros and marked
    // neither loaded nor changed.
    EXPECT_EQ(buffers.patchBankData[1], std::vector<std::uint8_t>(bankB.size(), 0));
    EXPECT_TRUE(load.loadedFlags[kindBankA] && load.changedFlags[kindBankA]);
    EXPECT_FALSE(load.loadedFlags[kindBankB] || load.changedFlags[kindBankB]);
    EXPECT_EQ(buffers.currentBank, kindBankA);
}

TEST_F(RearrangeTest, SwapBanksRefusedOrDeclined) {
    ui.answer(resultNo);
    const auto before = buffers.patchBankData;
    EXPECT_FALSE(mnuSwapBanksClick(work));
    EXPECT_EQ(buffers.patchBankData, before);
    load.loadedFlags = {};
    EXPECT_FALSE(mnuSwapBanksClick(work));
    EXPECT_EQ(ui.boxTexts().back(), "Swap banks: No banks loaded");
}

} // namespace
} // namespace tw::test

namespace tw::test {
namespace {

TEST_F(RearrangeTest, ExportImportOfTheWholeBankExchangesTheBanks) {
    const auto before = buffers.patchBankData;
    // With 128 selected, the last 128 slots are the whole other bank, so each patch keeps its
    // number. selFlags counts the banks from 0, unlike the load flags, which are indexed by the
    // kind constants.
    selFlags[0].fill(true);
    ui.answer(resultYes);
    ASSERT_TRUE(exportImportBanks(work));
    EXPECT_EQ(buffers.patchBankData[0], before[1]);
    EXPECT_EQ(buffers.patchBankData[1], before[0]);
    EXPECT_EQ(ui.status, "128 patches exported/imported");
}

TEST_F(RearrangeTest, SwapBanksFromTheEmptyBanksViewEndsOnTheOtherBank) {
    load.loadedFlags[kindBankA] = false;
    show(kindBankA);
    ASSERT_TRUE(swapBanks(work));
    EXPECT_EQ(buffers.currentBank, kindBankB);
    EXPECT_FALSE(load.loadedFlags[kindBankB]);
    EXPECT_TRUE(load.loadedFlags[kindBankA]);
}

} // namespace
} // namespace tw::test
