/*
 * Translates between the chooser's controls and the slot numbers the rest of the program uses,
 * with the mode deciding the encoding. initialChoice splits a stored slot into bank and number or
 * list entry, and slotResult joins them again, so the two must stay inverse to each other. The
 * functions keep no state; names and loaded flags are read from the buffers and LoadState passed
 * in.
 */
#include "librarian/SlotChooser.h"

#include "model/BankRecords.h"
#include "model/DataBuffers.h"
#include "model/Kinds.h"
#include "model/LoadState.h"

#include <algorithm>

namespace tw {

namespace {

// Relies on the modes being consecutive, with dialogPutPatch first and dialogPutPattern last.
bool isMode(int mode) {
    return mode >= dialogPutPatch && mode <= dialogPutPattern;
}

bool bankLoaded(const LoadState& load, int bank) {
    // The range is tested before the flag is read, so a number that is no bank counts as not
    // loaded.
    return bank >= 0 && bank < dataKindCount && load.loadedFlags[static_cast<std::size_t>(bank)];
}

// The pattern an entry of the list stands for; pattern 5 when none is chosen.
int patternOfEntry(int listIndex) {
    if (listIndex < 0 || listIndex >= patternEntryCount) {
        return firstUserPattern;
    }
    return listIndex + firstUserPattern;
}

} // namespace

std::string dialogCaption(int mode) {
    switch (mode) {
    case dialogPutPatch:
        return "Put Patch in Bank";
    case dialogRandomBank:
        return "New Bank - 128 Random Patches";
    case dialogSpreadBank:
        return "New Bank - 128 Patch Spread";
    case dialogPutMultiset:
        return "Put Multiset in Multi Bank";
    case dialogPutPattern:
        return "Put Pattern in Arpeggiator Bank";
    default:
        return {};
    }
}

int dialogHelpContext(int mode) {
    switch (mode) {
    case dialogPutPatch:
        return 140;
    case dialogRandomBank:
        return 145;
    case dialogSpreadBank:
        return 150;
    case dialogPutMultiset:
        return 245;
    case dialogPutPattern:
        return 260;
    default:
        return 0;
    }
}

std::string patternEntryText(int entry) {
    if (entry < 0 || entry >= patternEntryCount) {
        return {};
    }
    // Five patterns make a group: entry 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so "U2-3".
    return "U" + std::to_string(entry / 5 + 1) + "-" + std::to_string(entry % 5 + 1);
}

int slotNumberMaximum(int mode) {
    switch (mode) {
    case dialogPutPatch:
        return patchesPerBank - 1;
    case dialogPutMultiset:
        return multisPerBank - 1;
    default:
        return 0;
    }
}

SlotChoice initialChoice(int mode, const SlotChooserStart& start, const LoadState& load) {
    SlotChoice choice;
    switch (mode) {
    case dialogPutPatch: {
        // Slot 200 opens on bank B, number 72, since 200 / 128 is 1 and 200 % 128 is 72; a slot of
        // 300 is first held to 255.
        const int slot = std::clamp(start.currentPatchSlot, 0, 2 * patchesPerBank - 1);
        choice.bankB = slot / patchesPerBank != 0;
        choice.number = slot % patchesPerBank;
        break;
    }
    case dialogPutMultiset: {
        const int slot = std::clamp(start.currentMultisetSlot, 0, 2 * multisPerBank - 1);
        choice.bankB = slot / multisPerBank != 0;
        choice.number = slot % multisPerBank;
        break;
    }
    case dialogRandomBank:
    case dialogSpreadBank:
        // Bank B is preselected as soon as bank A is loaded, even when B is loaded as well;
        // otherwise the choice is A.
        choice.bankB = bankLoaded(load, kindBankA);
        break;
    case dialogPutPattern:
        // A preset, 0..4, is raised to pattern 5 and so opens on entry 0; pattern 12 opens on
        // entry 7.
        choice.listIndex = std::clamp(start.currentPatternSlot, firstUserPattern, lastUserPattern) -
                           firstUserPattern;
        break;
    default:
        break;
    }
    return choice;
}

std::optional<int> slotResult(int mode, const SlotChoice& choice) {
    switch (mode) {
    case dialogPutPatch:
    case dialogPutMultiset: {
        const int perBank = slotNumberMaximum(mode) + 1;
        // Held before the bank offset is added, so a number that is too large cannot run into the
        // other bank: 500 in bank A gives 127, not a slot of bank B. Number 72 in bank B gives
        // 200.
        const int number = std::clamp(choice.number, 0, perBank - 1);
        return choice.bankB ? number + perBank : number;
    }
    case dialogRandomBank:
    case dialogSpreadBank:
        return choice.bankB ? kindBankB : kindBankA;
    case dialogPutPattern:
        return patternOfEntry(choice.listIndex);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> chosenSlotName(int mode, const SlotChoice& choice,
                                          const DataBuffers& buffers, const LoadState& load) {
    if (!isMode(mode)) {
        return std::nullopt;
    }
    const int number = std::clamp(choice.number, 0, slotNumberMaximum(mode));
    switch (mode) {
    case dialogPutPatch:
        // A name that cannot be had becomes "", which keeps std::nullopt for the modes that show
        // no name at all.
        return getBankPatchName(buffers, load, choice.bankB ? kindBankB : kindBankA, number)
            .value_or(std::string());
    case dialogPutMultiset:
        return getBankMultiName(buffers, load, choice.bankB ? kindMultiBankB : kindMultiBankA,
                                number)
            .value_or(std::string());
    case dialogPutPattern:
        return getBankPatternName(buffers, load, patternOfEntry(choice.listIndex))
            .value_or(std::string());
    default:
        return std::nullopt;
    }
}

std::string overwriteQuestion(int bank, const LoadState& load) {
    return bankLoaded(load, bank) ? "Overwrite loaded bank?" : "";
}

} // namespace tw
