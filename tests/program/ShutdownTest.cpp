/*
 * Follows the exit from the first question to the last file written. queryUnloadMain asks about
 * unsaved items and returns whether the exit may go on; unloadMain then resets MIDI, writes the
 * settings and the store, and unloads the forms. ShutdownTest starts the program in its
 * constructor, while DamagedSettingsTest leaves that to its tests, because the settings file has
 * to be in place before start-up reads it. Answers are queued ahead of the call that asks for
 * them.
 */
#include "model/Kinds.h"
#include "startup/SystemSettings.h"

#include "exchange/ItemCodec.h"
#include "model/SysExCodec.h"

#include "LifecycleFixture.h"
#include "MidiTestHelpers.h"
#include "platform/midi/LoopbackBackend.h"
#include "sim/SimulatedZ1.h"

namespace tw {
namespace {

using test::LifecycleFixture;

struct ShutdownTest : LifecycleFixture {
    ShutdownTest() {
        shipTemplates();
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and do not
        // compile in a constructor.
        EXPECT_TRUE(doFormLoadMain(program));
        // Drops what start-up recorded, so that the tests see only the calls and boxes of the
        // exit.
        trace.clear();
        ui.clear();
        // This name appears in the save question and is what the expected texts below look for.
        program.loadCycle.patchName = "Warm Pad";
    }
    // A patch received from the instrument counts as changed.
    void receivedPatch() { program.load.savedFlags[kindPatch] = false; }
    // Answers No to the next n questions, then the exit is asked for.
    bool exitAnsweringNo(int n) {
        // One answer for each question the test expects, all queued before the exit starts.
        for (int i = 0; i < n; ++i) {
            ui.answer(resultNo);
        }
        return queryUnloadMain(program);
    }
};

TEST_F(ShutdownTest, NothingChangedClosesWithoutAQuestion) {
    EXPECT_TRUE(queryUnloadMain(program));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ShutdownTest, EveryChangedItemAndBankIsAskedAboutInTurn) {
    // The patch is asked about because its savedFlags entry is false, the two banks because their
    // changedFlags entries are true.
    receivedPatch();
    program.load.changedFlags[kindBankB] = true;
    program.load.changedFlags[kindArpBank] = true;
    EXPECT_TRUE(exitAnsweringNo(3));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Exit Tonewright: Save Warm Pad first?",
                              "Exit Tonewright: Save current Bank B first?",
                              "Exit Tonewright: Save current arpeggiator bank first?",
                          }));
    for (const auto& box : ui.boxes()) {
        EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(box.icon, MsgIcon::None);
    }
    // No means the changes are given up, so the bank no longer counts as changed.
    EXPECT_FALSE(program.load.changedFlags[kindBankB]);
    EXPECT_FALSE(program.load.loadCancelled);
}

TEST_F(ShutdownTest, CancelKeepsTheProgramOpenAndALaterExitAsksFromTheStart) {
    receivedPatch();
    program.load.changedFlags[kindBankA] = true;
    program.load.changedFlags[kindMultiBankA] = true;
    // No goes to the patch and Cancel to Bank A, which ends the questions there.
    ui.answer(resultNo);
    ui.answer(resultCancel);
    EXPECT_FALSE(queryUnloadMain(program));
    // The cancel mark must be cleared again, or it would carry over into whatever is done next.
    EXPECT_FALSE(program.load.loadCancelled);
    // The multi bank after the cancelled question was not asked about.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Exit Tonewright: Save Warm Pad first?",
                              "Exit Tonewright: Save current Bank A first?",
                          }));
    EXPECT_TRUE(program.load.changedFlags[kindBankA]);

    ui.clear();
    // The patch is asked about again although it was answered with No before: a cancelled exit
    // gives up nothing.
    EXPECT_TRUE(exitAnsweringNo(3));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Exit Tonewright: Save Warm Pad first?",
                              "Exit Tonewright: Save current Bank A first?",
                              "Exit Tonewright: Save current Multi Bank A first?",
                          }));
}

TEST_F(ShutdownTest, YesSavesTheItemAndTheExitGoesOn) {
    receivedPatch();
    ui.answer(resultYes);
    ui.answerFile(dir / "Warm Pad.syx");
    EXPECT_TRUE(queryUnloadMain(program));
    // The file must be exactly one patch dump long; the next test compares the contents.
    EXPECT_EQ(fileLength(dir / "Warm Pad.syx"), patchDumpSize);
    EXPECT_FALSE(program.load.changedFlags[kindPatch]);
}

TEST_F(ShutdownTest, ADumpArrivingDuringTheExitsSaveDialogLeavesTheSavedFileWithTheOldItem) {
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto& peer = loop->addPort("Z1");
    test::SimulatedZ1 sim{1};
    test::attach(sim, peer);
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    auto& s = program.settings.systemSettings;
    s.midiInDevice = s.midiOutDevice = 0;
    s.midiInChannel = s.midiOutChannel = 1;
    program.receiver.doInitMIDI();
    program.receiver.doListen();

    receivedPatch();
    // Builds the expected file before the exit: the values are packed into the item's data, the
    // data is turned into MIDI form, and fileBytes reads that. Taken later, it could not show that
    // the item changed in between.
    packItem(program.tables, program.values, program.buffers, kindPatch);
    DATAtoMIDI(program.buffers, kindPatch);
    const std::vector<std::uint8_t> oldItem = program.savers.fileBytes(kindPatch);
    // A copy and not a reference, so a patch loaded later would show up as a difference.
    const auto patchBefore = program.values.patchCurrent;
    bool loadedMeanwhile = false;
    // Plays the instrument sending a patch while the save dialog is open. The input is processed
    // on the spot, so only the program itself can hold the dump back.
    ui.whileFileDialogOpen = [&](const FileDialogSpec&) {
        sim.send(test::SimulatedZ1::Dump::Patch);
        loop->runUntilIdle();
        program.midiIn->processEvents();
        loadedMeanwhile = program.values.patchCurrent != patchBefore;
    };
    ui.answer(resultYes);
    ui.answerFile(dir / "Warm Pad.syx");
    EXPECT_TRUE(queryUnloadMain(program));
    // Had the dump been loaded here, the file could have mixed the new patch with the old name.
    EXPECT_FALSE(loadedMeanwhile);
    EXPECT_EQ(readFileBytes(dir / "Warm Pad.syx"), oldItem);
    EXPECT_EQ(program.values.patchCurrent, patchBefore);
    EXPECT_EQ(program.midiIn->PortState(), 0); // reset before the exit goes on
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Exit Tonewright: Save Warm Pad first?"}));
}

TEST_F(ShutdownTest, ADumpArrivingDuringACancelledExitQuestionLoadsAfterIt) {
    auto loop = std::make_shared<midi::LoopbackBackend>();
    auto& peer = loop->addPort("Z1");
    test::SimulatedZ1 sim{1};
    test::attach(sim, peer);
    program.attachMidi(
        std::make_shared<MidiSystem>(std::vector<std::shared_ptr<midi::Backend>>{loop}));
    auto& s = program.settings.systemSettings;
    s.midiInDevice = s.midiOutDevice = 0;
    s.midiInChannel = s.midiOutChannel = 1;
    program.receiver.doInitMIDI();
    program.receiver.doListen();

    program.load.changedFlags[kindBankA] = true;
    program.load.loadedFlags[kindBankA] = true;
    // Starts true, so the test fails if the question does not come up and the callback does not
    // run.
    bool loadedMeanwhile = true;
    ui.whileBoxOpen = [&](const MessageBoxSpec&) {
        sim.send(test::SimulatedZ1::Dump::Patch);
        loop->runUntilIdle();
        program.midiIn->processEvents();
        loadedMeanwhile = program.load.loadedFlags[kindPatch];
    };
    // Cleared before the exit, so that a set flag afterwards can only come from the dump.
    program.load.loadedFlags[kindPatch] = false;
    ui.answer(resultCancel);
    // The test processes no input after this call, so the dump held back during the question must
    // be loaded by the time it returns.
    EXPECT_FALSE(queryUnloadMain(program));
    EXPECT_FALSE(loadedMeanwhile);
    // The program stays open as it was, and takes the dump it was listening for.
    EXPECT_TRUE(program.load.loadedFlags[kindPatch]);
    EXPECT_TRUE(program.load.changedFlags[kindBankA]);
}

TEST_F(ShutdownTest, UnloadResetsMIDIThenWritesTheSettingsAndTheStoreThenClosesTheRest) {
    const auto settingsFile = folders.programFile("Z1set.dat");
    // Removed first, so that finding the file later proves that shutdown wrote it.
    std::filesystem::remove(settingsFile);
    program.settings.systemSettings.toneNote = 64;
    program.settings.paths.recentFiles[1] = "/syx/Pads.syx";
    program.settings.paths.listFolder = "/lists";
    // Replaces the fixture's hook, and therefore notes the call itself to keep the trace complete.
    program.startupServices.onUnloadAllForms = [&] {
        note("unload forms");
        // By now the settings are on disk and the names file is closed.
        EXPECT_TRUE(fileExists(settingsFile));
        EXPECT_FALSE(program.settings.perfEditNames.isOpen());
    };
    ASSERT_TRUE(program.settings.perfEditNames.isOpen());
    unloadMain(program);
    // Both calls carry the same step, so their order in the list is what shows that MIDI is reset
    // first.
    EXPECT_EQ(trace, (std::vector<std::string>{"reset midi@5000", "unload forms@5000"}));
    EXPECT_TRUE(ui.boxes().empty());

    SystemSettings read;
    ASSERT_TRUE(readSystemSettings(folders, ui, read));
    // Everything the file holds comes back (element 0 of the view modes is not stored).
    EXPECT_EQ(buildSystemSettings(read), buildSystemSettings(program.settings.systemSettings));
    EXPECT_EQ(read.toneNote, 64);
    // A second store opened on the same file, so the values come from disk and not from the
    // program's memory. Element 1 of the recent files is found under "01".
    QtUserStore store(dir / "store.ini");
    EXPECT_EQ(store.value("Recent files", "01", ""), "/syx/Pads.syx");
    EXPECT_EQ(store.value("Folders", "03", ""), "/lists");
}

TEST_F(ShutdownTest, ASettingsFileThatCannotBeWrittenWarnsAndShutdownGoesOn) {
    const auto settingsFile = folders.programFile("Z1set.dat");
    std::filesystem::remove(settingsFile);
    // A folder with something in it takes the place of the file, so the settings can neither be
    // written to that path nor moved over it.
    std::filesystem::create_directories(settingsFile / "in the way");
    unloadMain(program);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Problem saving system settings");
    EXPECT_EQ(ui.boxes()[0].text, "Please check that file Z1set.dat is write enabled");
    // The forms are still unloaded last, so the failed write did not cut the shutdown short.
    EXPECT_EQ(trace.back(), "unload forms@5000");
    EXPECT_FALSE(program.settings.perfEditNames.isOpen());
}

} // namespace
} // namespace tw

namespace tw {
namespace {

struct DamagedSettingsTest : test::LifecycleFixture {};

TEST_F(DamagedSettingsTest, ASettingsFileThatCouldNotBeReadIsKeptBeforeExitWritesIt) {
    shipTemplates();
    // Line 1 too short: nothing of the file can be taken.
    std::string damaged = "!!!!!\r\n";
    for (int n = 2; n <= 50; ++n) {
        damaged += "\r\n";
    }
    ASSERT_TRUE(writeFileAtomic(folders.programFile("Z1set.dat"), std::string_view(damaged)));
    ASSERT_TRUE(doFormLoadMain(program));
    ASSERT_EQ(boxTexts(), (std::vector<std::string>{
                              "Tonewright 2004: Error reading user settings. Line 1 5 [13]"}));
    unloadMain(program);
    // The unreadable file must survive byte for byte under the new name, because the exit writes
    // fresh settings to the old one.
    auto kept = readFileBytes(folders.programFile("Z1set.dat.damaged"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), damaged);
    SystemSettings read;
    // The file now under the usual name reads without error, so the next start does not meet the
    // damaged one again.
    EXPECT_TRUE(readSystemSettings(folders, ui, read));
}

TEST_F(DamagedSettingsTest, ASettingsFileReadWholeLeavesNoCopy) {
    shipTemplates();
    ASSERT_TRUE(doFormLoadMain(program));
    unloadMain(program);
    EXPECT_TRUE(fileExists(folders.programFile("Z1set.dat")));
    // The counterpart of the test above: the copy is made only after a failed read, not at every
    // exit.
    EXPECT_FALSE(fileExists(folders.programFile("Z1set.dat.damaged")));
}

} // namespace
} // namespace tw
