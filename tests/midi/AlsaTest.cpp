/*
 * Checks the ALSA side of the MIDI ports, mostly with hand-made events and port records, so that
 * no sequencer is needed. The input filter passes its results to a Sink, which the tests then
 * compare; port listing, address text and pacing are checked by their return values. The backend
 * itself is tried only where /dev/snd/seq does not exist, first directly and then through a
 * MidiSystem with a MIDIInput on top.
 */
#include "platform/midi/AlsaBackend.h"
#include "platform/midi/AlsaLogic.h"
#include "platform/midi/MidiPorts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tw::midi::alsa {
namespace {

// Joins the bytes of successive calls into one run, so the tests do not depend on how a stream was
// split into events.
class Sink : public InputSink {
public:
    void received(std::span<const std::uint8_t> b) override {
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    void failed(const std::string& t) override { failures.push_back(t); }
    Bytes bytes;
    std::vector<std::string> failures;
};

InEvent bytesFrom(SeqAddress source, Bytes bytes) {
    InEvent e;
    e.kind = InEvent::Bytes_;
    e.source = source;
    e.bytes = std::move(bytes);
    return e;
}

TEST(AlsaInputFilterTest, TakesOnlyTheConnectedPort) {
    Sink sink;
    InputFilter filter(SeqAddress{24, 0}, sink);
    // Client and port must both match. This SysEx is still open when the foreign bytes come in,
    // and they must not land in the middle of it.
    filter.handle(bytesFrom({24, 0}, {0xF0, 0x01}));
    filter.handle(bytesFrom({130, 0}, {0xF0, 0x66, 0xF7})); // another program
    filter.handle(bytesFrom({24, 1}, {0x90, 0x3C, 0x64}));  // another port of the device
    filter.handle(bytesFrom({24, 0}, {0xF7}));
    EXPECT_EQ(sink.bytes, (Bytes{0xF0, 0x01, 0xF7}));
}

TEST(AlsaInputFilterTest, OwnPortTakesEverySourceAndReportsOverruns) {
    Sink sink;
    // With no address given, the filter does not compare sources.
    InputFilter filter(std::nullopt, sink);
    filter.handle(bytesFrom({130, 0}, {0xFE}));
    InEvent other;
    other.kind = InEvent::Other;
    other.source = {130, 0};
    // An event of this kind gives neither bytes nor a failure.
    filter.handle(other);
    InEvent overrun;
    overrun.kind = InEvent::Overrun;
    // The overrun has no source set and still has to reach the sink as a failure.
    filter.handle(overrun);
    EXPECT_EQ(sink.bytes, (Bytes{0xFE}));
    EXPECT_EQ(sink.failures.size(), 1u);
}

TEST(AlsaPortListTest, ListsReadableOrWritablePortsLeavingOutSystemOwnAndHidden) {
    // The four flags are readable, writable, hidden and hardware, in that order.
    std::vector<PortRecord> records = {
        {0, 1, "System", "Announce", true, false, false, false},
        {14, 0, "Midi Through", "Midi Through Port-0", true, true, false, false},
        {24, 0, "UM-1", "UM-1 MIDI 1", true, true, false, true},
        {128, 0, "Tonewright", "Tonewright", true, false, false, false},
        {129, 0, "Synth", "Synth input", false, true, false, false},
        {130, 0, "Hidden", "port", true, true, true, false},
    };
    // Five records are readable. System, the program's own client 128 and the hidden port drop
    // out, which leaves two.
    const auto inputs = listPorts(records, true, {128});
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].name, "Midi Through:Midi Through Port-0");
    EXPECT_EQ(inputs[0].address, "14:0");
    EXPECT_FALSE(inputs[0].hardware);
    EXPECT_EQ(inputs[1].name, "UM-1:UM-1 MIDI 1");
    EXPECT_TRUE(inputs[1].hardware);
    const auto outputs = listPorts(records, false, {128});
    // 14:0, 24:0 and 129:0 are writable and not hidden; the synth is missing from the inputs
    // because it cannot be read.
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_EQ(outputs[2].name, "Synth:Synth input");
}

TEST(AlsaAddressTest, ParsesOnlyWholeClientPortPairs) {
    EXPECT_EQ(parseAddress("24:0"), (SeqAddress{24, 0}));
    EXPECT_EQ(formatAddress({130, 2}), "130:2");
    // "24:0x" starts with a valid pair, so the parser has to use up the whole text before it
    // accepts it.
    for (const char* bad : {"", "24", ":0", "24:", "a:b", "24:0x", "-1:0"}) {
        EXPECT_FALSE(parseAddress(bad).has_value()) << bad;
    }
}

TEST(AlsaPacingTest, HardwareAtTheWiresSpeedSoftwareFaster) {
    EXPECT_EQ(pacingFor(true).bytesPerSecond, wireBytesPerSecond);
    EXPECT_GT(pacingFor(false).bytesPerSecond, wireBytesPerSecond);
}

TEST(AlsaBackendTest, WithoutASequencerThereAreNoDevicesAndNoError) {
    if (std::filesystem::exists("/dev/snd/seq")) {
        GTEST_SKIP() << "this machine has a sequencer";
    }
    AlsaBackend backend;
    EXPECT_TRUE(backend.sources().empty());
    EXPECT_TRUE(backend.destinations().empty());
    EXPECT_FALSE(backend.available());
    Sink sink;
    std::string error;
    // Failure shows twice: a null port and a text in error.
    EXPECT_EQ(backend.openInput(nullptr, sink, error), nullptr);
    EXPECT_FALSE(error.empty());

    auto system = std::make_shared<MidiSystem>(
        std::vector<std::shared_ptr<Backend>>{std::make_shared<AlsaBackend>()});
    MIDIInput in(system);
    EXPECT_EQ(in.DeviceCount(), 0);
    in.setDeviceNumber(3); // a stored number beyond the list is no error by itself
    EXPECT_EQ(in.DeviceName(), "");
}

} // namespace
} // namespace tw::midi::alsa
