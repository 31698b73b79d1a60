/*
 * Checks that the editor's favourites follow the settings in both directions: start-up fills them
 * from the stored file, and dropping a new one updates the settings in memory. Start-up also has
 * to clear the trail and the copy buffer.
 */
#include "startup/SystemSettings.h"

#include "LifecycleFixture.h"

namespace tw {
namespace {

using test::LifecycleFixture;

struct EditorCommandStateTest : LifecycleFixture {};

TEST_F(EditorCommandStateTest, StartUpShowsTheStoredFavouritesAndEmptiesTheTrailAndTheCopy) {
    shipTemplates();
    // A settings file whose second slot names a subsection the editor cannot
    // show (the reader lets it through).
    SystemSettings stored;
    stored.frameMode = 1;
    stored.viewModes.fill(1);
    stored.startupFrameMode = 1;
    stored.startupViewModes.fill(1);
    // Only 60 is the bad entry. 13 and 2 must stay in slots 0 and 2, so the gap is not closed up.
    stored.favouriteSubsects = {13, 60, 2, 0, 0, 0, 0, 0};
    ASSERT_TRUE(saveSystemSettings(folders, ui, stored, program.settings.paths, *program.store));

    auto& commands = program.editorCommands;
    // Planted counts, so that the zeros expected later prove a reset.
    commands.copyBuffer.copyCount = 3;
    commands.history.historyCount = 5;
    ASSERT_TRUE(doFormLoadMain(program));
    EXPECT_EQ(commands.favourites.entries[0].caption, "OSC1 Setting");
    EXPECT_EQ(commands.favourites.entries[1].caption, "");
    EXPECT_EQ(commands.favourites.entries[2].caption, "EG1");
    // The damaged slot goes back empty at exit.
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects,
              (std::array<int, favouriteCount>{13, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(commands.copyBuffer.copyCount, 0);
    EXPECT_EQ(commands.history.historyCount, 0);
}

TEST_F(EditorCommandStateTest, ADroppedFavouriteIsWhatTheSettingsKeep) {
    program.editorCommands.favourites.drop(4, 2, 16, "Standard OSC");
    EXPECT_EQ(program.settings.systemSettings.favouriteSubsects[4], 16);
    const SettingsLines lines = buildSystemSettings(program.settings.systemSettings);
    // The third settings line holds one character per slot, offset by 32: 16 is written as
    // character 48, the digit 0.
    EXPECT_EQ(lines[2][4], static_cast<char>(16 + 32));
}

} // namespace
} // namespace tw
