#pragma once
// The bank undo ring: every rearrangement of patches within or between the two
// patch banks records where each patch went and the selection before it, so
// that Undo can put both banks and the selection back. Eleven entries, one of
// which always marks the empty end, so ten steps can be undone.

#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "platform/Ui.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tw {

// A patch position across both banks: 0..127 bank A, 128..255 bank B.
using BankSlot = int;
constexpr int bankSlotCount = 2 * patchesPerBank;

constexpr BankSlot bankSlot(int bank, int position) {
    return bank == kindBankB ? position + patchesPerBank : position;
}
constexpr int bankOfSlot(BankSlot slot) {
    return slot >= patchesPerBank ? kindBankB : kindBankA;
}
constexpr int positionOfSlot(BankSlot slot) {
    return slot % patchesPerBank;
}

// The selection flags of both patch banks: element 0 bank A, 1 bank B, by
// position 0..127.
using BankSelFlags = std::array<std::array<bool, patchesPerBank>, 2>;

// For every BankSlot, the slot where the patch that stood there stands after
// an operation.
using SlotMap = std::array<std::int16_t, bankSlotCount>;

// What an undo entry reverses; the code also names the Undo items.
enum BankUndoOp : int {
    undoOpNone = 0,
    undoOpSortBank = 0,      // + key 1..10: sorting the whole bank
    undoOpSortSelected = 10, // + key 1..10: sorting the selection
    undoOpRotate = 23,       // + step -2, -1, 1, 2
    undoOpInsertFirst = 26,
    undoOpInsertLast = 27,
    undoOpSwapFirst = 28,
    undoOpSwapLast = 29,
    undoOpExportImport = 30,
};

constexpr int undoEntries = 11;

struct BankUndoRing {
    // Entries 1..11; index 0 is never used. The ring is empty when undoHead
    // equals undoOldest, and the entry at undoOldest is never undone.
    std::int16_t undoHead = 1;
    std::int16_t undoOldest = 1;
    std::array<SlotMap, undoEntries + 1> undoSource{};
    std::array<BankSelFlags, undoEntries + 1> undoSelFlags{};
    std::array<int, undoEntries + 1> undoOp{};
    std::array<int, undoEntries + 1> undoBank{};

    // What the three Undo items (mnuUndoBank, mnuUndoBankPopup1,
    // mnuUndoBankPopup2) show: the same caption and enabled state on all.
    std::string menuCaption = "Undo";
    bool menuEnabled = false;
    // The windows' Undo items follow: called after every change of the two.
    std::function<void()> onMenuChanged;

    bool empty() const { return undoHead == undoOldest; }
};

// The caption of the menu item that runs an operation ("Sort by Name",
// "Sort (Name)", "Rotate (+)" ...); empty for 0 and for a code no operation uses.
const char* bankOperationCaption(int op);

// The caption of the Undo items while an entry of that operation on that bank
// is the newest; "Undo" for 0 and for a code no operation uses.
std::string undoBankCaption(int whichMenuOp, int bank);

// Above 0: names the newest entry's operation and enables the Undo items.
// 0: empties the ring and disables them (start-up, a bank loaded or received
// or taken out of a large dump, a finished import, Swap Banks).
void updateUndoBankMenu(BankUndoRing& ring, int whichMenuOp);

// Recording, first half, before the operation changes anything: advances the
// ring (the oldest entry drops out when it is full) and saves the selection.
void beginUndoEntry(BankUndoRing& ring, const BankSelFlags& selFlags);
// Recording, second half: the entry's bank, its operation (named on the Undo
// items) and where each patch went.
void finishUndoEntry(BankUndoRing& ring, int bank, int op, const SlotMap& destinations);

// The slot map of an operation inside one bank from its destinations by
// position (dest[p] = where the patch from position p goes); bank's slots
// only, every other slot maps to itself.
SlotMap slotMapOfBank(int bank, const std::array<int, patchesPerBank>& dest);

// Undoes the newest entry: both loaded banks get back the patches their slots
// held before it, are marked changed, the view goes to the entry's bank and
// the selection is restored. Nothing happens off the bank views or with an
// empty ring. True when an entry was undone: the caller redraws the bank view
// (fraBankSetUp, bankSelectSequence, fraBankLabelsSetUp(currentBank, 1),
// showLabelHighlight, setUpSendMenu).
bool undoBankOperation(BankUndoRing& ring, DataBuffers& buffers, LoadState& load,
                       ScreenState& screen, BankSelFlags& selFlags, Ui& ui);

// The Bank menu's Undo: refuses with "No bank loaded" when neither bank is
// loaded, otherwise undoBankOperation.
bool mnuUndoBankClick(BankUndoRing& ring, DataBuffers& buffers, LoadState& load,
                      ScreenState& screen, BankSelFlags& selFlags, Ui& ui);

// Copies the 576-byte record at position from of one bank's data to position
// to of another (data numbered from 1, as patchBankData).
void copyBankRecord(const std::vector<std::uint8_t>& from, int fromPosition,
                    std::vector<std::uint8_t>& to, int toPosition);

} // namespace tw
