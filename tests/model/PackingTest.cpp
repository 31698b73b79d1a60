/*
 * Checks the packing of parameter values into byte images and the decoding back, first on single
 * bit fields, then on single rows, then on whole random value sets. The parameter tables give each
 * row a bit range, and selector values decide which of the rows that share bytes are in force.
 * inForceMask works that rule out again from the group lists below, apart from the code under
 * test, so that the round-trip tests know which bits and rows to compare. Decoding also brings
 * values into range and logs each change, so an empty CheckLog is part of the expected result
 * wherever the input is valid.
 */
#include "model/Packing.h"
#include "BuiltModel.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace tw {
namespace {

const ModelTables& tables() {
    return test::builtModel().tables;
}
const ValueSets& defaults() {
    return test::builtModel().values;
}

// The field is shifted down to bit 0: 0xA3 is 1010 0011, so bits 4..7 read as 10 and not as 160.
TEST(Bits, GetBitsReadsAFieldWithItsLowestBitAsOne) {
    struct Case {
        std::uint8_t byte;
        int start, end, value;
    };
    // 0xE3 and 0x1C are complements, so bits 2..4 read as 0 in one and as 7 in the other.
    const Case cases[] = {
        {0xA3, 0, 3, 3},   {0xA3, 4, 7, 10}, {0x80, 7, 7, 1}, {0x7F, 7, 7, 0},
        {0xFF, 0, 7, 255}, {0xE3, 2, 4, 0},  {0x1C, 2, 4, 7}, {0x40, 0, 6, 64},
    };
    for (const Case& c : cases) {
        // int() makes a failure show the byte as a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(getBits(c.byte, c.start, c.end), c.value)
            << int(c.byte) << " " << c.start << ".." << c.end;
    }
}

// Bits outside the field come through from the input byte: 99 (0x63) written to bits 0..6 of 0x80
// gives 0xE3, with bit 7 still set.
TEST(Bits, SetBitsReplacesOnlyTheField) {
    struct Case {
        std::uint8_t byte;
        int start, end, value;
        std::uint8_t result;
    };
    const Case cases[] = {
        {0x00, 0, 3, 3, 0x03},    {0x03, 4, 7, 10, 0xA3}, {0xFF, 2, 4, 0, 0xE3},
        {0x00, 0, 3, 0x1F, 0x0F}, // bits above the field are dropped
        {0x00, 0, 7, 251, 0xFB},  {0x80, 0, 6, 99, 0xE3}, {0x7F, 7, 7, 1, 0xFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setBits(c.byte, c.start, c.end, c.value), c.result)
            << int(c.byte) << " " << c.start << ".." << c.end << " := " << c.value;
    }
}

TEST(Packing, FieldsShareAByte) {
    PatchValues v = defaults().patchDefaults;
    v[28] = 3;  // Scale Key, bits 0..3 of byte 24
    v[29] = 10; // Scale Type, bits 4..7
    PatchImage image{};
    PATCHtoDATA(tables(), v, image);
    // 10 * 16 + 3 = 163 = 0xA3.
    EXPECT_EQ(image[24], 0xA3);

    // Rows 690 and 691 are packed only while their selector, row 174, holds the matching model, so
    // all three are set together.
    v[174] = 10; // the reed model: Table is bit 7 of byte 204, Shape bits 0..6
    v[690] = 1;
    v[691] = 99;
    PATCHtoDATA(tables(), v, image);
    // Table gives 1 * 128 and Shape adds 99.
    EXPECT_EQ(image[204], 227);
}

TEST(Packing, NegativeValuesTakeAWholeByte) {
    PatchValues v = defaults().patchDefaults;
    v[31] = -5; // Start Level, -99..99, byte 26
    PatchImage image{};
    PATCHtoDATA(tables(), v, image);
    // A negative value is stored as its low eight bits: 256 - 5 = 251 = 0xFB.
    EXPECT_EQ(image[26], 0xFB);
    CheckLog log;
    PatchValues back = defaults().patchDefaults;
    DATAtoPATCH(tables(), image, back, log);
    EXPECT_EQ(back[31], -5);
    EXPECT_EQ(log.checkMessageCount, 0);
}

struct CorrectionCase {
    int row;
    std::uint8_t stored; // the whole byte of the row's field
    int value;
    const char* line; // nullptr: no correction
};

TEST(Decoding, CorrectsIntoTheRangeAndLogsEachChange) {
    // A byte above the row's maximum is read as the byte minus 256 before the lower limit is
    // applied, and the log quotes that intermediate value. So 120 in row 27 becomes -136 and then
    // 0, and 100 in row 31 becomes -156 and ends at the minimum -99, not at the nearer 99.
    const CorrectionCase cases[] = {
        {27, 120, 0, "Unison Detune (27) value changed from -136 to 0"},
        {27, 99, 99, nullptr},
        {1, 0, 32, "Patch Name chr1 (1) value changed from 0 to 32"},
        {260, 0, 1, "Filter EG Knob's Target (260) value changed from 0 to 1"},
        {31, 0x9D, -99, nullptr}, // 157 - 256
        {31, 0x9C, -99, "Start Level (31) value changed from -100 to -99"},
        {31, 100, -99, "Start Level (31) value changed from -156 to -99"},
    };
    for (const CorrectionCase& c : cases) {
        PatchImage image{};
        // The image is valid except for the one field changed below, so a single logged line can
        // only belong to that field.
        PATCHtoDATA(tables(), defaults().patchDefaults, image);
        const ParamDef& row = tables().patchParams[c.row];
        // StartB and EndB count bits through the whole image, eight to a byte: bit 208 is bit 0 of
        // byte 26.
        const std::size_t byte = static_cast<std::size_t>(row.StartB / 8);
        image[byte] = setBits(image[byte], row.StartB % 8, row.EndB % 8, c.stored);
        PatchValues v = defaults().patchDefaults;
        CheckLog log;
        DATAtoPATCH(tables(), image, v, log);
        SCOPED_TRACE(c.row);
        EXPECT_EQ(v[c.row], c.value);
        if (c.line) {
            // Log lines are counted from 1, so the first correction is at index 1.
            ASSERT_EQ(log.checkMessageCount, 1);
            EXPECT_EQ(log.checkMessages[1], c.line);
        } else {
            EXPECT_EQ(log.checkMessageCount, 0);
        }
    }
}

TEST(Decoding, NamesKeepTheirTrailingBlankInTheLog) {
    MultiImage image{};
    MULTItoDATA(tables(), defaults().multiDefaults, image);
    // 200 is above 128 and therefore reads as 200 - 256 = -56, which is then raised to 0.
    image[23] = 200; // "Panpot " of multi patch 1, 0..128
    MultiValues v = defaults().multiDefaults;
    CheckLog log;
    DATAtoMULTI(tables(), image, v, log);
    ASSERT_EQ(log.checkMessageCount, 1);
    // One of the two blanks belongs to the name, the other separates it from the row number.
    EXPECT_EQ(log.checkMessages[1], "Panpot  (25) value changed from -56 to 0");
}

TEST(Decoding, AnEmptyPatternImageLogsEveryRowBelowItsMinimum) {
    // Zero lies below the range of the 16 name characters, the pattern's
    // Velocity and Pattern Length, and the Velocity of each of the 36 steps.
    const ArpImage image{};
    ArpValues v{};
    CheckLog log;
    DATAtoARP(tables(), image, v, log);
    // Each pass logs 16 + 2 + 36 = 54 lines. The second logs the same ones although v is already
    // corrected, because the values are read from the image, which still holds zeros.
    DATAtoARP(tables(), image, v, log); // a second load without a reset adds to the log
    EXPECT_EQ(log.checkMessageCount, 108);
    // The count runs on past the kept lines, so it must not be used as an upper bound for reading
    // checkMessages.
    EXPECT_EQ(log.keptCount(), 100);
    EXPECT_EQ(log.checkMessages[1], "Pattern Name chr1 (1) value changed from 0 to 32");
    EXPECT_EQ(log.checkMessages[17], "Velocity (22) value changed from 0 to 1");
    EXPECT_EQ(log.checkMessages[18], "Pattern Length (30) value changed from 0 to 1");
    EXPECT_EQ(log.checkMessages[19], "Velocity (45) value changed from 0 to 1");
    EXPECT_EQ(log.checkMessages[54], "Velocity (255) value changed from 0 to 1");
    EXPECT_EQ(log.checkMessages[55], "Pattern Name chr1 (1) value changed from 0 to 32");
    // Line 100 is the second pass's Velocity of step 28: 54 + 18 + 28.
    EXPECT_EQ(log.checkMessages[100], "Velocity (207) value changed from 0 to 1");
    EXPECT_EQ(v[22], 1);
    EXPECT_EQ(v[16], 32);
}

TEST(Decoding, ACorrectedSelectorSelectsByItsCorrectedValue) {
    PatchValues source = defaults().patchDefaults;
    source[174] = 0; // Standard OSC, section 330
    source[464] = 1; // Wave
    source[494] = 1; // a Comb Filter OSC row (section 340) sharing the bytes
    PatchImage image{};
    PATCHtoDATA(tables(), source, image);
    image[155] = 200; // Oscillator Type: reads as -56, corrected to 0
    PatchValues v = defaults().patchDefaults;
    // Differs from the packed 1, so the 1 expected below can only come from decoding the row under
    // the corrected selector.
    v[464] = 0;
    CheckLog log;
    DATAtoPATCH(tables(), image, v, log);
    EXPECT_EQ(v[174], 0);
    EXPECT_EQ(v[464], 1);
    EXPECT_EQ(v[494], defaults().patchDefaults[494]); // not in force: kept
    ASSERT_EQ(log.checkMessageCount, 1);
    EXPECT_EQ(log.checkMessages[1], "Oscillator Type (174) value changed from -56 to 0");
}

// The bits of the image that the rows in force cover, per byte. A group's rows
// are in force when their Sect equals the section its selector value names.
template <std::size_t N, std::size_t M>
std::array<std::uint8_t, M> inForceMask(const std::array<ParamDef, N>& params,
                                        const std::array<std::int16_t, N>& v, int alwaysLast,
                                        const std::vector<std::array<int, 4>>& groups) {
    std::array<std::uint8_t, M> mask{};
    // Bit b of the image is bit b % 8 of byte b / 8. Rows that share a byte add their bits to the
    // same mask byte.
    auto cover = [&](const ParamDef& p) {
        for (int b = p.StartB; b <= p.EndB; ++b) {
            mask[static_cast<std::size_t>(b / 8)] |= static_cast<std::uint8_t>(1 << (b % 8));
        }
    };
    for (int r = 1; r <= alwaysLast; ++r) {
        cover(params[r]);
    }
    for (const auto& [first, last, selector, offset] : groups) {
        for (int r = first; r <= last; ++r) {
            // One selector value names one section, which lets rows of different sections use the
            // same bytes. A value whose section has no rows adds nothing to the mask.
            if (params[r].Sect == (v[selector] + offset) * 10) {
                cover(params[r]);
            }
        }
    }
    return mask;
}

// Each entry holds the first row, the last row, the selector row and the section offset. With 10
// in row 174 the section is (10 + 33) * 10 = 430, so of rows 464..754 only those with Sect 430
// count. The entries must agree with the tables, or the mask would expect the wrong bits.
const std::vector<std::array<int, 4>> patchGroups = {{464, 754, 174, 33},
                                                     {1040, 1191, 188, 64},
                                                     {800, 1003, 359, 46},
                                                     {1192, 1343, 360, 73},
                                                     {1004, 1039, 361, 61}};
// Same layout for the multiset: 14 in row 179 gives section (14 + 12) * 10 = 260.
const std::vector<std::array<int, 4>> multiGroups = {
    {224, 427, 179, 12}, {464, 615, 180, 30}, {428, 463, 181, 27}};

TEST(Packing, OnlyTheRowsInForceWriteTheirBits) {
    for (int model = 0; model <= 12; ++model) {
        PatchValues v = defaults().patchDefaults;
        v[174] = static_cast<std::int16_t>(model);
        v[360] = 50; // an FX2 type without rows: none of its group is packed
        PatchImage before{};
        // 0x5A has both set and cleared bits, so stray ones and stray zeros both show up.
        before.fill(0x5A);
        PatchImage image = before;
        PATCHtoDATA(tables(), v, image);
        const auto mask = inForceMask<patchParamCount + 1, patchDataSize + 1>(tables().patchParams,
                                                                              v, 463, patchGroups);
        for (std::size_t b = 1; b <= patchDataSize; ++b) {
            ASSERT_EQ(image[b] & ~mask[b] & 0xFF, before[b] & ~mask[b] & 0xFF)
                << "model " << model << " byte " << b;
        }
        // Compared with the constant and not through the mask, so this check does not depend on
        // inForceMask.
        for (std::size_t b = 435; b <= 454; ++b) {
            EXPECT_EQ(image[b], 0x5A) << b; // the FX2 bytes
        }
    }
    // Bits that no field covers survive: rows 19 to 21 use bits 0 to 4 of byte 19.
    PatchImage image{};
    image[19] = 0xE0;
    PATCHtoDATA(tables(), defaults().patchDefaults, image);
    EXPECT_EQ(image[19] & 0xE0, 0xE0);
}

// Random values inside each row's range that the row's field can hold.
template <std::size_t N>
void randomValues(const std::array<ParamDef, N>& params, std::array<std::int16_t, N>& v,
                  std::mt19937& rng) {
    for (std::size_t r = 1; r < N; ++r) {
        const ParamDef& p = params[r];
        const int width = p.EndB - p.StartB + 1;
        int lo = p.Min, hi = p.Max;
        if (width < 8 && lo < 0) {
            lo = 0; // a one-bit reserved row cannot hold a negative value
            // One bit gives 0..1, three bits would give 0..7.
            hi = (1 << width) - 1;
        }
        // Eight bits cannot tell -255 from 1, as both are stored as 0x01, so only values from 0 up
        // can come back unchanged.
        if (lo == -255) {
            lo = 0; // a reserved pattern byte reads back as 0..255
        }
        // The distribution includes both lo and hi, so the limits themselves can be drawn.
        v[r] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    }
}

template <std::size_t M> std::array<std::uint8_t, M> randomImage(std::mt19937& rng) {
    std::array<std::uint8_t, M> image{};
    // Image positions count from 1; byte 0 stays 0.
    for (std::size_t b = 1; b < M; ++b) {
        image[b] = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    return image;
}

// values -> image -> values gives the values of every row in force, with no
// correction; packing the decoded values into a different image gives the
// original bits of every row in force.
template <std::size_t N, std::size_t M, typename Pack, typename Decode>
void checkRoundTrip(const std::array<ParamDef, N>& params, std::array<std::int16_t, N> values,
                    int alwaysLast, const std::vector<std::array<int, 4>>& groups,
                    std::mt19937& rng, Pack packer, Decode decoder) {
    // Packing into random bits shows that it needs no cleared image and that leftovers outside the
    // fields in force cause no correction when decoding.
    auto image = randomImage<M>(rng);
    packer(tables(), values, image);
    const auto mask = inForceMask<N, M>(params, values, alwaysLast, groups);

    std::array<std::int16_t, N> decoded{};
    CheckLog log;
    decoder(tables(), image, decoded, log);
    EXPECT_EQ(log.checkMessageCount, 0) << log.checkMessages[1];
    const auto maskAgain = inForceMask<N, M>(params, decoded, alwaysLast, groups);
    // Equal masks mean that the selectors came back as well. A failed ASSERT leaves only this
    // helper; the calling test goes on with its next case.
    ASSERT_EQ(mask, maskAgain);
    for (std::size_t r = 1; r < N; ++r) {
        const ParamDef& p = params[r];
        // A StartB below 8 lies in byte 0, outside the data. The mask alone cannot settle the
        // matter, since the bit may be covered by another row sharing it, so the section rule is
        // applied to this row below.
        if (p.StartB >= 8 && (mask[static_cast<std::size_t>(p.StartB / 8)] >> (p.StartB % 8) & 1)) {
            bool inForce = static_cast<int>(r) <= alwaysLast;
            for (const auto& [first, last, selector, offset] : groups) {
                inForce = inForce || (static_cast<int>(r) >= first && static_cast<int>(r) <= last &&
                                      p.Sect == (values[selector] + offset) * 10);
            }
            if (inForce) {
                ASSERT_EQ(decoded[r], values[r]) << "row " << r;
            }
        }
    }

    // Starting from the inverted image, a covered bit matches only if the packer wrote it, and an
    // uncovered bit must still be inverted afterwards.
    std::array<std::uint8_t, M> other = image;
    for (std::size_t b = 1; b < M; ++b) {
        other[b] = static_cast<std::uint8_t>(~image[b]);
    }
    packer(tables(), decoded, other);
    for (std::size_t b = 1; b < M; ++b) {
        ASSERT_EQ(other[b] & mask[b], image[b] & mask[b]) << "byte " << b;
        // ~ works on int and sets the upper bits too, so the results are cut to eight bits.
        ASSERT_EQ(other[b] & ~mask[b] & 0xFF, ~image[b] & ~mask[b] & 0xFF) << "byte " << b;
    }
}

TEST(RoundTrip, PatchForEveryModelAndType) {
    // The fixed seed repeats the same values on every run with the same standard library.
    std::mt19937 rng(1);
    for (int type = 0; type < 15; ++type) {
        PatchValues v{};
        randomValues(tables().patchParams, v, rng);
        // The selectors are set after randomValues, which would overwrite them. Fifteen passes
        // reach 0..14 in row 359 while the shorter ranges wrap: pass 13 uses 0, 4, 13, 2 and 1.
        v[174] = static_cast<std::int16_t>(type % 13);
        v[188] = static_cast<std::int16_t>(type % 9);
        v[359] = static_cast<std::int16_t>(type);
        v[360] = static_cast<std::int16_t>(type % 11);
        v[361] = static_cast<std::int16_t>(type % 3);
        SCOPED_TRACE(type);
        checkRoundTrip<patchParamCount + 1, patchDataSize + 1>(
            tables().patchParams, v, 463, patchGroups, rng, PATCHtoDATA, DATAtoPATCH);
    }
    // The defaults must also lie inside their ranges, as checkRoundTrip allows no correction.
    checkRoundTrip<patchParamCount + 1, patchDataSize + 1>(
        tables().patchParams, defaults().patchDefaults, 463, patchGroups, rng, PATCHtoDATA,
        DATAtoPATCH);
}

TEST(RoundTrip, MultisetForEveryType) {
    std::mt19937 rng(2);
    for (int type = 0; type < 15; ++type) {
        MultiValues v{};
        randomValues(tables().multiParams, v, rng);
        v[179] = static_cast<std::int16_t>(type);
        v[180] = static_cast<std::int16_t>(type % 11);
        v[181] = static_cast<std::int16_t>(type % 3);
        SCOPED_TRACE(type);
        checkRoundTrip<multiParamCount + 1, multiDataSize + 1>(
            tables().multiParams, v, 223, multiGroups, rng, MULTItoDATA, DATAtoMULTI);
    }
    checkRoundTrip<multiParamCount + 1, multiDataSize + 1>(
        tables().multiParams, defaults().multiDefaults, 223, multiGroups, rng, MULTItoDATA,
        DATAtoMULTI);
}

TEST(RoundTrip, Pattern) {
    std::mt19937 rng(3);
    for (int i = 0; i < 5; ++i) {
        ArpValues v{};
        randomValues(tables().arpParams, v, rng);
        // The pattern has no selector groups: with alwaysLast at the last row, all its rows are in
        // force.
        checkRoundTrip<arpParamCount + 1, arpDataSize + 1>(tables().arpParams, v, arpParamCount, {},
                                                           rng, ARPtoDATA, DATAtoARP);
    }
    checkRoundTrip<arpParamCount + 1, arpDataSize + 1>(
        tables().arpParams, defaults().arpDefaults, arpParamCount, {}, rng, ARPtoDATA, DATAtoARP);
}

// image -> values -> image is the identity for an image that needs no
// correction, whatever its other bits hold.
TEST(RoundTrip, ValidImagesComeBackUnchanged) {
    std::mt19937 rng(4);
    for (int type = 0; type < 13; ++type) {
        PatchValues v{};
        // The selectors other than row 174 keep their random values, so their sections vary from
        // pass to pass.
        randomValues(tables().patchParams, v, rng);
        v[174] = static_cast<std::int16_t>(type);
        PatchImage image = randomImage<patchDataSize + 1>(rng);
        PATCHtoDATA(tables(), v, image); // now valid in every row in force
        PatchValues decoded = defaults().patchDefaults;
        CheckLog log;
        DATAtoPATCH(tables(), image, decoded, log);
        EXPECT_EQ(log.checkMessageCount, 0);
        // Bits outside the rows in force are equal from the start, so a difference can only come
        // from a bit the packer wrote.
        PatchImage again = image;
        PATCHtoDATA(tables(), decoded, again);
        EXPECT_EQ(again, image);
    }
    MultiImage multi{};
    MULTItoDATA(tables(), defaults().multiDefaults, multi);
    MultiValues mv{};
    CheckLog log;
    DATAtoMULTI(tables(), multi, mv, log);
    // Zeroed like multi was before packing, so the uncovered bits agree and the whole arrays can
    // be compared.
    MultiImage multiAgain{};
    MULTItoDATA(tables(), mv, multiAgain);
    EXPECT_EQ(multiAgain, multi);
    ArpImage arp = randomImage<arpDataSize + 1>(rng);
    for (std::size_t b = 1; b <= 16; ++b) {
        arp[b] = static_cast<std::uint8_t>(32 + b); // make the name valid
    }
    ArpValues av = defaults().arpDefaults;
    ARPtoDATA(tables(), av, arp); // every byte is a field: the image is the values now
    ArpValues back{};
    DATAtoARP(tables(), arp, back, log);
    ArpImage arpAgain{};
    ARPtoDATA(tables(), back, arpAgain);
    // Byte 0 is not under test; it is made equal so that the whole arrays can be compared.
    arpAgain[0] = arp[0];
    EXPECT_EQ(arpAgain, arp);
    // The same log served DATAtoMULTI above, so this covers both decodes.
    EXPECT_EQ(log.checkMessageCount, 0);
}

} // namespace
} // namespace tw
