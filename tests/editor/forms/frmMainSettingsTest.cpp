/*
 * Checks how the main window lists recent files and how its Settings menu creates and resets the
 * user files. The list entries exist from construction but stay hidden until recentFilesSetup or
 * recentFilesUpdate fills them from the paths and counts in the program's settings. The tests
 * therefore prepare the settings, then call the setup, then read the actions. For the user files,
 * each test answer is queued before the command that asks, and the program folder shows whether
 * anything was written.
 */
#include "editor/forms/frmMain.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"
#include "startup/UserFiles.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

struct MainWindowSettingsTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini")};

    // Index 0 is the separator above the list and 1 to 10 are the files. The result is null when
    // no action has that name.
    QAction* entry(frmMain& w, int n) {
        return w.findChild<QAction*>(QStringLiteral("mnuFileArray(%1)").arg(n));
    }
    // Leaves out the separator at index 0, whose visibility the tests check apart. All ten entries
    // must exist, as the pointers are used unchecked.
    int visibleEntries(frmMain& w) {
        int count = 0;
        for (int n = 1; n <= 10; ++n) {
            count += entry(w, n)->isVisible() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MainWindowSettingsTest, RecentFileEntriesStandHiddenBeforeTheSeparatorOfExit) {
    frmMain w(program);
    const auto actions = w.mnuFile->actions();
    const auto exitAt = actions.indexOf(w.mnuExit);
    // Eleven entries and one more separator stand before Exit, so it is at index 12 or later. With
    // Exit at 12, entry 0 is at 0 and entry 10 at 10, which is exitAt - 12 + n. A missing Exit
    // gives -1 and stops the test here, before actions is indexed.
    ASSERT_GE(exitAt, 12);
    EXPECT_TRUE(actions[exitAt - 1]->isSeparator());
    for (int n = 0; n <= 10; ++n) {
        QAction* a = entry(w, n);
        ASSERT_TRUE(a) << n;
        EXPECT_EQ(a, w.mnuFileArray[static_cast<std::size_t>(n)]);
        EXPECT_EQ(actions.indexOf(a), exitAt - 12 + n);
        EXPECT_FALSE(a->isVisible());
    }
    EXPECT_TRUE(entry(w, 0)->isSeparator());
}

TEST_F(MainWindowSettingsTest, SetupShowsTheStoredFilesShortened) {
    auto& paths = program.settings.paths;
    paths.recentFiles[1] = "/home/me/Sounds/Library/Synth/Banks/Factory/Pads.syx";
    paths.recentFiles[2] = "/home/me/Leads & Bass.syx";
    paths.recentFiles[3] = "/home/me/c.syx";
    // Three paths are stored, but the shown count says 1 and the maximum is 2. Setup has to show
    // two entries and write 2 back as the shown count.
    program.settings.systemSettings.recentFilesShown = 1;
    program.settings.systemSettings.recentFilesMax = 2;
    frmMain w(program);
    w.recentFilesSetup();
    EXPECT_TRUE(entry(w, 0)->isVisible());
    EXPECT_EQ(visibleEntries(w), 2);
    // The 52-character path becomes 34: its first three characters, two dots and the last 29,
    // which begin at a folder boundary.
    EXPECT_EQ(entry(w, 1)->text(), QStringLiteral("/ho../Synth/Banks/Factory/Pads.syx"));
    // Qt takes a single ampersand in an action's text as the mark of a shortcut letter, so a
    // literal one has to be doubled.
    EXPECT_EQ(entry(w, 2)->text(), QStringLiteral("/home/me/Leads && Bass.syx"));
    EXPECT_EQ(program.settings.systemSettings.recentFilesShown, 2);
}

TEST_F(MainWindowSettingsTest, EntriesShowTheFileSystemsCharactersOfAPath) {
    auto& paths = program.settings.paths;
    // The literal is split because the e that follows is a hex digit and would otherwise be read
    // as part of the escape before it.
    paths.recentFiles[1] = "/home/me/Gr\xC3\xB6\xC3\x9F"
                           "e.syx"; // UTF-8
    paths.recentFiles[2] = "/home/me/\xCE\xA9mega.syx";
    program.settings.systemSettings.recentFilesShown = 2;
    program.settings.systemSettings.recentFilesMax = 2;
    frmMain w(program);
    w.recentFilesSetup();
    // Two bytes of the stored path become one character: C3 B6 is U+00F6, and CE A9 below is
    // U+03A9.
    EXPECT_EQ(entry(w, 1)->text(), QStringLiteral("/home/me/Gr\u00F6\u00DFe.syx"));
    EXPECT_EQ(entry(w, 2)->text(), QStringLiteral("/home/me/\u03A9mega.syx"));
}

TEST_F(MainWindowSettingsTest, UpdateRefreshesTheEntriesAndAClickAsksForTheFile) {
    program.settings.systemSettings.recentFilesMax = 5;
    frmMain w(program);
    w.recentFilesSetup();
    // With no recent file the separator stays hidden too.
    EXPECT_FALSE(entry(w, 0)->isVisible());
    w.recentFilesUpdate(recentAdd, "/syx/a.syx");
    // The newest file goes on top, which moves a.syx to entry 2.
    w.recentFilesUpdate(recentAdd, "/syx/b.syx");
    EXPECT_TRUE(entry(w, 0)->isVisible());
    EXPECT_EQ(visibleEntries(w), 2);
    EXPECT_EQ(entry(w, 1)->text(), QStringLiteral("/syx/b.syx"));
    QSignalSpy chosen(&w, &frmMain::recentFileChosen);
    entry(w, 2)->trigger();
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the entry's index, not its path.
    EXPECT_EQ(chosen[0][0].toInt(), 2);
    w.recentFilesUpdate(recentClear, "");
    EXPECT_FALSE(entry(w, 0)->isVisible());
    EXPECT_EQ(visibleEntries(w), 0);
}

TEST_F(MainWindowSettingsTest, SettingsMenuCommandsAskAndWriteTheUserFiles) {
    // The number becomes part of the file name, here Z1usr2.dat.
    program.settings.systemSettings.userFileNumber = 2;
    // The fixture does not make this folder itself, and the reset below writes into it.
    std::filesystem::create_directories(folders.program);
    frmMain w(program);
    const std::pair<const char*, const char*> items[] = {
        {"mnuCreateUserPatchFile", "Create User Patch File"},
        {"mnuResetUserPatchFile", "Reset User Patch File"},
        {"mnuCreateUserMultiFile", "Create User Multiset File"},
        {"mnuResetUserMultiFile", "Reset User Multiset File"},
    };
    for (const auto& [name, caption] : items) {
        auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), QString::fromLatin1(caption));
        EXPECT_TRUE(w.mnuSettings->actions().contains(a));
    }
    // No writes nothing.
    ui.answer(resultNo);
    w.mnuCreateUserPatchFile->trigger();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_FALSE(fileExists(folders.programFile("Z1usr2.dat")));

    ui.answer(resultYes);
    w.mnuResetUserPatchFile->trigger();
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text,
              "Change all settings in User File 2 back to defaults. Are you sure?");
    EXPECT_TRUE(fileExists(folders.programFile("Z1usr2.dat")));
    // With no multiset loaded the command ends in this one box and asks nothing.
    w.mnuCreateUserMultiFile->trigger();
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(ui.boxes()[2].text, "No multiset loaded");
}

} // namespace
} // namespace tw
