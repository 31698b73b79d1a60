/*
 * Tests moving a patch, multiset or arpeggiator pattern between the editor and the loaded banks,
 * in both directions. A put is driven either through its menu command, where a scripted slot
 * chooser supplies the target, or by a direct call with a slot number. The checks then read the
 * bank buffers, load flags, remembered slots, status line and message boxes of one shared program
 * object. Takes are also run with their save question cancelled, and with a simulated instrument
 * sending a dump while that question is open. Answers for the boxes and the chooser must be set
 * before the call under test, because the call consumes them while it runs.
 */
#include "librarian/PutTake.h"

#include "LibrarianProgram.h"
#include "MidiTestHelpers.h"
#include "librarian/SlotChooser.h"
#include "model/SysExCodec.h"
#include "platform/midi/LoopbackBackend.h"
#include "sim/SimulatedZ1.h"

#include <functional>

namespace tw {
namespace {

// Starts with a named multiset and pattern in the editor and with named records in both multi
// banks and the pattern bank. The kinds set up here are flagged loaded and saved, so a test that
// needs a refusal or a save question clears the flag concerned.
class PutTakeTest : public test::LibrarianProgram {
protected:
    // The dialog modes the chooser was opened with, in order; an empty list shows that a command
    // stopped before asking for a slot.
    std::vector<int> chooserModes;
    // The slot the chooser returns on every call until a test changes it. -1 stands for Cancel, so
    // a test that forgets to set it stores nothing.
    int chooserAnswer = -1;

    // Replaces the slot dialog with a recorder, then fills the data. The defaults must come before
    // the names, since setting defaults afterwards would overwrite them, and updateLoaded comes
    // last so that it works from the renamed items.
    PutTakeTest() {
        p.librarianScreens.onChooseSlot = [this](int mode) {
            chooserModes.push_back(mode);
            return chooserAnswer;
        };
        p.values.updateCurrentDefaults(kindMultiset);
        setName(p.values.multiCurrent, "Multi Edit");
        p.values.updateCurrentDefaults(kindArpPattern);
        setName(p.values.arpCurrent, "Arp Edit");
        for (const int kind :
             {kindMultiset, kindArpPattern, kindMultiBankA, kindMultiBankB, kindArpBank}) {
            p.load.loadedFlags[static_cast<std::size_t>(kind)] = true;
            p.load.savedFlags[static_cast<std::size_t>(kind)] = true;
        }
        p.values.updateLoaded(kindMultiset);
        p.values.updateLoaded(kindArpPattern);
        // The bank letter is part of the name, so a record read from the wrong multi bank shows at
        // once: record 4 is MA4 in the first bank and MB4 in the second.
        for (int n = 0; n < multisPerBank; ++n) {
            nameRecord(p.buffers.multiBankData[0], n, multiDataSize, "MA" + std::to_string(n));
            nameRecord(p.buffers.multiBankData[1], n, multiDataSize, "MB" + std::to_string(n));
        }
        for (int n = 0; n < patternsPerBank; ++n) {
            nameRecord(p.buffers.arpBankData, n, arpDataSize, "Pat" + std::to_string(n));
        }
    }

    // Writes a name into bytes 1 to 16 of record n, leaving byte 0 and the data after the name
    // alone. Record 2 of a bank with records of size s has its name at 2 * s + 1 through 2 * s +
    // 16. The buffer must already hold n + 1 whole records, as nothing here checks the range.
    static void nameRecord(std::vector<std::uint8_t>& data, int n, int size,
                           const std::string& name) {
        const std::string text = padded(name);
        for (int i = 0; i < 16; ++i) {
            data[static_cast<std::size_t>(n * size + 1 + i)] =
                static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        }
    }

    PutTakeContext& c() { return p.putTake; }
};

struct RefusalCase {
    const char* what;
    int command; // 1 patch, 4 multiset, 5 pattern
    // Kinds whose loaded flag is cleared before the command runs. Both patch banks or both multi
    // banks have to be cleared to get the early refusal; where a single kind is enough, it is
    // given twice and the second clearing has no effect.
    int unloaded1;
    int unloaded2;
    const char* title;
    const char* text;
    int help;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's label in its output
// instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.what;
}

class PutRefusalTest : public PutTakeTest, public ::testing::WithParamInterface<RefusalCase> {};

// Runs one menu command with something it needs not loaded. The refusal must come before the slot
// chooser opens, and must leave the status line and the bank data as they were.
TEST_P(PutRefusalTest, RefusesWithItsBoxAndChangesNothing) {
    const RefusalCase& r = GetParam();
    p.load.loadedFlags[static_cast<std::size_t>(r.unloaded1)] = false;
    p.load.loadedFlags[static_cast<std::size_t>(r.unloaded2)] = false;
    // A full copy, because the command works on p.buffers itself and a reference would compare the
    // data with itself.
    const DataBuffers before = p.buffers;
    // A marker text: if the refusing command wrote any status of its own, the later comparison
    // with "kept" would fail.
    t.ui.setStatus("kept", colourWaiting);
    t.ui.answer(resultOK);
    // Any command other than 1 or 4 runs the pattern put, so a new command number needs its own
    // branch here.
    const bool stored = r.command == 1   ? mnuPutPatchInBankClick(c())
                        : r.command == 4 ? mnuPutMultiInBankClick(c())
                                         : mnuPutArpInBankClick(c());
    EXPECT_FALSE(stored);
    // An assertion that stops the test, since the next line indexes the first box.
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    const MessageBoxSpec box = t.ui.boxes()[0];
    EXPECT_EQ(box.title, r.title);
    EXPECT_EQ(box.text, r.text);
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.helpContext, r.help);
    EXPECT_TRUE(chooserModes.empty());
    EXPECT_EQ(t.ui.status, "kept");
    EXPECT_EQ(p.buffers.patchBankData, before.patchBankData);
    EXPECT_EQ(p.buffers.multiBankData, before.multiBankData);
    EXPECT_EQ(p.buffers.arpBankData, before.arpBankData);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PutRefusalTest,
    ::testing::Values(RefusalCase{"no patch", 1, kindPatch, kindPatch, "Put patch in bank",
                                  "No patch loaded", 140},
                      RefusalCase{"no patch bank", 1, kindBankA, kindBankB, "Put patch in bank",
                                  "No bank loaded", 140},
                      RefusalCase{"no multiset", 4, kindMultiset, kindMultiset,
                                  "Put Multiset in Multi Bank", "No multiset loaded", 245},
                      RefusalCase{"no multi bank", 4, kindMultiBankA, kindMultiBankB,
                                  "Put Multiset in Multi Bank", "No multibank loaded", 245},
                      RefusalCase{"no pattern", 5, kindArpPattern, kindArpPattern,
                                  "Put Pattern in Arpeggiator Bank",
                                  "No arpeggiator pattern loaded", 260},
                      RefusalCase{"no arpeggiator bank", 5, kindArpBank, kindArpBank,
                                  "Put Pattern in Arpeggiator Bank", "No arpeggiator bank loaded",
                                  260}));

// With one of the two patch banks loaded the command gets past its first check and opens the
// chooser, so the refusal depends on the slot picked and names that bank.
TEST_F(PutTakeTest, PatchIntoANotLoadedBankIsRefusedThenIntoTheLoadedOne) {
    p.load.loadedFlags[kindBankA] = false;
    chooserAnswer = 0; // A000, where the chooser opens with currentPatchSlot 0
    t.ui.answer(resultOK);
    EXPECT_FALSE(mnuPutPatchInBankClick(c()));
    EXPECT_EQ(chooserModes, std::vector<int>{dialogPutPatch});
    ASSERT_EQ(t.ui.boxTexts(), std::vector<std::string>{"Put patch in bank: Bank A is not loaded"});
    EXPECT_EQ(t.ui.boxes()[0].helpContext, 140);
    EXPECT_EQ(p.screen.currentPatchSlot, 0);

    // Patch slots run through bank A and then bank B, 128 to a bank, so 128 + 5 = 133 is patch 5
    // of bank B, reported as B005.
    chooserAnswer = 128 + 5;
    EXPECT_TRUE(mnuPutPatchInBankClick(c()));
    EXPECT_EQ(getBankPatchName(p.buffers, p.load, kindBankB, 5), padded("Edited"));
    // The report holds the name of the patch that was overwritten, B5, so that name has to be read
    // before the new patch is stored.
    EXPECT_EQ(t.ui.status, "Edited has replaced B005 B5 in loaded Bank B");
    EXPECT_EQ(t.ui.statusColour, colourResult);
    EXPECT_EQ(t.ui.message, "");
    EXPECT_EQ(p.screen.currentPatchSlot, 133);
    EXPECT_TRUE(p.load.changedFlags[kindBankB]);
}

// The put still succeeds and reports its replacement when the stored bytes are the same, but it
// must not mark the bank as changed.
TEST_F(PutTakeTest, PuttingAPatchBackUnchangedLeavesTheBankUnchanged) {
    // A bank patch as the instrument stores it: the default patch named A9.
    ValueSets values = p.values;
    // The rename is made in a copy of the values, so the patch in the editor keeps its own name
    // until the take below.
    setName(values.patchCurrent, "A9");
    packItem(p.tables, values, p.buffers, kindPatch);
    setBankPatch(p.buffers, p.load, kindBankA, 9, p.buffers.patchData);
    ASSERT_TRUE(loadPatchFromBank(c(), 9));
    // Cleared after the setup, so that a flag found set at the end can come only from the put.
    p.load.changedFlags[kindBankA] = false;
    EXPECT_TRUE(putPatchInBank(c(), 9));
    EXPECT_FALSE(p.load.changedFlags[kindBankA]);
    EXPECT_EQ(t.ui.status, "A9 has replaced A009 A9 in loaded Bank A");
}

// Storing into slot 3 must clear the whole selection, including slot 2, which was not written. The
// undo ring keeps its head and menu caption, so a put adds no undo step.
TEST_F(PutTakeTest, PatchIntoTheShownBankRedrawsItAndClearsItsSelection) {
    select(kindBankA, {2, 3});
    const BankUndoRing ringBefore = p.librarian.ring;
    EXPECT_TRUE(putPatchInBank(c(), 3));
    EXPECT_EQ(p.librarian.view.labels.caption[3], padded("Edited"));
    EXPECT_EQ(p.librarian.view.labels.scheme[2], schemeBankPatch);
    EXPECT_EQ(selected(kindBankA), std::set<int>{});
    EXPECT_EQ(p.librarian.ring.undoHead, ringBefore.undoHead);
    EXPECT_EQ(p.librarian.ring.menuCaption, ringBefore.menuCaption);
}

// Bank A is selected last, which makes it the bank shown. The target is patch 7 of bank B, and the
// caption at the same position 7 in the grid must still be A7; bank B's own selection is cleared
// even though it is not on screen.
TEST_F(PutTakeTest, PatchIntoTheBankNotShownLeavesTheGridOnTheShownBank) {
    select(kindBankB, {7});
    select(kindBankA, {1, 4});
    EXPECT_TRUE(putPatchInBank(c(), 128 + 7));
    // The grid still names bank A's patches, with bank A's selection.
    EXPECT_EQ(p.librarian.view.labels.caption[7], padded("A7"));
    EXPECT_EQ(p.librarian.view.labels.scheme[4], schemeSelected);
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(selected(kindBankA), (std::set<int>{1, 4}));
    EXPECT_EQ(selected(kindBankB), std::set<int>{});
    EXPECT_EQ(getBankPatchName(p.buffers, p.load, kindBankB, 7), padded("Edited"));
}

// Multiset slots count 16 to a bank: 3 is A03, and 16 + 12 = 28 is B12. The chooser's modes pile
// up over the three commands, so the last entry is the one to compare.
TEST_F(PutTakeTest, MultisetAndPatternReports) {
    chooserAnswer = 3;
    EXPECT_TRUE(mnuPutMultiInBankClick(c()));
    EXPECT_EQ(chooserModes.back(), dialogPutMultiset);
    EXPECT_EQ(t.ui.status, "Multi Edit has replaced A03 MA3 in loaded multibank A");
    EXPECT_EQ(p.screen.currentMultisetSlot, 3);

    chooserAnswer = 16 + 12;
    EXPECT_TRUE(mnuPutMultiInBankClick(c()));
    EXPECT_EQ(t.ui.status, "Multi Edit has replaced B12 MB12 in loaded multibank B");
    EXPECT_EQ(p.screen.currentMultisetSlot, 28);

    chooserAnswer = 12;
    EXPECT_TRUE(mnuPutArpInBankClick(c()));
    EXPECT_EQ(chooserModes.back(), dialogPutPattern);
    EXPECT_EQ(t.ui.status, "Arp Edit has replaced U2-3 Pat12 in loaded Arp Bank (All Patterns)");
    EXPECT_EQ(t.ui.statusColour, colourResult);
    EXPECT_EQ(p.screen.currentPatternSlot, 12);
    EXPECT_TRUE(p.load.changedFlags[kindArpBank]);
}

// Calls the put directly, without the chooser, which shows that the put itself turns down slot 4
// and does not rely on the dialog to keep presets out.
TEST_F(PutTakeTest, APresetPatternIsNeverOverwritten) {
    const auto before = p.buffers.arpBankData;
    EXPECT_FALSE(putPatternInBank(c(), 4));
    EXPECT_EQ(p.buffers.arpBankData, before);
}

TEST_F(PutTakeTest, CancelInTheChooserStoresNothing) {
    chooserAnswer = -1;
    const auto before = p.buffers.patchBankData;
    EXPECT_FALSE(mnuPutPatchInBankClick(c()));
    EXPECT_EQ(p.buffers.patchBankData, before);
    EXPECT_FALSE(p.load.changedFlags[kindBankA]);
}

// Record 4 of the second multi bank is remembered as slot 16 + 4 = 20. The taken multiset is in
// both the current and the loaded values and counts as saved and unchanged although it has no file
// path, so a later take has nothing to ask about.
TEST_F(PutTakeTest, TakingAMultisetFromMultiBankB) {
    EXPECT_TRUE(loadMultisetFromBank(c(), kindMultiBankB, 4));
    EXPECT_EQ(p.buffers.currentMultiBank, kindMultiBankB);
    EXPECT_EQ(p.screen.currentMultisetSlot, 20);
    EXPECT_EQ(nameOf(p.values.multiCurrent), padded("MB4"));
    EXPECT_EQ(nameOf(p.values.multiLoaded), padded("MB4"));
    EXPECT_TRUE(p.load.loadedFlags[kindMultiset]);
    EXPECT_FALSE(p.load.changedFlags[kindMultiset]);
    EXPECT_TRUE(p.load.savedFlags[kindMultiset]);
    EXPECT_TRUE(p.load.multisetFilePath.empty());
    EXPECT_EQ(p.screen.multiScreenItem, 0);
}

TEST_F(PutTakeTest, TakingAPresetPattern) {
    // Given a path first, so that the empty path checked below proves that the take cleared it.
    p.load.arpPatternFilePath = "/some/pattern.syx";
    EXPECT_TRUE(loadPatternFromBank(c(), 2));
    EXPECT_EQ(p.screen.currentPatternSlot, 2);
    EXPECT_EQ(nameOf(p.values.arpCurrent), padded("Pat2"));
    EXPECT_TRUE(p.load.arpPatternFilePath.empty());
    EXPECT_TRUE(p.load.savedFlags[kindArpPattern]);
}

// Taking patch 6 of bank B remembers slot 128 + 6 = 134 and removes the selection that had brought
// up the merge tools.
TEST_F(PutTakeTest, TakingAPatchDeselectsTheAnchorAndHoldsThePatch) {
    show(kindBankB);
    select(kindBankB, {6});
    // Confirms the starting state; without it, the later check that the tools are hidden could
    // pass when they had never been shown.
    ASSERT_TRUE(p.librarian.view.mergeToolsShown);
    EXPECT_TRUE(loadPatchFromBank(c(), 6));
    EXPECT_EQ(nameOf(p.values.patchCurrent), padded("B6"));
    EXPECT_EQ(nameOf(p.values.patchLast), padded("B6"));
    EXPECT_EQ(p.screen.currentPatchSlot, 134);
    EXPECT_EQ(selected(kindBankB), std::set<int>{});
    EXPECT_FALSE(p.librarian.view.mergeToolsShown);
    EXPECT_EQ(p.librarian.view.labels.scheme[6], schemeBankPatch);
    EXPECT_TRUE(p.load.savedFlags[kindPatch]);
    EXPECT_TRUE(p.load.patchFilePath.empty());
}

struct TakeCase {
    const char* what;
    int kind;
};

void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.what;
}

// Takes the fixture from one base and the parameter from the other, so the cases run as TEST_P on
// the same prepared program.
class TakeCancelTest : public PutTakeTest, public ::testing::WithParamInterface<TakeCase> {};

// Cancel must stop the take before anything is written: the editor values, the remembered slots,
// the current multi bank and the selection are compared with copies made beforehand.
TEST_P(TakeCancelTest, CancelAtSaveFirstChangesNothing) {
    const int kind = GetParam().kind;
    // Held in no file, so the edited item counts as changed.
    p.load.savedFlags[static_cast<std::size_t>(kind)] = false;
    select(kindBankA, {6});
    const ValueSets values = p.values;
    const ScreenState screen = p.screen;
    // Compared separately because the multiset case takes from multi bank B, and a successful take
    // would make that the current bank.
    const int multiBank = p.buffers.currentMultiBank;
    t.ui.answer(resultCancel);
    const bool taken = kind == kindPatch      ? loadPatchFromBank(c(), 6)
                       : kind == kindMultiset ? loadMultisetFromBank(c(), kindMultiBankB, 4)
                                              : loadPatternFromBank(c(), 7);
    EXPECT_FALSE(taken);
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    EXPECT_EQ(t.ui.boxes()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(p.values.patchCurrent, values.patchCurrent);
    EXPECT_EQ(p.values.multiCurrent, values.multiCurrent);
    EXPECT_EQ(p.values.arpCurrent, values.arpCurrent);
    EXPECT_EQ(p.screen.currentPatchSlot, screen.currentPatchSlot);
    EXPECT_EQ(p.screen.currentMultisetSlot, screen.currentMultisetSlot);
    EXPECT_EQ(p.screen.currentPatternSlot, screen.currentPatternSlot);
    EXPECT_EQ(p.buffers.currentMultiBank, multiBank);
    EXPECT_EQ(selected(kindBankA), std::set<int>{6});
    EXPECT_FALSE(p.load.savedFlags[static_cast<std::size_t>(kind)]);
}

INSTANTIATE_TEST_SUITE_P(Takes, TakeCancelTest,
                         ::testing::Values(TakeCase{"patch", kindPatch},
                                           TakeCase{"multiset", kindMultiset},
                                           TakeCase{"pattern", kindArpPattern}));

// A take whose "Save ... first?" is open while the instrument sends a dump,
// which the program takes in meanwhile as the box's own event loop would.
using Dump = test::SimulatedZ1::Dump;

// Connects the program to a simulated instrument over a loopback port and marks the three editor
// items unsaved, so that a take opens its save question and a dump can arrive during it.
class TakeWhileADumpArrivesTest : public PutTakeTest {
protected:
    // The devices and channels have to be chosen before doInitMIDI and doListen, which start the
    // receiver with these settings. The port name "Z1" must match the one added to the loopback.
    TakeWhileADumpArrivesTest() {
        test::attach(sim, peer);
        loop->setBytesPerTick(8192);
        p.attachMidi(
            std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
        SystemSettings& s = p.settings.systemSettings;
        s.midiInDevice = test::deviceOf(*p.midiIn, "Z1");
        s.midiOutDevice = test::deviceOf(*p.midiOut, "Z1");
        s.midiInChannel = s.midiOutChannel = 1;
        p.receiver.doInitMIDI();
        p.receiver.doListen();
        // Held in no file: the edited item counts as changed and is asked about.
        for (const int kind : {kindPatch, kindMultiset, kindArpPattern}) {
            p.load.savedFlags[static_cast<std::size_t>(kind)] = false;
        }
        // The name that the save question quotes, as in "Save Edited first?".
        p.loadCycle.patchName = "Edited";
    }

    // The dump arrives while the first box is open; `meanwhile` looks at the
    // program then. A box opened inside it is counted.
    void sendWhileAsked(Dump dump, std::function<void()> meanwhile) {
        // Captures dump and the callback by value, because the hook is stored and runs after this
        // function has returned.
        t.ui.whileBoxOpen = [this, dump, meanwhile](const MessageBoxSpec&) {
            // A box opened while the first is still being handled is counted and left; without
            // this guard it would send the dump again and nest further.
            if (boxOpen) {
                ++boxesInside;
                return;
            }
            boxOpen = true;
            // The order matters: the instrument sends, the loop carries the bytes until none are
            // left, and processEvents hands them to the program. Only then can the callback see
            // what the dump did.
            sim.send(dump);
            loop->runUntilIdle();
            p.midiIn->processEvents();
            meanwhile();
            boxOpen = false;
        };
    }

    test::SimulatedZ1 sim{1};
    std::shared_ptr<midi::LoopbackBackend> loop = std::make_shared<midi::LoopbackBackend>();
    // Initialised from loop, so it must stay declared after it; members are constructed in order
    // of declaration.
    midi::LoopbackBackend::Peer& peer = loop->addPort("Z1");
    bool boxOpen = false;
    int boxesInside = 0;
};

// Each take with the dump of the bank it takes from: the take uses the bank
// as it was when the question was answered, the dump replaces the bank after
// it, and the remembered slot names the record the editor holds.
struct BankDumpCase {
    const char* what;
    int kind;
    Dump dump;
    const char* taken; // the name of the record taken
    int slot;          // the remembered slot of that record
};

void PrintTo(const BankDumpCase& c, std::ostream* os) {
    *os << c.what;
}

class TakeWhileABankDumpArrivesTest : public TakeWhileADumpArrivesTest,
                                      public ::testing::WithParamInterface<BankDumpCase> {
protected:
    // Returns a reference to the live buffer, so calling it again after the dump gives the new
    // contents. A caller that wants the earlier state must copy it.
    const std::vector<std::uint8_t>& bankOf(Dump dump) {
        switch (dump) {
        case Dump::BankA:
            return p.buffers.patchBankData[0];
        case Dump::BankB:
            return p.buffers.patchBankData[1];
        case Dump::MultiBankB:
            return p.buffers.multiBankData[1];
        default:
            return p.buffers.arpBankData;
        }
    }
};

// Compares the bank at three moments: before the take, while the question is open, and after the
// take returns. It must be unchanged at the second and different at the third, while the editor
// holds the record from the old bank.
TEST_P(TakeWhileABankDumpArrivesTest, TheTakeUsesTheBankAsItWasAndTheDumpReplacesItAfter) {
    const BankDumpCase& b = GetParam();
    select(kindBankA, {6});
    const std::vector<std::uint8_t> bankBefore = bankOf(b.dump);
    // Starts as true so that the test fails if the callback never runs.
    bool replacedMeanwhile = true;
    sendWhileAsked(b.dump, [&] { replacedMeanwhile = bankOf(b.dump) != bankBefore; });
    // No goes on with the take without saving, so no file is needed.
    t.ui.answer(resultNo);
    const bool taken = b.kind == kindPatch      ? loadPatchFromBank(c(), 6)
                       : b.kind == kindMultiset ? loadMultisetFromBank(c(), kindMultiBankB, 4)
                                                : loadPatternFromBank(c(), 7);
    EXPECT_TRUE(taken);
    EXPECT_FALSE(replacedMeanwhile);
    EXPECT_EQ(boxesInside, 0);
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    EXPECT_NE(bankOf(b.dump), bankBefore); // the dump was taken after the take
    switch (b.kind) {
    case kindPatch:
        EXPECT_EQ(nameOf(p.values.patchCurrent), padded(b.taken));
        EXPECT_EQ(p.loadCycle.patchName, b.taken);
        EXPECT_EQ(p.screen.currentPatchSlot, b.slot);
        break;
    case kindMultiset:
        EXPECT_EQ(nameOf(p.values.multiCurrent), padded(b.taken));
        EXPECT_EQ(p.loadCycle.multisetName, b.taken);
        EXPECT_EQ(p.screen.currentMultisetSlot, b.slot);
        break;
    default:
        EXPECT_EQ(nameOf(p.values.arpCurrent), padded(b.taken));
        EXPECT_EQ(p.loadCycle.arpPatternName, b.taken);
        EXPECT_EQ(p.screen.currentPatternSlot, b.slot);
        break;
    }
}

// The patch is taken from bank A in both patch cases, once with a dump of that bank and once with
// a dump of bank B, since the wait must not depend on which bank is being replaced. The multiset's
// slot 20 is 16 + 4.
INSTANTIATE_TEST_SUITE_P(
    Takes, TakeWhileABankDumpArrivesTest,
    ::testing::Values(BankDumpCase{"patch, its bank", kindPatch, Dump::BankA, "A6", 6},
                      BankDumpCase{"patch, the other bank", kindPatch, Dump::BankB, "A6", 6},
                      BankDumpCase{"multiset", kindMultiset, Dump::MultiBankB, "MB4", 20},
                      BankDumpCase{"pattern", kindArpPattern, Dump::ArpBank, "Pat7", 7}));

// Here the dump replaces the editor's patch and not a bank. It must wait until the take is done
// and then load over the taken patch, so the editor ends up with the dump's data while the
// remembered slot stays at 6.
TEST_F(TakeWhileADumpArrivesTest, APatchDumpWaitsForTheTakeAndAsksNothingInsideIt) {
    select(kindBankA, {6});
    bool loadedMeanwhile = true;
    sendWhileAsked(Dump::Patch,
                   [&] { loadedMeanwhile = nameOf(p.values.patchCurrent) != padded("Edited"); });
    t.ui.answer(resultNo);
    EXPECT_TRUE(loadPatchFromBank(c(), 6));
    EXPECT_FALSE(loadedMeanwhile);
    EXPECT_EQ(boxesInside, 0);
    // The patch taken is unchanged, so the dump replaces it without a question.
    EXPECT_EQ(t.ui.boxTexts(), std::vector<std::string>{"New Patch: Save Edited first?"});
    const Bytes dump = sim.dump(Dump::Patch);
    PatchImage received{};
    CheckLog log;
    // Builds the expected image from the dump itself: the 6 header bytes are skipped, and the
    // unpacked data goes in from byte 1. Byte 0 keeps its zero from the initialisation and is part
    // of the comparison.
    unpackSevenBit(std::span<const std::uint8_t>(dump.data() + 6, patchMidiSize),
                   std::span<std::uint8_t>(received.data() + 1, patchDataSize), log);
    EXPECT_EQ(p.buffers.patchData, received);
    EXPECT_EQ(p.screen.currentPatchSlot, 6);
}

} // namespace
} // namespace tw
