/*
 * Supplies the rows of a scrolling view of the parameter, section or subsection tables. doSetup
 * chooses the table part, columns and scroll range, and has to succeed before rows are read or
 * searched. search then collects matching row numbers, and lines turns a scroll position into one
 * page of rows, taken from the table or from the matches. Columns, row cells and search boxes are
 * tied together by position alone, so a change to the column order has to be made in all three.
 */
#include "tools/TableViews.h"

#include "platform/Files.h"

#include <algorithm>
#include <cctype>

namespace tw {

namespace {

std::string lower(std::string s) {
    for (char& c : s) {
        // Without the unsigned char cast, a negative char would be an invalid argument for
        // tolower.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

long long boxValue(const std::string& text) {
    // Text that does not start with a number counts as 0, so in an equals column it finds the rows
    // holding 0.
    return parseLeadingInteger(text).value_or(0);
}

struct ParamMode {
    int mode;
    const char* caption;
    int first, last;
};

// Modes 0 to 6 are ranges of the one patch table, with mode 0 spanning all the others; mode 10
// numbers the separate multiset table. Rows 755 to 799 show up only in mode 0.
constexpr ParamMode paramModes[] = {
    {0, "Patch-OSC-FX parameters", 1, 1343}, {1, "Patch parameters", 1, 463},
    {2, "OSC1 parameters", 464, 754},        {3, "OSC2 parameters", 1040, 1191},
    {4, "FX1 parameters", 800, 1003},        {5, "FX2 parameters", 1192, 1343},
    {6, "Master FX parameters", 1004, 1039}, {10, "Multi parameters", 1, 615},
};

// The order here is the order in which row() adds the cells of a parameter, and search pairs the
// boxes with it.
std::vector<ViewColumn> paramColumns() {
    using M = ColumnMatch;
    return {
        {"ID", "txtID", "Parameter ID", M::atMost},
        {"Name", "txtName", "Parameter name", M::contains},
        {"Sect", "txtSect", "Editor section (see separate menu item)", M::equals},
        {"SubS", "txtSubSect", "Editor subsection (see separate menu item)", M::equals},
        {"Table", "txtTable", "Internal table used for decoding values", M::equals},
        {"Min", "txtMin", "Minimum value", M::equals},
        {"Max", "txtMax", "Maximum value", M::equals},
        {"StartB", "txtStartB", "Start bit (in converted sysex data array)", M::equals},
        {"EndB", "txtEndB", "End bit (in converted sysex data array)", M::equals},
        {"F", "txtFirm", "Firm status - not changed by random feature", M::flag},
        {"H", "txtHard", "Hard status - cannot be changed by editor", M::flag},
    };
}

std::vector<ViewColumn> sectionColumns(bool withSect) {
    using M = ColumnMatch;
    std::vector<ViewColumn> c = {
        {"No", "txtNo", "", M::atMost},
        {"ID", "txtID", "", M::atMost},
        {"Name", "txtName", "", M::contains},
    };
    // Only subsections have this column, and it sits between the name and the first parameter,
    // just where row() adds the value.
    if (withSect) {
        c.push_back({"Sect", "txtSect", "", M::equals});
    }
    c.push_back({"F P", "txtFirstParam", "First parameter", M::equals});
    c.push_back({"L P", "txtLastParam", "Last parameter", M::equals});
    return c;
}

// Each of the three helpers adds one entry to cells, values and flags alike. The lists must stay
// equally long, because search reads values and flags with the column's index.
void addNumber(ViewRow& r, long long v) {
    r.cells.push_back(std::to_string(v));
    r.values.push_back(v);
    r.flags.push_back(false);
}

void addText(ViewRow& r, const std::string& s) {
    r.cells.push_back(s);
    r.values.push_back(0);
    r.flags.push_back(false);
}

void addFlag(ViewRow& r, bool set) {
    r.cells.push_back(set ? "Y" : "");
    r.values.push_back(0);
    r.flags.push_back(set);
}

} // namespace

bool TableView::doSetup(int whichMode) {
    if (kind_ == TableKind::parameters) {
        auto m = std::find_if(std::begin(paramModes), std::end(paramModes),
                              [&](const ParamMode& p) { return p.mode == whichMode; });
        if (m == std::end(paramModes)) {
            // An unknown mode leaves the previous setup untouched, as nothing has been assigned
            // yet.
            return false;
        }
        caption_ = m->caption;
        columns_ = paramColumns();
        firstRow_ = m->first;
        lastRow_ = m->last;
        scrollMin_ = m->first;
        // At this scroll position the last row of the range lands on the last visible line.
        scrollMax_ = m->last - (visibleLines - 1);
    } else {
        if (whichMode != 1 && whichMode != 2) {
            return false;
        }
        const bool patch = whichMode == 1;
        const bool sections = kind_ == TableKind::sections;
        caption_ =
            std::string(patch ? "Patch: " : "Multi: ") + (sections ? "Sections" : "SubSections");
        columns_ = sectionColumns(!sections);
        const int rows = sections ? (patch ? patchSectionCount : multiSectionCount)
                                  : (patch ? patchSubsectionCount : multiSubsectionCount);
        firstRow_ = 1;
        lastRow_ = rows;
        scrollMin_ = 1;
        scrollMax_ = rows - (visibleLines - 1);
    }
    mode_ = whichMode;
    largeChange_ = visibleLines;
    // Setting up also drops an earlier search, so the view shows the whole range again.
    showMatches_ = false;
    matchList_.clear();
    return true;
}

int TableView::helpContext() const {
    switch (kind_) {
    case TableKind::parameters:
        // Modes below 10 are the patch ranges and 10 to 19 the multiset; a negative mode has no
        // help page.
        return mode_ < 0 ? 0 : mode_ < 10 ? 360 : mode_ < 20 ? 365 : 0;
    case TableKind::sections:
        return mode_ == 1 ? 370 : mode_ == 2 ? 375 : 0;
    default:
        return mode_ == 1 ? 380 : mode_ == 2 ? 385 : 0;
    }
}

// The number is used as a table index without a check here; search and lines stay within firstRow_
// and lastRow_.
ViewRow TableView::row(int number) const {
    ViewRow r;
    if (kind_ == TableKind::parameters) {
        const bool multi = mode_ >= 10;
        const ParamDef& p = multi ? tables_.multiParams[static_cast<std::size_t>(number)]
                                  : tables_.patchParams[static_cast<std::size_t>(number)];
        addNumber(r, p.ID);
        addText(r, p.Name);
        // These seven numbers fill the columns from Sect to EndB in that order.
        for (long long v : {p.Sect, p.SubSect, p.Table, p.Min, p.Max, p.StartB, p.EndB}) {
            addNumber(r, v);
        }
        // The multiset table has no firm rows.
        addFlag(r, !multi && tables_.patchFirm[static_cast<std::size_t>(number)]);
        addFlag(r, multi ? tables_.multiHard[static_cast<std::size_t>(number)]
                         : tables_.patchHard[static_cast<std::size_t>(number)]);
        return r;
    }
    const bool patch = mode_ == 1;
    addNumber(r, number);
    if (kind_ == TableKind::sections) {
        const SectionDef& s = patch ? tables_.patchSections[static_cast<std::size_t>(number)]
                                    : tables_.multiSections[static_cast<std::size_t>(number)];
        addNumber(r, s.ID);
        addText(r, s.Name);
        addNumber(r, s.FirstParam);
        addNumber(r, s.LastParam);
    } else {
        const SubsectionDef& s = patch ? tables_.patchSubsections[static_cast<std::size_t>(number)]
                                       : tables_.multiSubsections[static_cast<std::size_t>(number)];
        addNumber(r, s.ID);
        addText(r, s.Name);
        addNumber(r, s.Sect);
        addNumber(r, s.FirstParam);
        addNumber(r, s.LastParam);
    }
    return r;
}

void TableView::search(const std::vector<std::string>& boxes) {
    const bool anyFilled =
        std::any_of(boxes.begin(), boxes.end(), [](const std::string& b) { return !b.empty(); });
    if (!anyFilled) {
        // With every box empty the search is cancelled: the same mode is set up again and the full
        // range returns.
        doSetup(mode_);
        return;
    }
    showMatches_ = true;
    matchList_.clear();
    for (int n = firstRow_; n <= lastRow_; ++n) {
        const ViewRow r = row(n);
        bool matched = false;
        // One matching box is enough. The loop stops at the first match, so filling more boxes
        // widens the result instead of narrowing it.
        for (std::size_t c = 0; c < columns_.size() && c < boxes.size() && !matched; ++c) {
            const std::string& box = boxes[c];
            if (box.empty()) {
                continue;
            }
            switch (columns_[c].match) {
            case ColumnMatch::atMost:
                // The box is the lower limit: 100 finds the rows with 100 or more.
                matched = boxValue(box) <= r.values[c];
                break;
            case ColumnMatch::equals:
                matched = boxValue(box) == r.values[c];
                break;
            case ColumnMatch::contains: {
                std::string needle = box;
                // Trailing blanks in the box are ignored and case does not matter. A box of blanks
                // only becomes an empty needle, which is found in every name.
                needle.erase(needle.find_last_not_of(' ') + 1);
                matched = lower(r.cells[c]).find(lower(needle)) != std::string::npos;
                break;
            }
            case ColumnMatch::flag:
                // Only a lone Y, in either case, finds anything; there is no entry for rows
                // without the flag.
                matched = upper(box) == "Y" && r.flags[c];
                break;
            }
        }
        if (matched) {
            matchList_.push_back(n);
        }
    }
    // From here the scroll position counts matches from 1 and no longer stands for a row number.
    scrollMin_ = 1;
    if (matchCount() < visibleLines) {
        // Fewer matches than visible lines leave nothing to scroll, so the range shrinks to the
        // single position 1.
        scrollMax_ = 1;
        largeChange_ = 1;
    } else {
        scrollMax_ = matchCount() - (visibleLines - 1);
        largeChange_ = visibleLines;
    }
}

// Returns exactly visibleLines rows whatever the start, with blank ones filling up the page past
// the end of the range or the matches.
std::vector<ViewRow> TableView::lines(int start) const {
    std::vector<ViewRow> out;
    for (int i = 0; i < visibleLines; ++i) {
        // 0 marks a blank line, which works because table rows and matches both count from 1.
        int number = 0;
        if (!showMatches_) {
            number = start + i;
            if (number < firstRow_ || number > lastRow_) {
                number = 0;
            }
        } else if (start + i >= 1 && start + i <= matchCount()) {
            number = matchList_[static_cast<std::size_t>(start + i - 1)];
        }
        if (number == 0) {
            ViewRow empty;
            // A blank row gets its cells only; its values and flags stay empty, so they must not
            // be read by column.
            empty.cells.assign(columns_.size(), "");
            out.push_back(empty);
        } else {
            out.push_back(row(number));
        }
    }
    return out;
}

} // namespace tw
