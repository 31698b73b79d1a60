/*
 * Checks the logic behind the dialog that picks where a patch, new bank, multiset or pattern goes,
 * without opening a window. A mode from 1 to 5 selects the kind of target, and initialChoice turns
 * the starting slots into a choice of bank, number and list entry. slotResult turns that choice
 * back into one slot or bank number, and chosenSlotName describes what stands there. Modes outside
 * the range give empty text, zero or no value.
 */
#include "librarian/SlotChooser.h"

#include "model/BankRecords.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SlotChooser, CaptionsAndHelpContextsByMode) {
    struct Case {
        int mode;
        const char* caption;
        int help;
    };
    const Case cases[] = {
        {1, "Put Patch in Bank", 140},
        {2, "New Bank - 128 Random Patches", 145},
        {3, "New Bank - 128 Patch Spread", 150},
        {4, "Put Multiset in Multi Bank", 245},
        {5, "Put Pattern in Arpeggiator Bank", 260},
        {0, "", 0},
        {6, "", 0},
        {-1, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogCaption(c.mode), c.caption) << c.mode;
        EXPECT_EQ(dialogHelpContext(c.mode), c.help) << c.mode;
    }
}

TEST(SlotChooser, PatternEntriesAreTheUserPatterns) {
    const char* expected[] = {"U1-1", "U1-2", "U1-3", "U1-4", "U1-5", "U2-1", "U2-2", "U2-3",
                              "U2-4", "U2-5", "U3-1", "U3-2", "U3-3", "U3-4", "U3-5"};
    // Entry k reads U, then k / 5 + 1, a dash and k % 5 + 1: entry 7 gives U2-3.
    for (int k = 0; k < patternEntryCount; ++k) {
        EXPECT_EQ(patternEntryText(k), expected[k]);
    }
    EXPECT_EQ(patternEntryText(-1), "");
    EXPECT_EQ(patternEntryText(15), "");
}

TEST(SlotChooser, InitialChoiceAndItsResult) {
    LoadState load;
    struct Case {
        int mode;
        // Holds one slot per kind: mode 1 reads the first number, mode 4 the second and mode 5 the
        // third. Patch slot 200 becomes bank B number 200 - 128 = 72, multiset slot 19 becomes 19
        // - 16 = 3, and pattern slot 12 becomes list entry 12 - 5 = 7.
        SlotChooserStart start;
        bool bankB;
        int number;
        int listIndex;
        int result;
    };
    const Case cases[] = {
        {1, {200, 0, 5}, true, 72, -1, 200},
        {1, {5, 0, 5}, false, 5, -1, 5},
        {1, {300, 0, 5}, true, 127, -1, 255}, // an out-of-range slot is held to the banks
        {4, {0, 19, 5}, true, 3, -1, 19},
        {4, {0, 15, 5}, false, 15, -1, 15},
        {5, {0, 0, 2}, false, 0, 0, 5}, // a preset opens on the first user pattern
        {5, {0, 0, 19}, false, 0, 14, 19},
        {5, {0, 0, 12}, false, 0, 7, 12},
        {2, {}, false, 0, -1, 2},
    };
    for (const Case& c : cases) {
        const SlotChoice choice = initialChoice(c.mode, c.start, load);
        EXPECT_EQ(choice.bankB, c.bankB) << c.mode;
        EXPECT_EQ(choice.number, c.number) << c.mode;
        EXPECT_EQ(choice.listIndex, c.listIndex) << c.mode;
        EXPECT_EQ(slotResult(c.mode, choice), c.result) << c.mode;
    }
}

// The dialog opens on bank A as long as A is free, even if B is loaded. Once A is loaded it opens
// on B, whether or not B is loaded too.
TEST(SlotChooser, BankModesOpenOnBWhenAIsLoaded) {
    LoadState load;
    EXPECT_FALSE(initialChoice(dialogRandomBank, {}, load).bankB);
    load.loadedFlags[kindBankB] = true;
    EXPECT_FALSE(initialChoice(dialogSpreadBank, {}, load).bankB);
    load.loadedFlags[kindBankA] = true;
    EXPECT_TRUE(initialChoice(dialogRandomBank, {}, load).bankB);
    EXPECT_EQ(slotResult(dialogRandomBank, {true, 0, -1}), 3);
}

TEST(SlotChooser, ResultsHoldTheNumberToTheRange) {
    EXPECT_EQ(slotResult(1, {false, 300, -1}), 127);
    // The number is held to 0..127 before the bank is added, so -5 in bank B gives 128 and not a
    // slot in bank A.
    EXPECT_EQ(slotResult(1, {true, -5, -1}), 128);
    EXPECT_EQ(slotResult(4, {true, 3, -1}), 19);
    EXPECT_EQ(slotResult(4, {false, 99, -1}), 15);
    EXPECT_EQ(slotResult(5, {false, 0, -1}), 5);
    EXPECT_EQ(slotResult(5, {false, 0, 14}), 19);
    EXPECT_EQ(slotResult(0, {}), std::nullopt);
    EXPECT_EQ(slotResult(9, {}), std::nullopt);
}

TEST(SlotChooser, OverwriteQuestionOnlyForALoadedBank) {
    LoadState load;
    EXPECT_EQ(overwriteQuestion(2, load), "");
    load.loadedFlags[kindBankA] = true;
    EXPECT_EQ(overwriteQuestion(2, load), "Overwrite loaded bank?");
    EXPECT_EQ(overwriteQuestion(3, load), "");
    EXPECT_EQ(overwriteQuestion(-4, load), "");
    EXPECT_EQ(overwriteQuestion(99, load), "");
}

TEST(SlotChooser, ChosenSlotNamesComeFromTheBanks) {
    DataBuffers buffers;
    LoadState load;
    // An empty patch or multiset is named by its number within the bank, 72 and not 200, but a
    // pattern by its slot, 14 + 5 = 19.
    EXPECT_EQ(chosenSlotName(1, {true, 72, -1}, buffers, load), "No patch (072)");
    EXPECT_EQ(chosenSlotName(4, {false, 3, -1}, buffers, load), "No patch (003)");
    EXPECT_EQ(chosenSlotName(5, {false, 0, 14}, buffers, load), "No pattern (019)");
    EXPECT_EQ(chosenSlotName(2, {}, buffers, load), std::nullopt);
    EXPECT_EQ(chosenSlotName(7, {}, buffers, load), std::nullopt);

    load.loadedFlags[kindBankB] = true;
    PatchImage patch{};
    const std::string name = "Warm Strings    ";
    // The 16 name characters start at byte 1 of the image, and the padding blanks are kept in the
    // result.
    std::copy(name.begin(), name.end(), patch.begin() + 1);
    ASSERT_TRUE(setBankPatch(buffers, load, kindBankB, 72, patch));
    EXPECT_EQ(chosenSlotName(1, {true, 72, -1}, buffers, load), name);
}

} // namespace
} // namespace tw
