/*
 * Checks the functions that copy patch, multi and pattern records between record images and the
 * bank buffers. Records and buffers count from 1, so a slot of n-byte records covers positions
 * slot * n + 1 to (slot + 1) * n. A store that alters a byte raises the bank's changed flag, while
 * the loaded flag decides whether a name comes from the buffer or is a placeholder. A refused
 * store returns false and a refused read returns nullopt.
 */
#include "model/BankRecords.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

// Each test gets fresh buffers, all zero, and a fresh load state; several tests rely on an
// unwritten slot reading as an empty image.
class BankRecords : public ::testing::Test {
protected:
    std::unique_ptr<DataBuffers> buffers = std::make_unique<DataBuffers>();
    LoadState state;

    // Fills a record with a pattern in which neighbouring bytes differ, so a copy shifted by one
    // place shows up. With seed 1 the bytes run 14, 27, 40 and wrap past 255. Index 0 is left at 0
    // because it carries no data and a record read back has 0 there.
    template <typename Image> static Image recordOf(std::uint8_t seed) {
        Image record{};
        for (std::size_t i = 1; i < record.size(); ++i) {
            record[i] = static_cast<std::uint8_t>(seed + i * 13);
        }
        return record;
    }
    bool anyChanged() const {
        return std::any_of(state.changedFlags.begin(), state.changedFlags.end(),
                           [](bool f) { return f; });
    }
};

TEST_F(BankRecords, PatchRoundTripStaysInItsSlotAndBank) {
    const auto record = recordOf<PatchImage>(1);
    ASSERT_TRUE(setBankPatch(*buffers, state, kindBankA, 127, record));
    EXPECT_EQ(getBankPatch(*buffers, kindBankA, 127), record);
    // Slot 127 of bank A is positions 127 * 576 + 1 .. 73728.
    EXPECT_EQ(buffers->patchBankData[0][73152 + 1], record[1]);
    EXPECT_EQ(buffers->patchBankData[0][73728], record[576]);
    // The last byte of slot 126, which must stay untouched.
    EXPECT_EQ(buffers->patchBankData[0][73152], 0);
    EXPECT_TRUE(state.changedFlags[kindBankA]);
    EXPECT_FALSE(state.changedFlags[kindBankB]);
    EXPECT_EQ(getBankPatch(*buffers, kindBankB, 127), PatchImage{});
}

// Uses the last slot of each kind, where a wrong record length would run past the bank: multis are
// 208 bytes long and patterns 256, so pattern 19 ends at 20 * 256 = 5120. There is one pattern
// bank, hence no bank code in its calls.
TEST_F(BankRecords, MultiAndPatternRoundTrips) {
    const auto multi = recordOf<MultiImage>(2);
    ASSERT_TRUE(setBankMulti(*buffers, state, kindMultiBankB, 15, multi));
    EXPECT_EQ(getBankMulti(*buffers, kindMultiBankB, 15), multi);
    EXPECT_EQ(buffers->multiBankData[1][15 * 208 + 1], multi[1]);
    EXPECT_EQ(getBankMulti(*buffers, kindMultiBankA, 15), MultiImage{});
    EXPECT_TRUE(state.changedFlags[kindMultiBankB]);
    EXPECT_FALSE(state.changedFlags[kindMultiBankA]);

    const auto pattern = recordOf<ArpImage>(3);
    ASSERT_TRUE(setBankPattern(*buffers, state, 19, pattern));
    EXPECT_EQ(getBankPattern(*buffers, 19), pattern);
    EXPECT_EQ(buffers->arpBankData[5120], pattern[256]);
    EXPECT_TRUE(state.changedFlags[kindArpBank]);
}

// The flag follows a comparison with the bytes already in the slot, not the mere act of storing.
TEST_F(BankRecords, ChangedFlagOnlyWhenABitChanges) {
    PatchImage record{};
    ASSERT_TRUE(setBankPatch(*buffers, state, kindBankB, 4, record)); // same as the zeroed slot
    EXPECT_FALSE(state.changedFlags[kindBankB]);
    // The last byte of the record, so the comparison has to reach the very end.
    record[576] = 1;
    ASSERT_TRUE(setBankPatch(*buffers, state, kindBankB, 4, record));
    EXPECT_TRUE(state.changedFlags[kindBankB]);
    // A store never clears the flag, and nothing else of the load state moves.
    ASSERT_TRUE(setBankPatch(*buffers, state, kindBankB, 4, record));
    EXPECT_TRUE(state.changedFlags[kindBankB]);
    EXPECT_FALSE(state.loadedFlags[kindBankB]);

    ASSERT_TRUE(setBankPattern(*buffers, state, 0, ArpImage{}));
    EXPECT_FALSE(state.changedFlags[kindArpBank]);
}

// An edit to a record that was read has no effect on the bank or its flag until it is stored
// again.
TEST_F(BankRecords, ATakenRecordIsACopy) {
    auto record = getBankPatch(*buffers, kindBankA, 3);
    ASSERT_TRUE(record);
    (*record)[10] = 0x55;
    EXPECT_EQ(buffers->patchBankData[0][3 * 576 + 10], 0);
    EXPECT_FALSE(anyChanged());
}

// The placeholder shows the slot counted from 0 and padded to three digits. Multis use the word
// "patch" as well; only patterns have their own wording.
TEST_F(BankRecords, NamesOfBanksNotLoaded) {
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankA, 5), "No patch (005)");
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankB, 127), "No patch (127)");
    // A patch slot above 127 gives an empty name, not nullopt; a negative slot does give nullopt.
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankA, 128), "");
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankB, 300), "");
    EXPECT_EQ(getBankMultiName(*buffers, state, kindMultiBankB, 3), "No patch (003)");
    EXPECT_EQ(getBankPatternName(*buffers, state, 19), "No pattern (019)");
    EXPECT_EQ(getBankPatternName(*buffers, state, 0), "No pattern (000)");
}

// The name fills positions 1 to 16 of a record. It is returned at full length: trailing blanks
// stay, and a zero byte does not end it.
TEST_F(BankRecords, NamesOfLoadedBanksAreTheSixteenBytesAsStored) {
    const std::string tenAndBlanks = "Warm Pad 1      ";
    PatchImage patch{};
    std::copy(tenAndBlanks.begin(), tenAndBlanks.end(), patch.begin() + 1);
    // Would appear in the name if one byte too many were read.
    patch[17] = 'X'; // the byte after the name
    ASSERT_TRUE(setBankPatch(*buffers, state, kindBankB, 9, patch));
    state.loadedFlags[kindBankB] = true;
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankB, 9), tenAndBlanks);
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankB, 128), "");
    // Bank A is not loaded and keeps its placeholder.
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankA, 9), "No patch (009)");

    // Any byte stands in a name, 0 and codes above 127 included.
    MultiImage multi{};
    const std::string bytes{'\0', '\xFF', '\xE9', 'a', '\x7F', 'b', 'c', 'd',
                            'e',  'f',    'g',    'h', 'i',    'j', 'k', 'l'};
    std::copy(bytes.begin(), bytes.end(), multi.begin() + 1);
    ASSERT_TRUE(setBankMulti(*buffers, state, kindMultiBankA, 15, multi));
    state.loadedFlags[kindMultiBankA] = true;
    EXPECT_EQ(getBankMultiName(*buffers, state, kindMultiBankA, 15), bytes);

    ArpImage pattern{};
    pattern[1] = 'U';
    ASSERT_TRUE(setBankPattern(*buffers, state, 7, pattern));
    state.loadedFlags[kindArpBank] = true;
    EXPECT_EQ(getBankPatternName(*buffers, state, 7), std::string("U") + std::string(15, '\0'));
}

// Each selector picks one fixed position of the patch record. The bytes stored are 201 to 210, all
// different, so a selector that reads another one's position is caught, and bank A, left at zero,
// shows that the bank code is honoured.
TEST_F(BankRecords, CharacteristicBytesBySelector) {
    struct Case {
        int selector;
        int position;
    };
    const Case cases[] = {{1, 457}, {2, 17},  {3, 18},  {4, 155}, {5, 207},
                          {6, 411}, {7, 434}, {8, 313}, {9, 340}, {10, 484}};
    PatchImage patch{};
    for (const Case& c : cases) {
        patch[static_cast<std::size_t>(c.position)] = static_cast<std::uint8_t>(200 + c.selector);
    }
    ASSERT_TRUE(setBankPatch(*buffers, state, kindBankB, 100, patch));
    for (const Case& c : cases) {
        EXPECT_EQ(getBankPatchByte(*buffers, kindBankB, 100, c.selector), 200 + c.selector)
            << c.selector;
        EXPECT_EQ(getBankPatchByte(*buffers, kindBankA, 100, c.selector), 0);
    }
    // A stored byte comes back as it is, whatever its parameter's range.
    EXPECT_EQ(getBankPatchByte(*buffers, kindBankB, 100, selectPatchCategory), 202);
    // An unknown selector gives 0, whereas a bad bank or slot gives nullopt.
    for (int selector : {0, 11, -1}) {
        EXPECT_EQ(getBankPatchByte(*buffers, kindBankB, 100, selector), 0) << selector;
    }
}

// Tries codes and slots on both sides of the accepted ranges. The records hold non-zero bytes, so
// a store that was refused but still wrote something would be found by the zero check at the end.
TEST_F(BankRecords, BankCodesAndSlotsOutsideTheirRangeAreRefused) {
    const PatchImage patch = recordOf<PatchImage>(4);
    const MultiImage multi = recordOf<MultiImage>(5);
    const ArpImage pattern = recordOf<ArpImage>(6);
    for (int bank : {-1, 0, 1, 4, 6, 7, 8, 9}) {
        EXPECT_EQ(getBankPatch(*buffers, bank, 0), std::nullopt) << bank;
        EXPECT_FALSE(setBankPatch(*buffers, state, bank, 0, patch)) << bank;
        EXPECT_EQ(getBankPatchName(*buffers, state, bank, 0), std::nullopt) << bank;
        // Slot 200 in a good bank would give an empty name; nullopt here means the bank code is
        // judged before the slot.
        EXPECT_EQ(getBankPatchName(*buffers, state, bank, 200), std::nullopt) << bank;
        EXPECT_EQ(getBankPatchByte(*buffers, bank, 0, 1), std::nullopt) << bank;
    }
    for (int bank : {-1, 0, 2, 3, 5, 8, 9}) {
        EXPECT_EQ(getBankMulti(*buffers, bank, 0), std::nullopt) << bank;
        EXPECT_FALSE(setBankMulti(*buffers, state, bank, 0, multi)) << bank;
        EXPECT_EQ(getBankMultiName(*buffers, state, bank, 0), std::nullopt) << bank;
    }
    for (int slot : {-1, 128, 1000}) {
        EXPECT_EQ(getBankPatch(*buffers, kindBankA, slot), std::nullopt) << slot;
        EXPECT_FALSE(setBankPatch(*buffers, state, kindBankA, slot, patch)) << slot;
        EXPECT_EQ(getBankPatchByte(*buffers, kindBankA, slot, 1), std::nullopt) << slot;
    }
    EXPECT_EQ(getBankPatchName(*buffers, state, kindBankA, -1), std::nullopt);
    // Multi and pattern names have no empty-name case: one slot past the end already gives
    // nullopt.
    for (int slot : {-1, 16}) {
        EXPECT_EQ(getBankMulti(*buffers, kindMultiBankA, slot), std::nullopt) << slot;
        EXPECT_FALSE(setBankMulti(*buffers, state, kindMultiBankA, slot, multi)) << slot;
        EXPECT_EQ(getBankMultiName(*buffers, state, kindMultiBankA, slot), std::nullopt) << slot;
    }
    for (int slot : {-1, 20}) {
        EXPECT_EQ(getBankPattern(*buffers, slot), std::nullopt) << slot;
        EXPECT_FALSE(setBankPattern(*buffers, state, slot, pattern)) << slot;
        EXPECT_EQ(getBankPatternName(*buffers, state, slot), std::nullopt) << slot;
    }
    // Nothing was written anywhere.
    EXPECT_FALSE(anyChanged());
    // Looks at the whole vector, the unused index 0 included.
    const auto isZero = [](const std::vector<std::uint8_t>& v) {
        return std::all_of(v.begin(), v.end(), [](std::uint8_t b) { return b == 0; });
    };
    EXPECT_TRUE(isZero(buffers->patchBankData[0]) && isZero(buffers->patchBankData[1]));
    EXPECT_TRUE(isZero(buffers->multiBankData[0]) && isZero(buffers->multiBankData[1]));
    EXPECT_TRUE(isZero(buffers->arpBankData));
}

} // namespace
} // namespace tw
