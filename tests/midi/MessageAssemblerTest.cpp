/*
 * Checks how MessageAssembler cuts a stream of MIDI bytes into whole messages. A Collected ties
 * the assembler's two callbacks to lists, one for messages and one for problem texts, and the
 * tests feed bytes and compare the lists. A table of streams runs at several piece sizes, because
 * the result must not depend on where the input was split. The tests after it cover the length
 * limit, a large dump and a reset in mid-message.
 */
#include "platform/midi/MessageAssembler.h"

#include <gtest/gtest.h>

namespace tw::midi {
namespace {

// The callbacks capture this, so a Collected must stay where it was made; those of a copy would
// still fill the first one's lists.
struct Collected {
    std::vector<Bytes> messages;
    std::vector<std::string> problems;
    MessageAssembler assembler{[this](Bytes m) { messages.push_back(std::move(m)); },
                               [this](const std::string& t) { problems.push_back(t); }};
};

struct StreamCase {
    const char* name;
    Bytes stream;
    std::vector<Bytes> expected;
    // How many problem texts are expected; their wording is not compared here.
    std::size_t problems;
};

class AssemblerStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(AssemblerStreamTest, GivesTheMessagesWhateverThePieces) {
    const auto& c = GetParam();
    // Single bytes, threes and the whole stream, each with a fresh assembler so that no running
    // status carries over.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, c.stream.size()}) {
        Collected got;
        for (std::size_t i = 0; i < c.stream.size(); i += piece) {
            // The last piece may be shorter: 4 bytes in threes are fed as 3 and 1.
            const std::size_t n = std::min(piece, c.stream.size() - i);
            got.assembler.feed(std::span(c.stream).subspan(i, n));
        }
        EXPECT_EQ(got.messages, c.expected) << c.name << " in pieces of " << piece;
        EXPECT_EQ(got.problems.size(), c.problems) << c.name;
    }
}

// Real-time bytes come out at once, ahead of the SysEx around them, which goes on without them. A
// SysEx cut short is dropped with one problem, while stray data bytes vanish without one. F6 ends
// running status, so the 3E 00 after it is stray, whereas in the running status case the same two
// bytes reuse 90.
INSTANTIATE_TEST_SUITE_P(
    Streams, AssemblerStreamTest,
    ::testing::Values(StreamCase{"sysex", {0xF0, 0x42, 0x30, 0xF7}, {{0xF0, 0x42, 0x30, 0xF7}}, 0},
                      StreamCase{"realtime inside sysex",
                                 {0xF0, 0x01, 0xF8, 0x02, 0xFE, 0xF7},
                                 {{0xF8}, {0xFE}, {0xF0, 0x01, 0x02, 0xF7}},
                                 0},
                      StreamCase{"running status",
                                 {0x90, 0x3C, 0x64, 0x3E, 0x00},
                                 {{0x90, 0x3C, 0x64}, {0x90, 0x3E, 0x00}},
                                 0},
                      StreamCase{"program change and pressure",
                                 {0xC1, 0x05, 0xD1, 0x40},
                                 {{0xC1, 0x05}, {0xD1, 0x40}},
                                 0},
                      StreamCase{"status byte cuts a sysex short",
                                 {0xF0, 0x01, 0x02, 0x90, 0x3C, 0x64},
                                 {{0x90, 0x3C, 0x64}},
                                 1},
                      StreamCase{"new sysex cuts the old one short",
                                 {0xF0, 0x01, 0xF0, 0x02, 0xF7},
                                 {{0xF0, 0x02, 0xF7}},
                                 1},
                      StreamCase{"stray data bytes with no status are dropped",
                                 {0x01, 0x02, 0xF0, 0x03, 0xF7},
                                 {{0xF0, 0x03, 0xF7}},
                                 0},
                      StreamCase{"song position", {0xF2, 0x01, 0x02}, {{0xF2, 0x01, 0x02}}, 0},
                      StreamCase{"system common ends running status",
                                 {0x90, 0x3C, 0x64, 0xF6, 0x3E, 0x00},
                                 {{0x90, 0x3C, 0x64}, {0xF6}},
                                 0}),
    [](const auto& info) {
        // Googletest allows only letters, digits and underscores in these names, so "running
        // status" becomes "running_status".
        std::string n = info.param.name;
        for (auto& ch : n) {
            // The cast is needed because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

TEST(MessageAssemblerTest, LimitCountsFromF0ToF7) {
    Collected got;
    got.assembler.setLimit(5);
    got.assembler.feed(Bytes{0xF0, 1, 2, 3, 0xF7});    // 5: kept
    got.assembler.feed(Bytes{0xF0, 1, 2, 3, 4, 0xF7}); // 6: dropped
    got.assembler.feed(Bytes{0xF0, 9, 0xF7});          // the next one is whole again
    EXPECT_EQ(got.messages, (std::vector<Bytes>{{0xF0, 1, 2, 3, 0xF7}, {0xF0, 9, 0xF7}}));
    ASSERT_EQ(got.problems.size(), 1u);
    // The text gives the full length with F0 and F7, so counting has to go on after the limit of 5
    // is passed.
    EXPECT_NE(got.problems[0].find("6 bytes"), std::string::npos);
}

TEST(MessageAssemblerTest, LargestDumpArrivesWholeUnderTheProgramsBuffer) {
    Collected got;
    got.assembler.setLimit(200000);
    Bytes dump{0xF0};
    // The size includes the F0 already there; with the F7 the dump is 182939 bytes, below the
    // limit of 200000.
    dump.resize(182938, 0x55);
    dump.push_back(0xF7);
    got.assembler.feed(dump);
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0], dump);
}

TEST(MessageAssemblerTest, ResetForgetsAMessageUnderWay) {
    Collected got;
    got.assembler.feed(Bytes{0xF0, 1, 2});
    got.assembler.reset();
    // After the reset, 3 and F7 belong to no message and must not complete the old one.
    got.assembler.feed(Bytes{3, 0xF7, 0xF0, 4, 0xF7});
    EXPECT_EQ(got.messages, (std::vector<Bytes>{{0xF0, 4, 0xF7}}));
}

} // namespace
} // namespace tw::midi
