// The editor's commands as the running window reaches them: the Subsection
// menu, Copy and Paste Special, Ctrl+T, the favourite slots, Back and Forward,
// the envelope graph beside the frames, and the arpeggiator screen's step
// editor and pattern list.

#include "ScreensFixture.h"

#include "UserInput.h"
#include "editor/FrameRules.h"
#include "editor/forms/ArpPage.h"
#include "editor/forms/EnvelopePicture.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"
#include "editor/forms/fraEnvelope.h"
#include "model/BankRecords.h"
#include "model/Packing.h"
#include "platform/widgets/UpDown.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <functional>

namespace tw {
namespace {

// Subsection positions of the patch table.
constexpr int subPatchCommon = 1;
constexpr int subEg1 = 2;
constexpr int subEg2 = 3;
constexpr int subEg3 = 4;
constexpr int subOsc1Type = 11;
constexpr int subOsc1Setting = 13;
constexpr int subOsc2Setting = 16;

// EG1's attack time and level.
constexpr int eg1AttackTime = 32;
// Both numbers index the patch values directly. Other EGs are reached by offset: with EG1's first
// parameter at from and EG2's at to, EG2's attack time is to + (32 - from).
constexpr int eg1AttackLevel = 33;

// Finds the editor's widgets by their Qt object names and drives them. Frames count from 1, left
// then right, while the value rows run on through both frames at 15 each: frame 1 has rows 0 to
// 14, frame 2 rows 15 to 29. favourite() counts from 0.
struct EditorWindow : test::ScreensFixture {
    // A reference to the live patch, not a copy. Writing through it changes the value but not the
    // box that shows it, so a test that does so must show the subsection or refresh the frames
    // afterwards.
    PatchValues& current = program.values.patchCurrent;

    QGroupBox* patchFrame(int f) {
        return in<QGroupBox>(window->patchPage, QStringLiteral("fraParams(%1)").arg(f));
    }
    QLineEdit* patchBox(int row) {
        return in<QLineEdit>(window->patchPage, QStringLiteral("txtParamVal(%1)").arg(row));
    }
    QLabel* subsectLabel(int f) {
        return in<QLabel>(window->patchPage, QStringLiteral("lblSubsect(%1)").arg(f));
    }
    ClickLabel* favourite(int i) {
        return find<ClickLabel>(QStringLiteral("lblFavSubSect(%1)").arg(i));
    }
    // The key decides which frame the commands work on: "fla" the left one, "fra" the right one.
    // Tests that need both frames filled therefore set the mode of the frame under test last.
    void frameMode(const char* key) { window->tlbMainButtonClick(key); }
    // Shows a patch subsection in a frame as the navigation does.
    void show(int frame, int subsect) { window->fraPatchHeaders(frame, 0, subsect); }
    // Every shown row of a patch frame holds the current value of its parameter.
    void expectRowsShowCurrent(int f) {
        // Counted so that a frame with no visible rows fails instead of passing without a single
        // comparison.
        int shownRows = 0;
        for (int j = 0; j < 15; ++j) {
            const int row = (f - 1) * 15 + j;
            const int p = program.editor.rowParam[std::size_t(row)];
            QLineEdit* box = patchBox(row);
            // A parameter number below 1 marks a row without a parameter. isHidden() asks about
            // the box itself, not its parents, so the rows of a frame that is covered by the graph
            // still count as shown.
            if (p < 1 || box->isHidden()) {
                continue;
            }
            ++shownRows;
            EXPECT_EQ(box->text().toInt(), current[std::size_t(p)])
                << "frame " << f << " row " << j << " parameter " << p;
        }
        EXPECT_GT(shownRows, 0) << "frame " << f;
    }
    // The row of a frame that shows parameter p; -1 when none does.
    int rowOf(int f, int p) {
        // Searches just the 15 rows of frame f, so a parameter shown in both frames gives the row
        // that belongs to the frame asked for. The result is a row number across both frames: a
        // hit in frame 2 is 15 or more.
        for (int j = 0; j < 15; ++j) {
            const int row = (f - 1) * 15 + j;
            if (program.editor.rowParam[std::size_t(row)] == p && !patchBox(row)->isHidden()) {
                return row;
            }
        }
        return -1;
    }
    // Plays a drag by hand: the enter event comes first, as in a real drag, and its accepted flag
    // is the target's answer to the data. The drop is sent in either case, and the caller checks
    // what it changed.
    void sendDrop(QWidget* target, const QMimeData* data, bool expectTaken) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), expectTaken);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
    }
};

// ---------------------------------------------------------------- the Subsection menu

TEST_F(EditorWindow, TheSubsectionMenuHasItsOrderAndKeys) {
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence key;
    };
    // The menu's actions in order, separator included. The entry with a null name stands for the
    // separator, for which the name, caption and key are not compared.
    const Item expected[] = {
        {"mnuSubSPrevious", "Restore Previous", QKeySequence(Qt::Key_F5)},
        {"mnuSubSLoaded", "Restore Loaded", QKeySequence(Qt::Key_F6)},
        {"mnuSubSDefault", "Default", QKeySequence(Qt::Key_F7)},
        {"mnuSubSUserApply", "User", QKeySequence(Qt::Key_F8)},
        {"mnuSubSZero", "Zero", QKeySequence(Qt::SHIFT | Qt::Key_F7)},
        {"mnuSubSRandom", "Random", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
        {nullptr, "", QKeySequence()},
        {"mnuSubSUserSave", "Save Setting", QKeySequence()},
    };
    const QList<QAction*> items = find<QMenu>(QStringLiteral("mnuSubsectionMenu"))->actions();
    // This must stop the test: the loop below uses the menu's index on expected, and a longer menu
    // would read past the end of the array.
    ASSERT_EQ(items.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& e = expected[i];
        if (!e.name) {
            EXPECT_TRUE(items[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(e.name));
        EXPECT_EQ(items[i]->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(items[i]->shortcut(), e.key) << e.name;
    }
}

// Edits one value, applies Default to the subsection and then undoes that. The values and the text
// in the boxes are checked separately, because either could be right while the other is stale.
TEST_F(EditorWindow, DefaultThenRestorePreviousUndoesItInTheRows) {
    frameMode("fla");
    show(1, subPatchCommon);
    const int first = program.editor.frameFirstParam[1];
    const int last = program.editor.frameLastParam[1];
    // A value away from its default, typed into its box.
    int row = -1;
    int p = 0;
    for (int j = 0; j < 15 && row < 0; ++j) {
        const int q = program.editor.rowParam[std::size_t(j)];
        const ParamDef& def = program.tables.patchParams[std::size_t(q)];
        // The row must be one that can be edited: it has a parameter, the parameter is not marked
        // in patchHard, and its range holds more than one value. The first such row ends the
        // search.
        if (q >= 1 && !program.tables.patchHard[std::size_t(q)] && def.Max > def.Min) {
            row = j;
            p = q;
        }
    }
    ASSERT_GE(row, 0);
    const ParamDef& def = program.tables.patchParams[std::size_t(p)];
    const int defaultValue = program.values.patchDefaults[std::size_t(p)];
    // One step above the default, or Min when the default already is Max. With a range of 0 to
    // 127, a default of 0 gives 1 and a default of 127 gives 0, so the result differs from the
    // default and stays in range.
    const int edited = defaultValue == def.Max ? def.Min : defaultValue + 1;
    // Setting the text is enough to carry the edit into the patch; no Enter or change of focus
    // follows. The assert on the next line makes sure of it before the menu is tried.
    patchBox(row)->setText(QString::number(edited));
    ASSERT_EQ(current[std::size_t(p)], edited);
    // A full copy, taken after the edit. Restore Previous has to bring back this state, the edited
    // value included, and not the state before the edit.
    const PatchValues before = current;

    action("mnuSubSDefault")->trigger();
    // Both ends belong to the subsection, so the loop runs up to and including last. It covers
    // parameters that have no visible row as well.
    for (int q = first; q <= last; ++q) {
        EXPECT_EQ(current[std::size_t(q)], program.values.patchDefaults[std::size_t(q)]) << q;
    }
    EXPECT_EQ(patchBox(row)->text().toInt(), defaultValue);

    action("mnuSubSPrevious")->trigger();
    // Compares the whole patch, so a value changed outside the subsection would fail here too.
    EXPECT_EQ(current, before);
    EXPECT_EQ(patchBox(row)->text().toInt(), edited);
    expectRowsShowCurrent(1);
    EXPECT_TRUE(ui.boxes().empty());
}

// After an operation both frames show the values: the other frame may show the
// same subsection, or one whose rows follow a type the operation restored.
TEST_F(EditorWindow, AnOperationRefreshesTheOtherFrameToo) {
    frameMode("flr");
    // fnFrame names the frame that the mode gives to the next subsection. It is asked again for
    // the second call, and the asserts after that confirm that both frames ended up with the same
    // subsection.
    show(window->fnFrame(screenPatch), subPatchCommon);
    // Mode 1 moves it right and shows it again on the left.
    show(window->fnFrame(screenPatch), subPatchCommon);
    ASSERT_EQ(program.editor.frameSubsect[1], subPatchCommon);
    ASSERT_EQ(program.editor.frameSubsect[2], subPatchCommon);
    for (int q = program.editor.frameFirstParam[1]; q <= program.editor.frameLastParam[1]; ++q) {
        const ParamDef& def = program.tables.patchParams[std::size_t(q)];
        if (!program.tables.patchHard[std::size_t(q)] && def.Max > def.Min) {
            // Moves the editable values to their maximum, so that a frame left out of the refresh
            // after Default would still show the old numbers.
            current[std::size_t(q)] = static_cast<std::int16_t>(def.Max);
        }
    }
    // The loop wrote past the boxes, so they are filled again here. Without this they would hold
    // older text, and a missing refresh after the menu command could go unnoticed.
    window->fraPatchDisplayRefresh();
    action("mnuSubSDefault")->trigger();
    expectRowsShowCurrent(1);
    expectRowsShowCurrent(2);
}

TEST_F(EditorWindow, RestoreLoadedOnATypeShowsTheSettingOfTheLoadedType) {
    program.settings.systemSettings.graphicEgDisplay = false;
    frameMode("fra");
    // The right frame is filled first and the mode then set to the left one, so that the menu
    // command works on the type subsection while the dependent setting stays in view on the right.
    show(2, subOsc1Setting);
    frameMode("fla");
    show(1, subOsc1Type);
    const QString loadedCaption = subsectLabel(2)->text();
    // The type selector among the type subsection's rows.
    int row = -1;
    int p = 0;
    for (int j = 0; j < 15 && row < 0; ++j) {
        const int q = program.editor.rowParam[std::size_t(j)];
        // patchDependentSubsect gives the subsection whose rows follow a parameter. The parameter
        // that leads to the OSC1 setting is the type selector the test needs.
        if (q >= 1 && patchDependentSubsect(q) == subOsc1Setting) {
            row = j;
            p = q;
        }
    }
    ASSERT_GE(row, 0);
    const ParamDef& def = program.tables.patchParams[std::size_t(p)];
    const int loaded = program.values.patchLoaded[std::size_t(p)];
    // Picks a type other than the loaded one, wrapping to Min at the top of the range: a loaded
    // type equal to Max becomes Min, any other goes up by one.
    patchBox(row)->setText(QString::number(loaded == def.Max ? def.Min : loaded + 1));
    // The other frame's caption has to follow the new type first; otherwise finding the loaded
    // caption again after the restore would prove nothing.
    ASSERT_NE(subsectLabel(2)->text(), loadedCaption);

    action("mnuSubSLoaded")->trigger();
    EXPECT_EQ(current[std::size_t(p)], loaded);
    EXPECT_EQ(subsectLabel(2)->text(), loadedCaption);
    expectRowsShowCurrent(1);
    expectRowsShowCurrent(2);
}

// ---------------------------------------------------------------- Copy and Paste Special

TEST_F(EditorWindow, CopySpecialInOneFramePastesIntoTheOther) {
    // With the graph on, an EG in the left frame would put its graph in the place of the right
    // frame, and this test needs both EGs side by side.
    program.settings.systemSettings.graphicEgDisplay = false;
    frameMode("fra");
    show(2, subEg2);
    frameMode("fla");
    // Written before the subsection is shown, so that show() fills the left frame's boxes with
    // these values.
    current[eg1AttackTime] = 14;
    current[eg1AttackLevel] = 4;
    show(1, subEg1);
    const int from = program.editor.frameFirstParam[1];
    const int count = program.editor.frameLastParam[1] - from + 1;
    // The paste is compared parameter by parameter at equal offsets, which holds only if both EGs
    // have the same number of parameters.
    ASSERT_EQ(program.editor.frameLastParam[2] - program.editor.frameFirstParam[2] + 1, count);
    ASSERT_TRUE(action("mnuCopySpecial")->isEnabled());
    action("mnuCopySpecial")->trigger();

    // Switching the mode makes the right frame the target of the paste, while what was copied from
    // the left frame is kept.
    frameMode("fra");
    action("mnuPasteSpecial")->trigger();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front();
    const int to = program.editor.frameFirstParam[2];
    for (int k = 0; k < count; ++k) {
        EXPECT_EQ(current[std::size_t(to + k)], current[std::size_t(from + k)]) << k;
    }
    // EG2's attack time lies as far from EG2's first parameter as 32 does from EG1's. The row has
    // to be 15 or more, since the right frame's rows start there.
    const int attackTimeRow = rowOf(2, to + (eg1AttackTime - from));
    ASSERT_GE(attackTimeRow, 15);
    EXPECT_EQ(patchBox(attackTimeRow)->text(), QStringLiteral("14"));
    expectRowsShowCurrent(2);
}

TEST_F(EditorWindow, PasteSpecialWithNothingCopiedSaysSo) {
    frameMode("fla");
    show(1, subEg1);
    action("mnuPasteSpecial")->trigger();
    // Stops the test when there is no box, because the lines below read the first entry.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Nothing has been copied");
    EXPECT_EQ(ui.boxes()[0].title, "Paste Special");
}

// ---------------------------------------------------------------- Tidy up

TEST_F(EditorWindow, CtrlTAsksToTidyUpWithAnyOtherModifier) {
    frameMode("fla");
    show(1, subPatchCommon);
    QLineEdit* box = patchBox(0);
    box->setFocus();
    // Ctrl+T and Ctrl+Shift+T must both ask. The plain T after the loop shows that it is Ctrl that
    // matters.
    for (Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        // Forgets the box of the round before, so that the count below sees just the one this key
        // press brings up.
        ui.clear();
        const QString text = box->text();
        // The answer is set before the key press because the question comes up, and is answered,
        // while keyClick is still running.
        ui.answer(resultNo);
        QTest::keyClick(box, Qt::Key_T, held);
        const std::vector<MessageBoxSpec> boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        const MessageBoxSpec& asked = boxes[0];
        EXPECT_EQ(asked.title, "Tidy up patch");
        EXPECT_EQ(asked.text, "Clear unnecessary intensity values");
        EXPECT_EQ(asked.icon, MsgIcon::None);
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.helpContext, 0);
        // The key went no further: the box's text is as it was.
        EXPECT_EQ(box->text(), text);
    }
    ui.clear();
    QTest::keyClick(box, Qt::Key_T);
    EXPECT_TRUE(ui.boxes().empty());
}

// Tidy up clears an intensity shown in the frame that does not work.
TEST_F(EditorWindow, TidyUpRefreshesTheOtherFrame) {
    program.settings.systemSettings.graphicEgDisplay = false;
    constexpr int eg1LevelModSource = 40;
    constexpr int eg1LevelModIntensity = 41;
    frameMode("fra");
    show(2, subEg1);
    frameMode("fla");
    show(1, subPatchCommon);
    // Source 0 means that nothing modulates the level, so the intensity set next has no effect and
    // is what Tidy up should clear.
    ASSERT_EQ(current[eg1LevelModSource], 0); // off
    current[eg1LevelModIntensity] = 50;
    window->fraPatchDisplayRefresh();
    const int row = rowOf(2, eg1LevelModIntensity);
    ASSERT_GE(row, 15);
    ASSERT_EQ(patchBox(row)->text(), QStringLiteral("50"));
    ui.answer(resultYes);
    // The key goes to a box in the left frame although the value to be cleared is shown on the
    // right, so the refresh has to reach beyond the frame that had the key.
    QTest::keyClick(patchBox(0), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(current[eg1LevelModIntensity], 0);
    EXPECT_EQ(patchBox(row)->text(), QStringLiteral("0"));
    expectRowsShowCurrent(1);
    expectRowsShowCurrent(2);
}

// ---------------------------------------------------------------- favourites

// Both setting subsections read the same type name in their labels; the drag
// itself says which frame it came from.
TEST_F(EditorWindow, AFavouriteDropStoresTheDraggedFramesSubsection) {
    program.settings.systemSettings.graphicEgDisplay = false;
    window->setSectionView(2);
    frameMode("fra");
    show(2, subOsc2Setting);
    frameMode("fla");
    show(1, subOsc1Setting);
    std::unique_ptr<QMimeData> fromFrame2(subsectDragData(2));
    EXPECT_TRUE(favourite(0)->takeDrop(fromFrame2.get(), subsectLabel(2)));
    EXPECT_EQ(favourite(0)->text(), QStringLiteral("OSC2 Setting"));
    std::unique_ptr<QMimeData> fromFrame1(subsectDragData(1));
    EXPECT_TRUE(favourite(1)->takeDrop(fromFrame1.get(), subsectLabel(1)));
    EXPECT_EQ(favourite(1)->text(), QStringLiteral("OSC1 Setting"));
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[0], subOsc2Setting);
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[1], subOsc1Setting);

    // A left release shows the slot's subsection in the frame the mode gives.
    show(1, subEg3);
    test::click(favourite(0));
    EXPECT_EQ(program.editor.frameSubsect[1], subOsc2Setting);
    // The right button does nothing; Shift empties the slot and closes the gap.
    test::click(favourite(1), Qt::RightButton);
    EXPECT_EQ(favourite(1)->text(), QStringLiteral("OSC1 Setting"));
    test::click(favourite(0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(favourite(0)->text(), QStringLiteral("OSC1 Setting"));
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[0], subOsc1Setting);
    // A double click with Shift removes one slot, not the next one as well.
    ASSERT_TRUE(favourite(1)->takeDrop(fromFrame2.get(), subsectLabel(2)));
    ASSERT_EQ(favourite(1)->text(), QStringLiteral("OSC2 Setting"));
    test::doubleClick(favourite(0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(favourite(0)->text(), QStringLiteral("OSC2 Setting"));
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[0], subOsc2Setting);
}

TEST_F(EditorWindow, ADropFromAnotherProgramIsIgnored) {
    const QString text = favourite(0)->text();
    const int stored = program.settings.systemSettings.favouriteSubsects[0];
    QMimeData foreign;
    // Plain text that could pass for a frame number. The slot must refuse it at the enter event
    // and keep both its label and its stored subsection.
    foreign.setText(QStringLiteral("2"));
    sendDrop(favourite(0), &foreign, false);
    EXPECT_EQ(favourite(0)->text(), text);
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[0], stored);
}

// A drag from another Tonewright carries the same data as one of ours, but
// its subsection is the other window's: only this window's own frame labels
// are taken. Qt gives a drop no source when the drag comes from another
// program, so a drop as the window system delivers it is refused.
TEST_F(EditorWindow, AFavouriteTakesOnlyTheDragOfThisWindowsOwnFrameLabels) {
    program.settings.systemSettings.graphicEgDisplay = false;
    window->setSectionView(2);
    frameMode("fla");
    show(1, subOsc1Setting);
    const int stored = program.settings.systemSettings.favouriteSubsects[0];
    std::unique_ptr<QMimeData> fromFrame1(subsectDragData(1));
    sendDrop(favourite(0), fromFrame1.get(), false);
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[0], stored);

    ParamFrame otherWindowsFrame(1, nullptr);
    QLabel plain;
    const struct {
        const char* what;
        const QObject* source;
        bool taken;
    } cases[] = {
        {"no source (another program)", nullptr, false},
        {"another window's frame label", otherWindowsFrame.lblSubsect, false},
        {"the multi screen's frame label", in<QLabel>(window->multiPage, "lblSubsect(1)"), false},
        {"a label of no frame", &plain, false},
        {"the other frame's label", subsectLabel(2), false},
        {"the frame's own label", subsectLabel(1), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(favourite(0)->takeDrop(fromFrame1.get(), c.source), c.taken) << c.what;
        EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[0],
                  c.taken ? subOsc1Setting : stored)
            << c.what;
    }
}

// ---------------------------------------------------------------- history

TEST_F(EditorWindow, BackAndForwardStepThroughTheVisitedSubsections) {
    window->setSectionView(2);
    frameMode("fla");
    show(1, subPatchCommon);
    show(1, subEg1);
    show(1, subEg2);
    auto* back = find<QPushButton>(QStringLiteral("cmdBack"));
    auto* forward = find<QPushButton>(QStringLiteral("cmdForward"));
    EXPECT_TRUE(shown(QStringLiteral("fraBackForward")));
    test::click(back);
    EXPECT_EQ(program.editor.frameSubsect[1], subEg1);
    test::click(back);
    EXPECT_EQ(program.editor.frameSubsect[1], subPatchCommon);
    test::click(back); // the oldest entry: nothing further back
    EXPECT_EQ(program.editor.frameSubsect[1], subPatchCommon);
    test::click(forward);
    EXPECT_EQ(program.editor.frameSubsect[1], subEg1);
    // A new visit goes on the end; Back then steps from there.
    show(1, subEg3);
    test::click(back);
    EXPECT_EQ(program.editor.frameSubsect[1], subEg2);
}

// ---------------------------------------------------------------- the envelope graph

TEST_F(EditorWindow, AnEgInTheLeftFrameBringsItsGraphIntoTheRightFramesPlace) {
    ASSERT_TRUE(program.settings.systemSettings.graphicEgDisplay);
    frameMode("fla");
    show(1, subPatchCommon);
    // Gives the right frame a subsection of its own, which the end of the test expects to find
    // there again once the graph has gone.
    show(2, subOsc1Type);
    // Clears parameters 31 to 40 so that the attack point stands at a known place. The drag below
    // relies on this, since its pixels are worked out for an all-zero EG1.
    for (int q = eg1AttackTime - 1; q <= eg1AttackTime + 8; ++q) {
        current[std::size_t(q)] = 0;
    }
    show(1, subEg1);
    fraEnvelope* graph = find<fraEnvelope>(QStringLiteral("fraEnvelope"));
    ASSERT_EQ(graph, window->envelope());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_FALSE(patchFrame(2)->isVisible());
    EXPECT_EQ(graph->x(), patchFrame(2)->x());
    EXPECT_EQ(graph->title(), patchFrame(1)->title());

    // The attack point of an all-zero EG1 stands at (250, 2760) twips; pixel
    // (23, 180) is (345, 2700): time (345 - 250) / 7 = 13.6 -> 14, level
    // (2760 - 2700) / 15 = 4.
    EnvelopePicture* pic = find<EnvelopePicture>(QStringLiteral("picFrame"));
    // Turns twips into pixels at 15 to the pixel, with 7 added to round to the nearest: 257 / 15
    // gives 17 and 2767 / 15 gives 184. The press at (17, 184) therefore lands on the attack point
    // and picks it up.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint((250 + 7) / 15, (2760 + 7) / 15));
    QTest::mouseMove(pic, QPoint(23, 180));
    // Read while the button is still down: the labels follow the drag. The patch values and the
    // row boxes are checked after the release.
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblTimeVal"))->text(), QStringLiteral("14"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblLevelVal"))->text(), QStringLiteral("4"));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(23, 180));
    EXPECT_EQ(current[eg1AttackTime], 14);
    EXPECT_EQ(current[eg1AttackLevel], 4);
    const int timeRow = rowOf(1, eg1AttackTime);
    const int levelRow = rowOf(1, eg1AttackLevel);
    ASSERT_GE(timeRow, 0);
    ASSERT_GE(levelRow, 0);
    EXPECT_EQ(patchBox(timeRow)->text(), QStringLiteral("14"));
    EXPECT_EQ(patchBox(levelRow)->text(), QStringLiteral("4"));

    // Another subsection on the left: the right frame is back with its own.
    show(1, subPatchCommon);
    EXPECT_FALSE(graph->isVisible());
    EXPECT_TRUE(patchFrame(2)->isVisible());
    EXPECT_EQ(program.editor.frameSubsect[2], subOsc1Type);
}

// A frame hidden behind the graph while a new patch changed its type comes
// back with the rows of the type the patch has now, whether another
// subsection on the left or a new frame mode brings it back.
TEST_F(EditorWindow, ATypedFrameComingBackFromBehindTheGraphShowsTheCurrentType) {
    constexpr int osc1Type = 174;
    constexpr int reedFirst = 654;     // Reed Model (type 10): rows 654..693
    constexpr int standardFirst = 464; // Standard OSC (type 0)
    const struct {
        const char* how;
        std::function<void(EditorWindow&)> bringBack;
    } cases[] = {
        {"Patch Common on the left", [](EditorWindow& t) { t.show(1, subPatchCommon); }},
        {"frame mode fra", [](EditorWindow& t) { t.frameMode("fra"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(program.settings.systemSettings.graphicEgDisplay);
        current[osc1Type] = 10;
        frameMode("fra");
        show(2, subOsc1Setting);
        ASSERT_EQ(subsectLabel(2)->text(), QStringLiteral("Reed Model"));
        ASSERT_EQ(program.editor.rowParam[15], reedFirst);
        frameMode("fla");
        show(1, subEg1);
        ASSERT_FALSE(patchFrame(2)->isVisible());

        ui.answer(resultNo); // "Save ... first?": the changed type is let go
        action("mnuNew")->trigger();
        ASSERT_EQ(current[osc1Type], 0);
        c.bringBack(*this);
        EXPECT_FALSE(window->envelope()->isVisible());
        EXPECT_TRUE(patchFrame(2)->isVisible());
        EXPECT_EQ(program.editor.frameSubsect[2], subOsc1Setting);
        EXPECT_EQ(subsectLabel(2)->text(), QStringLiteral("Standard OSC"));
        EXPECT_EQ(program.editor.rowParam[15], standardFirst);
        EXPECT_EQ(program.editor.frameFirstShown[2], standardFirst);
        expectRowsShowCurrent(2);
    }
}

// The right frame, hidden behind the graph, shows the EG copied to: its rows
// are the copy's when it comes back.
TEST_F(EditorWindow, CopyToTheHiddenFramesEgRefillsItsRows) {
    frameMode("fla");
    show(2, subEg2);
    current[eg1AttackTime] = 14;
    current[eg1AttackLevel] = 4;
    show(1, subEg1);
    ASSERT_FALSE(patchFrame(2)->isVisible());
    const int eg1First = program.editor.frameFirstParam[1];
    const int eg2First = program.editor.frameFirstParam[2];
    QLabel* copyToEg2 = find<QLabel>(QStringLiteral("lblEG(2)"));
    ASSERT_TRUE(copyToEg2->isEnabled());
    test::click(copyToEg2);
    EXPECT_EQ(current[std::size_t(eg2First + (eg1AttackTime - eg1First))], 14);
    EXPECT_EQ(current[std::size_t(eg2First + (eg1AttackLevel - eg1First))], 4);
    EXPECT_TRUE(window->envelope()->isVisible());
    show(1, subPatchCommon);
    ASSERT_TRUE(patchFrame(2)->isVisible());
    expectRowsShowCurrent(2);
}

// After "fra" the right frame works: it must not stay hidden behind the left
// frame's graph.
TEST_F(EditorWindow, AFrameModeChangeMovesTheGraphToTheNewModesFrame) {
    // Starts with the graph over the right frame, then changes the mode without showing a new
    // subsection, so the mode change alone has to uncover that frame.
    frameMode("fla");
    show(2, subPatchCommon);
    show(1, subEg1);
    ASSERT_FALSE(patchFrame(2)->isVisible());
    frameMode("fra");
    EXPECT_TRUE(patchFrame(1)->isVisible());
    EXPECT_TRUE(patchFrame(2)->isVisible());
    EXPECT_FALSE(window->envelope()->isVisible());
    // An EG in the right frame now draws its graph on the left.
    show(2, subEg2);
    EXPECT_TRUE(window->envelope()->isVisible());
    EXPECT_FALSE(patchFrame(1)->isVisible());
    EXPECT_EQ(window->envelope()->x(), patchFrame(1)->x());
}

// ---------------------------------------------------------------- the multi screen

TEST_F(EditorWindow, EditingAMultisetValueMakesTheSingleMultisetCurrent) {
    click(QStringLiteral("lblLoaded(4)"));
    click(QStringLiteral("lblMultiSect(0)"));
    click(QStringLiteral("lblMultiBankA"));
    // Confirms that the screen really shows bank A (item 1). Otherwise the change to item 0 after
    // the edit would prove nothing.
    ASSERT_EQ(program.screen.multiScreenItem, 1);
    ASSERT_EQ(highlighted(), kindMultiBankA);
    const int p = program.editor.multiRowParam[0];
    ASSERT_GE(p, 1);
    const ParamDef& def = program.tables.multiParams[std::size_t(p)];
    const int v = program.values.multiCurrent[std::size_t(p)];
    in<QLineEdit>(window->multiPage, QStringLiteral("txtParamVal(0)"))
        ->setText(QString::number(v == def.Max ? def.Min : v + 1));
    // A single edit moves the screen from the bank to the multiset being edited: the item, the
    // highlight and the caption of the send command have to change together.
    EXPECT_EQ(program.screen.multiScreenItem, 0);
    EXPECT_EQ(highlighted(), kindMultiset);
    EXPECT_EQ(action("mnuSendActive")->text(), loaded(4)->text());
}

// An operation on a frame's subsection or a paste changes the single
// multiset: it becomes what the screen works on, so the highlight, Send's
// caption and what Send sends are that item, as after a typed edit. A refused
// one changes nothing, the multi bank stays chosen.
TEST_F(EditorWindow, SubsectionOperationsAndPasteMakeTheSingleMultisetCurrent) {
    const struct {
        const char* what;
        std::function<void(EditorWindow&)> run;
        bool changes;
    } cases[] = {
        {"F5 Restore Previous",
         [](EditorWindow& t) { QTest::keyClick(t.window.get(), Qt::Key_F5); }, true},
        {"F6 Restore Loaded", [](EditorWindow& t) { QTest::keyClick(t.window.get(), Qt::Key_F6); },
         true},
        {"F7 Default", [](EditorWindow& t) { QTest::keyClick(t.window.get(), Qt::Key_F7); }, true},
        {"F8 User", [](EditorWindow& t) { QTest::keyClick(t.window.get(), Qt::Key_F8); }, true},
        {"Shift+F7 Zero",
         [](EditorWindow& t) { QTest::keyClick(t.window.get(), Qt::Key_F7, Qt::ShiftModifier); },
         true},
        {"Save Setting", [](EditorWindow& t) { t.action("mnuSubSUserSave")->trigger(); }, true},
        {"Paste Special",
         [](EditorWindow& t) {
             t.action("mnuCopySpecial")->trigger();
             t.action("mnuPasteSpecial")->trigger();
         },
         true},
        {"Shift+F8 Random (patch editor only)",
         [](EditorWindow& t) { QTest::keyClick(t.window.get(), Qt::Key_F8, Qt::ShiftModifier); },
         false},
    };
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    program.load.loadedFlags[kindMultiBankA] = true;
    click(QStringLiteral("lblLoaded(4)"));
    click(QStringLiteral("lblMultiSect(0)"));
    ASSERT_GE(program.editor.multiFrameSubsect[1], 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(QStringLiteral("lblMultiBankA"));
        ASSERT_EQ(program.screen.multiScreenItem, 1);
        ASSERT_EQ(highlighted(), kindMultiBankA);
        ASSERT_EQ(action("mnuSendActive")->text(), QStringLiteral("Multi Bank A"));
        ui.clear();
        c.run(*this);
        EXPECT_EQ(program.screen.multiScreenItem, c.changes ? 0 : 1);
        EXPECT_EQ(highlighted(), c.changes ? kindMultiset : kindMultiBankA);
        EXPECT_EQ(action("mnuSendActive")->text(),
                  c.changes ? loaded(4)->text() : QStringLiteral("Multi Bank A"));
        if (!c.changes) {
            EXPECT_EQ(ui.boxTexts(), (std::vector<std::string>{
                                         "Subsection: Apply Random Settings: This function is "
                                         "only available in patch editor"}));
            continue;
        }
        // Send takes what it names: the single multiset, not the bank.
        ui.clear();
        action("mnuSendActive")->trigger();
        for (const std::string& box : ui.boxTexts()) {
            EXPECT_EQ(box.find("multibank"), std::string::npos) << box;
        }
        EXPECT_EQ(ui.status, "Sending Init Multi");
    }
}

// ---------------------------------------------------------------- the arpeggiator screen

TEST_F(EditorWindow, TheArpeggiatorScreenShowsTheStepEditor) {
    click(QStringLiteral("lblLoaded(5)"));
    ASSERT_EQ(program.screen.currentScreen, screenArp);
    EXPECT_TRUE(shown(QStringLiteral("fraArpParams")));
    EXPECT_TRUE(shown(QStringLiteral("fraArpSteps")));
    EXPECT_TRUE(shown(QStringLiteral("chkTone")));
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("fraArpSteps")).size(), 1);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("fraArpParams")).size(), 1);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("fraEnvelope")).size(), 1);
    EXPECT_TRUE(program.arpEditor.arpScreenBuilt);

    // A double click on a value box goes to the row's Max (below Max), then Min.
    auto* box = find<QLineEdit>(QStringLiteral("txtArpParamVal(1)"));
    auto* upDown = find<UpDown>(QStringLiteral("updArpParamVal(1)"));
    const int p = program.arpEditor.arpRowParam[1];
    ASSERT_GE(p, 1);
    const int min = upDown->minimum();
    const int max = upDown->maximum();
    ASSERT_LT(min, max);
    box->setText(QString::number(min));
    test::doubleClick(box);
    EXPECT_EQ(box->text().toInt(), max);
    EXPECT_EQ(program.values.arpCurrent[std::size_t(p)], max);
    test::doubleClick(box);
    EXPECT_EQ(box->text().toInt(), min);

    // The right button on the upper half steps by the first of 20, 10, 5, 1
    // that fits; on the lower half down.
    auto* zoneTop = find<UpDown>(QStringLiteral("updArpParamVal(2)"));
    ASSERT_EQ(zoneTop->minimum(), 0);
    ASSERT_EQ(zoneTop->maximum(), 127);
    find<QLineEdit>(QStringLiteral("txtArpParamVal(2)"))->setText(QStringLiteral("0"));
    QTest::mousePress(zoneTop, Qt::RightButton, {}, QPoint(2, 1));
    QTest::mouseRelease(zoneTop, Qt::RightButton, {}, QPoint(2, 1));
    EXPECT_EQ(zoneTop->value(), 20);
    find<QLineEdit>(QStringLiteral("txtArpParamVal(2)"))->setText(QStringLiteral("120"));
    QTest::mousePress(zoneTop, Qt::RightButton, {}, QPoint(2, 1));
    QTest::mouseRelease(zoneTop, Qt::RightButton, {}, QPoint(2, 1));
    EXPECT_EQ(zoneTop->value(), 125);
    const QPoint lower(2, zoneTop->height() - 2);
    QTest::mousePress(zoneTop, Qt::RightButton, {}, lower);
    QTest::mouseRelease(zoneTop, Qt::RightButton, {}, lower);
    EXPECT_EQ(zoneTop->value(), 105);
    EXPECT_EQ(program.values.arpCurrent[std::size_t(program.arpEditor.arpRowParam[2])], 105);
}

TEST_F(EditorWindow, AClickInThePatternListLoadsThePatternArrowKeysDoNot) {
    // An arpeggiator bank whose pattern 3 has a name of its own and a length.
    program.buffers.arpBankData.assign(std::size_t(arpBankDataSize), 0);
    program.load.loadedFlags[kindArpBank] = true;
    ArpValues pattern = program.values.arpCurrent;
    const std::string name = "Stored pattern  ";
    for (int i = 0; i < 16; ++i) {
        pattern[std::size_t(i + 1)] = static_cast<std::int16_t>(name[std::size_t(i)]);
    }
    ArpImage image{};
    ARPtoDATA(program.tables, pattern, image);
    for (int slot = 0; slot < patternsPerBank; ++slot) {
        ASSERT_TRUE(setBankPattern(program.buffers, program.load, slot, image));
    }
    pattern[16] = static_cast<std::int16_t>('3');
    ARPtoDATA(program.tables, pattern, image);
    ASSERT_TRUE(setBankPattern(program.buffers, program.load, 3, image));

    click(QStringLiteral("lblLoaded(5)"));
    program.screen.arpScreenItem = 1;
    window->setUpScreen(screenArp);
    auto* list = find<QListWidget>(QStringLiteral("lstArpeggio"));
    ASSERT_EQ(list->count(), patternsPerBank);
    list->setFocus();
    const ArpValues before = program.values.arpCurrent;
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(program.values.arpCurrent, before);

    ui.answer(resultNo); // in case the pattern shown asks to be saved first
    test::click(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(program.values.arpCurrent, pattern);
    EXPECT_EQ(program.screen.currentPatternSlot, 3);

    // Enter loads the entry the arrows went to.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 5);
    EXPECT_EQ(program.screen.currentPatternSlot, 3);
    ui.answer(resultNo);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(program.screen.currentPatternSlot, 5);
    pattern[16] = static_cast<std::int16_t>(' ');
    EXPECT_EQ(program.values.arpCurrent, pattern);
}

} // namespace
} // namespace tw
