/*
 * Checks what closing the main window does after a full start-up, both by the Exit command and by
 * the window's own close. Each test queues the answer to the exit question, closes, and then looks
 * at four traces of a shutdown: the window's visibility, the MIDI reset count, the settings file
 * and the open name file. Cancel has to leave all four untouched.
 */
#include "editor/forms/frmMain.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "ShippedTemplates.h"
#include "TempDir.h"

#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

namespace tw {
namespace {

// A main window after a complete start-up, with a patch that came from the
// instrument and so counts as changed.
struct MainWindowShutdownTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini"),
                    ModelBuild::atStartup};
    // Declared after program, so the window is destroyed before the program it refers to.
    std::unique_ptr<frmMain> window;
    int midiResets = 0;

    MainWindowShutdownTest() {
        std::filesystem::create_directories(folders.program);
        std::filesystem::create_directories(folders.data);
        // The start-up templates have to be in the data folder before doFormLoadMain runs.
        test::shipStartupTemplates(folders.data);
        program.services.onResetGlobalMIDIAll = [this] { ++midiResets; };
        window = std::make_unique<frmMain>(program);
        EXPECT_TRUE(window->doFormLoadMain());
        EXPECT_TRUE(window->isVisible());
        // Removed so that a settings file found later can come from the exit alone.
        std::filesystem::remove(settingsFile());
        program.load.savedFlags[kindPatch] = false;
        // Drops whatever start-up showed, so box 0 is the exit question.
        ui.clear();
    }
    std::filesystem::path settingsFile() const { return folders.programFile("Z1set.dat"); }
};

TEST_F(MainWindowShutdownTest, CancelAtTheExitQuestionKeepsTheWindowOpen) {
    ui.answer(resultCancel);
    window->mnuExit->trigger();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Exit Tonewright");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(midiResets, 0);
    EXPECT_FALSE(fileExists(settingsFile()));
    EXPECT_TRUE(program.settings.perfEditNames.isOpen());
}

TEST_F(MainWindowShutdownTest, TheCloseBoxAsksTheSameAndNoClosesAfterSavingTheSettings) {
    // A second top-level window, open only to be closed along with the main one.
    QDialog other;
    other.show();
    ui.answer(resultNo);
    window->close();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Exit Tonewright");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(midiResets, 1);
    EXPECT_TRUE(fileExists(settingsFile()));
    EXPECT_FALSE(program.settings.perfEditNames.isOpen());
    // Every other window closes with the main window.
    EXPECT_FALSE(other.isVisible());
}

} // namespace
} // namespace tw
