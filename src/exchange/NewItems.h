#pragma once
// Finishing a new item whose current values were just set to the defaults:
// at start-up (pattern, multiset, then patch) and for File > New.

#include "exchange/LoadCycle.h"
#include "model/Kinds.h"

namespace tw {

// Packs the current values into the item's 8-bit image, labels the item and
// gives its label the loaded colour, marks it loaded, unchanged and held, and
// highlights its label; then shows its screen and sets up the Send menu. While
// the program is starting (startupStep below 5000) the multiset and the
// pattern skip the screen and the menu, so that the program opens on the patch.
// The item's file path is left alone. whichType is 1, 4 or 5; others do nothing.
void doPostNewItem(const ExchangeContext& c, LoadCycle& cycle, int whichType, int startupStep);

inline void doPostNewPatch(const ExchangeContext& c, LoadCycle& cycle, int startupStep) {
    doPostNewItem(c, cycle, kindPatch, startupStep);
}
inline void doPostNewMulti(const ExchangeContext& c, LoadCycle& cycle, int startupStep) {
    doPostNewItem(c, cycle, kindMultiset, startupStep);
}
inline void doPostNewArp(const ExchangeContext& c, LoadCycle& cycle, int startupStep) {
    doPostNewItem(c, cycle, kindArpPattern, startupStep);
}

} // namespace tw
