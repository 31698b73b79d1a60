/*
 * Checks the sets of parameter values a freshly built model starts with, and the operations that
 * copy one set over another. The default tests read the model through built(), a const reference,
 * and compare its sets with fixed numbers, with the parameter tables' ranges, or with other rows
 * that must hold the same values. The copy tests work on their own ValueSets, so they can change
 * it freely. There each set is filled with a distinct mark, one operation runs, and the marks show
 * what moved. Rows count from 1, so the row loops pass over index 0.
 */
#include "BuiltModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tw {
namespace {

using Built = test::BuiltModel;
const Built& built() {
    return test::builtModel();
}

// Reads one character code from each of rows 1 to 16, so a set needs at least 17 elements.
// Trailing blanks stay in the result, and an expected name must be padded to 16: "Init Multi" is
// 10 characters and 6 blanks.
template <std::size_t N> std::string nameOf(const std::array<std::int16_t, N>& values) {
    std::string name;
    for (int i = 1; i <= 16; ++i) {
        name += static_cast<char>(values[i]);
    }
    return name;
}

TEST(Defaults, NamesOfTheNewItems) {
    const ValueSets& v = built().values;
    EXPECT_EQ(nameOf(v.patchDefaults), "Init Patch      ");
    EXPECT_EQ(nameOf(v.multiDefaults), "Init Multi      ");
    EXPECT_EQ(nameOf(v.arpDefaults), "Init Pattern    ");
}

// N is deduced from both arrays, so a table and a value set of different lengths do not compile.
// The checks are not fatal, so one run reports every row that is out of range. Both limits are
// inclusive.
template <std::size_t N>
void expectInRange(const std::array<ParamDef, N>& params, const std::array<std::int16_t, N>& values,
                   const char* what) {
    for (std::size_t r = 1; r < N; ++r) {
        EXPECT_GE(values[r], params[r].Min) << what << " row " << r;
        EXPECT_LE(values[r], params[r].Max) << what << " row " << r;
    }
}

TEST(Defaults, EveryDefaultLiesInItsRowsRange) {
    const Built& b = built();
    expectInRange(b.tables.patchParams, b.values.patchDefaults, "patch");
    expectInRange(b.tables.multiParams, b.values.multiDefaults, "multi");
    expectInRange(b.tables.arpParams, b.values.arpDefaults, "pattern");
}

// A table name other than "patch" or "multi" reads the pattern defaults, so a new case needs the
// exact spelling. The row is used as the array index as it stands, with no bounds check.
struct DefaultCase {
    const char* table;
    int row;
    int value;
};

TEST(Defaults, SingleRows) {
    const DefaultCase cases[] = {
        {"patch", 31, 0},     {"patch", 603, -1},  {"patch", 164, -2}, {"patch", 23, 1},
        {"patch", 21, 2},     {"patch", 174, 0},   {"patch", 359, 2},  {"patch", 360, 6},
        {"patch", 884, 37},   {"patch", 1276, 25}, {"patch", 755, 0},  {"patch", 1343, 0},
        {"patch", 1335, 175}, {"multi", 19, 3},    {"multi", 100, 3},  {"multi", 127, 0},
        {"multi", 154, 0},    {"multi", 548, 37},  {"multi", 187, -2}, {"multi", 221, 75},
        {"multi", 179, 2},    {"multi", 180, 6},   {"multi", 212, 17}, {"pattern", 17, 5},
        {"pattern", 22, 128}, {"pattern", 30, 36}, {"pattern", 41, 0}, {"pattern", 255, 128},
        {"pattern", 256, 80},
    };
    const ValueSets& v = built().values;
    for (const DefaultCase& c : cases) {
        // A string_view makes the == below compare characters; on the plain pointers it would
        // compare addresses.
        const std::string_view t = c.table;
        const int got = t == "patch"   ? v.patchDefaults[c.row]
                        : t == "multi" ? v.multiDefaults[c.row]
                                       : v.arpDefaults[c.row];
        EXPECT_EQ(got, c.value) << c.table << " row " << c.row;
    }
}

// Every multi patch starts alike, found here by the rows' names.
TEST(Defaults, MultiPatchesStartAlike) {
    const Built& b = built();
    // The names must match the table's exactly, including the blank that ends "Detune ", "Panpot
    // ", "Damper " and "Others ". They cover 24 of a patch's 27 rows. One row left out is the
    // third, which differs between patches: SingleRows expects 3 in rows 19 and 100 but 0 in rows
    // 127 and 154.
    const std::pair<const char*, int> byName[] = {
        {"Patch Bank", 0},
        {"Patch Number", 0},
        {"Transpose", 0},
        {"Detune ", 0},
        {"Scale Select", 1},
        {"Arpeggiator", 1},
        {"Output Level", 128},
        {"Panpot ", 128},
        {"Effect Send", 101},
        {"Key Zone Top", 127},
        {"Key Zone Bottom", 0},
        {"Velocity Zone Top", 127},
        {"Velocity Zone Bottom", 1},
        {"MIDI Channel", 16},
        {"Program Change", 1},
        {"Pitch Bend", 2},
        {"After Touch", 1},
        {"Modulation Wheel", 1},
        {"X-Y Pad Controller", 1},
        {"Damper ", 1},
        {"Portamento SW", 1},
        {"Realtime Edit", 1},
        {"Performance Edit", 0},
        {"Others ", 1},
    };
    for (int patch = 1; patch <= 6; ++patch) {
        // Each patch takes 27 rows, beginning at row 17: patch 1 has rows 17 to 43, patch 2 starts
        // at 44, and patch 6 has rows 152 to 178.
        const int first = 17 + 27 * (patch - 1);
        for (auto [name, value] : byName) {
            // Counting the matches catches a name that is misspelt or missing, which would
            // otherwise compare nothing and pass, and a name that occurs twice in one patch.
            int found = 0;
            for (int r = first; r < first + 27; ++r) {
                if (b.tables.multiParams[r].Name == name) {
                    EXPECT_EQ(b.values.multiDefaults[r], value)
                        << name << " of multi patch " << patch;
                    ++found;
                }
            }
            EXPECT_EQ(found, 1) << name;
        }
    }
}

TEST(Defaults, OscTwoAndFxTwoFollowTheirFirstPartners) {
    const PatchValues& d = built().values.patchDefaults;
    // Rows 464 to 615 pair with rows 1040 to 1191.
    for (int r = 464; r <= 615; ++r) {
        EXPECT_EQ(d[r + 576], d[r]) << r;
    }
    // FX2 leaves the 4 Band PEQ and some Chorus rows plain, and its Chorus
    // "LFO Freq" is 25.
    for (int r = 800; r <= 951; ++r) {
        // Rows 800 to 951 pair with rows 1192 to 1343.
        const int fx2 = r + 392;
        if (r >= 828 && r <= 843) {
            // A plain row holds 0, or its minimum where that is above 0: a minimum of 1 gives 1, a
            // minimum of -12 gives 0. This branch covers rows 1220 to 1235.
            EXPECT_EQ(d[fx2], std::max<int>(built().tables.patchParams[fx2].Min, 0)) << fx2;
        } else if (fx2 == 1286 || fx2 == 1287 || fx2 == 1289 || fx2 == 1290 || fx2 == 1291) {
            // Row 1288 lies between these plain rows but is not one of them, so it must still
            // equal its partner, row 896.
            EXPECT_EQ(d[fx2], std::max<int>(built().tables.patchParams[fx2].Min, 0)) << fx2;
        } else if (fx2 != 1276) {
            // Row 1276 is passed over because it differs from its partner on purpose: SingleRows
            // expects 25 there and 37 in row 884.
            EXPECT_EQ(d[fx2], d[r]) << fx2;
        }
    }
    // The multiset's effects take the patch's FX1 and master effect defaults.
    const MultiValues& m = built().values.multiDefaults;
    // Takes patch rows 800 to 1039.
    for (int r = 224; r <= 463; ++r) {
        EXPECT_EQ(m[r], d[r + 576]) << r;
    }
    // Takes patch rows 800 to 951 a second time, so both effect blocks follow FX1 and not FX2.
    // Multi row 548, for example, matches patch row 884, which is 37, and not the 25 of row 1276.
    for (int r = 464; r <= 615; ++r) {
        EXPECT_EQ(m[r], d[r + 336]) << r;
    }
}

TEST(ValueSets, AfterStartUpCurrentLoadedAndLastAreTheDefaults) {
    const ValueSets& v = built().values;
    EXPECT_EQ(v.patchCurrent, v.patchDefaults);
    EXPECT_EQ(v.patchLoaded, v.patchDefaults);
    EXPECT_EQ(v.patchLast, v.patchDefaults);
    EXPECT_EQ(v.multiCurrent, v.multiDefaults);
    EXPECT_EQ(v.multiLoaded, v.multiDefaults);
    EXPECT_EQ(v.multiLast, v.multiDefaults);
    EXPECT_EQ(v.arpCurrent, v.arpDefaults);
    EXPECT_EQ(v.arpLoaded, v.arpDefaults);
    EXPECT_EQ(v.arpLast, v.arpDefaults);
    // An array made with empty braces is all zeros. At start-up the previously loaded sets are
    // therefore still blank, although the loaded sets already hold the defaults.
    EXPECT_EQ(v.patchPrevLoaded, PatchValues{});
    EXPECT_EQ(v.multiPrevLoaded, MultiValues{});
    EXPECT_EQ(v.arpPrevLoaded, ArpValues{});
    EXPECT_EQ(v.patchUser, PatchValues{});
}

// Marks each set of every item with its own value, so a copy shows which set
// went where.
ValueSets markedSets() {
    // The tens digit of a mark tells the item (0 patch, 1 multi, 2 pattern) and the units digit
    // the set. A 15 found in multiLast therefore means that the current multi was copied there.
    // The two step numbers differ too, so the direction of their copy shows.
    ValueSets v;
    const auto mark = [](auto& set, std::int16_t value) { set.fill(value); };
    mark(v.patchDefaults, 1), mark(v.patchPrevLoaded, 2), mark(v.patchLoaded, 3),
        mark(v.patchLast, 4);
    mark(v.patchCurrent, 5), mark(v.patchUser, 6);
    mark(v.multiDefaults, 11), mark(v.multiPrevLoaded, 12), mark(v.multiLoaded, 13),
        mark(v.multiLast, 14);
    mark(v.multiCurrent, 15), mark(v.multiUser, 16);
    mark(v.arpDefaults, 21), mark(v.arpPrevLoaded, 22), mark(v.arpLoaded, 23), mark(v.arpLast, 24);
    mark(v.arpCurrent, 25);
    v.arpStepNum = 7;
    v.lastStepNum = 30;
    return v;
}

// The marks after an operation: defaults, prevLoaded, loaded, last, current.
using Marks = std::array<int, 5>;
// Row 1 can stand for the whole set because markedSets() fills a set with a single value. That a
// copy reaches every row is checked by CopiesTakeEveryRow.
template <typename Set>
Marks marksOf(const Set& d, const Set& p, const Set& l, const Set& la, const Set& c) {
    return {d[1], p[1], l[1], la[1], c[1]};
}

// A case states the expected marks of all three items, not just the one it copies, so a copy that
// spills into another item fails.
struct CopyCase {
    const char* what;
    void (ValueSets::*op)(int);
    // Held as a plain int so that a case can also pass a number that is no kind at all, such as
    // -1.
    int kind;
    Marks patch, multi, arp;
    int stepNum, lastStepNum;
};

TEST(ValueSets, CopiesMoveOneItemsSetOnly) {
    const Marks patch0 = {1, 2, 3, 4, 5}, multi0 = {11, 12, 13, 14, 15},
                arp0 = {21, 22, 23, 24, 25};
    // updatePrevLoaded copies the current set, not the loaded one: in the patch case mark 5
    // replaces 2 while 3 stays put. For a pattern, updateLast also copies arpStepNum to
    // lastStepNum (30 becomes 7), and updateCurrentLast copies it back (7 becomes 30). The other
    // pattern cases leave both numbers alone. Bank kinds, kindNone and -1 must change nothing.
    const CopyCase cases[] = {
        {"updateLast patch",
         &ValueSets::updateLast,
         kindPatch,
         {1, 2, 3, 5, 5},
         multi0,
         arp0,
         7,
         30},
        {"updateLast multi",
         &ValueSets::updateLast,
         kindMultiset,
         patch0,
         {11, 12, 13, 15, 15},
         arp0,
         7,
         30},
        {"updateLast pattern",
         &ValueSets::updateLast,
         kindArpPattern,
         patch0,
         multi0,
         {21, 22, 23, 25, 25},
         7,
         7},
        {"updatePrevLoaded patch",
         &ValueSets::updatePrevLoaded,
         kindPatch,
         {1, 5, 3, 4, 5},
         multi0,
         arp0,
         7,
         30},
        {"updatePrevLoaded pattern",
         &ValueSets::updatePrevLoaded,
         kindArpPattern,
         patch0,
         multi0,
         {21, 25, 23, 24, 25},
         7,
         30},
        {"updateLoaded multi",
         &ValueSets::updateLoaded,
         kindMultiset,
         patch0,
         {11, 12, 15, 14, 15},
         arp0,
         7,
         30},
        {"updateCurrentLast patch",
         &ValueSets::updateCurrentLast,
         kindPatch,
         {1, 2, 3, 4, 4},
         multi0,
         arp0,
         7,
         30},
        {"updateCurrentLast pattern",
         &ValueSets::updateCurrentLast,
         kindArpPattern,
         patch0,
         multi0,
         {21, 22, 23, 24, 24},
         30,
         30},
        {"updateCurrentDefaults multi",
         &ValueSets::updateCurrentDefaults,
         kindMultiset,
         patch0,
         {11, 12, 13, 14, 11},
         arp0,
         7,
         30},
        {"updateCurrentDefaults pattern",
         &ValueSets::updateCurrentDefaults,
         kindArpPattern,
         patch0,
         multi0,
         {21, 22, 23, 24, 21},
         7,
         30},
        {"updateLast bank A", &ValueSets::updateLast, kindBankA, patch0, multi0, arp0, 7, 30},
        {"updateCurrentLast arp bank", &ValueSets::updateCurrentLast, kindArpBank, patch0, multi0,
         arp0, 7, 30},
        {"updateLoaded none", &ValueSets::updateLoaded, kindNone, patch0, multi0, arp0, 7, 30},
        {"updateCurrentDefaults -1", &ValueSets::updateCurrentDefaults, -1, patch0, multi0, arp0, 7,
         30},
    };
    for (const CopyCase& c : cases) {
        // Fresh marks for each case, so that no copy carries over into the next one.
        ValueSets v = markedSets();
        (v.*c.op)(c.kind);
        // The checks below are shared by all cases; the trace adds the case's name to a failure.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            marksOf(v.patchDefaults, v.patchPrevLoaded, v.patchLoaded, v.patchLast, v.patchCurrent),
            c.patch);
        EXPECT_EQ(
            marksOf(v.multiDefaults, v.multiPrevLoaded, v.multiLoaded, v.multiLast, v.multiCurrent),
            c.multi);
        EXPECT_EQ(marksOf(v.arpDefaults, v.arpPrevLoaded, v.arpLoaded, v.arpLast, v.arpCurrent),
                  c.arp);
        // The user sets are not part of Marks, and no operation here may touch them.
        EXPECT_EQ(v.patchUser[1], 6);
        EXPECT_EQ(v.multiUser[1], 16);
        EXPECT_EQ(v.arpStepNum, c.stepNum);
        EXPECT_EQ(v.lastStepNum, c.lastStepNum);
    }
}

TEST(ValueSets, CopiesTakeEveryRow) {
    ValueSets v;
    // Each row holds its own number, so a copy that stops early or is shifted by a row is noticed,
    // which equal marks could not show.
    for (std::size_t r = 1; r < v.patchCurrent.size(); ++r) {
        v.patchCurrent[r] = static_cast<std::int16_t>(r);
    }
    v.updateLoaded(kindPatch);
    EXPECT_EQ(v.patchLoaded, v.patchCurrent);
}

TEST(ValueSets, LastThenCurrentLastGivesBackThePatternAndItsStep) {
    // A copy, because the edits below must not reach the model the other tests read.
    ValueSets v = built().values;
    v.arpCurrent[30] = 12;
    v.arpStepNum = 9;
    v.updateLast(kindArpPattern);
    // Taken after updateLast and before the next edits, so it equals what arpLast should now hold,
    // with 12 in row 30.
    const ArpValues before = v.arpCurrent;
    // One row that was already edited, one that was not, and the step number all change, so the
    // restore has to bring back the whole state and not just a single row.
    v.arpCurrent[30] = 3;
    v.arpCurrent[45] = 1;
    v.arpStepNum = 2;
    v.updateCurrentLast(kindArpPattern);
    EXPECT_EQ(v.arpCurrent, before);
    EXPECT_EQ(v.arpStepNum, 9);
}

} // namespace
} // namespace tw
