#pragma once
// Rearranging the patch banks: Swap First/Last, the four rotations, Insert
// First/Last and sorting the selection of the shown bank, sorting the whole
// shown bank, exchanging the selection with the end of the other bank, and
// swapping bank A with bank B. Every command but Swap Banks records an undo
// entry first.
//
// The selection of a bank is its selection flags; the selected positions in
// ascending order are the list the commands work on. The commands work on
// buffers.currentBank (the shown bank) and return true when they changed the
// banks; the caller then redraws the bank view (fraBankSetUp and
// fraBankLabelsSetUp(currentBank, 1), bankSelectSequence where the selection
// moved).

#include "librarian/BankUndo.h"

#include <array>
#include <vector>

namespace tw {

// The state the bank commands work on.
struct BankWork {
    DataBuffers& buffers;
    LoadState& load;
    BankUndoRing& ring;
    BankSelFlags& selFlags;
    ScreenState& screen;
    Ui& ui;
};

// Where the patch at each position 0..127 of a bank goes.
using BankDest = std::array<int, patchesPerBank>;

// The selected positions of a bank, ascending.
std::vector<int> selectedPositions(const BankSelFlags& selFlags, int bank);

// The destinations of each rearrangement for the selected positions L
// (ascending); unlisted positions stay where they are.
// mode 1 Swap First, 2 Swap Last.
BankDest swapFirstLastDest(const std::vector<int>& selected, int mode);
// step -2 "Rotate (--)", -1 "Rotate (-)", 1 "Rotate (+)", 2 "Rotate (++)".
BankDest rotateDest(const std::vector<int>& selected, int step);
// mode 1 Insert First, 2 Insert Last.
BankDest insertFirstLastDest(const std::vector<int>& selected, int mode);
// Orders the patches at positions (ascending) by their keys, ascending and
// stable, and puts them back on the same positions.
BankDest sortDest(const std::vector<int>& positions, const std::vector<std::string>& keys);

// The sort key of every patch of a loaded bank: key 1 the 16 name bytes with
// letters folded to lower case, keys 2..10 the characteristic byte
// (getBankPatchByte) as one byte, so both compare as unsigned bytes.
std::vector<std::string> bankSortKeys(const DataBuffers& buffers, const LoadState& load, int bank,
                                      int key);

// The commands; each does nothing when its minimum is not met (the shown bank
// loaded, and a selection of 1 or more, or 2 or more for Rotate and Sort).
bool swapFirstLast(BankWork& work, int mode);
bool rotateSelected(BankWork& work, int step);
bool sortSelected(BankWork& work, int key);
bool sortBank(BankWork& work, int key);
bool insertFirstLast(BankWork& work, int mode);
// Asks first; needs both banks loaded and a selection of 1 or more.
bool exportImportBanks(BankWork& work);
// Exchanges bank A and bank B by their loaded flags; needs a bank loaded. The
// undo ring is left to the caller (mnuSwapBanksClick empties it). The caller
// shows the other bank (currentBank is set to it) and colours both labels by
// their loaded flags.
bool swapBanks(BankWork& work);

// The menu handlers that refuse with a box before running their command.
bool mnuSortBankArrayClick(BankWork& work, int key);
// whichMenu 1 the first context menu, 2 the second (they title the box).
bool mnuExportImportClick(BankWork& work, int whichMenu);
bool mnuSwapBanksClick(BankWork& work);

} // namespace tw
