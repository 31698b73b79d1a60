// The port controls' contract, over the in-memory loopback.

#include "platform/midi/MidiPorts.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/midi/MessageAssembler.h"

#include "MidiTestHelpers.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using midi::LoopbackBackend;

// Takes ints so that values above 7Fh and loop variables can be listed without narrowing errors.
std::string text(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

// Converting to an unsigned byte works modulo 256, so a char that is negative as F0h comes out as
// F0h again.
Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The callback captures this, so the object must stay in place while the port can still report.
struct Reports {
    std::vector<std::pair<int, std::string>> list;
    void attach(MidiPort& port) {
        port.PortReport = [this](int code, const std::string& t) { list.emplace_back(code, t); };
    }
};

// Joins an input and an output control to a loopback with two ports, "Sim" and "Another program".
// The constructor opens nothing: a test calls openInput or openOutput, starts some traffic and
// then calls settle to move the bytes and raise the events.
class MidiPortsTest : public ::testing::Test {
protected:
    MidiPortsTest()
        : loop(std::make_shared<LoopbackBackend>()), peer(loop->addPort("Sim")),
          other(loop->addPort("Another program")),
          system(std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop})),
          in(system), out(system) {
        in.MessageQueued = [this] { ++queuedEvents; };
        out.SendFinished = [this] { ++finishedEvents; };
        inReports.attach(in);
        outReports.attach(out);
        // Keeps what "Sim" receives twice: as raw bytes for exact comparison, and assembled for
        // tests that count messages.
        peer.onBytes = [this](std::span<const std::uint8_t> b) {
            peerBytes.insert(peerBytes.end(), b.begin(), b.end());
            peerAssembler.feed(b);
        };
    }

    // Searches the input list, yet openOutput uses the number too, which relies on both lists
    // having the same order.
    int deviceOf(const std::string& name) { return test::deviceOf(in, name); }

    void openInput() {
        in.setDeviceNumber(deviceOf("Sim"));
        ASSERT_TRUE(in.OpenPort());
        // With FE and F8 filtered, a test that wants active sensing as a message has to switch its
        // filter off again.
        in.setStatusFilter(0xFE, true);
        in.setStatusFilter(0xF8, true);
        in.StartReceiving();
    }

    void openOutput() {
        out.setDeviceNumber(deviceOf("Sim"));
        ASSERT_TRUE(out.OpenPort());
    }

    // The transport runs first, so that processEvents finds everything that arrived. The callbacks
    // for received messages and finished sends are raised from processEvents.
    void settle() {
        loop->runUntilIdle();
        in.processEvents();
        out.processEvents();
    }

    // Members are initialised in this order: the loop must exist before its ports and the system,
    // and the system before the two controls.
    std::shared_ptr<LoopbackBackend> loop;
    LoopbackBackend::Peer& peer;
    LoopbackBackend::Peer& other;
    std::shared_ptr<MidiSystem> system;
    MIDIInput in;
    MIDIOutput out;
    int queuedEvents = 0;
    int finishedEvents = 0;
    Reports inReports;
    Reports outReports;
    Bytes peerBytes;
    std::vector<Bytes> peerMessages;
    midi::MessageAssembler peerAssembler{[this](Bytes m) { peerMessages.push_back(std::move(m)); },
                                         [](const std::string&) {}};
};

TEST_F(MidiPortsTest, DeviceListIsSortedByNameAndMinusOneIsOurOwnPort) {
    ASSERT_EQ(in.DeviceCount(), 2);
    // "Sim" was added first but comes second, because the list is sorted by name.
    in.setDeviceNumber(0);
    EXPECT_EQ(in.DeviceName(), "Another program");
    in.setDeviceNumber(1);
    EXPECT_EQ(in.DeviceName(), "Sim");
    out.setDeviceNumber(-1);
    EXPECT_EQ(out.DeviceName(), "Tonewright");
    out.setDeviceNumber(7);
    EXPECT_EQ(out.DeviceName(), "");
}

TEST_F(MidiPortsTest, DeviceBeyondTheListFailsOnlyWhenOpened) {
    out.setDeviceNumber(7);
    // The number is kept although no such device exists; the error waits for OpenPort.
    EXPECT_EQ(out.DeviceNumber(), 7);
    EXPECT_FALSE(out.OpenPort());
    EXPECT_EQ(out.PortState(), 0);
    out.processEvents();
    ASSERT_EQ(outReports.list.size(), 1u);
    EXPECT_NE(outReports.list[0].first, 0);
    EXPECT_NE(outReports.list[0].first, 8);
    EXPECT_FALSE(outReports.list[0].second.empty());
}

TEST_F(MidiPortsTest, EmptyQueueGivesEmptyTextAndNoCount) {
    openInput();
    EXPECT_EQ(in.QueuedCount(), 0);
    EXPECT_EQ(in.OldestMessage(), "");
    // Dropping from an empty queue does nothing, and the count stays at 0.
    in.DropOldest();
    EXPECT_EQ(in.QueuedCount(), 0);
    EXPECT_EQ(in.OldestMessage(), "");
}

TEST_F(MidiPortsTest, EachCompleteMessageIsQueuedWithOneEvent) {
    openInput();
    const std::string dump = text({0xF0, 0x42, 0x30, 0x46, 0x40, 0x01, 0x12, 0x7F, 0xF7});
    const std::string note = text({0x90, 0x3C, 0x64});
    // At 2 bytes a tick the 9-byte dump needs several ticks, and it must still raise a single
    // event.
    loop->setBytesPerTick(2); // every message arrives in pieces
    peer.send(bytesOf(dump));
    peer.send(bytesOf(note));
    settle();
    EXPECT_EQ(queuedEvents, 2);
    ASSERT_EQ(in.QueuedCount(), 2);
    EXPECT_EQ(in.OldestMessage(), dump);
    in.DropOldest();
    EXPECT_EQ(in.OldestMessage(), note);
    in.DropOldest();
    EXPECT_EQ(in.QueuedCount(), 0);
}

TEST_F(MidiPortsTest, MessagesThatArrivedMeanwhileAreAllQueuedBeforeTheFirstEvent) {
    openInput();
    std::vector<int> countsSeen;
    // Replaces the fixture's counter. A handler that empties the queue at the first event gets two
    // more with nothing left, so handlers must cope with an empty queue.
    in.MessageQueued = [&] { countsSeen.push_back(in.QueuedCount()); };
    for (int i = 0; i < 3; ++i) {
        peer.send({0xF0, 0x42, static_cast<std::uint8_t>(i), 0xF7});
    }
    settle();
    EXPECT_EQ(countsSeen, (std::vector<int>{3, 3, 3}));
}

TEST_F(MidiPortsTest, ActiveSensingAndClockRaiseNoEventAlsoInsideSysEx) {
    openInput();
    peer.send({0xFE, 0xF8, 0xF0, 0x42, 0xFE, 0x30, 0xF8, 0x46, 0xF7, 0xFE});
    settle();
    EXPECT_EQ(queuedEvents, 1);
    ASSERT_EQ(in.QueuedCount(), 1);
    // The real-time bytes are taken out of the SysEx without cutting it short.
    EXPECT_EQ(in.OldestMessage(), text({0xF0, 0x42, 0x30, 0x46, 0xF7}));
}

TEST_F(MidiPortsTest, WithTheFilterOffRealTimeBytesAreMessagesOfTheirOwn) {
    openInput();
    in.setStatusFilter(0xFE, false);
    EXPECT_FALSE(in.StatusFilter(0xFE));
    EXPECT_TRUE(in.StatusFilter(0xF8));
    peer.send({0xF0, 0x01, 0xFE, 0x02, 0xF8, 0xF7});
    settle();
    ASSERT_EQ(in.QueuedCount(), 2);
    // FE is complete as soon as it arrives, so it is queued ahead of the SysEx it came in. F8 is
    // still filtered.
    EXPECT_EQ(in.OldestMessage(), text({0xFE}));
    in.DropOldest();
    EXPECT_EQ(in.OldestMessage(), text({0xF0, 0x01, 0x02, 0xF7}));
}

TEST_F(MidiPortsTest, NothingIsQueuedBeforeStartReceiving) {
    in.setDeviceNumber(deviceOf("Sim"));
    ASSERT_TRUE(in.OpenPort());
    // The port is open but not receiving. These bytes are discarded, not kept for later, as the
    // oldest message at the end shows.
    peer.send({0xF0, 0x01, 0xF7});
    settle();
    EXPECT_EQ(queuedEvents, 0);
    in.StartReceiving();
    peer.send({0xF0, 0x02, 0xF7});
    settle();
    EXPECT_EQ(queuedEvents, 1);
    EXPECT_EQ(in.OldestMessage(), text({0xF0, 0x02, 0xF7}));
}

TEST_F(MidiPortsTest, OnlyTheOpenedDeviceIsHeard) {
    openInput();
    // Sent first, so it would head the queue if the input took it.
    other.send({0xF0, 0x66, 0xF7});
    peer.send({0xF0, 0x01, 0xF7});
    settle();
    ASSERT_EQ(in.QueuedCount(), 1);
    EXPECT_EQ(in.OldestMessage(), text({0xF0, 0x01, 0xF7}));
}

TEST_F(MidiPortsTest, MessageLongerThanTheReceiveBufferIsDroppedWithAReport) {
    openInput();
    // The limit counts F0 and F7, and it takes effect although receiving has already started.
    in.setReceiveBufferSize(10);
    Bytes tooLong{0xF0};
    // The new size includes the F0: 1 + 9 data bytes + F7 = 11.
    tooLong.resize(10, 0x11);
    tooLong.push_back(0xF7);                                                // 11 bytes
    Bytes fits{0xF0, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0xF7}; // 10 bytes
    peer.send(tooLong);
    peer.send(fits);
    settle();
    EXPECT_EQ(queuedEvents, 1);
    ASSERT_EQ(in.QueuedCount(), 1);
    EXPECT_EQ(in.OldestMessage().size(), 10u);
    ASSERT_EQ(inReports.list.size(), 1u);
    EXPECT_EQ(inReports.list[0].first, reportReceiveProblem);
}

TEST_F(MidiPortsTest, InputPortStateGoesClosedOpenReceivingOpenClosed) {
    EXPECT_EQ(in.PortState(), 0);
    in.setDeviceNumber(deviceOf("Sim"));
    ASSERT_TRUE(in.OpenPort());
    EXPECT_EQ(in.PortState(), 1);
    in.StartReceiving();
    EXPECT_EQ(in.PortState(), 2);
    // Stopping ends the receiving but leaves the port open.
    in.StopPort();
    EXPECT_EQ(in.PortState(), 1);
    in.ClosePort();
    EXPECT_EQ(in.PortState(), 0);
}

TEST_F(MidiPortsTest, ClosingDropsWhatArrivedButWasNotYetHandedOut) {
    openInput();
    peer.send({0xF0, 0x01, 0xF7});
    // Runs the transport without processEvents, so the message has arrived but was not handed out
    // when the port closes.
    loop->runUntilIdle();
    in.ClosePort();
    in.processEvents();
    EXPECT_EQ(queuedEvents, 0);
    EXPECT_EQ(in.QueuedCount(), 0);
}

TEST_F(MidiPortsTest, NothingLeavesBeforeSendAppended) {
    openOutput();
    out.setStatusByte(0xF0);
    out.setSysExText(text({0xF0, 0x42, 0x30, 0x46}));
    out.AppendSysEx();
    settle();
    EXPECT_TRUE(peerBytes.empty());
    out.SendAppended();
    settle();
    // The bytes leave just as given: the status byte F0 is not put in front a second time, and no
    // F7 is added.
    EXPECT_EQ(peerBytes, (Bytes{0xF0, 0x42, 0x30, 0x46}));
}

TEST_F(MidiPortsTest, AppendedPiecesLeaveAsOneMessageWithOneSendFinished) {
    openOutput();
    // A bank-sized message in pieces of 1000 data bytes, the first led by the
    // header and the last closed by F7.
    Bytes whole{0xF0, 0x42, 0x30, 0x46, 0x4C, 0x10, 0x00, 0x00};
    for (int i = 0; i < 84261; ++i) {
        // The remainder keeps data below 80h; a higher value would be a status byte and cut the
        // SysEx.
        whole.push_back(static_cast<std::uint8_t>(i % 0x80));
    }
    whole.push_back(0xF7);
    out.setStatusByte(0xF0);
    int pieces = 0;
    // Walks the data after the 8 header bytes. The first piece also takes the header and has 1008
    // bytes; the 85th has the last 261 data bytes and the F7.
    for (std::size_t s = 8; s < 8 + 84261; s += 1000) {
        const std::size_t e = std::min<std::size_t>(s + 1000, 8 + 84261);
        std::string piece(whole.begin() + static_cast<std::ptrdiff_t>(s == 8 ? 0 : s),
                          whole.begin() + static_cast<std::ptrdiff_t>(e));
        if (e == 8 + 84261) {
            piece.push_back(static_cast<char>(0xF7));
        }
        out.setSysExText(piece);
        out.AppendSysEx();
        ++pieces;
    }
    EXPECT_EQ(pieces, 85);
    out.SendAppended();
    settle();
    ASSERT_EQ(peerMessages.size(), 1u);
    EXPECT_EQ(peerMessages[0], whole);
    EXPECT_EQ(finishedEvents, 1);
}

TEST_F(MidiPortsTest, OutputPortStateGoesClosedOpenBusyOpenClosed) {
    EXPECT_EQ(out.PortState(), 0);
    openOutput();
    EXPECT_EQ(out.PortState(), 1);
    out.setSysExText(std::string(2000, '\x01'));
    out.AppendSysEx();
    out.SendAppended();
    // Busy is checked only as neither closed nor open; its number is left free.
    EXPECT_NE(out.PortState(), 0);
    EXPECT_NE(out.PortState(), 1);
    // One tick does not carry all 2000 bytes, so the port has to stay busy and SendFinished has to
    // wait.
    loop->tick(); // part of it has gone: still busy
    out.processEvents();
    EXPECT_NE(out.PortState(), 1);
    EXPECT_EQ(finishedEvents, 0);
    settle();
    EXPECT_EQ(finishedEvents, 1);
    EXPECT_EQ(out.PortState(), 1);
    out.ClosePort();
    EXPECT_EQ(out.PortState(), 0);
}

TEST_F(MidiPortsTest, EverySendAppendedGetsItsOwnSendFinished) {
    openOutput();
    for (int i = 0; i < 3; ++i) {
        out.setSysExText(text({0xF0, i, 0xF7}));
        out.AppendSysEx();
        // The sends pile up without a settle between them, and they must not be merged into one.
        out.SendAppended();
    }
    settle();
    EXPECT_EQ(finishedEvents, 3);
    EXPECT_EQ(peerMessages.size(), 3u);
}

TEST_F(MidiPortsTest, StopPortDropsTheSendWithoutSendFinished) {
    openOutput();
    out.setSysExText(std::string(5000, '\x01'));
    out.AppendSysEx();
    out.SendAppended();
    loop->tick();
    // Part of the 5000 bytes has left by now. The rest is dropped, and the port stays open.
    out.StopPort();
    EXPECT_EQ(out.PortState(), 1);
    settle();
    EXPECT_EQ(finishedEvents, 0);
    EXPECT_LT(peerBytes.size(), 5000u);
}

TEST_F(MidiPortsTest, AFailedSendGivesAReportAndNoSendFinished) {
    openOutput();
    // Comes after opening, so that the send fails and not OpenPort.
    loop->failOutputs("the transport has gone");
    out.setSysExText(text({0xF0, 0x01, 0xF7}));
    out.AppendSysEx();
    out.SendAppended();
    settle();
    EXPECT_EQ(finishedEvents, 0);
    ASSERT_EQ(outReports.list.size(), 1u);
    EXPECT_EQ(outReports.list[0].first, reportSendFailed);
    // The report must carry the transport's own reason.
    EXPECT_NE(outReports.list[0].second.find("the transport has gone"), std::string::npos);
}

TEST_F(MidiPortsTest, SendingOnAClosedPortIsReported) {
    out.setSysExText(text({0xF0, 0x01, 0xF7}));
    out.AppendSysEx();
    out.SendAppended();
    out.SendShortMessage();
    out.processEvents();
    EXPECT_EQ(finishedEvents, 0);
    // Three calls on the closed port give two reports, and no SendFinished comes.
    ASSERT_EQ(outReports.list.size(), 2u);
    EXPECT_EQ(outReports.list[0].first, reportNotOpen);
}

struct ShortCase {
    int status, data1, data2;
    Bytes expected;
};

// MidiPortsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShortMessageTest : public MidiPortsTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortMessageTest, GoesOutWithTheDataBytesItsStatusNeeds) {
    openOutput();
    const auto& c = GetParam();
    out.setStatusByte(c.status);
    out.setDataByte1(c.data1);
    out.setDataByte2(c.data2);
    out.SendShortMessage();
    settle();
    EXPECT_EQ(peerBytes, c.expected);
    // SendFinished belongs to SendAppended; a short message raises none.
    EXPECT_EQ(finishedEvents, 0);
}

// Statuses 9x and 8x take two data bytes. C3 takes one, so the 99 is left out, and FE takes none.
// The channel in the low four bits is kept.
INSTANTIATE_TEST_SUITE_P(Statuses, ShortMessageTest,
                         ::testing::Values(ShortCase{0x90, 60, 100, {0x90, 60, 100}},
                                           ShortCase{0x8F, 60, 40, {0x8F, 60, 40}},
                                           ShortCase{0xC3, 5, 99, {0xC3, 5}},
                                           ShortCase{0xFE, 1, 2, {0xFE}}));

TEST_F(MidiPortsTest, EveryByteValuePassesUnchangedOnTheWayOut) {
    openOutput();
    std::string all;
    // Starts with a zero byte, so the length has to come from the string and not from a
    // terminator. The content is no valid message and still has to pass.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    out.setSysExText(all);
    out.AppendSysEx();
    out.SendAppended();
    settle();
    EXPECT_EQ(peerBytes, bytesOf(all));
}

TEST_F(MidiPortsTest, BytesAbove7FhComeBackUnchangedInTheText) {
    openInput();
    peer.send({0xF0, 0x00, 0x7F, 0xF7, 0xB5, 0x07, 0x7F, 0xE0, 0x00, 0x40});
    settle();
    // The ten bytes sent in one go split into a SysEx, a controller change and a pitch bend.
    ASSERT_EQ(in.QueuedCount(), 3);
    EXPECT_EQ(in.OldestMessage(), text({0xF0, 0x00, 0x7F, 0xF7}));
    in.DropOldest();
    EXPECT_EQ(in.OldestMessage(), text({0xB5, 0x07, 0x7F}));
    in.DropOldest();
    EXPECT_EQ(in.OldestMessage(), text({0xE0, 0x00, 0x40}));
}

TEST_F(MidiPortsTest, OwnPortOpensWithoutAnyDeviceAndTakesWhatIsSent) {
    // The own port needs no entry in the device list, and what is sent to it shows up in
    // ownPortBytes.
    out.setDeviceNumber(-1);
    ASSERT_TRUE(out.OpenPort());
    out.setSysExText(text({0xF0, 0x05, 0xF7}));
    out.AppendSysEx();
    out.SendAppended();
    settle();
    EXPECT_EQ(loop->ownPortBytes(), (Bytes{0xF0, 0x05, 0xF7}));
    EXPECT_EQ(finishedEvents, 1);
}

TEST(MidiSystemTest, NoBackendMeansNoDevicesAndOpenFailsWithAReport) {
    auto system = std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{});
    MIDIOutput out(system);
    Reports reports;
    reports.attach(out);
    EXPECT_EQ(out.DeviceCount(), 0);
    // Even the own port needs a backend to provide it, so -1 fails here too.
    out.setDeviceNumber(-1);
    EXPECT_FALSE(out.OpenPort());
    out.processEvents();
    EXPECT_EQ(reports.list.size(), 1u);
}

TEST(MidiSystemTest, BackendsKeepTheirOrderAndEachIsSortedByName) {
    auto first = std::make_shared<LoopbackBackend>();
    first->addPort("Zeta");
    first->addPort("Alpha");
    auto second = std::make_shared<LoopbackBackend>();
    second->addPort("Beta");
    MidiSystem system({first, second});
    std::vector<std::string> names;
    for (const auto& d : system.outputs()) {
        names.push_back(d.port.name);
    }
    // Sorting stays within a backend: "Beta" comes after "Zeta" because its backend was given
    // second.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Zeta", "Beta"}));
}

} // namespace
} // namespace tw
