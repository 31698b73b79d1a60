/*
 * Runs a complete Program over an in-memory MIDI loopback and checks the device lists, the status
 * text and where received dumps end up. Ports are added and attached first, then the device and
 * channel settings are filled in, and doInitMIDI follows. Nothing moves by itself after that: the
 * tests call runUntilIdle to carry bytes and processEvents on each side to let the program react.
 */
#include "platform/midi/LoopbackBackend.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "TestProgram.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ProgramMidi, TheSettingsDialogListsAndChoosesTheAttachedDevices) {
    test::TestProgram t;
    auto& program = t.program;
    // No MIDI system yet: no devices, and nothing to choose.
    EXPECT_FALSE(program.settings.midiDevices.inputDeviceNames);

    auto loop = std::make_shared<midi::LoopbackBackend>();
    // Added in reverse order, so that the lists below can only match if they are sorted.
    loop->addPort("Z1 B");
    loop->addPort("Z1 A");
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    const MidiDeviceHooks& hooks = program.settings.midiDevices;
    // Sorted by name; device -1, our own port, heads the outputs.
    EXPECT_EQ(hooks.inputDeviceNames(), (std::vector<std::string>{"Z1 A", "Z1 B"}));
    EXPECT_EQ(hooks.outputDeviceNames(), (std::vector<std::string>{"Tonewright", "Z1 A", "Z1 B"}));
    // Input numbers count from 0 in the sorted list, so 1 is "Z1 B". In the output list a name
    // stands one place after its number, because -1 comes first.
    hooks.setInputDeviceNumber(1);
    hooks.setOutputDeviceNumber(-1);
    EXPECT_EQ(program.midiIn->DeviceNumber(), 1);
    EXPECT_EQ(program.midiIn->DeviceName(), "Z1 B");
    EXPECT_EQ(program.midiOut->DeviceNumber(), -1);
}

} // namespace
} // namespace tw

#include "MidiTestHelpers.h"
#include "exchange/Receiver.h"
#include "sim/SimulatedZ1.h"

namespace tw {
namespace {

TEST(ProgramMidi, TheEndOfARequestShowsItsTextAndTheAnswerLoads) {
    test::TestProgram t;
    auto& program = t.program;
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto& peer = loop->addPort("Z1");
    test::SimulatedZ1 sim{1};
    test::attach(sim, peer);
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    program.settings.systemSettings.midiInDevice = 0;
    program.settings.systemSettings.midiOutDevice = 0;
    program.settings.systemSettings.midiOutChannel = 1;
    program.settings.systemSettings.midiInChannel = 1;
    program.receiver.doInitMIDI();
    auto pump = [&] {
        loop->runUntilIdle();
        program.midiOut->processEvents();
        program.midiIn->processEvents();
    };

    program.receiver.doSendRequest(0);
    const std::string requestText = requestStatusText(0);
    // Only the output side is processed here, so the status is read before the program handles the
    // answer. The input follows in pump.
    loop->runUntilIdle();
    program.midiOut->processEvents();
    EXPECT_EQ(t.ui.status, requestText);
    EXPECT_EQ(t.ui.statusColour, colourResult);
    pump();
    EXPECT_TRUE(program.load.loadedFlags[kindPatch]);
}

} // namespace
} // namespace tw

namespace tw {
namespace {

// A program whose MIDI reaches a simulated instrument over the loopback.
struct WiredProgram {
    // The members below are already built at this point, so the simulator can be attached to the
    // port at once.
    WiredProgram() {
        test::attach(sim, peer);
        // Two banks alone are 147456 data bytes, about 168500 once packed into 7 bits, which still
        // takes over 20 ticks at this rate.
        loop->setBytesPerTick(8192);
        t.program.attachMidi(
            std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
        auto& s = t.program.settings.systemSettings;
        s.midiInDevice = s.midiOutDevice = 0;
        s.midiInChannel = s.midiOutChannel = 1;
        t.program.receiver.doInitMIDI();
    }
    void pump() {
        // Several rounds, because what processEvents does may put out bytes that only the next
        // runUntilIdle can deliver.
        for (int i = 0; i < 4; ++i) {
            loop->runUntilIdle();
            t.program.midiOut->processEvents();
            t.program.midiIn->processEvents();
        }
    }
    test::TestProgram t;
    std::shared_ptr<midi::LoopbackBackend> loop = std::make_shared<midi::LoopbackBackend>();
    // A reference to a port of loop, so loop must be declared above it.
    midi::LoopbackBackend::Peer& peer = loop->addPort("Z1");
    test::SimulatedZ1 sim{1};
};

// The 8-bit data of a 7-bit block: each group of up to seven bytes follows a
// byte whose bit b is bit 7 of the group's byte b.
Bytes unpack(const Bytes& midi) {
    Bytes out;
    for (std::size_t g = 0; g < midi.size(); g += 8) {
        const std::uint8_t high = midi[g];
        // The second bound allows a short last group: 4 bytes left give 3 data bytes.
        for (std::size_t b = 0; b < 7 && g + 1 + b < midi.size(); ++b) {
            // With a high byte of 02h, the byte at b = 1 gets its top bit: 05h becomes 85h, while
            // its neighbours stay as they are.
            out.push_back(static_cast<std::uint8_t>(midi[g + 1 + b] | (((high >> b) & 1) << 7)));
        }
    }
    return out;
}

TEST(ProgramMidi, AnAllProgramAnswerToABankRequestLoadsThatBank) {
    WiredProgram w;
    w.sim.answerBankWithAllProgram(true);
    w.t.program.receiver.doSendRequest(requestBankB);
    w.pump();
    auto& p = w.t.program;
    EXPECT_TRUE(p.load.loadedFlags[kindBankB]);
    // Bank A comes in the same dump but was not asked for, so it must not count as loaded.
    EXPECT_FALSE(p.load.loadedFlags[kindBankA]);
    EXPECT_EQ(p.heldDump.miscDumpLength, allProgramDumpSize);

    // The dump's data after its 8 header bytes hold bank A, then bank B.
    const Bytes dump = w.sim.dump(test::SimulatedZ1::Dump::AllProgram);
    // The last byte is the closing F7h and not packed data, so it is left off as well.
    const Bytes data = unpack(Bytes(dump.begin() + 8, dump.end() - 1));
    ASSERT_GE(data.size(), 2u * 73728u);
    const Bytes bankB(data.begin() + 73728, data.begin() + 2 * 73728);
    const auto& stored = p.buffers.patchBankData[1];
    ASSERT_GE(stored.size(), 73729u);
    // The stored bank holds its data from index 1 on, hence the size of at least 73729 and the
    // offset here.
    EXPECT_TRUE(std::equal(bankB.begin(), bankB.end(), stored.begin() + 1));
}

} // namespace
} // namespace tw
