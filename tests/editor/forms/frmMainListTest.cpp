/*
 * Triggers two menu commands of a real main window and checks their effect on the scripted user
 * interface and on disk. Both actions are looked up by object name, so renaming one fails the
 * test. The first command runs with the patch flag down and has to end in a box; the second runs
 * on default patch values and has to write a text file without one.
 */
#include "editor/forms/frmMain.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <QAction>
#include <gtest/gtest.h>

namespace tw {
namespace {

struct MainWindowListTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini")};
};

TEST_F(MainWindowListTest, SaveListAndDumpAreMenuCommands) {
    frmMain w(program);
    auto* saveList = w.findChild<QAction*>(QStringLiteral("mnuSaveList"));
    auto* dump = w.findChild<QAction*>(QStringLiteral("mnuDumpParamList"));
    ASSERT_NE(saveList, nullptr);
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(saveList->text(), QStringLiteral("Save List"));
    EXPECT_EQ(dump->text(), QStringLiteral("Dump Current Params"));

    program.load.loadedFlags[kindPatch] = false;
    program.screen.currentScreen = screenPatch;
    saveList->trigger();
    ASSERT_EQ(ui.boxTexts(),
              std::vector<std::string>{"Save Patch Parameter List: No patch loaded"});

    ui.clear();
    program.load.loadedFlags[kindPatch] = true;
    program.values.updateCurrentDefaults(kindPatch);
    program.loadCycle.patchName = "Init Patch";
    dump->trigger();
    EXPECT_TRUE(ui.boxes().empty());
    // The file takes its name from loadCycle.patchName.
    auto bytes = readFileBytes(folders.program / "Param" / "Init Patch.txt");
    ASSERT_TRUE(bytes.has_value());
    // The 26 characters compared first are 10 of the name, 4 of two line ends and 12 of the
    // heading.
    const std::string text(bytes->begin(), bytes->end());
    // The name's characters are never 0, so its rows are always dumped.
    EXPECT_EQ(text.substr(0, 26), "Init Patch\r\n\r\nOSC1 setting");
    EXPECT_NE(text.find("\r\nParam no    1 =  73 ["), std::string::npos);
}

} // namespace
} // namespace tw
