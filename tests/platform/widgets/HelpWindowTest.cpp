/*
 * Tests the path from a help context number to the page shown in the help window, using the
 * shipped help file, absent and damaged files, and a copy made on first need. Calls go through
 * QtUi, and the tests then read the page name and text from the window's browser. One test works
 * the help window while a modal dialog is running. The last two check the parser for the context
 * list and compare the built help file with its source topics.
 */
#include "platform/widgets/HelpWindow.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "platform/Files.h"
#include "platform/widgets/QtUi.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QResource>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <fstream>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempDir;
using test::whenModal;

const std::filesystem::path shippedData = TONEWRIGHT_SOURCE_DATA_DIR;

// Gives the bare page name: the folder and any anchor are left out, so settings.html#midi compares
// as settings.html. Tests that care about the anchor read the fragment separately.
QString pageOf(HelpWindow* help) {
    return help->browser()->source().fileName();
}

QString textOf(HelpWindow* help) {
    return help->browser()->toPlainText();
}

// Every help context number the program's dialogs and boxes pass.
const int programContexts[] = {35,  65,  66,  70,  75,  76,  80,  95,  101, 110, 115, 135, 140,
                               145, 150, 166, 172, 173, 175, 205, 215, 220, 221, 225, 230, 235,
                               245, 250, 255, 260, 290, 305, 310, 315, 320, 325, 330, 335, 345,
                               350, 355, 360, 365, 370, 375, 380, 385, 390, 395, 400, 802};

class HelpTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every HelpTest starts with its own QtUi
    // and no page left over from another test.
    HelpTest() { ui.setHelpFile(shippedData / helpFileName); }
    QtUi ui;
};

TEST_F(HelpTest, EveryContextNumberHasATopicOfItsOwn) {
    for (int context : programContexts) {
        ui.showHelp(context);
        HelpWindow* help = ui.helpWindow();
        EXPECT_TRUE(help->isVisible());
        // An unknown number falls back to contents.html, so landing there would mean that this
        // context has no entry of its own.
        EXPECT_NE(pageOf(help), QStringLiteral("contents.html")) << context;
        EXPECT_FALSE(help->browser()->documentTitle().isEmpty()) << context;
        EXPECT_FALSE(textOf(help).contains(QStringLiteral("There is no help topic")));
    }
}

TEST_F(HelpTest, ATopicWithAnAnchorOpensItsPageThere) {
    ui.showHelp(310);
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("settings.html"));
    EXPECT_EQ(ui.helpWindow()->browser()->source().fragment(), QStringLiteral("midi"));
}

TEST_F(HelpTest, ZeroAndTheMenuShowTheContentsAndTheIndex) {
    ui.showHelp(0);
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("contents.html"));
    ui.showHelpIndex();
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("index.html"));
    ui.showHelpContents();
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("contents.html"));
    EXPECT_EQ(ui.helpWindow()->browser()->documentTitle(), QStringLiteral("Tonewright Help"));
}

TEST_F(HelpTest, AnUnknownNumberShowsTheContentsWithALineNamingIt) {
    // 999 must stay out of the program's context numbers, or this would open a real topic instead
    // of the fallback.
    ui.showHelp(999);
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("contents.html"));
    EXPECT_TRUE(textOf(ui.helpWindow()).contains(QStringLiteral("999")));
    // The note belongs to that call only.
    ui.showHelpContents();
    EXPECT_FALSE(textOf(ui.helpWindow()).contains(QStringLiteral("999")));
}

TEST_F(HelpTest, OneWindowServesEveryCall) {
    ui.showHelp(66);
    HelpWindow* first = ui.helpWindow();
    ui.showHelp(101);
    EXPECT_EQ(ui.helpWindow(), first);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The comparison adds 1 for a HelpWindow and 0 for other widgets. Counting top-level
        // windows also catches a second window that helpWindow() would not return.
        windows += qobject_cast<HelpWindow*>(w) != nullptr;
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(pageOf(first), QStringLiteral("request.html"));
}

TEST_F(HelpTest, TheHelpWindowTakesInputWhileAModalDialogIsOpen) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmRequest"));
    auto* help = new QPushButton(QStringLiteral("Help"), &dialog);
    help->setObjectName(QStringLiteral("cmdHelp"));
    QObject::connect(help, &QPushButton::clicked, [this] { ui.showHelp(101); });
    (new QVBoxLayout(&dialog))->addWidget(help);

    QString afterClick;
    bool dialogStillModal = false;
    // This just queues the action, so it has to come before exec(), which blocks until the dialog
    // closes. The captured locals outlive the action because exec() returns after it. An ASSERT
    // that fails inside leaves the lambda alone: whenModal then closes the dialog, and the checks
    // after exec() fail on the unchanged values.
    whenModal([&](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdHelp")),
                          Qt::LeftButton);
        HelpWindow* window = ui.helpWindow();
        ASSERT_TRUE(window->isVisible());
        ASSERT_EQ(pageOf(window), QStringLiteral("request.html"));
        // A click through the window system, which a modal dialog would block.
        auto* index = window->findChild<QPushButton*>(QStringLiteral("cmdHelpIndex"));
        ASSERT_NE(index, nullptr);
        // The click goes to the native window, so its position must be in window coordinates;
        // mapTo converts the centre of the button. Clicking the button widget directly would
        // bypass the modal block this test is about.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          index->mapTo(window, index->rect().center()));
        afterClick = pageOf(window);
        // Has to be read before accept(), which ends the dialog's modal state.
        dialogStillModal = QApplication::activeModalWidget() == modal;
        static_cast<QDialog*>(modal)->accept();
    });
    dialog.exec();
    EXPECT_EQ(afterClick, QStringLiteral("index.html"));
    EXPECT_TRUE(dialogStillModal);
}

TEST(Help, AMissingHelpFileIsReportedInTheHelpWindow) {
    TempDir dir;
    QtUi ui;
    // The temporary folder is empty, so this path names a file that does not exist.
    ui.setHelpFile(dir / "Harrowby.hlp");
    ui.showHelp(66);
    HelpWindow* help = ui.helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(textOf(help).contains(QStringLiteral("cannot be found")));
    EXPECT_TRUE(textOf(help).contains(QString::fromStdString((dir / "Harrowby.hlp").string())));
}

TEST(Help, ADamagedHelpFileIsReportedInTheHelpWindow) {
    TempDir dir;
    // A header whose offsets point far beyond the file.
    std::string bytes("qres\0\0\0\1\x7f\0\0\0\x7f\0\0\0\x7f\0\0\0", 20);
    ASSERT_TRUE(writeFileAtomic(dir / "Harrowby.hlp", std::string_view(bytes)));
    QtUi ui;
    ui.setHelpFile(dir / "Harrowby.hlp");
    ui.showHelp(66);
    EXPECT_TRUE(textOf(ui.helpWindow()).contains(QStringLiteral("damaged")));
}

TEST(Help, TheProgramFolderGetsItsCopyOfTheHelpFileOnFirstNeed) {
    TempDir program;
    Folders folders;
    folders.program = program.path();
    folders.data = shippedData;
    QtUi ui;
    ui.setFolders(folders);
    // The help file is set to its place in the program folder, the one location that may be filled
    // from the data folder when the file is absent.
    ui.setHelpFile(folders.programFile(helpFileName));
    // Makes sure the copy found later was made by showHelp and was not there before.
    ASSERT_FALSE(fileExists(program / helpFileName));
    ui.showHelp(101);
    EXPECT_TRUE(fileExists(program / helpFileName));
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("request.html"));
}

TEST(Help, AHelpFileMissingFromAnotherFolderIsNotCopiedThere) {
    TempDir program, other;
    Folders folders;
    folders.program = program.path();
    folders.data = shippedData;
    QtUi ui;
    ui.setFolders(folders);
    // Program and data folders are set as in the test above, but the help file lies in a third
    // folder. It must be reported as missing rather than created there.
    ui.setHelpFile(other / helpFileName);
    ui.showHelp(101);
    EXPECT_FALSE(fileExists(other / helpFileName));
    EXPECT_TRUE(textOf(ui.helpWindow()).contains(QStringLiteral("cannot be found")));
}

TEST(Help, TheHelpFileIsTakenAfreshOnEveryCall) {
    TempDir dir;
    std::filesystem::path file = dir / "Harrowby.hlp";
    QtUi ui;
    // The lambda holds the variable by reference, so assigning a new path below changes what the
    // next showHelp gets without setting the source again.
    ui.setHelpFileSource([&file] { return file; });
    ui.showHelp(66);
    EXPECT_TRUE(textOf(ui.helpWindow()).contains(QStringLiteral("cannot be found")));
    file = shippedData / helpFileName;
    ui.showHelp(66);
    EXPECT_EQ(pageOf(ui.helpWindow()), QStringLiteral("large-dumps.html"));
}

TEST(HelpContexts, ReadsNumberAndPageAndPassesOverOtherLines) {
    // Two lines get through: 66, and 310 with its surrounding blanks and carriage return stripped.
    // The rest are dropped: the comment, the blank line, a number that is not numeric, 0 and 40000
    // as numbers not accepted, 12 without a page, and 7 with two pages.
    std::map<int, QString> contexts =
        readHelpContexts("# comment line\n66 large-dumps.html\n\n  310   settings.html#midi \r\n"
                         "x page.html\n0 zero.html\n40000 big.html\n12\n7 a.html b.html\n");
    std::map<int, QString> expected{{66, QStringLiteral("large-dumps.html")},
                                    {310, QStringLiteral("settings.html#midi")}};
    EXPECT_EQ(contexts, expected);
}

TEST(HelpFile, HoldsExactlyTheTopicsOfTheHelpFolder) {
    // data/Harrowby.hlp is built from data/help by scripts/build-help-file.sh;
    // this fails when a topic was changed without building the file again.
    QString file = QString::fromStdString((shippedData / helpFileName).string());
    // Mounting the file under its own root keeps its topics apart from other registered resources.
    // A topic is then read as ":/help-file-check/" plus its name.
    const QString root = QStringLiteral("/help-file-check");
    ASSERT_TRUE(QResource::registerResource(file, root));
    QDir sources(QString::fromStdString((shippedData / "help").string()));
    // Both lists are sorted by name, so they can be compared directly; a topic missing from or
    // left over in the built file shows up as a difference.
    QStringList topics = sources.entryList(QDir::Files, QDir::Name);
    QStringList held = QDir(QStringLiteral(":") + root).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(held, topics);
    for (const QString& name : topics) {
        QFile source(sources.filePath(name));
        QFile inFile(QStringLiteral(":") + root + QLatin1Char('/') + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(inFile.open(QIODevice::ReadOnly)) << name.toStdString();
        // Comparing inside EXPECT_TRUE makes a mismatch print the topic's name and not the full
        // bytes of both pages.
        EXPECT_TRUE(source.readAll() == inFile.readAll()) << name.toStdString();
    }
    // Removing the resource takes the same file and root that registered it.
    QResource::unregisterResource(file, root);
}

} // namespace
} // namespace tw
