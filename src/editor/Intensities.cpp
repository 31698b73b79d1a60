/*
 * Finds the modulation choosers by their decode table and clears the intensities of those that are
 * off. zeroIntensity walks all patch rows and combines the other two functions, changing the
 * values in place.
 */
#include "editor/Intensities.h"

#include "model/Tables.h"

#include <algorithm>

namespace tw {

bool isModSourceChooser(const ModelTables& t, int row) {
    if (row < 1 || row > patchParamCount) {
        return false;
    }
    const int table = t.patchParams[static_cast<std::size_t>(row)].Table;
    return table == 14 || table == 15 || table == 32 || table == 74;
}

RowRange intensityRowsOf(int row) {
    switch (row) {
    case 45: // the EG node time sources of EG1..EG4 and the Amp EG
    case 64:
    case 83:
    case 102:
    case 347:
        // For chooser 45 this is 46..49. The cap keeps zeroIntensity inside the patch values.
        return {row + 1, std::min(row + 4, patchParamCount)};
    case 22: // choosers that no intensity follows
    case 320:
    case 329:
    case 851:
    case 933:
    case 954:
    case 991:
    case 993:
    case 1243:
    case 1325:
        return {};
    default:
        if (row + 1 > patchParamCount) {
            return {};
        }
        return {row + 1, row + 1};
    }
}

void zeroIntensity(const ModelTables& t, PatchValues& patchCurrent) {
    for (int i = 1; i <= patchParamCount; ++i) {
        if (!isModSourceChooser(t, i) || patchCurrent[static_cast<std::size_t>(i)] != 0) {
            continue;
        }
        const RowRange rows = intensityRowsOf(i);
        // An empty range ends at -1, so a chooser without intensities clears nothing.
        for (int j = rows.first; j <= rows.last; ++j) {
            patchCurrent[static_cast<std::size_t>(j)] = 0;
        }
    }
}

} // namespace tw
