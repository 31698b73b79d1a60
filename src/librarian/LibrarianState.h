#pragma once
// What the bank librarian remembers from start-up to exit: the selection of
// both patch banks and the grid that shows them, the undo ring, the find
// dialog's settings and the step-by-step merges' group and subsection.
// Plain data; the Program owns one.

#include "librarian/BankSelection.h"
#include "librarian/BankUndo.h"
#include "librarian/FindPatches.h"

namespace tw {

// The section group that Quick Merge copies next (0..8) and the subsection
// that Slow Merge copies next (1..50).
struct MergeState {
    int mergeGroup = 0;
    int mergeSubsect = 1;
};

struct LibrarianState {
    BankSelection selection;
    BankView view;
    BankUndoRing ring;
    FindSettings find;
    MergeState merge;

    // The start of every run: the merges at their first group and
    // subsection, the find settings empty.
    void reset() {
        merge = MergeState{};
        find = FindSettings{};
    }
};

} // namespace tw
