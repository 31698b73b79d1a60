#pragma once
// What the main window shows and works on; the editor changes it, the savers
// and the load life cycle read it.

#include "model/Kinds.h"

namespace tw {

enum ScreenCode : int {
    screenPatch = 1,
    screenBankA = 2,
    screenBankB = 3,
    screenMulti = 4,
    screenArp = 5,
};

struct ScreenState {
    int currentScreen = screenPatch;
    // On the multi screen: 0 the single multiset, 1 multi bank A, 2 multi bank B.
    int multiScreenItem = 0;
    // On the arpeggiator screen: 0 the single pattern, 1 the arpeggiator bank.
    int arpScreenItem = 0;
    // The bank slot (0..255 over both patch banks) the editor's patch came from
    // or was last put into.
    int currentPatchSlot = 0;
    // The multi bank slot (0..31, 16 and up multi bank B) and the pattern
    // (0..19) of the arpeggiator bank the editors' items came from or were
    // last put into.
    int currentMultisetSlot = 0;
    int currentPatternSlot = 0;
};

// The item the screen shows and works on, by DataKind: the patch or a patch
// bank on their own screens; on the multi screen the single multiset or the
// multi bank of multiScreenItem; on the arpeggiator screen the single pattern
// or the arpeggiator bank. kindNone for a state that names no item. The label
// highlight, the Send menu, Send, Save and the lists all follow it.
constexpr int shownKind(const ScreenState& s) {
    switch (s.currentScreen) {
    case screenPatch:
        return kindPatch;
    case screenBankA:
        return kindBankA;
    case screenBankB:
        return kindBankB;
    case screenMulti:
        switch (s.multiScreenItem) {
        case 0:
            return kindMultiset;
        case 1:
            return kindMultiBankA;
        case 2:
            return kindMultiBankB;
        default:
            return kindNone;
        }
    case screenArp:
        switch (s.arpScreenItem) {
        case 0:
            return kindArpPattern;
        case 1:
            return kindArpBank;
        default:
            return kindNone;
        }
    default:
        return kindNone;
    }
}

} // namespace tw
