/*
 * Opens the two report dialogs from the main window's menu and checks the statement and list they
 * show. Each test first sets the load flag and data the report is made from, then arms whenModal,
 * because the handler has to run while the triggered dialog is open. The handler finds widgets by
 * object name and presses Done at the end to let the trigger return.
 */
#include "editor/forms/frmMain.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "../../platform/widgets/ModalDriver.h"
#include "TestProgram.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(LoadReports, CheckLoadShowsTheLogAndHelpKeepsItOpen) {
    test::TestProgram t;
    auto& ui = t.ui;
    auto& program = t.program;
    frmMain w(program);
    program.load.loadedFlags[kindPatch] = true;
    // One logged entry gives the singular "1 change" and becomes the list's current item.
    program.log.record("Patch Name chr1 (1) value changed from 0 to 32");
    test::whenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("frmCheck"));
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("System changes made to last loaded patch"));
        auto* statement = modal->findChild<QLabel*>(QStringLiteral("lblCompareStatement"));
        EXPECT_EQ(statement->text(), QStringLiteral("System has made 1 change to loaded patch"));
        auto* list = modal->findChild<QComboBox*>(QStringLiteral("cmbDifferences"));
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentText(),
                  QStringLiteral("Patch Name chr1 (1) value changed from 0 to 32"));
        modal->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
        EXPECT_TRUE(modal->isVisible());
        modal->findChild<QPushButton*>(QStringLiteral("cmdDone"))->click();
    });
    w.mnuCheckLoad->trigger();
    // back() on an empty vector is undefined, so the test stops here if nothing was recorded. Help
    // has to be the last event, which means Done adds none after it.
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.back().kind, test::UiEvent::Help);
    EXPECT_EQ(ui.events.back().helpContext, 390);
}

TEST(LoadReports, CompareLastWithNoDifferencesHidesTheList) {
    test::TestProgram t;
    auto& program = t.program;
    frmMain w(program);
    // The screen decides what is compared: with the multi screen current, the report speaks of
    // multisets.
    program.screen.currentScreen = screenMulti;
    program.load.loadedFlags[kindMultiset] = true;
    // Equal values leave no difference to report, so the list must be hidden and the statement
    // stands alone.
    program.values.multiPrevLoaded = program.values.multiCurrent;
    test::whenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("frmCompare"));
        auto* statement = modal->findChild<QLabel*>(QStringLiteral("lblCompareStatement"));
        EXPECT_EQ(statement->text(),
                  QStringLiteral("Currently loaded multiset is same as last multiset loaded"));
        // The Window role is the label's background colour.
        EXPECT_EQ(statement->palette().color(QPalette::Window), QColor(128, 0, 0));
        EXPECT_FALSE(modal->findChild<QComboBox*>(QStringLiteral("cmbDifferences"))->isVisible());
        modal->findChild<QPushButton*>(QStringLiteral("cmdDone"))->click();
    });
    w.mnuCompareLast->trigger();
}

} // namespace
} // namespace tw
