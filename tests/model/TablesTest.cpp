/*
 * Checks the tables that say where each value of a patch, multiset or pattern sits in its data
 * image, and the lookups and start-up routine built on them. The parameter tests hold the rows to
 * the image: which byte and bits a row covers, which rows may overlap and which are moved copies
 * of others. The section tests then check the row ranges kept for sections and subsections, and
 * the lookup tests check how a selector value picks one of several sections. The table tests read
 * one shared build, while the two start-up tests run doInitTables on models of their own.
 */
#include "BuiltModel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tw {
namespace {

using Built = test::BuiltModel;
// The tables are read-only once built, so the tests share one build.
const Built& built() {
    return test::builtModel();
}
const ModelTables& tables() {
    return built().tables;
}

// Turns arrays of different lengths into one type, so that a single loop can walk all three
// tables. The span only points at the array, which must outlive it.
template <std::size_t N> std::span<const ParamDef> rowsOf(const std::array<ParamDef, N>& a) {
    return {a.data(), a.size()};
}

struct TableCase {
    const char* name;
    std::span<const ParamDef> rows;
    // The size of the data image in bytes. The three sizes differ, so the tests also use it to
    // tell which table a case holds.
    int imageSize;
};

std::vector<TableCase> allTables() {
    const ModelTables& t = tables();
    return {{"patch", rowsOf(t.patchParams), patchDataSize},
            {"multi", rowsOf(t.multiParams), multiDataSize},
            {"pattern", rowsOf(t.arpParams), arpDataSize}};
}

// Patch rows 755 to 799 are placeholders with no place in the image: their bits are all 0, so the
// field checks would fail on them.
bool isPlaceholder(const TableCase& c, int row) {
    return c.imageSize == patchDataSize && row >= 755 && row <= 799;
}

TEST(ParamTables, IdEqualsIndexAndRowZeroIsUntouched) {
    for (const TableCase& c : allTables()) {
        SCOPED_TRACE(c.name);
        // Row 0 is left at its defaults because row numbers start at 1, which lets 0 mean that
        // there is no row.
        EXPECT_EQ(c.rows[0].ID, 0);
        EXPECT_EQ(c.rows[0].Name, "");
        EXPECT_EQ(c.rows[0].EndB, 0);
        for (std::size_t r = 1; r < c.rows.size(); ++r) {
            // Code that indexes a table by parameter ID relies on this equality; a missing or
            // doubled row would shift every later one.
            ASSERT_EQ(c.rows[r].ID, static_cast<int>(r));
        }
    }
    // Each size is the number of parameters plus the unused row 0.
    EXPECT_EQ(tables().patchParams.size(), 1344u);
    EXPECT_EQ(tables().multiParams.size(), 616u);
    EXPECT_EQ(tables().arpParams.size(), 257u);
}

TEST(ParamTables, FieldsLieInOneByteOfTheImageAndFitTheirRange) {
    // The one exception the instrument's data holds: the first reserved row of
    // each multi patch is a single bit with the range -99..99.
    const std::set<int> multiOneBitReserved = {42, 69, 96, 123, 150, 177};
    for (const TableCase& c : allTables()) {
        SCOPED_TRACE(c.name);
        for (int r = 1; r < static_cast<int>(c.rows.size()); ++r) {
            if (isPlaceholder(c, r)) {
                continue;
            }
            const ParamDef& p = c.rows[static_cast<std::size_t>(r)];
            SCOPED_TRACE(r);
            ASSERT_LE(p.StartB, p.EndB);
            // Bits are numbered so that byte n of the image holds bits 8n to 8n+7. Patch row 31
            // has bits 208 to 215, which is the whole of byte 26; a field that crossed into the
            // next byte would give two different quotients.
            ASSERT_EQ(p.StartB / 8, p.EndB / 8);
            // Image bytes count from 1, so no field may start below bit 8.
            ASSERT_GE(p.StartB / 8, 1);
            ASSERT_LE(p.StartB / 8, c.imageSize);
            const int width = p.EndB - p.StartB + 1;
            ASSERT_LE(p.Min, p.Max);
            // These rows skip the range check below, because the range -99 to 99 could never fit
            // one bit.
            if (c.imageSize == multiDataSize && multiOneBitReserved.count(r)) {
                EXPECT_EQ(p.Name, "reserved");
                EXPECT_EQ(width, 1);
                continue;
            }
            if (p.Min < 0) {
                // A negative value v is held as v + 256.
                EXPECT_EQ(width, 8);
                EXPECT_GE(p.Min, -255);
                EXPECT_LE(p.Max, 255);
            } else {
                // An unsigned field of w bits holds at most 2^w - 1. The MIDI channel has bits 232
                // to 236, so its five bits reach 31 and its maximum of 16 fits.
                EXPECT_LT(p.Max, 1 << width);
            }
        }
    }
}

TEST(ParamTables, NameRowsAreWholeBytesOneToSixteen) {
    for (const TableCase& c : allTables()) {
        SCOPED_TRACE(c.name);
        for (int r = 1; r <= 16; ++r) {
            // The 16 name characters open all three images, one byte each and in order, with the
            // printable ASCII codes from 32 up as their range.
            const ParamDef& p = c.rows[static_cast<std::size_t>(r)];
            EXPECT_EQ(p.Table, 16);
            EXPECT_EQ(p.Min, 32);
            EXPECT_EQ(p.Max, 127);
            EXPECT_EQ(p.StartB, 8 * r);
            EXPECT_EQ(p.EndB, 8 * r + 7);
        }
    }
}

using Ranges = std::vector<std::pair<int, int>>;

std::set<int> bytesOf(std::span<const ParamDef> rows, int first, int last) {
    std::set<int> bytes;
    for (int r = first; r <= last; ++r) {
        // The first bit is enough to find the byte, because an earlier test holds each field to a
        // single byte. Rows that share a byte collapse into one entry of the set.
        bytes.insert(rows[static_cast<std::size_t>(r)].StartB / 8);
    }
    return bytes;
}

std::set<int> expand(const Ranges& ranges) {
    std::set<int> out;
    for (auto [a, b] : ranges) {
        // Both ends of a range belong to it, so {434, 434} stands for one byte.
        for (int i = a; i <= b; ++i) {
            out.insert(i);
        }
    }
    return out;
}

// A run of rows, both ends included, and the exact set of image bytes that the run must touch,
// with none missing and none extra.
struct GroupCase {
    const char* table;
    int firstRow;
    int lastRow;
    Ranges bytes;
};

TEST(ParamTables, EachGroupCoversItsBytesOfTheImage) {
    // Runs of type-dependent rows cover few bytes with many rows: patch rows 464 to 754 all lie in
    // bytes 169 to 206, since the rows of the different types are laid over each other.
    const GroupCase cases[] = {
        {"patch",
         1,
         463,
         {{1, 168}, {207, 220}, {259, 411}, {434, 434}, {457, 457}, {476, 489}, {497, 576}}},
        {"patch", 464, 754, {{169, 206}}},
        {"patch", 800, 1003, {{412, 431}}},
        {"patch", 1004, 1039, {{458, 471}}},
        {"patch", 1040, 1191, {{221, 252}}},
        {"patch", 1192, 1343, {{435, 454}}},
        {"multi", 1, 16, {{1, 16}}},
        {"multi", 17, 178, {{17, 112}}},
        {"multi", 179, 179, {{113, 113}}},
        {"multi", 180, 180, {{136, 136}}},
        {"multi", 181, 181, {{159, 159}}},
        {"multi", 182, 185, {{178, 181}}},
        {"multi", 186, 193, {{182, 186}}},
        {"multi", 194, 203, {{187, 196}}},
        {"multi", 204, 211, {{197, 200}}},
        {"multi", 212, 223, {{201, 208}}},
        {"multi", 224, 427, {{114, 133}}},
        {"multi", 428, 463, {{160, 173}}},
        {"multi", 464, 615, {{137, 156}}},
        {"pattern", 1, 256, {{1, 256}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.firstRow));
        // As a string_view the name is compared by its text; comparing the char pointers would
        // compare addresses.
        const std::string_view name = c.table;
        const std::span<const ParamDef> rows = name == "patch"   ? rowsOf(tables().patchParams)
                                               : name == "multi" ? rowsOf(tables().multiParams)
                                                                 : rowsOf(tables().arpParams);
        EXPECT_EQ(bytesOf(rows, c.firstRow, c.lastRow), expand(c.bytes));
    }
    // The set comparison above ignores order, so this adds that pattern row r is byte r itself.
    for (int r = 1; r <= 256; ++r) {
        EXPECT_EQ(tables().arpParams[static_cast<std::size_t>(r)].StartB, 8 * r);
    }
}

// Within one type no two rows share a bit, nor a type's row with a row that
// always belongs to the item.
TEST(ParamTables, RowsInForceTogetherNeverShareABit) {
    struct Groups {
        std::span<const ParamDef> rows;
        // The last row that applies whatever type is selected; the rows after it belong to one
        // type each or are placeholders.
        int alwaysLast;
    };
    const Groups items[] = {{rowsOf(tables().patchParams), 463},
                            {rowsOf(tables().multiParams), 223}};
    for (const Groups& g : items) {
        std::set<int> always;
        for (int r = 1; r <= g.alwaysLast; ++r) {
            const ParamDef& p = g.rows[static_cast<std::size_t>(r)];
            for (int b = p.StartB; b <= p.EndB; ++b) {
                // insert reports false when the bit is already in the set, which means that an
                // earlier row has claimed it.
                ASSERT_TRUE(always.insert(b).second) << "row " << r << " bit " << b;
            }
        }
        // Bits are collected per section because rows of two sections may overlap: only one type
        // of a group is in force at a time. Within a section, or against the rows that always
        // apply, an overlap would let one value overwrite another.
        std::map<int, std::set<int>> bySect;
        for (int r = g.alwaysLast + 1; r < static_cast<int>(g.rows.size()); ++r) {
            const ParamDef& p = g.rows[static_cast<std::size_t>(r)];
            if (p.Sect == 0) {
                continue; // the placeholders
            }
            for (int b = p.StartB; b <= p.EndB; ++b) {
                ASSERT_FALSE(always.count(b)) << "row " << r;
                ASSERT_TRUE(bySect[p.Sect].insert(b).second) << "row " << r << " bit " << b;
            }
        }
    }
}

TEST(ParamTables, FlagCounts) {
    const ModelTables& t = tables();
    int firm = 0, firmByTable = 0, hard = 0, multiHard = 0;
    for (int r = 1; r <= patchParamCount; ++r) {
        // The flags add as 0 or 1, so the sums are counts of flagged rows.
        firm += t.patchFirm[r];
        hard += t.patchHard[r];
        // Counts the rows that are firm through their decode table alone, without being hard. The
        // two parts must add up to the whole: 432 + 41 = 473.
        firmByTable += t.patchFirm[r] && !t.patchHard[r];
    }
    for (int r = 1; r <= multiParamCount; ++r) {
        multiHard += t.multiHard[r];
    }
    EXPECT_EQ(firm, 473);
    EXPECT_EQ(firmByTable, 432);
    EXPECT_EQ(hard, 41);
    EXPECT_EQ(multiHard, 24);
    // Row 0 and the placeholders stand for no parameter and must not carry a flag.
    EXPECT_FALSE(t.patchFirm[0] || t.patchHard[0] || t.multiHard[0]);
    for (int r = 755; r <= 799; ++r) {
        EXPECT_FALSE(t.patchFirm[r] || t.patchHard[r]) << r;
    }
    // Only the exact name counts.
    EXPECT_EQ(t.multiParams[19].Name, "Reserve Voice");
    // The name only begins like "reserved", so a test by prefix or without regard to case would
    // flag this row wrongly.
    EXPECT_FALSE(t.multiHard[19]);
    EXPECT_TRUE(t.patchHard[625] && t.patchFirm[625]);
    EXPECT_TRUE(t.multiHard[42]);
}

TEST(ParamTables, FirmFollowsTheDecodeTable) {
    // The decode tables of values that random and spread generation may change.
    std::set<int> variable = {0,  3,  12, 13, 18, 19, 21, 22, 23, 25,
                              26, 28, 29, 31, 78, 83, 84, 85, 91};
    for (int table = 51; table <= 59; ++table) {
        variable.insert(table);
    }
    // Table 60 is left out between the two runs, so rows that use it count as firm.
    for (int table = 61; table <= 70; ++table) {
        variable.insert(table);
    }
    for (int r = 1; r <= patchParamCount; ++r) {
        const ParamDef& p = tables().patchParams[r];
        // A row is firm if it is reserved or if its decode table is not in the set. The
        // placeholders use table 0, which is in the set, and so stay free.
        const bool firm = p.Name == "reserved" || !variable.count(p.Table);
        EXPECT_EQ(tables().patchFirm[r], firm) << r;
    }
    EXPECT_FALSE(tables().patchFirm[31]); // Start Level, table 0
    EXPECT_TRUE(tables().patchFirm[1]);   // a name character, table 16
}

struct RowCase {
    const char* table;
    int row;
    const char* name;
    int sect, subSect, decode, min, max, startB, endB;
};

// Samples the three ways a row comes about. Patch row 1040, for instance, is derived from row 464:
// its section is 330 + 310 = 640 and its first bit 1352 + 416 = 1768.
TEST(ParamTables, LiteralPlaceholderAndDerivedRows) {
    const RowCase cases[] = {
        {"patch", 31, "Start Level", 20, 20, 0, -99, 99, 208, 215},
        {"patch", 616, "Instrument Type ", 420, 420, 12, 0, 5, 1352, 1359},
        {"patch", 755, "not used (by Korg)", 0, 0, 0, 0, 0, 0, 0},
        {"patch", 799, "not used (by Korg)", 0, 0, 0, 0, 0, 0, 0},
        {"patch", 1040, "Wave", 640, 640, 82, 0, 1, 1768, 1775},
        {"patch", 1343, "FX Balance Mod Int", 830, 830, 0, -99, 99, 3560, 3567},
        {"multi", 1, "Multi Name chr1", 10, 0, 16, 32, 127, 8, 15},
        {"multi", 31, "MIDI Channel", 60, 61, 100, 0, 16, 232, 236},
        {"multi", 224, "Mode", 120, 120, 0, 0, 0, 912, 919},
        {"multi", 464, "Mode", 300, 300, 0, 0, 0, 1096, 1103},
        {"multi", 615, "FX Balance Mod Int", 400, 400, 0, -99, 99, 1176, 1183},
        {"pattern", 22, "Velocity", 0, 0, 102, 1, 129, 176, 183},
        {"pattern", 41, "Tone MSB", 1, 0, 0, 0, 3, 328, 335},
        {"pattern", 256, "Gate", 36, 0, 108, 0, 101, 2048, 2055},
    };
    for (const RowCase& c : cases) {
        const std::string_view table = c.table;
        const ParamDef& p = table == "patch"   ? tables().patchParams[c.row]
                            : table == "multi" ? tables().multiParams[c.row]
                                               : tables().arpParams[c.row];
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.row));
        EXPECT_EQ(p.Name, c.name);
        EXPECT_EQ(p.Sect, c.sect);
        EXPECT_EQ(p.SubSect, c.subSect);
        // The comparison is made on string_view so that it looks at the text and not at the
        // address of the literal.
        if (std::string_view(c.name) !=
            "Mode") { // the effect mode's table and range are its source's
            EXPECT_EQ(p.Table, c.decode);
            EXPECT_EQ(p.Min, c.min);
            EXPECT_EQ(p.Max, c.max);
        }
        EXPECT_EQ(p.StartB, c.startB);
        EXPECT_EQ(p.EndB, c.endB);
    }
}

// The derived rows are copies of their source rows, moved by fixed amounts.
TEST(ParamTables, DerivedRowsCopyTheirSources) {
    // The shifts are added to the source row. A bit shift is a multiple of 8, so a copy keeps its
    // place within the byte: 416 bits move a field by 52 bytes, and -2384 bits move it back by
    // 298.
    struct Derivation {
        const char* table;
        int first, last, sourceFirst, sectShift, bitShift;
    };
    const Derivation cases[] = {
        {"patch", 1040, 1191, 464, 310, 416},
        {"patch", 1192, 1343, 800, 270, 184},
        {"multi", 224, 463, 800, -340, -2384},
        {"multi", 464, 615, 1192, -430, -2384},
    };
    for (const Derivation& d : cases) {
        const bool patch = std::string_view(d.table) == "patch";
        for (int r = d.first; r <= d.last; ++r) {
            const ParamDef& p = patch ? tables().patchParams[r] : tables().multiParams[r];
            // The source is a patch row even for the multi table. Multi rows 464 to 615 copy patch
            // rows 1192 to 1343, which are derived themselves, so the patch table has to be
            // complete before the multi table is filled.
            const ParamDef& s = tables().patchParams[d.sourceFirst + (r - d.first)];
            SCOPED_TRACE(std::string(d.table) + " " + std::to_string(r));
            EXPECT_EQ(p.Name, s.Name);
            EXPECT_EQ(p.Sect, s.Sect + d.sectShift);
            EXPECT_EQ(p.SubSect, s.SubSect + d.sectShift);
            EXPECT_EQ(p.Table, s.Table);
            EXPECT_EQ(p.Min, s.Min);
            EXPECT_EQ(p.Max, s.Max);
            EXPECT_EQ(p.StartB, s.StartB + d.bitShift);
            EXPECT_EQ(p.EndB, s.EndB + d.bitShift);
        }
    }
}

TEST(ParamTables, ParserKeepsTheNameAndNegativeNumbers) {
    const ParamDef p = parseParamLine("31,Start Level ,20,20,0,-99,99,208,215");
    EXPECT_EQ(p.ID, 31);
    // The space at the end survives parsing, so code that compares names must not expect trimmed
    // text.
    EXPECT_EQ(p.Name, "Start Level ");
    EXPECT_EQ(p.Min, -99);
    EXPECT_EQ(p.EndB, 215);
    const SectionDef s = parseSectionLine("200,Amplitude: Amp 1");
    EXPECT_EQ(s.ID, 200);
    EXPECT_EQ(s.Name, "Amplitude: Amp 1");
    // A parsed section has no row range yet; its range depends on the parameter rows, not on this
    // line.
    EXPECT_EQ(s.FirstParam, 0);
}

TEST(SectionTables, NumbersNamesAndIndex) {
    const ModelTables& t = tables();
    for (std::size_t p = 1; p < t.patchSections.size(); ++p) {
        // The ID is ten times the position, which is what allows getSectionPos to find a section
        // by dividing.
        EXPECT_EQ(t.patchSections[p].ID, 10 * static_cast<int>(p));
    }
    for (std::size_t p = 1; p < t.multiSections.size(); ++p) {
        EXPECT_EQ(t.multiSections[p].ID, 10 * static_cast<int>(p));
    }
    struct NameCase {
        // A reference, so the case looks at the table row itself and not at a copy.
        const SectionDef& row;
        int id;
        const char* name;
    };
    const NameCase sections[] = {
        {t.patchSections[1], 10, "Patch Common"},   {t.patchSections[20], 200, "Amplitude: Amp 1"},
        {t.patchSections[64], 640, "Standard OSC"}, {t.patchSections[72], 720, "E. Piano Model"},
        {t.patchSections[73], 730, "Over Drive"},   {t.patchSections[83], 830, "Delay"},
        {t.multiSections[30], 300, "Over Drive"},   {t.multiSections[40], 400, "Delay"},
    };
    for (const NameCase& c : sections) {
        EXPECT_EQ(c.row.ID, c.id);
        EXPECT_EQ(c.row.Name, c.name);
    }
    struct SubCase {
        const SubsectionDef& row;
        int id;
        const char* name;
    };
    const SubCase subsections[] = {
        {t.patchSubsections[13], 112, "OSC1 Setting"},
        {t.patchSubsections[16], 122, "OSC2 Setting"},
        {t.patchSubsections[38], 242, "FX1 Setting"},
        {t.patchSubsections[40], 244, "FX2 Setting"},
        {t.patchSubsections[42], 246, "Master FX Setting"},
        {t.patchSubsections[104], 640, "Standard OSC"},
        {t.patchSubsections[105], 641, "Wave Shape"},
        {t.patchSubsections[127], 724, "Low EQ"},
        {t.patchSubsections[128], 730, "Over Drive"},
        {t.patchSubsections[138], 830, "Delay"},
        {t.multiSubsections[3], 21, "FX1 Setting"},
        {t.multiSubsections[5], 23, "FX2 Setting"},
        {t.multiSubsections[7], 25, "Master FX Setting"},
        {t.multiSubsections[41], 300, "Over Drive"},
        {t.multiSubsections[51], 400, "Delay"},
    };
    for (const SubCase& c : subsections) {
        EXPECT_EQ(c.row.ID, c.id);
        EXPECT_EQ(c.row.Name, c.name);
    }
    // Subsections stand in ascending order, know their section and are indexed.
    auto checkSubsections = [](std::span<const SubsectionDef> subs,
                               std::span<const std::int16_t> index, std::size_t sectionCount) {
        int named = 0;
        for (std::size_t p = 1; p < subs.size(); ++p) {
            // A subsection ID is its section's number followed by one more digit: 724 belongs to
            // section 72.
            EXPECT_EQ(subs[p].Sect, subs[p].ID / 10);
            EXPECT_GE(subs[p].Sect, 1);
            EXPECT_LT(static_cast<std::size_t>(subs[p].Sect), sectionCount);
            // The index is addressed by subsection ID and gives the position in the table, for
            // example 640 gives 104.
            EXPECT_EQ(index[static_cast<std::size_t>(subs[p].ID)], static_cast<int>(p));
            // The first row has only the unused row 0 before it, so the order is compared from the
            // second row on.
            if (p > 1) {
                EXPECT_LT(subs[p - 1].ID, subs[p].ID);
            }
        }
        for (std::int16_t i : index) {
            named += i != 0;
        }
        // As many entries are set as there are real subsections, so no ID without a subsection
        // leads to a row.
        EXPECT_EQ(named, static_cast<int>(subs.size()) - 1);
    };
    checkSubsections(t.patchSubsections, t.patchSubsectIndex, t.patchSections.size());
    checkSubsections(t.multiSubsections, t.multiSubsectIndex, t.multiSections.size());
}

TEST(SectionTables, RangesOfSectionsAndSubsections) {
    const ModelTables& t = tables();
    struct RangeCase {
        const char* what;
        int first, last, gotFirst, gotLast;
    };
    // Patch section 1 starts at row 1 but its subsection 1 only at row 17, because the name rows
    // belong to the section alone. Multi section 1 has two separate runs; its range holds the
    // later one, 186 to 203, and not the name rows 1 to 16.
    const RangeCase cases[] = {
        {"patch section 1", 1, 30, t.patchSections[1].FirstParam, t.patchSections[1].LastParam},
        {"patch subsection 1", 17, 30, t.patchSubsections[1].FirstParam,
         t.patchSubsections[1].LastParam},
        {"patch section 33", 464, 485, t.patchSections[33].FirstParam,
         t.patchSections[33].LastParam},
        {"patch section 44", 694, 724, t.patchSections[44].FirstParam,
         t.patchSections[44].LastParam},
        {"patch section 45", 725, 754, t.patchSections[45].FirstParam,
         t.patchSections[45].LastParam},
        {"patch section 83", 1333, 1343, t.patchSections[83].FirstParam,
         t.patchSections[83].LastParam},
        {"multi section 1, its later run", 186, 203, t.multiSections[1].FirstParam,
         t.multiSections[1].LastParam},
        {"multi section 2", 179, 181, t.multiSections[2].FirstParam, t.multiSections[2].LastParam},
        {"multi section 3", 182, 185, t.multiSections[3].FirstParam, t.multiSections[3].LastParam},
        {"multi section 27", 428, 441, t.multiSections[27].FirstParam,
         t.multiSections[27].LastParam},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(c.gotFirst, c.first) << c.what;
        EXPECT_EQ(c.gotLast, c.last) << c.what;
    }
}

// The sections of the derived rows: (first row, last row, section position).
TEST(SectionTables, DerivedSectionsHoldTheirRuns) {
    // Position is the index in the section table, so the section's ID is ten times as much. Each
    // list of runs follows on without a gap, from 1040 to 1343 and from 224 to 615.
    struct Run {
        int first, last, pos;
    };
    const Run patchRuns[] = {
        {1040, 1061, 64}, {1062, 1075, 65}, {1076, 1100, 66}, {1101, 1132, 67}, {1133, 1141, 68},
        {1142, 1149, 69}, {1150, 1152, 70}, {1153, 1177, 71}, {1178, 1191, 72}, {1192, 1210, 73},
        {1211, 1219, 74}, {1220, 1239, 75}, {1240, 1251, 76}, {1252, 1263, 77}, {1264, 1273, 78},
        {1274, 1291, 79}, {1292, 1307, 80}, {1308, 1323, 81}, {1324, 1332, 82}, {1333, 1343, 83},
    };
    const Run multiRuns[] = {
        {224, 242, 12}, {243, 251, 13}, {252, 271, 14}, {272, 283, 15}, {284, 295, 16},
        {296, 305, 17}, {306, 323, 18}, {324, 339, 19}, {340, 355, 20}, {356, 364, 21},
        {365, 375, 22}, {376, 386, 23}, {387, 403, 24}, {404, 413, 25}, {414, 427, 26},
        {428, 441, 27}, {442, 451, 28}, {452, 463, 29}, {464, 482, 30}, {483, 491, 31},
        {492, 511, 32}, {512, 523, 33}, {524, 535, 34}, {536, 545, 35}, {546, 563, 36},
        {564, 579, 37}, {580, 595, 38}, {596, 604, 39}, {605, 615, 40},
    };
    for (const Run& r : patchRuns) {
        EXPECT_EQ(tables().patchSections[r.pos].FirstParam, r.first) << r.pos;
        EXPECT_EQ(tables().patchSections[r.pos].LastParam, r.last) << r.pos;
    }
    for (const Run& r : multiRuns) {
        EXPECT_EQ(tables().multiSections[r.pos].FirstParam, r.first) << r.pos;
        EXPECT_EQ(tables().multiSections[r.pos].LastParam, r.last) << r.pos;
        // The multiset's effect sections are also its subsections.
        const int sub = tables().multiSubsectIndex[static_cast<std::size_t>(10 * r.pos)];
        EXPECT_EQ(tables().multiSubsections[sub].FirstParam, r.first) << r.pos;
    }
}

TEST(SectionTables, EmptySubsectionsAndNoEmptySection) {
    const ModelTables& t = tables();
    // The first five positions take their rows from the selected type, so their own range stays 0
    // to 0 and the lookups have to supply the real one.
    for (int p : {13, 16, 38, 40, 42, 19, 24, 54, 65, 70, 79, 107, 118, 123}) {
        EXPECT_EQ(t.patchSubsections[p].FirstParam, 0) << p;
        EXPECT_EQ(t.patchSubsections[p].LastParam, 0) << p;
    }
    for (int p : {3, 5, 7}) {
        EXPECT_EQ(t.multiSubsections[p].FirstParam, 0) << p;
        EXPECT_EQ(t.multiSubsections[p].LastParam, 0) << p;
    }
    // A lookup that ends at a section can rely on finding at least one row there.
    for (std::size_t p = 1; p < t.patchSections.size(); ++p) {
        EXPECT_GT(t.patchSections[p].FirstParam, 0) << p;
    }
    for (std::size_t p = 1; p < t.multiSections.size(); ++p) {
        EXPECT_GT(t.multiSections[p].FirstParam, 0) << p;
    }
}

TEST(Lookups, SectionPositionIsTruncated) {
    EXPECT_EQ(getSectionPos(335), 33);
    EXPECT_EQ(getSectionPos(9), 0);
    EXPECT_EQ(getSectionPos(830), 83);
    // Integer division cuts towards zero, so -15 gives -1 where rounding down would give -2.
    EXPECT_EQ(getSectionPos(-15), -1);
}

// One question to the lookups: the subsection position, the selector row with the value put into
// it, and the first row, last row and section position expected back.
struct LookupCase {
    int position;
    int selectorRow;
    int selectorValue;
    int first, last, sect;
};

// Sets the selector in a copy of the current values and asks the three lookups.
template <typename Values, typename Lookup>
void checkLookups(std::span<const LookupCase> cases, const Values& start, Lookup first, Lookup last,
                  Lookup sect) {
    for (const LookupCase& c : cases) {
        // Each case starts from a new copy, so a selector set by one case cannot influence the
        // next.
        Values current = start;
        current[static_cast<std::size_t>(c.selectorRow)] =
            static_cast<std::int16_t>(c.selectorValue);
        SCOPED_TRACE(std::to_string(c.position) + " with " + std::to_string(c.selectorValue));
        EXPECT_EQ(first(tables(), current, c.position), c.first);
        EXPECT_EQ(last(tables(), current, c.position), c.last);
        EXPECT_EQ(sect(tables(), current, c.position), c.sect);
    }
}

TEST(Lookups, PatchSubsectionsFollowTheSelectedType) {
    // The selected value is added to the first section of the group: position 13 starts at section
    // 33, so value 11 gives section 44 with rows 694 to 724. Its selector row ends at 12, so 99 is
    // treated as 12 and gives section 45, and -5 is treated as 0.
    const LookupCase cases[] = {
        {13, 174, 0, 464, 485, 33},
        {13, 174, 11, 694, 724, 44},
        {13, 174, 12, 725, 754, 45},
        {40, 360, 10, 1333, 1343, 83},
        {16, 188, 0, 1040, 1061, 64},
        {42, 361, 0, 1004, 1017, 61},
        // Selector values outside the row's range are clamped to it.
        {13, 174, 99, 725, 754, 45},
        {13, 174, -5, 464, 485, 33},
        {16, 188, 9, 1178, 1191, 72},
        {38, 359, 32767, 990, 1003, 60},
        {40, 360, -32768, 1192, 1210, 73},
        {42, 361, 3, 1028, 1039, 63},
        // An ordinary subsection ignores the current values.
        {1, 174, 5, 17, 30, 1},
    };
    checkLookups(cases, built().values.patchCurrent, getPatchSubsectFirst, getPatchSubsectLast,
                 getPatchSubsectSect);
}

TEST(Lookups, MultiSubsectionsFollowTheSelectedType) {
    // The multiset's three groups start at sections 12, 30 and 27. Value 14 at position 3 gives 12
    // + 14 = 26, and 200 is cut to the same 14.
    const LookupCase cases[] = {
        {7, 181, 0, 428, 441, 27},   {3, 179, 14, 414, 427, 26}, {5, 180, 10, 605, 615, 40},
        {3, 179, 200, 414, 427, 26}, {5, 180, -1, 464, 482, 30}, {7, 181, 1000, 452, 463, 29},
    };
    checkLookups(cases, built().values.multiCurrent, getMultiSubsectFirst, getMultiSubsectLast,
                 getMultiSubsectSect);
}

// Whatever a selector holds, the type-dependent subsections stay inside the
// sections of their group.
TEST(Lookups, EverySelectorValueStaysInsideItsGroup) {
    // The selector row of a subsection position and the first and last section that it may lead
    // to.
    struct Group {
        int position, selectorRow, firstSect, lastSect;
    };
    const Group patchGroups[] = {{13, 174, 33, 45},
                                 {16, 188, 64, 72},
                                 {38, 359, 46, 60},
                                 {40, 360, 73, 83},
                                 {42, 361, 61, 63}};
    const Group multiGroups[] = {{3, 179, 12, 26}, {5, 180, 30, 40}, {7, 181, 27, 29}};
    PatchValues patch = built().values.patchCurrent;
    MultiValues multi = built().values.multiCurrent;
    // Steps of 7 cover the whole 16-bit range in 9363 values while keeping the test quick. The
    // counter is an int, so passing 32767 ends the loop instead of wrapping round.
    for (int value = -32768; value <= 32767; value += 7) {
        for (const Group& g : patchGroups) {
            // The copy is reused without a reset, which does no harm because each group has its
            // own selector row and sets it before asking.
            patch[static_cast<std::size_t>(g.selectorRow)] = static_cast<std::int16_t>(value);
            const int sect = getPatchSubsectSect(tables(), patch, g.position);
            ASSERT_GE(sect, g.firstSect) << value;
            ASSERT_LE(sect, g.lastSect) << value;
            // The row lookup and the section lookup must agree on the same section, or a caller
            // would mix the rows of two types.
            ASSERT_EQ(getPatchSubsectFirst(tables(), patch, g.position),
                      tables().patchSections[sect].FirstParam);
        }
        for (const Group& g : multiGroups) {
            multi[static_cast<std::size_t>(g.selectorRow)] = static_cast<std::int16_t>(value);
            const int sect = getMultiSubsectSect(tables(), multi, g.position);
            ASSERT_GE(sect, g.firstSect) << value;
            ASSERT_LE(sect, g.lastSect) << value;
            ASSERT_EQ(getMultiSubsectLast(tables(), multi, g.position),
                      tables().multiSections[sect].LastParam);
        }
    }
}

TEST(Lookups, PositionsOutsideTheTableGiveNothing) {
    const auto& v = built().values;
    // Patch subsections end at position 138, so 139 is the first one past the table; 0 is the
    // unused row. Multi subsections end at 51.
    for (int p : {0, -1, 139, 32767}) {
        EXPECT_EQ(getPatchSubsectFirst(tables(), v.patchCurrent, p), 0);
        EXPECT_EQ(getPatchSubsectSect(tables(), v.patchCurrent, p), 0);
    }
    for (int p : {0, 52}) {
        EXPECT_EQ(getMultiSubsectLast(tables(), v.multiCurrent, p), 0);
    }
}

TEST(InitTables, ReportsEveryCheckpointInOrderAndRunsTheHooksAtTheirSteps) {
    // The start-up run writes its tables, so it gets a model of its own and leaves the shared one
    // alone.
    auto b = std::make_unique<Built>();
    std::vector<int> steps;
    std::vector<std::pair<const char*, int>> hooksRun;
    const auto hook = [&](const char* name) {
        // The name is captured by copy because the returned function runs after this call has
        // ended, when a reference to the parameter would dangle. The last checkpoint is read when
        // the hook runs, so a checkpoint must have been reported by then.
        return [&, name] { hooksRun.emplace_back(name, steps.back()); };
    };
    TableStartupHooks hooks;
    hooks.loadNewBankMaps = hook("loadNewBankMaps");
    hooks.sectionTreeSetUp = hook("sectionTreeSetUp");
    hooks.expandSectionTree = hook("expandSectionTree");
    hooks.setUpGroups = hook("setUpGroups");
    hooks.setUpMultiSections = hook("setUpMultiSections");
    hooks.openPerfEditNames = hook("openPerfEditNames");
    // The checkpoint callback and the hooks write to two separate lists; the number stored with
    // each hook is what ties the lists together.
    doInitTables(
        b->tables, b->values, [&](int s) { steps.push_back(s); }, hooks);
    std::vector<int> expected;
    for (int s = 201; s <= 234; ++s) {
        expected.push_back(s);
    }
    EXPECT_EQ(steps, expected);
    const std::vector<std::pair<const char*, int>> expectedHooks = {
        {"loadNewBankMaps", 228}, {"sectionTreeSetUp", 229},   {"expandSectionTree", 230},
        {"setUpGroups", 231},     {"setUpMultiSections", 232}, {"openPerfEditNames", 233},
    };
    // The sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(hooksRun.size(), expectedHooks.size());
    for (std::size_t i = 0; i < hooksRun.size(); ++i) {
        // The names are C strings, so they are compared by content and not by pointer.
        EXPECT_STREQ(hooksRun[i].first, expectedHooks[i].first);
        EXPECT_EQ(hooksRun[i].second, expectedHooks[i].second);
    }
}

TEST(InitTables, TheSectionTablesAreBuiltBeforeTheTreeHook) {
    auto b = std::make_unique<Built>();
    int subsectionsSeen = 0;
    TableStartupHooks hooks;
    // Reads the last patch subsection from inside the hook. Its ID is 830 only if the table has
    // been filled by that moment; checking after doInitTables returns would say nothing about the
    // order.
    hooks.sectionTreeSetUp = [&] { subsectionsSeen = b->tables.patchSubsections[138].ID; };
    // The checkpoint callback is empty and the other five hooks are unset, so this run also needs
    // doInitTables to pass over whatever was not supplied.
    doInitTables(b->tables, b->values, {}, hooks);
    EXPECT_EQ(subsectionsSeen, 830);
}

} // namespace
} // namespace tw
