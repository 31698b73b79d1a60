/*
 * Checks the text that names the patch a multiset timbre plays, taken from a stored record or from
 * the current multi values. The fixture holds the buffers, load flags and values, and the tests
 * change them between calls to see the text follow. Zero voices gives a text starting with
 * "Patch", which timbrePlaysNoPatch then recognises.
 */
#include "tools/TimbrePatchText.h"
#include "tools/Listings.h"

#include "model/BankRecords.h"
#include "platform/Files.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tw {
namespace {

struct TimbrePatchTextTest : ::testing::Test {
    DataBuffers buffers;
    LoadState load;
    MultiValues multiCurrent{};
    BankSlotNames maps;
    MultiImage record{};

    TimbreContext context(const BankSlotNames* names = nullptr) {
        return TimbreContext{buffers, load, multiCurrent, names};
    }
    // n must be padded to 16 characters, since the loop reads that many. The bank's loaded flag
    // stays as it was.
    void name(int bank, int slot, const std::string& n) {
        PatchImage p{};
        for (std::size_t i = 0; i < 16; ++i) {
            p[i + 1] = static_cast<std::uint8_t>(n[i]);
        }
        setBankPatch(buffers, load, bank, slot, p);
    }
};

TEST_F(TimbrePatchTextTest, ReadsTheRecordsBankNumberAndVoices) {
    name(kindBankB, 5, "Bell            ");
    // Timbres are 16 bytes apart, so timbre 4 uses byte 65, where bit 7 picks bank B and the rest
    // gives 5, and byte 66 for its voices.
    record[3 * 16 + 17] = 0x80 | 5; // timbre 4
    record[3 * 16 + 18] = 2;
    EXPECT_EQ(timbrePatchText(context(), 4, timbreFromRecord, record), "B005");
    load.loadedFlags[kindBankB] = true;
    EXPECT_EQ(timbrePatchText(context(), 4, timbreFromRecord, record), "B005 Bell            ");
    record[3 * 16 + 18] = 0;
    EXPECT_EQ(timbrePatchText(context(), 4, timbreFromRecord, record), "Patch 4");
}

TEST_F(TimbrePatchTextTest, ReadsTheCurrentValuesAndFallsBackToTheBankMaps) {
    // Timbre 2: rows 44 (bank), 45 (number), 46 (voices).
    multiCurrent[44] = 0;
    multiCurrent[45] = 7;
    multiCurrent[46] = 1;
    maps[7] = "Map Piano       ";
    EXPECT_EQ(timbrePatchText(context(&maps), 2, timbreFromCurrent, record),
              "A007 Map Piano       ");
    // Once bank A counts as loaded, its own name replaces the one from the maps.
    load.loadedFlags[kindBankA] = true;
    name(kindBankA, 7, "Real Piano      ");
    EXPECT_EQ(timbrePatchText(context(&maps), 2, timbreFromCurrent, record),
              "A007 Real Piano      ");
    multiCurrent[46] = 0;
    EXPECT_EQ(timbrePatchText(context(&maps), 2, timbreFromCurrent, record), "Patch 2");
}

TEST_F(TimbrePatchTextTest, OnlyTheNoPatchTextBeginsWithPatch) {
    EXPECT_TRUE(timbrePlaysNoPatch("Patch 3"));
    EXPECT_TRUE(timbrePlaysNoPatch("PATCH"));
    // Position matters, not content: here "Patch" comes after the bank number.
    EXPECT_FALSE(timbrePlaysNoPatch("A012 Patchwork"));
    EXPECT_FALSE(timbrePlaysNoPatch("Pat"));
}

} // namespace
} // namespace tw
