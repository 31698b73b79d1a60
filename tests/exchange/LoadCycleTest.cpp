/*
 * Checks the questions and bookkeeping around replacing an item. doPreLoad decides whether the
 * current item must be saved first, doPostLoad publishes the one just decoded, and checkSaveOnExit
 * asks before leaving. The tests set the flags in load and the arrays in values directly, queue
 * the user's answers in ui, call cycle, and then compare the flags, the boxes shown and the
 * ordered list in services.calls. Answers have to be queued before the call, because the box is
 * raised and answered inside it.
 */
#include "ExchangeFixture.h"

#include "model/ColourScheme.h"

namespace tw {
namespace {

using LoadCycleTest = test::ExchangeFixture;

// A patch as a file load leaves it: loaded, held, its loaded values equal to
// the current ones.
void asLoadedFromFile(test::ExchangeFixture& f) {
    f.setPatchName("Brass 1");
    f.load.loadedFlags[kindPatch] = true;
    // The saved flag is what sets a patch from a file apart from a received one. With it false,
    // doPreLoad asks even when no value differs.
    f.load.savedFlags[kindPatch] = true;
    f.load.changedFlags[kindPatch] = false;
    // Has to follow the name change. Taken earlier, the loaded set would lack the new name and the
    // patch would already count as edited.
    f.values.updateLoaded(kindPatch);
    f.cycle.doLabelFileName(kindPatch);
}

TEST_F(LoadCycleTest, AnUneditedFilePatchIsReplacedWithoutAQuestion) {
    asLoadedFromFile(*this);
    // Cleared first, so a true value afterwards can only come from doPreLoad.
    load.loadCancelled = false;
    cycle.doPreLoad(kindPatch);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(load.loadCancelled);

    // Changed and changed back: still no question.
    values.patchCurrent[31] = static_cast<std::int16_t>(values.patchCurrent[31] + 1);
    // The two writes cancel out, so the current values equal the loaded ones again. The decision
    // rests on comparing the two sets, not on whether an edit ever happened.
    values.patchCurrent[31] = static_cast<std::int16_t>(values.patchCurrent[31] - 1);
    cycle.doPreLoad(kindPatch);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(LoadCycleTest, AReceivedPatchAlwaysAsksAndNoDropsTheChanges) {
    asLoadedFromFile(*this);
    load.savedFlags[kindPatch] = false; // came from the instrument
    ui.answer(resultNo);
    cycle.doPreLoad(kindPatch);
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "New Patch");
    EXPECT_EQ(boxes[0].text, "Save Brass 1 first?");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(boxes[0].helpContext, 0);
    // No gives up the edits, so the flag is down and the replacement may go on, since
    // loadCancelled stays false as well.
    EXPECT_FALSE(load.changedFlags[kindPatch]);
    EXPECT_FALSE(load.loadCancelled);
}

TEST_F(LoadCycleTest, CancelKeepsThePatchButResetsTheLogAndThePreviousSet) {
    asLoadedFromFile(*this);
    // Written straight into the array, with changedFlags still false. The flag found true below
    // was therefore raised by doPreLoad, from the difference between current and loaded values.
    values.patchCurrent[31] = 7;
    log.record("old line");
    ui.answer(resultCancel);
    cycle.doPreLoad(kindPatch);
    EXPECT_TRUE(load.loadCancelled);
    EXPECT_TRUE(load.changedFlags[kindPatch]);
    EXPECT_EQ(log.checkMessageCount, 0);
    // The previous set takes over the current values even though nothing is replaced, while the
    // edit itself stays in place.
    EXPECT_EQ(values.patchPrevLoaded, values.patchCurrent);
    EXPECT_EQ(values.patchCurrent[31], 7);
}

// Yes leads on to the file dialog, and nullopt stands for leaving it without a choice. That counts
// as Cancel: loadCancelled goes up, and the patch stays marked changed because nothing was
// written.
TEST_F(LoadCycleTest, YesWithTheSaveAsDialogCancelledStopsTheReplacement) {
    asLoadedFromFile(*this);
    values.patchCurrent[31] = 7;
    ui.answer(resultYes);
    ui.answerFile(std::nullopt);
    cycle.doPreLoad(kindPatch);
    EXPECT_TRUE(load.loadCancelled);
    EXPECT_TRUE(load.changedFlags[kindPatch]);
}

// A finished save clears the changed flag and remembers the chosen path. The file length is
// checked too, so a cleared flag without a complete dump on disk would fail.
TEST_F(LoadCycleTest, YesWithACompletedSaveLetsTheReplacementGoOn) {
    asLoadedFromFile(*this);
    values.patchCurrent[31] = 7;
    ui.answer(resultYes);
    ui.answerFile(dir / "Brass 1.syx");
    cycle.doPreLoad(kindPatch);
    EXPECT_FALSE(load.loadCancelled);
    EXPECT_FALSE(load.changedFlags[kindPatch]);
    EXPECT_EQ(load.patchFilePath, dir / "Brass 1.syx");
    EXPECT_EQ(fileLength(dir / "Brass 1.syx"), patchDumpSize);
}

TEST_F(LoadCycleTest, TheQuestionOfEveryKindAndTheExitTitle) {
    struct Case {
        int kind;
        const char* title;
        const char* text;
    };
    // Single items are quoted by name in the question, so the names are set here. Banks use fixed
    // wording and need none.
    cycle.patchName = "Brass 1";
    cycle.multisetName = "Split";
    cycle.arpPatternName = "Run";
    const Case cases[] = {
        {kindPatch, "New Patch", "Save Brass 1 first?"},
        {kindBankA, "New Bank", "Save current Bank A first?"},
        {kindBankB, "New Bank", "Save current Bank B first?"},
        {kindMultiset, "New Multiset", "Save Split first?"},
        {kindArpPattern, "New Arp Pattern", "Save Run first?"},
        {kindMultiBankA, "New Multi Bank", "Save current Multi Bank A first?"},
        {kindMultiBankB, "New Multi Bank", "Save current Multi Bank B first?"},
        {kindArpBank, "New Arpeggiator Bank", "Save current arpeggiator bank first?"},
    };
    for (const Case& c : cases) {
        ui.clear();
        // One answer for each of the two calls. The second argument of promptSaveFirst changes the
        // title alone: 0 gives the kind's own title, 1 the exit title.
        ui.answer(resultCancel);
        ui.answer(resultCancel);
        cycle.promptSaveFirst(c.kind, 0);
        cycle.promptSaveFirst(c.kind, 1);
        auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[1].title, "Exit Tonewright");
        EXPECT_EQ(boxes[1].text, c.text);
    }
    ui.clear();
    cycle.promptSaveFirst(kindLargeDump, 0);
    EXPECT_TRUE(ui.boxes().empty());
}

// For a bank the changed flag decides. Loaded but not marked, it is passed over in silence; once
// marked, the same call asks, and No clears the mark.
TEST_F(LoadCycleTest, BanksAskOnlyWhenMarkedChanged) {
    load.loadedFlags[kindBankB] = true;
    cycle.doPreLoad(kindBankB);
    EXPECT_TRUE(ui.boxes().empty());
    load.changedFlags[kindBankB] = true;
    ui.answer(resultNo);
    cycle.doPreLoad(kindBankB);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Save current Bank B first?");
    EXPECT_FALSE(load.changedFlags[kindBankB]);
}

TEST_F(LoadCycleTest, APostLoadWithACorrectionColoursTheLabelAndWritesTheCheckFile) {
    // An image whose name bytes are 0 is corrected to blanks on decoding.
    buffers.patchData.fill(0);
    cycle.doPostLoad(kindPatch);
    EXPECT_GT(log.checkMessageCount, 0);
    EXPECT_EQ(services.schemes[kindPatch], schemeCorrected);
    EXPECT_TRUE(load.loadedFlags[kindPatch]);
    EXPECT_FALSE(load.changedFlags[kindPatch]);
    EXPECT_TRUE(load.savedFlags[kindPatch]);
    // The entries hold the kind and what was applied to it, in call order: scheme 1=8 is
    // schemeCorrected on kindPatch. A clean load gives 9, schemeLoaded.
    std::vector<std::string> expected = {"check 1 ", "scheme 1=8", "highlight 1", "screen 1",
                                         "sendmenu 1"};
    EXPECT_EQ(services.calls, expected);
    EXPECT_EQ(services.captions[kindPatch], std::string(16, ' '));
    EXPECT_EQ(ui.status, "");

    // The next clean load is maroon again.
    log.reset();
    services.calls.clear();
    values.updateCurrentDefaults(kindPatch);
    // Packs the default values into the buffer that doPostLoad decodes. Without this step the zero
    // bytes from the first half would be decoded again.
    packItem(tables, values, buffers, kindPatch);
    cycle.doPostLoad(kindPatch);
    EXPECT_EQ(log.checkMessageCount, 0);
    EXPECT_EQ(services.schemes[kindPatch], schemeLoaded);
    EXPECT_EQ(cycle.patchName, "Init Patch");
    // The caption keeps the full 16 characters, here 10 letters and 6 blanks, while patchName is
    // trimmed.
    EXPECT_EQ(services.captions[kindPatch], "Init Patch      ");
}

TEST_F(LoadCycleTest, BankPostLoadsSetTheirFlagsScreensAndLabels) {
    buffers.currentBank = kindBankB;
    cycle.doPostLoad(kindBankB);
    std::vector<std::string> bank = {"scheme 3=9", "import",     "highlight 3", "selection 3",
                                     "screen 3",   "sendmenu 3", "undo 0"};
    EXPECT_EQ(services.calls, bank);
    EXPECT_TRUE(load.loadedFlags[kindBankB]);
    EXPECT_TRUE(load.savedFlags[kindBankB]);
    EXPECT_FALSE(ui.busy);

    services.calls.clear();
    // Starts from the corrected colour, so the check below proves that loading a multi bank
    // recolours the single multiset as well (scheme 4=9).
    services.schemes[kindMultiset] = schemeCorrected;
    buffers.currentMultiBank = kindMultiBankB;
    cycle.doPostLoad(kindMultiBankB);
    EXPECT_EQ(screen.multiScreenItem, 2);
    EXPECT_EQ(services.schemes[kindMultiset], schemeLoaded); // even after corrections
    std::vector<std::string> multi = {"scheme 7=9", "scheme 4=9", "highlight 7", "screen 4",
                                      "sendmenu 7"};
    EXPECT_EQ(services.calls, multi);

    services.calls.clear();
    cycle.doPostLoad(kindArpBank);
    EXPECT_EQ(screen.arpScreenItem, 1);
    std::vector<std::string> arp = {"scheme 8=9", "scheme 5=9", "highlight 8", "screen 5",
                                    "sendmenu 8"};
    EXPECT_EQ(services.calls, arp);
}

// The same state means different things by kind. State 1 is the corrected colour for a patch or
// multiset but the loaded colour for a bank, and some pairs apply no colour at all.
TEST_F(LoadCycleTest, StatusColourTable) {
    struct Case {
        int kind, state, scheme; // 0: nothing applied
    };
    const Case cases[] = {
        {kindPatch, 0, schemeLoaded},
        {kindPatch, 1, schemeCorrected},
        {kindPatch, 2, 0},
        {kindMultiset, 1, schemeCorrected},
        {kindBankA, 0, 0},
        {kindBankA, 1, schemeLoaded},
        {kindBankB, 2, schemeNotLoaded},
        {kindMultiBankA, 1, schemeLoaded},
        {kindMultiBankB, 2, 0},
        {kindArpBank, 1, schemeLoaded},
        {kindLargeDump, 1, 0},
        {kindArpPattern, 5, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a colour left by the case before cannot pass for one
        // applied now.
        services.schemes.clear();
        cycle.doLoadedStatusColour(c.kind, c.state);
        if (c.scheme == 0) {
            EXPECT_TRUE(services.schemes.empty()) << c.kind << "/" << c.state;
        } else {
            EXPECT_EQ(services.schemes[c.kind], c.scheme) << c.kind << "/" << c.state;
        }
    }
}

TEST_F(LoadCycleTest, SuggestedNamesFollowTheSettings) {
    settings.fileNameFormat = 0;
    setPatchName("AC/DC Lead*");
    cycle.doLabelFileName(kindPatch);
    EXPECT_EQ(cycle.patchName, "AC/DC Lead*");
    // The slash becomes a blank and the final asterisk leaves no trace in the file name, while
    // patchName keeps both characters.
    EXPECT_EQ(cycle.defaultPatchFileName, (dir / "P-AC DC Lead.syx").string());
    // The name sits at indices 1 to 16. All blanks trim to an empty name, and the suggested file
    // name then falls back to Untitled.
    for (int i = 1; i <= 16; ++i) {
        values.multiCurrent[static_cast<std::size_t>(i)] = ' ';
    }
    cycle.doLabelFileName(kindMultiset);
    EXPECT_EQ(cycle.multisetName, "");
    EXPECT_EQ(cycle.defaultMultisetFileName, (dir / "M-Untitled.syx").string());
}

TEST_F(LoadCycleTest, AtExitAPatternWithoutTonesIsNotAskedAbout) {
    load.savedFlags[kindArpPattern] = false;
    values.arpCurrent[30] = 4;
    cycle.checkSaveOnExit(kindArpPattern);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(load.loadedFlags[kindArpPattern]);

    // Index 3 * 6 + 36 = 54 lies in step 3, which is within the step count of 4 set above. One
    // such tone is enough to bring the question and mark the pattern loaded.
    values.arpCurrent[3 * 6 + 36] = 1; // step 3 has a tone
    ui.answer(resultNo);
    cycle.checkSaveOnExit(kindArpPattern);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Exit Tonewright");
    EXPECT_TRUE(load.loadedFlags[kindArpPattern]);
}

// The count at index 30 limits the search. With 2, the tone in step 3 (index 53) is passed over;
// with 30000 the count is held to 36, so step 3 is searched and its tone found.
TEST_F(LoadCycleTest, ArpHasTonesLooksOnlyAtTheSteps) {
    values.arpCurrent[30] = 2;
    values.arpCurrent[3 * 6 + 35] = 5; // step 3 is beyond the step count
    EXPECT_FALSE(cycle.arpHasTones());
    values.arpCurrent[30] = 30000; // a damaged count never reads past step 36
    EXPECT_TRUE(cycle.arpHasTones());
}

} // namespace
} // namespace tw
