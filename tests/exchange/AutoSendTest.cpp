// Auto send over the loopback to the simulated instrument: which patches go out
// in which order, what their arpeggiator bytes hold, the chords, pause and stop,
// marking and reselecting. The test drives the two timers itself by calling
// their tick handlers, so nothing waits.

#include "exchange/AutoSend.h"

#include "model/BankRecords.h"
#include "model/ColourScheme.h"

#include "MidiTestHelpers.h"
#include "ScriptedUi.h"
#include "platform/midi/LoopbackBackend.h"
#include "sim/SimulatedZ1.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::SimulatedZ1;

// Both positions count from 1, like the rest of a PatchImage. In the byte at 485, bit 0x01 is
// Latch and bit 0x20 is Auto Run.
constexpr int patternPos = 484;
constexpr int flagsPos = 485;

// Our own reading of a 666-byte single-patch dump back into an image
// (positions 1..576): each group of seven bytes is led by the byte holding
// their top bits.
PatchImage decodeDump(const Bytes& dump) {
    PatchImage image{};
    // Six header bytes come first. The 576 data bytes make 82 full groups of eight and a last one
    // of three, so with the end byte the dump is 6 + 656 + 3 + 1 = 666 bytes.
    std::size_t i = 6;
    int pos = 1;
    while (pos <= patchDataSize) {
        // at() throws on a dump that is too short instead of reading past its end.
        const std::uint8_t lead = dump.at(i++);
        // The last group holds two data bytes, so the position has to end the loop as well as the
        // count of seven.
        for (int b = 0; b < 7 && pos <= patchDataSize; ++b, ++pos) {
            // Bit b of the lead byte is the top bit of the group's byte b. A lead of 0x05 sets it
            // in the first and third bytes.
            image[pos] = static_cast<std::uint8_t>(dump.at(i++) | (((lead >> b) & 1) << 7));
        }
    }
    return image;
}

// A patch whose bytes tell it apart: its name "Patch nnn", every byte from its
// slot, the linked pattern 3, and Latch set with Auto Run clear.
PatchImage storedPatch(int slot) {
    PatchImage p{};
    for (int i = 1; i <= patchDataSize; ++i) {
        // Position 1 of slot 1 gets 7 + 13 = 20. As 13 is odd, slots 0 to 255 differ at every
        // position this formula keeps. The name and the two arpeggiator bytes overwrite their
        // places afterwards, so they have to come later.
        p[i] = static_cast<std::uint8_t>((i * 7 + slot * 13) & 0xFF);
    }
    // Sixteen characters and the terminator, which is not copied into the patch.
    char name[17];
    std::snprintf(name, sizeof name, "Patch %03d       ", slot);
    for (int i = 0; i < 16; ++i) {
        p[1 + i] = static_cast<std::uint8_t>(name[i]);
    }
    p[patternPos] = 3;
    p[flagsPos] = 0x81; // Latch and a high bit of another field, Auto Run clear
    return p;
}

// Records the channel messages on their way to the port.
struct RecordingOutput : AutoSendOutput {
    explicit RecordingOutput(AutoSendOutput& to) : to(to) {}
    bool sendSysEx(const Bytes& m) override {
        ++dumps;
        return to.sendSysEx(m);
    }
    bool sendShort(int status, int d1, int d2) override {
        shorts.push_back({status, d1, d2});
        return to.sendShort(status, d1, d2);
    }
    AutoSendOutput& to;
    int dumps = 0;
    std::vector<std::array<int, 3>> shorts;
};

// Runs a show against the simulated instrument. What the show sends passes through output, which
// records it, then port and out, and over the loopback to sim. Tests change settings and selection
// before doSetup, which reads them, and call the tick handlers by hand.
struct AutoSendTest : ::testing::Test {
    AutoSendTest() {
        test::attach(sim, peer);
        loop->setBytesPerTick(4096);
        out.setDeviceNumber(test::deviceOf(out, "Z1"));
        settings.midiOutChannel = 1;
        settings.autoSendInterval = 5;
        settings.autoSendArpMode = autoArpOff;
        settings.autoSendPattern = autoPatternAsPatch;
        settings.autoSendChordSeq = 0;
        for (int bank : {kindBankA, kindBankB}) {
            for (int slot = 0; slot < patchesPerBank; ++slot) {
                // Bank B's patches are numbered on from 128, so its slot 5 holds Patch 133. A
                // patch sent from the wrong bank is therefore recognised by its bytes.
                setBankPatch(buffers, load, bank, slot, storedPatch(slot + (bank - 2) * 128));
            }
            load.loadedFlags[bank] = true;
        }
    }

    // Adds to the selection without clearing it, and leaves buffers.currentBank alone. The show
    // takes its patches from the current bank, so a test that selects in bank B has to set that
    // too.
    void select(int bank, std::initializer_list<int> patches) {
        for (int p : patches) {
            selection.bankSelFlags[bank - kindBankA][p] = true;
        }
    }

    // Carries everything sent to the instrument.
    void flush() {
        loop->runUntilIdle();
        out.processEvents();
    }

    // The dumps the instrument received, each checked by it.
    std::vector<PatchImage> receivedPatches() {
        // Returns everything received since the test began, not just what is new, so the expected
        // sizes grow from call to call within a test.
        flush();
        std::vector<PatchImage> patches;
        for (const auto& r : sim.received()) {
            EXPECT_TRUE(r.valid) << r.problem;
            EXPECT_EQ(r.message.size(), 666u);
            patches.push_back(decodeDump(r.message));
        }
        return patches;
    }

    // One tick of the show's timer, then the chord's when it was started.
    void tick() {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(show.autoTimer().on);
        show.nextAutoPatch();
        // The chord timer is on just when the patch sent is to sound. Its handler is called at
        // once instead of after the 1000 ms.
        if (show.miniTimer().on) {
            EXPECT_EQ(show.miniTimer().intervalMs, 1000);
            show.playChord();
        }
    }

    // Listens on channel 1, the same as settings.midiOutChannel.
    SimulatedZ1 sim{1};
    std::shared_ptr<midi::LoopbackBackend> loop = std::make_shared<midi::LoopbackBackend>();
    midi::LoopbackBackend::Peer& peer = loop->addPort("Z1");
    std::shared_ptr<MidiSystem> system =
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop});
    MIDIOutput out{system};
    PortOutput port{&out};
    RecordingOutput output{port};

    DataBuffers buffers;
    LoadState load;
    SystemSettings settings;
    PlainBankSelection selection;
    // The show draws its random numbers through a function that reads this member at each call, so
    // a test can fix them.
    double nextRandom = 0.0;
    // Declared last, since it works on the members above and has to go before them.
    AutoSend show{buffers, load, settings, selection, output, [this] { return nextRandom; }};
};

TEST_F(AutoSendTest, NoSelectedPatchSetsNothingUp) {
    // The selection is in bank B while the current bank is A, so it does not count.
    select(kindBankB, {4});
    buffers.currentBank = kindBankA;
    EXPECT_FALSE(show.doSetup());
    EXPECT_EQ(show.autoCount(), 0);
    EXPECT_FALSE(show.autoTimer().on);
}

TEST_F(AutoSendTest, ArpeggiatorOnSendsEachPatchWithThePatternAndPlaysItsChord) {
    select(kindBankA, {9, 2, 40}); // the show goes in ascending order
    settings.autoSendArpMode = autoArpOn;
    settings.autoSendPattern = 7;
    settings.autoSendChordSeq = 1; // chromatic: root = step + 55, major
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    EXPECT_TRUE(show.autoTimer().on);
    EXPECT_TRUE(receivedPatches().empty()); // the first goes one interval later

    for (int i = 0; i < 3; ++i) {
        tick();
    }
    auto sent = receivedPatches();
    ASSERT_EQ(sent.size(), 3u);
    const int order[] = {2, 9, 40};
    for (int i = 0; i < 3; ++i) {
        PatchImage expected = storedPatch(order[i]);
        expected[patternPos] = 7;
        expected[flagsPos] = 0x81 | 0x21;
        EXPECT_EQ(sent[i], expected) << "patch " << order[i];
    }
    // Each chord at velocity 100; the one before it ends (velocity 40) before
    // the next patch goes out.
    std::vector<std::array<int, 3>> expectedShorts;
    auto chord = [&](int step, int status, int velocity) {
        const int root = step + 55;
        for (int note : {root, root + 4, root + 7}) {
            expectedShorts.push_back({status, note, velocity});
        }
    };
    for (int step = 1; step <= 3; ++step) {
        if (step > 1) {
            chord(step - 1, 0x80, 40);
        }
        chord(step, 0x90, 100);
    }
    EXPECT_EQ(output.shorts, expectedShorts);
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "3");
    EXPECT_EQ(show.label(AutoSend::labelSent).scheme, schemeLoaded);

    // The fourth tick ends the show: the third patch again as stored, and its
    // chord released.
    show.nextAutoPatch();
    EXPECT_FALSE(show.autoTimer().on);
    EXPECT_EQ(show.autoPosition(), 3);
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "3");
    EXPECT_EQ(show.label(AutoSend::labelSent).scheme, schemeLoaded);
    sent = receivedPatches();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3], storedPatch(40));
    flush();
    chord(3, 0x80, 40);
    EXPECT_EQ(output.shorts, expectedShorts);
    EXPECT_EQ(sim.noteOns(), 9);
    EXPECT_EQ(sim.noteOffs(), 9);
    EXPECT_EQ(sim.notePairs(), 9);
    EXPECT_EQ(sim.sounding(), 0);
}

// One row of input to applyAutoArp and the two bytes it has to leave. With forced false a patch is
// to go out as stored, yet the mode that switches the arpeggiator off still applies.
struct ArpCase {
    const char* name;
    int mode;
    int pattern;
    bool forced;
    int expectedPattern;
    int expectedFlags;
};

class AutoArpTest : public ::testing::TestWithParam<ArpCase> {};

TEST_P(AutoArpTest, SetsTheArpeggiatorBytes) {
    const auto& c = GetParam();
    PatchImage p{};
    p[patternPos] = 3;
    p[flagsPos] = 0xA4; // Auto Run set, Latch clear, other bits set
    // Copied before the call, so the final comparison also proves that the bytes outside the two
    // positions stay as they were.
    PatchImage expected = p;
    applyAutoArp(p, c.mode, c.pattern, c.forced);
    expected[patternPos] = static_cast<std::uint8_t>(c.expectedPattern);
    expected[flagsPos] = static_cast<std::uint8_t>(c.expectedFlags);
    EXPECT_EQ(p, expected);
}

// Off clears 0x20, so 0xA4 becomes 0x84 and pattern 3 stays. On sets 0x21, so 0xA4 becomes 0xA5
// and the pattern becomes 7. Pattern 20 is the list's last entry, As patch, which keeps the stored
// 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, AutoArpTest,
    ::testing::Values(ArpCase{"OffClearsAutoRun", autoArpOff, 7, true, 3, 0x84},
                      ArpCase{"OffClearsAutoRunAsStoredToo", autoArpOff, 7, false, 3, 0x84},
                      ArpCase{"OnSetsLatchAutoRunAndPattern", autoArpOn, 7, true, 7, 0xA5},
                      ArpCase{"OnWithPatternAsPatch", autoArpOn, 20, true, 3, 0xA5},
                      ArpCase{"OnAsStoredChangesNothing", autoArpOn, 7, false, 3, 0xA4},
                      ArpCase{"AsPatchChangesNothing", autoArpAsPatch, 7, true, 3, 0xA4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoSendTest, ArpeggiatorOffClearsAutoRunAndPlaysNoChord) {
    select(kindBankA, {0, 1});
    // Stored patches have Auto Run clear, so one with it set is put in slot 1. Otherwise the
    // clearing could not be seen.
    PatchImage running = storedPatch(1);
    running[flagsPos] = 0xA1;
    setBankPatch(buffers, load, kindBankA, 1, running);
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    tick();
    show.nextAutoPatch(); // the end
    const auto sent = receivedPatches();
    // Still two after the third call: with no chord to release, the end of the show sends no dump.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], storedPatch(0)); // Auto Run was clear already
    PatchImage cleared = running;
    cleared[flagsPos] = 0x81;
    EXPECT_EQ(sent[1], cleared);
    EXPECT_TRUE(output.shorts.empty());
    EXPECT_FALSE(show.miniTimer().on);
}

TEST_F(AutoSendTest, DumpCarriesTheOutputChannel) {
    const PatchImage p = storedPatch(1);
    // The low half of the third byte is the channel less one, so 5 gives 0x34. Channels outside 1
    // to 16 are pulled to the nearer end: 0 gives 0x30 and 40 gives 0x3F.
    for (auto [channel, byte] :
         {std::pair{1, 0x30}, {16, 0x3F}, {5, 0x34}, {0, 0x30}, {40, 0x3F}}) {
        const Bytes d = autoPatchDump(p, channel);
        ASSERT_EQ(d.size(), 666u);
        const Bytes head{0xF0, 0x42, static_cast<std::uint8_t>(byte), 0x46, 0x40, 0x01};
        EXPECT_EQ(Bytes(d.begin(), d.begin() + 6), head) << channel;
        EXPECT_EQ(d.back(), 0xF7);
        EXPECT_EQ(decodeDump(d), p);
    }
}

TEST_F(AutoSendTest, IntervalIsRaisedToThreeAndFollowsTheList) {
    select(kindBankA, {0});
    // Values below 3 are raised to 3 and 99 is cut to 30. doSetup writes the corrected value back
    // to the settings, and the timer gets it in milliseconds.
    for (auto [stored, seconds] : {std::pair{1, 3}, {2, 3}, {0, 3}, {3, 3}, {17, 17}, {99, 30}}) {
        settings.autoSendInterval = stored;
        ASSERT_TRUE(show.doSetup());
        EXPECT_EQ(settings.autoSendInterval, seconds);
        EXPECT_EQ(show.autoTimer().intervalMs, seconds * 1000);
    }
    // setInterval takes seconds, which are the list index plus 3.
    show.setInterval(0 + 3); // the list's first entry
    EXPECT_EQ(show.autoTimer().intervalMs, 3000);
    show.setInterval(27 + 3); // its last
    EXPECT_EQ(settings.autoSendInterval, 30);
    EXPECT_EQ(show.autoTimer().intervalMs, 30000);
}

TEST_F(AutoSendTest, PauseReleasesTheChordAndGoesOnFromTheCurrentPatch) {
    select(kindBankA, {10, 11, 12});
    settings.autoSendArpMode = autoArpOn;
    settings.autoSendPattern = autoPatternAsPatch;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    tick();
    show.togglePause();
    EXPECT_FALSE(show.autoTimer().on);
    EXPECT_TRUE(show.paused());
    auto sent = receivedPatches();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], storedPatch(11)); // as stored, which stops its arpeggiator
    flush();
    EXPECT_EQ(sim.notePairs(), 6); // both chords have ended
    EXPECT_EQ(sim.sounding(), 0);

    // Going on sends the patch with its arpeggiator forced on again; what the
    // pause released is not released twice.
    show.togglePause();
    EXPECT_TRUE(show.autoTimer().on);
    EXPECT_FALSE(show.paused());
    EXPECT_TRUE(show.miniTimer().on);
    sent = receivedPatches();
    ASSERT_EQ(sent.size(), 4u);
    PatchImage forced = storedPatch(11);
    forced[flagsPos] |= 0x21;
    EXPECT_EQ(sent[3], forced);
    EXPECT_EQ(sim.noteOffs(), 6);
    show.playChord();
    tick();
    EXPECT_EQ(show.autoPosition(), 3);
    sent = receivedPatches();
    ASSERT_EQ(sent.size(), 5u);
    forced = storedPatch(12);
    forced[flagsPos] |= 0x21;
    EXPECT_EQ(sent[4], forced);
    EXPECT_EQ(sim.sounding(), 3);
}

TEST_F(AutoSendTest, PauseBeforeTheChordPlaysStopsTheChordAndTheArpeggiator) {
    select(kindBankA, {10, 11});
    settings.autoSendArpMode = autoArpOn;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    show.nextAutoPatch();
    ASSERT_TRUE(show.miniTimer().on);
    show.togglePause();
    EXPECT_FALSE(show.miniTimer().on); // no chord begins in the pause
    const auto sent = receivedPatches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], storedPatch(10));
    EXPECT_TRUE(output.shorts.empty());
}

// Four patches in a row with the arpeggiator forced on, for every chord
// sequence: one chord sounds at a time, each ends before the next patch goes
// out, and the end of the show ends the last.
class AutoSendChordSeqTest : public AutoSendTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoSendChordSeqTest, OneChordSoundsAtATimeAndEveryNoteEndsOnce) {
    select(kindBankA, {1, 2, 3, 4});
    settings.autoSendArpMode = autoArpOn;
    settings.autoSendInterval = 3;
    settings.autoSendChordSeq = GetParam();
    nextRandom = 0.3; // the random sequence repeats one chord, as "Fixed" does
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    for (int patch = 1; patch <= 4; ++patch) {
        show.nextAutoPatch();
        flush();
        EXPECT_EQ(static_cast<int>(sim.received().size()), patch);
        EXPECT_EQ(sim.sounding(), 0) << "patch " << patch;
        ASSERT_TRUE(show.miniTimer().on);
        show.playChord();
        flush();
        EXPECT_EQ(sim.sounding(), 3) << "patch " << patch;
    }
    show.nextAutoPatch(); // the end
    flush();
    EXPECT_EQ(sim.noteOns(), 12);
    EXPECT_EQ(sim.noteOffs(), 12);
    EXPECT_EQ(sim.notePairs(), 12);
    EXPECT_EQ(sim.sounding(), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySequence, AutoSendChordSeqTest, ::testing::Range(0, chordSequences));

// However the show stops, each note on has had exactly one note off, and a
// second stop sends nothing more.
struct StopCase {
    const char* name;
    void (*stop)(AutoSend&);
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoSendStopTest : public AutoSendTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AutoSendStopTest, EveryNoteOnHasOneNoteOff) {
    select(kindBankA, {1, 2});
    settings.autoSendArpMode = autoArpOn;
    settings.autoSendChordSeq = 1;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    tick();
    GetParam().stop(show);
    flush();
    EXPECT_EQ(sim.noteOns(), 6);
    EXPECT_EQ(sim.noteOffs(), 6);
    EXPECT_EQ(sim.notePairs(), 6);
    EXPECT_EQ(sim.sounding(), 0);
    const auto sent = receivedPatches();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], storedPatch(2)); // as stored, which stops its arpeggiator

    show.done();
    flush();
    EXPECT_EQ(sim.received().size(), 3u);
    EXPECT_EQ(sim.noteOffs(), 6);
}

INSTANTIATE_TEST_SUITE_P(Stops, AutoSendStopTest,
                         ::testing::Values(StopCase{"Pause", [](AutoSend& s) { s.togglePause(); }},
                                           StopCase{"Done", [](AutoSend& s) { s.done(); }},
                                           StopCase{"EndOfTheShow",
                                                    [](AutoSend& s) { s.nextAutoPatch(); }},
                                           StopCase{"DoneAfterTheArpeggiatorWasSwitchedOff",
                                                    [](AutoSend& s) {
                                                        s.setArpMode(autoArpOff);
                                                        s.done();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reselect sets up a new show: the old show's chord ends then, and a Pause or
// Done before the new show has sent anything sends nothing of the old one.
struct NewShowCase {
    const char* name;
    bool pausedBefore;
    bool pause;
    bool done;
};

void PrintTo(const NewShowCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoSendNewShowTest : public AutoSendTest,
                            public ::testing::WithParamInterface<NewShowCase> {};

TEST_P(AutoSendNewShowTest, SendsNothingOfTheOldShow) {
    const NewShowCase& c = GetParam();
    select(kindBankA, {7, 8, 9});
    settings.autoSendArpMode = autoArpOn;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    show.markPatch(); // patch 7
    tick();           // patch 8, its chord sounding
    if (c.pausedBefore) {
        show.togglePause();
    }
    test::ScriptedUi ui;
    ui.answer(resultYes);
    show.reselect(ui);
    ASSERT_EQ(show.autoCount(), 1);
    ASSERT_EQ(show.autoPosition(), 0);
    auto sent = receivedPatches();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], storedPatch(8)); // released when the old show ended
    EXPECT_EQ(sim.sounding(), 0);
    EXPECT_EQ(sim.noteOffs(), sim.noteOns());

    const std::size_t shorts = output.shorts.size();
    if (c.pause) {
        show.togglePause();
    }
    if (c.done) {
        show.done();
    }
    EXPECT_EQ(receivedPatches().size(), 3u);
    EXPECT_EQ(output.shorts.size(), shorts);
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "0");
}

INSTANTIATE_TEST_SUITE_P(Stops, AutoSendNewShowTest,
                         ::testing::Values(NewShowCase{"Pause", false, true, false},
                                           NewShowCase{"Done", false, false, true},
                                           NewShowCase{"PauseThenDone", false, true, true},
                                           NewShowCase{"PausedBeforeThenPause", true, true, false},
                                           NewShowCase{"PausedBeforeThenDone", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoSendTest, PatchesSentCountsOnlyWhatWentOut) {
    select(kindBankA, {1, 2, 3});
    settings.autoSendArpMode = autoArpOn;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    const int z1 = out.DeviceNumber();
    out.setDeviceNumber(99); // no such device: the output cannot be opened
    tick();
    flush();
    EXPECT_EQ(show.autoPosition(), 1);
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "0");
    EXPECT_TRUE(sim.received().empty());
    EXPECT_EQ(sim.noteOns(), 0);

    out.setDeviceNumber(z1);
    tick();
    tick();
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "2");
    EXPECT_EQ(show.label(AutoSend::labelSent).scheme, schemeNeutral);
    show.nextAutoPatch(); // the end
    EXPECT_EQ(show.autoPosition(), 3);
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "2");
    EXPECT_EQ(show.label(AutoSend::labelSent).scheme, schemeNeutral);
    EXPECT_EQ(receivedPatches().size(), 3u);
    // The chord that never began gets no note off.
    EXPECT_EQ(sim.noteOns(), 6);
    EXPECT_EQ(sim.noteOffs(), 6);
    EXPECT_EQ(sim.notePairs(), 6);

    show.startShow(); // a new run counts from 0
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "0");
}

TEST_F(AutoSendTest, PauseBeforeTheFirstPatchSendsNothing) {
    select(kindBankA, {10, 11});
    settings.autoSendArpMode = autoArpOn;
    ASSERT_TRUE(show.doSetup());
    show.togglePause(); // not started: starts the timer
    EXPECT_TRUE(show.autoTimer().on);
    show.togglePause();
    EXPECT_FALSE(show.autoTimer().on);
    EXPECT_FALSE(show.miniTimer().on);
    // Nothing had been sent, so the pause has neither a patch to repeat nor a chord to release.
    EXPECT_EQ(output.dumps, 0);
    EXPECT_TRUE(output.shorts.empty());
}

TEST_F(AutoSendTest, DoneStopsTheShowAndReleasesTheChord) {
    select(kindBankA, {1, 2, 3});
    settings.autoSendArpMode = autoArpOn;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    show.done();
    EXPECT_FALSE(show.autoTimer().on);
    flush();
    EXPECT_EQ(sim.noteOns(), 3);
    // Each note of the one chord struck has its note-off, although the show was cut short after
    // one patch of three.
    EXPECT_EQ(sim.notePairs(), 3);
}

TEST_F(AutoSendTest, TheTwentyFifthPatchPlaysTheFirstChordAgain) {
    for (int p = 0; p < 25; ++p) {
        // Index 0 of the flags is bank A.
        selection.bankSelFlags[0][p] = true;
    }
    settings.autoSendArpMode = autoArpOn;
    settings.autoSendChordSeq = 1;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    const auto first = show.chordNotes();
    // In the chromatic sequence step 1 has root 1 + 55 = 56, with 4 and 7 semitones added for the
    // major chord.
    EXPECT_EQ(first, (std::array<int, 3>{56, 60, 63}));
    for (int i = 2; i <= 24; ++i) {
        tick();
    }
    // The last step of the table, with root 24 + 55 = 79.
    EXPECT_EQ(show.chordNotes(), (std::array<int, 3>{79, 83, 86}));
    tick();
    EXPECT_EQ(show.autoPosition(), 25);
    // Step 25 wraps to step 1 while the position goes on counting.
    EXPECT_EQ(show.chordNotes(), first);
}

TEST_F(AutoSendTest, LabelsNameTheBankPatches) {
    select(kindBankB, {5, 17, 100});
    buffers.currentBank = kindBankB;
    ASSERT_TRUE(show.doSetup());
    // The slot number is followed by the name stored in the patch: slot 5 of bank B was filled as
    // 5 + 128 = 133.
    EXPECT_EQ(show.label(AutoSend::labelStart).text, "B005 Patch 133       ");
    EXPECT_EQ(show.label(AutoSend::labelStart).scheme, schemeSelected);
    EXPECT_EQ(show.label(AutoSend::labelEnd).text, "B100 Patch 228       ");
    EXPECT_EQ(show.label(AutoSend::labelCurrent).text, "");
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "0");
    EXPECT_EQ(show.label(AutoSend::labelSelected).text, "3");
    EXPECT_EQ(show.label(AutoSend::labelMarked).text, "0");
    show.startShow();
    tick();
    EXPECT_EQ(show.label(AutoSend::labelCurrent).text, "B005 Patch 133       ");
    EXPECT_EQ(show.label(AutoSend::labelCurrent).scheme, schemeNotLoaded);
    EXPECT_EQ(show.label(AutoSend::labelSent).text, "1");
    // Neutral while 1 of 3 is sent; a show that has sent all its patches has schemeLoaded here.
    EXPECT_EQ(show.label(AutoSend::labelSent).scheme, schemeNeutral);
    show.markPatch();
    // Marking recolours the label of the current patch, which tells the user that the mark was
    // taken.
    EXPECT_EQ(show.label(AutoSend::labelCurrent).scheme, schemeSelected);
}

TEST_F(AutoSendTest, MarkingTwiceCountsOnceAndEnablesReselect) {
    select(kindBankA, {1, 2, 3});
    ASSERT_TRUE(show.doSetup());
    show.markPatch(); // nothing sent yet: nothing to mark
    EXPECT_EQ(show.markedCount(), 0);
    EXPECT_FALSE(show.reselectEnabled());
    show.startShow();
    tick();
    show.markPatch();
    // The second mark falls on the same patch and must not raise the count.
    show.markPatch();
    EXPECT_EQ(show.markedCount(), 1);
    EXPECT_TRUE(show.reselectEnabled());
    tick();
    show.markPatch();
    EXPECT_EQ(show.label(AutoSend::labelMarked).text, "2");
}

TEST_F(AutoSendTest, ReselectMakesTheMarkedPatchesTheSelection) {
    select(kindBankB, {7, 8, 9, 10});
    // A selection in the other bank, there to show that reselecting leaves it alone.
    select(kindBankA, {1});
    buffers.currentBank = kindBankB;
    ASSERT_TRUE(show.doSetup());
    show.startShow();
    tick();
    // The marks fall on the first and third patches, 7 and 9; patch 8 goes by unmarked.
    show.markPatch();
    tick();
    tick();
    show.markPatch();

    test::ScriptedUi ui;
    ui.answer(resultNo);
    // After No the selection stays whole and the marks are kept, so the second call can still use
    // them.
    show.reselect(ui);
    EXPECT_EQ(selection.bankSelList(kindBankB), (std::vector<int>{7, 8, 9, 10}));

    ui.answer(resultYes);
    show.reselect(ui);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Reselect Patches for Autosend");
    EXPECT_EQ(boxes[1].text, "Replace current bank selection with marked patches only?");
    EXPECT_EQ(boxes[1].icon, MsgIcon::Question);
    EXPECT_EQ(boxes[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].helpContext, 173);
    EXPECT_EQ(selection.bankSelList(kindBankB), (std::vector<int>{7, 9}));
    EXPECT_EQ(selection.bankSelList(kindBankA), (std::vector<int>{1}));
    // A new show over the marked patches.
    EXPECT_EQ(show.autoCount(), 2);
    EXPECT_EQ(show.autoPosition(), 0);
    EXPECT_EQ(show.markedCount(), 0);
    EXPECT_FALSE(show.reselectEnabled());
    EXPECT_EQ(show.label(AutoSend::labelEnd).text, "B009 Patch 137       ");
}

TEST_F(AutoSendTest, ReselectWithNothingMarkedChangesNothing) {
    select(kindBankA, {1, 2});
    ASSERT_TRUE(show.doSetup());
    // The false result means there was nothing to take over, so the selection must not be emptied.
    EXPECT_FALSE(show.reselectMarked());
    EXPECT_EQ(selection.bankSelList(kindBankA), (std::vector<int>{1, 2}));
}

TEST(AutoSendChords, SequencesRunAsTheirIntervalsSay) {
    // The table is indexed by step, counted from 1, then by sequence, then by note, with the root
    // as note 0.
    const ChordTable t = buildChordTable([] { return 0.5; });
    auto roots = [&](int seq, int count) {
        std::vector<int> r;
        for (int j = 1; j <= count; ++j) {
            r.push_back(t[j][seq][0]);
        }
        return r;
    };
    // Sequence 0 keeps the same root at each step.
    EXPECT_EQ(roots(0, 3), (std::vector<int>{60, 60, 60}));
    // C F A# D# G# C# F# B E A D G, then C again
    EXPECT_EQ(roots(2, 13), (std::vector<int>{60, 65, 58, 63, 56, 61, 66, 59, 64, 57, 62, 55, 60}));
    // C G D A E B F# C# G# D# A# F
    EXPECT_EQ(roots(3, 12), (std::vector<int>{60, 55, 62, 57, 64, 59, 54, 61, 56, 63, 58, 53}));
    // The roots fall by 3 and 4 semitones in turn, with 12 added in two places: 53 - 3 + 12 = 62
    // and 55 - 4 + 12 = 63.
    EXPECT_EQ(roots(5, 8), (std::vector<int>{60, 57, 53, 62, 58, 55, 63, 60}));
    // 0.5 draws r = 7 at every step from the second.
    EXPECT_EQ(roots(6, 3), (std::vector<int>{60, 61, 61}));
    EXPECT_EQ(t[1][0], (std::array<int, 3>{60, 64, 67}));
    EXPECT_EQ(t[1][4], (std::array<int, 3>{60, 64, 67})); // major at odd steps
    // A minor chord has its middle note 3 semitones above the root instead of 4: 65, 68, 72.
    EXPECT_EQ(t[2][4], (std::array<int, 3>{65, 68, 72})); // minor at even steps
    EXPECT_EQ(t[2][5], (std::array<int, 3>{57, 60, 64}));
    // Sequence 2 stays major at even steps, unlike sequences 4 and 5.
    EXPECT_EQ(t[2][2], (std::array<int, 3>{65, 69, 72}));
}

TEST(AutoSendChords, RandomRootsStayInTheirOctave) {
    // The two ends of the random range give the lowest and the highest root, 55 and 66, which are
    // the twelve semitones of one octave.
    for (double x : {0.0, 0.999999}) {
        const ChordTable t = buildChordTable([x] { return x; });
        // Starts at 2 because the first step has the fixed root 60 and draws nothing.
        for (int j = 2; j <= 24; ++j) {
            EXPECT_EQ(t[j][6][0], x == 0.0 ? 55 : 66);
        }
    }
}

TEST(AutoSendLists, EntriesOfTheThreeLists) {
    // One entry for each second from 3 to 30.
    EXPECT_EQ(autoIntervalEntries().size(), 28u);
    EXPECT_EQ(autoIntervalEntries().front(), "3");
    EXPECT_EQ(autoIntervalEntries().back(), "30");
    EXPECT_EQ(autoChordSeqEntries().at(5), "Major-minor relative");
    DataBuffers buffers;
    LoadState load;
    auto entries = autoPatternEntries(buffers, load);
    // Five built-in patterns, three groups of five user patterns and As patch make 21. User
    // pattern g-n is at index 5 + (g - 1) * 5 + n - 1, so U3-5 is at 19.
    ASSERT_EQ(entries.size(), 21u);
    EXPECT_EQ(entries[0], "UP");
    EXPECT_EQ(entries[4], "RANDOM");
    EXPECT_EQ(entries[5], "U1-1 User pattern");
    EXPECT_EQ(entries[7], "U1-3 User pattern");
    EXPECT_EQ(entries[19], "U3-5 User pattern");
    EXPECT_EQ(entries[20], "As patch");
    ArpImage pattern{};
    const std::string name = "Groove 7        ";
    // Copied from element 1 on, as the positions of an image count from 1.
    std::copy(name.begin(), name.end(), pattern.begin() + 1);
    // The slot number is the same as the list index, so slot 7 is U1-3.
    setBankPattern(buffers, load, 7, pattern);
    load.loadedFlags[kindArpBank] = true;
    entries = autoPatternEntries(buffers, load);
    EXPECT_EQ(entries[7], "U1-3 Groove 7        ");
}

} // namespace
} // namespace tw
