/*
 * Runs the splash window against a real Program whose folders, user store and message boxes belong
 * to the test alone. The fixture builds all of these in a temporary folder and puts the start-up
 * templates there, so that load can go through the whole start-up. The tests follow the window
 * from its idle layout, through reading the stored paths, to a load that shows the main window and
 * starts the hold timer, or to one that fails on the way. Stored values are written through a
 * separate QtUserStore on the same store.ini before the splash reads them.
 */
#include "startup/forms/frmSplash.h"

#include "editor/forms/frmMain.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/QtUi.h"
#include "program/Program.h"
#include "startup/Startup.h"

#include "ScriptedUi.h"
#include "ShippedTemplates.h"
#include "TempDir.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tw {
namespace {

// The order of the members matters: folders and the store path are derived from dir, and program
// takes both ui and folders. Destruction runs the other way round, so the temporary folder goes
// last, after the program that uses it.
struct SplashTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini"),
                    ModelBuild::atStartup};

    // This body runs after the members are built, so Program is constructed before its folders
    // exist. The music and docs folders are not created here.
    SplashTest() {
        std::filesystem::create_directories(folders.program);
        std::filesystem::create_directories(folders.data);
        test::shipStartupTemplates(folders.data);
    }
};

TEST_F(SplashTest, HasTheLayoutOfAFixedSplashWindow) {
    frmSplash splash(program);
    EXPECT_EQ(splash.objectName(), QStringLiteral("frmSplash"));
    EXPECT_EQ(splash.size(), QSize(450, 314));
    // Equal minimum and maximum sizes are what keep a Qt window from being resized.
    EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
    const Qt::WindowFlags flags = splash.windowFlags();
    // The window type is a value spread over several bits, so it is masked and compared; the hints
    // below are single bits.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);

    auto* logo = splash.findChild<QLabel*>(QStringLiteral("imgLogo"));
    auto* copyright = splash.findChild<QLabel*>(QStringLiteral("lblCopyright"));
    auto* version = splash.findChild<QLabel*>(QStringLiteral("lblVersion"));
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    // findChild gives null when the name or the type does not match, so the test stops here before
    // it uses the pointers.
    ASSERT_TRUE(logo && copyright && version && timer);
    EXPECT_EQ(logo->size(), QSize(433, 119));
    EXPECT_FALSE(logo->pixmap().isNull());
    // The notice on the left under the logo, the version on the right.
    EXPECT_GE(copyright->y(), logo->geometry().bottom());
    EXPECT_LT(copyright->x(), splash.width() / 2);
    EXPECT_EQ(version->font().pointSize(), 12);
    EXPECT_TRUE(version->font().bold());
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
    // Only load may start the timer; building the window must leave it idle.
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(splash.frameGeometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
}

TEST_F(SplashTest, TheHelpFileIsTakenFromTheStoredHelpFolder) {
    const auto helpFolder = dir / "help";
    std::filesystem::create_directories(helpFolder);
    {
        // The inner scope closes this store before the splash reads the same file.
        QtUserStore store(dir / "store.ini");
        store.setValue("Folders", "04", helpFolder.string() + "/");
        store.sync();
    }
    QtUi qtUi;
    frmSplash splash(program, &qtUi);
    splash.readStoredPaths();
    qtUi.showHelp(0);
    // No help file in that folder yet: the help window names the one it looked for.
    const QString missing = qtUi.helpWindow()->browser()->toPlainText();
    EXPECT_TRUE(missing.contains(QString::fromStdString((helpFolder / "Harrowby.hlp").string())));

    // The settings may move the help folder while the program runs.
    program.settings.paths.helpFolder = std::string(TONEWRIGHT_SOURCE_DATA_DIR) + "/";
    // readStoredPaths is not called again, so this passes only if the help folder is looked up at
    // each showHelp.
    qtUi.showHelp(0);
    EXPECT_EQ(qtUi.helpWindow()->browser()->documentTitle(), QStringLiteral("Tonewright Help"));
}

TEST_F(SplashTest, LoadStartsTheMainWindowThenHoldsForTwoSeconds) {
    {
        QtUserStore store(dir / "store.ini");
        // Key "01" comes back below as recentFiles[1] and as the text of mnuFileArray[1].
        store.setValue("Recent files", "01", "/syx/Pads.syx");
        store.sync();
    }
    frmMain main(program);
    frmSplash splash(program);
    ASSERT_TRUE(splash.load(main));
    EXPECT_EQ(program.startupStep, checkpointFinished);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 0.1"));
    EXPECT_EQ(splash.lblCopyright->text(), QString::fromLatin1(legalNotice().c_str()));
    // The version is sized to its text and ends at the right margin.
    EXPECT_EQ(splash.lblVersion->size(), splash.lblVersion->sizeHint());
    EXPECT_GT(splash.lblVersion->x(), splash.width() / 2);
    // The stored paths were read before the main window started.
    EXPECT_EQ(program.settings.paths.recentFiles[1], "/syx/Pads.syx");
    // No help folder is stored in this test, so the help file is expected in the program folder.
    EXPECT_EQ(program.settings.paths.helpFile, folders.program.string() + "/Harrowby.hlp");
    // ... and the File menu shows them.
    EXPECT_TRUE(main.mnuFileArray[0]->isVisible());
    EXPECT_TRUE(main.mnuFileArray[1]->isVisible());
    EXPECT_EQ(main.mnuFileArray[1]->text(), QStringLiteral("/syx/Pads.syx"));
    EXPECT_FALSE(main.mnuFileArray[2]->isVisible());

    ASSERT_TRUE(splash.Timer1->isActive());
    EXPECT_EQ(splash.Timer1->interval(), frmSplash::holdMilliseconds);
    EXPECT_EQ(splash.Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(frmSplash::holdMilliseconds, 2000);
    // Calling the handler directly spares the test the wait of 2000 ms. It has to stop the timer
    // as well as hide the splash.
    splash.Timer1_Timer();
    EXPECT_FALSE(splash.Timer1->isActive());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(SplashTest, AFailedStartUpReportsAndNeverStartsTheHold) {
    frmMain main(program);
    frmSplash splash(program);
    // The exception must be caught inside load, which reports it and returns false.
    program.startupServices.onHistorySetup = [] { throw std::runtime_error("history"); };
    EXPECT_FALSE(splash.load(main));
    // No answer is scripted, so the box must also be an OK-only one: ScriptedUi fails the test for
    // any other. The count is asserted before boxes()[0] is used.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Startup Error");
    EXPECT_EQ(ui.boxes()[0].text, "[Error 5 history]\r\n[Proc no 800]");
    EXPECT_FALSE(splash.Timer1->isActive());
    EXPECT_TRUE(splash.isVisible());
}

} // namespace
} // namespace tw
