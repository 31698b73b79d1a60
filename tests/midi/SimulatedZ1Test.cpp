// The simulated instrument behind a loopback port, driven through the controls.

#include "sim/SimulatedZ1.h"
#include "MidiTestHelpers.h"
#include "platform/midi/LoopbackBackend.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::SimulatedZ1;
using Dump = SimulatedZ1::Dump;
using Misbehaviour = SimulatedZ1::Misbehaviour;

// Joins the simulated instrument to a MIDIInput and a MIDIOutput through one loopback port named
// Z1. Nothing travels until the loop is run, and the input's events are handled only in
// processEvents, so a test has to do both before it looks at the queue.
class SimulatedZ1Test : public ::testing::Test {
protected:
    SimulatedZ1Test()
        : loop(std::make_shared<midi::LoopbackBackend>()), peer(loop->addPort("Z1")),
          system(std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop})),
          in(system), out(system) {
        test::attach(sim, peer);
        loop->setBytesPerTick(4096);
        in.MessageQueued = [this] { ++queued; };
        in.setDeviceNumber(test::deviceOf(in, "Z1"));
        // Must hold the longest dump used here, 182939 bytes, in one piece.
        in.setReceiveBufferSize(200000);
        EXPECT_TRUE(in.OpenPort());
        in.setStatusFilter(0xFE, true);
        in.setStatusFilter(0xF8, true);
        in.StartReceiving();
        out.setDeviceNumber(test::deviceOf(out, "Z1"));
        EXPECT_TRUE(out.OpenPort());
    }

    // Sends one complete message, F0 and F7 included. The loop runs until idle before the events
    // are processed, so on return an answer is already in the input's queue and counted in queued.
    void send(const Bytes& message) {
        out.setStatusByte(0xF0);
        out.setSysExText(std::string(message.begin(), message.end()));
        out.AppendSysEx();
        out.SendAppended();
        loop->runUntilIdle();
        in.processEvents();
        out.processEvents();
    }

    // Empties the queue, oldest first. A test that sends several requests needs this between them,
    // or an earlier answer would be taken for the next one.
    std::vector<std::string> drain() {
        std::vector<std::string> all;
        while (in.QueuedCount() > 0) {
            all.push_back(in.OldestMessage());
            in.DropOldest();
        }
        return all;
    }

    // Takes at most n bytes; a message shorter than that gives a shorter header, so the comparison
    // fails instead of reading past the end.
    static Bytes header(const std::string& m, std::size_t n) {
        return Bytes(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(std::min(n, m.size())));
    }

    // Members are built in this order and destroyed in reverse: loop must exist before peer and
    // system, and system before in and out. The simulator comes first and so outlives the ports.
    SimulatedZ1 sim{1};
    std::shared_ptr<midi::LoopbackBackend> loop;
    midi::LoopbackBackend::Peer& peer;
    std::shared_ptr<MidiSystem> system;
    MIDIInput in;
    MIDIOutput out;
    // Counts over the whole test and is not reset by drain.
    int queued = 0;
};

struct RequestCase {
    const char* name;
    Bytes after; // the bytes after F0 42 30 46
    // The whole message, F0 and F7 included.
    std::size_t length;
    Bytes expectedHeader;
};

class SimRequestTest : public SimulatedZ1Test, public ::testing::WithParamInterface<RequestCase> {};

// Sends F0 42 30 46 plus the case's bytes and expects exactly one answer. Apart from the F0 and
// the F7 at the ends, each byte must stay below 0x80, since a higher one would be a status byte
// and break the SysEx; the failure text counts bytes from 1.
TEST_P(SimRequestTest, AnswersWithTheDumpOfTheRightSizeAndHeader) {
    const auto& c = GetParam();
    Bytes request{0xF0, 0x42, 0x30, 0x46};
    request.insert(request.end(), c.after.begin(), c.after.end());
    send(request);
    ASSERT_EQ(queued, 1);
    const std::string got = in.OldestMessage();
    EXPECT_EQ(got.size(), c.length);
    EXPECT_EQ(header(got, c.expectedHeader.size()), c.expectedHeader);
    EXPECT_EQ(static_cast<std::uint8_t>(got.back()), 0xF7);
    for (std::size_t i = 1; i + 1 < got.size(); ++i) {
        ASSERT_LT(static_cast<std::uint8_t>(got[i]), 0x80) << "byte " << i + 1;
    }
}

// The answer's function byte is the request's plus 0x30 for programs and multis (1C gives 4C) but
// plus 0x35 for patterns (34 gives 69). The bank byte also moves: a program bank answers 4C 10, a
// multi bank 4D 00 10. The case names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, SimRequestTest,
    ::testing::Values(
        RequestCase{"CurrentPatch", {0x10, 0x00, 0xF7}, 666, {0xF0, 0x42, 0x30, 0x46, 0x40, 0x01}},
        RequestCase{"BankA",
                    {0x1C, 0x10, 0x00, 0x00, 0xF7},
                    84270,
                    {0xF0, 0x42, 0x30, 0x46, 0x4C, 0x10, 0x00, 0x00}},
        RequestCase{"BankB",
                    {0x1C, 0x11, 0x00, 0x00, 0xF7},
                    84270,
                    {0xF0, 0x42, 0x30, 0x46, 0x4C, 0x11, 0x00, 0x00}},
        RequestCase{"CurrentMulti", {0x19, 0x00, 0xF7}, 245, {0xF0, 0x42, 0x30, 0x46, 0x49}},
        RequestCase{"MultibankA",
                    {0x1D, 0x10, 0x00, 0x00, 0xF7},
                    3814,
                    {0xF0, 0x42, 0x30, 0x46, 0x4D, 0x00, 0x10}},
        RequestCase{"MultibankB",
                    {0x1D, 0x11, 0x00, 0x00, 0xF7},
                    3814,
                    {0xF0, 0x42, 0x30, 0x46, 0x4D, 0x00, 0x11}},
        RequestCase{"CurrentPattern", {0x36, 0x00, 0xF7}, 300, {0xF0, 0x42, 0x30, 0x46, 0x6B}},
        RequestCase{"PatternBank",
                    {0x34, 0x10, 0x00, 0xF7},
                    5860,
                    {0xF0, 0x42, 0x30, 0x46, 0x69, 0x10, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

// The low half of the third byte is the channel less one, so 3F addresses channel 16 while the
// simulator listens on 1. The request is still recorded.
TEST_F(SimulatedZ1Test, RequestOnAnotherChannelGoesUnanswered) {
    send({0xF0, 0x42, 0x3F, 0x46, 0x10, 0x00, 0xF7});
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(sim.requests().size(), 1u);
}

TEST_F(SimulatedZ1Test, AnswersOnItsOwnChannel) {
    SimulatedZ1 on16{16};
    test::attach(on16, peer);
    send({0xF0, 0x42, 0x3F, 0x46, 0x10, 0x00, 0xF7});
    ASSERT_EQ(queued, 1);
    EXPECT_EQ(static_cast<std::uint8_t>(in.OldestMessage()[2]), 0x3F);
}

// 168531 is 9 less than two single banks of 84270: both banks share one 8-byte header and one F7.
TEST_F(SimulatedZ1Test, BankRequestMayBeAnsweredWithAllPrograms) {
    sim.answerBankWithAllProgram(true);
    send({0xF0, 0x42, 0x30, 0x46, 0x1C, 0x11, 0x00, 0x00, 0xF7});
    ASSERT_EQ(queued, 1);
    EXPECT_EQ(in.OldestMessage().size(), 168531u);
}

struct PanelCase {
    Dump kind;
    std::size_t length;
    std::uint8_t function;
};

class SimPanelTest : public SimulatedZ1Test, public ::testing::WithParamInterface<PanelCase> {};

// No request goes out here. The simulator starts the dump itself, so the loop and the input are
// run by hand instead of through send.
TEST_P(SimPanelTest, LargeDumpsGoOutWholeFromThePanel) {
    sim.send(GetParam().kind);
    loop->runUntilIdle();
    in.processEvents();
    ASSERT_EQ(queued, 1);
    EXPECT_EQ(in.OldestMessage().size(), GetParam().length);
    EXPECT_EQ(static_cast<std::uint8_t>(in.OldestMessage()[4]), GetParam().function);
}

// Global and Midi agree in length and function, and their joint dump is one message of 2 * 483 =
// 966 bytes.
INSTANTIATE_TEST_SUITE_P(Large, SimPanelTest,
                         ::testing::Values(PanelCase{Dump::AllData, 182939, 0x50},
                                           PanelCase{Dump::AllProgram, 168531, 0x4C},
                                           PanelCase{Dump::AllMulti, 7617, 0x4D},
                                           PanelCase{Dump::Global, 483, 0x51},
                                           PanelCase{Dump::Midi, 483, 0x51},
                                           PanelCase{Dump::GlobalAndMidi, 966, 0x51}));

// Byte six, index 5, is what tells the two apart, as length and function byte are the same.
TEST_F(SimulatedZ1Test, GlobalAndMidiDumpsDifferInByteSix) {
    EXPECT_EQ(sim.dump(Dump::Global)[5], 0x00);
    EXPECT_NE(sim.dump(Dump::Midi)[5], 0x00);
}

// Each misbehave call affects the next answer only. The last request has no call before it and
// must get the normal 666 bytes, which shows that the fault does not stick.
TEST_F(SimulatedZ1Test, MisbehavesOnceOnDemand) {
    const Bytes patchRequest{0xF0, 0x42, 0x30, 0x46, 0x10, 0x00, 0xF7};

    sim.misbehave(Misbehaviour::NoAnswer);
    send(patchRequest);
    EXPECT_EQ(queued, 0);

    // One byte short of 666.
    sim.misbehave(Misbehaviour::WrongLength);
    send(patchRequest);
    auto got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 665u);

    // The length is right here, so only the function byte gives the fault away.
    sim.misbehave(Misbehaviour::WrongFunction);
    send(patchRequest);
    got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 666u);
    EXPECT_NE(static_cast<std::uint8_t>(got[0][4]), 0x40);

    sim.misbehave(Misbehaviour::RealTimeInside);
    send(patchRequest);
    got = drain(); // the filter keeps FE and F8 out; the dump comes whole
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 666u);

    sim.misbehave(Misbehaviour::TwoDumps);
    send(patchRequest);
    got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);

    sim.misbehave(Misbehaviour::StrayHighBit);
    send(patchRequest);
    got = drain(); // the stray status byte cuts the dump: no whole 666-byte message
    for (const auto& m : got) {
        EXPECT_NE(m.size(), 666u);
    }

    send(patchRequest); // back to normal
    got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 666u);
}

// A second simulator supplies well-formed dumps, and two of them are then spoiled in one respect
// each. All three are recorded, but only the valid one has to be kept, which the bank read back
// from sim shows.
TEST_F(SimulatedZ1Test, ChecksAndKeepsTheDumpsItReceives) {
    SimulatedZ1 other{1};
    const Bytes bank = other.dump(Dump::BankB);
    send(bank);
    Bytes badChannel = other.dump(Dump::Patch);
    badChannel[2] = 0x35;
    send(badChannel);
    Bytes shortPatch = other.dump(Dump::Patch);
    // Removes a data byte behind the header, so header and F7 stay intact and only the length is
    // wrong.
    shortPatch.erase(shortPatch.begin() + 10);
    send(shortPatch);
    const auto got = sim.received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].valid);
    EXPECT_EQ(sim.dump(Dump::BankB), bank);
    EXPECT_FALSE(got[1].valid);
    EXPECT_EQ(got[1].problem, "channel");
    EXPECT_FALSE(got[2].valid);
}

TEST_F(SimulatedZ1Test, CountsNotePairs) {
    // Only hands the message to the output; the loop has to run before the simulator's counts are
    // read.
    const auto note = [&](int status, int key, int velocity) {
        out.setStatusByte(status);
        out.setDataByte1(key);
        out.setDataByte2(velocity);
        out.SendShortMessage();
    };
    note(0x90, 60, 100);
    note(0x80, 60, 40);
    note(0x90, 62, 100);
    note(0x90, 62, 0);  // note on with velocity 0 ends it too
    note(0x80, 64, 40); // no note was sounding
    loop->runUntilIdle();
    // Two notes start. The offs are key 60, the velocity 0 on key 62 and the stray key 64, which
    // makes three, but only the first two close a sounding note.
    EXPECT_EQ(sim.noteOns(), 2);
    EXPECT_EQ(sim.noteOffs(), 3);
    EXPECT_EQ(sim.notePairs(), 2);
}

} // namespace
} // namespace tw
