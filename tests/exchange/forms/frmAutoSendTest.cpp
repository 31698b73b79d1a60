// The auto send dialog on the offscreen platform, its controls found by name,
// over the loopback to the simulated instrument.

#include "exchange/forms/frmAutoSend.h"

#include "model/BankRecords.h"
#include "program/Program.h"

#include "../../platform/widgets/ModalDriver.h"
#include "MidiTestHelpers.h"
#include "ScriptedUi.h"
#include "TempDir.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/qt/QtUserStore.h"
#include "sim/SimulatedZ1.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tw {
namespace {

// Runs the auto send dialog against a whole program whose MIDI output goes over a loopback to a
// simulated instrument, so the tests judge a show by the dumps and notes that arrive. The tests
// call the two timer ticks by hand instead of waiting: the auto tick sends the next patch or ends
// the show, and the mini tick plays the chord. Traffic moves only when a test runs the loop, and
// the output's events must then be taken for the program to see that a send has ended. The members
// depend on their order: the folders and the program need the directory, and the peer needs the
// loop.
struct AutoSendDialogTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini")};
    SystemSettings& s = program.settings.systemSettings;
    test::SimulatedZ1 sim{1};
    std::shared_ptr<midi::LoopbackBackend> loop = std::make_shared<midi::LoopbackBackend>();
    midi::LoopbackBackend::Peer& peer = loop->addPort("Z1");
    PlainBankSelection selection;

    AutoSendDialogTest() {
        test::attach(sim, peer);
        loop->setBytesPerTick(4096);
        program.attachMidi(
            std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
        // The port is looked up by name, so the tests don't rely on its place in the device list.
        program.midiOut->setDeviceNumber(test::deviceOf(*program.midiOut, "Z1"));
        s.midiOutChannel = 1;
        // Two seconds is below the shortest interval the dialog offers, so setting up has to raise
        // it.
        s.autoSendInterval = 2;
        s.autoSendArpMode = autoArpOn;
        s.autoSendPattern = 7;
        s.autoSendChordSeq = 0;
        for (int slot = 0; slot < patchesPerBank; ++slot) {
            PatchImage p{};
            // The name takes bytes 1 to 16, padded with blanks. "Sound 12" has 8 characters, so it
            // fills bytes 1 to 8 and blanks fill 9 to 16; the labels show this padding too.
            const std::string name = "Sound " + std::to_string(slot);
            std::copy(name.begin(), name.end(), p.begin() + 1);
            std::fill(p.begin() + 1 + static_cast<std::ptrdiff_t>(name.size()), p.begin() + 17,
                      ' ');
            setBankPatch(program.buffers, program.load, kindBankA, slot, p);
        }
        program.load.loadedFlags[kindBankA] = true;
    }

    // Sets the dialog up without showing it. Flags are added to the selection and none are
    // cleared, and the dialog works on the fixture's own selection, so a test can read there what
    // the dialog changed.
    std::unique_ptr<frmAutoSend> open(std::initializer_list<int> patches) {
        for (int p : patches) {
            selection.bankSelFlags[0][p] = true;
        }
        auto w = std::make_unique<frmAutoSend>(program, selection);
        // An EXPECT and not an ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(w->doSetup());
        return w;
    }

    // Looks through all descendants by object name; a control that isn't there is reported under
    // the name asked for.
    template <class T> static T* find(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static QString text(QWidget* w, const char* name) {
        return find<QLabel>(w, QLatin1String(name))->text();
    }

    // Delivers what is under way and then gives the total since the fixture was made, not the
    // number since the last call. Notes are not counted in it.
    int dumpsReceived() {
        loop->runUntilIdle();
        program.midiOut->processEvents();
        return static_cast<int>(sim.received().size());
    }
};

// The output's events are taken as they come, one transport tick at a time, as
// the program's event pump takes them: the end of one send is seen while what
// was queued behind it is still on its way.
struct AutoSendPacedTest : AutoSendDialogTest {
    // The base constructor has run by now, so 256 bytes a tick replaces its 4096.
    AutoSendPacedTest() { loop->setBytesPerTick(256); }
    // Taking events can queue more output, so the loop asks again after each tick whether anything
    // is left to carry.
    void carry() {
        while (!loop->idle()) {
            loop->tick();
            program.midiOut->processEvents();
        }
        // When the loop was idle from the start its body never ran, so events already waiting are
        // taken here.
        program.midiOut->processEvents();
    }
    // Gives an empty message when nothing has arrived, as back() must not be called on an empty
    // list.
    Bytes lastDump() const {
        const auto received = sim.received();
        return received.empty() ? Bytes() : received.back().message;
    }
};

TEST_F(AutoSendPacedTest, TheEndOfTheShowReleasesTheChordAfterTheStoredPatch) {
    auto w = open({3, 12});
    w->startShow();
    // Each round is one patch of the show: the dump on the auto tick, then its chord on the mini
    // tick.
    for (int patch = 0; patch < 2; ++patch) {
        w->autoTimerTick();
        carry();
        w->miniTimerTick();
        carry();
    }
    // Built from the bank's own copy, so a match shows that the instrument is left with the patch
    // as stored and not as the show altered it.
    const Bytes stored12 = [&] {
        PatchImage p = getBankPatch(program.buffers, kindBankA, 12).value();
        return autoPatchDump(p, 1);
    }();
    // The fixed chord: both chords are C E G, and the first ended before the
    // second began.
    EXPECT_EQ(sim.notePairs(), 3);
    // Two chords of three notes make six note ons; the first three are paired with their offs and
    // the last three still sound.
    EXPECT_EQ(sim.sounding(), 3);
    w->autoTimerTick(); // the end: patch 12 again as stored, then the note offs
    carry();
    EXPECT_EQ(sim.noteOns(), 6);
    EXPECT_EQ(sim.noteOffs(), 6);
    EXPECT_EQ(sim.notePairs(), 6);
    EXPECT_EQ(sim.sounding(), 0);
    EXPECT_EQ(lastDump(), stored12);
}

TEST_F(AutoSendPacedTest, PauseAndDoneReleaseTheChordAndResumeKeepsTheForcedPatch) {
    auto w = open({3, 12});
    w->startShow();
    w->autoTimerTick();
    carry();
    // Kept before any pause, to compare with what the instrument holds after going on.
    const Bytes forced3 = lastDump();
    w->miniTimerTick();
    carry();
    ASSERT_EQ(sim.noteOns(), 3);

    w->togglePause();
    carry();
    EXPECT_EQ(sim.notePairs(), 3);

    // Going on sends no second note off for what the pause ended; the
    // instrument then keeps the patch sent with the arpeggiator forced on.
    w->togglePause();
    carry();
    EXPECT_EQ(sim.noteOffs(), 3);
    EXPECT_EQ(lastDump(), forced3);
    w->miniTimerTick();
    carry();
    // The chord is played afresh after the pause: three note ons before it and three now.
    EXPECT_EQ(sim.noteOns(), 6);

    w->done();
    carry();
    EXPECT_EQ(sim.noteOffs(), 6);
    EXPECT_EQ(sim.notePairs(), 6); // every note on has had its note off
    EXPECT_EQ(sim.sounding(), 0);
}

TEST_F(AutoSendPacedTest, EachShowPatchEmptiesTheStatusLineWhenItHasGone) {
    // A text left from an earlier send; with an empty start the checks below would pass even if
    // the show cleared nothing.
    program.sender.sentStatusText = "Bank A has been sent";
    auto w = open({3});
    w->startShow();
    w->autoTimerTick();
    carry();
    EXPECT_EQ(ui.status, "");
    EXPECT_EQ(program.sender.sentStatusText, "");
}

TEST_F(AutoSendDialogTest, NothingSelectedShowsNothing) {
    // No modal driver is set here, so a dialog that did open would have nothing to close it.
    EXPECT_FALSE(frmAutoSend::openAutoSend(program, selection, nullptr));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AutoSendDialogTest, SetUpShowsTheSelectionAndTheSettings) {
    auto w = open({3, 12});
    EXPECT_EQ(w->objectName(), QStringLiteral("frmAutoSend"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Auto Send (Sound Show)"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // Bank letter, slot in three digits, a blank, then the full 16 characters of the name with its
    // padding.
    EXPECT_EQ(text(w.get(), "lblStartPatchName"), QStringLiteral("A003 Sound 3         "));
    EXPECT_EQ(text(w.get(), "lblEndPatchName"), QStringLiteral("A012 Sound 12        "));
    EXPECT_EQ(text(w.get(), "lblCurrentPatchName"), QString());
    EXPECT_EQ(text(w.get(), "lblPatchesSentNo"), QStringLiteral("0"));
    EXPECT_EQ(text(w.get(), "lblPatchesSelectedNo"), QStringLiteral("2"));
    EXPECT_EQ(text(w.get(), "lblPatchesMarkedNo"), QStringLiteral("0"));
    EXPECT_EQ(text(w.get(), "lblTips"), QStringLiteral("ALT=Start | CTRL=Mark | PAUSE=Pause"));
    EXPECT_EQ(text(w.get(), "lblSoundShow"),
              QStringLiteral("SOUND SHOW MODE [uses Korg Z1 INT clock]"));
    EXPECT_FALSE(find<QLabel>(w.get(), QStringLiteral("lblSoundShow"))->isHidden());
    EXPECT_TRUE(find<QLabel>(w.get(), QStringLiteral("lblPaused"))->isHidden());

    auto* interval = find<QComboBox>(w.get(), QStringLiteral("cmbInterval"));
    EXPECT_EQ(interval->count(), 28);
    EXPECT_EQ(interval->currentText(), QStringLiteral("3")); // 2 seconds is raised to 3
    // The raised interval is written back to the settings, not just shown.
    EXPECT_EQ(s.autoSendInterval, 3);
    auto* pattern = find<QComboBox>(w.get(), QStringLiteral("cmbPatternSelect"));
    EXPECT_EQ(pattern->count(), 21);
    EXPECT_EQ(pattern->currentText(), QStringLiteral("U1-3 User pattern"));
    auto* chords = find<QComboBox>(w.get(), QStringLiteral("cmbChordSeq"));
    EXPECT_EQ(chords->count(), 7);
    EXPECT_EQ(chords->currentText(), QStringLiteral("Fixed"));
    EXPECT_TRUE(find<QRadioButton>(w.get(), QStringLiteral("optArp(1)"))->isChecked());

    auto* start = find<QPushButton>(w.get(), QStringLiteral("cmdStart"));
    EXPECT_TRUE(start->isDefault());
    EXPECT_EQ(start->toolTip(), QStringLiteral("Send start patch and other patches selected"));
    // Reselect works on marked patches and stays disabled until there is one.
    EXPECT_FALSE(find<QPushButton>(w.get(), QStringLiteral("cmdReselect"))->isEnabled());
    for (const char* name : {"cmdPause", "cmdDone", "cmdMark", "cmdHelp"}) {
        EXPECT_TRUE(find<QPushButton>(w.get(), QLatin1String(name)));
    }
}

TEST_F(AutoSendDialogTest, StartRunsTheShowOnItsTimers) {
    auto w = open({3, 12});
    find<QPushButton>(w.get(), QStringLiteral("cmdStart"))->click();
    EXPECT_TRUE(w->AutoTimer->isActive());
    EXPECT_EQ(w->AutoTimer->interval(), 3000);
    EXPECT_EQ(w->AutoTimer->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(find<QPushButton>(w.get(), QStringLiteral("cmdPause"))->isDefault());
    // Starting only sets the timer going; the first patch leaves on the first tick.
    EXPECT_EQ(dumpsReceived(), 0);

    w->autoTimerTick();
    EXPECT_EQ(dumpsReceived(), 1);
    EXPECT_TRUE(sim.received().back().valid);
    EXPECT_EQ(text(w.get(), "lblCurrentPatchName"), QStringLiteral("A003 Sound 3         "));
    EXPECT_EQ(text(w.get(), "lblPatchesSentNo"), QStringLiteral("1"));
    EXPECT_TRUE(w->miniTimer->isActive());
    EXPECT_EQ(w->miniTimer->interval(), 1000);
    EXPECT_EQ(w->miniTimer->timerType(), Qt::PreciseTimer);
    w->miniTimerTick();
    // The mini timer is started by each patch and stopped by its own tick, so it gives one chord
    // per patch.
    EXPECT_FALSE(w->miniTimer->isActive());

    // The list begins at 3 seconds, so index 7 is 3 + 7 = 10 seconds, and the timer's interval
    // follows at once as 10000 ms.
    find<QComboBox>(w.get(), QStringLiteral("cmbInterval"))->setCurrentIndex(7);
    EXPECT_EQ(s.autoSendInterval, 10);
    EXPECT_EQ(w->AutoTimer->interval(), 10000);

    w->autoTimerTick();
    w->miniTimerTick();
    w->autoTimerTick(); // the end
    EXPECT_FALSE(w->AutoTimer->isActive());
    // The end sends the last patch once more as stored, which the label doesn't count: it shows 2
    // while three dumps arrive.
    EXPECT_EQ(text(w.get(), "lblPatchesSentNo"), QStringLiteral("2"));
    // The finished show's count in the loaded colours, yellow on dark red.
    const QPalette finished = find<QLabel>(w.get(), QStringLiteral("lblPatchesSentNo"))->palette();
    EXPECT_EQ(finished.color(QPalette::Window), QColor(128, 0, 0));
    EXPECT_EQ(finished.color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(dumpsReceived(), 3);
    // Taking the output's events at the end of dumpsReceived can queue further messages, so the
    // loop runs again before the notes are counted.
    loop->runUntilIdle();
    EXPECT_EQ(sim.noteOns(), 6);
    EXPECT_EQ(sim.noteOffs(), 6);
    EXPECT_EQ(sim.notePairs(), 6);
}

TEST_F(AutoSendDialogTest, KeysStartMarkAndPause) {
    auto w = open({3, 12});
    auto* list = find<QComboBox>(w.get(), QStringLiteral("cmbChordSeq"));
    // The key goes to a combo box, which has its own use for letters, to show that the dialog's
    // keys work wherever the focus is.
    QTest::keyClick(list, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(w->AutoTimer->isActive());
    w->autoTimerTick();
    QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(text(w.get(), "lblPatchesMarkedNo"), QStringLiteral("1"));
    // A marked patch shows dark red on yellow (&H80 on &HFFFF).
    const QPalette marked = find<QLabel>(w.get(), QStringLiteral("lblCurrentPatchName"))->palette();
    // These colour values hold red in the lowest byte, then green: &HFFFF is red 255 and green
    // 255, and &H80 is red 128 alone.
    EXPECT_EQ(marked.color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(marked.color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_TRUE(find<QPushButton>(w.get(), QStringLiteral("cmdReselect"))->isEnabled());
    QTest::keyClick(w.get(), Qt::Key_Pause);
    EXPECT_FALSE(w->AutoTimer->isActive());
    EXPECT_FALSE(find<QLabel>(w.get(), QStringLiteral("lblPaused"))->isHidden());
    // The button ends a pause that the key began, so both work on the same state.
    find<QPushButton>(w.get(), QStringLiteral("cmdPause"))->click();
    EXPECT_TRUE(w->AutoTimer->isActive());
    EXPECT_TRUE(find<QLabel>(w.get(), QStringLiteral("lblPaused"))->isHidden());
}

TEST_F(AutoSendDialogTest, SettingsChangeAtOnce) {
    auto w = open({1});
    find<QRadioButton>(w.get(), QStringLiteral("optArp(0)"))->click();
    EXPECT_EQ(s.autoSendArpMode, autoArpOff);
    EXPECT_TRUE(find<QLabel>(w.get(), QStringLiteral("lblSoundShow"))->isHidden());
    find<QRadioButton>(w.get(), QStringLiteral("optArp(2)"))->click();
    EXPECT_EQ(s.autoSendArpMode, autoArpAsPatch);
    // The last of the 21 entries; the setting is the list index itself, counted from 0.
    find<QComboBox>(w.get(), QStringLiteral("cmbPatternSelect"))->setCurrentIndex(20);
    EXPECT_EQ(s.autoSendPattern, 20);
    find<QComboBox>(w.get(), QStringLiteral("cmbChordSeq"))->setCurrentIndex(6);
    EXPECT_EQ(s.autoSendChordSeq, 6);
}

TEST_F(AutoSendDialogTest, ReselectAsksAndMakesANewShow) {
    auto w = open({3, 12, 20});
    w->startShow();
    w->autoTimerTick();
    // The second tick makes patch 12 the current one, so the mark falls on it and not on 3 or 20.
    w->autoTimerTick();
    find<QPushButton>(w.get(), QStringLiteral("cmdMark"))->click();
    // The answer must be waiting before the click, because the question is asked while the click
    // is being handled.
    ui.answer(resultYes);
    find<QPushButton>(w.get(), QStringLiteral("cmdReselect"))->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Reselect Patches for Autosend");
    // The marked patch becomes the whole selection, in the caller's own object; 3 and 20 are
    // dropped.
    EXPECT_EQ(selection.bankSelList(kindBankA), (std::vector<int>{12}));
    EXPECT_EQ(text(w.get(), "lblPatchesSelectedNo"), QStringLiteral("1"));
    EXPECT_EQ(text(w.get(), "lblStartPatchName"), QStringLiteral("A012 Sound 12        "));
    EXPECT_FALSE(find<QPushButton>(w.get(), QStringLiteral("cmdReselect"))->isEnabled());
}

TEST_F(AutoSendDialogTest, HelpAndDone) {
    selection.bankSelFlags[0][5] = true;
    ui.setStatus("old", colourResult);
    bool closed = false;
    // Set before the dialog opens, since openAutoSend returns only after it has closed. Done is
    // clicked last because it closes the dialog the other clicks need.
    test::whenModal([&](QWidget* modal) {
        find<QPushButton>(modal, QStringLiteral("cmdHelp"))->click();
        find<QPushButton>(modal, QStringLiteral("cmdStart"))->click();
        find<QPushButton>(modal, QStringLiteral("cmdDone"))->click();
        closed = !modal->isVisible();
    });
    EXPECT_TRUE(frmAutoSend::openAutoSend(program, selection, nullptr));
    // Also shows that the callback ran at all, as the flag is set nowhere else.
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui.status, "");
    bool helped = false;
    for (const auto& e : ui.events) {
        helped = helped || (e.kind == test::UiEvent::Help && e.helpContext == 173);
    }
    EXPECT_TRUE(helped);
}

} // namespace
} // namespace tw
