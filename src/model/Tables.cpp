/*
 * Builds the parameter, section and subsection tables of the patch, multiset and pattern from
 * literal lines, and answers which parameter rows a subsection currently shows. Repeated blocks,
 * such as the second oscillator and the effects, are not listed again but copied from earlier rows
 * with their section numbers and bit positions shifted. doInitTables runs the build steps in a
 * fixed order, because later ones read what earlier ones wrote, and then calls the hooks of other
 * parts. Afterwards the getPatchSubsect and getMultiSubsect functions combine the finished tables
 * with the current selector values.
 */
#include "model/Tables.h"

#include "model/ValueSets.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <utility>

namespace tw {

namespace {

// The literal lines of the tables, as the instrument's parameter list gives them.
constexpr std::string_view patchLines[] = {
#include "model/data/PatchLines.inc"
};
constexpr std::string_view multiLines[] = {
#include "model/data/MultiLines.inc"
};
constexpr std::string_view patternLines[] = {
#include "model/data/PatternLines.inc"
};
constexpr std::string_view patchSectionLines[] = {
#include "model/data/PatchSectionLines.inc"
};
constexpr std::string_view patchSubsectionLines[] = {
#include "model/data/PatchSubsectionLines.inc"
};
constexpr std::string_view multiSectionLines[] = {
#include "model/data/MultiSectionLines.inc"
};
constexpr std::string_view multiSubsectionLines[] = {
#include "model/data/MultiSubsectionLines.inc"
};

// Rows of the patch table that are literal lines, and the placeholder rows
// between them that belong to no parameter.
constexpr int patchLiteralFirstRun = 754;
constexpr int patchPlaceholderFirst = 755;
constexpr int patchPlaceholderLast = 799;
constexpr int patchLiteralSecondFirst = 800;
constexpr int patchLiteralSecondLast = 1039;
// Multiset rows from 224 up have no lines of their own; buildMultiParams copies them from the
// patch table.
constexpr int multiLiteralLast = 223;

// The lines are assigned to rows by counting, so one missing or extra line would shift every later
// row. The patch needs 754 + 240 = 994 lines.
static_assert(std::size(patchLines) ==
              patchLiteralFirstRun + (patchLiteralSecondLast - patchLiteralSecondFirst + 1));
static_assert(std::size(multiLines) == multiLiteralLast);
static_assert(std::size(patternLines) == arpParamCount);

// Text that does not start with a number gives 0, and so does an empty field, because from_chars
// then leaves value alone. It skips no leading blanks and takes no plus sign, so the fields must
// begin with the digit or the minus sign.
std::int16_t toInt16(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<std::int16_t>(value);
}

// Splits off the text up to the next comma; the rest stays in line.
std::string_view takeField(std::string_view& line) {
    // Without a comma the whole rest is the field and line becomes empty; further calls then
    // return empty fields, which toInt16 reads as 0.
    const auto comma = line.find(',');
    const std::string_view field = line.substr(0, comma);
    line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
    return field;
}

// A copy of an earlier row, moved to another section and other bits.
ParamDef derivedRow(const ParamDef& source, int id, int sectShift, int bitShift) {
    // Name, Table, Min and Max stay those of the source. Section and subsection numbers move by
    // the same amount, which keeps a subsection inside its section: with a shift of 310, section
    // 330 and subsection 331 become 640 and 641. The bit shift is a multiple of 8 in the callers,
    // so a field keeps its place within its byte.
    ParamDef row = source;
    row.ID = static_cast<std::int16_t>(id);
    row.Sect = static_cast<std::int16_t>(source.Sect + sectShift);
    row.SubSect = static_cast<std::int16_t>(source.SubSect + sectShift);
    row.StartB = static_cast<std::int16_t>(source.StartB + bitShift);
    row.EndB = static_cast<std::int16_t>(source.EndB + bitShift);
    return row;
}

// Row is a section or subsection type. Only the number and name come from the line; the ranges and
// a subsection's section are filled in by later steps.
template <typename Row> Row sectionRow(std::string_view line) {
    const SectionDef parsed = parseSectionLine(line);
    Row row{};
    row.ID = parsed.ID;
    row.Name = parsed.Name;
    return row;
}

// Fills positions 1.. from the literal lines.
template <typename Row, std::size_t N>
void fillSectionRows(std::array<Row, N>& rows, std::span<const std::string_view> lines) {
    // Position 0 is left out because 0 means "none" in the lookups. Lines beyond the end of the
    // table are not stored.
    for (std::size_t i = 0; i < lines.size() && i + 1 < N; ++i) {
        rows[i + 1] = sectionRow<Row>(lines[i]);
    }
}

// Copies positions first..last to first+moveBy.., their numbers raised by idShift.
template <typename Row, std::size_t N>
void deriveSectionRows(std::array<Row, N>& rows, int first, int last, int moveBy, int idShift) {
    for (int p = first; p <= last; ++p) {
        // Starts from an empty row, so that only number and name are carried over; the copy gets
        // its own parameter range from setRanges. The source rows must already be filled.
        Row row{};
        row.ID = static_cast<std::int16_t>(rows[p].ID + idShift);
        row.Name = rows[p].Name;
        rows[p + moveBy] = row;
    }
}

// Relies on the numbering: a subsection's number divided by ten is the position of its section, so
// the derived rows must be in place before this runs.
template <typename Row, std::size_t N> void setSubsectSects(std::array<Row, N>& rows) {
    for (std::size_t p = 1; p < N; ++p) {
        rows[p].Sect = getSectionPos(rows[p].ID);
    }
}

// Maps a subsection number to its table position, since subsection numbers, unlike section
// numbers, do not give the position by calculation. Numbers outside the index are left out, and of
// two equal numbers the later position wins. Positions with number 0 share entry 0, which
// subsectPosition does not read.
template <typename Row, std::size_t N, std::size_t M>
void buildSubsectIndex(const std::array<Row, N>& rows, std::array<std::int16_t, M>& index) {
    for (std::size_t p = 1; p < N; ++p) {
        const int id = rows[p].ID;
        if (id >= 0 && static_cast<std::size_t>(id) < M) {
            index[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(p);
        }
    }
}

// One pass over the parameter rows: each section or subsection gets the first
// and last row of the last run of consecutive counted rows that name it.
// positionOf gives the table position a row counts for, or 0 for none.
template <std::size_t NP, typename Row, std::size_t N, typename PositionOf>
void setRanges(const std::array<ParamDef, NP>& params, std::array<Row, N>& rows,
               PositionOf positionOf) {
    // Position 0 serves as the start state: the first counted row closes it with LastParam 0, so
    // no special case is needed for the first run.
    std::size_t current = 0;
    std::int16_t last = 0;
    for (std::size_t r = 1; r < NP; ++r) {
        const int s = positionOf(params[r]);
        if (s <= 0 || static_cast<std::size_t>(s) >= N) {
            // A skipped row does not end the run. If rows 1 to 5 count for positions 5, 5, 0, 5
            // and 7, position 5 gets the range 1..4, with row 3 inside it, and position 7 gets
            // 5..5.
            continue;
        }
        const auto pos = static_cast<std::size_t>(s);
        if (pos != current) {
            // The run just left ends at the last counted row, not at r - 1, which may be a skipped
            // row.
            rows[current].LastParam = last;
            rows[pos].FirstParam = static_cast<std::int16_t>(r);
            current = pos;
        }
        last = static_cast<std::int16_t>(r);
    }
    // The last run has no following row to close it. With no counted rows at all this writes 0 to
    // position 0.
    rows[current].LastParam = last;
}

int sectPosition(const ParamDef& row) {
    // Section numbers 0 and 1 belong to no section, and 0 tells setRanges to skip the row.
    return row.Sect == 0 || row.Sect == 1 ? 0 : getSectionPos(row.Sect);
}

template <std::size_t M>
int subsectPosition(const ParamDef& row, const std::array<std::int16_t, M>& index) {
    // The number is checked against the index size before it is used as a subscript. An index
    // entry of 0 also makes setRanges skip the row.
    if (row.SubSect == 0 || row.SubSect == 1 || row.SubSect < 0 ||
        static_cast<std::size_t>(row.SubSect) >= M) {
        return 0;
    }
    return index[static_cast<std::size_t>(row.SubSect)];
}

bool isReserved(const ParamDef& row) {
    // An exact comparison, so the placeholder rows, which carry another name, do not count as
    // reserved.
    return row.Name == "reserved";
}

// The decode tables whose values random and spread generation may change.
bool isVariableTable(int table) {
    switch (table) {
    case 0:
    case 3:
    case 12:
    case 13:
    case 18:
    case 19:
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 28:
    case 29:
    case 31:
    case 78:
    case 83:
    case 84:
    case 85:
    case 91:
        return true;
    default:
        // Table 60 lies between the two ranges and is not variable.
        return (table >= 51 && table <= 59) || (table >= 61 && table <= 70);
    }
}

// A type-dependent subsection: its selector row and the section position of type 0.
struct TypeSelection {
    int position;
    int selectorRow;
    // Added to the selector value to give the section position, so the sections of one selector
    // must be contiguous and in the order of its values. The offsets must agree with the derived
    // sections: OSC2 starts at 33 + 31 = 64, patch FX2 at 46 + 27 = 73 and multiset FX2 at 12 + 18
    // = 30.
    int sectionOffset;
};

constexpr TypeSelection patchTypeSelections[] = {
    {13, 174, 33}, // OSC1 Setting
    {16, 188, 64}, // OSC2 Setting
    {38, 359, 46}, // FX1 Setting
    {40, 360, 73}, // FX2 Setting
    {42, 361, 61}, // Master FX Setting
};
constexpr TypeSelection multiTypeSelections[] = {
    {3, 179, 12}, // FX1 Setting
    {5, 180, 30}, // FX2 Setting
    {7, 181, 27}, // Master FX Setting
};

// The section position a type-dependent subsection shows, or 0 for any other
// subsection. The selector value is clamped to its row's range: values can come
// from a user file or a paste, and must never lead outside the section table.
template <std::size_t NP, std::size_t NV>
int selectedSection(std::span<const TypeSelection> selections,
                    const std::array<ParamDef, NP>& params,
                    const std::array<std::int16_t, NV>& current, int position) {
    for (const TypeSelection& sel : selections) {
        if (sel.position == position) {
            const ParamDef& selector = params[static_cast<std::size_t>(sel.selectorRow)];
            // The clamp needs Min not above Max in the selector's row. With a range of 0..8, a
            // stray OSC2 value of 20 becomes 8 and gives section 8 + 64 = 72.
            const int value = std::clamp<int>(current[static_cast<std::size_t>(sel.selectorRow)],
                                              selector.Min, selector.Max);
            return value + sel.sectionOffset;
        }
    }
    return 0;
}

// Which of the three answers a lookup returns: the first row, the last row or the section
// position.
enum class Bound { first, last, sect };

template <std::size_t NP, std::size_t NV, typename Sec, std::size_t NS, typename Sub,
          std::size_t NB>
std::int16_t
subsectLookup(std::span<const TypeSelection> selections, const std::array<ParamDef, NP>& params,
              const std::array<std::int16_t, NV>& current, const std::array<Sec, NS>& sections,
              const std::array<Sub, NB>& subsections, int position, Bound bound) {
    // A position outside the table, 0 included, gives 0, which is no parameter row and no section.
    if (position <= 0 || static_cast<std::size_t>(position) >= NB) {
        return 0;
    }
    const int s = selectedSection(selections, params, current, position);
    // For a type-dependent subsection the range is that of the whole selected section, so it
    // changes with the selector's value. Any other subsection, or a section position outside the
    // table, uses what is stored in the subsection row.
    if (s > 0 && static_cast<std::size_t>(s) < NS) {
        const Sec& sec = sections[static_cast<std::size_t>(s)];
        return bound == Bound::first  ? sec.FirstParam
               : bound == Bound::last ? sec.LastParam
                                      : static_cast<std::int16_t>(s);
    }
    const Sub& sub = subsections[static_cast<std::size_t>(position)];
    return bound == Bound::first ? sub.FirstParam : bound == Bound::last ? sub.LastParam : sub.Sect;
}

std::int16_t patchLookup(const ModelTables& t, const PatchValues& current, int position,
                         Bound bound) {
    return subsectLookup(patchTypeSelections, t.patchParams, current, t.patchSections,
                         t.patchSubsections, position, bound);
}

std::int16_t multiLookup(const ModelTables& t, const MultiValues& current, int position,
                         Bound bound) {
    return subsectLookup(multiTypeSelections, t.multiParams, current, t.multiSections,
                         t.multiSubsections, position, bound);
}

} // namespace

// The fields are comma-separated in the order ID, Name, Sect, SubSect, Table, Min, Max, StartB,
// EndB. A name therefore cannot contain a comma, and missing fields at the end become 0.
ParamDef parseParamLine(std::string_view line) {
    ParamDef row;
    row.ID = toInt16(takeField(line));
    row.Name = std::string(takeField(line));
    std::int16_t* numbers[] = {&row.Sect, &row.SubSect, &row.Table, &row.Min,
                               &row.Max,  &row.StartB,  &row.EndB};
    for (std::int16_t* field : numbers) {
        *field = toInt16(takeField(line));
    }
    return row;
}

SectionDef parseSectionLine(std::string_view line) {
    SectionDef row;
    row.ID = toInt16(takeField(line));
    // Everything after the first comma is the name, so a section name may contain commas.
    row.Name = std::string(line);
    return row;
}

// Fills the rows in ascending order, because the derived ones copy rows from earlier loops. The
// line counter runs on across the placeholders: row 800 takes patchLines[754], the entry right
// after that of row 754.
void buildPatchParams(ModelTables& t) {
    auto& rows = t.patchParams;
    std::size_t line = 0;
    for (int r = 1; r <= patchLiteralFirstRun; ++r) {
        rows[r] = parseParamLine(patchLines[line++]);
    }
    // The placeholders keep row number and ID equal across the gap.
    for (int r = patchPlaceholderFirst; r <= patchPlaceholderLast; ++r) {
        ParamDef placeholder;
        placeholder.ID = static_cast<std::int16_t>(r);
        placeholder.Name = "not used (by Korg)";
        rows[r] = placeholder;
    }
    for (int r = patchLiteralSecondFirst; r <= patchLiteralSecondLast; ++r) {
        rows[r] = parseParamLine(patchLines[line++]);
    }
    // OSC2 offers the first nine OSC1 models, 52 bytes further on; FX2 the
    // first eleven FX1 types, 23 bytes further on.
    for (int r = 1040; r <= 1191; ++r) {
        // Row 1040 copies row 464 and row 1191 copies row 615. 416 bits are the 52 bytes.
        rows[r] = derivedRow(rows[r - 576], r, 310, 416);
    }
    for (int r = 1192; r <= patchParamCount; ++r) {
        // Row 1192 copies row 800, the first line of the second literal run. 184 bits are the 23
        // bytes.
        rows[r] = derivedRow(rows[r - 392], r, 270, 184);
    }
}

// Needs the finished patch rows, the derived ones included.
void buildMultiParams(ModelTables& t) {
    auto& rows = t.multiParams;
    for (int r = 1; r <= multiLiteralLast; ++r) {
        rows[r] = parseParamLine(multiLines[r - 1]);
    }
    // The effect rows are the patch's FX1, master effect and FX2 rows, moved
    // onto the multiset's effect bytes (298 bytes lower).
    for (int r = 224; r <= 463; ++r) {
        // Row 224 copies patch row 800. The section shift of -340 takes patch section 460,
        // position 46, to 120, position 12, where the multiset's FX1 sections start.
        rows[r] = derivedRow(t.patchParams[r + 576], r, -340, -2384);
    }
    for (int r = 464; r <= multiParamCount; ++r) {
        // Row 464 copies patch row 1192, itself derived from row 800. The shift of -430 takes
        // section 730 to 300, position 30.
        rows[r] = derivedRow(t.patchParams[r + 728], r, -430, -2384);
    }
}

void buildPatternParams(ModelTables& t) {
    for (int r = 1; r <= arpParamCount; ++r) {
        t.arpParams[r] = parseParamLine(patternLines[r - 1]);
    }
}

// Sections are found by number / 10, so a copy's move must be a tenth of its number shift: 31 with
// 310 and 27 with 270. The shifts must also equal those buildPatchParams gives the rows, or the
// derived parameters would name other sections.
void buildPatchSections(ModelTables& t) {
    fillSectionRows(t.patchSections, patchSectionLines);
    deriveSectionRows(t.patchSections, 33, 41, 31, 310);
    deriveSectionRows(t.patchSections, 46, 56, 27, 270);
}

// Here the moves, 53 and 42, need not match the number shifts, as subsections are found through
// the index built afterwards.
void buildPatchSubsections(ModelTables& t) {
    fillSectionRows(t.patchSubsections, patchSubsectionLines);
    deriveSectionRows(t.patchSubsections, 51, 74, 53, 310);
    deriveSectionRows(t.patchSubsections, 86, 96, 42, 270);
}

// Copies the FX1 sections at 12..22 to 30..40 for FX2, where multiTypeSelections looks for them.
void buildMultiSections(ModelTables& t) {
    fillSectionRows(t.multiSections, multiSectionLines);
    deriveSectionRows(t.multiSections, 12, 22, 18, 180);
}

void buildMultiSubsections(ModelTables& t) {
    fillSectionRows(t.multiSubsections, multiSubsectionLines);
    deriveSectionRows(t.multiSubsections, 23, 33, 18, 180);
}

void setPatchSubsectSects(ModelTables& t) {
    setSubsectSects(t.patchSubsections);
}
void setMultiSubsectSects(ModelTables& t) {
    setSubsectSects(t.multiSubsections);
}
void buildPatchSubsectIndex(ModelTables& t) {
    buildSubsectIndex(t.patchSubsections, t.patchSubsectIndex);
}
void buildMultiSubsectIndex(ModelTables& t) {
    buildSubsectIndex(t.multiSubsections, t.multiSubsectIndex);
}

void setPatchSectionRanges(ModelTables& t) {
    setRanges(t.patchParams, t.patchSections, sectPosition);
}
void setMultiSectionRanges(ModelTables& t) {
    setRanges(t.multiParams, t.multiSections, sectPosition);
}

// Reads the subsection index, which must be built first; with entries still 0 the rows would be
// skipped and no ranges set.
void setPatchSubsectRanges(ModelTables& t) {
    setRanges(t.patchParams, t.patchSubsections,
              [&t](const ParamDef& row) { return subsectPosition(row, t.patchSubsectIndex); });
}

void setMultiSubsectRanges(ModelTables& t) {
    setRanges(t.multiParams, t.multiSubsections,
              [&t](const ParamDef& row) { return subsectPosition(row, t.multiSubsectIndex); });
}

void buildParamFlags(ModelTables& t) {
    for (std::size_t i = 1; i <= patchParamCount; ++i) {
        const ParamDef& row = t.patchParams[i];
        t.patchHard[i] = isReserved(row);
        // Every hard row is also firm. A row that is not reserved is firm unless its decode table
        // is one of the variable ones.
        t.patchFirm[i] = t.patchHard[i] || !isVariableTable(row.Table);
    }
    for (std::size_t i = 1; i <= multiParamCount; ++i) {
        // The multiset gets hard flags only.
        t.multiHard[i] = isReserved(t.multiParams[i]);
    }
}

std::int16_t getSectionPos(int number) {
    // Whole division drops the last digit, so section 640 and subsection 645 both give position
    // 64.
    return static_cast<std::int16_t>(number / 10);
}

std::int16_t getPatchSubsectFirst(const ModelTables& t, const PatchValues& patchCurrent,
                                  int position) {
    return patchLookup(t, patchCurrent, position, Bound::first);
}
std::int16_t getPatchSubsectLast(const ModelTables& t, const PatchValues& patchCurrent,
                                 int position) {
    return patchLookup(t, patchCurrent, position, Bound::last);
}
std::int16_t getPatchSubsectSect(const ModelTables& t, const PatchValues& patchCurrent,
                                 int position) {
    return patchLookup(t, patchCurrent, position, Bound::sect);
}
std::int16_t getMultiSubsectFirst(const ModelTables& t, const MultiValues& multiCurrent,
                                  int position) {
    return multiLookup(t, multiCurrent, position, Bound::first);
}
std::int16_t getMultiSubsectLast(const ModelTables& t, const MultiValues& multiCurrent,
                                 int position) {
    return multiLookup(t, multiCurrent, position, Bound::last);
}
std::int16_t getMultiSubsectSect(const ModelTables& t, const MultiValues& multiCurrent,
                                 int position) {
    return multiLookup(t, multiCurrent, position, Bound::sect);
}

namespace {

// One step of the table build, under its start-up checkpoint.
struct InitStep {
    int checkpoint;
    // One signature for all steps, so that lambdas without captures fit the table; each leaves the
    // argument it does not need unnamed.
    void (*run)(ModelTables&, ValueSets&);
};

// The order carries the dependencies: the ranges need the rows, the subsection
// sections and the index; the multiset copies patch rows and patch defaults;
// the flags need every table.
constexpr InitStep initSteps[] = {
    {201, [](ModelTables& t, ValueSets&) { buildPatchParams(t); }},
    {202, [](ModelTables& t, ValueSets&) { buildPatchSections(t); }},
    {203, [](ModelTables& t, ValueSets&) { buildPatchSubsections(t); }},
    {204, [](ModelTables& t, ValueSets&) { setPatchSubsectSects(t); }},
    {205, [](ModelTables& t, ValueSets&) { buildPatchSubsectIndex(t); }},
    {206, [](ModelTables& t, ValueSets&) { setPatchSectionRanges(t); }},
    {207, [](ModelTables& t, ValueSets&) { setPatchSubsectRanges(t); }},
    {208, [](ModelTables& t, ValueSets& v) { buildPatchDefaults(t, v); }},
    {209, [](ModelTables&, ValueSets& v) { v.updateCurrentDefaults(kindPatch); }},
    {210, [](ModelTables&, ValueSets& v) { v.updateLoaded(kindPatch); }},
    {211,
     [](ModelTables& t, ValueSets& v) {
         v.updateLast(kindPatch);
         // The rows must exist before checkpoint 216, where the multiset's section ranges are
         // taken from them.
         buildMultiParams(t); // has no checkpoint of its own
     }},
    {212, [](ModelTables& t, ValueSets&) { buildMultiSections(t); }},
    {213, [](ModelTables& t, ValueSets&) { buildMultiSubsections(t); }},
    {214, [](ModelTables& t, ValueSets&) { setMultiSubsectSects(t); }},
    {215, [](ModelTables& t, ValueSets&) { buildMultiSubsectIndex(t); }},
    {216, [](ModelTables& t, ValueSets&) { setMultiSectionRanges(t); }},
    {217, [](ModelTables& t, ValueSets&) { setMultiSubsectRanges(t); }},
    {218, [](ModelTables& t, ValueSets& v) { buildMultiDefaults(t, v); }},
    {219, [](ModelTables&, ValueSets& v) { v.updateCurrentDefaults(kindMultiset); }},
    {220, [](ModelTables&, ValueSets& v) { v.updateLoaded(kindMultiset); }},
    {221, [](ModelTables&, ValueSets& v) { v.updateLast(kindMultiset); }},
    {222, [](ModelTables& t, ValueSets&) { buildPatternParams(t); }},
    {223, [](ModelTables& t, ValueSets& v) { buildPatternDefaults(t, v); }},
    {224, [](ModelTables&, ValueSets& v) { v.updateCurrentDefaults(kindArpPattern); }},
    {225, [](ModelTables&, ValueSets& v) { v.updateLoaded(kindArpPattern); }},
    {226, [](ModelTables&, ValueSets& v) { v.updateLast(kindArpPattern); }},
    {227, [](ModelTables& t, ValueSets&) { buildParamFlags(t); }},
};

} // namespace

// Runs on the caller's thread of control and finishes every table step before the first hook. An
// empty startupStep is allowed and merely leaves the checkpoints unreported.
void doInitTables(ModelTables& t, ValueSets& v, const std::function<void(int)>& startupStep,
                  const TableStartupHooks& hooks) {
    const auto report = [&startupStep](int checkpoint) {
        if (startupStep) {
            startupStep(checkpoint);
        }
    };
    for (const InitStep& step : initSteps) {
        // Reported before the step runs, so the last number seen names the step in progress if
        // start-up stops there.
        report(step.checkpoint);
        step.run(t, v);
    }
    // The set-ups of other parts that need the finished tables.
    const std::pair<int, const std::function<void()>*> hookSteps[] = {
        {228, &hooks.loadNewBankMaps},    {229, &hooks.sectionTreeSetUp},
        {230, &hooks.expandSectionTree},  {231, &hooks.setUpGroups},
        {232, &hooks.setUpMultiSections}, {233, &hooks.openPerfEditNames},
    };
    // The pairs hold pointers to the caller's hooks, not copies, and are used only during this
    // call.
    for (const auto& [checkpoint, hook] : hookSteps) {
        report(checkpoint);
        // An unset hook is skipped, but its checkpoint has been reported all the same, so the
        // sequence of numbers does not depend on which hooks are set.
        if (*hook) {
            (*hook)();
        }
    }
    report(checkpointInitTablesEnd);
}

} // namespace tw
