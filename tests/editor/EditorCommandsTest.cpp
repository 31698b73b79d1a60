/*
 * Drives the editor commands against a fake window: favourite drops, the trail of shown
 * subsections, key presses, and copy and paste. A test puts subsections into the view's frames,
 * issues a command and checks the patch values, the favourites or the scripted message boxes. The
 * view reports its patch header fills back to the commands, which is how the trail grows.
 */
#include "editor/EditorCommands.h"

#include "EditorFixture.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

struct EditorCommandsTest : EditorFixture {
    TempDir dir;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    SystemSettings settings;
    // Members are built in declaration order. The state is bound to the settings' favourites and
    // the commands take state, folders and settings, so those must stand first.
    EditorCommandState state{tables, settings.favouriteSubsects};
    EditorCommands commands{context, state, folders, settings};

    EditorCommandsTest() {
        view.onShown = [this](int f) { commands.patchSubsectionShown(f); };
    }
};

// Frames 1 and 2 show OSC1 and OSC2 Setting of the same type: both labels
// read "Standard OSC", and the drag's own frame tells them apart.
TEST_F(EditorCommandsTest, ADropFromFrame2StoresFrame2sSubsection) {
    current(174) = 0;
    current(188) = 0;
    view.showPatch(1, 13);
    view.showPatch(2, 16);
    ASSERT_EQ(view.subsectCaption(1), view.subsectCaption(2));
    commands.favouriteDrop(3, frameLabelDragData(2));
    EXPECT_EQ(state.favourites.entries[3], (FavouriteSlot{"OSC2 Setting", "16"}));
    EXPECT_EQ(settings.favouriteSubsects[3], 16);
    commands.favouriteDrop(4, frameLabelDragData(1));
    EXPECT_EQ(state.favourites.entries[4], (FavouriteSlot{"OSC1 Setting", "13"}));
}

TEST_F(EditorCommandsTest, ADropFromAnotherProgramIsIgnored) {
    view.showPatch(1, 6);
    // Neither a caption nor empty text names a frame, so slot 0 stays empty until the label's own
    // drag data arrives.
    commands.favouriteDrop(0, "LFO1");
    commands.favouriteDrop(0, "");
    EXPECT_EQ(state.favourites.entries[0], FavouriteSlot{});
    commands.favouriteDrop(0, frameLabelDragData(1));
    EXPECT_EQ(state.favourites.entries[0], (FavouriteSlot{"LFO1", "6"}));
}

TEST_F(EditorCommandsTest, ShownSubsectionsMakeTheTrailAndBackAndForwardWalkIt) {
    state.history.historySetup();
    view.fraPatchHeaders(1, 0, 2);
    view.fraPatchHeaders(1, 0, 6);
    // Frame 1 is active, so the trail stays at 2, 6.
    view.fraPatchHeaders(2, 0, 10); // inactive frame
    commands.back();
    EXPECT_EQ(view.patch[1].subsect, 2);
    commands.forward();
    EXPECT_EQ(view.patch[1].subsect, 6);
    // Walking the trail adds no visits to it.
    EXPECT_EQ(state.history.historyCount, 2);
}

TEST_F(EditorCommandsTest, CtrlTIsTidyUpAndOtherKeysAreNot) {
    view.showPatch(1, 6);
    EXPECT_FALSE(commands.keyDown(84, shiftKeyMask));
    EXPECT_TRUE(ui.boxes().empty());
    ui.answer(resultNo);
    EXPECT_TRUE(commands.keyDown(84, ctrlKeyMask | shiftKeyMask));
    EXPECT_EQ(ui.boxTexts(),
              std::vector<std::string>{"Tidy up patch: Clear unnecessary intensity values"});
}

TEST_F(EditorCommandsTest, CopyThenPasteThroughTheCommands) {
    view.showPatch(1, 2);
    for (int k = 31; k <= 49; ++k) {
        current(k) = 7;
    }
    commands.copySpecial();
    view.showPatch(1, 4);
    commands.pasteSpecial();
    // EG1's rows 31 to 49 land 38 rows further on in EG3: 31 becomes 69 and 49 becomes 87.
    EXPECT_EQ(current(69), 7);
    EXPECT_EQ(current(87), 7);
    commands.subsectionMenu(opRestorePrevious);
    EXPECT_EQ(current(69), values.patchDefaults[69]);
}

} // namespace
} // namespace tw::test
