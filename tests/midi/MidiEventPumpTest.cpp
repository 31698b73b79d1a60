// The Qt adapter raises the controls' events on the GUI thread.

#include "platform/qt/MidiEventPump.h"
#include "MidiTestHelpers.h"
#include "platform/midi/LoopbackBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace tw {
namespace {

// QCoreApplication keeps a reference to argc and uses argv for its whole life, so both are static
// like the instance itself.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

TEST(MidiEventPumpTest, EventsPostedFromAnotherThreadAreRaisedOnTheGuiThread) {
    // The thread that creates the application counts as the GUI thread here, so this has to happen
    // on the test's own thread.
    app();
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto& peer = loop->addPort("Sim");
    auto system = std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop});
    MIDIInput in(system);
    MIDIOutput out(system);
    in.setDeviceNumber(test::deviceOf(in, "Sim"));
    ASSERT_TRUE(in.OpenPort());
    in.StartReceiving();
    out.setDeviceNumber(test::deviceOf(out, "Sim"));
    ASSERT_TRUE(out.OpenPort());

    std::vector<QThread*> raisedOn;
    in.MessageQueued = [&] { raisedOn.push_back(QThread::currentThread()); };
    out.SendFinished = [&] { raisedOn.push_back(QThread::currentThread()); };
    // The pump is in place before any bytes move, so it sees the events of both controls.
    MidiEventPump pump(in, out);

    peer.send({0xF0, 0x01, 0xF7});
    out.setSysExText(std::string("\xF0\x02\xF7", 3));
    out.AppendSysEx();
    out.SendAppended();
    // The loopback runs on another thread here, as a real backend does.
    std::thread backend([&] { loop->runUntilIdle(); });
    // The backend thread has ended before the wait starts; what is still missing then can come
    // only through Qt's event loop.
    backend.join();

    QElapsedTimer timer;
    timer.start();
    // Two events are due, one for the received message and one for the finished send. The 5
    // seconds keep a lost event from hanging the test.
    while (raisedOn.size() < 2 && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_EQ(raisedOn.size(), 2u);
    for (QThread* t : raisedOn) {
        EXPECT_EQ(t, app().thread());
    }
    // The handler took nothing out, so the message is still queued.
    EXPECT_EQ(in.QueuedCount(), 1);
}

} // namespace
} // namespace tw
