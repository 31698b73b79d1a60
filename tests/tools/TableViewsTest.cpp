/*
 * Drives the table viewer without a window: doSetup picks a mode, search narrows the rows, and the
 * scroll range, captions and ten visible lines are read back. The three kinds of view share one
 * set of tables built for the whole suite, while each test makes its own views. Expected counts
 * come partly from fixed row ranges and partly from walking the tables.
 */
#include "tools/TableViews.h"

#include "model/ValueSets.h"

#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

struct TableViewsTest : ::testing::Test {
    static void SetUpTestSuite() {
        // Built once for the suite. The value sets are needed just to run doInitTables and go away
        // afterwards; the tables stay until the suite ends.
        tables = std::make_unique<ModelTables>();
        auto values = std::make_unique<ValueSets>();
        doInitTables(*tables, *values);
    }
    static void TearDownTestSuite() { tables.reset(); }
    static inline std::unique_ptr<ModelTables> tables;

    // The boxes of the parameter view by column name.
    static std::vector<std::string> boxes(std::initializer_list<std::pair<int, std::string>> set) {
        // One box per column, 11 in all, matching cID = 0 to cH = 10. Columns not named stay empty
        // and take no part in a search.
        std::vector<std::string> b(11);
        for (const auto& [column, text] : set) {
            b[static_cast<std::size_t>(column)] = text;
        }
        return b;
    }
    enum { cID, cName, cSect, cSubS, cTable, cMin, cMax, cStartB, cEndB, cF, cH };
};

TEST_F(TableViewsTest, ModesCaptionsAndScrollRanges) {
    TableView v(*tables, TableKind::parameters);
    struct Case {
        int mode;
        const char* caption;
        int min, max;
    };
    // The maximum is the last row minus 9, so that ten lines still fit: patch rows end at 463 and
    // give 454, FX1 rows end at 1003 and give 994.
    const Case cases[] = {
        {0, "Patch-OSC-FX parameters", 1, 1334}, {1, "Patch parameters", 1, 454},
        {2, "OSC1 parameters", 464, 745},        {3, "OSC2 parameters", 1040, 1182},
        {4, "FX1 parameters", 800, 994},         {5, "FX2 parameters", 1192, 1334},
        {6, "Master FX parameters", 1004, 1030}, {10, "Multi parameters", 1, 606},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(v.doSetup(c.mode));
        EXPECT_EQ(v.caption(), c.caption);
        EXPECT_EQ(v.scrollMin(), c.min) << c.mode;
        EXPECT_EQ(v.scrollMax(), c.max) << c.mode;
        EXPECT_EQ(v.largeChange(), 10);
        EXPECT_EQ(v.helpContext(), c.mode < 10 ? 360 : 365);
    }
    EXPECT_FALSE(v.doSetup(7));

    TableView s(*tables, TableKind::sections);
    ASSERT_TRUE(s.doSetup(1));
    EXPECT_EQ(s.caption(), "Patch: Sections");
    EXPECT_EQ(s.scrollMax(), 74);
    ASSERT_TRUE(s.doSetup(2));
    EXPECT_EQ(s.scrollMax(), 31);
    EXPECT_EQ(s.helpContext(), 375);
    TableView ss(*tables, TableKind::subsections);
    ASSERT_TRUE(ss.doSetup(1));
    EXPECT_EQ(ss.caption(), "Patch: SubSections");
    EXPECT_EQ(ss.scrollMax(), 129);
    ASSERT_TRUE(ss.doSetup(2));
    EXPECT_EQ(ss.scrollMax(), 42);
    EXPECT_EQ(ss.helpContext(), 385);
}

TEST_F(TableViewsTest, RowsShowTheFieldsAndTheFlags) {
    TableView v(*tables, TableKind::parameters);
    v.doSetup(1);
    // The argument is the row shown on top, so the tenth line is 28 + 9 = 37.
    const auto lines = v.lines(28);
    const ParamDef& p = tables->patchParams[28];
    EXPECT_EQ(lines[0].cells[cID], "28");
    EXPECT_EQ(lines[0].cells[cName], p.Name);
    EXPECT_EQ(lines[0].cells[cStartB], std::to_string(p.StartB));
    EXPECT_EQ(lines[0].cells[cF], tables->patchFirm[28] ? "Y" : "");
    EXPECT_EQ(lines[9].cells[cID], "37");
}

TEST_F(TableViewsTest, SearchesMatchAnyFilledBox) {
    TableView v(*tables, TableKind::parameters);
    v.doSetup(0);
    v.search(boxes({{cID, "500"}}));
    // An ID box matches that number and all above it: rows 500 to 1343.
    EXPECT_EQ(v.matchCount(), 1343 - 499);

    int cutoffBefore = 0;
    for (int n = 1; n < 500; ++n) {
        std::string name = tables->patchParams[static_cast<std::size_t>(n)].Name;
        for (char& ch : name) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        // Adds 1 for a match. Just the rows below 500 are counted, since those from 500 on already
        // match by ID and a row must not count twice.
        cutoffBefore += name.find("cutoff") != std::string::npos;
    }
    // Without a hit below 500 the next search would give the same count as the last and show
    // nothing about combining boxes.
    ASSERT_GT(cutoffBefore, 0);
    // Neither the capitals nor the trailing blanks keep this from matching.
    v.search(boxes({{cID, "500"}, {cName, "CutOff  "}}));
    EXPECT_EQ(v.matchCount(), 1343 - 499 + cutoffBefore);

    v.search(boxes({{cF, "y"}}));
    EXPECT_EQ(v.matchCount(), 473);
    v.doSetup(10);
    v.search(boxes({{cF, "y"}}));
    EXPECT_EQ(v.matchCount(), 0);
    v.search(boxes({{cH, "Y"}}));
    EXPECT_EQ(v.matchCount(), 24);

    // Only the rows of the mode: FX1 never lists row 1.
    v.doSetup(4);
    v.search(boxes({{cID, "1"}}));
    // All of FX1's rows, 800 to 1003, have an ID of at least 1, which makes 204.
    EXPECT_EQ(v.matchCount(), 204);
    EXPECT_EQ(v.lines(1)[0].cells[cID], "800");

    // A letter compares as 0.
    v.doSetup(1);
    int minZero = 0;
    for (int n = 1; n <= 463; ++n) {
        minZero += tables->patchParams[static_cast<std::size_t>(n)].Min == 0;
    }
    v.search(boxes({{cMin, "x"}}));
    EXPECT_EQ(v.matchCount(), minZero);
}

TEST_F(TableViewsTest, FewOrNoMatchesAndEmptyBoxes) {
    TableView v(*tables, TableKind::parameters);
    v.doSetup(0);
    v.search(boxes({{cName, "no such name at all"}}));
    EXPECT_EQ(v.matchCount(), 0);
    EXPECT_EQ(v.scrollMin(), 1);
    // With no match the range shrinks to 1 to 1, and the lines come back blank rather than
    // missing.
    EXPECT_EQ(v.scrollMax(), 1);
    for (const ViewRow& r : v.lines(1)) {
        EXPECT_EQ(r.cells[cID], "");
        EXPECT_EQ(r.cells[cName], "");
    }

    v.search(boxes({{cName, "Scale Key"}}));
    ASSERT_GE(v.matchCount(), 1);
    // Fewer than ten matches are needed for the tenth line to be blank below.
    ASSERT_LT(v.matchCount(), 10);
    EXPECT_EQ(v.largeChange(), 1);
    EXPECT_EQ(v.lines(1)[0].cells[cID], "28");
    EXPECT_EQ(v.lines(1)[9].cells[cID], "");

    // A search with all boxes empty drops the match list and brings back the full range of the
    // mode.
    v.search(boxes({}));
    EXPECT_FALSE(v.showMatches());
    EXPECT_EQ(v.scrollMax(), 1334);
}

TEST_F(TableViewsTest, SectionViewsMatchTheirPositionsAndFields) {
    TableView s(*tables, TableKind::sections);
    s.doSetup(1);
    std::vector<std::string> b(5);
    b[0] = "80"; // No: positions 80 and up
    // No works like the ID box above: positions 80 to 83 match.
    s.search(b);
    EXPECT_EQ(s.matchCount(), 4);
    EXPECT_EQ(s.lines(1)[0].cells[0], "80");
    EXPECT_EQ(s.lines(1)[0].cells[1], std::to_string(tables->patchSections[80].ID));

    TableView ss(*tables, TableKind::subsections);
    ss.doSetup(1);
    std::vector<std::string> sb(6);
    // Unlike the position, this column matches by equality, so the expected count is taken by
    // comparing each subsection with number 13.
    sb[3] = std::to_string(tables->patchSubsections[13].Sect); // the Sect column
    ss.search(sb);
    int same = 0;
    for (int n = 1; n <= patchSubsectionCount; ++n) {
        same += tables->patchSubsections[static_cast<std::size_t>(n)].Sect ==
                tables->patchSubsections[13].Sect;
    }
    EXPECT_EQ(ss.matchCount(), same);
}

} // namespace
} // namespace tw
