#pragma once
// The one-line text of a multiset timbre's patch reference: the bank letter,
// the patch number in three digits and the patch's name, or "Patch " and the
// timbre number for a timbre that plays no patch.

#include "librarian/BankMaps.h"
#include "model/DataBuffers.h"
#include "model/Images.h"
#include "model/LoadState.h"

#include <array>
#include <string>

namespace tw {

// Where a timbre's reference is read from.
enum TimbreSource : int {
    timbreFromRecord = 1,  // a multiset record: bytes (t-1)*16+17 and +18
    timbreFromCurrent = 2, // the current multiset values: rows (t-1)*27+17 .. +19
};

struct TimbreContext {
    const DataBuffers& buffers;
    const LoadState& load;
    const MultiValues& multiCurrent;
    // The new bank maps' names while both maps are held; nullptr otherwise.
    const BankSlotNames* newBankNames = nullptr;
};

// Timbre 1..6 of the record (source 1) or of the current multiset (source 2;
// the record is not read). A timbre with no voices reserved gives "Patch " and
// its number: the only text that begins with "patch" in any letter case.
std::string timbrePatchText(const TimbreContext& c, int timbre, int source,
                            const MultiImage& record);

// True for the text of a timbre that plays no patch.
bool timbrePlaysNoPatch(const std::string& text);

} // namespace tw
