/*
 * Checks the order and kind of fills planned when the frames are refreshed. A plan takes the
 * active frame's number, what that frame shows and what the other one shows, and returns steps
 * with the other frame first, then the envelope graph's frame.
 */
#include "editor/FrameRefresh.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(FrameRefreshPlan, TheOtherFrameFirstAnewWhenTypedThenTheActiveOneThenTheGraph) {
    // The values are the subsection, its first and last row, and the first and last row now
    // visible.
    const ShownSubsection osc1Setting{13, 525, 556, 530, 544};
    const ShownSubsection eg1{2, 31, 49, 31, 45};
    const FrameRefreshPlan p = planPatchRefresh(2, eg1, osc1Setting);
    ASSERT_EQ(p.steps.size(), 2u);
    // OSC1 Setting depends on a type, so its headers are filled anew, with the visible rows kept
    // at 530 to 544.
    EXPECT_EQ(p.steps[0], (FrameRefreshStep{1, true, 13, 530, 544}));
    // The active frame gets its full range, 31 to 49, and not the visible part.
    EXPECT_EQ(p.steps[1], (FrameRefreshStep{2, false, 2, 31, 49}));
    EXPECT_EQ(p.envelopeFrame, 2);
    EXPECT_EQ(p.envelopeSubsect, 2);
}

TEST(FrameRefreshPlan, ThePlainOtherFrameKeepsTheRowsItScrolledTo) {
    const ShownSubsection lfo1{6, 107, 120, 107, 120};
    const ShownSubsection pitch{12, 175, 187, 176, 187};
    const FrameRefreshPlan p = planPatchRefresh(1, lfo1, pitch);
    // The fill starts at the scrolled row 176, not at 175, where the subsection begins.
    EXPECT_EQ(p.steps[0], (FrameRefreshStep{2, false, 12, 176, 187}));
    EXPECT_EQ(p.steps[1], (FrameRefreshStep{1, false, 6, 107, 120}));
}

TEST(FrameRefreshPlan, FramesThatShowNothingAreLeftAlone) {
    const ShownSubsection none;
    const ShownSubsection lfo1{6, 107, 120, 107, 120};
    FrameRefreshPlan p = planPatchRefresh(1, none, lfo1);
    ASSERT_EQ(p.steps.size(), 1u);
    EXPECT_EQ(p.steps[0].frame, 2);
    // The graph follows the active frame, so an empty one leaves it without a frame.
    EXPECT_EQ(p.envelopeFrame, 0);
    p = planPatchRefresh(1, none, none);
    EXPECT_TRUE(p.steps.empty());
}

TEST(FrameRefreshPlan, TheMultiScreenHasItsOwnTypedSubsectionsAndNoGraph) {
    const ShownSubsection fx1Setting{3, 243, 251, 243, 251};
    const ShownSubsection fx1Type{2, 179, 179, 179, 179}; // a plain multi subsection
    const FrameRefreshPlan p = planMultiRefresh(1, fx1Type, fx1Setting);
    EXPECT_EQ(p.steps[0], (FrameRefreshStep{2, true, 3, 243, 251}));
    EXPECT_EQ(p.steps[1], (FrameRefreshStep{1, false, 2, 179, 179}));
    EXPECT_EQ(p.envelopeFrame, 0);
    // A patch subsection number 13 is no typed multi subsection.
    const ShownSubsection timbre{13, 44, 57, 44, 57};
    EXPECT_FALSE(planMultiRefresh(1, fx1Type, timbre).steps[0].headersAnew);
}

TEST(FrameRefreshPlan, APasteFillsATypedActiveFramesRows) {
    const ShownSubsection fx1Setting{38, 882, 899, 882, 896};
    const ShownSubsection none;
    const FrameRefreshPlan p = planPatchRefresh(1, fx1Setting, none, ActiveRefresh::rows);
    // Subsection 38 is typed, but this mode asks for rows without new headers.
    EXPECT_EQ(p.steps[0], (FrameRefreshStep{1, false, 38, 882, 899}));
}

} // namespace
} // namespace tw
