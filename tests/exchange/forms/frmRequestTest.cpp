// The request dialog and the Receive menu over a whole program, the simulated
// instrument behind the loopback.

#include "exchange/forms/frmRequest.h"
#include "editor/forms/frmMain.h"
#include "platform/Folders.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "../../platform/widgets/ModalDriver.h"
#include "MidiTestHelpers.h"
#include "ScriptedUi.h"
#include "TempDir.h"
#include "sim/SimulatedZ1.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::SimulatedZ1;

// Runs a whole Program against a simulated instrument on channel 3, joined by a loopback port
// named Z1. Members are built in declaration order before the constructor body runs: the directory
// and the scripted user interface exist before the program that uses them, and the loopback exists
// before the port taken from it. The body then attaches the instrument, the MIDI system and the
// settings, and starts MIDI last.
struct RequestDialogTest : ::testing::Test {
    RequestDialogTest() {
        test::attach(sim, peer);
        loop->setBytesPerTick(8192);
        program.attachMidi(
            std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
        // The device numbers are looked up by port name, which works only once the MIDI system
        // holding the loopback is attached.
        program.settings.systemSettings.midiInDevice = test::deviceOf(*program.midiIn, "Z1");
        program.settings.systemSettings.midiOutDevice = test::deviceOf(*program.midiOut, "Z1");
        program.settings.systemSettings.midiOutChannel = 3;
        program.receiver.doInitMIDI();
    }

    // Moves the bytes first and raises the ports' events afterwards, so what the instrument sent
    // is waiting when the input handles its events. A request appended before the call has been
    // answered and loaded when it returns.
    void pump() {
        loop->runUntilIdle();
        program.midiOut->processEvents();
        program.midiIn->processEvents();
    }

    test::TempDir dir;
    test::ScriptedUi ui;
    Program program{ui, Folders{dir / "p", dir / "d", dir / "m", dir / "o"},
                    std::make_unique<QtUserStore>(dir / "store.ini")};
    std::shared_ptr<midi::LoopbackBackend> loop = std::make_shared<midi::LoopbackBackend>();
    midi::LoopbackBackend::Peer& peer = loop->addPort("Z1");
    SimulatedZ1 sim{3};
};

TEST_F(RequestDialogTest, TheReceiveMenu) {
    frmMain w(program);
    ASSERT_EQ(w.findChild<QAction*>(QStringLiteral("mnuListen")), w.mnuListen);
    ASSERT_EQ(w.findChild<QAction*>(QStringLiteral("mnuRequest")), w.mnuRequest);
    EXPECT_EQ(w.mnuListen->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(w.mnuRequest->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));

    w.mnuListen->trigger();
    EXPECT_EQ(ui.status, "Waiting for SysEx data");
    EXPECT_GT(program.midiIn->PortState(), 0);
    sim.send(SimulatedZ1::Dump::Pattern);
    pump();
    EXPECT_TRUE(program.load.loadedFlags[kindArpPattern]);
    // The fixture sets only the output channel, so the 3 here comes with the dump of the
    // instrument, which was built for channel 3.
    EXPECT_EQ(program.settings.systemSettings.midiInChannel, 3);

    w.mnuListen->trigger();
    w.mnuReceiveReset->trigger();
    EXPECT_EQ(program.midiIn->PortState(), 0);

    // File > Open and shutdown reset both ports through the program.
    w.mnuListen->trigger();
    // Goes through the service hook and not the menu, so it covers the path other commands use to
    // close the ports.
    program.services.resetGlobalMIDIAll();
    EXPECT_EQ(program.midiIn->PortState(), 0);
    EXPECT_TRUE(program.startupServices.onInitMIDI());
}

TEST_F(RequestDialogTest, TheLargeDumpDialogIsFreeToRunItsOwnLoads) {
    // Starts as true, the failing value, so the check below passes only if the callback ran and
    // found the guard free.
    bool guardBusy = true;
    int shown = 0;
    program.services.onShowLargeDump = [&] {
        ++shown;
        // The guard is read inside the callback because that is the moment a real dialog would
        // start loads of its own; by the time pump returns the answer could differ.
        guardBusy = program.loadCycle.guard.busy();
    };
    program.receiver.doListen();
    sim.send(SimulatedZ1::Dump::AllMulti);
    pump();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(guardBusy);
    EXPECT_EQ(program.heldDump.miscDumpLength, allMultiDumpSize);
    EXPECT_EQ(program.heldDump.miscOrigin, miscReceived);
}

TEST_F(RequestDialogTest, OkSendsTheChosenRequestAndTheAnswerLoads) {
    frmMain w(program);
    // A failed ASSERT inside the lambda leaves only the lambda. This flag, set on its last line,
    // lets the test body see that all of the dialog steps ran.
    bool checked = false;
    // Has to be set up before the menu item is triggered: the trigger runs the modal dialog and
    // comes back only after the dialog has closed, so the clicks must come from this callback.
    test::whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmRequest*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Request data from Korg Z1"));
        EXPECT_EQ(dialog->lblMIDINote->text(), QStringLiteral("REQUEST uses MIDI IN and OUT"));
        const QStringList captions{"Current patch",   "Bank A",      "Bank B",
                                   "Current multi",   "Multibank A", "Multibank B",
                                   "Current pattern", "Pattern bank"};
        for (int i = 0; i < 8; ++i) {
            auto* option = dialog->findChild<QRadioButton*>(QStringLiteral("optData(%1)").arg(i));
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->text(), captions[i]);
        }
        EXPECT_TRUE(dialog->optData[0]->isChecked());
        EXPECT_TRUE(dialog->cmdOK->isDefault());
        dialog->optData[4]->click();
        EXPECT_EQ(dialog->requestOption, 4);
        dialog->cmdOK->click();
        checked = true;
    });
    w.mnuRequest->trigger();
    ASSERT_TRUE(checked);
    // The pending request is the option index plus one, so option 4 gives 5 and 0 stays free to
    // mean that nothing is pending. It is read before pump, since the answer sets it back to 0.
    EXPECT_EQ(program.receiver.pendingRequest, 5);
    EXPECT_EQ(ui.status, "Multibank A data requested - please wait");
    pump();
    ASSERT_EQ(sim.requests().size(), 1u);
    // The third byte carries the channel counted from zero: 0x30 + 3 - 1 = 0x32.
    EXPECT_EQ(sim.requests()[0], (Bytes{0xF0, 0x42, 0x32, 0x46, 0x1D, 0x10, 0x00, 0x00, 0xF7}));
    EXPECT_TRUE(program.load.loadedFlags[kindMultiBankA]);
    // A bank that came from the instrument is loaded but is not on disk yet, so it must not count
    // as saved.
    EXPECT_FALSE(program.load.savedFlags[kindMultiBankA]);
    EXPECT_EQ(program.receiver.pendingRequest, 0);
}

TEST_F(RequestDialogTest, HelpShowsItsTopicAndCancelSendsNothing) {
    frmMain w(program);
    test::whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmRequest*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->cmdHelp->click();
        // Help must leave the dialog open; otherwise the Cancel click that follows would not be
        // what ends it.
        EXPECT_TRUE(dialog->isVisible());
        dialog->cmdCancel->click();
    });
    w.mnuRequest->trigger();
    // Gives a request sent by mistake the chance to reach the instrument; without it the empty
    // list below would prove nothing.
    pump();
    ASSERT_FALSE(ui.events.empty());
    bool help = false;
    for (const auto& e : ui.events) {
        help = help || (e.kind == test::UiEvent::Help && e.helpContext == 101);
    }
    EXPECT_TRUE(help);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(program.receiver.pendingRequest, 0);
}

} // namespace
} // namespace tw
