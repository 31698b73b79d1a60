#pragma once
// The read-only views of the parameter, section and subsection tables: ten
// rows at a time, one filter box above each column, a search that lists the
// rows matching any filled box.

#include "model/Tables.h"

#include <string>
#include <vector>

namespace tw {

// How a column's filter box matches a row.
enum class ColumnMatch {
    atMost,   // the box's number is at most the row's value (ID, No)
    contains, // the row's text in lower case contains the box's text (Name)
    equals,   // the box's number equals the row's value
    flag,     // the box holds "Y" (any case) and the row has the flag (F, H)
};

struct ViewColumn {
    std::string head;    // the caption above the column
    std::string boxName; // the filter box's control name
    std::string tip;     // the head's tool tip
    ColumnMatch match;
};

struct ViewRow {
    std::vector<std::string> cells; // the texts shown, one per column
    std::vector<long long> values;  // what the numeric columns compare
    std::vector<bool> flags;        // what the flag columns test
};

enum class TableKind { parameters, sections, subsections };

class TableView {
public:
    explicit TableView(const ModelTables& tables, TableKind kind) : tables_(tables), kind_(kind) {}

    // Sets the view up for a mode: the parameter views take 0..6 and 10, the
    // section and subsection views 1 (patch) and 2 (multi). False for others.
    bool doSetup(int whichMode);
    // Lists the rows of the mode that match at least one filled box; with
    // every box empty it shows all rows again.
    void search(const std::vector<std::string>& boxes);
    // The ten lines from position start (the scroll bar's value); lines past
    // the matches are empty.
    std::vector<ViewRow> lines(int start) const;

    const std::vector<ViewColumn>& columns() const { return columns_; }
    const std::string& caption() const { return caption_; }
    int tableViewMode() const { return mode_; }
    // 360/365, 370/375, 380/385; 0 for a mode without help.
    int helpContext() const;
    int scrollMin() const { return scrollMin_; }
    int scrollMax() const { return scrollMax_; }
    int largeChange() const { return largeChange_; }
    bool showMatches() const { return showMatches_; }
    int matchCount() const { return static_cast<int>(matchList_.size()); }

    static constexpr int visibleLines = 10;

private:
    ViewRow row(int number) const;
    const ModelTables& tables_;
    TableKind kind_;
    int mode_ = -1;
    std::string caption_;
    std::vector<ViewColumn> columns_;
    int firstRow_ = 1;
    int lastRow_ = 0;
    int scrollMin_ = 1;
    int scrollMax_ = 1;
    int largeChange_ = 10;
    bool showMatches_ = false;
    std::vector<int> matchList_;
};

} // namespace tw
