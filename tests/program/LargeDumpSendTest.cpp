/*
 * Sends a held dump from a complete Program through an in-memory loopback port and compares the
 * bytes that arrive, then checks which output device was opened.
 */
#include "platform/midi/LoopbackBackend.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ProgramLargeDump, AConfirmedSendGoesToTheOutputDeviceOfTheSettings) {
    test::TempDir dir;
    test::ScriptedUi ui;
    Program program(ui, Folders{dir / "p", dir / "d", dir / "m", dir / "o"},
                    std::make_unique<QtUserStore>(dir / "store.ini"));
    auto loop = std::make_shared<midi::LoopbackBackend>();
    std::vector<std::uint8_t> arrived;
    loop->addPort("Z1").onBytes = [&](std::span<const std::uint8_t> bytes) {
        arrived.insert(arrived.end(), bytes.begin(), bytes.end());
    };
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    program.settings.systemSettings.midiOutDevice = 0;
    program.settings.systemSettings.midiOutChannel = 16;

    // F0h and F7h frame the message; the filler 22h stays below 80h, as SysEx data bytes must.
    std::vector<std::uint8_t> dump(966, 0x22);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    program.heldDump.miscDump = dump;
    program.heldDump.miscDumpLength = 966;
    program.heldDump.miscOrigin = miscFromFile;
    // Queued beforehand, because miscSend asks for confirmation while it runs.
    ui.answer(resultYes);
    EXPECT_TRUE(program.largeDumps.miscSend());
    loop->runUntilIdle();
    // Sent on channel 16: byte 3 is 3Fh.
    dump[2] = 0x3F;
    // The low four bits carry the channel less one, so 16 gives Fh. Every other byte must arrive
    // unchanged.
    EXPECT_EQ(arrived, dump);
    EXPECT_EQ(program.midiOut->DeviceNumber(), 0);
    EXPECT_GT(program.midiOut->PortState(), 0);
}

} // namespace
} // namespace tw
