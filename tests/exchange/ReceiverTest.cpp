// Requests, Listen and received dumps end to end: the receiver's ports over the
// loopback, the simulated instrument behind them, the load life cycle above.

#include "exchange/Receiver.h"

#include "ExchangeFixture.h"
#include "MidiTestHelpers.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/midi/MidiPorts.h"
#include "sim/SimulatedZ1.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::SimulatedZ1;
using Dump = SimulatedZ1::Dump;
using Misbehaviour = SimulatedZ1::Misbehaviour;

// Differs from the input channel of 1 set in the fixture, so a channel taken over from a received
// header can be told from the starting value. In a header it appears as 30h + 5 - 1 = 34h.
constexpr int simChannel = 5;

// Joins the receiver to a simulated instrument. A request leaves through out, crosses the loopback
// to peer and reaches sim, whose answer comes back the same way to in. Nothing moves until a test
// runs the loop, which lets it set up misbehaviour or queue several messages first.
class ReceiverTest : public test::ExchangeFixture {
protected:
    ReceiverTest()
        : loop(std::make_shared<midi::LoopbackBackend>()), peer(loop->addPort("Z1")),
          system(std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop})),
          in(std::make_unique<MIDIInput>(system)), out(std::make_unique<MIDIOutput>(system)) {
        test::attach(sim, peer);
        loop->setBytesPerTick(8192);
        settings.midiInDevice = test::deviceOf(*in, "Z1");
        settings.midiOutDevice = test::deviceOf(*out, "Z1");
        settings.midiInChannel = 1;
        settings.midiOutChannel = simChannel;
        receiver.attachPorts();
        receiver.doInitMIDI();
    }

    // Carries everything under way and raises the events: the end of a send
    // first, as a request has gone out before its answer arrives.
    void pump() {
        // The instrument answers while the loop runs, so this one call carries a request out and
        // its dump back. The receiver hears of it when the events are processed below.
        loop->runUntilIdle();
        out->processEvents();
        in->processEvents();
    }

    // Goes past the simulated instrument and puts raw bytes on the line, for messages of lengths
    // or headers that it would not send itself.
    void sendFromInstrument(const Bytes& message) { peer.send(message); }

    // Searches the whole history of the status line. Several texts follow one another within a
    // single pump, so ui.status would show no more than the last.
    bool statusShown(const std::string& text, VbColour colour) const {
        for (const auto& e : ui.events) {
            if (e.kind == test::UiEvent::Status && e.text == text && e.colour == colour) {
                return true;
            }
        }
        return false;
    }
    bool messageShown(const std::string& text) const {
        for (const auto& e : ui.events) {
            if (e.kind == test::UiEvent::Message && e.text == text) {
                return true;
            }
        }
        return false;
    }
    // For tests that care whether a service was called at all. Where the order or the absence of
    // other calls matters, services.calls is compared as a whole.
    bool called(const std::string& call) const {
        return std::find(services.calls.begin(), services.calls.end(), call) !=
               services.calls.end();
    }

    // Members are built in the order declared and destroyed in reverse. The instrument comes first
    // and so outlives the loopback it is attached to; loop must precede peer, which is a reference
    // obtained from it.
    SimulatedZ1 sim{simChannel};
    std::shared_ptr<midi::LoopbackBackend> loop;
    midi::LoopbackBackend::Peer& peer;
    std::shared_ptr<MidiSystem> system;
    std::unique_ptr<MIDIInput> in;
    std::unique_ptr<MIDIOutput> out;
    HeldDump held;
    // Comes last because it is built from the held dump and both ports above, and it is destroyed
    // before them. The tests go on using in and out, so the receiver does not take them over.
    Receiver receiver{context, cycle, held, services, in, out};
};

struct RequestCase {
    int option;
    Bytes tail; // after F0 42 3n 46
    DataKind kind;
    // The dump's name in the status line. Kinds can share it: banks A and B both read "bank".
    const char* received;
    std::size_t length;
};

class ReceiverRequestTest : public ReceiverTest,
                            public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ReceiverRequestTest, AnsweredAndLoadedAsReceived) {
    const RequestCase& c = GetParam();
    // A path left from an earlier item. Received data belongs to no file, so the load has to empty
    // it, or a later save could go to the old file.
    load.filePath(c.kind) = "old.syx";
    receiver.doSendRequest(c.option);
    // pendingRequest holds the option plus one, because option numbers start at 0 and 0 has to
    // mean that nothing is pending.
    EXPECT_EQ(receiver.pendingRequest, c.option + 1);
    pump();

    Bytes expected{0xF0, 0x42, 0x34, 0x46};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    ASSERT_EQ(sim.requests().size(), 1u);
    EXPECT_EQ(sim.requests()[0], expected);
    EXPECT_EQ(requestMessage(c.option, simChannel), expected);

    const std::string requested = requestStatusText(c.option);
    EXPECT_TRUE(statusShown(requested, colourWaiting));
    EXPECT_TRUE(statusShown(requested, colourResult)); // the request has gone out
    // The load's own end empties the status line again.
    EXPECT_TRUE(statusShown(std::string("Received ") + c.received + " data", colourResult));
    EXPECT_TRUE(messageShown(std::to_string(c.length) + " bytes"));

    EXPECT_TRUE(load.loadedFlags[c.kind]);
    // Not saved, although nothing was edited: this is the state in which doPreLoad asks before the
    // patch is replaced.
    EXPECT_FALSE(load.savedFlags[c.kind]);
    EXPECT_FALSE(load.changedFlags[c.kind]);
    EXPECT_TRUE(load.filePath(c.kind).empty());
    // Started at 1; the channel was taken from the header of the answer, where 34h means channel
    // 5.
    EXPECT_EQ(settings.midiInChannel, simChannel);
    EXPECT_EQ(receiver.pendingRequest, 0);
    EXPECT_EQ(in->PortState(), 0);  // one dump per request
    EXPECT_EQ(out->PortState(), 1); // stopped, left open
    EXPECT_TRUE(ui.boxes().empty());
}

// One case for each option. A and B of a pair differ in a single byte, 10h against 11h, and their
// answers have equal lengths, so the length alone cannot tell which bank has arrived.
INSTANTIATE_TEST_SUITE_P(
    EveryOption, ReceiverRequestTest,
    ::testing::Values(
        RequestCase{requestCurrentPatch, {0x10, 0x00, 0xF7}, kindPatch, "patch", 666},
        RequestCase{requestBankA, {0x1C, 0x10, 0x00, 0x00, 0xF7}, kindBankA, "bank", 84270},
        RequestCase{requestBankB, {0x1C, 0x11, 0x00, 0x00, 0xF7}, kindBankB, "bank", 84270},
        RequestCase{requestCurrentMulti, {0x19, 0x00, 0xF7}, kindMultiset, "single multi", 245},
        RequestCase{
            requestMultiBankA, {0x1D, 0x10, 0x00, 0x00, 0xF7}, kindMultiBankA, "multi A/B", 3814},
        RequestCase{
            requestMultiBankB, {0x1D, 0x11, 0x00, 0x00, 0xF7}, kindMultiBankB, "multi A/B", 3814},
        RequestCase{
            requestCurrentPattern, {0x36, 0x00, 0xF7}, kindArpPattern, "single arpeggiator", 300},
        RequestCase{
            requestPatternBank, {0x34, 0x10, 0x00, 0xF7}, kindArpBank, "arpeggiator", 5860}));

TEST(RequestTexts, CaptionsAndStatusTexts) {
    EXPECT_EQ(requestStatusText(requestCurrentPatch), "Current patch data requested - please wait");
    EXPECT_EQ(requestStatusText(requestBankA), "Bank A data requested - see progress bar on Z1");
    EXPECT_EQ(requestStatusText(requestBankB), "Bank B data requested - please wait");
    EXPECT_EQ(requestStatusText(requestPatternBank), "Pattern bank data requested - please wait");
    EXPECT_EQ(requestCaption(requestMultiBankA), "Multibank A");
    EXPECT_EQ(requestCaption(requestCurrentPattern), "Current pattern");
    // 8 and -1 lie just outside the options on either side and give an empty message.
    EXPECT_TRUE(requestMessage(8, 1).empty());
    EXPECT_TRUE(requestMessage(-1, 1).empty());
    // Channel 16 puts 3Fh in every request's third byte.
    for (int option = 0; option < requestOptionCount; ++option) {
        EXPECT_EQ(requestMessage(option, 16)[2], 0x3F);
    }
}

// A dump's kind is looked up by exact length, not by range. A patch may have 666 or 668 bytes but
// not 667, a single multi 245 or 248 but not 246. One byte short of a bank is not recognised
// either.
TEST(DumpKinds, ExactLengthsOnly) {
    const std::vector<std::pair<std::size_t, DumpKind>> cases{
        {182939, dumpAllZ1},      {168531, dumpAllProgram},   {84270, dumpBank},
        {666, dumpPatch},         {668, dumpPatch},           {7617, dumpAllMulti},
        {3814, dumpMultiBank},    {245, dumpSingleMulti},     {248, dumpSingleMulti},
        {5860, dumpArpeggiator},  {300, dumpSingleArp},       {483, dumpGlobalOrMidi},
        {966, dumpGlobalAndMidi}, {200, dumpNotRecognised},   {667, dumpNotRecognised},
        {246, dumpNotRecognised}, {84269, dumpNotRecognised}, {0, dumpNotRecognised}};
    for (const auto& [length, kind] : cases) {
        EXPECT_EQ(receivedDumpKind(length), kind) << length;
    }
    EXPECT_EQ(dumpKindName(dumpGlobalAndMidi), "global & MIDI");
    EXPECT_EQ(dumpKindName(dumpAllZ1), "all Z1");
}

TEST_F(ReceiverTest, ListenWaitsAndShortMessagesAreCountedAndIgnored) {
    receiver.doListen();
    EXPECT_EQ(ui.status, "Waiting for SysEx data");
    EXPECT_EQ(ui.statusColour, colourWaiting);
    sendFromInstrument(test::sysExOf(12));
    sendFromInstrument(Bytes{0x90, 0x3C, 0x40});
    sendFromInstrument(test::sysExOf(199));
    pump();
    // The total is 12 + 3 + 199 = 214 bytes. 199 is the longest length still ignored, and ignoring
    // a message leaves the input open.
    EXPECT_EQ(ui.message, "Last message 199 bytes (ignored). 3 messages 214 bytes");
    EXPECT_EQ(receiver.ignoredMessageCount, 3);
    EXPECT_GT(in->PortState(), 0);

    // 200 bytes are taken, though of no known length: the input keeps listening.
    sendFromInstrument(test::sysExOf(200));
    pump();
    EXPECT_EQ(ui.message, "Unrecognised block 200 bytes");
    EXPECT_EQ(ui.status, "Waiting for SysEx data");
    // Taking a message starts the count of ignored ones afresh, even when its length is unknown.
    EXPECT_EQ(receiver.ignoredMessageCount, 0);
    EXPECT_EQ(receiver.ignoredByteCount, 0);
    EXPECT_GT(in->PortState(), 0);

    // And takes the next dump.
    sim.send(Dump::Patch);
    pump();
    EXPECT_TRUE(load.loadedFlags[kindPatch]);
    // A recognised dump ends listening, unlike the ignored and unrecognised messages before it.
    EXPECT_EQ(in->PortState(), 0);
}

// Calls the handler directly with an empty queue. This happens in practice when one event has
// already taken the messages of several, as in the test of 25 blocks.
TEST_F(ReceiverTest, AnEventWithNothingQueuedCountsAsAnEmptyIgnoredMessage) {
    receiver.doListen();
    receiver.onMessageQueued();
    EXPECT_EQ(ui.message, "Last message 0 bytes (ignored). 1 messages 0 bytes");
}

TEST_F(ReceiverTest, TwentyFiveBlocksAtOnceEndInTheTwentiethElement) {
    receiver.doListen();
    for (std::size_t i = 1; i <= 25; ++i) {
        // Lengths 201 to 225 are long enough to be taken and match no known dump. Each length is
        // different, so the size of an element tells which block it holds.
        sendFromInstrument(test::sysExOf(200 + i));
    }
    loop->runUntilIdle();
    in->processEvents();
    EXPECT_EQ(receiver.receivedBlocks[1].size(), 201u);
    EXPECT_EQ(receiver.receivedBlocks[19].size(), 219u);
    // Blocks 1 to 19 keep their own elements. From the twentieth on, each block overwrites element
    // 20, which leaves the last one, 200 + 25 = 225 bytes.
    EXPECT_EQ(receiver.receivedBlocks[20].size(), 225u);
    EXPECT_TRUE(messageShown("Unrecognised block 225 bytes"));
    // The other 24 events find their messages taken already.
    EXPECT_EQ(ui.message, "Last message 0 bytes (ignored). 24 messages 0 bytes");
}

// A known length with a wrong header is treated differently from an unknown length: it brings a
// message box and closes the input instead of leaving it listening. The channel is taken over all
// the same.
TEST_F(ReceiverTest, ARefusedHeaderLoadsNothingButKeepsTheChannelAndClosesTheInput) {
    sim.misbehave(Misbehaviour::WrongFunction);
    receiver.doSendRequest(requestCurrentPatch);
    pump();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Problem with SysEx header");
    EXPECT_FALSE(load.loadedFlags[kindPatch]);
    EXPECT_EQ(settings.midiInChannel, simChannel);
    EXPECT_EQ(in->PortState(), 0);
    EXPECT_EQ(receiver.pendingRequest, 0);
}

TEST_F(ReceiverTest, MisbehavingAnswers) {
    // Unanswered: the request stays pending and the input open.
    sim.misbehave(Misbehaviour::NoAnswer);
    receiver.doSendRequest(requestCurrentMulti);
    pump();
    EXPECT_EQ(receiver.pendingRequest, requestCurrentMulti + 1);
    EXPECT_GT(in->PortState(), 0);
    EXPECT_FALSE(load.loadedFlags[kindMultiset]);

    // One byte short: not a known length, nothing loaded, still listening.
    sim.misbehave(Misbehaviour::WrongLength);
    // Requested again while the first request is still pending; an unanswered request does not
    // block the next.
    receiver.doSendRequest(requestCurrentMulti);
    pump();
    // A single multi has 245 bytes, so one byte short gives 244.
    EXPECT_EQ(ui.message, "Unrecognised block 244 bytes");
    EXPECT_FALSE(load.loadedFlags[kindMultiset]);
    EXPECT_GT(in->PortState(), 0);

    // Clock and sensing inside the dump are filtered out: it loads.
    sim.misbehave(Misbehaviour::RealTimeInside);
    receiver.doSendRequest(requestCurrentMulti);
    pump();
    EXPECT_TRUE(load.loadedFlags[kindMultiset]);
    EXPECT_TRUE(statusShown("Received single multi data", colourResult));
}

// Data bytes inside a SysEx message must have the high bit clear. The check is confined to the
// flag: whatever becomes of the damaged message, it must not end up as the current patch.
TEST_F(ReceiverTest, AStrayHighBitNeverLoadsABrokenPatch) {
    sim.misbehave(Misbehaviour::StrayHighBit);
    receiver.doSendRequest(requestCurrentPatch);
    pump();
    EXPECT_FALSE(load.loadedFlags[kindPatch]);
}

TEST_F(ReceiverTest, TwoDumpsBackToBackLoadOnce) {
    sim.misbehave(Misbehaviour::TwoDumps);
    receiver.doSendRequest(requestCurrentPatch);
    pump();
    EXPECT_TRUE(load.loadedFlags[kindPatch]);
    EXPECT_TRUE(statusShown("Received patch data", colourResult));
    EXPECT_EQ(in->QueuedCount(), 0);
    EXPECT_EQ(in->PortState(), 0);
    // The first dump leaves an unsaved patch, so loading the second would have raised the save
    // question. No box shows that the second was dropped.
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ReceiverTest, OfAPatchAndAMultisetQueuedTogetherTheFirstIsLoaded) {
    receiver.doListen();
    // An unrecognised block ahead of the real dumps is passed over. Of the dumps that follow, the
    // first in order of arrival is loaded, not the latest.
    sendFromInstrument(test::sysExOf(230));
    sim.send(Dump::Multiset);
    sim.send(Dump::Patch);
    loop->runUntilIdle();
    in->processEvents();
    EXPECT_TRUE(statusShown("Received single multi data", colourResult));
    EXPECT_TRUE(load.loadedFlags[kindMultiset]);
    EXPECT_FALSE(load.loadedFlags[kindPatch]);
}

TEST_F(ReceiverTest, ABankBDumpReplacesBankBWhateverTheScreen) {
    // Set to the other bank on purpose: the bank is to come from the dump, not from what is on
    // display.
    screen.currentScreen = screenBankA;
    receiver.doListen();
    sim.send(Dump::BankB);
    pump();
    EXPECT_TRUE(load.loadedFlags[kindBankB]);
    EXPECT_FALSE(load.loadedFlags[kindBankA]);
    EXPECT_EQ(buffers.currentBank, kindBankB);
}

TEST_F(ReceiverTest, AnAllProgramAnswerToABankRequestIsCutToThatBank) {
    sim.answerBankWithAllProgram(true);
    std::string statusWhileUnpacking;
    // Records the status at the moment of unpacking. Read after the pump, it would show a later
    // text.
    services.whenUnpacked = [&] { statusWhileUnpacking = ui.status; };
    receiver.doSendRequest(requestBankB);
    pump();
    // The unpacking runs while "Extracting" shows; "Converting" follows it.
    EXPECT_EQ(statusWhileUnpacking, "Extracting bank B");
    // The bank is cut out by way of the pending request, where 1 stands for bank B, and the large
    // dump dialog is not opened. The held dump still keeps the whole length received.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"unpack", "extract 1"}));
    EXPECT_FALSE(called("largedump"));
    EXPECT_EQ(held.miscDumpLength, allProgramDumpSize);
    EXPECT_EQ(held.miscOrigin, miscReceived);
    EXPECT_TRUE(statusShown("Received all program data", colourResult));
    EXPECT_TRUE(statusShown("Extracting bank B", colourResult));
    EXPECT_TRUE(statusShown("Converting bank B", colourResult));
    // The length of the single bank, not of the all program dump it was cut from (168531 bytes).
    EXPECT_EQ(ui.message, "84270 bytes");
    EXPECT_EQ(receiver.pendingRequest, 0);
    EXPECT_EQ(in->PortState(), 0);
}

// doListen leaves the pending request standing. The dump that arrives later is therefore still
// taken as the answer to it and cut to bank A (extract 0) instead of going to the dialog.
TEST_F(ReceiverTest, AnUnansweredBankRequestStillCutsALaterListenedAllProgramDump) {
    sim.misbehave(Misbehaviour::NoAnswer);
    receiver.doSendRequest(requestBankA);
    pump();
    receiver.doListen();
    sim.send(Dump::AllProgram);
    pump();
    EXPECT_TRUE(called("extract 0"));
    EXPECT_FALSE(called("largedump"));
}

// Length alone is not enough for a large dump: maker, model and function code must fit as well. A
// mismatch in one of them leaves the held dump, the bank and the services untouched, and the input
// goes on listening.
TEST_F(ReceiverTest, AForeignMessageOfALargeDumpsLengthIsUnrecognisedAndChangesNothing) {
    struct Case {
        const char* what;
        std::size_t size;
        Bytes head;
    };
    const Case cases[] = {
        {"another maker", 168531, {0xF0, 0x41, 0x10, 0x42, 0x12}},
        {"all data's function code", 168531, {0xF0, 0x42, 0x34, 0x46, 0x50}},
        {"another model", 182939, {0xF0, 0x42, 0x34, 0x47, 0x50}},
        {"a patch's function code", 483, {0xF0, 0x42, 0x34, 0x46, 0x40}},
    };
    for (const Case& c : cases) {
        // A small recognisable dump marked as coming from a file, so that overwriting its bytes,
        // length or origin would show.
        held.miscDump = {0xF0, 0xF7};
        held.miscDumpLength = 2;
        held.miscOrigin = miscFromFile;
        services.calls.clear();
        sim.misbehave(Misbehaviour::NoAnswer);
        receiver.doSendRequest(requestBankA); // an all-program answer would replace bank A
        pump();
        Bytes message(c.size, 0x00);
        // Lays the header over a message of zeros, which keeps the length right while the header
        // is wrong.
        std::copy(c.head.begin(), c.head.end(), message.begin());
        message.back() = 0xF7;
        sendFromInstrument(message);
        pump();
        EXPECT_EQ(held.miscDump, (Bytes{0xF0, 0xF7})) << c.what;
        EXPECT_EQ(held.miscDumpLength, 2) << c.what;
        EXPECT_EQ(held.miscOrigin, miscFromFile) << c.what;
        EXPECT_TRUE(services.calls.empty()) << c.what;
        EXPECT_FALSE(load.loadedFlags[kindBankA]) << c.what;
        EXPECT_EQ(ui.message, "Unrecognised block " + std::to_string(c.size) + " bytes") << c.what;
        EXPECT_EQ(in->PortState(), 2) << c.what; // still listening
        // The input is still open at this point; closing it lets the next case start from a fresh
        // request.
        receiver.receiveReset();
    }
}

struct LargeCase {
    Dump dump;
    const char* name;
};

class ReceiverLargeDumpTest : public ReceiverTest,
                              public ::testing::WithParamInterface<LargeCase> {};

// Without a pending bank request a large dump is held byte for byte and handed to the dialog, the
// only service called. Listening ends as it does for a loaded item.
TEST_P(ReceiverLargeDumpTest, GoesToTheLargeDumpDialogAsReceived) {
    receiver.doListen();
    sim.send(GetParam().dump);
    pump();
    EXPECT_EQ(services.calls, std::vector<std::string>{"largedump"});
    EXPECT_EQ(held.miscDumpLength,
              static_cast<std::int32_t>(SimulatedZ1::dumpLength(GetParam().dump)));
    EXPECT_EQ(held.miscDump, sim.dump(GetParam().dump));
    EXPECT_EQ(held.miscOrigin, miscReceived);
    EXPECT_EQ(ui.status, std::string("Received ") + GetParam().name + " data");
    EXPECT_EQ(in->PortState(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLargeDump, ReceiverLargeDumpTest,
                         ::testing::Values(LargeCase{Dump::AllData, "all Z1"},
                                           LargeCase{Dump::AllProgram, "all program"},
                                           LargeCase{Dump::AllMulti, "all multi"},
                                           LargeCase{Dump::Global, "global/MIDI"},
                                           LargeCase{Dump::Midi, "global/MIDI"},
                                           LargeCase{Dump::GlobalAndMidi, "global & MIDI"}));

TEST_F(ReceiverTest, CancelAtSaveFirstLoadsNothingAndClosesTheInput) {
    load.loadedFlags[kindBankA] = true;
    load.changedFlags[kindBankA] = true;
    load.bankAFilePath = "mine.syx";
    ui.answer(resultCancel);
    receiver.doListen();
    sim.send(Dump::BankA);
    pump();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Save current Bank A first?");
    EXPECT_TRUE(load.changedFlags[kindBankA]);
    // A completed load would have emptied the path. Keeping it and the changed flag shows that
    // Cancel left bank A as it was, although the input is closed.
    EXPECT_EQ(load.bankAFilePath, "mine.syx");
    EXPECT_EQ(in->PortState(), 0);
}

TEST_F(ReceiverTest, ADumpArrivingDuringSaveFirstIsLoadedAfterTheQuestion) {
    load.loadedFlags[kindBankA] = true;
    load.changedFlags[kindBankA] = true;
    receiver.doListen();
    // Starts as true so that the test fails if the hook never runs.
    bool loadedMeanwhile = true;
    // Sends a whole dump and raises its events while the question is still open. The load must
    // wait, because the replacement in progress has not finished with the shared state.
    ui.whileBoxOpen = [&](const MessageBoxSpec&) {
        sim.send(Dump::Patch);
        pump();
        loadedMeanwhile = load.loadedFlags[kindPatch];
    };
    ui.answer(resultCancel);
    // Another replacement asks "Save current Bank A first?" while the dump comes in.
    cycle.guard.run([this] {
        load.loadCancelled = false;
        cycle.doPreLoad(kindBankA);
    });
    EXPECT_FALSE(loadedMeanwhile);
    EXPECT_TRUE(load.loadedFlags[kindPatch]);
    EXPECT_TRUE(statusShown("Received patch data", colourResult));
}

TEST_F(ReceiverTest, AMissingDeviceIsReportedWhenOpenedAndTheProgramGoesOn) {
    settings.midiInDevice = 9;
    receiver.doInitMIDI();
    receiver.doListen();
    pump();
    EXPECT_EQ(ui.statusColour, colourReport);
    EXPECT_FALSE(ui.status.empty());
    EXPECT_EQ(in->PortState(), 0);
}

// The report must not be covered by the waiting or requested text that normally follows. A request
// is given up when either port is missing: without an input its answer could not arrive, so
// nothing is sent and nothing stays pending.
TEST_F(ReceiverTest, AMissingDevicesReportIsWhatTheStatusLineKeeps) {
    struct Case {
        const char* what;
        int inDevice;
        int outDevice;
        const char* report;
    };
    // The single device found has number 0, so 7 is the missing one in each case.
    const Case cases[] = {
        {"listen", 7, 0, "MIDI input: MIDI device 7 is not available (1 devices found)"},
        {"request, input", 7, 0, "MIDI input: MIDI device 7 is not available (1 devices found)"},
        {"request, output", 0, 7, "MIDI output: MIDI device 7 is not available (1 devices found)"},
    };
    for (const Case& c : cases) {
        ui.clear();
        settings.midiInDevice = c.inDevice;
        settings.midiOutDevice = c.outDevice;
        if (std::string(c.what) == "listen") {
            receiver.doListen();
        } else {
            receiver.doSendRequest(requestCurrentPatch);
        }
        pump();
        EXPECT_EQ(ui.status, c.report) << c.what;
        EXPECT_EQ(ui.statusColour, colourReport) << c.what;
        EXPECT_EQ(receiver.pendingRequest, 0) << c.what;
        EXPECT_EQ(in->PortState(), 0) << c.what;
        EXPECT_TRUE(sim.requests().empty()) << c.what;
    }
}

// A finished request stops the output but leaves it open, so notes can follow without opening it
// again. The channel is passed apart from the status byte, which is given here as plain 90h or
// 80h.
TEST_F(ReceiverTest, NotesGoOutOnTheOpenOutput) {
    receiver.doSendRequest(requestCurrentPatch);
    pump();
    receiver.sendMIDIMessage(simChannel, 0x90, 60, 100);
    receiver.sendMIDIMessage(simChannel, 0x80, 60, 0);
    pump();
    EXPECT_EQ(sim.noteOns(), 1);
    EXPECT_EQ(sim.notePairs(), 1);
}

// Codes 0 and 8 leave the status line alone even when they carry a text; a failed send is shown in
// the report colour.
TEST_F(ReceiverTest, PortReportsShowTheirTextExceptCodesZeroAndEight) {
    receiver.onPortReport(0, "zero");
    receiver.onPortReport(8, "eight");
    EXPECT_TRUE(ui.status.empty());
    receiver.onPortReport(reportSendFailed, "MIDI output: gone");
    EXPECT_EQ(ui.status, "MIDI output: gone");
    EXPECT_EQ(ui.statusColour, colourReport);
}

TEST_F(ReceiverTest, ResetsCloseThePorts) {
    receiver.doSendRequest(requestCurrentPatch);
    // Set after the request but before the loop has run, so the request has not reached the
    // instrument yet and both ports are still open.
    sim.misbehave(Misbehaviour::NoAnswer);
    EXPECT_GT(in->PortState(), 0);
    EXPECT_GT(out->PortState(), 0);
    // The two resets are independent: this one closes the input and leaves the output open,
    // sendReset closes the output.
    receiver.receiveReset();
    EXPECT_EQ(in->PortState(), 0);
    EXPECT_GT(out->PortState(), 0);
    receiver.sendReset();
    EXPECT_EQ(out->PortState(), 0);
    receiver.doListen();
    receiver.resetGlobalMIDIAll();
    EXPECT_EQ(in->PortState(), 0);
    // Large enough for the longest dump, all Z1 with 182939 bytes, to arrive in one piece.
    EXPECT_EQ(in->ReceiveBufferSize(), 200000);
}

} // namespace
} // namespace tw
