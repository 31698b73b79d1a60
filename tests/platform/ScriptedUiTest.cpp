#include "ScriptedUi.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ScriptedUi, RecordsBoxesAndAnswersFromTheScript) {
    test::ScriptedUi ui;
    // Answers are handed out in the order they were queued: No goes to the first box and Cancel to
    // the second.
    ui.answer(resultNo);
    ui.answer(resultCancel);
    auto box =
        makeBox("Exit Tonewright", "Save patch first?", MsgIcon::None, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui.messageBox(box), resultNo);
    EXPECT_EQ(ui.messageBox(box), resultCancel);
    // An OK box needs no script.
    EXPECT_EQ(ui.messageBox(makeBox("Load Patch", "No patch loaded", MsgIcon::Exclamation,
                                    MsgButtons::OK, 12)),
              resultOK);
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Exit Tonewright");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(boxes[2].helpContext, 12);
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST(ScriptedUi, AnUnscriptedQuestionFailsAndAnswersCancel) {
    test::ScriptedUi ui;
    int answer = 0;
    // The macro catches the failure that the unscripted box reports and requires the given text in
    // it, so the test itself passes. The assignment still runs, which lets the returned answer be
    // checked below.
    EXPECT_NONFATAL_FAILURE(
        answer = ui.messageBox(makeBox("t", "q?", MsgIcon::Question, MsgButtons::YesNo)),
        "unscripted question");
    EXPECT_EQ(answer, resultCancel);
}

TEST(ScriptedUi, FileDialogsAnswerPathsOrCancel) {
    test::ScriptedUi ui;
    ui.answerFile(std::filesystem::path("/tmp/a.syx"));
    ui.answerFile(std::nullopt);
    FileDialogSpec spec;
    spec.title = "Save Patch";
    EXPECT_EQ(ui.saveFileDialog(spec), std::filesystem::path("/tmp/a.syx"));
    EXPECT_EQ(ui.openFileDialog(spec), std::nullopt);
    ASSERT_EQ(ui.events.size(), 2u);
    EXPECT_EQ(ui.events[0].kind, test::UiEvent::SaveDialog);
    EXPECT_EQ(ui.events[1].file.title, "Save Patch");
}

TEST(ScriptedUi, KeepsTheStatusLineAndTheAbsoluteBusyState) {
    test::ScriptedUi ui;
    ui.setStatus("Bank A has been sent", colourResult);
    ui.setMessage("84270 bytes");
    ui.setBusy(true);
    // Busy is a state, not a count: after true, true, false a counter would still stand at 1,
    // while the flag must be false.
    ui.setBusy(true);
    ui.setBusy(false);
    ui.showHelp(65);
    EXPECT_EQ(ui.status, "Bank A has been sent");
    EXPECT_EQ(ui.statusColour, 0x8000u);
    EXPECT_EQ(ui.message, "84270 bytes");
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.events.back().helpContext, 65);
}

TEST(VbColour, ComponentsAreStoredBlueGreenRed) {
    // Red sits in the low byte and green in the next: 192 is 0xC0 and 64 shifted up by eight bits
    // is 0x4000, together 0x40C0.
    EXPECT_EQ(rgbToVb(192, 64, 0), 0x40C0u);
    EXPECT_EQ(vbRed(colourWaiting), 192);
    EXPECT_EQ(vbGreen(colourWaiting), 64);
    EXPECT_EQ(vbBlue(colourWaiting), 0);
    EXPECT_EQ(vbGreen(colourResult), 128);
    EXPECT_EQ(vbRed(colourReport), 192);
}

} // namespace
} // namespace tw
