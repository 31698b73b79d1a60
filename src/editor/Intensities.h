#pragma once
// Modulation source choosers and the intensity rows that belong to them.

#include "model/Images.h"

namespace tw {

struct ModelTables;

// The rows first..last that a chooser's intensities occupy; empty when last < first.
struct RowRange {
    int first = 0;
    int last = -1;
};

// True for a row whose decode table makes it a modulation source chooser (a
// modulation source, an effect modulation source, an EG or an LFO choice).
bool isModSourceChooser(const ModelTables& t, int row);
// The intensity rows that follow chooser row r: four for the EG node time
// sources, none for the choosers that no intensity follows, else one.
RowRange intensityRowsOf(int row);

// Sets to 0 every intensity whose chooser is off (0), rows visited in rising
// order; hard rows are not excepted and Min is not looked at.
void zeroIntensity(const ModelTables& t, PatchValues& patchCurrent);

} // namespace tw
