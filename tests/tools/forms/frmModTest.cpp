/*
 * Drives the modulation sources dialog through its real widgets, found by object name, and checks
 * what that does to the current patch values, the scripted ui and the editor behind it. The dialog
 * reaches the editor through three hooks; the fixture records two of them in one list, so the
 * order of the calls can be compared. The dialog reads and writes the values of the test program
 * directly, so a test prepares them before it builds the dialog and sees edits without closing it.
 */
#include "tools/forms/frmMod.h"

#include "platform/widgets/FitLabel.h"
#include "platform/widgets/UpDown.h"

#include "../../platform/widgets/ModalDriver.h"
#include "TestProgram.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

struct ModDialog : ::testing::Test {
    test::TestProgram t;
    Program& p = t.program;
    std::vector<std::string> calls;
    // The caption comes padded to 16 characters, as the editor holds it; the window title and the
    // print job's name are expected without the blanks, the printed heading with them.
    ModSourcesHooks hooks{[] { return std::string("Init Prog       "); },
                          [this](int s) { calls.push_back("show " + std::to_string(s)); },
                          [this] { calls.push_back("refresh"); }};

    // A missing widget fails the test but does not stop it, and the null pointer is returned.
    // Callers that use the result at once depend on the name being right. The number in brackets
    // in a name is the visible row, not the parameter.
    template <class T> T* child(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
};

TEST_F(ModDialog, OpensOnlyWithAPatchLoaded) {
    openModSources(p.tables, p.values, false, false, t.ui, hooks, nullptr);
    const auto boxes = t.ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Edit patch modulation sources");
    EXPECT_EQ(boxes[0].text, "No patch loaded");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[0].helpContext, 135);
}

TEST_F(ModDialog, ShowsTheSourcesWithCaptionHeadingAndScrollBar) {
    frmMod dialog(p.tables, p.values, false, t.ui, hooks);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modulation sources [Init Prog]"));
    EXPECT_EQ(child<QLabel>(dialog, "lblModShowHead")->text(),
              QStringLiteral("All modulation sources"));
    EXPECT_EQ(child<QLabel>(dialog, "lblParamName(0)")->text(),
              QStringLiteral("Retrigger Controller"));
    EXPECT_EQ(child<QLabel>(dialog, "lblSect(1)")->text(), QStringLiteral("EG1"));
    auto* bar = child<QScrollBar>(dialog, "vsbArrayNo");
    const int rows = static_cast<int>(dialog.table().rows.size());
    // The bar's value is the index of the topmost source, and 14 rows are visible, so the highest
    // value that still fills the view is the number of rows less 14.
    EXPECT_EQ(bar->maximum(), rows - 14);
    EXPECT_EQ(bar->pageStep(), 14);
    bar->setValue(2);
    EXPECT_EQ(dialog.modTopRow(), 2);
    // The labels stay in place and are filled again on scrolling: with the bar at 2, label 0 shows
    // the source at index 2.
    EXPECT_EQ(child<QLabel>(dialog, "lblParamName(0)")->text(), QStringLiteral("EG Level Mod Sce"));
}

TEST_F(ModDialog, TypedValuesAreHeldToTheSourceRangeAndStoredAtOnce) {
    frmMod dialog(p.tables, p.values, false, t.ui, hooks);
    auto* box = child<QLineEdit>(dialog, "txtParamVal(1)"); // row 40, 0..48
    // 60 is above the maximum of 48, so box and stored value both become 48 at once, without a
    // closing step. Editing here leaves the patch's changed flag unset.
    box->setText(QStringLiteral("60"));
    EXPECT_EQ(box->text(), QStringLiteral("48"));
    EXPECT_EQ(p.values.patchCurrent[40], 48);
    EXPECT_FALSE(p.load.changedFlags[kindPatch]);

    // A double click goes to the maximum, or to the minimum if the value is already at the
    // maximum: 48 turns to 0, 0 to 48, and 10 to 48.
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("48"));
    box->setText(QStringLiteral("10"));
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(p.values.patchCurrent[40], 48);

    // Different numbers for the loaded and the user value show which one a double click brings
    // back: the decoded text restores the loaded 7, the name the user's 9.
    p.values.patchLoaded[40] = 7;
    p.values.patchUser[40] = 9;
    QTest::mouseDClick(child<QLabel>(dialog, "lblParamDecode(1)"), Qt::LeftButton);
    EXPECT_EQ(p.values.patchCurrent[40], 7);
    QTest::mouseDClick(child<QLabel>(dialog, "lblParamName(1)"), Qt::LeftButton);
    EXPECT_EQ(p.values.patchCurrent[40], 9);
}

TEST_F(ModDialog, ResetAsksThenTurnsTheSourcesOff) {
    p.values.patchCurrent[40] = 5;
    p.values.patchCurrent[41] = 30;
    frmMod dialog(p.tables, p.values, true, t.ui, hooks);
    EXPECT_EQ(child<QLabel>(dialog, "lblModShowHead")->text(),
              QStringLiteral("Modulation sources selected in current patch"));
    // The question is asked during the click, so its answer has to be waiting beforehand. No must
    // leave the values alone; Yes then sets both to 0.
    t.ui.answer(resultNo);
    child<QPushButton>(dialog, "cmdReset")->click();
    EXPECT_EQ(p.values.patchCurrent[40], 5);
    t.ui.answer(resultYes);
    child<QPushButton>(dialog, "cmdReset")->click();
    EXPECT_EQ(p.values.patchCurrent[40], 0);
    EXPECT_EQ(p.values.patchCurrent[41], 0);
    const auto box = t.ui.boxes().at(0);
    EXPECT_EQ(box.title, "Reset modulation sources");
    EXPECT_EQ(box.text, "This will turn off all modulation sources or reset to minimum values. "
                        "Are you sure?");
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.helpContext, 135);
    // With the selected sources shown, the list is made anew after the reset. A source whose
    // minimum is above 0 cannot be turned off, so just such rows may remain.
    for (const ModSourceRow& r : dialog.table().rows) {
        EXPECT_GT(r.minimum, 0);
    }
}

TEST_F(ModDialog, GoingToASourceRefreshesBothFramesThenShowsItsSubsection) {
    frmMod dialog(p.tables, p.values, false, t.ui, hooks);
    QTest::mouseClick(child<QLabel>(dialog, "lblSubsect(1)"), Qt::LeftButton);
    // The refresh has to come first, and once: the list compares both order and count.
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh", "show 2"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ModDialog, DoneAndEscRefreshThePatchEditor) {
    frmMod dialog(p.tables, p.values, false, t.ui, hooks);
    child<QPushButton>(dialog, "cmdDone")->click();
    frmMod again(p.tables, p.values, false, t.ui, hooks);
    again.show();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh", "refresh"}));
    child<QPushButton>(dialog, "cmdHelp")->click();
    EXPECT_EQ(t.ui.helpShown(), std::vector<int>{135});
}

TEST_F(ModDialog, PrintPagesEveryFiftyLines) {
    // Exactly 50 sources in use: the printout has 6 + 50 = 56 lines, so a
    // page of 50 lines breaks once, after line 50, where a page of 60 would
    // not break at all.
    const ModSourceTable all = collectModSources(p.tables, p.values.patchCurrent, false);
    // Sources that cannot be off count towards the 50 from the start. The loop after this one
    // switches on others until 50 is reached and sets the rest to 0, so values the patch already
    // held do not matter.
    int inUse = 0;
    for (const ModSourceRow& r : all.rows) {
        inUse += r.minimum > 0 ? 1 : 0; // never off, always listed
    }
    for (const ModSourceRow& r : all.rows) {
        if (r.minimum == 0) {
            const bool on = inUse < 50;
            p.values.patchCurrent[static_cast<std::size_t>(r.param)] = on ? 1 : 0;
            inUse += on ? 1 : 0;
        }
    }
    frmMod dialog(p.tables, p.values, true, t.ui, hooks);
    ASSERT_EQ(dialog.table().rows.size(), 50u);
    t.ui.answerPrinter(test::PrinterScript{});
    child<QPushButton>(dialog, "cmdPrint")->click();

    const auto& printed = t.ui.printed;
    const auto isLine = [](const std::string& e) { return e.rfind("line ", 0) == 0; };
    // Splits the log at the page break. The "page" entry itself is no line, so both counts can use
    // it as their border.
    const auto page = std::find(printed.begin(), printed.end(), "page");
    ASSERT_NE(page, printed.end());
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "page"), 1);
    // Page 1: five empty lines and lines 1 to 50; page 2: five empty lines
    // and lines 51 to 56.
    EXPECT_EQ(std::count_if(printed.begin(), page, isLine), 5 + 50);
    EXPECT_EQ(std::count_if(page, printed.end(), isLine), 5 + 6);
    // The log opens with the font and five empty lines, which puts the title at index 6.
    EXPECT_EQ(printed[6], "line    Init Prog       ");
    EXPECT_EQ(printed.back(), "end");
    EXPECT_EQ(t.ui.printTitles, std::vector<std::string>{"Init Prog"});
}

TEST_F(ModDialog, EveryTextShowsWholeInItsCell) {
    // "Retrigger Controller", "EG Node Time Mod Sce" and the other long names
    // among all the sources, and the fewer of the sources in use.
    p.values.patchCurrent[40] = 5;
    for (const bool selected : {false, true}) {
        frmMod dialog(p.tables, p.values, selected, t.ui, hooks);
        // Labels of a window that is not shown count as invisible and would all be skipped below;
        // activating the layout settles their widths before they are measured.
        dialog.show();
        dialog.layout()->activate();
        auto* bar = child<QScrollBar>(dialog, "vsbArrayNo");
        // Steps through the scroll positions so that sources further down the list pass through
        // the visible rows too.
        for (int top = bar->minimum(); top <= bar->maximum(); ++top) {
            bar->setValue(top);
            for (int i = 0; i < modVisibleRows; ++i) {
                for (const char* name :
                     {"lblSect", "lblSubsect", "lblParamName", "lblParamDecode"}) {
                    auto* label = child<FitLabel>(dialog, QString::fromLatin1(name) + "(" +
                                                              QString::number(i) + ")");
                    // With few sources in use some rows stay hidden, and they have no text to
                    // measure.
                    if (label == nullptr || !label->isVisible()) {
                        continue;
                    }
                    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                              label->textWidth())
                        << name << " " << label->text().toStdString() << " at " << top;
                }
            }
        }
    }
}

} // namespace
} // namespace tw
