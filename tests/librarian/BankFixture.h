#pragma once
// Two patch banks whose records are told apart by a tag (the record's own
// BankSlot, written into every byte past the keys), plus the state the bank
// commands work on.

#include "ScriptedUi.h"
#include "librarian/Rearrange.h"

#include <gtest/gtest.h>

namespace tw::test {

class BankFixture : public ::testing::Test {
protected:
    DataBuffers buffers;
    LoadState load;
    BankUndoRing ring;
    BankSelFlags selFlags{};
    ScreenState screen;
    ScriptedUi ui;
    BankWork work{buffers, load, ring, selFlags, screen, ui};

    // The byte that tags a record; away from the name and the sort key bytes.
    static constexpr int tagByte = 500;

    BankFixture() {
        for (BankSlot s = 0; s < bankSlotCount; ++s) {
            auto& data = buffers.patchBankData[static_cast<std::size_t>(s / patchesPerBank)];
            const auto first = static_cast<std::size_t>(positionOfSlot(s) * patchDataSize);
            for (int b = 1; b <= patchDataSize; ++b) {
                data[first + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(s + b);
            }
            data[first + tagByte] = static_cast<std::uint8_t>(s);
        }
        load.loadedFlags[kindBankA] = true;
        load.loadedFlags[kindBankB] = true;
        show(kindBankA);
    }

    void show(int bank) {
        buffers.currentBank = static_cast<DataKind>(bank);
        screen.currentScreen = bank;
    }

    // The tag of the record now at a position: the slot it started in.
    int tagAt(int bank, int position) const {
        const auto& data = buffers.patchBankData[bank == kindBankB ? 1 : 0];
        return data[static_cast<std::size_t>(position * patchDataSize + tagByte)];
    }

    void select(int bank, std::initializer_list<int> positions) {
        auto& flags = selFlags[bank == kindBankB ? 1 : 0];
        flags.fill(false);
        for (const int p : positions) {
            flags[static_cast<std::size_t>(p)] = true;
        }
    }

    void setByte(int bank, int position, int byte, int value) {
        buffers.patchBankData[bank == kindBankB ? 1 : 0]
                             [static_cast<std::size_t>(position * patchDataSize + byte)] =
            static_cast<std::uint8_t>(value);
    }

    void setName(int bank, int position, const std::string& name) {
        const std::string padded = (name + std::string(16, ' ')).substr(0, 16);
        for (int i = 0; i < 16; ++i) {
            setByte(bank, position, i + 1,
                    static_cast<unsigned char>(padded[static_cast<std::size_t>(i)]));
        }
    }
};

} // namespace tw::test
