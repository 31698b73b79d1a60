#pragma once
// The modulation sources of the patch in one table: every row that chooses a
// modulation source, gathered from subsections 1 to 50 in order, to be changed,
// reset, printed, or gone to in the patch editor.

#include "model/Tables.h"
#include "model/ValueSets.h"

#include <string>
#include <vector>

namespace tw {

constexpr int helpModSources = 135;
constexpr int modVisibleRows = 15;
constexpr int modLinesPerPage = 50;

struct ModSourceRow {
    std::string sectionText;
    std::string subsectText;
    std::string paramName;
    int param = 0;
    int table = 0;
    int maximum = 0;
    int minimum = 0;
};

struct ModSourceTable {
    std::string heading; // lblModShowHead
    std::vector<ModSourceRow> rows;
};

// With onlySelected, the sources that are not off; otherwise all of them.
ModSourceTable collectModSources(const ModelTables& t, const PatchValues& patchCurrent,
                                 bool onlySelected);

// "Modulation sources [" + the patch's name without trailing blanks + "]".
std::string modSourcesCaption(const std::string& loadedCaption);

// The scroll bar over the rows: hidden below 15 rows.
struct ModScrollBar {
    bool visible = false;
    int minimum = 1;
    int maximum = 1;
    int smallChange = 1;
    int largeChange = 1;
};
ModScrollBar modScrollBar(int rowCount);

// A double click on a value box: a negative value gives 0, one below the
// maximum the maximum, any other the minimum.
int modValueBoxDoubleClick(int value, int minimum, int maximum);

// The subsection position the patch editor shows for a row.
int modSourceSubsection(const ModelTables& t, int param);

// Reset: every collected row to its minimum, then the intensities of the
// sources now off to 0.
void resetModSources(const ModelTables& t, const std::vector<ModSourceRow>& rows,
                     PatchValues& patchCurrent);

// The printout: the patch's caption, the heading, the column heading, a line
// a row with its value now.
std::vector<std::string> modSourcesPrintLines(const std::string& loadedCaption,
                                              const ModSourceTable& table,
                                              const PatchValues& patchCurrent);

} // namespace tw
