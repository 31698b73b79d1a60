// Runs inside the small virtual machine (see run-alsa-vm.sh): the ALSA backend
// through MIDIInput and MIDIOutput against the kernel's own sequencer, with
// "Midi Through" (snd-seq-dummy) echoing every event back and the virtual raw
// MIDI devices (snd-virmidi) standing in for hardware ports.
#include "VmRawMidi.h"
#include "VmSequencer.h"
#include "sim/SimulatedZ1.h"

#include "platform/midi/AlsaBackend.h"
#include "platform/midi/MidiPorts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tw::MIDIInput;
using tw::MIDIOutput;
using tw::MidiSystem;

std::string text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::shared_ptr<MidiSystem> alsaOnly() {
    return std::make_shared<MidiSystem>(
        std::vector<std::shared_ptr<tw::midi::Backend>>{std::make_shared<tw::midi::AlsaBackend>()});
}

std::vector<std::string> deviceNames(tw::MidiPort& port) {
    std::vector<std::string> names;
    const int count = port.DeviceCount();
    for (int i = 0; i < count; ++i) {
        port.setDeviceNumber(i);
        names.push_back(port.DeviceName());
    }
    return names;
}

// The number of the first device whose name holds `part`, or -2 for none.
int deviceNumber(tw::MidiPort& port, const std::string& part) {
    const std::vector<std::string> names = deviceNames(port);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].find(part) != std::string::npos)
            return static_cast<int>(i);
    return -2;
}

// The program's two controls on one device, with every event counted.
struct Link {
    std::shared_ptr<MidiSystem> system = alsaOnly();
    MIDIInput in{system};
    MIDIOutput out{system};
    int queued = 0;
    int finished = 0;
    std::vector<std::pair<int, std::string>> reports;

    explicit Link(const std::string& device) {
        in.MessageQueued = [this] { ++queued; };
        out.SendFinished = [this] { ++finished; };
        in.PortReport = [this](int code, const std::string& t) { reports.emplace_back(code, t); };
        out.PortReport = [this](int code, const std::string& t) { reports.emplace_back(code, t); };
        in.setDeviceNumber(deviceNumber(in, device));
        out.setDeviceNumber(deviceNumber(out, device));
    }

    bool open() {
        in.setReceiveBufferSize(200000);
        in.setStatusFilter(0xFE, true);
        in.setStatusFilter(0xF8, true);
        if (!in.OpenPort() || !out.OpenPort())
            return false;
        in.StartReceiving();
        return true;
    }

    // Raises the controls' events until `done` holds or the time is up.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            in.waitForEvents(20ms);
            in.processEvents();
            out.processEvents();
        }
        // Whatever else is already waiting (a second SendFinished would be).
        in.processEvents();
        out.processEvents();
        return true;
    }

    void sendPieces(const std::vector<uint8_t>& message, size_t piece) {
        out.setStatusByte(0xF0);
        for (size_t at = 0; at < message.size(); at += piece) {
            const size_t n = std::min(piece, message.size() - at);
            out.setSysExText(std::string(message.begin() + static_cast<long>(at),
                                         message.begin() + static_cast<long>(at + n)));
            out.AppendSysEx();
        }
        out.SendAppended();
    }

    void sendRealTime(int status) {
        out.setStatusByte(status);
        out.SendShortMessage();
    }
};

TEST(AlsaBackend, DeviceListsNameMidiThroughAndTheVirtualRawMidiPorts) {
    // With our own ports open, which the lists leave out.
    Link link("Midi Through");
    ASSERT_TRUE(link.open());
    for (tw::MidiPort* port :
         {static_cast<tw::MidiPort*>(&link.in), static_cast<tw::MidiPort*>(&link.out)}) {
        for (const std::string& name : deviceNames(*port))
            std::printf("  device \"%s\"\n", name.c_str());
        EXPECT_GE(deviceNumber(*port, "Midi Through"), 0);
        for (const char* virmidi : {"VirMIDI 0-0", "VirMIDI 0-1", "VirMIDI 0-2", "VirMIDI 0-3"})
            EXPECT_GE(deviceNumber(*port, virmidi), 0) << virmidi;
        EXPECT_EQ(deviceNumber(*port, "Tonewright"), -2);
    }
}

struct RoundTrip {
    size_t size;
    size_t piece; // 0: appended whole
};

class MidiThroughRoundTrip : public testing::TestWithParam<RoundTrip> {};

// A patch, a bank in 1000-byte pieces and an all-data dump, each with active
// sensing and a timing clock sent just before it.
TEST_P(MidiThroughRoundTrip, ComesBackWholeAsOneMessageWithOneSendFinished) {
    Link link("Midi Through");
    ASSERT_TRUE(link.open());
    const std::vector<uint8_t> message = makeSysEx(GetParam().size, 9);
    link.sendRealTime(0xFE);
    link.sendRealTime(0xF8);
    link.sendPieces(message, GetParam().piece == 0 ? message.size() : GetParam().piece);
    link.sendRealTime(0xF8);
    link.sendRealTime(0xFE);
    ASSERT_TRUE(link.pumpUntil([&] { return link.finished >= 1 && link.queued >= 1; }));
    EXPECT_EQ(link.finished, 1);
    EXPECT_EQ(link.queued, 1);
    ASSERT_EQ(link.in.QueuedCount(), 1);
    EXPECT_TRUE(link.in.OldestMessage() == text(message));
    EXPECT_EQ(link.in.OldestMessage().size(), message.size());
    link.in.DropOldest();
    EXPECT_EQ(link.in.QueuedCount(), 0);
    EXPECT_TRUE(link.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MidiThroughRoundTrip,
                         testing::Values(RoundTrip{666, 0}, RoundTrip{84270, 1000},
                                         RoundTrip{182939, 0}),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             std::string name = "Bytes" + std::to_string(info.param.size);
                             if (info.param.piece != 0)
                                 name += "In" + std::to_string(info.param.piece) + "BytePieces";
                             return name;
                         });

TEST(AlsaBackend, AMessageOverTheReceiveBufferIsDroppedWithAReport) {
    Link link("Midi Through");
    ASSERT_TRUE(link.open());
    link.in.setReceiveBufferSize(1000);
    link.sendPieces(makeSysEx(2000, 1), 2000);
    const std::vector<uint8_t> small = makeSysEx(500, 2);
    link.sendPieces(small, 500);
    ASSERT_TRUE(link.pumpUntil([&] { return link.finished >= 2 && link.queued >= 1; }));
    EXPECT_EQ(link.in.QueuedCount(), 1);
    EXPECT_TRUE(link.in.OldestMessage() == text(small));
    ASSERT_EQ(link.reports.size(), 1u);
    EXPECT_EQ(link.reports[0].first, tw::reportReceiveProblem);
}

// Another program sending a dump straight to our input port is not heard:
// input comes only from the connected device.
TEST(AlsaBackend, InputFromAnotherClientIsIgnored) {
    Link link("Midi Through");
    ASSERT_TRUE(link.open());
    VmSequencer intruder("intruder");
    ASSERT_TRUE(intruder.ok());
    int targets = 0;
    for (const VmPort& p : intruder.ports())
        if (p.clientName == "Tonewright" && p.writable) {
            EXPECT_TRUE(intruder.sendSysEx(makeSysEx(84270, 4), p));
            ++targets;
        }
    ASSERT_GT(targets, 0);
    const std::vector<uint8_t> real = makeSysEx(666, 6);
    link.sendPieces(real, real.size());
    ASSERT_TRUE(link.pumpUntil([&] { return link.finished >= 1 && link.queued >= 1; }));
    EXPECT_EQ(link.in.QueuedCount(), 1);
    EXPECT_TRUE(link.in.OldestMessage() == text(real));
}

// The simulated instrument on the raw MIDI side of a virtual raw MIDI device,
// where a hardware interface's wire would be, and the program's controls on
// that device's sequencer port.
class InstrumentOnRawMidi : public testing::Test {
protected:
    using Dump = tw::test::SimulatedZ1::Dump;

    void SetUp() override {
        ASSERT_TRUE(wire.ok());
        instrument.setTransmit([this](const tw::Bytes& message) { wire.write(message); });
        listener = std::thread([this] {
            while (!quit) {
                const std::vector<uint8_t> bytes = wire.read(20);
                if (!bytes.empty())
                    instrument.receiveBytes(bytes);
            }
        });
        ASSERT_TRUE(link.open());
    }
    void TearDown() override {
        quit = true;
        if (listener.joinable())
            listener.join();
    }

    // Asks for bank A and waits for the answer.
    bool requestBankA() {
        const std::vector<uint8_t> request{0xF0, 0x42, 0x30, 0x46, 0x1C, 0x10, 0x00, 0x00, 0xF7};
        link.sendPieces(request, request.size());
        return link.pumpUntil([&] { return link.finished >= 1 && link.queued >= 1; });
    }

    tw::test::SimulatedZ1 instrument{1};
    VmRawMidi wire{"hw:0,0"};
    std::atomic<bool> quit{false};
    std::thread listener;
    Link link{"VirMIDI 0-0"};
};

TEST_F(InstrumentOnRawMidi, AnswersABankRequestWithTheWholeBank) {
    ASSERT_TRUE(requestBankA());
    EXPECT_EQ(instrument.requests().size(), 1u);
    const tw::Bytes bank = instrument.dump(Dump::BankA);
    ASSERT_EQ(bank.size(), 84270u);
    ASSERT_EQ(link.in.QueuedCount(), 1);
    EXPECT_TRUE(link.in.OldestMessage() == text(bank));
    EXPECT_EQ(link.in.OldestMessage().size(), bank.size());
}

// The kernel turns FEh and F8h in the middle of the raw bytes into events of
// their own between the SysEx pieces: the queued bank is without them.
TEST_F(InstrumentOnRawMidi, RealTimeBytesInsideTheBankAreFilteredOut) {
    instrument.misbehave(tw::test::SimulatedZ1::Misbehaviour::RealTimeInside);
    ASSERT_TRUE(requestBankA());
    ASSERT_EQ(link.in.QueuedCount(), 1);
    EXPECT_TRUE(link.in.OldestMessage() == text(instrument.dump(Dump::BankA)));
}

TEST_F(InstrumentOnRawMidi, ReceivesABankSentInPieces) {
    const tw::Bytes bank = instrument.dump(Dump::BankB);
    link.sendPieces(bank, 1000);
    ASSERT_TRUE(link.pumpUntil([&] { return link.finished >= 1; }));
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (instrument.received().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(link.finished, 1);
    const auto received = instrument.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].valid) << received[0].problem;
    EXPECT_TRUE(received[0].message == bank);
}

// A listener on Midi Through that never reads fills up, and the kernel then
// refuses our events: the send fails with a report and no SendFinished, and
// the refused event is not sent again ahead of the next message.
TEST(AlsaBackend, AFailedSendIsReportedAndLeavesNothingBehind) {
    Link link("Midi Through");
    ASSERT_TRUE(link.open());
    const auto through = findPort(VmSequencer("lister").ports(), "Midi Through");
    ASSERT_TRUE(through.has_value());
    {
        VmSequencer stuck("stuck listener");
        ASSERT_TRUE(stuck.listenTo(*through));
        link.sendPieces(makeSysEx(182939, 7), 182939);
        ASSERT_TRUE(link.pumpUntil([&] { return !link.reports.empty() || link.finished > 0; }));
        EXPECT_EQ(link.finished, 0);
        ASSERT_FALSE(link.reports.empty());
        EXPECT_EQ(link.reports[0].first, tw::reportSendFailed) << link.reports[0].second;
    }
    VmSequencer observer("observer");
    ASSERT_TRUE(observer.listenTo(*through));
    const std::vector<uint8_t> next = makeSysEx(666, 8);
    link.sendPieces(next, next.size());
    ASSERT_TRUE(link.pumpUntil([&] { return link.finished >= 1; }));
    EXPECT_EQ(link.finished, 1);
    EXPECT_EQ(observer.receiveAll(1000), next);
}

// Another program on Midi Through sends a dump in one burst that overruns our
// input; the kernel then empties our input queue, so the dump arrives with a
// hole in it. What is left of it is not queued as a message: the next message
// is the first one queued.
TEST(AlsaBackend, AMessageCutByAnInputOverrunIsNotQueued) {
    Link link("Midi Through");
    ASSERT_TRUE(link.open());
    VmSequencer other("burst sender");
    const auto through = findPort(other.ports(), "Midi Through");
    ASSERT_TRUE(through.has_value());
    ASSERT_TRUE(other.talkTo(*through));

    const std::vector<uint8_t> dump = makeSysEx(182939, 10);
    const auto at = [&dump](size_t i) { return dump.begin() + static_cast<long>(i); };
    // The start at a pace our input keeps up with, so the message is under way...
    ASSERT_TRUE(other.sendSysEx(std::vector<uint8_t>(at(0), at(2560))));
    // ...then more than its queue holds at once, then the rest.
    ASSERT_TRUE(other.sendBurst(std::vector<uint8_t>(at(2560), at(150000))));
    ASSERT_TRUE(other.sendSysEx(std::vector<uint8_t>(at(150000), dump.end())));

    const std::vector<uint8_t> next = makeSysEx(666, 11);
    link.sendPieces(next, next.size());
    ASSERT_TRUE(link.pumpUntil([&] { return link.finished >= 1 && link.queued >= 1; }));
    ASSERT_FALSE(link.reports.empty());
    EXPECT_EQ(link.reports[0].first, tw::reportReceiveProblem) << link.reports[0].second;
    ASSERT_GE(link.in.QueuedCount(), 1);
    EXPECT_EQ(link.in.OldestMessage().size(), next.size());
    EXPECT_TRUE(link.in.OldestMessage() == text(next));
}

} // namespace
