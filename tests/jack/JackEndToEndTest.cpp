// The ports end to end over a real JACK server of the test's own, with the
// simulated instrument as a second JACK client.

#include "JackServer.h"
#include "MidiTestHelpers.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiPorts.h"
#include "sim/JackSimulatedZ1.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <thread>

namespace tw {
namespace {

using namespace std::chrono_literals;
using test::SimulatedZ1;

// The input port hands out messages as strings. Built from the iterators, the string keeps zero
// bytes, so a comparison covers the whole dump.
std::string textOf(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Puts the program's ports on one side of a JACK server and the simulated instrument on the other,
// and counts what the port handlers report. The server is the first member and so is destroyed
// last, after every client. The handlers write to members declared after the ports, which are
// destroyed before them; for that reason TearDown drops the ports itself.
class JackEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body but still runs TearDown, which copes with ports
        // that were not made, since resetting an empty pointer does nothing.
        ASSERT_TRUE(server.ready()) << "jackd could not be started";
        std::string error;
        ASSERT_TRUE(simClient.open(error)) << error;
        system = std::make_shared<MidiSystem>(
            std::vector<std::shared_ptr<midi::Backend>>{std::make_shared<midi::JackBackend>()});
        in = std::make_unique<MIDIInput>(system);
        out = std::make_unique<MIDIOutput>(system);
        in->MessageQueued = [this] { ++queued; };
        in->PortReport = [this](int, const std::string& t) { reports.push_back(t); };
        out->SendFinished = [this] { ++finished; };
        out->PortReport = [this](int, const std::string& t) { reports.push_back(t); };
    }
    void TearDown() override {
        // The ports go before the instrument's client, so its disappearance cannot be reported to
        // a port that is still alive.
        in.reset();
        out.reset();
        simClient.close();
    }

    void openBoth() {
        // Must hold the longest dump these tests receive, the 182939 bytes of all data.
        in->setReceiveBufferSize(200000);
        // The names cross over: our input listens to the instrument's output port, and our output
        // below feeds its input port.
        in->setDeviceNumber(test::deviceOf(*in, simClient.outputPortName()));
        ASSERT_TRUE(in->OpenPort());
        // 0xFE and 0xF8 are MIDI's active sensing and timing clock, which may turn up at any time
        // and would disturb a test that counts queued messages.
        in->setStatusFilter(0xFE, true);
        in->setStatusFilter(0xF8, true);
        in->StartReceiving();
        out->setDeviceNumber(test::deviceOf(*out, simClient.inputPortName()));
        ASSERT_TRUE(out->OpenPort());
    }

    // Raises the ports' events until `done` holds, for at most `limit`.
    template <typename Pred> bool pumpUntil(Pred done, std::chrono::milliseconds limit = 20s) {
        // The condition is tested before the time, so one that already holds returns true without
        // raising an event. With a condition that is never true the method becomes a plain pump
        // for the length of the limit, which several tests use to see that nothing more arrives.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Waits on the output port only, for at most 10 ms, so input events are handled no
            // later than about one such wait after they come in.
            out->waitForEvents(10ms);
            in->processEvents();
            out->processEvents();
        }
        return true;
    }

    // Appends a message as the senders do: whole, or in pieces of `piece` bytes.
    void sendInPieces(const Bytes& message, std::size_t piece) {
        out->setStatusByte(0xF0);
        for (std::size_t s = 0; s < message.size(); s += piece) {
            // Cuts the last piece to what is left: the 182939 bytes of an all data dump in pieces
            // of 1000 make 182 full pieces and one of 939. A message shorter than a piece goes in
            // one append.
            const std::size_t e = std::min(s + piece, message.size());
            out->setSysExText(std::string(message.begin() + static_cast<std::ptrdiff_t>(s),
                                          message.begin() + static_cast<std::ptrdiff_t>(e)));
            out->AppendSysEx();
        }
        out->SendAppended();
    }

    // Sums up the counters and reports for a wait that timed out, so a failure shows which side
    // stopped.
    std::string state() {
        std::string s = "finished " + std::to_string(finished) + ", queued " +
                        std::to_string(queued) + ", instrument received " +
                        std::to_string(sim.received().size()) + ", reports:";
        for (const auto& r : reports) {
            s += " [" + r + "]";
        }
        return s;
    }

    test::JackServer server;
    SimulatedZ1 sim{1};
    test::JackSimulatedZ1 simClient{sim};
    std::shared_ptr<MidiSystem> system;
    std::unique_ptr<MIDIInput> in;
    std::unique_ptr<MIDIOutput> out;
    int queued = 0;
    int finished = 0;
    std::vector<std::string> reports;
};

TEST_F(JackEndToEndTest, BankRequestIsAnsweredByOneIntactBankDump) {
    openBoth();
    sendInPieces({0xF0, 0x42, 0x30, 0x46, 0x1C, 0x11, 0x00, 0x00, 0xF7}, 1000);
    // The answer and the end of the send come from two different ports in no fixed order, so both
    // are awaited before either is checked.
    ASSERT_TRUE(pumpUntil([&] { return queued >= 1 && finished >= 1; })) << state();
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(in->QueuedCount(), 1);
    const std::string got = in->OldestMessage();
    EXPECT_EQ(got.size(), 84270u);
    EXPECT_EQ(got, textOf(sim.dump(SimulatedZ1::Dump::BankB)));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(JackEndToEndTest, AllDataDumpFromThePanelArrivesAsOneIntactMessage) {
    openBoth();
    sim.send(SimulatedZ1::Dump::AllData);
    ASSERT_TRUE(pumpUntil([&] { return queued >= 1; })) << state();
    ASSERT_EQ(in->QueuedCount(), 1);
    EXPECT_EQ(in->OldestMessage().size(), 182939u);
    EXPECT_EQ(in->OldestMessage(), textOf(sim.dump(SimulatedZ1::Dump::AllData)));
}

class JackSendTest : public JackEndToEndTest,
                     public ::testing::WithParamInterface<SimulatedZ1::Dump> {};

TEST_P(JackSendTest, DumpSentIn1000BytePiecesArrivesIntactWithOneSendFinished) {
    openBoth();
    // A second instrument makes the dump, so the one behind the client holds only what really
    // travelled through the server.
    SimulatedZ1 source{1};
    const Bytes dump = source.dump(GetParam());
    sendInPieces(dump, 1000);
    // The end of the send and the arrival at the instrument are seen in different clients, and
    // either may come first.
    ASSERT_TRUE(pumpUntil([&] { return finished >= 1 && !sim.received().empty(); })) << state();
    // A second SendFinished or a stray message would come after the first, so the counts are taken
    // only after this further pumping.
    pumpUntil([] { return false; }, 200ms); // nothing more may follow
    EXPECT_EQ(finished, 1);
    const auto got = sim.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].valid) << got[0].problem;
    EXPECT_EQ(got[0].message.size(), SimulatedZ1::dumpLength(GetParam()));
    EXPECT_EQ(got[0].message, dump);
}

INSTANTIATE_TEST_SUITE_P(BankAndAllData, JackSendTest,
                         ::testing::Values(SimulatedZ1::Dump::BankA, SimulatedZ1::Dump::AllData));

TEST_F(JackEndToEndTest, ServerKilledDuringASendGivesAReportAndNoSendFinished) {
    openBoth();
    // A message far longer than any dump takes several seconds, so the server
    // surely ends while it is under way.
    sendInPieces(test::sysExOf(20'000'000), 1000);
    // Lets the transfer get under way, so the server dies in the middle of it and not before the
    // first byte.
    pumpUntil([] { return false; }, 300ms);
    EXPECT_NE(out->PortState(), 1); // still busy
    server.kill();
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }, 10s)) << state();
    EXPECT_EQ(finished, 0);
    out->StopPort();
    out->ClosePort(); // returns: nothing waits for the dead server
    in->ClosePort();
    EXPECT_EQ(out->PortState(), 0);
    // Checked once more because stopping and closing the port must not raise a late SendFinished
    // for the broken message.
    EXPECT_EQ(finished, 0);
}

TEST_F(JackEndToEndTest, OurOwnClientsAreNotInTheDeviceLists) {
    openBoth();
    const int n = out->DeviceCount();
    for (int i = 0; i < n; ++i) {
        out->setDeviceNumber(i);
        // With a start position of 0, rfind can match only at the front of the name, so this tests
        // the prefix and accepts the word further on.
        EXPECT_EQ(out->DeviceName().rfind("Tonewright", 0), std::string::npos) << out->DeviceName();
    }
}

// Sends nothing back; only lets the intruder's endpoint report.
class NullSink : public midi::OutputSink {
public:
    void sent(std::uint64_t) override {}
    void failed(const std::string&) override {}
};

// The connections of a port, seen from a client of the test's own.
std::vector<std::string> connectionsOf(const std::string& port) {
    std::vector<std::string> names;
    // JackNoStartServer makes the open fail when no server runs, instead of starting another one.
    // The caller then gets an empty list.
    jack_client_t* c = jack_client_open("Observer", JackNoStartServer, nullptr);
    if (c == nullptr) {
        return names;
    }
    if (jack_port_t* p = jack_port_by_name(c, port.c_str())) {
        // JACK returns null for a port without connections; otherwise the array ends with a null
        // pointer and belongs to the caller, who frees it with jack_free.
        if (const char** all = jack_port_get_all_connections(c, p)) {
            for (const char** n = all; *n != nullptr; ++n) {
                names.emplace_back(*n);
            }
            jack_free(all);
        }
    }
    jack_client_close(c);
    return names;
}

TEST_F(JackEndToEndTest, AnotherProgramConnectedToOurInputIsCutOffAndNotHeard) {
    openBoth();
    midi::JackBackend intruderBackend("Intruder", false);
    NullSink sink;
    const midi::PortInfo ourInput{"Tonewright in:in", "Tonewright in:in", false};
    std::string error;
    auto intruder = intruderBackend.openOutput(&ourInput, sink, error);
    ASSERT_NE(intruder, nullptr) << error;
    // Our input drops the connection it did not ask for.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::vector<std::string> connections;
    // Waits for exactly one connection, the one to the instrument. An empty list does not end the
    // loop either, so losing the wanted connection along with the intruder's fails the check
    // below.
    do {
        std::this_thread::sleep_for(20ms);
        connections = connectionsOf("Tonewright in:in");
    } while (connections != std::vector<std::string>{simClient.outputPortName()} &&
             std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(connections, std::vector<std::string>{simClient.outputPortName()});

    // Sent after the cut, and given time to arrive before the instrument sends its patch. If it
    // still got through, the queue would hold two messages, or the oldest would not be the patch
    // dump.
    intruder->send(1, {0xF0, 0x42, 0x30, 0x46, 0x40, 0x66, 0xF7});
    pumpUntil([] { return false; }, 200ms);
    sim.send(SimulatedZ1::Dump::Patch);
    ASSERT_TRUE(pumpUntil([&] { return queued >= 1; })) << state();
    pumpUntil([] { return false; }, 200ms);
    ASSERT_EQ(in->QueuedCount(), 1);
    EXPECT_EQ(in->OldestMessage(), textOf(sim.dump(SimulatedZ1::Dump::Patch)));
}

} // namespace
} // namespace tw
