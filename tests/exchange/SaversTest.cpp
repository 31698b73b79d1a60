/*
 * Drives the savers through a scripted user interface and reads the written files back from disk.
 * A test queues its dialog replies with ui.answer or ui.answerFile before it calls a save, since
 * the dialogs take their replies from that script. Afterwards it checks the bytes and the shared
 * state a save touches: paths and flags in load, the folder in paths, the recent list in services.
 * Tests of saveCommand choose what to save through screen, while the others name the kind in the
 * call.
 */
#include "ExchangeFixture.h"

#include "model/SysExCodec.h"
#include "platform/Files.h"

namespace tw {
namespace {

using SaversTest = test::ExchangeFixture;

// A file that cannot be read gives an empty result, so a save that wrote nothing shows up in the
// caller as a wrong size.
Bytes readAll(const std::filesystem::path& p) {
    return readFileBytes(p).value_or(Bytes{});
}

// The last save dialog shown.
FileDialogSpec lastDialog(const test::ScriptedUi& ui) {
    // Goes backwards because events are kept in the order they happened. Without a dialog the test
    // is marked as failed but carries on with an empty spec.
    for (auto it = ui.events.rbegin(); it != ui.events.rend(); ++it) {
        if (it->kind == test::UiEvent::SaveDialog) {
            return it->file;
        }
    }
    ADD_FAILURE() << "no save dialog";
    return {};
}

TEST_F(SaversTest, EveryKindIsOneMessageWithItsHeaderAndSize) {
    struct Case {
        int kind;
        std::vector<std::uint8_t> header;
        std::size_t size;
    };
    // The size counts the header, the data and the closing F7: a patch is 6 + 659 + 1 = 666 bytes.
    const Case cases[] = {
        {kindPatch, {0xF0, 0x42, 0x30, 0x46, 0x40, 0x01}, 666},
        {kindBankA, {0xF0, 0x42, 0x30, 0x46, 0x4C, 0x10, 0x00, 0x00}, 84270},
        {kindBankB, {0xF0, 0x42, 0x30, 0x46, 0x4C, 0x11, 0x00, 0x00}, 84270},
        {kindMultiset, {0xF0, 0x42, 0x30, 0x46, 0x49, 0x00}, 245},
        {kindArpPattern, {0xF0, 0x42, 0x30, 0x46, 0x6B, 0x00}, 300},
        {kindMultiBankA, {0xF0, 0x42, 0x30, 0x46, 0x4D, 0x00, 0x10, 0x00, 0x00}, 3814},
        {kindMultiBankB, {0xF0, 0x42, 0x30, 0x46, 0x4D, 0x00, 0x11, 0x00, 0x00}, 3814},
        {kindArpBank, {0xF0, 0x42, 0x30, 0x46, 0x69, 0x10, 0x00}, 5860},
    };
    // On channel 5 a sent dump has 34h as its third byte; the 30h expected here shows that the
    // setting does not reach the file.
    settings.midiOutChannel = 5; // files always carry channel nibble 0
    for (const Case& c : cases) {
        auto file = dir / ("k" + std::to_string(c.kind) + ".syx");
        ui.answerFile(file);
        ASSERT_TRUE(savers.saveKind(c.kind, saveModeSaveAs)) << c.kind;
        Bytes bytes = readAll(file);
        // Asserted rather than expected, because the comparison below reads a whole header from
        // bytes and back() needs at least one byte.
        ASSERT_EQ(bytes.size(), c.size) << c.kind;
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), bytes.begin())) << c.kind;
        EXPECT_EQ(bytes.back(), 0xF7) << c.kind;
        // Runs from the end of the header to just before F7. A data byte of 80h or more would
        // count as a MIDI status byte and break the message.
        for (std::size_t i = c.header.size(); i + 1 < bytes.size(); ++i) {
            ASSERT_LT(bytes[i], 0x80) << c.kind << " byte " << i;
        }
        EXPECT_EQ(load.filePath(static_cast<DataKind>(c.kind)), file);
        EXPECT_TRUE(load.savedFlags[c.kind]);
        EXPECT_FALSE(load.changedFlags[c.kind]);
        EXPECT_EQ(services.recent.front(), file.string());
    }
}

TEST_F(SaversTest, SavedItemsReadBackToTheSameValuesWithAnEmptyLog) {
    values.updateCurrentDefaults(kindPatch);
    values.updateCurrentDefaults(kindMultiset);
    values.updateCurrentDefaults(kindArpPattern);
    setPatchName("Round Trip");
    values.patchCurrent[31] = -5; // a negative full-byte value
    values.multiCurrent[20] = static_cast<std::int16_t>(tables.multiParams[20].Max);
    values.arpCurrent[30] = 8;
    values.arpCurrent[41] = 1;

    struct Case {
        int kind;
        std::size_t headerSize;
    };
    for (const Case c : {Case{kindPatch, 6}, Case{kindMultiset, 6}, Case{kindArpPattern, 6}}) {
        auto file = dir / ("item" + std::to_string(c.kind) + ".syx");
        ui.answerFile(file);
        ASSERT_TRUE(savers.saveKind(c.kind, saveModeSaveAs));
        Bytes bytes = readAll(file);
        DataBuffers fresh;
        auto target = fresh.midiBuffer(c.kind);
        // Asserted before the copy, which would run past target if the file were longer. The
        // buffer holds all that follows the header, F7 included.
        ASSERT_EQ(bytes.size(), c.headerSize + target.size());
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(c.headerSize), bytes.end(),
                  target.begin());
        CheckLog freshLog;
        // MIDItoDATA has to come first: it turns the bytes just copied in into the data that
        // decodeItem reads. Both write to freshLog, so one count covers the two stages.
        MIDItoDATA(fresh, c.kind, freshLog);
        ValueSets decoded = values;
        // Puts the kind under test back to its defaults in the copy, so the values changed above
        // can match again only if decodeItem read them from the file. The other kinds keep what
        // was copied.
        decoded.updateCurrentDefaults(c.kind);
        decodeItem(tables, fresh, decoded, freshLog, c.kind);
        EXPECT_EQ(freshLog.checkMessageCount, 0) << c.kind;
        EXPECT_EQ(decoded.patchCurrent, values.patchCurrent) << c.kind;
        EXPECT_EQ(decoded.multiCurrent, values.multiCurrent) << c.kind;
        EXPECT_EQ(decoded.arpCurrent, values.arpCurrent) << c.kind;
    }
    // Saving also makes the loaded values equal to the current ones, edits included.
    EXPECT_EQ(values.patchLoaded, values.patchCurrent);
    EXPECT_EQ(values.multiLoaded, values.multiCurrent);
    EXPECT_EQ(values.arpLoaded, values.arpCurrent);
}

TEST_F(SaversTest, SaveWritesTheOwnFileWithoutADialogAndReplacesALargerOne) {
    auto file = dir / "bank.syx";
    // 100000 bytes is more than the 84270 of a bank, so a save that merely overwrote the start of
    // the old file would leave a tail and a wrong length.
    ASSERT_TRUE(writeFileAtomic(file, std::string(100000, 'x')));
    load.bankAFilePath = file;
    load.loadedFlags[kindBankA] = true;
    screen.currentScreen = screenBankA;
    savers.saveCommand(saveModeSave);
    EXPECT_EQ(fileLength(file), 84270);
    EXPECT_TRUE(ui.scriptUsedUp());
    EXPECT_EQ(services.calls.front(), "resetmidi");
}

TEST_F(SaversTest, AnItemWithoutAFileAlwaysGetsTheDialogAndCancelChangesNothing) {
    const std::string folderBefore = paths.sysexFolder;
    // nullopt is a cancelled dialog. It appears even in plain save mode because the multiset has
    // no path yet.
    ui.answerFile(std::nullopt);
    EXPECT_FALSE(savers.saveMultiset(saveModeSave));
    FileDialogSpec dialog = lastDialog(ui);
    EXPECT_EQ(dialog.title, "Save (Single) Multiset");
    EXPECT_EQ(dialog.filter, "SysEx files (*.syx)|*.syx");
    EXPECT_EQ(dialog.fileName, ""); // names not suggested, no file yet
    EXPECT_EQ(paths.sysexFolder, folderBefore);
    EXPECT_TRUE(load.multisetFilePath.empty());
    EXPECT_FALSE(load.savedFlags[kindMultiset]);
    EXPECT_TRUE(services.recent.empty());
}

TEST_F(SaversTest, SuggestedNamesAndTheFolderOfTheChosenFile) {
    // A suggested name is placed in paths.sysexFolder. The first save moves that folder to banks,
    // so the second dialog already proposes a name there.
    settings.suggestFileNames = true;
    auto sub = dir / "banks";
    std::filesystem::create_directory(sub);
    ui.answerFile(sub / "mine.syx");
    ASSERT_TRUE(savers.saveMultiBank(kindMultiBankB, saveModeSaveAs));
    EXPECT_EQ(lastDialog(ui).fileName, (dir / "M-Bank B.syx").string());
    EXPECT_EQ(paths.sysexFolder, sub.string());
    ui.answerFile(std::nullopt);
    savers.saveArpBank(saveModeSaveAs);
    EXPECT_EQ(lastDialog(ui).fileName, (sub / "A-Bank.syx").string());
}

TEST_F(SaversTest, AFailedWriteKeepsPathFlagsAndRecentFiles) {
    // The write fails only after the dialog has been answered, which shows that path, flags and
    // recent list wait for a successful write.
    std::filesystem::create_directory(dir / "taken.syx"); // a folder in the way
    ui.answerFile(dir / "taken.syx");
    EXPECT_FALSE(savers.saveBank(kindBankA, saveModeSaveAs));
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Save Bank");
    EXPECT_EQ(boxes[0].text, "Problem saving file");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[0].helpContext, 70);
    EXPECT_TRUE(load.bankAFilePath.empty());
    EXPECT_FALSE(load.savedFlags[kindBankA]);
    EXPECT_TRUE(services.recent.empty());
    EXPECT_FALSE(ui.busy);
}

TEST_F(SaversTest, TheCommandRefusesWhatIsNotLoaded) {
    struct Case {
        int screen, multiItem, arpItem;
        const char* text;
        const char* title;
    };
    // On the multi screen item 0 is the single multiset and 1 and 2 are its banks. The single
    // pattern has no row, as it is judged by its tones and not by its loaded flag.
    const Case cases[] = {
        {screenPatch, 0, 0, "No patch to save", "Save Patch"},
        {screenBankA, 0, 0, "No bank A to save", "Save Bank A"},
        {screenBankB, 0, 0, "No bank B to save", "Save Bank B"},
        {screenMulti, 0, 0, "No multiset to save", "Save Multiset"},
        {screenMulti, 1, 0, "No multibank to save", "Save Multi Bank A"},
        {screenMulti, 2, 0, "No multibank to save", "Save Multi Bank B"},
        {screenArp, 0, 1, "No arpeggiator bank to save", "Save Arpeggiator Bank"},
    };
    for (const Case& c : cases) {
        ui.clear();
        screen.currentScreen = c.screen;
        screen.multiScreenItem = c.multiItem;
        screen.arpScreenItem = c.arpItem;
        savers.saveCommand(saveModeSaveAs);
        auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.text;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(boxes[0].helpContext, 70);
    }
}

TEST_F(SaversTest, APatternWithoutTonesIsSavedOnlyOnYes) {
    screen.currentScreen = screenArp;
    screen.arpScreenItem = 0;
    // The question belongs to saveCommand: saveKind in the first test writes a pattern without
    // tones and needs no answer.
    ui.answer(resultNo);
    savers.saveCommand(saveModeSaveAs);
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Pattern has no tones selected. Do you still want to save?");
    EXPECT_EQ(boxes[0].title, "Save Arpeggiator Pattern");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(load.arpPatternFilePath.empty());

    ui.answer(resultYes);
    ui.answerFile(dir / "pattern.syx");
    savers.saveCommand(saveModeSaveAs);
    EXPECT_EQ(fileLength(dir / "pattern.syx"), 300);

    // With a tone it is saved at once, loaded or not.
    values.arpCurrent[30] = 1;
    values.arpCurrent[41] = 3;
    ui.clear();
    // The path chosen above is now the pattern's own, so a plain save needs neither a dialog nor a
    // queued answer.
    savers.saveCommand(saveModeSave);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(load.loadedFlags[kindArpPattern]);
}

} // namespace
} // namespace tw
