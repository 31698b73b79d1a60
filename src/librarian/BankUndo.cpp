/*
 * Records rearrangements of the two patch banks in a ring and reverses them, newest first. An
 * operation calls beginUndoEntry before it moves anything and finishUndoEntry with the map of
 * where each patch went; undoing follows that map back to rebuild the banks and restores the saved
 * selection. Both halves of the recording work on the entry at undoHead, so they must come as a
 * pair. Finishing an entry and undoing one both refresh the menu caption and its enabled state
 * through updateUndoBankMenu.
 */
#include "librarian/BankUndo.h"

#include <algorithm>

namespace tw {

namespace {

constexpr int helpUndoBank = 172;

// The menu item captions of the operations, by BankUndoOp (empty: no operation).
constexpr std::array<const char*, 31> operationCaptions{
    "",
    "Sort by Name",
    "Sort by Patch Category",
    "Sort by User Group",
    "Sort by OSC1 Type",
    "Sort by OSC2 Type",
    "Sort by FX1 Type",
    "Sort by FX2 Type",
    "Sort by Filt1 Type",
    "Sort by Filt2 Type",
    "Sort by Linked Arp.",
    "Sort (Name)",
    "Sort (Prog Cat)",
    "Sort (User Gp)",
    "Sort (OSC1)",
    "Sort (OSC2)",
    "Sort (FX1)",
    "Sort (FX2)",
    "Sort (Filt1)",
    "Sort (Filt2)",
    "Sort (Arp)",
    "Rotate (--)",
    "Rotate (-)",
    "",
    "Rotate (+)",
    "Rotate (++)",
    "Insert First",
    "Insert Last",
    "Swap First",
    "Swap Last",
    "Export/Import (bank)",
};

// Entries run from 1 to 11 and wrap: 10 gives 11, and 11 gives 1.
int nextEntry(int entry) {
    return entry % undoEntries + 1;
}

int previousEntry(int entry) {
    // Adding undoEntries keeps the dividend positive: entry 1 gives 10 % 11 + 1 = 11, and entry 2
    // gives 1.
    return (entry + undoEntries - 2) % undoEntries + 1;
}

} // namespace

const char* bankOperationCaption(int op) {
    return op <= 0 || op >= static_cast<int>(operationCaptions.size())
               ? ""
               : operationCaptions[static_cast<std::size_t>(op)];
}

std::string undoBankCaption(int whichMenuOp, int bank) {
    if (bankOperationCaption(whichMenuOp)[0] == '\0') {
        return "Undo";
    }
    // Export/import takes no bank letter; the other operations do, so operation 1 on bank B reads
    // "Undo B Sort by Name".
    const std::string prefix = whichMenuOp == undoOpExportImport ? "Undo "
                               : bank == kindBankB               ? "Undo B "
                                                                 : "Undo A ";
    return prefix + operationCaptions[static_cast<std::size_t>(whichMenuOp)];
}

void updateUndoBankMenu(BankUndoRing& ring, int whichMenuOp) {
    if (whichMenuOp > 0) {
        ring.undoOp[static_cast<std::size_t>(ring.undoHead)] = whichMenuOp;
        ring.menuCaption =
            undoBankCaption(whichMenuOp, ring.undoBank[static_cast<std::size_t>(ring.undoHead)]);
        ring.menuEnabled = true;
    } else {
        // Equal indexes mean an empty ring; the old records stay in their arrays but can no longer
        // be undone.
        ring.undoHead = 1;
        ring.undoOldest = 1;
        ring.menuCaption = "Undo";
        ring.menuEnabled = false;
    }
    if (ring.onMenuChanged) {
        ring.onMenuChanged();
    }
}

void beginUndoEntry(BankUndoRing& ring, const BankSelFlags& selFlags) {
    ring.undoHead = static_cast<std::int16_t>(nextEntry(ring.undoHead));
    // A head that caught up with undoOldest would read as an empty ring, so the oldest entry is
    // given up. From a fresh ring ten operations bring the head to 11; the eleventh wraps it to 1
    // and pushes undoOldest to 2.
    if (ring.undoHead == ring.undoOldest) {
        ring.undoOldest = static_cast<std::int16_t>(nextEntry(ring.undoOldest));
    }
    ring.undoSelFlags[static_cast<std::size_t>(ring.undoHead)] = selFlags;
}

void finishUndoEntry(BankUndoRing& ring, int bank, int op, const SlotMap& destinations) {
    const auto head = static_cast<std::size_t>(ring.undoHead);
    // Must come before updateUndoBankMenu, which takes the caption's bank letter from this entry.
    ring.undoBank[head] = bank;
    updateUndoBankMenu(ring, op);
    ring.undoSource[head] = destinations;
}

SlotMap slotMapOfBank(int bank, const std::array<int, patchesPerBank>& dest) {
    SlotMap map{};
    for (int s = 0; s < bankSlotCount; ++s) {
        map[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(s);
    }
    for (int p = 0; p < patchesPerBank; ++p) {
        // For bank B a dest[3] of 7 sets map[131] to 135.
        map[static_cast<std::size_t>(bankSlot(bank, p))] =
            static_cast<std::int16_t>(bankSlot(bank, dest[static_cast<std::size_t>(p)]));
    }
    return map;
}

void copyBankRecord(const std::vector<std::uint8_t>& from, int fromPosition,
                    std::vector<std::uint8_t>& to, int toPosition) {
    // Byte 0 belongs to no record, so position 2 starts at 1 + 2 * 576 = 1153. Valid positions and
    // large enough buffers are the caller's duty.
    const auto first = from.begin() + 1 + static_cast<std::ptrdiff_t>(fromPosition) * patchDataSize;
    std::copy(first, first + patchDataSize,
              to.begin() + 1 + static_cast<std::ptrdiff_t>(toPosition) * patchDataSize);
}

bool undoBankOperation(BankUndoRing& ring, DataBuffers& buffers, LoadState& load,
                       ScreenState& screen, BankSelFlags& selFlags, Ui& ui) {
    if ((screen.currentScreen != screenBankA && screen.currentScreen != screenBankB) ||
        ring.empty()) {
        return false;
    }
    ui.setBusy(true);
    const auto head = static_cast<std::size_t>(ring.undoHead);
    // Every slot takes back the record that now stands where its patch went.
    std::array<std::vector<std::uint8_t>, 2> copies = buffers.patchBankData;
    // Reads the live banks and writes the copies, so no record is overwritten before it is read.
    // If a swap sent 3 to 7 and 7 to 3, slot 3 takes the record now at 7. All 256 slots are
    // visited, so both buffers need their full size even when one bank is not loaded.
    for (BankSlot s = 0; s < bankSlotCount; ++s) {
        const BankSlot source = ring.undoSource[head][static_cast<std::size_t>(s)];
        copyBankRecord(
            buffers.patchBankData[static_cast<std::size_t>(patchBankIndex(bankOfSlot(source)))],
            positionOfSlot(source), copies[static_cast<std::size_t>(patchBankIndex(bankOfSlot(s)))],
            positionOfSlot(s));
    }
    for (const int bank : {kindBankA, kindBankB}) {
        if (load.loadedFlags[static_cast<std::size_t>(bank)]) {
            buffers.patchBankData[static_cast<std::size_t>(patchBankIndex(bank))] =
                std::move(copies[static_cast<std::size_t>(patchBankIndex(bank))]);
            load.changedFlags[static_cast<std::size_t>(bank)] = true;
        }
    }
    const int bank = ring.undoBank[head];
    buffers.currentBank = static_cast<DataKind>(bank);
    screen.currentScreen = bank;
    selFlags = ring.undoSelFlags[head];
    ring.undoHead = static_cast<std::int16_t>(previousEntry(ring.undoHead));
    // The test for an empty ring must follow the step back: undoing the last remaining entry makes
    // the head meet undoOldest, which disables the menu.
    updateUndoBankMenu(ring, ring.empty() ? undoOpNone
                                          : ring.undoOp[static_cast<std::size_t>(ring.undoHead)]);
    ui.setBusy(false);
    return true;
}

bool mnuUndoBankClick(BankUndoRing& ring, DataBuffers& buffers, LoadState& load,
                      ScreenState& screen, BankSelFlags& selFlags, Ui& ui) {
    if (!load.loadedFlags[kindBankA] && !load.loadedFlags[kindBankB]) {
        ui.messageBox(
            {"Undo bank", "No bank loaded", MsgIcon::Information, MsgButtons::OK, helpUndoBank});
        return false;
    }
    return undoBankOperation(ring, buffers, load, screen, selFlags, ui);
}

} // namespace tw
