// A dump arriving while the program repaints its status for the dump before:
// over the real Qt Ui and the event pump, the loopback and the simulated
// instrument behind it.

#include "platform/midi/LoopbackBackend.h"
#include "platform/qt/MidiEventPump.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/QtUi.h"
#include "program/Program.h"

#include "MidiTestHelpers.h"
#include "TempDir.h"
#include "sim/SimulatedZ1.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::SimulatedZ1;

// A status line that lets the test act the moment a text is shown.
struct WatchedStatusLine : StatusLine {
    explicit WatchedStatusLine(QLabel* label) : label(label) {}
    void showStatus(const std::string& text, VbColour) override {
        shown.push_back(text);
        label->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
        if (whenShown) {
            whenShown(text);
        }
    }
    void showMessage(const std::string&) override {}
    QLabel* label;
    std::vector<std::string> shown;
    std::function<void(const std::string&)> whenShown;
};

TEST(ReceiveRepaint, ADumpArrivingDuringTheRepaintOfTheFirstIsNotTakenInsideIt) {
    test::TempDir dir;
    QtUi ui;
    Program program{ui, Folders{dir / "program", dir / "data", dir / "music", dir / "docs"},
                    std::make_unique<QtUserStore>(dir / "store.ini")};
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto& peer = loop->addPort("Z1");
    SimulatedZ1 sim{1};
    test::attach(sim, peer);
    loop->setBytesPerTick(8192);
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    MidiEventPump pump(*program.midiIn, *program.midiOut);
    auto& s = program.settings.systemSettings;
    s.midiInDevice = s.midiOutDevice = 0;
    s.midiInChannel = s.midiOutChannel = 1;
    program.receiver.doInitMIDI();

    QWidget window;
    auto* label = new QLabel(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    window.show();
    WatchedStatusLine line(label);
    ui.setWindow(&window);
    ui.setStatusLine(&line);

    const Bytes patch = sim.dump(SimulatedZ1::Dump::Patch);
    const Bytes multiset = sim.dump(SimulatedZ1::Dump::Multiset);
    bool nested = false;
    int taking = 0;
    line.whenShown = [&](const std::string& text) {
        if (text.rfind("Received ", 0) != 0) {
            return;
        }
        nested = nested || taking > 0;
        if (++taking == 1) {
            // The multiset is on its way and announced before the repaint.
            peer.send(multiset);
            loop->runUntilIdle();
        }
    };

    program.receiver.doListen();
    peer.send(patch);
    loop->runUntilIdle();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_FALSE(nested);
    ASSERT_TRUE(program.load.loadedFlags[kindPatch]);
    // The patch as it came: its 7-bit data after the six header bytes.
    const auto midi = program.buffers.midiBuffer(kindPatch);
    EXPECT_TRUE(std::equal(patch.begin() + 6, patch.end(), midi.begin()));
    // One dump per Listen: the input was closed with the patch taken.
    EXPECT_FALSE(program.load.loadedFlags[kindMultiset]);
    EXPECT_EQ(std::count(line.shown.begin(), line.shown.end(), "Received patch data"), 1);
    EXPECT_EQ(program.midiIn->PortState(), 0);
}

} // namespace
} // namespace tw
