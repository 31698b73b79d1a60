// The Send menu of the main window over the loopback to the simulated instrument.

#include "editor/forms/frmMain.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "MidiTestHelpers.h"
#include "ScriptedUi.h"
#include "TempDir.h"
#include "sim/SimulatedZ1.h"

#include <QAction>
#include <QKeySequence>
#include <QTimer>
#include <gtest/gtest.h>

namespace tw {
namespace {

// Joins the program's MIDI output to the simulated instrument through a loopback port. The
// constructor body runs after all the members below have been built, so it can use them although
// it stands above them.
struct MainWindowSendTest : ::testing::Test {
    MainWindowSendTest() {
        test::attach(sim, peer);
        // One tick carries far more than the 666 bytes of a patch dump.
        loop->setBytesPerTick(4096);
        program.attachMidi(
            std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
        // The device number is looked up on midiOut, so the MIDI system has to be attached first.
        // Channel 3 matches the channel the simulated instrument is built with.
        program.settings.systemSettings.midiOutDevice = test::deviceOf(*program.midiOut, "Z1");
        program.settings.systemSettings.midiOutChannel = 3;
        program.loadCycle.patchName = "Glass Bell";
        program.load.loadedFlags[kindPatch] = true;
    }
    // Moves the queued bytes across the loopback, then lets the output port handle its events.
    // Call it before looking at what the instrument received or at the final status text.
    void deliver() {
        loop->runUntilIdle();
        program.midiOut->processEvents();
    }

    // The instrument outlives the program's ports.
    test::SimulatedZ1 sim{3};
    std::shared_ptr<midi::LoopbackBackend> loop = std::make_shared<midi::LoopbackBackend>();
    midi::LoopbackBackend::Peer& peer = loop->addPort("Z1");
    test::TempDir dir;
    test::ScriptedUi ui;
    Program program{ui, Folders{dir / "p", dir / "d", dir / "m", dir / "o"},
                    std::make_unique<QtUserStore>(dir / "store.ini")};
};

TEST_F(MainWindowSendTest, SendSendsThePatchAndShowsItsEndInGreen) {
    frmMain w(program);
    ASSERT_EQ(w.findChild<QAction*>(QStringLiteral("mnuSendActive")), w.mnuSendActive);
    EXPECT_EQ(w.mnuSendActive->shortcut(), QKeySequence(Qt::Key_F3));
    w.mnuSendActive->trigger();
    deliver();
    const auto received = sim.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].valid) << received[0].problem;
    EXPECT_EQ(received[0].message.size(), 666u);
    EXPECT_EQ(ui.status, "Glass Bell has been sent");
    EXPECT_EQ(ui.statusColour, colourResult);
}

TEST_F(MainWindowSendTest, TestToneRunsOnTheMainTimer) {
    frmMain w(program);
    ASSERT_EQ(w.findChild<QAction*>(QStringLiteral("mnuTestTone")), w.mnuTestTone);
    EXPECT_EQ(w.mnuTestTone->shortcut(), QKeySequence(Qt::Key_F4));
    // The timer has to be the one named TimerMain as well as the member, since the test tone
    // changes its interval.
    ASSERT_EQ(w.findChild<QTimer*>(QStringLiteral("TimerMain")), w.TimerMain);
    w.mnuTestTone->trigger();
    EXPECT_TRUE(w.TimerMain->isActive());
    EXPECT_EQ(w.TimerMain->interval(), 100);
    EXPECT_EQ(w.TimerMain->timerType(), Qt::PreciseTimer);
    // The steps are called directly instead of waiting for the timer. It starts at 100 ms, the
    // first step stretches it to 1000 ms, and the third stops it, with one complete note pair
    // sent.
    program.sender.testToneStep();
    EXPECT_EQ(w.TimerMain->interval(), 1000);
    program.sender.testToneStep();
    program.sender.testToneStep();
    EXPECT_FALSE(w.TimerMain->isActive());
    deliver();
    EXPECT_EQ(sim.notePairs(), 1);
}

TEST_F(MainWindowSendTest, TheSendMenuFollowsWhetherTheKindIsLoaded) {
    frmMain w(program);
    // The fixture raises the loaded flag for the patch alone, so bank A stands for a kind that is
    // not loaded.
    program.services.setUpSendMenu(kindBankA);
    EXPECT_FALSE(w.mnuSendActive->isEnabled());
    EXPECT_FALSE(w.mnuTestTone->isEnabled());
    program.services.setUpSendMenu(kindPatch);
    EXPECT_TRUE(w.mnuSendActive->isEnabled());
    EXPECT_TRUE(w.mnuTestTone->isEnabled());
}

} // namespace
} // namespace tw
