/*
 * Checks the envelope graph's arithmetic and the plans around it without a window. Setting up a
 * graph turns patch rows into point positions; picking selects a point, dragging moves it within
 * its limits, and the store plan turns positions back into pairs of row and value. The other tests
 * cover copying between envelopes and deciding which frame shows the graph. Positions are in
 * twips: 7 per time unit, 15 per level unit, with level zero at y 2760.
 */
#include "editor/EnvelopeGraph.h"

#include "../model/BuiltModel.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Writes = std::vector<std::pair<int, int>>;

const ModelTables& tables() {
    return test::builtModel().tables;
}

// Level zero lies on the zero line and time zero gives the smallest gaps, so tests can state drags
// as plain offsets from known points.
PatchValues zeroPatch() {
    PatchValues v{};
    return v;
}

// The first four envelopes start 19 rows apart and the Amp EG starts at 333; a subsection without
// an envelope gives 0. Buttons 1 to 5 stand for subsections 2, 3, 4, 5 and 34, and the target
// lookup is the reverse of the button lookup.
TEST(EnvelopeGraph, BaseRowsAndCopyButtons) {
    EXPECT_EQ(envelopeBaseRow(2), 31);
    EXPECT_EQ(envelopeBaseRow(3), 50);
    EXPECT_EQ(envelopeBaseRow(4), 69);
    EXPECT_EQ(envelopeBaseRow(5), 88);
    EXPECT_EQ(envelopeBaseRow(34), 333);
    EXPECT_EQ(envelopeBaseRow(6), 0);
    EXPECT_EQ(envelopeCopyButton(2), 1);
    EXPECT_EQ(envelopeCopyButton(5), 4);
    EXPECT_EQ(envelopeCopyButton(34), 5);
    EXPECT_EQ(envelopeCopyTarget(5), 34);
    EXPECT_EQ(envelopeCopyTarget(1), 2);
}

TEST(EnvelopeGraph, AllZeroEnvelopeLiesOnTheZeroLine) {
    EnvelopeGraph g;
    g.setUp(tables(), zeroPatch(), 1, 2);
    // At time zero neighbouring points stand 100 apart, except that the key-off point comes 350
    // after the slope point.
    const float xs[] = {150, 250, 350, 450, 800, 900};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(g.egPointX[static_cast<std::size_t>(i)], xs[i]) << i;
        EXPECT_FLOAT_EQ(g.egPointY[static_cast<std::size_t>(i)], 2760.0f) << i;
    }
    EXPECT_EQ(g.frame, 1);
    EXPECT_EQ(g.subsect, 2);
}

TEST(EnvelopeGraph, LevelsAndTimesGivePositionsAndLimits) {
    PatchValues v = zeroPatch();
    // EG3: base row 69.
    v[69] = 99;  // start level
    v[70] = 10;  // attack time
    v[71] = -99; // attack level
    v[72] = 99;  // decay time
    v[75] = 200; // sustain level outside its range: drawn at the limit
    EnvelopeGraph g;
    g.setUp(tables(), v, 2, 4);
    // 2760 - 15 * 99 = 1275, and for level -99 it is 2760 + 1485 = 4245.
    EXPECT_FLOAT_EQ(g.egPointY[0], 1275.0f);
    EXPECT_FLOAT_EQ(g.egPointY[1], 4245.0f);
    // The start at 150, the smallest gap of 100, then 10 time units of 7 twips.
    EXPECT_FLOAT_EQ(g.egPointX[1], 150 + 100 + 70);
    EXPECT_FLOAT_EQ(g.egMinX[1], 250.0f);
    // The longest time, 99, spans 99 * 7 = 693 twips.
    EXPECT_FLOAT_EQ(g.egMaxX[1], 250 + 693);
    EXPECT_FLOAT_EQ(g.egPointX[2], 320 + 100 + 693);
    // A point's limits start from the point before it: the attack stands at 320, so the decay
    // cannot come nearer than 420.
    EXPECT_FLOAT_EQ(g.egMinX[2], 420.0f);
    EXPECT_FLOAT_EQ(g.egPointY[3], 1275.0f);
    EXPECT_FLOAT_EQ(g.egPointY[4], 1275.0f); // key-off follows the sustain level
    EXPECT_FLOAT_EQ(g.egLowY[1], 4245.0f);
    EXPECT_FLOAT_EQ(g.egHighY[1], 1275.0f);
    // Point 0 never moves sideways.
    EXPECT_FLOAT_EQ(g.egMinX[0], 150.0f);
    EXPECT_FLOAT_EQ(g.egMaxX[0], 150.0f);
}

TEST(EnvelopeGraph, DraggingTheAttackPointMovesTheLaterPoints) {
    EnvelopeGraph g;
    g.setUp(tables(), zeroPatch(), 1, 3);
    ASSERT_EQ(g.pick(250, 2760), egAttack);
    // The pointer goes 70 twips to the right, which is 10 time units. The later points move by the
    // same 70.
    EXPECT_EQ(g.drag(true, 320, 2760), DragMove::moved);
    // The point must be named along with x, because its time is measured from the point before it.
    EXPECT_EQ(g.envelopeTimeAt(egAttack, g.egPointX[1]), 10);
    const float after[] = {150, 320, 420, 520, 870, 970};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(g.egPointX[static_cast<std::size_t>(i)], after[i]) << i;
    }
    // The later points keep their own times.
    EXPECT_EQ(g.envelopeTimeAt(egDecay, g.egPointX[2]), 0);
    EXPECT_EQ(g.envelopeTimeAt(egRelease, g.egPointX[5]), 0);
    // EG2 starts at row 50, so the attack's time and level are rows 51 and 52. The rows of the
    // shifted points are not written.
    EXPECT_EQ(g.storePlan(tables()), (Writes{{51, 10}, {52, 0}}));
}

TEST(EnvelopeGraph, DragStopsAtTheLimits) {
    struct Case {
        double x, y;
        int time, level;
    };
    const Case cases[] = {
        {5000, -500, 99, 99},
        {0, 9000, 0, -99},
        {250 + 7 * 50 + 3, 2760 - 15 * 20 - 7, 50, 20}, // rounded to the nearest unit
        {250 + 7 * 50 + 4, 2760 - 15 * 20 - 8, 51, 21},
    };
    for (const Case& c : cases) {
        // A new graph per case, since limits and positions would otherwise carry over from the
        // last drag.
        EnvelopeGraph g;
        g.setUp(tables(), zeroPatch(), 1, 2);
        ASSERT_EQ(g.pick(250, 2760), egAttack);
        g.drag(true, c.x, c.y);
        EXPECT_EQ(g.envelopeTimeAt(egAttack, g.egPointX[1]), c.time) << c.x;
        EXPECT_EQ(g.envelopeLevelAt(g.egPointY[1]), c.level) << c.y;
        EXPECT_EQ(g.storePlan(tables()), (Writes{{32, c.time}, {33, c.level}}));
    }
}

TEST(EnvelopeGraph, AmpEgStartAndReleaseStayOnTheZeroLine) {
    PatchValues v = zeroPatch();
    v[333] = 55; // reserved rows: never drawn, never written
    v[341] = 200;
    EnvelopeGraph g;
    g.setUp(tables(), v, 1, ampEgSubsect);
    EXPECT_FLOAT_EQ(g.egPointY[0], 2760.0f);
    ASSERT_EQ(g.pick(150, 2760), egStart);
    g.drag(true, 400, 1000);
    EXPECT_FLOAT_EQ(g.egPointX[0], 150.0f);
    EXPECT_FLOAT_EQ(g.egPointY[0], 2760.0f);
    // The start point has no time, and its level row is reserved in the Amp EG, so even a real
    // drag has nothing to store.
    EXPECT_TRUE(g.storePlan(tables()).empty());

    ASSERT_EQ(g.pick(900, 2760), egRelease);
    g.drag(true, 970, 1500);
    EXPECT_FLOAT_EQ(g.egPointY[5], 2760.0f);
    // Release time is row 333 + 7; the level row 341 is left out of the plan.
    EXPECT_EQ(g.storePlan(tables()), (Writes{{340, 10}}));
    // The Amp EG's levels cannot go below zero.
    ASSERT_EQ(g.pick(350, 2760), egDecay);
    g.drag(true, 350, 4000);
    // y 4000 would be about level -83 and is held at 0. The unchanged time is written along with
    // it.
    EXPECT_EQ(g.storePlan(tables()), (Writes{{336, 0}, {337, 0}}));
}

TEST(EnvelopeGraph, ReleaseWithoutMovingStoresTheValuesItHad) {
    PatchValues v = zeroPatch();
    v[36] = 42;  // EG1 slope time
    v[37] = -30; // and sustain level
    EnvelopeGraph g;
    g.setUp(tables(), v, 1, 2);
    // The slope point stands at 450 + 42 * 7 = 744 and 2760 + 30 * 15 = 3210. Turning that back
    // must give exactly 42 and -30, or a mere click would alter the patch.
    const float x = g.egPointX[3];
    const float y = g.egPointY[3];
    ASSERT_EQ(g.pick(x, y), egSlope);
    EXPECT_EQ(g.storePlan(tables()), (Writes{{36, 42}, {37, -30}}));
}

TEST(EnvelopeGraph, SustainDragCarriesTheKeyOffPoint) {
    EnvelopeGraph g;
    g.setUp(tables(), zeroPatch(), 1, 2);
    ASSERT_EQ(g.pick(450, 2760), egSlope);
    g.drag(true, 450 + 140, 2760 - 15 * 40);
    // Key-off has no level of its own and takes the sustain level: 40 units up is 600 twips.
    // Sideways, key-off and release both shift by the 140 twips of the drag.
    EXPECT_FLOAT_EQ(g.egPointY[4], 2760 - 600);
    EXPECT_FLOAT_EQ(g.egPointX[4], 800 + 140);
    EXPECT_FLOAT_EQ(g.egPointX[5], 900 + 140);
}

TEST(EnvelopeGraph, PickingNeedsAPointWithin75TwipsAndNeverTheKeyOff) {
    EnvelopeGraph g;
    g.setUp(tables(), zeroPatch(), 1, 2);
    EXPECT_EQ(g.pick(250 + 74, 2760 - 74), egAttack);
    // The distance must be below 75: 74 off on both axes still hits, 75 on one axis misses.
    EXPECT_EQ(g.pick(250, 2760 - 75), -1);
    EXPECT_EQ(g.pick(800, 2760), -1); // the key-off square
    EXPECT_EQ(g.pick(2000, 500), -1);
    // Overlapping points: the first in order wins.
    PatchValues v = zeroPatch();
    EnvelopeGraph h;
    h.setUp(tables(), v, 1, 2);
    // x 200 lies 50 twips from both the start at 150 and the attack at 250.
    EXPECT_EQ(h.pick(200, 2760), egStart);
}

TEST(EnvelopeGraph, AMoveWithoutTheLeftButtonAloneEndsTheDrag) {
    EnvelopeGraph g;
    g.setUp(tables(), zeroPatch(), 1, 2);
    ASSERT_EQ(g.pick(250, 2760), egAttack);
    // The false argument means that the left button is not held alone. The drag is dropped before
    // the pointer position is used, so a later move with the button finds no point to carry.
    EXPECT_EQ(g.drag(false, 400, 2000), DragMove::cancelled);
    EXPECT_EQ(g.egDragPoint, -1);
    EXPECT_FLOAT_EQ(g.egPointX[1], 250.0f); // nothing moved
    EXPECT_EQ(g.drag(true, 400, 2000), DragMove::none);
    EXPECT_TRUE(g.storePlan(tables()).empty());
}

TEST(EnvelopeGraph, CopyFromAmpEgGivesZeroStartAndRelease) {
    PatchValues v = zeroPatch();
    for (int r = 333; r <= 341; ++r) {
        v[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(r - 330); // 3..11
    }
    // A filler that differs from the source and from zero shows that the first and last rows are
    // really written as 0 and not skipped.
    for (int r = 50; r <= 58; ++r) {
        v[static_cast<std::size_t>(r)] = 77;
    }
    copyEnvelope(tables(), v, ampEgSubsect, 3);
    const int expected[] = {0, 4, 5, 6, 7, 8, 9, 10, 0};
    for (int off = 0; off <= 8; ++off) {
        EXPECT_EQ(v[static_cast<std::size_t>(50 + off)], expected[off]) << off;
    }
}

TEST(EnvelopeGraph, CopyToAmpEgZeroesNegativesAndKeepsReservedRows) {
    PatchValues v = zeroPatch();
    const int eg1[] = {-5, 10, 20, 30, -20, 40, 50, 60, -70};
    for (int off = 0; off <= 8; ++off) {
        v[static_cast<std::size_t>(31 + off)] = static_cast<std::int16_t>(eg1[off]);
    }
    v[333] = 12;
    v[341] = 250;
    EnvelopeGraph g;
    g.setUp(tables(), v, 1, 2);
    EXPECT_TRUE(g.hasNegativePoint());
    // Seven writes and not nine, as the reserved rows 333 and 341 are left out. The sustain level
    // sits at offset 6, so -20 at offset 4 is the decay level: it becomes 0 in row 337.
    EXPECT_EQ(copyEnvelopePlan(tables(), v, 2, ampEgSubsect),
              (Writes{{334, 10}, {335, 20}, {336, 30}, {337, 0}, {338, 40}, {339, 50}, {340, 60}}));
    copyEnvelope(tables(), v, 2, ampEgSubsect);
    EXPECT_EQ(v[333], 12);
    EXPECT_EQ(v[341], 250);
    EXPECT_EQ(v[337], 0);
    // EG to EG copies all nine rows as they are.
    copyEnvelope(tables(), v, 2, 5);
    for (int off = 0; off <= 8; ++off) {
        EXPECT_EQ(v[static_cast<std::size_t>(88 + off)], eg1[off]) << off;
    }
    EnvelopeGraph positive;
    positive.setUp(tables(), zeroPatch(), 1, 2);
    EXPECT_FALSE(positive.hasNegativePoint());
}

// A graph is decided for the frame that may own it: frame 1 in mode 1, frame 2 in mode 3. With the
// display off, or a subsection without an envelope, that frame brings the other one back, provided
// the other has a subsection to show. An undecided plan leaves its flags false and the other frame
// 0.
TEST(EnvelopeGraph, WhereTheGraphStands) {
    struct Case {
        int whichFrame, s, frameMode;
        bool display;
        int otherSubsect;
        bool decided, showGraph, showOther;
        int other;
    };
    const Case cases[] = {
        {1, 2, 1, true, 7, true, true, false, 2},
        {1, 34, 2, true, 0, true, true, false, 2},
        {2, 4, 3, true, 9, true, true, false, 1},
        {2, 4, 1, true, 9, false, false, false, 0}, // frame 2 cannot own it in mode 1
        {1, 2, 3, true, 9, false, false, false, 0},
        {1, 2, 1, false, 7, true, false, true, 2}, // display off: rows only
        {2, 11, 3, true, 9, true, false, true, 1}, // LFO1: the left frame comes back
        {2, 11, 3, true, 0, true, false, false, 1},
    };
    for (const Case& c : cases) {
        const EnvelopeView v =
            envelopeViewPlan(c.whichFrame, c.s, c.frameMode, c.display, c.otherSubsect);
        EXPECT_EQ(v.decided, c.decided) << c.whichFrame << " " << c.s << " " << c.frameMode;
        EXPECT_EQ(v.showGraph, c.showGraph) << c.whichFrame << " " << c.s;
        EXPECT_EQ(v.showOther, c.showOther) << c.whichFrame << " " << c.s;
        EXPECT_EQ(v.otherFrame, c.other) << c.whichFrame << " " << c.s;
    }
}

TEST(EnvelopeGraph, AFrameModeChangeShowsTheFramesAndDecidesTheGraphAgain) {
    // "flr" to "fra" with EG1 in frame 1 and Pitch in frame 2: both frames
    // reappear and the graph is decided for frame 2, which shows no EG.
    FrameModeChange p = frameModeChangePlan(3, 2, 9);
    EXPECT_TRUE(p.showFrame[1]);
    EXPECT_TRUE(p.showFrame[2]);
    EXPECT_EQ(p.viewFrame, 2);
    EXPECT_EQ(p.viewSubsect, 9);
    // Frame 1 has no subsection here, so it is not shown, yet mode 1 still decides the graph for
    // it, with subsection 0.
    p = frameModeChangePlan(1, 0, 3);
    EXPECT_FALSE(p.showFrame[1]);
    EXPECT_TRUE(p.showFrame[2]);
    EXPECT_EQ(p.viewFrame, 1);
    EXPECT_EQ(p.viewSubsect, 0);
}

TEST(EnvelopeGraph, CopyToTheHiddenFramesEgRefillsIt) {
    using Shows = std::vector<std::pair<int, int>>;
    // The copy went to subsection 4, which frame 2 holds. Frame 2 is filled first and frame 1,
    // which shows subsection 2, comes last. With target 5 shown in neither frame, there is nothing
    // to refill.
    EXPECT_EQ(envelopeCopyRefreshPlan(1, 2, 2, 4, 4), (Shows{{2, 4}, {1, 2}}));
    EXPECT_TRUE(envelopeCopyRefreshPlan(1, 2, 2, 4, 5).empty());
    EXPECT_TRUE(envelopeCopyRefreshPlan(1, 2, 2, 0, 5).empty());
}

} // namespace
} // namespace tw
