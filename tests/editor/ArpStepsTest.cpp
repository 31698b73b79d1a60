/*
 * Checks the arpeggio step editor without any window: the mapping between tone boxes and stored
 * values, and the operations that insert, delete, clear, copy and block-copy steps. The fixture
 * marks all 36 steps with distinct contents and sets the length to 8, so a test can tell where
 * each step ended up and whether a step outside the pattern was touched. A test sets fields of the
 * shared state, calls an operation on ops, then compares arp with marked or empty steps. The last
 * test runs a delete through ValueSets to check that undo restores both pattern and step number.
 */
#include "editor/ArpSteps.h"

#include "model/ValueSets.h"

#include "../model/BuiltModel.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Step contents that tell the steps apart: step s holds "s" in every value.
struct Step {
    // In the order in which a step's six values are stored; set, step and empty rely on it.
    int msb, lsb, pitch, flam, velocity, gate;
    bool operator==(const Step&) const = default;
};

// The first value stays within 0..3, the range of the two high tone bits, so steps 4 and 8 share
// it and differ in the others. Step 10 gives 2, 10, 10, -10, 11, 12.
Step marked(int s) {
    return {s % 4, s, s, -s, s + 1, s + 2};
}

struct ArpStepsTest : ::testing::Test {
    ArpValues arp{};
    ArpValues defaults = test::builtModel().values.arpDefaults;
    ArpEditorState state;
    // Works on the fixture's own arp and state, so what a test changes in them after construction
    // counts in the next call.
    ArpStepOps ops{arp, defaults, state};

    // Tests with several cases call this again to start from fresh steps. It restores the steps
    // and the length only; state keeps the modes and step numbers of the case before.
    void SetUp() override {
        for (int s = 1; s <= 36; ++s) {
            set(s, marked(s));
        }
        arp[arpLengthRow] = 8;
    }
    // A step is six values in a row. The tone tests below show the first of them at 41 for step 1
    // and at 251 for step 36, which is 35 times 6 further on.
    void set(int s, const Step& v) {
        const auto f = static_cast<std::size_t>(arpStepFirstValue(s));
        const int vals[] = {v.msb, v.lsb, v.pitch, v.flam, v.velocity, v.gate};
        for (std::size_t k = 0; k < 6; ++k) {
            arp[f + k] = static_cast<std::int16_t>(vals[k]);
        }
    }
    Step step(int s) const {
        const auto f = static_cast<std::size_t>(arpStepFirstValue(s));
        return {arp[f], arp[f + 1], arp[f + 2], arp[f + 3], arp[f + 4], arp[f + 5]};
    }
    // What a cleared step must hold: no tones, and the other four values from the defaults of the
    // same step, not of step 1.
    Step empty(int s) const {
        const auto f = static_cast<std::size_t>(arpStepFirstValue(s));
        return {0, 0, defaults[f + 2], defaults[f + 3], defaults[f + 4], defaults[f + 5]};
    }
    int length() const { return arp[arpLengthRow]; }
};

// Ten boxes a step with tone 9 first, so the index is (step - 1) * 10 + 9 - tone: step 36, tone 0
// gives 350 + 9 = 359.
TEST(ArpGrid, BoxesStepsAndTones) {
    EXPECT_EQ(toneBoxIndex(1, 9), 0);
    EXPECT_EQ(toneBoxIndex(1, 0), 9);
    EXPECT_EQ(toneBoxIndex(36, 0), 359);
    EXPECT_EQ(toneBoxIndex(2, 9), 10);
    EXPECT_EQ(getToneBoxStep(0), 1);
    EXPECT_EQ(getToneBoxStep(9), 1);
    EXPECT_EQ(getToneBoxStep(10), 2);
    EXPECT_EQ(getToneBoxStep(359), 36);
    EXPECT_EQ(toneBoxTone(0), 9);
    EXPECT_EQ(toneBoxTone(359), 0);
}

// The ten tones form a bit mask split over two values, tones 9 and 8 in the first and 7 to 0 in
// the second. Tone 9 alone is 512, stored as 2 and 0; adding tone 0 makes 513, stored as 2 and 1.
TEST(ArpGrid, TheTopToneOfStepOneIsBitNine) {
    std::array<bool, arpToneBoxCount> boxes{};
    ArpValues arp{};
    boxes[0] = true; // step 1, tone 9
    storeStepTones(arp, 1, readStepTones(boxes, 1));
    EXPECT_EQ(arp[41], 2);
    EXPECT_EQ(arp[42], 0);
    boxes[9] = true; // step 1, tone 0
    storeStepTones(arp, 1, readStepTones(boxes, 1));
    EXPECT_EQ(arp[41], 2);
    EXPECT_EQ(arp[42], 1);
    EXPECT_EQ(getStepTones(arp, 1), 513);
    // Step 36's tone 8 is box 351, value 251 bit 0.
    boxes[351] = true;
    EXPECT_EQ(readStepTones(boxes, 36), 256);
    // All ten tones: 1023 is 3 * 256 + 255.
    storeStepTones(arp, 36, 0x3FF);
    EXPECT_EQ(arp[251], 3);
    EXPECT_EQ(arp[252], 255);
    // Steps outside 1..36 read as having no tones.
    EXPECT_EQ(getStepTones(arp, 0), 0);
    EXPECT_EQ(getStepTones(arp, 37), 0);
}

// Only mode 1 with a drawn grid that grows by two or more starts partway, at the step after the
// old length. The other cases start at step 1.
TEST(ArpGrid, RedrawRanges) {
    struct Case {
        int mode, gridLength, length;
        int first, drawnLength;
    };
    const Case cases[] = {
        {1, 8, 10, 9, 10}, // grown by two: 9 and 10 enabled, 11..36 disabled
        {1, 9, 10, 1, 10}, // grown by one: the whole grid
        {1, 10, 8, 1, 8},  // shrunk: the whole grid
        {1, 8, 8, 1, 8},   // unchanged
        {0, 8, 12, 1, 12}, // mode 0 always starts at step 1
        {1, 0, 5, 1, 5},   // never drawn
        {1, 3, 99, 4, 36}, // a length outside 1..36 counts as the nearest bound
        {1, 3, -4, 1, 1},
    };
    for (const Case& c : cases) {
        // A copy, because the call writes the new grid length back into its argument.
        int grid = c.gridLength;
        const ArpGridRedraw r = arpGridRedraw(c.mode, grid, c.length);
        EXPECT_EQ(r.firstEnabled, c.first) << c.gridLength << "->" << c.length;
        EXPECT_EQ(r.length, c.drawnLength) << c.gridLength << "->" << c.length;
        // The length left behind is the one drawn, after limiting: 99 leaves 36, so the next call
        // compares with what is on the screen.
        EXPECT_EQ(grid, c.drawnLength);
    }
}

// Rows 10 to 13 belong to the current step: 43 to 46 for step 1 and, 35 * 6 = 210 further on, 253
// to 256 for step 36. Entry 0 of the expected list is a filler, as rows count from 1.
TEST(ArpGrid, RowsFollowTheCurrentStep) {
    const auto rows = arpRowParams(1);
    const int expected[] = {0, 19, 20, 21, 22, 25, 28, 30, 31, 32, 43, 44, 45, 46};
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)], expected[i]) << i;
    }
    EXPECT_EQ(arpRowParams(36)[10], 253);
    EXPECT_EQ(arpRowParams(36)[13], 256);
}

// With all 36 steps in use there is no room to grow: the old step 36 drops off the end and the
// length stays.
TEST_F(ArpStepsTest, InsertAtFiveOfAFullPattern) {
    arp[arpLengthRow] = 36;
    state.arpCurrentStep = 5;
    ops.insertArpStep();
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(step(s), marked(s)) << s;
    }
    EXPECT_EQ(step(5), empty(5));
    for (int s = 6; s <= 36; ++s) {
        EXPECT_EQ(step(s), marked(s - 1)) << s;
    }
    EXPECT_EQ(length(), 36);
}

// Step 12 lies outside the pattern of 8, so it is emptied in place. The length grows by one, to 9,
// and not up to step 12.
TEST_F(ArpStepsTest, InsertBeyondTheLengthLengthensWithoutMoving) {
    state.arpCurrentStep = 12;
    ops.insertArpStep();
    EXPECT_EQ(step(12), empty(12));
    for (int s : {1, 8, 9, 11, 13, 36}) {
        EXPECT_EQ(step(s), marked(s)) << s;
    }
    EXPECT_EQ(length(), 9);
}

// Steps 3 to 8 move to 4 to 9, overwriting the old step 9, which was outside the pattern; step 10
// stays.
TEST_F(ArpStepsTest, InsertInsideMovesUpToTheStepAfterTheLength) {
    state.arpCurrentStep = 3;
    ops.insertArpStep();
    EXPECT_EQ(step(3), empty(3));
    for (int s = 4; s <= 9; ++s) {
        EXPECT_EQ(step(s), marked(s - 1)) << s;
    }
    EXPECT_EQ(step(10), marked(10));
    EXPECT_EQ(length(), 9);
    // Inserting at step 36 while the length is 9 must change nothing at all.
    state.arpCurrentStep = 36;
    const ArpValues before = arp;
    ops.insertArpStep();
    EXPECT_EQ(arp, before);
}

// The step number is passed by reference and pulled back from 8 to 7, so that it does not point
// past the shortened pattern.
TEST_F(ArpStepsTest, DeleteTheLastOfEight) {
    state.arpCurrentStep = 8;
    std::int16_t stepNum = 8;
    ops.deleteArpStep(stepNum);
    EXPECT_EQ(step(8), empty(8));
    EXPECT_EQ(step(7), marked(7));
    EXPECT_EQ(length(), 7);
    EXPECT_EQ(stepNum, 7);
}

// Steps 4 to 8 move to 3 to 7 and the freed step 8 is emptied. Step 9 was outside the pattern and
// does not move down; step number 3 is still inside and stays.
TEST_F(ArpStepsTest, DeleteInsideMovesTheLaterStepsDown) {
    state.arpCurrentStep = 3;
    std::int16_t stepNum = 3;
    ops.deleteArpStep(stepNum);
    EXPECT_EQ(step(2), marked(2));
    for (int s = 3; s <= 7; ++s) {
        EXPECT_EQ(step(s), marked(s + 1)) << s;
    }
    EXPECT_EQ(step(8), empty(8));
    EXPECT_EQ(step(9), marked(9));
    EXPECT_EQ(length(), 7);
    EXPECT_EQ(stepNum, 3);
}

// Two refusals: a step beyond the length, and the only step of a pattern of length 1, which keeps
// the length from reaching 0.
TEST_F(ArpStepsTest, DeleteBeyondTheLengthChangesNothing) {
    state.arpCurrentStep = 12;
    std::int16_t stepNum = 12;
    const ArpValues before = arp;
    ops.deleteArpStep(stepNum);
    EXPECT_EQ(arp, before);
    EXPECT_EQ(stepNum, 12);
    arp[arpLengthRow] = 1;
    state.arpCurrentStep = 1;
    stepNum = 1;
    const ArpValues single = arp;
    ops.deleteArpStep(stepNum);
    EXPECT_EQ(arp, single);
}

// Only copyParamsOnly and copyTonesOnly limit what is cleared. The two single modes clear the
// whole step, as copyAll does.
TEST_F(ArpStepsTest, ClearByMode) {
    struct Case {
        int mode;
        bool tonesCleared, paramsCleared;
    };
    const Case cases[] = {{copyAll, true, true},
                          {copyParamsOnly, false, true},
                          {copyTonesOnly, true, false},
                          {copySingleParam, true, true},
                          {copySingleTone, true, true}};
    for (const Case& c : cases) {
        SetUp();
        state.arpStepCopyMode = c.mode;
        state.arpCurrentStep = 4;
        ops.clearArpStep();
        const Step s = step(4);
        const Step e = empty(4);
        const Step m = marked(4);
        EXPECT_EQ(s.msb, c.tonesCleared ? 0 : m.msb) << c.mode;
        EXPECT_EQ(s.lsb, c.tonesCleared ? 0 : m.lsb) << c.mode;
        EXPECT_EQ(s.pitch, c.paramsCleared ? e.pitch : m.pitch) << c.mode;
        EXPECT_EQ(s.gate, c.paramsCleared ? e.gate : m.gate) << c.mode;
        EXPECT_EQ(step(5), marked(5));
    }
}

// A target inside the pattern leaves the length alone, and the source keeps its contents.
TEST_F(ArpStepsTest, CopyBackwardsKeepsTheLength) {
    arp[arpLengthRow] = 12;
    state.arpCurrentStep = 10;
    state.arpCopyToStep = 3;
    ops.copyArpStep();
    EXPECT_EQ(step(3), marked(10));
    EXPECT_EQ(step(10), marked(10));
    EXPECT_EQ(length(), 12);
}

// A target beyond the length makes the pattern reach it. Steps 9 to 19 join the pattern with
// whatever they already held.
TEST_F(ArpStepsTest, CopyToTwentyOfEightLengthens) {
    state.arpCurrentStep = 2;
    state.arpCopyToStep = 20;
    ops.copyArpStep();
    EXPECT_EQ(step(20), marked(2));
    for (int s = 9; s <= 19; ++s) {
        EXPECT_EQ(step(s), marked(s)) << s;
    }
    EXPECT_EQ(length(), 20);
}

TEST_F(ArpStepsTest, CopyOntoItselfDoesNothing) {
    state.arpCurrentStep = 5;
    state.arpCopyToStep = 5;
    const ArpValues before = arp;
    ops.copyArpStep();
    EXPECT_EQ(arp, before);
}

// Here a is the source, step 1, and b the target as it was, step 6; each expected step mixes the
// two. The selected row matters only in copySingleParam.
TEST_F(ArpStepsTest, CopyModesTakeTheirParts) {
    state.arpCurrentStep = 1;
    state.arpCopyToStep = 6;
    struct Case {
        int mode;
        Step expected;
    };
    const Step a = marked(1), b = marked(6);
    const Case cases[] = {
        {copyAll, a},
        {copyParamsOnly, {b.msb, b.lsb, a.pitch, a.flam, a.velocity, a.gate}},
        {copyTonesOnly, {a.msb, a.lsb, b.pitch, b.flam, b.velocity, b.gate}},
        {copySingleParam, {b.msb, b.lsb, b.pitch, a.flam, b.velocity, b.gate}}, // row 11: Flam
    };
    for (const Case& c : cases) {
        SetUp();
        state.arpStepCopyMode = c.mode;
        state.arpSelParam = 11;
        ops.copyArpStep();
        EXPECT_EQ(step(6), c.expected) << c.mode;
    }
}

// Copies the state of one tone, ticked or not, and leaves the target's other tones and its other
// values as they were.
TEST_F(ArpStepsTest, SingleToneCopiesOneBoxOnly) {
    state.arpStepCopyMode = copySingleTone;
    state.arpSelTone = 3;
    storeStepTones(arp, 1, 0b0000001000); // tone 3 only
    storeStepTones(arp, 6, 0b1100000101); // tones 0, 2, 8, 9
    state.arpCurrentStep = 1;
    state.arpCopyToStep = 6;
    ops.copyArpStep();
    EXPECT_EQ(getStepTones(arp, 6), 0b1100001101);
    EXPECT_EQ(step(6).pitch, marked(6).pitch);
    // An unticked tone clears the target's.
    storeStepTones(arp, 1, 0b1111110111);
    // The source now has every tone but 3, yet the target only loses tone 3 and gains none.
    ops.copyArpStep();
    EXPECT_EQ(getStepTones(arp, 6), 0b1100000101);
}

// The source stays step 1 while the target moves on after each copy: 2, 3, 4, then 5. Each copy
// lengthens the pattern by one, from 1 to 4.
TEST_F(ArpStepsTest, CopyThreeTimesFillsTheFollowingSteps) {
    arp[arpLengthRow] = 1;
    state.arpCurrentStep = 1;
    state.arpCopyToStep = 2;
    for (int i = 0; i < 3; ++i) {
        ops.copyArpStep();
        state.arpCopyToStep = nextCopyTarget(state.arpCopyToStep);
    }
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(step(s), marked(1)) << s;
    }
    EXPECT_EQ(state.arpCopyToStep, 5);
    EXPECT_EQ(length(), 4);
    // The target stops at the last step.
    EXPECT_EQ(nextCopyTarget(36), 36);
}

// A block count of 0 means to fill up to the pattern length, in whole blocks only. From 3 to 10,
// two blocks fill 4 to 9; a third would need 10 to 12, so step 10 is left.
TEST_F(ArpStepsTest, ThreeToPatternLength) {
    arp[arpLengthRow] = 10;
    ops.blockCopyArpSteps(3, 0);
    const int sources[] = {1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(step(4 + i), marked(sources[i])) << 4 + i;
    }
    EXPECT_EQ(step(10), marked(10));
    EXPECT_EQ(length(), 10);

    SetUp();
    arp[arpLengthRow] = 5;
    const ArpValues before = arp;
    // Length 5 has no room for even one more block of three, so nothing changes.
    ops.blockCopyArpSteps(3, 0);
    EXPECT_EQ(arp, before);
}

// The block count includes the original: four blocks of 4 make 16 steps, of which 5 to 16 are
// written. Reverse turns round the block before it, so every second block is in the original order
// again. Rotate starts each block with the last step of the one before: 4123, 3412, 2341.
TEST_F(ArpStepsTest, FourToSixteenInEachOrder) {
    // w x y z are steps 1..4.
    struct Case {
        int order;
        std::array<int, 12> sources;
    };
    const Case cases[] = {
        {blockNormal, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}},
        {blockReverse, {4, 3, 2, 1, 1, 2, 3, 4, 4, 3, 2, 1}},
        {blockRotate, {4, 1, 2, 3, 3, 4, 1, 2, 2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        state.arpBlockOrder = c.order;
        const ArpBlockButton& button = arpBlockButton(3);
        ASSERT_STREQ(button.caption, "4---16");
        ops.blockCopyArpSteps(button.blockLength, button.blocks);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(step(5 + i), marked(c.sources[static_cast<std::size_t>(i)]))
                << c.order << " step " << 5 + i;
        }
        EXPECT_EQ(step(17), marked(17));
        EXPECT_EQ(length(), 16);
    }
}

// Four blocks of 9 end exactly on step 36, which takes the block's last step.
TEST_F(ArpStepsTest, BlockCopyNeverPassesStepThirtySix) {
    arp[arpLengthRow] = 36;
    ops.blockCopyArpSteps(9, 4);
    EXPECT_EQ(step(36), marked(9));
    EXPECT_EQ(length(), 36);
    SetUp();
    ops.blockCopyArpSteps(16, 3); // asks for 48 steps: the last passes stay on 36
    EXPECT_EQ(length(), 36);
    // The second block of 16 ends on step 32 and is copied in full; the limit only affects the
    // third.
    EXPECT_EQ(step(32), marked(16));
}

// Row 13 is the gate, so step 3 takes the gate of step 1 and keeps its other five values. Even
// steps take the gate of step 2, up to step 8.
TEST_F(ArpStepsTest, BlockCopyInSingleParamCopiesThatParam) {
    state.arpStepCopyMode = copySingleParam;
    state.arpSelParam = 13;
    ops.blockCopyArpSteps(2, 4);
    const Step b = marked(3);
    EXPECT_EQ(step(3), (Step{b.msb, b.lsb, b.pitch, b.flam, b.velocity, marked(1).gate}));
    EXPECT_EQ(step(4).gate, marked(2).gate);
    EXPECT_EQ(step(8).gate, marked(2).gate);
    EXPECT_EQ(length(), 8);
}

// The number after the dashes is block length times blocks, as in 9 * 4 = 36. The PL buttons have
// 0 blocks, the value that fills up to the pattern length.
TEST(ArpSteps, BlockButtons) {
    const char* captions[] = {"2---8",   "3---9",   "3---12", "4---16", "8---16", "9---36",
                              "12---36", "16---32", "1---PL", "2---PL", "3---PL", "4---PL",
                              "5---PL",  "6---PL",  "7---PL", "8---PL"};
    const int b[] = {2, 3, 3, 4, 8, 9, 12, 16, 1, 2, 3, 4, 5, 6, 7, 8};
    const int r[] = {4, 3, 4, 4, 2, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_STREQ(arpBlockButton(i).caption, captions[i]);
        EXPECT_EQ(arpBlockButton(i).blockLength, b[i]);
        EXPECT_EQ(arpBlockButton(i).blocks, r[i]);
    }
}

TEST(ArpSteps, ModeMarks) {
    // Packs the flags into one number, the first flag as the highest bit. Tone 3 of ten is
    // therefore the fourth digit from the left in the binary literals.
    auto tones = [](const ArpModeMarks& m) {
        int n = 0;
        for (bool y : m.toneYellow) {
            n = n * 2 + (y ? 1 : 0);
        }
        return n;
    };
    // The same for rows 10 to 13, so row 12 alone reads 0b0010.
    auto rows = [](const ArpModeMarks& m) {
        int n = 0;
        for (int i = 10; i <= 13; ++i) {
            n = n * 2 + (m.rowYellow[static_cast<std::size_t>(i)] ? 1 : 0);
        }
        return n;
    };
    // The calls pass tone 3 and row 12 throughout; they count only in the mode that marks a single
    // tone or a single row.
    EXPECT_EQ(tones(arpModeMarks(copyAll, 3, 12)), 0);
    EXPECT_EQ(rows(arpModeMarks(copyAll, 3, 12)), 0);
    EXPECT_EQ(rows(arpModeMarks(copyParamsOnly, 3, 12)), 0b1111);
    EXPECT_EQ(tones(arpModeMarks(copyParamsOnly, 3, 12)), 0);
    EXPECT_EQ(tones(arpModeMarks(copyTonesOnly, 3, 12)), 0b1111111111);
    EXPECT_EQ(rows(arpModeMarks(copyTonesOnly, 3, 12)), 0);
    EXPECT_EQ(rows(arpModeMarks(copySingleParam, 3, 12)), 0b0010);
    EXPECT_EQ(tones(arpModeMarks(copySingleParam, 3, 12)), 0);
    EXPECT_EQ(tones(arpModeMarks(copySingleTone, 3, 12)), 0b0001000000); // tone 3
    EXPECT_EQ(rows(arpModeMarks(copySingleTone, 3, 12)), 0);
}

// The result is one past the second argument, or 1 when the first is already there. With 36 it is
// also 1, as there is no step 37.
TEST(ArpSteps, StepCountDoubleClick) {
    EXPECT_EQ(stepCountDoubleClick(2, 5), 6);
    EXPECT_EQ(stepCountDoubleClick(6, 5), 1);
    EXPECT_EQ(stepCountDoubleClick(4, 36), 1);
}

// The snapshot from updateLast must be taken before the delete, as updateCurrentLast brings back
// what it saved. The delete works on the pattern and step number inside v, not on the fixture's
// arp, which serves as the expected result.
TEST_F(ArpStepsTest, UndoAfterDeleteBringsTheStepBack) {
    ValueSets v;
    v.arpCurrent = arp;
    v.arpStepNum = 8;
    v.updateLast(kindArpPattern);
    ArpEditorState st;
    st.arpCurrentStep = 8;
    ArpStepOps del{v.arpCurrent, defaults, st};
    del.deleteArpStep(v.arpStepNum);
    ASSERT_EQ(v.arpCurrent[arpLengthRow], 7);
    ASSERT_EQ(v.arpStepNum, 7);
    v.updateCurrentLast(kindArpPattern);
    EXPECT_EQ(v.arpCurrent, arp);
    EXPECT_EQ(v.arpStepNum, 8);
}

} // namespace
} // namespace tw
