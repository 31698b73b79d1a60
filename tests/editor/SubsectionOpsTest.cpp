#include "editor/SubsectionOps.h"

#include "EditorFixture.h"
#include "SequenceSource.h"
#include "editor/RandomWindow.h"
#include "platform/Files.h"
#include "startup/UserFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace tw::test {
namespace {

// Patch rows of the subsections used here.
constexpr int eg1First = 31, eg1Last = 49;     // EG1
constexpr int lfo1First = 107, lfo1Last = 120; // LFO1
constexpr int ampEgFirst = 333, ampEgLast = 351;
// The value in this row picks the block of rows that the OSC1 Setting subsection shows, so
// changing it changes the rows of any frame on that subsection.
constexpr int osc1Type = 174;
// The two blocks differ in length, 22 rows here against 32 for type 3, so a frame that goes from
// one to the other needs new limits as well as new values.
constexpr int standardOscFirst = 464, standardOscLast = 485;   // OSC1 type 0
constexpr int resonanceOscFirst = 525, resonanceOscLast = 556; // OSC1 type 3

// The operations object is built once per test but sees later edits to the settings, such as a new
// userFileNumber, and draws from the source through a pointer. Tests therefore assign to these
// members in place. The members are declared in dependency order, because C++ initialises them in
// that order and the operations object needs the others.
struct SubsectionOpsTest : EditorFixture {
    TempDir dir;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    SystemSettings settings;
    SequenceSource source{{0.0f}};
    SubsectionOps ops{context, folders, settings, &source};

    // User files are written into the program folder, and the test that blocks a write creates an
    // entry inside it, so the folder has to exist first.
    SubsectionOpsTest() { std::filesystem::create_directories(folders.program); }

    // Gives every row of first..last a value of its own in each set, all
    // within the row's range: current 1, loaded 2, last 3, defaults 4, user 5
    // away from Min (held to Max).
    void fillSets(int first, int last) {
        // Rows are numbered from 1 and index the sets directly, with both ends included. In a
        // narrow row the steps run together: for a range of 0..3, steps 3, 4 and 5 all give 3, so
        // such a row cannot tell the last, default and user sets apart.
        for (int k = first; k <= last; ++k) {
            const auto i = static_cast<std::size_t>(k);
            auto at = [&](int step) {
                return static_cast<std::int16_t>(
                    std::min<int>(patchParam(k).Min + step, patchParam(k).Max));
            };
            values.patchCurrent[i] = at(1);
            values.patchLoaded[i] = at(2);
            values.patchLast[i] = at(3);
            values.patchDefaults[i] = at(4);
            values.patchUser[i] = at(5);
        }
    }
};

// Operation numbers run from 1 to 7, and a number past the end gives an empty title rather than an
// error.
TEST(SubsectionOpTitles, EachOperationHasItsTitle) {
    EXPECT_EQ(subsectionOpTitle(1), "Subsection: Restore Loaded Settings");
    EXPECT_EQ(subsectionOpTitle(2), "Subsection: Restore Previous Settings");
    EXPECT_EQ(subsectionOpTitle(3), "Subsection: Apply Default Settings");
    EXPECT_EQ(subsectionOpTitle(4), "Subsection: Apply Zero Settings");
    EXPECT_EQ(subsectionOpTitle(5), "Subsection: Apply Random Settings");
    EXPECT_EQ(subsectionOpTitle(6), "Subsection: Apply User Settings");
    EXPECT_EQ(subsectionOpTitle(7), "Subsection: Save User Settings");
    EXPECT_EQ(subsectionOpTitle(8), "");
}

// No frame is given a subsection here, so each operation must stop before it sets up the screen or
// touches a value. Random on the multi screen gets this box too, which shows that the check for a
// subsection comes before the check for the patch editor.
TEST_F(SubsectionOpsTest, NoSubsectionInEitherFrameIsRefusedWithTheOperationsTitle) {
    for (int screen : {screenPatch, screenMulti}) {
        for (int op = 1; op <= 7; ++op) {
            SCOPED_TRACE(testing::Message() << "screen " << screen << " op " << op);
            // Boxes and calls pile up across the loop, so both records are emptied to let the
            // counts below speak for one operation.
            ui.clear();
            view.calls.clear();
            view.screen = screen;
            const ValueSets before = values;
            ops.doSubsectionOp(op);
            ASSERT_EQ(ui.boxes().size(), 1u);
            const MessageBoxSpec box = ui.boxes()[0];
            EXPECT_EQ(box.title, subsectionOpTitle(op));
            EXPECT_EQ(box.text, "No current subsection");
            EXPECT_EQ(box.icon, MsgIcon::Information);
            EXPECT_EQ(box.buttons, MsgButtons::OK);
            EXPECT_EQ(box.helpContext, 802);
            EXPECT_TRUE(view.calls.empty());
            EXPECT_EQ(values.patchCurrent, before.patchCurrent);
            EXPECT_EQ(values.patchLast, before.patchLast);
            EXPECT_EQ(values.multiCurrent, before.multiCurrent);
        }
    }
}

TEST_F(SubsectionOpsTest, RandomOnTheMultiScreenIsRefused) {
    view.screen = screenMulti;
    // A subsection must be showing, or the box would be the one about having no current
    // subsection.
    view.showMulti(1, 1);
    const ValueSets before = values;
    ops.doSubsectionOp(opRandom);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const MessageBoxSpec box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Subsection: Apply Random Settings");
    EXPECT_EQ(box.text, "This function is only available in patch editor");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.helpContext, 290);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(values.multiCurrent, before.multiCurrent);
    EXPECT_EQ(values.multiLast, before.multiLast);
}

TEST_F(SubsectionOpsTest, OtherScreensDoNothing) {
    // A frame does hold a subsection, so the silence below comes from the screen and not from an
    // empty frame.
    view.showPatch(1, 2);
    for (int screen : {screenBankA, screenBankB, screenArp}) {
        view.screen = screen;
        ops.doSubsectionOp(opZero);
    }
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(SubsectionOpsTest, OnlyTheInactiveFrameShowingRebuildsTheScreenAndChangesNothing) {
    // The active frame is 2 while the subsection sits in frame 1. That is enough to avoid the
    // refusal box, yet there is nothing in the active frame to work on, so the operation ends
    // after the screen and menu are set up.
    view.active = 2;
    view.showPatch(1, 2);
    fillSets(eg1First, eg1Last);
    const ValueSets before = values;
    for (int op = 1; op <= 7; ++op) {
        view.calls.clear();
        ops.doSubsectionOp(op);
        EXPECT_EQ(view.calls, (std::vector<std::string>{"setUpScreen 1", "setUpSendMenu 1"}));
    }
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(values.patchLast, before.patchLast);
    EXPECT_EQ(values.patchUser, before.patchUser);
    // Save Setting was among the operations run, and it must not write a file either.
    EXPECT_FALSE(std::filesystem::exists(folders.programFile("Z1usr0.dat")));
}

// A plain subsection: the rows take the set's values, the last set the old ones.
struct PlainCase {
    int op;
    int step; // which set the rows take: 2 loaded, 3 last, 4 defaults, 5 user
};

TEST_F(SubsectionOpsTest, PlainSubsectionTakesTheSetAndKeepsTheOldValuesInTheLastSet) {
    const PlainCase cases[] = {
        {opRestoreLoaded, 2}, {opRestorePrevious, 3}, {opDefault, 4}, {opUserApply, 5}};
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.op);
        view.calls.clear();
        view.showPatch(1, 2); // EG1
        // The previous case changed the current and last sets, so the rows are filled again to
        // give each case the same start.
        fillSets(eg1First, eg1Last);
        const ValueSets before = values;
        ops.doSubsectionOp(c.op);
        for (int k = 1; k <= patchParamCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (k >= eg1First && k <= eg1Last) {
                EXPECT_EQ(values.patchCurrent[i],
                          std::min<int>(patchParam(k).Min + c.step, patchParam(k).Max))
                    << k;
                // For Restore Previous this makes the operation a swap: a row with current at step
                // 1 and last at step 3 ends with current at step 3 and last at step 1. The old
                // last value has to be read before it is overwritten.
                EXPECT_EQ(values.patchLast[i], before.patchCurrent[i]) << k;
            } else {
                // Rows outside the subsection must stay as they were in both sets. ASSERT ends the
                // test at the first stray row instead of reporting hundreds.
                ASSERT_EQ(values.patchCurrent[i], before.patchCurrent[i]) << k;
                ASSERT_EQ(values.patchLast[i], before.patchLast[i]) << k;
            }
        }
        EXPECT_EQ(view.calls, (std::vector<std::string>{"setUpScreen 1", "setUpSendMenu 1",
                                                        "fillPatchParamRows 1 31 49",
                                                        "updateEnvelopeView 1 2"}));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// Traced in steps of fillSets: current starts at 1 and last at 3. Default gives current 4 and last
// 1, the first restore gives current 1 and last 4, and the second gives current 4 again. Restore
// Previous thus toggles between two states and does not walk back through a longer history.
TEST_F(SubsectionOpsTest, RestorePreviousTwiceReturnsToWhereItStarted) {
    view.showPatch(1, 6); // LFO1
    fillSets(lfo1First, lfo1Last);
    const PatchValues start = values.patchCurrent;
    ops.doSubsectionOp(opDefault);
    ops.doSubsectionOp(opRestorePrevious);
    EXPECT_EQ(values.patchCurrent, start);
    ops.doSubsectionOp(opRestorePrevious);
    for (int k = lfo1First; k <= lfo1Last; ++k) {
        EXPECT_EQ(values.patchCurrent[static_cast<std::size_t>(k)],
                  values.patchDefaults[static_cast<std::size_t>(k)]);
    }
}

TEST_F(SubsectionOpsTest, ZeroTakesMinWhereMinIsAboveZeroAndLeavesHardRows) {
    // Patch Common: "Retrigger Control Threshold" (23) runs 1..127.
    view.showPatch(1, 1);
    current(23) = 90;
    current(27) = 50;
    // Zero means the value nearest 0 that the row allows, so row 23 with its range of 1..127 ends
    // at 1 and row 27 at 0.
    ops.doSubsectionOp(opZero);
    EXPECT_EQ(current(23), 1);
    EXPECT_EQ(current(27), 0);
    EXPECT_EQ(values.patchLast[23], 90);
    EXPECT_EQ(values.patchLast[27], 50);

    // The Amp EG's reserved rows 333 and 341 are hard.
    view.showPatch(1, 34);
    fillSets(ampEgFirst, ampEgLast);
    const PatchValues before = values.patchCurrent;
    ops.doSubsectionOp(opZero);
    for (int k = ampEgFirst; k <= ampEgLast; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Hard rows keep their current value, but the last set still takes it along with the
        // others. A later Restore Previous then puts back the same value and not an older one.
        EXPECT_EQ(values.patchCurrent[i], (k == 333 || k == 341) ? before[i] : 0) << k;
        EXPECT_EQ(values.patchLast[i], before[i]) << k;
    }
}

TEST_F(SubsectionOpsTest,
       RestoreLoadedOnOsc1SettingRestoresTheTypeAndItsRowsAndRestorePreviousUndoesIt) {
    // Loaded with Standard OSC, now Resonance OSC.
    values.patchLoaded[osc1Type] = 0;
    // The type has to be in place before showPatch, which works out the frame's rows from it. The
    // ASSERT on firstParam confirms that this happened.
    current(osc1Type) = 3;
    fillSets(standardOscFirst, standardOscLast);
    fillSets(resonanceOscFirst, resonanceOscLast);
    view.showPatch(1, 13);
    ASSERT_EQ(view.patch[1].firstParam, resonanceOscFirst);
    const PatchValues changed = values.patchCurrent;

    // This moves two things at once. The last set takes type 3 and rows 525..556, which the frame
    // showed, and the current set then takes type 0 and rows 464..485 from the loaded set. Saving
    // the old rows must go by the old type, and loading the new ones by the new type.
    ops.doSubsectionOp(opRestoreLoaded);
    EXPECT_EQ(current(osc1Type), 0);
    for (int k = standardOscFirst; k <= standardOscLast; ++k) {
        EXPECT_EQ(values.patchCurrent[static_cast<std::size_t>(k)],
                  values.patchLoaded[static_cast<std::size_t>(k)]);
    }
    // The last set holds what the frame showed: the changed type and its rows.
    EXPECT_EQ(values.patchLast[osc1Type], 3);
    for (int k = resonanceOscFirst; k <= resonanceOscLast; ++k) {
        EXPECT_EQ(values.patchLast[static_cast<std::size_t>(k)],
                  changed[static_cast<std::size_t>(k)]);
        EXPECT_EQ(values.patchCurrent[static_cast<std::size_t>(k)],
                  changed[static_cast<std::size_t>(k)]);
    }
    // Because the frame now shows a different block, its headers are rebuilt instead of its rows
    // being refilled, unlike in a plain subsection.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"setUpScreen 1", "setUpSendMenu 1",
                                        "fraPatchHeaders 1 0 13", "updateEnvelopeView 1 13"}));
    EXPECT_EQ(view.patch[1].firstParam, standardOscFirst);
    EXPECT_EQ(view.patch[1].lastParam, standardOscLast);

    // Back to the changed type and its rows; the Standard OSC rows, hidden
    // under it, keep the loaded values.
    ops.doSubsectionOp(opRestorePrevious);
    // The type saved in the last set, 3, leads back to rows 525..556. At the same time the last
    // set takes type 0 and rows 464..485, so the step can itself be undone.
    for (int k = 1; k <= patchParamCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool standard = k >= standardOscFirst && k <= standardOscLast;
        ASSERT_EQ(values.patchCurrent[i], standard ? values.patchLoaded[i] : changed[i]) << k;
    }
    EXPECT_EQ(view.patch[1].firstParam, resonanceOscFirst);
    EXPECT_EQ(values.patchLast[osc1Type], 0);
    for (int k = standardOscFirst; k <= standardOscLast; ++k) {
        EXPECT_EQ(values.patchLast[static_cast<std::size_t>(k)],
                  values.patchLoaded[static_cast<std::size_t>(k)]);
    }
}

TEST_F(SubsectionOpsTest, DefaultOnOsc1SettingKeepsTheType) {
    current(osc1Type) = 3;
    fillSets(resonanceOscFirst, resonanceOscLast);
    view.showPatch(1, 13);
    ops.doSubsectionOp(opDefault);
    EXPECT_EQ(current(osc1Type), 3);
    for (int k = resonanceOscFirst; k <= resonanceOscLast; ++k) {
        EXPECT_EQ(values.patchCurrent[static_cast<std::size_t>(k)],
                  values.patchDefaults[static_cast<std::size_t>(k)]);
    }
    // The type is stored in the last set although Default leaves it alone. Restore Previous reads
    // the type from there, so an old entry would send it to the wrong block.
    EXPECT_EQ(values.patchLast[osc1Type], 3);
}

// The range is enforced when values are applied, so a set may hold numbers outside it: 500 in a
// row of 1..127 becomes 127, and -7 in a row of 0..3 becomes 0.
TEST_F(SubsectionOpsTest, ValuesFromOutsideTheRangeAreHeldToIt) {
    view.showPatch(1, 1);
    values.patchUser[23] = 500; // 1..127
    values.patchUser[24] = -7;  // 0..3
    ops.doSubsectionOp(opUserApply);
    EXPECT_EQ(current(23), 127);
    EXPECT_EQ(current(24), 0);
}

TEST_F(SubsectionOpsTest, SaveSettingCopiesTheShownValuesAndWritesTheWholeUserFile) {
    settings.userFileNumber = 3;
    view.showPatch(1, 2);
    fillSets(eg1First, eg1Last);
    const PatchValues shown = values.patchCurrent;
    ops.doSubsectionOp(opUserSave);
    std::string expected;
    // The file holds one decimal number per line with a CR LF ending, for each patch row from 1
    // up. Rows outside the subsection are written from the user set as it stands, so saving one
    // subsection keeps the others.
    for (int k = 1; k <= patchParamCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (k >= eg1First && k <= eg1Last) {
            EXPECT_EQ(values.patchUser[i], shown[i]);
        }
        expected += std::to_string(values.patchUser[i]) + "\r\n";
    }
    // The file is compared as raw bytes so that the line endings count too.
    const auto bytes = readFileBytes(folders.programFile("Z1usr3.dat"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
    EXPECT_TRUE(ui.boxes().empty());

    // The user set now equals what is shown, so applying it must leave the current values as they
    // are.
    const PatchValues afterSave = values.patchCurrent;
    ops.doSubsectionOp(opUserApply);
    EXPECT_EQ(values.patchCurrent, afterSave);
}

TEST_F(SubsectionOpsTest, SaveSettingThatCannotWriteShowsTheWritersBoxAfterUpdatingTheValues) {
    // A directory with the file's name makes opening it for writing fail.
    std::filesystem::create_directory(folders.programFile("Z1usr0.dat")); // in the way
    view.showPatch(1, 2);
    fillSets(eg1First, eg1Last);
    current(eg1First) = -42;
    ops.doSubsectionOp(opUserSave);
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{
                                 "Problem saving user settings: Please check that file " +
                                 folders.programFile("Z1usr0.dat").string() + " is write enabled"});
    // The sets are updated before the file is written, and a failed write does not roll them back.
    // Save Setting also copies the shown values into the last set, as the next check requires.
    EXPECT_EQ(values.patchUser[eg1First], -42);
    EXPECT_EQ(values.patchLast[eg1First], -42);
}

struct WindowCase {
    int value, min, max, percent;
    // The draw, from 0 up to but not including 1.
    float r;
    int expected;
};

// The factor w + 1 lets a draw near 1 land just above low + w. In the third case 10.9 * 0.999 + 45
// gives 55.8891 and so 56, although low + w is 54.9. This is why the result needs its own hold to
// max, even after low has been moved down to fit.
TEST(RandomWindow, DrawsWithinAWindowAroundTheValue) {
    // Worked by hand: w = (max - min) * percent / 100; low = round(value - w/2)
    // held up to min, and moved to round(max - w) when low + w passes max;
    // value = round((w + 1) * r + low) held down to max; halves to even.
    const WindowCase cases[] = {
        {50, 0, 99, 10, 0.0f, 45},     // w 9.9, low round(45.05) = 45
        {50, 0, 99, 10, 0.5f, 50},     // round(50.45)
        {50, 0, 99, 10, 0.999f, 56},   // round(55.8891)
        {98, 0, 99, 10, 0.0f, 89},     // low 93 + 9.9 > 99: round(89.1)
        {98, 0, 99, 10, 0.999f, 99},   // round(99.8891) = 100, held to 99
        {-99, -99, 99, 50, 0.5f, -49}, // w 99, low round(-148.5) below min: -99
        {5, 0, 10, 10, 0.25f, 4},      // w 1, low round(4.5) = 4; round(4.5) = 4
        {5, 0, 10, 10, 0.75f, 6},      // round(5.5) = 6
        {3, 0, 10, 100, 0.99f, 10},    // w 10, low 0; round(10.89) = 11, held
        {3, 0, 10, 100, 0.5f, 6},      // round(5.5) = 6
        {64, 0, 127, 0, 0.4f, 64},     // no width: stays
        {64, 0, 127, 0, 0.6f, 65},     // or rises by one
        {127, 0, 127, 0, 0.9f, 127},   // but not past max
    };
    for (const WindowCase& c : cases) {
        EXPECT_EQ(randomWindowValue(c.value, c.min, c.max, c.percent, c.r), c.expected)
            << c.value << " " << c.min << ".." << c.max << " " << c.percent << "% r " << c.r;
    }
}

// The ends of the window Random draws from, for the lowest draw (0) and the
// highest (the largest number below 1), worked by hand: w = (Max - Min) x p /
// 100; low = round(value - w/2), held up to Min; when low + w passes Max, low =
// round(Max - w); the value is round((w + 1) x r + low), held down to Max;
// halves to even. So the ends are low and round(low + w + 1), just below.
TEST_F(SubsectionOpsTest, RandomDrawsTheEndsOfTheWindowAroundEachValue) {
    struct Case {
        int row, value, percent;
        int lowest, highest;
    };
    constexpr int startLevel = 31; // EG1 "Start Level", -99..99
    constexpr int attackTime = 32; // EG1 "Attack Time", 0..99
    const Case cases[] = {
        {attackTime, 50, 10, 45, 56},   // w 9.9: low round(45.05); round(55.9)
        {attackTime, 98, 10, 89, 99},   // low 93, 102.9 passes 99: round(89.1); 100 held
        {attackTime, 40, 50, 15, 65},   // w 49.5: low round(15.25); round(65.5 - a little)
        {attackTime, 95, 50, 50, 99},   // low 70, 119.5 passes 99: round(49.5) = 50
        {attackTime, 3, 100, 0, 99},    // w 99: low round(-46.5) = -46, held to 0; 100 held
        {startLevel, -99, 50, -99, 1},  // w 99: low round(-148.5) = -148, held to -99; round(1)
        {startLevel, 99, 50, 0, 99},    // low round(49.5) = 50, 149 passes 99: round(0)
        {startLevel, 10, 50, -40, 60},  // low round(-39.5) = -40, even
        {startLevel, 11, 50, -38, 62},  // low round(-38.5) = -38, even
        {startLevel, 10, 37, -27, 47},  // w 73.26: low round(-26.63); round(47.26)
        {startLevel, -98, 1, -99, -96}, // w 1.98: low round(-98.99); round(-96.02)
        {startLevel, 0, 0, 0, 1},       // no width: stays or rises by one
        {startLevel, 99, 0, 99, 99},    // but not past Max
    };
    view.showPatch(1, 2); // EG1
    const float highestDraw = std::nextafter(1.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.row << " value " << c.value << " at " << c.percent << "%");
        settings.randomSettings.resetPercent = c.percent;
        for (const auto& [draw, expected] : {std::pair{0.0f, c.lowest}, {highestDraw, c.highest}}) {
            fillSets(eg1First, eg1Last);
            current(c.row) = static_cast<std::int16_t>(c.value);
            source = SequenceSource{{draw}};
            ops.doSubsectionOp(opRandom);
            EXPECT_EQ(current(c.row), expected) << "draw " << draw;
        }
    }
}

TEST_F(SubsectionOpsTest, RandomVariesLfo1KeepsFirmRowsAndClearsIntensitiesOfSourcesThatAreOff) {
    settings.randomSettings.resetPercent = 100;
    // Assigning in place keeps the pointer held by the operations valid and starts the draw count
    // afresh.
    source = SequenceSource{{0.999f}};
    view.showPatch(1, 6); // LFO1
    fillSets(lfo1First, lfo1Last);
    // These rows are set after fillSets, which would otherwise overwrite the ones inside LFO1.
    current(110) = 0; // "Freq Mod1 Sce" off
    current(111) = 5; // "Freq Mod1 Int"
    current(112) = 3; // "Freq Mod2 Sce" on
    // Rows 59 and 60 lie outside LFO1. They show that the clearing after a random operation runs
    // over the whole patch and not just over the subsection.
    current(59) = 0;  // EG2 "EG Level Mod Sce" off, elsewhere in the patch
    current(60) = 50; // its intensity
    const PatchValues before = values.patchCurrent;
    ops.doSubsectionOp(opRandom);
    for (int k = lfo1First; k <= lfo1Last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_GE(values.patchCurrent[i], patchParam(k).Min);
        EXPECT_LE(values.patchCurrent[i], patchParam(k).Max);
        if (tables.patchFirm[i]) {
            EXPECT_EQ(values.patchCurrent[i], before[i]) << k;
        }
    }
    // With the whole range as window a draw near 1 lands on Max.
    EXPECT_EQ(current(109), 199);
    EXPECT_EQ(current(113), 99);
    EXPECT_EQ(current(111), 0); // varied, then cleared: its source is off
    EXPECT_EQ(current(60), 0);
    // Firm rows take no draw, so the draws match up with the varied rows in order.
    EXPECT_EQ(source.draws, 7u); // the seven rows that are not firm

    ops.doSubsectionOp(opRestorePrevious);
    for (int k = lfo1First; k <= lfo1Last; ++k) {
        EXPECT_EQ(values.patchCurrent[static_cast<std::size_t>(k)],
                  before[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(current(60), 0); // cleared outside the subsection: not undone
}

// With 0 percent, w is 0 and low is the value itself, so the result is round(value + r): a draw of
// 0.2 keeps it and 0.7 raises it by one, unless it is already at Max.
TEST_F(SubsectionOpsTest, RandomWithNoWindowKeepsOrRaisesEachValueByOne) {
    settings.randomSettings.resetPercent = 0;
    source = SequenceSource{{0.2f, 0.7f}};
    view.showPatch(1, 2);
    fillSets(eg1First, eg1Last);
    const PatchValues before = values.patchCurrent;
    ops.doSubsectionOp(opRandom);
    for (int k = eg1First; k <= eg1Last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int change = values.patchCurrent[i] - before[i];
        EXPECT_TRUE(change == 0 || change == 1) << k;
        EXPECT_LE(values.patchCurrent[i], patchParam(k).Max);
    }
}

TEST_F(SubsectionOpsTest, MultisetOperationsOnAPlainAndATypedSubsection) {
    view.screen = screenMulti;
    view.showMulti(1, 12); // timbre 1's MIDI, rows 31..43
    for (int k = 31; k <= 43; ++k) {
        values.multiLoaded[static_cast<std::size_t>(k)] = multiParam(k).Max;
        multiCurrent(k) = multiParam(k).Min;
    }
    const MultiValues before = values.multiCurrent;
    ops.doSubsectionOp(opRestoreLoaded);
    for (int k = 31; k <= 43; ++k) {
        EXPECT_EQ(multiCurrent(k), multiParam(k).Max);
        EXPECT_EQ(values.multiLast[static_cast<std::size_t>(k)],
                  before[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(view.calls, (std::vector<std::string>{"setUpScreen 4", "chooseSingleMultiset",
                                                    "fillMultiParamRows 1 31 43"}));

    // FX1 Setting under Effect1 Select: loaded Over Drive (0, section 12,
    // rows 224..242), now Compressor (1, section 13, rows 243..251).
    values.multiLoaded[179] = 0;
    multiCurrent(179) = 1;
    view.showMulti(1, 3);
    view.calls.clear();
    ops.doSubsectionOp(opRestoreLoaded);
    EXPECT_EQ(multiCurrent(179), 0);
    EXPECT_EQ(values.multiLast[179], 1);
    EXPECT_EQ(view.multi[1].firstParam, 224);
    EXPECT_EQ(view.multi[1].lastParam, 242);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"setUpScreen 4", "chooseSingleMultiset",
                                                    "fraMultiHeaders 1 0 3"}));
}

TEST_F(SubsectionOpsTest, MultisetZeroLeavesHardRowsAndSaveWritesTheMultiUserFile) {
    view.screen = screenMulti;
    view.showMulti(1, 1); // Multi Common 186..203
    for (int k = 186; k <= 203; ++k) {
        // Starting from Max lets the check tell a hard row, which stays there, from a row that was
        // brought to 0 or to the limit nearest to it.
        multiCurrent(k) = multiParam(k).Max;
    }
    ops.doSubsectionOp(opZero);
    for (int k = 186; k <= 203; ++k) {
        const ParamDef& def = multiParam(k);
        // std::clamp needs one type for all three arguments, hence the casts.
        const int expected =
            tables.multiHard[static_cast<std::size_t>(k)]
                ? def.Max
                : std::clamp(0, static_cast<int>(def.Min), static_cast<int>(def.Max));
        EXPECT_EQ(multiCurrent(k), expected) << k;
    }
    ops.doSubsectionOp(opUserSave);
    EXPECT_EQ(values.multiUser[186], multiCurrent(186));
    // The multi file's name has an M where the patch files carry their number.
    EXPECT_TRUE(std::filesystem::exists(folders.programFile("Z1usrM.dat")));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(SubsectionOpsTest, TidyUpAsksAndOnYesClearsIntensitiesAndRefreshesBothFrames) {
    view.showPatch(1, 6);
    view.showPatch(2, 2);
    current(110) = 0;
    current(111) = 50;
    current(851) = 0; // "Sweep Sce": the row after it is no intensity
    current(852) = 7;

    // Answering No comes first, to show that the question is asked before anything changes and
    // that refusing leaves both the values and the frames alone.
    ui.answer(resultNo);
    ops.tidyUpPatch();
    ASSERT_EQ(ui.boxes().size(), 1u);
    const MessageBoxSpec box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Tidy up patch");
    EXPECT_EQ(box.text, "Clear unnecessary intensity values");
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.helpContext, 0);
    EXPECT_EQ(current(111), 50);
    EXPECT_TRUE(view.calls.empty());

    const PatchValues lastBefore = values.patchLast;
    ui.answer(resultYes);
    ops.tidyUpPatch();
    EXPECT_EQ(current(111), 0);
    // Clearing depends on whether a row is an intensity belonging to a source, not on its merely
    // following a source that is off, so row 852 keeps its 7.
    EXPECT_EQ(current(852), 7);
    // Tidying does not record the old values in the last set, so Restore Previous cannot bring the
    // cleared intensities back.
    EXPECT_EQ(values.patchLast, lastBefore);
    // The inactive frame is refilled first, with the 15 rows of EG1 in its window, 31..45. The
    // active frame follows with its own rows and its envelope view.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"fillPatchParamRows 2 31 45",
                                        "fillPatchParamRows 1 107 120", "updateEnvelopeView 1 6"}));
}

// On another screen the call returns without asking, and there is no refusal box as there is for
// the subsection operations.
TEST_F(SubsectionOpsTest, TidyUpOnlyOnThePatchEditor) {
    view.screen = screenBankA;
    ops.tidyUpPatch();
    EXPECT_TRUE(ui.boxes().empty());
}

// After an operation the other frame is shown again too, first, so that it
// does not keep showing values the operation replaced.
TEST_F(SubsectionOpsTest, TheOtherFrameIsRefreshedFirstAndAnewWhenItsRowsFollowAType) {
    values.patchLoaded[osc1Type] = 0;
    current(osc1Type) = 3;
    view.showPatch(1, 11); // OSC1 Type
    view.showPatch(2, 13); // OSC1 Setting, Resonance OSC now
    // The operation works on the single type row in frame 1, but frame 2 shows the rows which that
    // type selects. Frame 2 is therefore rebuilt through its headers, and its limits move from the
    // Resonance OSC block to the Standard OSC block.
    ops.doSubsectionOp(opRestoreLoaded);
    EXPECT_EQ(current(osc1Type), 0);
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "setUpScreen 1", "setUpSendMenu 1", "fraPatchHeaders 2 0 13",
                              "fillPatchParamRows 1 174 174", "updateEnvelopeView 1 11"}));
    EXPECT_EQ(view.patch[2].firstParam, standardOscFirst);
    EXPECT_EQ(view.patch[2].lastParam, standardOscLast);
}

TEST_F(SubsectionOpsTest, TheSameSubsectionInBothFramesIsRefilledInBothKeepingTheOtherWindow) {
    view.showPatch(1, 2);
    view.showPatch(2, 2);
    view.fillPatchParamRows(2, 35, 49); // frame 2 scrolled down
    // The scroll above was recorded as a call too, so the record is emptied before the operation
    // under test.
    view.calls.clear();
    ops.doSubsectionOp(opZero);
    // Frame 2 is refilled at its scrolled window, 35..49, while the active frame is refilled from
    // the subsection's first row.
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "setUpScreen 1", "setUpSendMenu 1", "fillPatchParamRows 2 35 49",
                              "fillPatchParamRows 1 31 49", "updateEnvelopeView 1 2"}));
}

} // namespace
} // namespace tw::test

namespace tw::test {
namespace {

TEST(SubsectionMenu, ItemsInTheirOrderWithTheirKeys) {
    std::vector<std::string> items;
    // The table's order is the menu's order and differs from that of the operation numbers. An
    // item without a shortcut leaves two spaces in the joined text, as in the last entry.
    for (const SubsectionMenuItem& m : subsectionMenuItems) {
        items.push_back(std::string(m.objectName) + " " + m.caption + " " + m.shortcut + " " +
                        std::to_string(m.op));
    }
    EXPECT_EQ(items, (std::vector<std::string>{
                         "mnuSubSPrevious Restore Previous F5 2",
                         "mnuSubSLoaded Restore Loaded F6 1", "mnuSubSDefault Default F7 3",
                         "mnuSubSUserApply User F8 6", "mnuSubSZero Zero Shift+F7 4",
                         "mnuSubSRandom Random Shift+F8 5", "mnuSubSUserSave Save Setting  7"}));
    // The separator is placed by operation number and not by position in the table.
    EXPECT_EQ(subsectionMenuSeparatorBefore, opUserSave);
}

TEST(SubsectionMenu, TidyUpIsCtrlTWithAnyOtherKeys) {
    // 84 is the key code of T. The Ctrl bit has to be set in the mask, and the Shift and Alt bits
    // are ignored.
    EXPECT_TRUE(isTidyUpKey(84, ctrlKeyMask));
    EXPECT_TRUE(isTidyUpKey(84, ctrlKeyMask | shiftKeyMask));
    EXPECT_TRUE(isTidyUpKey(84, ctrlKeyMask | altKeyMask | shiftKeyMask));
    EXPECT_FALSE(isTidyUpKey(84, 0));
    EXPECT_FALSE(isTidyUpKey(84, shiftKeyMask));
    EXPECT_FALSE(isTidyUpKey(85, ctrlKeyMask));
}

} // namespace
} // namespace tw::test
