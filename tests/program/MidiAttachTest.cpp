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
    loop->addPort("Z1 B");
    loop->addPort("Z1 A");
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    const MidiDeviceHooks& hooks = program.settings.midiDevices;
    // Sorted by name; device -1, our own port, heads the outputs.
    EXPECT_EQ(hooks.inputDeviceNames(), (std::vector<std::string>{"Z1 A", "Z1 B"}));
    EXPECT_EQ(hooks.outputDeviceNames(), (std::vector<std::string>{"Tonewright", "Z1 A", "Z1 B"}));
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
    loop->runUntilIdle();
    program.midiOut->processEvents();
    EXPECT_EQ(t.ui.status, requestText);
    EXPECT_EQ(t.ui.statusColour, colourResult);
    pump();
    EXPECT_TRUE(program.load.loadedFlags[kindPatch]);
}

} // namespace
} // namespace tw
