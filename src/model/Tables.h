#pragma once
// The parameter, section and subsection tables of the patch, the multiset and
// the arpeggiator pattern. They are built once at start-up by doInitTables and
// read-only after that; every other part of the program reads the items'
// parameters through them.

#include "model/Images.h"
#include "model/Kinds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tw {

struct ValueSets;

// One row of a parameter table. The field of the row lies in byte StartB / 8
// (counted from 1) of the item's 8-bit image, bits StartB % 8 up to EndB % 8.
struct ParamDef {
    std::int16_t ID = 0;   // always equal to the row's index
    std::string Name;      // kept exactly, trailing blanks included
    std::int16_t Sect = 0; // editor section (10, 20 ...); the step in the pattern table
    std::int16_t SubSect = 0;
    std::int16_t Table = 0; // decode table of the display text, 0..108
    std::int16_t Min = 0;
    std::int16_t Max = 0;
    std::int16_t StartB = 0;
    std::int16_t EndB = 0;
};

// One row of a section table; a section stands at position ID / 10.
struct SectionDef {
    std::int16_t ID = 0;
    std::string Name;
    std::int16_t FirstParam = 0; // 0 when no row belongs to the section
    std::int16_t LastParam = 0;
};

// One row of a subsection table; Sect is the position of its section.
struct SubsectionDef {
    std::int16_t ID = 0;
    std::string Name;
    std::int16_t Sect = 0;
    std::int16_t FirstParam = 0;
    std::int16_t LastParam = 0;
};

constexpr int patchSectionCount = 83;
constexpr int multiSectionCount = 40;
constexpr int patchSubsectionCount = 138;
constexpr int multiSubsectionCount = 51;
constexpr int patchSubsectNumberMax = 830;
constexpr int multiSubsectNumberMax = 510;

// Every table is indexed from 1; index 0 is not used.
struct ModelTables {
    std::array<ParamDef, patchParamCount + 1> patchParams;
    std::array<ParamDef, multiParamCount + 1> multiParams;
    std::array<ParamDef, arpParamCount + 1> arpParams;

    std::array<SectionDef, patchSectionCount + 1> patchSections;
    std::array<SectionDef, multiSectionCount + 1> multiSections;
    std::array<SubsectionDef, patchSubsectionCount + 1> patchSubsections;
    std::array<SubsectionDef, multiSubsectionCount + 1> multiSubsections;

    // Subsection number -> position in its subsection table; 0 for a number
    // that names no subsection.
    std::array<std::int16_t, patchSubsectNumberMax + 1> patchSubsectIndex{};
    std::array<std::int16_t, multiSubsectNumberMax + 1> multiSubsectIndex{};

    // Firm: random and spread generation leave the row alone. Hard: the editor
    // refuses to change the row ("reserved" rows).
    std::array<bool, patchParamCount + 1> patchFirm{};
    std::array<bool, patchParamCount + 1> patchHard{};
    std::array<bool, multiParamCount + 1> multiHard{};
};

// Parses one literal parameter line "ID,Name,Sect,SubSect,Table,Min,Max,StartB,EndB".
// The name is kept unchanged; it never holds a comma.
ParamDef parseParamLine(std::string_view line);
// Parses one literal section or subsection line "ID,Name".
SectionDef parseSectionLine(std::string_view line);

// The table builders, in the order doInitTables calls them.
void buildPatchParams(ModelTables& t);
void buildPatchSections(ModelTables& t);
void buildPatchSubsections(ModelTables& t);
void setPatchSubsectSects(ModelTables& t);
void buildPatchSubsectIndex(ModelTables& t);
void setPatchSectionRanges(ModelTables& t);
void setPatchSubsectRanges(ModelTables& t);
void buildMultiParams(ModelTables& t); // copies patch rows: needs the patch table
void buildMultiSections(ModelTables& t);
void buildMultiSubsections(ModelTables& t);
void setMultiSubsectSects(ModelTables& t);
void buildMultiSubsectIndex(ModelTables& t);
void setMultiSectionRanges(ModelTables& t);
void setMultiSubsectRanges(ModelTables& t);
void buildPatternParams(ModelTables& t);
void buildParamFlags(ModelTables& t);

// The position of a section or subsection number's section: number / 10,
// truncated towards zero.
std::int16_t getSectionPos(int number);

// The rows a subsection shows and the position of the section whose rows they
// are. Five patch subsections (positions 13, 16, 38, 40, 42) and three multiset
// subsections (3, 5, 7) show the section of the oscillator model or effect type
// selected in the current item; the selector value is clamped to its row's
// range, so that a value from outside never leads outside the section table.
// A position outside the subsection table gives 0.
std::int16_t getPatchSubsectFirst(const ModelTables& t, const PatchValues& patchCurrent,
                                  int position);
std::int16_t getPatchSubsectLast(const ModelTables& t, const PatchValues& patchCurrent,
                                 int position);
std::int16_t getPatchSubsectSect(const ModelTables& t, const PatchValues& patchCurrent,
                                 int position);
std::int16_t getMultiSubsectFirst(const ModelTables& t, const MultiValues& multiCurrent,
                                  int position);
std::int16_t getMultiSubsectLast(const ModelTables& t, const MultiValues& multiCurrent,
                                 int position);
std::int16_t getMultiSubsectSect(const ModelTables& t, const MultiValues& multiCurrent,
                                 int position);

// The set-ups of other parts of the program that run inside the table build,
// at checkpoints 228 to 233. Each one left empty is skipped.
struct TableStartupHooks {
    std::function<void()> loadNewBankMaps;    // 228
    std::function<void()> sectionTreeSetUp;   // 229
    std::function<void()> expandSectionTree;  // 230
    std::function<void()> setUpGroups;        // 231
    std::function<void()> setUpMultiSections; // 232
    std::function<void()> openPerfEditNames;  // 233
};

// The start-up checkpoints of the table build.
constexpr int checkpointInitTablesFirst = 201;
constexpr int checkpointInitTablesEnd = 234;

// Builds every table, flag and default value set, and runs the hooks, in the
// start-up order. Before each step it reports the step's checkpoint number
// (201 .. 233, then 234 at the end) through startupStep, when given.
void doInitTables(ModelTables& t, ValueSets& v, const std::function<void(int)>& startupStep = {},
                  const TableStartupHooks& hooks = {});

} // namespace tw
