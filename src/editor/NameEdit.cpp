/*
 * Turns the characters typed in the name dialog into a fixed-length name and stores it in the
 * current set of the screen. editedName filters, cuts and pads without touching any state;
 * applyEditedName then writes the codes and has the load cycle update the labels.
 */
#include "editor/NameEdit.h"

#include "exchange/LoadCycle.h"
#include "model/Kinds.h"
#include "model/ScreenState.h"
#include "model/ValueSets.h"

namespace tw {

std::string nameDialogCaption(int screen) {
    switch (screen) {
    case screenPatch:
        return "Edit Patch Name";
    case screenMulti:
        return "Edit (Single) Multiset Name";
    case screenArp:
        return "Edit (Single) Arpeggio Pattern Name";
    default:
        return {};
    }
}

std::string nameMessageTitle(int screen) {
    switch (screen) {
    case screenPatch:
        return "Edit Patch Name";
    case screenMulti:
        return "Edit Multiset Name";
    case screenArp:
        return "Edit Arpeggiator Pattern Name";
    default:
        return {};
    }
}

EditedName editedName(const std::vector<int>& characters) {
    std::vector<int> kept;
    for (int c : characters) {
        if (isNameCode(c)) {
            kept.push_back(c);
        }
    }
    if (kept.empty()) {
        for (char c : std::string("Unnamed")) {
            kept.push_back(c);
        }
    }
    EditedName name;
    // Counted after the filter: 18 characters of which 2 were left out are not too long.
    name.tooLong = kept.size() > nameLength;
    name.codes.fill(' ');
    for (std::size_t i = 0; i < kept.size() && i < nameLength; ++i) {
        name.codes[i] = kept[i];
    }
    return name;
}

void applyEditedName(ValueSets& values, LoadCycle& cycle, int screen, const EditedName& name) {
    // Codes count from 0 but the name rows from 1, hence the shift by one. All sixteen are
    // written, so the padding erases what is left of a longer old name.
    auto write = [&](auto& current) {
        for (std::size_t i = 0; i < nameLength; ++i) {
            current[i + 1] = static_cast<std::int16_t>(name.codes[i]);
        }
    };
    switch (screen) {
    case screenPatch:
        write(values.patchCurrent);
        break;
    case screenMulti:
        write(values.multiCurrent);
        break;
    case screenArp:
        write(values.arpCurrent);
        cycle.doLoadedStatusColour(kindArpPattern, stateClean);
        break;
    default:
        // Leaves before the label update, so an unknown screen changes nothing.
        return;
    }
    cycle.doLabelFileName(screen);
}

} // namespace tw
