/*
 * Walks the patch's subsections and gathers the rows that choose a modulation source into a table,
 * which the reset and the printout then work from. A gathered row holds its parameter number and
 * limits but not its value, so both go back to the patch values through that number. Because the
 * row range of a subsection is looked up with the patch values, a table describes the patch as it
 * was when collected. The remaining functions work out the scroll range, the double-click value
 * and the editor position of a row.
 */
#include "tools/ModSources.h"

#include "editor/Intensities.h"
#include "exchange/FileNames.h"
#include "model/DisplayTexts.h"
#include "tools/TextColumns.h"

#include <algorithm>

namespace tw {

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// The subsections that show the rows of the chosen oscillator model or effect
// type: the setting's name (with its trailing blank), the selector row and the
// first section position of its types.
struct TypedSubsection {
    // Compared with the loop's subsection position in collectModSources; a match switches that
    // subsection to the setting's name plus the section name.
    int position;
    const char* setting;
    int selector;
    int sectionBase;
};
constexpr TypedSubsection typedSubsections[] = {{13, "OSC1 Setting ", 174, 33},
                                                {16, "OSC2 Setting ", 188, 64},
                                                {38, "FX1 Setting ", 359, 46},
                                                {40, "FX2 Setting ", 360, 73},
                                                {42, "Master FX Setting ", 361, 61}};

} // namespace

ModSourceTable collectModSources(const ModelTables& t, const PatchValues& patchCurrent,
                                 bool onlySelected) {
    ModSourceTable out;
    out.heading =
        onlySelected ? "Modulation sources selected in current patch" : "All modulation sources";
    for (int c = 1; c <= 50; ++c) {
        const int first = getPatchSubsectFirst(t, patchCurrent, c);
        const int last = getPatchSubsectLast(t, patchCurrent, c);
        if (first < 1) {
            continue; // a subsection without rows
        }
        std::string sectionText;
        std::string subsectText;
        // For these five positions the heading pair is built differently: the setting's name takes
        // the section column, and the name of the section found through the patch values takes the
        // subsection column.
        const auto typed = std::find_if(std::begin(typedSubsections), std::end(typedSubsections),
                                        [c](const TypedSubsection& s) { return s.position == c; });
        if (typed != std::end(typedSubsections)) {
            sectionText = typed->setting;
            subsectText = t.patchSections[at(getPatchSubsectSect(t, patchCurrent, c))].Name;
        } else {
            const SubsectionDef& sub = t.patchSubsections[at(c)];
            // The clamp keeps a section number outside the table from indexing past either end.
            sectionText = t.patchSections[at(std::clamp<int>(sub.Sect, 0, patchSectionCount))].Name;
            subsectText = sub.Name;
        }
        // The upper bound is cut to patchParamCount, and a last row below the first simply gives
        // no rows.
        for (int p = first; p <= std::min(last, patchParamCount); ++p) {
            // Value 0 is the source being off, which is what onlySelected leaves out.
            if (!isModSourceChooser(t, p) || (onlySelected && patchCurrent[at(p)] == 0)) {
                continue;
            }
            const ParamDef& row = t.patchParams[at(p)];
            out.rows.push_back(
                {sectionText, subsectText, row.Name, p, row.Table, row.Max, row.Min});
        }
    }
    return out;
}

std::string modSourcesCaption(const std::string& loadedCaption) {
    return "Modulation sources [" + trimRight(loadedCaption) + "]";
}

ModScrollBar modScrollBar(int rowCount) {
    if (rowCount < modVisibleRows) {
        return {};
    }
    // The maximum is the first row of the last full page: 20 rows give 20 - 14 = 6, which shows
    // rows 6 to 20. Exactly 15 rows give a visible bar with maximum 1. A large step of 14 keeps
    // one row of the previous page in view.
    return {true, 1, rowCount - (modVisibleRows - 1), 1, modVisibleRows - 1};
}

int modValueBoxDoubleClick(int value, int minimum, int maximum) {
    if (value < 0) {
        return 0;
    }
    // With limits 0 and 10, a value of 4 goes to 10 and the next double click takes 10 back to 0.
    return value < maximum ? maximum : minimum;
}

int modSourceSubsection(const ModelTables& t, int param) {
    if (param >= 1 && param <= 463) {
        const int number = t.patchParams[at(param)].SubSect;
        // Rows up to 463 carry a subsection number that is translated to a position; a number
        // outside the index gives 0.
        return number >= 0 && number <= patchSubsectNumberMax ? t.patchSubsectIndex[at(number)] : 0;
    }
    if (param >= 464 && param <= 754) {
        return 13;
    }
    if (param >= 800 && param <= 1003) {
        return 38;
    }
    if (param >= 1004 && param <= 1039) {
        return 42;
    }
    if (param >= 1040 && param <= 1191) {
        return 16;
    }
    // Every number not caught above ends here, not just one range.
    return 40;
}

void resetModSources(const ModelTables& t, const std::vector<ModSourceRow>& rows,
                     PatchValues& patchCurrent) {
    for (const ModSourceRow& r : rows) {
        patchCurrent[at(r.param)] = static_cast<std::int16_t>(r.minimum);
    }
    // Has to follow the loop, since it judges which sources are off from the values just written.
    zeroIntensity(t, patchCurrent);
}

std::vector<std::string> modSourcesPrintLines(const std::string& loadedCaption,
                                              const ModSourceTable& table,
                                              const PatchValues& patchCurrent) {
    std::vector<std::string> out{loadedCaption,
                                 "",
                                 table.heading,
                                 "",
                                 fitted("Section", 20) + " " + fitted("Subsection", 20) + " " +
                                     fitted("Parameter", 20) + "     " + fitted("Modulator", 20),
                                 ""};
    for (const ModSourceRow& r : table.rows) {
        const std::int16_t v = patchCurrent[at(r.param)];
        out.push_back(fitted(r.sectionText, 20) + " " + fitted(r.subsectText, 20) + " " +
                      fitted(r.paramName, 20) + " " + rightAligned(v, 3) + " " +
                      fitted(decodeValue(static_cast<std::int16_t>(r.table), v), 20));
    }
    return out;
}

} // namespace tw
