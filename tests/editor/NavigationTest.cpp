/*
 * Checks how the editor picks the next subsection to show and the frame to show it in. The
 * steppers take a group or section by reference, with -1 standing for the last one used, and keep
 * what each showed last in a NavigationState that carries over from call to call. The other tests
 * cover the section tree, the decoding of its keys, and the frame modes, which decide whether the
 * old subsection moves to the right frame.
 */
#include "editor/Navigation.h"
#include "model/Tables.h"

#include "../model/BuiltModel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tw {
namespace {

// The patch groups as start-up sets them: first and last subsection of
// groups 0..9 (the Type group counts its five type slots).
EditorState groupsSetUp() {
    EditorState e;
    // The two arrays are read in pairs: index 1 gives 2 and 5, so group 1 runs over subsections
    // 2..5.
    e.groupFirstSubsect = {1, 2, 6, 10, 19, 27, 32, 36, 44, 1};
    e.groupLastSubsect = {1, 5, 9, 18, 26, 31, 35, 43, 50, 5};
    return e;
}

// Each expectation depends on the calls before it, since nav remembers the last subsection of
// every group visited.
TEST(GroupStepping, FirstVisitShowsTheFirstAndTheStepperWrapsWithinTheGroup) {
    const EditorState e = groupsSetUp();
    NavigationState nav;
    int group = 1; // EG
    EXPECT_EQ(showGroupStep(e, nav, group, 0), 2);
    group = -1;
    EXPECT_EQ(showGroupStep(e, nav, group, -1), 5); // down from EG1 wraps to EG4
    EXPECT_EQ(group, 1);                            // -1 is the last group used
    group = 2;
    EXPECT_EQ(showGroupStep(e, nav, group, 0), 6); // LFO
    group = 1;
    EXPECT_EQ(showGroupStep(e, nav, group, 0), 5); // EG shows what it showed last
    group = -1;
    EXPECT_EQ(showGroupStep(e, nav, group, 1), 2); // up from EG4 wraps to EG1
}

TEST(GroupStepping, TheTypeGroupWalksTheFiveTypeSubsections) {
    const EditorState e = groupsSetUp();
    NavigationState nav;
    int group = typeGroup;
    std::vector<int> shown{showGroupStep(e, nav, group, 0)};
    for (int i = 0; i < 5; ++i) {
        // The call writes the real group back into the variable, so it is set to -1 again before
        // each step.
        group = -1;
        shown.push_back(showGroupStep(e, nav, group, 1));
    }
    // The slots 1..5 stand for 11, 14, 37, 39 and 41. The fifth step up wraps to slot 1, which is
    // 11 again.
    EXPECT_EQ(shown, (std::vector<int>{11, 14, 37, 39, 41, 11}));
}

TEST(GroupStepping, CommonHasOneSubsectionAndAGroupOutsideTheTenShowsNothing) {
    const EditorState e = groupsSetUp();
    NavigationState nav;
    int group = 0;
    // First and last are both 1 here, so a step up wraps onto the same subsection.
    EXPECT_EQ(showGroupStep(e, nav, group, 1), 1);
    group = 10;
    EXPECT_EQ(showGroupStep(e, nav, group, 0), 0);
    // The refused group 10 is not remembered; a later -1 still means group 0.
    EXPECT_EQ(nav.lastGroup, 0);
}

TEST(MultiSections, RangesAndCaptions) {
    NavigationState nav;
    // The ranges come from this call, so it has to run before any multi section is stepped.
    setUpMultiSections(nav);
    EXPECT_EQ(nav.multiSectFirstSubsect[1], 2);
    EXPECT_EQ(nav.multiSectLastSubsect[1], 7);
    EXPECT_EQ(nav.multiSectFirstSubsect[10], 21);
    EXPECT_EQ(nav.multiSectLastSubsect[10], 22);
    EXPECT_EQ(multiSectSelCaption(3), "Controller");
    EXPECT_EQ(multiSectSelCaption(7), "Patch 3");
    EXPECT_EQ(multiSectSelCaption(11), "");
}

// Sections 5..10 hold two subsections each, starting at 11, 13, 15, 17, 19 and 21. A step in one
// of them moves all six to the same half of their pair.
TEST(MultiSections, TheSixTimbresStepTogether) {
    NavigationState nav;
    setUpMultiSections(nav);
    int section = 7; // the third timbre
    EXPECT_EQ(showMultiSectStep(nav, section, 0), 15);
    section = -1;
    EXPECT_EQ(showMultiSectStep(nav, section, 1), 16);
    // Section 9 has not been visited yet, but the step in section 7 from 15 to 16 already moved it
    // from 19 to 20.
    section = 9; // the fifth timbre now opens on its MIDI subsection
    EXPECT_EQ(showMultiSectStep(nav, section, 0), 20);
    section = 9;
    EXPECT_EQ(showMultiSectStep(nav, section, 1), 19); // wraps back to Pitch-Mix-Zone
    // The wrap in section 9 took the other timbres back as well, so section 5 opens on 11, not 12.
    section = 5;
    EXPECT_EQ(showMultiSectStep(nav, section, 0), 11);
}

TEST(MultiSections, FxStepsThroughItsSixSubsections) {
    NavigationState nav;
    setUpMultiSections(nav);
    int section = 1;
    // Section 1 covers 2..7 and starts at 2, so a first step down wraps to 7.
    EXPECT_EQ(showMultiSectStep(nav, section, -1), 7);
    section = 3; // a single subsection is not touched by the timbres' rule
    EXPECT_EQ(showMultiSectStep(nav, section, 1), 9);
    // Stepping section 3 must leave the place remembered for section 1 as it was.
    EXPECT_EQ(nav.multiSectLastShown[1], 7);
}

TEST(SectionTree, ThirtyTwoSectionsAndTheirSubsections) {
    const auto nodes = sectionTreeNodes(test::builtModel().tables);
    std::vector<std::string> roots;
    // The lists keep the order of the nodes, so the comparison below checks the order of the
    // children too.
    std::map<std::string, std::vector<std::string>> children;
    std::map<std::string, std::string> text;
    for (const auto& n : nodes) {
        text[n.key] = n.text;
        if (n.parentKey.empty()) {
            roots.push_back(n.key);
        } else {
            children[n.parentKey].push_back(n.key);
        }
    }
    ASSERT_EQ(roots.size(), 32u);
    EXPECT_EQ(roots.front(), "S1");
    EXPECT_EQ(roots.back(), "S32");
    // Sections without children get no entry in the map. Seven are listed, so equality also shows
    // that the other 25 of the 32 are leaves.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"S11", {"SS12", "SS13"}},
        {"S12", {"SS15", "SS16"}},
        {"S15", {"SS20", "SS21", "SS22", "SS23"}},
        {"S16", {"SS25", "SS26"}},
        {"S18", {"SS29"}},
        {"S19", {"SS31"}},
        {"S24", {"SS37", "SS38", "SS39", "SS40", "SS41", "SS42"}},
    };
    EXPECT_EQ(children, expected);
    // A missing key yields an empty text here, which fails the comparison instead of stopping the
    // test.
    EXPECT_EQ(text["S11"], "OSC1");
    EXPECT_EQ(text["SS12"], "OSC1 Pitch");
    EXPECT_EQ(text["SS13"], "OSC1 Setting");
    EXPECT_EQ(text["S15"], "Mixer OSC");
    EXPECT_EQ(text["SS23"], "NOISE Out");
    EXPECT_EQ(text["SS41"], "Master FX Type");
}

// At most one of the two numbers is set: sect for a key with one S, subsect for a key with two.
// Zero means none.
struct TreeKeyCase {
    const char* key;
    int sect;
    int subsect;
};

class TreeKeyTest : public ::testing::TestWithParam<TreeKeyCase> {};

TEST_P(TreeKeyTest, ASubsectionKeyOrASectionKey) {
    const TreeKeyCase c = GetParam();
    const TreeNodeTarget t = treeNodeTarget(c.key);
    EXPECT_EQ(t.sect, c.sect);
    EXPECT_EQ(t.subsect, c.subsect);
}

// Letter case does not matter, and a key without digits gives zero for both numbers.
INSTANTIATE_TEST_SUITE_P(Keys, TreeKeyTest,
                         ::testing::Values(TreeKeyCase{"SS13", 0, 13}, TreeKeyCase{"ss42", 0, 42},
                                           TreeKeyCase{"sS2", 0, 2}, TreeKeyCase{"S11", 11, 0},
                                           TreeKeyCase{"s1", 1, 0}, TreeKeyCase{"S", 0, 0},
                                           TreeKeyCase{"", 0, 0}));

struct FrameChoiceCase {
    int frameMode;
    int whichMode;
    int frame1;      // frameSubsect(1)
    int multiFrame1; // multiFrameSubsect(1)
    int frame;
    int moved;
};

class FrameChoiceTest : public ::testing::TestWithParam<FrameChoiceCase> {};

TEST_P(FrameChoiceTest, TheFrameAndWhatMovesToTheRight) {
    const FrameChoiceCase c = GetParam();
    EditorState e;
    // Both lists are filled so that a choice reading the wrong one shows up. With screen 4, frame1
    // = 2 and multiFrame1 = 0, nothing may move, although the patch list holds a 2.
    e.frameSubsect[1] = c.frame1;
    e.multiFrameSubsect[1] = c.multiFrame1;
    const FrameChoice choice = chooseFrame(c.frameMode, c.whichMode, e);
    EXPECT_EQ(choice.frame, c.frame);
    EXPECT_EQ(choice.moveToFrame2, c.moved);
}

// Screen 5 moves nothing even in mode 1, where both lists hold a subsection.
INSTANTIATE_TEST_SUITE_P(
    Modes, FrameChoiceTest,
    ::testing::Values(
        // Mode 1: the left frame's subsection moves right, the new one goes left.
        FrameChoiceCase{1, 1, 2, 0, 1, 2}, FrameChoiceCase{1, 1, 0, 5, 1, 0},
        FrameChoiceCase{1, 4, 2, 5, 1, 5}, FrameChoiceCase{1, 4, 2, 0, 1, 0},
        FrameChoiceCase{1, 5, 2, 5, 1, 0},
        // Mode 2: always the left frame; mode 3 always the right; nothing moves.
        FrameChoiceCase{2, 1, 2, 5, 1, 0}, FrameChoiceCase{2, 4, 2, 5, 1, 0},
        FrameChoiceCase{3, 1, 2, 5, 2, 0}, FrameChoiceCase{3, 4, 2, 5, 2, 0}));

// Numbers outside the known modes and views give an empty key, not a default one.
TEST(FrameModes, ActiveFrameAndToolbarKeys) {
    EXPECT_EQ(activeFrameFor(1), 1);
    EXPECT_EQ(activeFrameFor(2), 1);
    EXPECT_EQ(activeFrameFor(3), 2);
    EXPECT_EQ(frameModeKey(1), "flr");
    EXPECT_EQ(frameModeKey(2), "fla");
    EXPECT_EQ(frameModeKey(3), "fra");
    EXPECT_EQ(frameModeKey(4), "");
    EXPECT_EQ(sectionViewKey(1), "spst");
    EXPECT_EQ(sectionViewKey(2), "spsg");
    EXPECT_EQ(sectionViewKey(0), "");
}

} // namespace
} // namespace tw
