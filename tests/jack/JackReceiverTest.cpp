// A request and its answer through the whole program over a real JACK server,
// the simulated instrument as a second JACK client.

#include "JackServer.h"
#include "MidiTestHelpers.h"
#include "platform/Folders.h"
#include "platform/midi/JackBackend.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"
#include "sim/JackSimulatedZ1.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace std::chrono_literals;
using test::SimulatedZ1;

// Follows one bank request through the whole program: the device settings pick the JACK ports, the
// receiver sends the request, and the loop raises port events until the answer is loaded or 20
// seconds have passed. The server is declared first, so it outlives the instrument's client and
// the program.
TEST(JackReceiverTest, ARequestedBankIsLoadedAsReceived) {
    test::JackServer server;
    ASSERT_TRUE(server.ready()) << "jackd could not be started";
    SimulatedZ1 sim{2};
    test::JackSimulatedZ1 simClient{sim, "Z1rx"};
    std::string error;
    ASSERT_TRUE(simClient.open(error)) << error;

    test::TempDir dir;
    test::ScriptedUi ui;
    Program program(ui, Folders{dir / "p", dir / "d", dir / "m", dir / "o"},
                    std::make_unique<QtUserStore>(dir / "store.ini"));
    program.attachMidi(std::make_shared<MidiSystem>(
        std::vector<std::shared_ptr<midi::Backend>>{std::make_shared<midi::JackBackend>()}));
    SystemSettings& s = program.settings.systemSettings;
    // Looked up after attachMidi, because the numbers index the lists of the system just attached.
    // The checks below stop the test if a port was not found.
    s.midiInDevice = test::deviceOf(*program.midiIn, simClient.outputPortName());
    s.midiOutDevice = test::deviceOf(*program.midiOut, simClient.inputPortName());
    s.midiOutChannel = 2;
    ASSERT_GE(s.midiInDevice, 0);
    ASSERT_GE(s.midiOutDevice, 0);
    ASSERT_TRUE(program.startupServices.onInitMIDI());

    program.receiver.doSendRequest(requestBankB);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!program.load.loadedFlags[kindBankB] && std::chrono::steady_clock::now() < deadline) {
        program.midiIn->waitForEvents(10ms);
        program.midiOut->processEvents();
        program.midiIn->processEvents();
    }
    EXPECT_TRUE(program.load.loadedFlags[kindBankB]) << ui.status << " / " << ui.message;
    EXPECT_FALSE(program.load.savedFlags[kindBankB]);
    // Not set by the test, so the 2 was taken from the instrument's answer.
    EXPECT_EQ(s.midiInChannel, 2);
    EXPECT_EQ(program.receiver.pendingRequest, 0);
    // The receiver has closed the input by itself once the requested data was in.
    EXPECT_EQ(program.midiIn->PortState(), 0);
    ASSERT_EQ(sim.requests().size(), 1u);
    // Channel 2 shows in the third byte as 0x30 + 2 - 1 = 0x31.
    EXPECT_EQ(sim.requests()[0], (Bytes{0xF0, 0x42, 0x31, 0x46, 0x1C, 0x11, 0x00, 0x00, 0xF7}));
    program.receiver.resetGlobalMIDIAll();
}

} // namespace
} // namespace tw
