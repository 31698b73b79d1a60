/*
 * Tests the rules behind the frames' rows and value controls, with plain numbers in and out. One
 * group covers which rows a frame shows and how scrolling moves them; another resolves a section
 * and subsection to captions and row ranges, using the type selectors in the patch. The rest
 * covers stepping values, the floating slider's geometry, the groups and the fill depth counter.
 * Tests that need tables share one built model and copy its default values before changing them.
 */
#include "editor/FrameRules.h"
#include "editor/EditorState.h"

#include "model/Tables.h"
#include "model/ValueSets.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

struct Built {
    ModelTables tables;
    ValueSets values;
};

// Built on first use and kept for the whole run. It is handed out as const, so one test cannot
// disturb the next.
const Built& built() {
    static const std::unique_ptr<Built> b = [] {
        auto p = std::make_unique<Built>();
        // One call fills tables and values together. Both live on the heap, through the Built
        // object.
        doInitTables(p->tables, p->values);
        return p;
    }();
    return *b;
}

TEST(FrameWindows, FillsAtMostFifteenRowsFromTheFirst) {
    struct Case {
        int first, last, firstShown, lastShown, count;
    } cases[] = {
        {17, 30, 17, 30, 14}, // Patch Common: fourteen rows
        {100, 114, 100, 114, 15}, {100, 115, 100, 114, 15}, {100, 119, 100, 114, 15},
        {17, 17, 17, 17, 1},      {17, 16, 17, 16, 0}, // a subsection of name characters only
        {17, 0, 17, 16, 0},
    };
    for (const Case& c : cases) {
        const RowWindow w = fillWindow(c.first, c.last);
        EXPECT_EQ(w.firstShown, c.firstShown) << c.first << ".." << c.last;
        EXPECT_EQ(w.lastShown, c.lastShown) << c.first << ".." << c.last;
        EXPECT_EQ(w.count(), c.count) << c.first << ".." << c.last;
    }
}

// A step is cut to the rows that remain, which keeps the window at full height. In 100 to 119 with
// 100 to 114 visible, five rows lie below, so a step of 10 moves by 5 to 105 to 119. Going up
// stops at row 100 in the same way.
TEST(FrameWindows, ScrollWindowsOfFifteenSixteenAndTwentyRows) {
    // Subsections 100..114 (15 rows), 100..115 (16), 100..119 (20).
    struct Case {
        int last;
        int step;
        bool down;
        int fromFirst, fromLast;
        int toFirst, toLast;
    } cases[] = {
        {115, 1, true, 100, 114, 101, 115},  {115, 10, true, 100, 114, 101, 115},
        {115, 1, false, 101, 115, 100, 114}, {119, 10, true, 100, 114, 105, 119},
        {119, 1, true, 100, 114, 101, 115},  {119, 10, false, 105, 119, 100, 114},
        {119, 1, false, 105, 119, 104, 118}, {119, 4, true, 100, 114, 104, 118},
        {119, 5, true, 100, 114, 105, 119},
    };
    for (const Case& c : cases) {
        const RowWindow from{c.fromFirst, c.fromLast};
        const RowWindow to = c.down ? rowsDownWindow(100, c.last, from, c.step)
                                    : rowsUpWindow(100, c.last, from, c.step);
        EXPECT_EQ(to.firstShown, c.toFirst) << c.last << " step " << c.step << " " << c.down;
        EXPECT_EQ(to.lastShown, c.toLast) << c.last << " step " << c.step << " " << c.down;
    }
}

TEST(FrameWindows, ScrollButtonsOnlyWhereRowsLieBeyondTheWindow) {
    struct Case {
        int last, firstShown, lastShown;
        bool up, down;
    } cases[] = {
        {114, 100, 114, false, false}, {115, 100, 114, false, true}, {115, 101, 115, true, false},
        {119, 103, 117, true, true},   {99, 100, 99, false, false}, // no rows at all
    };
    for (const Case& c : cases) {
        const RowWindow w{c.firstShown, c.lastShown};
        EXPECT_EQ(canScrollUp(100, w), c.up) << c.last << " " << c.firstShown;
        EXPECT_EQ(canScrollDown(c.last, w), c.down) << c.last << " " << c.firstShown;
    }
}

// A typed subsection takes its section, second caption and rows from the selected type: model 10
// turns OSC1 Setting into section 43, rows 654 to 693. Plain subsections keep the section that was
// passed in, even when it is 0.
TEST(SubsectionViews, CaptionsRowsAndWriteBack) {
    const Built& b = built();
    PatchValues v = b.values.patchDefaults;
    v[174] = 10; // OSC1: Reed Model
    v[359] = 3;  // FX1: Wah
    v[188] = 0;  // OSC2: Standard OSC
    v[361] = 2;  // Master FX: Reverb-Room
    struct Case {
        int sect, sub;
        const char* frameCaption;
        const char* subsectCaption;
        int sectAfter, subAfter, first, last;
    } cases[] = {
        // The default subsection of section 1: the name characters are never rows.
        {1, 0, "Patch Common", "Patch Common", 1, 1, 17, 30},
        {0, 1, "Patch Common", "Patch Common", 0, 1, 17, 30},
        {0, 11, "OSC1", "OSC1 Type", 0, 11, 174, 174},
        {0, 13, "OSC1 Setting ", "Reed Model", 43, 13, 654, 693},
        {0, 38, "FX1 Setting ", "Wah", 49, 38, -1, -1},
        {0, 16, "OSC2 Setting ", "Standard OSC", 64, 16, -1, -1},
        {0, 42, "Master FX Setting ", "Reverb-Room", 63, 42, -1, -1},
    };
    for (const Case& c : cases) {
        const auto view = patchSubsectionView(b.tables, v, c.sect, c.sub);
        ASSERT_TRUE(view) << c.sect << "/" << c.sub;
        EXPECT_EQ(view->frameCaption, c.frameCaption) << c.sub;
        EXPECT_EQ(view->subsectCaption, c.subsectCaption) << c.sub;
        EXPECT_EQ(view->sect, c.sectAfter) << c.sub;
        EXPECT_EQ(view->subsect, c.subAfter) << c.sub;
        // Cases marked -1 are compared with the section's own range in the tables instead of fixed
        // row numbers.
        if (c.first >= 0) {
            EXPECT_EQ(view->first, c.first) << c.sub;
            EXPECT_EQ(view->last, c.last) << c.sub;
        } else {
            const auto& s = b.tables.patchSections[static_cast<std::size_t>(c.sectAfter)];
            EXPECT_EQ(view->first, s.FirstParam) << c.sub;
            EXPECT_EQ(view->last, s.LastParam) << c.sub;
        }
    }
}

TEST(SubsectionViews, DamagedSelectorsStayInsideTheTables) {
    const Built& b = built();
    PatchValues v = b.values.patchDefaults;
    // The models count from 0, so the last is 12, in section 45.
    v[174] = 200; // beyond the thirteen models: held to the last, Bowed String Model
    const auto view = patchSubsectionView(b.tables, v, 0, 13);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->subsectCaption, "Bowed String Model");
    EXPECT_EQ(view->sect, 45);
    // A negative selector is held at 0, the first model.
    v[174] = -5;
    EXPECT_EQ(patchSubsectionView(b.tables, v, 0, 13)->subsectCaption, "Standard OSC");
}

TEST(SubsectionViews, NothingOutsideTheTables) {
    const Built& b = built();
    const PatchValues& v = b.values.patchDefaults;
    // With both numbers 0 there is no section whose default could be used, so no view results.
    EXPECT_FALSE(patchSubsectionView(b.tables, v, 0, 0));
    EXPECT_FALSE(patchSubsectionView(b.tables, v, 0, -1));
    // One past the count is the nearest number that must be refused; reading the tables there
    // would run past the last subsection.
    EXPECT_FALSE(patchSubsectionView(b.tables, v, 0, patchSubsectionCount + 1));
    EXPECT_FALSE(patchSubsectionView(b.tables, v, patchSectionCount + 1, 0));
    EXPECT_FALSE(patchSubsectionView(b.tables, v, -3, 0));
    EXPECT_FALSE(multiSubsectionView(b.tables, b.values.multiDefaults, 0, 999));
}

TEST(SubsectionViews, MultisetTypeSubsections) {
    const Built& b = built();
    MultiValues v = b.values.multiDefaults;
    // The multi screen keeps its effect selector in a row of its own, 179, and has its own section
    // numbers.
    v[179] = 0; // FX1: Over Drive, multi section 12
    const auto view = multiSubsectionView(b.tables, v, 0, 3);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frameCaption, "FX1 Setting ");
    EXPECT_EQ(view->subsectCaption, "Over Drive");
    EXPECT_EQ(view->sect, 12);
    // Character rows of the name must not turn up as value rows.
    EXPECT_GE(view->first, firstValueRow);
}

TEST(ValueRules, BigSteps) {
    struct Case {
        int v, min, max;
        bool lower;
        std::optional<int> next;
    } cases[] = {
        {120, 0, 127, false, 125},
        {127, 0, 127, false, std::nullopt},
        {0, 0, 127, false, 20},
        {126, 0, 127, false, 127},
        {5, 0, 127, true, 0},
        {4, 0, 127, true, 3},
        {0, 0, 127, true, std::nullopt},
        {-80, -99, 99, true, -90},
        {0, 0, 1, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bigStep(c.v, c.min, c.max, c.lower), c.next) << c.v << " " << c.lower;
    }
}

// The position is scaled to a height of 285 before it is compared. A control 19 pixels high is 285
// twips at 15 twips per pixel, so pixel 8 falls at 120 and pixel 9 at 135.
TEST(ValueRules, LowerPartBeginsAt128Of285) {
    // At 285 units high: 127 is upper, 128 lower; at 19 pixels the share is the same.
    EXPECT_FALSE(isLowerPart(127, 285));
    EXPECT_TRUE(isLowerPart(128, 285));
    EXPECT_FALSE(isLowerPart(8, 19)); // 8 * 15 = 120 twips
    EXPECT_TRUE(isLowerPart(9, 19));  // 135 twips
    EXPECT_TRUE(isLowerPart(18, 19));
}

// From the maximum the value goes to the minimum, from a negative minimum to zero, and from
// anywhere else to the maximum.
TEST(ValueRules, ValueBoxDoubleClicksRunMaxMinZero) {
    struct Case {
        int v, min, max, next;
    } cases[] = {
        {10, -63, 63, 63}, {63, -63, 63, -63}, {-63, -63, 63, 0},  {0, -63, 63, 63},
        {99, 0, 99, 0},    {0, 0, 99, 99},     {50, 50, 100, 100}, {5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueBoxDoubleClick(c.v, c.min, c.max), c.next) << c.v;
    }
}

TEST(ValueRules, HardRowsKeepOnlyTheLoadedText) {
    EXPECT_TRUE(hardRowKeepsText("0", 0));
    EXPECT_TRUE(hardRowKeepsText("-12", -12));
    // The text is compared as written: "00" has the same value as 0 but is not the loaded text.
    EXPECT_FALSE(hardRowKeepsText("00", 0));
    EXPECT_FALSE(hardRowKeepsText("5", 0));
    EXPECT_FALSE(hardRowKeepsText("", 0));
}

TEST(ValueRules, TypeSelectorsAndTheirSubsections) {
    // The row that selects a type, paired with the subsection whose rows depend on it. Zero means
    // that nothing depends on the row.
    const std::pair<int, int> patch[] = {{174, 13}, {188, 16}, {359, 38}, {360, 40},
                                         {361, 42}, {175, 0},  {179, 0}};
    for (auto [p, s] : patch) {
        EXPECT_EQ(patchDependentSubsect(p), s) << p;
    }
    // The two screens number their rows separately: 179 selects a type here but not in a patch,
    // and 174 the other way round.
    const std::pair<int, int> multi[] = {{179, 3}, {180, 5}, {181, 7}, {174, 0}};
    for (auto [p, s] : multi) {
        EXPECT_EQ(multiDependentSubsect(p), s) << p;
    }
    for (int s : {2, 3, 4, 5, 34}) {
        EXPECT_TRUE(isEnvelopeSubsect(s)) << s;
    }
    for (int s : {1, 6, 33, 35}) {
        EXPECT_FALSE(isEnvelopeSubsect(s)) << s;
    }
}

TEST(FloatingSlider, PlaceAndSize) {
    // Link at 2760 twips: value at Min puts the thumb's x 90 left of the link;
    // at Max 1050 further.
    EXPECT_EQ(sliderLeft(2760, 0, 0, 99), 2670);
    // The thumb runs to the left as the value grows: 2670 - 1050 = 1620.
    EXPECT_EQ(sliderLeft(2760, 99, 0, 99), 1620);
    EXPECT_EQ(sliderLeft(2760, 0, -99, 99), 2145); // 2670 - 525
    // The slider stands 360 twips below its row.
    EXPECT_EQ(sliderTop(600, 0), 960);
    // Rows 14 and 29 each end a block of fifteen, so there the slider goes 360 above the row
    // instead.
    EXPECT_EQ(sliderTop(5640, 14), 5280);
    EXPECT_EQ(sliderTop(5640, 29), 5280);
    EXPECT_EQ(sliderTop(5280, 28), 5640);
    EXPECT_TRUE(sliderOpens(0, 1));
    // Equal limits leave nothing to slide, so the slider does not open.
    EXPECT_FALSE(sliderOpens(0, 0));
}

// The pointer's travel is 150 to 1200 with the middle at 675, and positions beyond either end are
// held there. From 661 to 689 the middle value is taken, so that zero is easy to hit in a range
// such as -99 to 99.
TEST(FloatingSlider, ValueFromThePointer) {
    struct Case {
        int x, min, max, value;
    } cases[] = {
        {150, 0, 99, 0},
        {1200, 0, 99, 99},
        {0, 0, 99, 0},
        {2000, 0, 99, 99},
        {661, -99, 99, 0},
        {689, -99, 99, 0},
        {675, -99, 99, 0},
        {660, -99, 99, -3},
        {690, -99, 99, 3},
        {150, -99, 99, -99},
        {1200, -99, 99, 99},
        // The middle of 0..127 is 63.5, which rounds to the even 64; inside the
        // snap 670 is the middle too, and 0.5 of 0..1 rounds to the even 0.
        {675, 0, 127, 64},
        {700, 0, 1, 1},
        {670, 0, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sliderValue(c.x, c.min, c.max), c.value) << c.x << " " << c.min << ".." << c.max;
    }
}

TEST(DecodeInfoOfTables, DestinationAndTimbreTables) {
    EXPECT_EQ(decodeInfoOf(11), DecodeInfo::destination);
    for (int t : {92, 93, 94}) {
        EXPECT_EQ(decodeInfoOf(t), DecodeInfo::timbre) << t;
    }
    // Table numbers next to the special ones, 10 and 12, 91 and 95, must carry no decoding of
    // their own.
    for (int t : {0, 10, 12, 91, 95}) {
        EXPECT_EQ(decodeInfoOf(t), DecodeInfo::none) << t;
    }
    // These rows fit blocks of 27 starting at row 17: row 73 is 56 rows in, past two whole blocks,
    // which gives timbre 3.
    const std::pair<int, int> rows[] = {{17, 1}, {19, 1},  {44, 2}, {73, 3},
                                        {98, 4}, {127, 5}, {154, 6}};
    for (auto [p, t] : rows) {
        EXPECT_EQ(timbreOfRow(p), t) << p;
    }
}

TEST(PatchGroups, NamesRangesAndSubsectionNames) {
    const Built& b = built();
    EditorState s;
    // The state starts empty; this call takes names and subsection ranges from the tables. Both
    // ends of a range belong to the group, so OSC covers 10 to 18.
    setUpGroups(s, b.tables);
    EXPECT_EQ(s.groupNames[0], "Common");
    EXPECT_EQ(s.groupNames[3], "OSC");
    EXPECT_EQ(s.groupNames[8], "Controls");
    EXPECT_EQ(s.groupFirstSubsect[3], 10);
    EXPECT_EQ(s.groupLastSubsect[3], 18);
    EXPECT_EQ(s.groupFirstSubsect[9], 1);
    EXPECT_EQ(s.groupLastSubsect[9], 5);
    EXPECT_EQ(s.groupLastSubsect[8], 50);
    EXPECT_EQ(s.subsectNames[1], "Patch Common");
    EXPECT_EQ(s.subsectNames[13], "OSC1 Setting");
}

TEST(FillDepth, GivenBackHoweverTheFillEnds) {
    EditorState s;
    try {
        FillDepthGuard outer(s);
        FillDepthGuard inner(s);
        EXPECT_EQ(s.fillDepth, 2);
        // Leaving by an exception destroys both guards, the inner first, and each gives back the
        // one level it added. A count left above 0 would make later code believe that a fill is
        // still running.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(s.fillDepth, 0);
}

} // namespace
} // namespace tw
