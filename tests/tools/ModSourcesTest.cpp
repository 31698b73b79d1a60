/*
 * Checks the list of modulation sources gathered from a patch's values: which rows it holds, how a
 * reset clears them, how they print, and how the scroll bar, value box and jump to a subsection
 * behave. The descriptive tables come from one shared model, while the patch values belong to each
 * test. collectModSources makes the rows; resetModSources and modSourcesPrintLines take such rows
 * together with the values they point into.
 */
#include "tools/ModSources.h"

#include "../model/BuiltModel.h"

#include <gtest/gtest.h>

#include <set>

namespace tw {
namespace {

const ModelTables& tables() {
    return test::builtModel().tables;
}

// Value tables a chooser row may use. Of these, the reset test expects just 32 and 74 on rows
// whose minimum is above zero.
bool isSourceTable(int table) {
    return table == 14 || table == 15 || table == 32 || table == 74;
}

TEST(ModSources, AnAllZeroPatchShowsNoSelectedSourceButEveryChooserUnderAll) {
    const PatchValues zero{};
    // The last argument picks between the selected sources and all of them. A value of 0 counts as
    // not selected.
    const ModSourceTable selected = collectModSources(tables(), zero, true);
    EXPECT_EQ(selected.heading, "Modulation sources selected in current patch");
    EXPECT_TRUE(selected.rows.empty());

    const ModSourceTable all = collectModSources(tables(), zero, false);
    EXPECT_EQ(all.heading, "All modulation sources");
    // Has to stop the test on failure, because rows 0 to 3 are read by index below.
    ASSERT_GT(all.rows.size(), 15u);
    std::set<int> seen;
    for (const ModSourceRow& r : all.rows) {
        EXPECT_TRUE(isSourceTable(r.table)) << r.param;
        EXPECT_GE(r.param, 1) << "a subsection without rows gave row " << r.param;
        EXPECT_TRUE(seen.insert(r.param).second) << "row " << r.param << " twice";
    }
    // Patch Common's retrigger controller comes first, then EG1's three.
    EXPECT_EQ(all.rows[0].param, 22);
    EXPECT_EQ(all.rows[0].sectionText, "Patch Common");
    EXPECT_EQ(all.rows[0].subsectText, "Patch Common");
    EXPECT_EQ(all.rows[0].paramName, "Retrigger Controller");
    EXPECT_EQ(all.rows[0].maximum, 45);
    EXPECT_EQ(all.rows[1].param, 40);
    EXPECT_EQ(all.rows[1].sectionText, "EG1");
    EXPECT_EQ(all.rows[1].table, 14);
    EXPECT_EQ(all.rows[1].maximum, 48);
    EXPECT_EQ(all.rows[2].param, 43);
    EXPECT_EQ(all.rows[3].param, 45);
}

TEST(ModSources, TypeSubsectionsNameTheSettingAndTheChosenType) {
    PatchValues v{};
    v[188] = 0; // OSC2 type 0: its section is position 64
    const ModSourceTable all = collectModSources(tables(), v, false);
    // Set inside the loop, so the test fails when no such row turns up instead of passing without
    // having compared a name.
    bool osc2 = false;
    for (const ModSourceRow& r : all.rows) {
        if (r.sectionText == "OSC2 Setting ") {
            osc2 = true;
            EXPECT_EQ(r.subsectText, tables().patchSections[64].Name);
        }
    }
    EXPECT_TRUE(osc2);
}

TEST(ModSources, ResetTurnsTheSourcesOffAndLeavesOnlyThoseWithAMinimumAboveZero) {
    PatchValues v = test::builtModel().values.patchDefaults;
    const ModSourceTable all = collectModSources(tables(), v, false);
    // Puts each listed source at its maximum, so the reset has something to undo.
    for (const ModSourceRow& r : all.rows) {
        v[static_cast<std::size_t>(r.param)] = static_cast<std::int16_t>(r.maximum);
    }
    v[41] = 50; // EG1's level intensity, behind its source at row 40
    resetModSources(tables(), all.rows, v);
    EXPECT_EQ(v[41], 0);
    // The reset leaves each source at its minimum. A minimum of 0 drops out of the selected list,
    // while a minimum of 1, say, still reads as a selected value and stays.
    const ModSourceTable selected = collectModSources(tables(), v, true);
    ASSERT_FALSE(selected.rows.empty());
    for (const ModSourceRow& r : selected.rows) {
        EXPECT_GT(r.minimum, 0) << r.param;
        EXPECT_TRUE(r.table == 32 || r.table == 74) << r.param;
        EXPECT_EQ(v[static_cast<std::size_t>(r.param)], r.minimum);
    }
}

TEST(ModSources, ScrollBarHiddenBelowFifteenRows) {
    struct Case {
        int rows;
        bool visible;
        int max;
        int large;
    };
    // From 15 rows on, the maximum is the row count minus 14: 20 rows give 6, 120 give 106. At 15
    // the bar shows although its range is just 1 to 1.
    const Case cases[] = {{0, false, 1, 1},
                          {14, false, 1, 1},
                          {15, true, 1, 14},
                          {20, true, 6, 14},
                          {120, true, 106, 14}};
    for (const Case& c : cases) {
        const ModScrollBar bar = modScrollBar(c.rows);
        EXPECT_EQ(bar.visible, c.visible) << c.rows;
        EXPECT_EQ(bar.minimum, 1);
        EXPECT_EQ(bar.maximum, c.max) << c.rows;
        EXPECT_EQ(bar.smallChange, 1);
        EXPECT_EQ(bar.largeChange, c.large) << c.rows;
    }
}

// The arguments are value, minimum and maximum. A value at the maximum or below the minimum goes
// to the minimum; one at the minimum or in between goes to the maximum.
TEST(ModSources, DoubleClickJumpsToTheMaximumOrBackToTheMinimum) {
    EXPECT_EQ(modValueBoxDoubleClick(48, 0, 48), 0);
    EXPECT_EQ(modValueBoxDoubleClick(10, 0, 48), 48);
    EXPECT_EQ(modValueBoxDoubleClick(-4, 0, 48), 0);
    EXPECT_EQ(modValueBoxDoubleClick(5, 1, 5), 1);
    EXPECT_EQ(modValueBoxDoubleClick(1, 1, 5), 5);
}

TEST(ModSources, GoToMapsEveryRowToTheSubsectionShowingIt) {
    struct Case {
        int param;
        int subsect;
    };
    // Several pairs hold both ends of a block of rows: 1003 still maps to 38 and 1004 already to
    // 42.
    const Case cases[] = {{22, 1},    {40, 2},    {464, 13},  {754, 13},  {800, 38},  {1003, 38},
                          {1004, 42}, {1039, 42}, {1040, 16}, {1191, 16}, {1192, 40}, {1343, 40}};
    for (const Case& c : cases) {
        EXPECT_EQ(modSourceSubsection(tables(), c.param), c.subsect) << c.param;
    }
}

TEST(ModSources, PrintLinesPutTheModulatorInColumn68) {
    PatchValues v{};
    v[40] = 3;
    ModSourceTable table;
    table.heading = "All modulation sources";
    table.rows.push_back({"EG1", "EG1", "EG Level Mod Sce", 40, 0, 48, 0});
    const auto lines = modSourcesPrintLines("Init Prog       ", table, v);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Init Prog       ");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "All modulation sources");
    EXPECT_EQ(lines[3], "");
    // find counts from 0, so 67 is column 68. Three texts 20 wide, each with a blank after it,
    // take 63 columns; the value, 3 wide, and its blank take 4 more.
    EXPECT_EQ(lines[4].find("Modulator"), 67u);
    EXPECT_EQ(lines[4].substr(0, 21), "Section              ");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6].substr(0, 67), std::string("EG1") + std::string(17, ' ') + " EG1" +
                                          std::string(17, ' ') + " EG Level Mod Sce    " + "   3 ");
    EXPECT_EQ(lines[6].size(), 87u);
}

TEST(ModSources, CaptionTrimsThePatchName) {
    EXPECT_EQ(modSourcesCaption("Init Prog       "), "Modulation sources [Init Prog]");
}

} // namespace
} // namespace tw
