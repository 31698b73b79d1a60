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
