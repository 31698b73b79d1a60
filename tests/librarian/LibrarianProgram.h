/*
 * Writes names straight into the bank bytes and the edited patch's values, then has the bank views
 * draw from that state, so a derived test starts from a known screen. Names are brought to 16
 * characters when written and are read back with their blanks, so compare them with padded text.
 * Selections are set in the librarian's own flags and followed by a redraw.
 */
#pragma once
// A Program with both patch banks loaded, each patch named after its bank and
// position, the bank A view shown and the edited patch a named default patch;
// helpers to name items and read selections.

#include "TestProgram.h"
#include "exchange/ItemCodec.h"
#include "model/BankRecords.h"

#include <gtest/gtest.h>

#include <set>

namespace tw::test {

class LibrarianProgram : public ::testing::Test {
protected:
    TestProgram t;
    // Refers into t, so t must stay declared above it.
    Program& p = t.program;

    LibrarianProgram() {
        for (const int bank : {kindBankA, kindBankB}) {
            for (int n = 0; n < patchesPerBank; ++n) {
                setBankName(bank, n,
                            std::string(bank == kindBankA ? "A" : "B") + std::to_string(n));
            }
            // setBankName writes only bytes, so the bank is marked loaded and saved by hand.
            p.load.loadedFlags[static_cast<std::size_t>(bank)] = true;
            p.load.savedFlags[static_cast<std::size_t>(bank)] = true;
        }
        p.values.updateCurrentDefaults(kindPatch);
        // The name goes in after the defaults, which would otherwise replace it, and before
        // updateLoaded takes over the current values.
        setPatchName("Edited");
        p.load.loadedFlags[kindPatch] = true;
        p.load.savedFlags[kindPatch] = true;
        p.values.updateLoaded(kindPatch);
        show(kindBankA);
    }

    void show(int bank) {
        p.buffers.currentBank = static_cast<DataKind>(bank);
        p.screen.currentScreen = bank;
        p.bankViews.fraBankSetUp();
        p.bankViews.fraBankLabelsSetUp(bank, 1);
    }

    static std::string padded(const std::string& name) {
        return (name + std::string(16, ' ')).substr(0, 16);
    }

    void setBankName(int bank, int n, const std::string& name) {
        const std::string text = padded(name);
        auto& data = p.buffers.patchBankData[bank == kindBankB ? 1 : 0];
        for (int i = 0; i < 16; ++i) {
            // Bank data is counted from byte 1: with 576-byte patches, the name of patch 5 takes
            // bytes 2881 to 2896.
            data[static_cast<std::size_t>(n * patchDataSize + 1 + i)] =
                static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        }
    }

    template <std::size_t N>
    static void setName(std::array<std::int16_t, N>& values, const std::string& name) {
        const std::string text = padded(name);
        for (int i = 0; i < 16; ++i) {
            values[static_cast<std::size_t>(i + 1)] =
                static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        }
    }
    void setPatchName(const std::string& name) { setName(p.values.patchCurrent, name); }

    template <std::size_t N> static std::string nameOf(const std::array<std::int16_t, N>& values) {
        std::string name;
        for (int i = 1; i <= 16; ++i) {
            name += static_cast<char>(values[static_cast<std::size_t>(i)]);
        }
        return name;
    }

    std::set<int> selected(int bank) const {
        const auto list = p.librarian.selection.bankSelList(bank);
        return {list.begin(), list.end()};
    }
    void select(int bank, std::initializer_list<int> patches) {
        p.librarian.selection.clear(bank);
        for (const int n : patches) {
            p.librarian.selection.flags(bank)[static_cast<std::size_t>(n)] = true;
        }
        p.bankViews.bankSelectSequence();
        // Redraws the bank on view, which need not be the one whose flags were just set.
        p.bankViews.fraBankLabelsSetUp(p.bankViews.currentBank(), 2);
    }
};

} // namespace tw::test
