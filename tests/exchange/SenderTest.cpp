// Send and the test tone, over the loopback to the simulated instrument, which
// checks every dump it receives and counts the notes.

#include "ExchangeFixture.h"
#include "MidiTestHelpers.h"
#include "sim/SimulatedZ1.h"

#include "exchange/DumpFrames.h"
#include "exchange/Sender.h"
#include "model/SysExCodec.h"
#include "platform/midi/LoopbackBackend.h"

namespace tw {
namespace {

using test::SimulatedZ1;

// Records what the sender asks of its timer and never fires by itself, so a test moves the tone
// forward by calling testToneStep.
struct FakeTimer : ToneTimer {
    int interval = 0;
    bool enabled = false;
    void setInterval(int ms) override { interval = ms; }
    void setEnabled(bool on) override { enabled = on; }
};

// Counted from 1, while the wire counts from 0: channel 5 gives 34h in a dump header, 94h for note
// on and 84h for note off.
constexpr int channel = 5;

// Joins real MIDI ports to the simulated instrument over one loopback port. A dump goes from
// sender to out, through loop to peer.onBytes, and from there into raw and sim. It moves only when
// deliver() runs, so a test can look at the state between handing a dump over and its end.
struct SenderTest : test::ExchangeFixture {
    SenderTest()
        : loop(std::make_shared<midi::LoopbackBackend>()), peer(loop->addPort("Z1")),
          system(std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop})) {
        test::attach(sim, peer);
        // Everything the program sends, byte for byte, before the instrument takes it.
        peer.onBytes = [this](std::span<const std::uint8_t> bytes) {
            // This handler receives the port's bytes, so it has to pass them on itself; otherwise
            // sim would get nothing.
            raw.insert(raw.end(), bytes.begin(), bytes.end());
            sim.receiveBytes(bytes);
        };
        // At this rate a bank of 84270 bytes takes 21 ticks and a patch of 666 bytes takes one.
        loop->setBytesPerTick(4096);
        in = std::make_unique<MIDIInput>(system);
        out = std::make_unique<MIDIOutput>(system);
        out->SendFinished = [this] {
            // The end of a dump is both counted and passed on. Without the second call the sender
            // would keep the dump as under way and refuse the next one.
            ++finished;
            sender.SendFinished();
        };
        out->PortReport = [this](int code, const std::string& text) {
            sender.outputReport(code, text);
        };
        // Looked up in out, so the port has to exist by now.
        settings.midiOutDevice = test::deviceOf(*out, "Z1");
        settings.midiOutChannel = channel;
        // timer is declared after sender, so it is handed over here, where both exist, and not in
        // the sender's constructor call.
        sender.setTimer(&timer);
        cycle.patchName = "Warm Pad";
        cycle.multisetName = "Split Set";
        cycle.arpPatternName = "Up Down";
        // A pattern with a tone on its one step.
        values.arpCurrent[30] = 1;
        values.arpCurrent[41] = 3;
        // Relies on the kinds being consecutive numbers from kindPatch to kindArpBank.
        for (int kind = kindPatch; kind <= kindArpBank; ++kind) {
            auto image = buffers.image(kind);
            for (std::size_t i = 0; i < image.size(); ++i) {
                // The cast keeps the low byte: for a kind of value 1, byte 10 is 371 - 256 = 115.
                // As 37 is odd, 256 bytes pass before the pattern repeats, and the kind shifts its
                // start, so a misplaced byte or the wrong image would show.
                image[i] = static_cast<std::uint8_t>(i * 37 + static_cast<std::size_t>(kind));
            }
        }
    }

    // Lets the loopback carry everything and raises the ports' events.
    void deliver() {
        // The order matters: the ports have events to raise only after the loopback has moved the
        // bytes. SendFinished and PortReport reach the sender from inside processEvents.
        loop->runUntilIdle();
        out->processEvents();
        in->processEvents();
    }

    // The 7-bit data the instrument must receive for a kind: a single item
    // packed from its current values, a bank from its stored data.
    Bytes expectedData(int kind) {
        // Packs into a copy, so working out the expectation does not alter the buffers that the
        // sender uses.
        DataBuffers own = buffers;
        packItem(tables, values, own, kind);
        auto image = own.image(kind);
        Bytes data(static_cast<std::size_t>(sevenBitLength(static_cast<int>(image.size()))));
        packSevenBit(image, data);
        return data;
    }

    std::vector<MessageBoxSpec> boxes() const { return ui.boxes(); }

    // A patch bank confirmed and handed to the output, not yet gone out; then
    // the patch screen, with the patch loaded.
    void startBankSend(int bankScreen, int bank) {
        // The bank's flag is for this send; the patch's flag is for what the test tries next, so
        // that a refusal cannot come from a missing patch.
        load.loadedFlags[bank] = true;
        load.loadedFlags[kindPatch] = true;
        screen.currentScreen = bankScreen;
        ui.answer(resultYes);
        sender.sendCurrent();
        // A failed ASSERT leaves only this helper: the calling test goes on, already marked as
        // failed, with the screen not switched.
        ASSERT_TRUE(sender.sendUnderWay());
        screen.currentScreen = screenPatch;
    }

    SimulatedZ1 sim{channel};
    // Declared before peer and system because both are initialised from it, and members are built
    // in the order of declaration.
    std::shared_ptr<midi::LoopbackBackend> loop;
    midi::LoopbackBackend::Peer& peer;
    std::shared_ptr<MidiSystem> system;
    std::unique_ptr<MIDIInput> in;
    std::unique_ptr<MIDIOutput> out;
    // Built while in and out are still null, since the constructor body fills them later. The
    // sender must therefore refer to the pointers themselves and not read them on construction.
    Sender sender{context, cycle, in, out};
    FakeTimer timer;
    // Grows over the whole test; tests clear it when they want to compare only what comes next.
    Bytes raw;
    int finished = 0;
};

struct SendCase {
    const char* name;
    int screen;
    int item; // multiScreenItem or arpScreenItem
    int kind;
    bool asks;
    Bytes header;
    std::size_t size;
    const char* sending;
    const char* sent;
};

// The headers match those of saved files except for the third byte, 34h for channel 5 in place of
// 30h. Sizes include F7, so bank A is 8 + 84261 + 1 = 84270 bytes. The names in the texts for
// single items come from cycle, set in the fixture.
const SendCase sendCases[] = {
    {"patch",
     screenPatch,
     0,
     kindPatch,
     false,
     {0xF0, 0x42, 0x34, 0x46, 0x40, 0x01},
     666,
     "Sending Warm Pad",
     "Warm Pad has been sent"},
    {"bankA",
     screenBankA,
     0,
     kindBankA,
     true,
     {0xF0, 0x42, 0x34, 0x46, 0x4C, 0x10, 0x00, 0x00},
     84270,
     "Sending Bank A - see progress bar on Z1",
     "Bank A has been sent"},
    {"bankB",
     screenBankB,
     0,
     kindBankB,
     true,
     {0xF0, 0x42, 0x34, 0x46, 0x4C, 0x11, 0x00, 0x00},
     84270,
     "Sending Bank B - see progress bar on Z1",
     "Bank B has been sent"},
    {"multiset",
     screenMulti,
     0,
     kindMultiset,
     false,
     {0xF0, 0x42, 0x34, 0x46, 0x49, 0x00},
     245,
     "Sending Split Set",
     "Split Set has been sent"},
    {"multiBankA",
     screenMulti,
     1,
     kindMultiBankA,
     true,
     {0xF0, 0x42, 0x34, 0x46, 0x4D, 0x00, 0x10, 0x00, 0x00},
     3814,
     "Sending multibank A (please wait)",
     "Multibank A has been sent"},
    {"multiBankB",
     screenMulti,
     2,
     kindMultiBankB,
     true,
     {0xF0, 0x42, 0x34, 0x46, 0x4D, 0x00, 0x11, 0x00, 0x00},
     3814,
     "Sending multibank B (please wait)",
     "Multibank B has been sent"},
    {"pattern",
     screenArp,
     0,
     kindArpPattern,
     false,
     {0xF0, 0x42, 0x34, 0x46, 0x6B, 0x00},
     300,
     "Sending Up Down",
     "Up Down has been sent"},
    {"arpBank",
     screenArp,
     1,
     kindArpBank,
     true,
     {0xF0, 0x42, 0x34, 0x46, 0x69, 0x10, 0x00},
     5860,
     "Sending Arpeggiator Bank (please wait)",
     "Arpeggiator Bank has been sent"},
};

class SendKindTest : public SenderTest, public ::testing::WithParamInterface<SendCase> {
protected:
    // Puts the row's item into the field of its own screen and zeroes the other, so that each row
    // selects exactly one kind.
    void showScreen(const SendCase& c) {
        screen.currentScreen = c.screen;
        screen.multiScreenItem = c.screen == screenMulti ? c.item : 0;
        screen.arpScreenItem = c.screen == screenArp ? c.item : 0;
        load.loadedFlags[c.kind] = true;
    }
};

TEST_P(SendKindTest, ArrivesIntactWithItsHeaderAndChannelAndShowsItsTexts) {
    const SendCase& c = GetParam();
    showScreen(c);
    if (c.asks) {
        ui.answer(resultYes);
    }
    sender.sendCurrent();
    // Checked before deliver(), while the dump has been handed over but has not gone; the "has
    // been sent" text may appear only after SendFinished.
    EXPECT_EQ(ui.status, c.sending);
    EXPECT_EQ(ui.statusColour, colourWaiting);
    EXPECT_EQ(ui.message, std::to_string(c.size) + " bytes on MIDI channel 5");
    EXPECT_EQ(ui.busy, c.asks); // a bank keeps the hourglass until it has gone
    deliver();

    const auto received = sim.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].valid) << received[0].problem;
    const Bytes& m = received[0].message;
    ASSERT_EQ(m.size(), c.size);
    EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), m.begin()));
    // Cuts off the header and the closing F7, which leaves just the seven-bit data.
    EXPECT_EQ(Bytes(m.begin() + static_cast<std::ptrdiff_t>(c.header.size()), m.end() - 1),
              expectedData(c.kind));
    EXPECT_EQ(m.back(), 0xF7);

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ui.status, c.sent);
    EXPECT_EQ(ui.statusColour, colourResult);
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(out->PortState(), 1); // stopped, still open for the next send
    EXPECT_TRUE(ui.scriptUsedUp());
}

// GoogleTest takes letters, digits and underscores in these names and needs them to be unique,
// which the name field of the rows provides.
INSTANTIATE_TEST_SUITE_P(Kinds, SendKindTest, ::testing::ValuesIn(sendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SenderTest, EachBankIsConfirmedWithItsOwnQuestionAndNoSendsNothing) {
    struct Case {
        int screen;
        int item;
        int kind;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {screenBankA, 0, kindBankA, "Send bank A", "Replace bank A in Korg Z1. Are you sure?"},
        {screenBankB, 0, kindBankB, "Send bank B", "Replace bank B in Korg Z1. Are you sure?"},
        {screenMulti, 1, kindMultiBankA, "Send Multi Bank A",
         "Replace multibank A in Korg Z1. Are you sure?"},
        {screenMulti, 2, kindMultiBankB, "Send Multi Bank B",
         "Replace multibank B in Korg Z1. Are you sure?"},
        {screenArp, 1, kindArpBank, "Send Arpeggiator Bank",
         "Replace all arpeggiator patterns in Korg Z1. Are you sure?"},
    };
    for (const Case& c : cases) {
        // Drops the boxes of the row before, so that the count below is of this row alone.
        ui.events.clear();
        screen.currentScreen = c.screen;
        screen.multiScreenItem = c.screen == screenMulti ? c.item : 0;
        screen.arpScreenItem = c.screen == screenArp ? c.item : 0;
        load.loadedFlags[c.kind] = true;
        ui.answer(resultNo);
        sender.sendCurrent();
        ASSERT_EQ(boxes().size(), 1u) << c.title;
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_EQ(boxes()[0].text, c.text);
        EXPECT_EQ(boxes()[0].icon, MsgIcon::Question);
        EXPECT_EQ(boxes()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(boxes()[0].helpContext, 110);
    }
    // One delivery after all rows is enough: a dump let through by any of the No answers would now
    // land in raw.
    deliver();
    EXPECT_TRUE(raw.empty());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(ui.busy);
}

TEST_F(SenderTest, NothingLoadedIsReportedAndNothingSent) {
    struct Case {
        int screen;
        int item;
        const char* title;
        const char* text;
    };
    // The single pattern has no row here, because what stops it is a lack of tones; the next test
    // covers that.
    const Case cases[] = {
        {screenPatch, 0, "Send patch", "No patch loaded"},
        {screenBankA, 0, "Send bank A", "No bank A loaded"},
        {screenBankB, 0, "Send bank B", "No bank B loaded"},
        {screenMulti, 0, "Send Multiset", "No multiset loaded"},
        {screenMulti, 1, "Send Multi Bank A", "No multibank A loaded"},
        {screenMulti, 2, "Send Multi Bank B", "No multibank B loaded"},
        {screenArp, 1, "Send Arpeggiator Bank", "No arpeggiator bank loaded"},
    };
    for (const Case& c : cases) {
        ui.events.clear();
        screen.currentScreen = c.screen;
        screen.multiScreenItem = c.screen == screenMulti ? c.item : 0;
        screen.arpScreenItem = c.screen == screenArp ? c.item : 0;
        sender.sendCurrent();
        ASSERT_EQ(boxes().size(), 1u) << c.text;
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_EQ(boxes()[0].text, c.text);
        EXPECT_EQ(boxes()[0].icon, MsgIcon::Information);
        EXPECT_EQ(boxes()[0].helpContext, 110);
    }
    deliver();
    EXPECT_TRUE(raw.empty());
    EXPECT_EQ(finished, 0);
}

TEST_F(SenderTest, APatternWithoutTonesIsRefused) {
    // Takes away the tone the fixture set, leaving a pattern whose one step is silent.
    values.arpCurrent[41] = 0;
    screen.currentScreen = screenArp;
    sender.sendCurrent();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Send Single Pattern");
    EXPECT_EQ(boxes()[0].text, "Pattern has no tones selected. Korg Z1 will not play it");
    deliver();
    EXPECT_TRUE(raw.empty());
}

TEST_F(SenderTest, TheBankOfTheScreenIsSentWhateverBankWasLoadedLast) {
    load.loadedFlags[kindBankA] = true;
    load.loadedFlags[kindBankB] = true;
    // Set to disagree with the screen on purpose. Byte 5 of the header tells the banks apart, 10h
    // for A and 11h for B, so it shows which of the two decided.
    buffers.currentBank = kindBankA;
    screen.currentScreen = screenBankB;
    ui.answer(resultYes);
    sender.sendCurrent();
    deliver();
    const auto received = sim.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message[5], 0x11);
    EXPECT_EQ(ui.status, "Bank B has been sent");
}

TEST_F(SenderTest, ASendWhileTheLastOneIsStillGoingOutIsRefused) {
    startBankSend(screenBankA, kindBankA);
    sender.sendCurrent();
    // The first box is the bank's own question. A patch is sent without one, so the second box has
    // to be the refusal.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "Still sending - please wait until the last send has finished");
    EXPECT_EQ(ui.status, "Sending Bank A - see progress bar on Z1");
    deliver();
    const auto received = sim.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].valid) << received[0].problem;
    // The full length and the valid flag show that the refused patch put no bytes into the middle
    // of the bank.
    EXPECT_EQ(received[0].message.size(), 84270u);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ui.status, "Bank A has been sent");
    // Once it has gone, the next send goes.
    sender.sendCurrent();
    deliver();
    EXPECT_EQ(sim.received().size(), 2u);
    EXPECT_EQ(ui.status, "Warm Pad has been sent");
}

TEST_F(SenderTest, AFailedSendGivesThePointerBackAndShowsTheReport) {
    load.loadedFlags[kindArpBank] = true;
    screen.currentScreen = screenArp;
    screen.arpScreenItem = 1;
    ui.answer(resultYes);
    sender.sendCurrent();
    EXPECT_TRUE(ui.busy);
    // The port fails after the dump was handed over and before it is delivered, so the end arrives
    // through PortReport and finished stays 0. The sender has to clear its own state there, or it
    // would refuse every later send.
    loop->failOutputs("device gone");
    deliver();
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.statusColour, colourReport);
    EXPECT_NE(ui.status.find("device gone"), std::string::npos);
    EXPECT_FALSE(sender.sendUnderWay());
}

TEST_F(SenderTest, ChannelMessagesStayInsideTheirRanges) {
    load.loadedFlags[kindPatch] = true;
    settings.midiOutChannel = 0; // as a damaged settings file may leave it
    sender.sendCurrent();
    deliver();
    // Drops the patch dump, so that only the two short messages are compared.
    raw.clear();
    sender.sendMIDIMessage(0, noteOn, 200, -4);
    sender.sendMIDIMessage(17, noteOff, 60, 64);
    deliver();
    // Values are limited, not wrapped: channel 0 becomes 1 (90h), 17 becomes 16 (8Fh), 200 becomes
    // 127 (7Fh) and -4 becomes 0. The second message's 60 and 64 are in range and stay as they
    // are.
    EXPECT_EQ(raw, (Bytes{0x90, 0x7F, 0x00, 0x8F, 60, 64}));
}

TEST_F(SenderTest, AChannelOutsideTheRangeSendsOnTheNearestChannel) {
    load.loadedFlags[kindPatch] = true;
    settings.midiOutChannel = 0;
    sender.sendCurrent();
    EXPECT_EQ(ui.message, "666 bytes on MIDI channel 1");
    deliver();
    ASSERT_GE(raw.size(), 4u);
    // The low nibble 0 is channel 1, the same channel that the message names.
    EXPECT_EQ(raw[2], 0x30);
}

// The test tone: each step as the timer would tick it.
struct ToneCase {
    int lengthIndex;
    int velocityIndex;
    int note;
    // Both indices start at zero: the hold time is (lengthIndex + 1) * 100 ms, so 49 gives 5000,
    // and the velocity is velocityIndex + 1, so 126 gives 127.
    int holdMs;
    int velocity;
};

class TestToneTest : public SenderTest, public ::testing::WithParamInterface<ToneCase> {};

// Plays the timer by hand: testTone only arms it, then three calls of testToneStep send the patch,
// the note on and the note off. The interval left after each step is the wait before the next one.
TEST_P(TestToneTest, SendsThePatchThenPlaysOneNoteForTheChosenLength) {
    const ToneCase& c = GetParam();
    settings.toneLengthIndex = c.lengthIndex;
    settings.toneVelocityIndex = c.velocityIndex;
    settings.toneNote = c.note;
    load.loadedFlags[kindPatch] = true;

    sender.testTone();
    EXPECT_EQ(sender.toneStep, 1);
    EXPECT_TRUE(timer.enabled);
    EXPECT_EQ(timer.interval, 100);
    deliver();
    EXPECT_TRUE(raw.empty());

    sender.testToneStep(); // the patch dump
    EXPECT_EQ(timer.interval, 1000);
    deliver();
    ASSERT_EQ(sim.received().size(), 1u);
    EXPECT_TRUE(sim.received()[0].valid) << sim.received()[0].problem;
    EXPECT_EQ(sim.received()[0].message.size(), 666u);
    EXPECT_EQ(ui.status, "Warm Pad has been sent");
    raw.clear();

    sender.testToneStep(); // note on
    EXPECT_EQ(timer.interval, c.holdMs);
    EXPECT_TRUE(timer.enabled);
    EXPECT_EQ(ui.status, "Sending tone");
    EXPECT_EQ(ui.statusColour, colourResult);
    deliver();
    EXPECT_EQ(raw, (Bytes{0x94, static_cast<std::uint8_t>(c.note),
                          static_cast<std::uint8_t>(c.velocity)}));
    raw.clear();

    sender.testToneStep(); // note off
    EXPECT_FALSE(timer.enabled);
    EXPECT_EQ(ui.status, "Tone has been sent");
    // Three bytes of note on and three of note off; the patch dump is not counted.
    EXPECT_EQ(ui.message, "6 bytes on MIDI channel 5");
    deliver();
    // The release velocity is a fixed 40, whatever velocity the note was struck with.
    EXPECT_EQ(raw, (Bytes{0x84, static_cast<std::uint8_t>(c.note), 40}));
    EXPECT_EQ(sim.noteOns(), 1);
    EXPECT_EQ(sim.notePairs(), 1);
    EXPECT_EQ(finished, 1); // short messages report no end

    // The next command starts again.
    sender.testTone();
    // Step 1 shows that the note off put the sequence back to its start; otherwise this call would
    // have counted as a tick.
    EXPECT_EQ(sender.toneStep, 1);
}

// Notes 0 and 127 and velocities 1 and 127 are the MIDI limits. Index 0 must give velocity 1, as a
// note on with velocity 0 counts as a note off.
INSTANTIATE_TEST_SUITE_P(Settings, TestToneTest,
                         ::testing::Values(ToneCase{0, 0, 60, 100, 1},
                                           ToneCase{49, 126, 0, 5000, 127},
                                           ToneCase{9, 99, 127, 1000, 100}),
                         [](const auto& info) {
                             return "length" + std::to_string(info.param.lengthIndex) + "velocity" +
                                    std::to_string(info.param.velocityIndex);
                         });

TEST_F(SenderTest, TestToneOnAnotherScreenIsRefused) {
    // Loaded on purpose, so that only the screen can be the reason for the refusal.
    load.loadedFlags[kindPatch] = true;
    screen.currentScreen = screenMulti;
    sender.testTone();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Send test tone");
    EXPECT_EQ(boxes()[0].text, "Patch mode only");
    EXPECT_EQ(boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes()[0].helpContext, 115);
    EXPECT_EQ(sender.toneStep, 0);
    EXPECT_FALSE(timer.enabled);
}

TEST_F(SenderTest, TestToneWithoutAPatchStopsTheTimerAndKeepsItsStep) {
    load.loadedFlags[kindPatch] = true;
    sender.testTone();
    // The patch goes away between the command and its first tick. The step has to stop the timer,
    // or the box would come back with every tick.
    load.loadedFlags[kindPatch] = false;
    sender.testToneStep();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Test tone");
    EXPECT_EQ(boxes()[0].text, "No patch loaded");
    EXPECT_EQ(boxes()[0].helpContext, 115);
    EXPECT_FALSE(timer.enabled);
    EXPECT_EQ(sender.toneStep, 1);
    deliver();
    EXPECT_TRUE(raw.empty());
}

TEST_F(SenderTest, TheNoteOffEndsTheNoteThatSoundsEvenWhenTheSettingsChange) {
    load.loadedFlags[kindPatch] = true;
    settings.toneNote = 64;
    sender.testTone();
    sender.testToneStep();
    sender.testToneStep(); // note 64 sounds
    // Note and channel both change while the note sounds. The note off must use the values of its
    // note on, 84h and 64; with the new settings it would be 88h and 72, and note 64 would go on
    // sounding.
    settings.toneNote = 72;
    settings.midiOutChannel = 9;
    sender.testToneStep();
    deliver();
    EXPECT_EQ(sim.noteOns(), 1);
    EXPECT_EQ(sim.notePairs(), 1);
    ASSERT_GE(raw.size(), 3u);
    // Only the last three bytes count here, since raw also holds the patch dump and the note on.
    EXPECT_EQ(Bytes(raw.end() - 3, raw.end()), (Bytes{0x84, 64, 40}));
}

TEST_F(SenderTest, ACommandDuringTheToneAdvancesItLikeATick) {
    load.loadedFlags[kindPatch] = true;
    sender.testTone();
    sender.testTone(); // the patch dump at once
    // The second command moves the step from 1 to 2 and does not start the sequence over.
    EXPECT_EQ(sender.toneStep, 2);
    EXPECT_TRUE(timer.enabled);
    EXPECT_EQ(timer.interval, 1000);
    deliver();
    ASSERT_EQ(sim.received().size(), 1u);
    EXPECT_EQ(sim.received()[0].message.size(), 666u);
}

TEST_F(SenderTest, TheTestToneWaitsForADumpStillGoingOut) {
    startBankSend(screenBankB, kindBankB);
    sender.testTone();
    EXPECT_EQ(boxes().back().text, "Still sending - please wait until the last send has finished");
    // The refusal comes before the step or the timer is touched, so no later tick can follow from
    // it.
    EXPECT_EQ(sender.toneStep, 0);
    EXPECT_FALSE(timer.enabled);
    deliver();
    ASSERT_EQ(sim.received().size(), 1u);
    EXPECT_TRUE(sim.received()[0].valid) << sim.received()[0].problem;
    EXPECT_EQ(ui.status, "Bank B has been sent");
}

} // namespace
} // namespace tw
