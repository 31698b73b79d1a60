/*
 * Tests the eight favourite slots: filling them by drag, removing and showing them by mouse, and
 * reading them back from stored numbers. A slot holds a caption and the subsection number as text,
 * while a separate array of plain numbers is kept in step for the settings. Clicks act through the
 * fake view, so the call log shows whether a click showed a subsection or left the window alone.
 * The last test covers the text a frame label's drag carries.
 */
#include "editor/Favourites.h"

#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::test {
namespace {

struct FavouritesTest : EditorFixture {
    std::array<int, favouriteCount> stored{};
    // Bound to the array above, so stored must be declared first; a drop or a removal shows up
    // there directly.
    FavouriteSlots favourites{tables, stored};

    // Writes the entry alone, leaving stored as it was and going round the checks a drop makes.
    void fill(int index, int subsect) {
        favourites.entries[static_cast<std::size_t>(index)] = {
            tables.patchSubsections[static_cast<std::size_t>(subsect)].Name,
            std::to_string(subsect)};
    }
    // Reads the slots back as numbers, with 0 for an empty one, so that one comparison covers all
    // eight.
    std::vector<int> tags() const {
        std::vector<int> out;
        for (int i = 0; i < favouriteCount; ++i) {
            out.push_back(favourites.subsectOf(i));
        }
        return out;
    }
};

TEST_F(FavouritesTest, ADropStoresTheDraggedFramesSubsectionInThatSlotOnly) {
    favourites.drop(5, 2, 6, "LFO1");
    EXPECT_EQ(favourites.entries[5], (FavouriteSlot{"LFO1", "6"}));
    EXPECT_EQ(tags(), (std::vector<int>{0, 0, 0, 0, 0, 6, 0, 0}));
    favourites.drop(5, 1, 2, "EG1"); // overwrites
    // Slots are independent: the same subsection may stand in two of them.
    favourites.drop(6, 1, 2, "EG1"); // the same subsection twice
    EXPECT_EQ(tags(), (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 0}));
    EXPECT_EQ(stored, (std::array<int, favouriteCount>{0, 0, 0, 0, 0, 2, 2, 0}));
}

// Both frames' labels can read the same (the section of the selected type):
// the frame the drag came from decides.
TEST_F(FavouritesTest, TheFrameTheDragCameFromDecidesNotItsCaption) {
    // The caption passed in is the same for both calls, so the stored names must come from the
    // subsection numbers 16 and 13.
    favourites.drop(0, 2, 16, "Standard OSC");
    favourites.drop(1, 1, 13, "Standard OSC");
    EXPECT_EQ(favourites.entries[0], (FavouriteSlot{"OSC2 Setting", "16"}));
    EXPECT_EQ(favourites.entries[1], (FavouriteSlot{"OSC1 Setting", "13"}));
}

TEST_F(FavouritesTest, TypedSubsectionsGetFixedCaptions) {
    const std::pair<int, const char*> typed[] = {{13, "OSC1 Setting"},
                                                 {16, "OSC2 Setting"},
                                                 {38, "FX1 Setting"},
                                                 {40, "FX2 Setting"},
                                                 {42, "Master FX Setting"}};
    int slot = 0;
    for (const auto& [s, caption] : typed) {
        // The label read by the caller names the effect or model selected at that moment. A
        // favourite outlives that choice, so the fixed name is stored instead.
        favourites.drop(slot, 1, s, "Over Drive");
        EXPECT_EQ(favourites.entries[static_cast<std::size_t>(slot)],
                  (FavouriteSlot{caption, std::to_string(s)}));
        ++slot;
    }
}

TEST_F(FavouritesTest, DropsFromElsewhereAreIgnored) {
    // Frames other than 1 and 2 are refused, as are slot numbers just outside 0 to 7.
    for (int frame : {0, 3, -1}) {
        favourites.drop(2, frame, 6, "LFO1");
    }
    favourites.drop(-1, 1, 6, "LFO1");
    favourites.drop(8, 1, 6, "LFO1");
    EXPECT_EQ(tags(), (std::vector<int>(8, 0)));
    for (const FavouriteSlot& s : favourites.entries) {
        EXPECT_EQ(s, FavouriteSlot{});
    }
}

TEST_F(FavouritesTest, ShiftClickOnAnEmptySlotStillClosesAGap) {
    fill(5, 6);
    favourites.mouseUp(7, PointerButton::left, shiftKeyMask, view);
    // The entry moves up by one slot, from 5 to 4, and not to the front, although the slots before
    // it are empty too.
    EXPECT_EQ(tags(), (std::vector<int>{0, 0, 0, 0, 6, 0, 0, 0}));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(FavouritesTest, ShiftClickRemovesASlotAndMovesTheLaterOnesUp) {
    fill(0, 2);
    fill(1, 3);
    fill(2, 4);
    fill(3, 5);
    favourites.mouseUp(1, PointerButton::left, shiftKeyMask, view);
    EXPECT_EQ(tags(), (std::vector<int>{2, 4, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(favourites.entries[1].caption, "EG3");
    EXPECT_EQ(favourites.entries[3], FavouriteSlot{});
    // The test filled the entries without touching stored, so these numbers show that a removal
    // writes the whole row of slots back.
    EXPECT_EQ(stored, (std::array<int, favouriteCount>{2, 4, 5, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(view.calls.empty());
}

// Shift alone removes; Shift together with another key counts as a plain click.
TEST_F(FavouritesTest, ALeftClickWithAnyOtherKeysShowsTheSlot) {
    fill(3, 6);
    for (int keys :
         {0, ctrlKeyMask, shiftKeyMask | ctrlKeyMask, altKeyMask, shiftKeyMask | altKeyMask}) {
        SCOPED_TRACE(keys);
        view.calls.clear();
        favourites.mouseUp(3, PointerButton::left, keys, view);
        // The frame is chosen first and then filled. Section 0 is passed because the subsection
        // number is enough.
        EXPECT_EQ(view.calls, (std::vector<std::string>{"fnFrame 1", "fraPatchHeaders 1 0 6"}));
    }
    EXPECT_EQ(view.patch[1].subsect, 6);
}

TEST_F(FavouritesTest, OtherButtonsAndEmptySlotsDoNothing) {
    fill(3, 6);
    favourites.mouseUp(3, PointerButton::right, 0, view);
    favourites.mouseUp(3, PointerButton::middle, 0, view);
    // Shift does not make the right button remove a slot.
    favourites.mouseUp(3, PointerButton::right, shiftKeyMask, view);
    favourites.mouseUp(4, PointerButton::left, 0, view);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(favourites.subsectOf(3), 6);
}

TEST_F(FavouritesTest, InTheLeftToRightModeTheLeftFrameMovesRightFirst) {
    view.frameMode = 1;
    view.showPatch(1, 2);
    fill(0, 34);
    favourites.mouseUp(0, PointerButton::left, 0, view);
    // Frame 1's old subsection 2 must reach frame 2 before 34 replaces it, hence this order of
    // calls.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"fnFrame 1", "fraPatchHeaders 2 0 2",
                                                    "fraPatchHeaders 1 0 34"}));
}

TEST_F(FavouritesTest, SlotsComeFromTheSettingsAndNumbersTheEditorCannotShowStayEmpty) {
    // A mix of plain and typed numbers, a negative one and some too high. 50 is still accepted,
    // while 51 is not.
    stored = {13, 0, 51, 138, 2, -1, 50, 16};
    favourites.restore();
    const std::vector<std::string> captions = {"OSC1 Setting", "", "",         "",
                                               "EG1",          "", "PE Knob5", "OSC2 Setting"};
    for (int i = 0; i < favouriteCount; ++i) {
        EXPECT_EQ(favourites.entries[static_cast<std::size_t>(i)].caption,
                  captions[static_cast<std::size_t>(i)])
            << i;
    }
    EXPECT_EQ(favourites.numbers(), (std::array<int, favouriteCount>{13, 0, 0, 0, 2, 0, 50, 16}));
    // Restoring also writes the refused numbers back as 0, so stored and slots agree afterwards.
    EXPECT_EQ(stored, favourites.numbers());
    favourites.mouseUp(2, PointerButton::left, 0, view);
    favourites.mouseUp(3, PointerButton::left, 0, view);
    EXPECT_TRUE(view.calls.empty());
}

} // namespace
} // namespace tw::test

namespace tw::test {
namespace {

TEST(FrameLabelDrag, CarriesTheFrameAndNothingElseNamesOne) {
    EXPECT_EQ(frameLabelDragData(1), "1");
    EXPECT_EQ(frameLabelDragData(2), "2");
    // Frame 3 does not exist and gives empty text, which reads back as frame 0, meaning no frame.
    EXPECT_EQ(frameLabelDragData(3), "");
    EXPECT_EQ(frameOfDragData(frameLabelDragData(1)), 1);
    EXPECT_EQ(frameOfDragData(frameLabelDragData(2)), 2);
    // The whole text has to match: "12" and "1 " begin with a valid frame number and are refused
    // all the same.
    for (const char* foreign : {"", "0", "3", "12", "1 ", "OSC1 Setting", "\x01"}) {
        EXPECT_EQ(frameOfDragData(foreign), 0) << foreign;
    }
}

} // namespace
} // namespace tw::test
