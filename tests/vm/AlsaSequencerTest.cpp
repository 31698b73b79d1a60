// Runs inside the small virtual machine (see run-alsa-vm.sh): checks that the
// kernel's sequencer is there as the ALSA backend expects it, straight through
// alsa-lib, so a failure of the machine itself is told apart from one of ours.
#include "VmRawMidi.h"
#include "VmSequencer.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <cstdint>
#include <future>
#include <vector>

namespace {

TEST(AlsaSequencer, ListsMidiThroughAndTheVirtualRawMidiPorts) {
    VmSequencer seq("port list");
    ASSERT_TRUE(seq.ok());
    const std::vector<VmPort> ports = seq.ports();
    for (const VmPort& p : ports)
        std::printf("  port %d:%d \"%s\" / \"%s\" type %#x\n", p.client, p.port,
                    p.clientName.c_str(), p.portName.c_str(), p.type);
    EXPECT_TRUE(findPort(ports, "Midi Through").has_value());
    EXPECT_TRUE(findPort(ports, "VirMIDI").has_value());
}

TEST(AlsaSequencer, SysExComesBackThroughMidiThrough) {
    VmSequencer seq("echo");
    ASSERT_TRUE(seq.ok());
    const auto through = findPort(seq.ports(), "Midi Through");
    ASSERT_TRUE(through.has_value());
    ASSERT_TRUE(seq.connectBothWays(*through));

    std::vector<uint8_t> sent{0xF0, 0x42, 0x30, 0x46, 0x10};
    for (int i = 0; i < 200; ++i)
        sent.push_back(static_cast<uint8_t>(i & 0x7F));
    sent.push_back(0xF7);
    ASSERT_TRUE(seq.sendSysEx(sent));
    EXPECT_EQ(seq.receiveSysEx(5000), sent);
}

// The largest dump, in the 256-byte events the kernel's own drivers use, from
// one client through Midi Through to another that reads while the send goes on.
TEST(AlsaSequencer, AnAllDataDumpPassesMidiThroughInSmallEvents) {
    VmSequencer sender("sender");
    VmSequencer receiver("receiver");
    ASSERT_TRUE(sender.ok() && receiver.ok());
    const auto through = findPort(sender.ports(), "Midi Through");
    ASSERT_TRUE(through.has_value());
    ASSERT_EQ(snd_seq_connect_to(sender.handle(), sender.port(), through->client, through->port),
              0);
    ASSERT_EQ(
        snd_seq_connect_from(receiver.handle(), receiver.port(), through->client, through->port),
        0);

    const std::vector<uint8_t> sent = makeSysEx(182939, 3);
    auto got = std::async(std::launch::async, [&receiver] { return receiver.receiveSysEx(5000); });
    EXPECT_TRUE(sender.sendSysEx(sent));
    EXPECT_EQ(got.get(), sent);
}

// Both ways between a sequencer client and the raw MIDI side of the first
// virtual raw MIDI device, a bank's worth of bytes each way.
TEST(AlsaSequencer, ABankCrossesAVirtualRawMidiDeviceBothWays) {
    VmSequencer seq("raw peer");
    VmRawMidi raw("hw:0,0");
    ASSERT_TRUE(seq.ok());
    ASSERT_TRUE(raw.ok());
    const auto virmidi = findPort(seq.ports(), "VirMIDI 0-0");
    ASSERT_TRUE(virmidi.has_value());
    ASSERT_TRUE(seq.connectBothWays(*virmidi));

    const std::vector<uint8_t> bank = makeSysEx(84270, 5);
    auto fromRaw = std::async(std::launch::async, [&seq] { return seq.receiveSysEx(5000); });
    EXPECT_TRUE(raw.write(bank));
    EXPECT_EQ(fromRaw.get(), bank);

    auto toRaw = std::async(std::launch::async, [&raw] { return raw.readSysEx(5000); });
    EXPECT_TRUE(seq.sendSysEx(bank));
    EXPECT_EQ(toRaw.get(), bank);
}

} // namespace
