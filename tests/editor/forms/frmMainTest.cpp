/*
 * Checks the main window's fixed parts: its caption, the two status labels, and the File and Help
 * menus. Most tests build a window on a fresh program, act through its public methods or actions,
 * and compare the widgets or the events recorded by the scripted user interface. The save test
 * also goes through to the disk and the recent file list. Geometry is measured on a shown window
 * after the event loop has run.
 */
#include "editor/forms/frmMain.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

struct MainWindowTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini")};
};

TEST_F(MainWindowTest, HasTheCaptionTheStatusLineAndTheFileMenu) {
    frmMain w(program);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tonewright 2004"));
    auto* status = w.findChild<QLabel*>(QStringLiteral("lblStatus"));
    auto* message = w.findChild<QLabel*>(QStringLiteral("lblMessage"));
    ASSERT_TRUE(status);
    ASSERT_TRUE(message);
    auto* exit = w.findChild<QAction*>(QStringLiteral("mnuExit"));
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->text(), QStringLiteral("E&xit"));
}

TEST_F(MainWindowTest, StatusTextsShowInTheirColoursAndClearTogether) {
    frmMain w(program);
    w.showStatus("Patch data requested - please wait", colourWaiting);
    w.showMessage("Last message 6 bytes (ignored). 1 messages 6 bytes");
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Patch data requested - please wait"));
    // The colour is set through the label's palette, in the role Qt uses for its text.
    EXPECT_EQ(w.lblStatus->palette().color(QPalette::WindowText), QColor(192, 64, 0));
    w.clearStatusMessages();
    EXPECT_TRUE(w.lblStatus->text().isEmpty());
    EXPECT_TRUE(w.lblMessage->text().isEmpty());
}

TEST_F(MainWindowTest, ALongStatusTextIsNotCutByTheByteCounts) {
    frmMain w(program);
    w.resize(800, 600);
    w.show();
    // Sizes mean little before the window is on screen, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString text = QStringLiteral("MIDI output: No MIDI system is available (neither the "
                                        "ALSA sequencer nor a JACK server could be reached)");
    w.showStatus(text.toStdString(), colourWaiting);
    w.showMessage("Last message 6 bytes (ignored). 1 messages 6 bytes");
    // New texts change the geometry through posted layout events, so the event loop has to turn
    // before the labels are measured.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto* status = w.findChild<QLabel*>(QStringLiteral("lblStatus"));
    auto* message = w.findChild<QLabel*>(QStringLiteral("lblMessage"));
    ASSERT_TRUE(status && message);
    // Gives the width the text would need on a single line in the label's own font.
    const auto width = [](const QLabel* l) {
        return l->fontMetrics().horizontalAdvance(l->text());
    };
    EXPECT_GE(message->contentsRect().width(), width(message));
    // A QRect's right is the last column inside it, so this lets the two labels share one column
    // at most.
    EXPECT_LE(status->geometry().right(), message->geometry().left());
    // Whether the text fits depends on the font of the machine, so wrapping is checked just when
    // it is needed. The tooltip has to hold the full text either way.
    if (width(status) > status->contentsRect().width()) {
        // Too long for one line: it wraps, and the line is tall enough for it.
        EXPECT_TRUE(status->wordWrap());
        EXPECT_GE(status->height(), status->heightForWidth(status->width()));
    }
    EXPECT_EQ(status->toolTip(), text);
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    frmMain w(program);
    w.show();
    ASSERT_TRUE(w.isVisible());
    w.mnuExit->trigger();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST_F(MainWindowTest, SaveAsWritesThePatchAndPutsItOnTopOfTheRecentFiles) {
    frmMain w(program);
    EXPECT_EQ(w.mnuSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.mnuSaveAs->text(), QStringLiteral("Save &as..."));

    // Nothing loaded yet: refused.
    w.mnuSave->trigger();
    // The box count has to be checked before box 0 is read.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "No patch to save");

    // The defaults give the patch its content and the flag makes it count as loaded; together they
    // lift the refusal above.
    program.values.updateCurrentDefaults(kindPatch);
    program.load.loadedFlags[kindPatch] = true;
    // The file answer is queued before the trigger, because the command asks for it while it runs.
    ui.answerFile(dir / "Init.syx");
    w.mnuSaveAs->trigger();
    // The file holds one complete patch dump, so its length is fixed whatever the values are.
    EXPECT_EQ(fileLength(dir / "Init.syx"), patchDumpSize);
    // The list counts from 1, as index 0 belongs to the menu's separator.
    EXPECT_EQ(program.settings.paths.recentFiles[1], (dir / "Init.syx").string());
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST_F(MainWindowTest, TheHelpMenuShowsContentsIndexAndTheWebPage) {
    frmMain w(program);
    QStringList captions;
    // Separators are written as a dash, so one comparison covers the order, the captions and the
    // grouping.
    for (QAction* a : w.mnuHelp->actions()) {
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(captions, (QStringList{"&Contents...", "&Index...", "-", "Tonewright on the &Web",
                                     "-", "About Tonewright..."}));
    // Help has to stay the last menu of the bar.
    EXPECT_EQ(w.menuBar()->actions().last()->menu(), w.mnuHelp);

    w.mnuHelpContents->trigger();
    w.mnuHelpIndex->trigger();
    w.mnuHelpFAQ->trigger();
    w.doHelpShowThis(101);
    ASSERT_EQ(ui.events.size(), 4u);
    EXPECT_EQ(ui.events[0].kind, test::UiEvent::HelpTopics);
    // Contents and Index differ by their context numbers, 1 and 2, while doHelpShowThis passes on
    // the number it was given.
    EXPECT_EQ(ui.events[0].helpContext, 1);
    EXPECT_EQ(ui.events[1].helpContext, 2);
    EXPECT_EQ(ui.events[2].kind, test::UiEvent::WebPage);
    EXPECT_EQ(ui.events[3].kind, test::UiEvent::Help);
    EXPECT_EQ(ui.events[3].helpContext, 101);
}

} // namespace
} // namespace tw
