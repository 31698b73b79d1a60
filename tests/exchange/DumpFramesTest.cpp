// The frames of the dumps: headers by kind and channel, and the pieces a bank
// is handed to the output in.

#include "exchange/DumpFrames.h"
#include "model/Kinds.h"

#include <gtest/gtest.h>
#include <numeric>

namespace tw {
namespace {

// The third byte is 0x30 plus the channel less one, so channel 5 gives 0x34 in each of the eight
// headers. The bytes after the function code tell the banks apart, as with 0x10 for A and 0x11 for
// B.
TEST(DumpFrames, EveryKindHasItsHeaderWithTheChannelInTheThirdByte) {
    struct Case {
        int kind;
        std::vector<std::uint8_t> header;
    };
    const Case cases[] = {
        {kindPatch, {0xF0, 0x42, 0x34, 0x46, 0x40, 0x01}},
        {kindBankA, {0xF0, 0x42, 0x34, 0x46, 0x4C, 0x10, 0x00, 0x00}},
        {kindBankB, {0xF0, 0x42, 0x34, 0x46, 0x4C, 0x11, 0x00, 0x00}},
        {kindMultiset, {0xF0, 0x42, 0x34, 0x46, 0x49, 0x00}},
        {kindArpPattern, {0xF0, 0x42, 0x34, 0x46, 0x6B, 0x00}},
        {kindMultiBankA, {0xF0, 0x42, 0x34, 0x46, 0x4D, 0x00, 0x10, 0x00, 0x00}},
        {kindMultiBankB, {0xF0, 0x42, 0x34, 0x46, 0x4D, 0x00, 0x11, 0x00, 0x00}},
        {kindArpBank, {0xF0, 0x42, 0x34, 0x46, 0x69, 0x10, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dumpHeader(c.kind, 5), c.header) << c.kind;
    }
    // Kinds without a frame of their own answer with an empty header, which a caller can test for.
    EXPECT_TRUE(dumpHeader(kindNone, 5).empty());
    EXPECT_TRUE(dumpHeader(kindLargeDump, 5).empty());
}

// The channel is clamped before it is added: 0 and -3 count as 1, 17 and 99 as 16, and 10 gives
// 0x30 + 9 = 0x39. Unclamped, 17 would give 0x40 and spoil the high digit.
TEST(DumpFrames, AChannelOutsideOneToSixteenNeverLeavesThirtyToThirtyF) {
    const std::pair<int, int> cases[] = {{1, 0x30},  {16, 0x3F}, {0, 0x30}, {-3, 0x30},
                                         {17, 0x3F}, {99, 0x3F}, {10, 0x39}};
    for (auto [channel, byte] : cases) {
        EXPECT_EQ(dumpHeader(kindPatch, channel)[2], byte) << channel;
    }
}

std::string piecesJoined(const std::vector<std::string>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

// For bank B, 84261 data bytes make 84 full pieces and a rest of 261. The first piece is 8 header
// bytes + 1000 = 1008, the last 261 + F7 = 262.
TEST(DumpFrames, BanksGoInPiecesOfAThousandDataBytes) {
    struct Case {
        int kind;
        std::size_t dataBytes;
        std::size_t count;
        std::size_t first;
        std::size_t last;
    };
    // The first piece carries the header, the last one F7.
    const Case cases[] = {
        {kindBankB, 84261, 85, 1008, 262},
        {kindMultiBankA, 3804, 4, 1009, 805},
        {kindArpBank, 5852, 6, 1007, 853},
    };
    for (const Case& c : cases) {
        const auto header = dumpHeader(c.kind, 3);
        std::vector<std::uint8_t> data(c.dataBytes);
        for (std::size_t i = 0; i < data.size(); ++i) {
            // The pattern repeats after 127 bytes, which does not divide 1000, so swapped or
            // repeated full pieces would show in the joined bytes.
            data[i] = static_cast<std::uint8_t>(i % 127);
        }
        const auto pieces = dumpPieces(header, data);
        ASSERT_EQ(pieces.size(), c.count) << c.kind;
        EXPECT_EQ(pieces.front().size(), c.first) << c.kind;
        EXPECT_EQ(pieces.back().size(), c.last) << c.kind;
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].size(), 1000u) << c.kind << " piece " << i;
        }
        std::string whole(header.begin(), header.end());
        whole.append(data.begin(), data.end());
        whole.push_back(static_cast<char>(0xF7));
        EXPECT_EQ(piecesJoined(pieces), whole) << c.kind;
    }
}

// F7 joins the last data piece even when that piece is full: 1000 bytes give one piece of 7 + 1000
// + 1. Without data, header and F7 still make one piece.
TEST(DumpFrames, DataOfWholeThousandsEndInAFullLastPiece) {
    const std::vector<std::uint8_t> header{0xF0, 0x42, 0x30, 0x46, 0x69, 0x10, 0x00};
    const std::pair<std::size_t, std::size_t> cases[] = {{1000, 1}, {2000, 2}, {1001, 2}, {0, 1}};
    for (auto [size, count] : cases) {
        const auto pieces = dumpPieces(header, std::vector<std::uint8_t>(size, 0x55));
        ASSERT_EQ(pieces.size(), count) << size;
        EXPECT_EQ(piecesJoined(pieces).size(), header.size() + size + 1) << size;
        EXPECT_EQ(static_cast<std::uint8_t>(pieces.back().back()), 0xF7) << size;
    }
}

} // namespace
} // namespace tw
