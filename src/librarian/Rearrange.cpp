/*
 * Reorders the patches of the shown bank, exchanges patches with the other bank and swaps the two
 * banks. For moves within a bank, a function such as rotateDest turns the selected positions into
 * a BankDest, whose element p is the new position of the patch now at p; rearrange then records
 * the undo entry and applies it. Export/import touches both banks, so it records a map of all
 * slots itself, while swapBanks records no entry. The menu functions at the end explain a refusal
 * or ask for consent before they call the function that does the work.
 */
#include "librarian/Rearrange.h"

#include "model/BankRecords.h"

#include <algorithm>
#include <numeric>

namespace tw {

namespace {

constexpr int helpSortBank = 175;
constexpr int helpSwapBanks = 225;
constexpr int helpExportImport = 230;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// The element of a patch bank that has been checked already.
std::size_t bankElement(int bank) {
    return bank == kindBankB ? 1 : 0;
}

// Starts with each patch mapped to its own place, so a command needs to fill in only the patches
// it moves.
BankDest stayingPut() {
    BankDest dest{};
    std::iota(dest.begin(), dest.end(), 0);
    return dest;
}

bool loaded(const LoadState& load, int bank) {
    return load.loadedFlags[at(bank)];
}

// Any value other than Bank A gives Bank A, so exportImportBanks checks the bank before it asks.
int otherBank(int bank) {
    return bank == kindBankA ? kindBankB : kindBankA;
}

std::string bankName(int bank) {
    return bank == kindBankA ? "Bank A" : "Bank B";
}

// The common frame of the recording commands: records the undo entry, lets
// the command change the selection, then rebuilds the bank in a copy and
// writes it back in one piece.
template <typename SelectionChange>
void rearrange(BankWork& work, int bank, int op, const BankDest& dest,
               SelectionChange changeSelection) {
    work.ui.setBusy(true);
    // The entry is made before the selection and the data change, so the flags handed over are
    // still the old ones.
    beginUndoEntry(work.ring, work.selFlags);
    finishUndoEntry(work.ring, bank, op, slotMapOfBank(bank, dest));
    changeSelection(work.selFlags[bankElement(bank)]);
    auto& data = work.buffers.patchBankData[bankElement(bank)];
    // Writing in place would overwrite patches that have yet to move. dest must name each position
    // 0..127 exactly once: a position named twice loses a patch, and one left out keeps its old
    // record.
    std::vector<std::uint8_t> copy = data;
    for (int p = 0; p < patchesPerBank; ++p) {
        copyBankRecord(data, p, copy, dest[at(p)]);
    }
    data = std::move(copy);
    work.load.changedFlags[at(bank)] = true;
    work.ui.setBusy(false);
}

// For commands that leave the marks at their positions, whichever patches stand there afterwards.
void keepSelection(std::array<bool, patchesPerBank>&) {}

// The shown bank when it is loaded and at least minimum patches are selected.
std::optional<std::vector<int>> selectionOfShownBank(const BankWork& work, std::size_t minimum) {
    // No value means refused. An empty list is a valid answer when minimum is 0, which is how
    // sortBank uses this for its checks alone.
    const int bank = work.buffers.currentBank;
    if (patchBankIndex(bank) < 0 || !loaded(work.load, bank)) {
        return std::nullopt;
    }
    auto selected = selectedPositions(work.selFlags, bank);
    if (selected.size() < minimum) {
        return std::nullopt;
    }
    return selected;
}

} // namespace

// The positions come out in ascending order, which sortDest and rotateDest need for their idea of
// first and next. A kind that is not a patch bank gives an empty list.
std::vector<int> selectedPositions(const BankSelFlags& selFlags, int bank) {
    std::vector<int> selected;
    if (patchBankIndex(bank) < 0) {
        return selected;
    }
    const auto& flags = selFlags[bankElement(bank)];
    for (int p = 0; p < patchesPerBank; ++p) {
        if (flags[at(p)]) {
            selected.push_back(p);
        }
    }
    return selected;
}

// Exchanges the selected patches with those in a zone of equal size at the start (mode 1) or end
// (mode 2) of the bank. Selected patches already in the zone stay. With 1, 5 and 9 selected in
// mode 1 the zone is 0..2: 1 stays, 5 changes places with 0, and 9 with 2.
BankDest swapFirstLastDest(const std::vector<int>& selected, int mode) {
    BankDest dest = stayingPut();
    const int c = static_cast<int>(selected.size());
    const int zoneFirst = mode == 1 ? 0 : patchesPerBank - c;
    const auto inZone = [&](int p) { return p >= zoneFirst && p < zoneFirst + c; };
    std::array<bool, patchesPerBank> taken{};
    for (const int p : selected) {
        taken[at(p)] = true;
    }
    // Zone positions in the order they are handed out.
    int next = mode == 1 ? zoneFirst : zoneFirst + c - 1;
    // Mode 2 hands out places from the end downwards: with 1 and 5 selected, 1 goes to 127 and 5
    // to 126.
    const int stepBy = mode == 1 ? 1 : -1;
    for (const int p : selected) {
        if (inZone(p)) {
            continue;
        }
        // The search stays inside the zone, because it has as many unselected places as there are
        // selected patches outside it.
        while (taken[at(next)]) {
            next += stepBy;
        }
        taken[at(next)] = true;
        dest[at(p)] = next;
        dest[at(next)] = p;
    }
    return dest;
}

// Moves patches only among the selected positions; the others stay. With 2, 7 and 9 selected, step
// -1 brings 7 to 2, 9 to 7 and 2 to 9, and step 1 goes the other way round. Each case uses every
// source once, so no patch is lost.
BankDest rotateDest(const std::vector<int>& selected, int step) {
    BankDest dest = stayingPut();
    const int c = static_cast<int>(selected.size());
    if (c == 0) {
        return dest;
    }
    for (int i = 1; i <= c; ++i) {
        // Position L(i) receives the patch from L(r).
        int r = i;
        switch (step) {
        case -1:
            r = i == c ? 1 : i + 1;
            break;
        case 1:
            r = i == 1 ? c : i - 1;
            break;
        case 2:
            // Shifts by half the selection. Of four patches the two halves change places; of five,
            // the places receive the patches numbered 3, 4, 5, 1, 2.
            r = (i - 1 + c / 2) % c + 1;
            break;
        case -2:
            // Reverses the order: the first place receives the last patch. With an odd count the
            // middle one stays.
            r = c + 1 - i;
            break;
        default:
            break;
        }
        dest[at(selected[at(r - 1)])] = selected[at(i - 1)];
    }
    return dest;
}

// Closes the selected patches up at one end and lets the rest move along, both in their old order.
// With 3 and 7 selected in mode 1, they go to 0 and 1, patches 0..2 to 2..4, patches 4..6 to 5..7,
// and from 8 on nothing moves.
BankDest insertFirstLastDest(const std::vector<int>& selected, int mode) {
    BankDest dest{};
    std::array<bool, patchesPerBank> isSelected{};
    for (const int p : selected) {
        isSelected[at(p)] = true;
    }
    const int c = static_cast<int>(selected.size());
    int nextSelected = mode == 1 ? 0 : patchesPerBank - c;
    int nextOther = mode == 1 ? c : 0;
    for (int p = 0; p < patchesPerBank; ++p) {
        // The two counters start where the other group's places end or at 0, so together they
        // cover all 128 positions once.
        dest[at(p)] = isSelected[at(p)] ? nextSelected++ : nextOther++;
    }
    return dest;
}

// The keys are indexed by bank position, not by place in the list, so they must cover each
// position named. Equal keys keep their order because the sort is stable.
BankDest sortDest(const std::vector<int>& positions, const std::vector<std::string>& keys) {
    BankDest dest = stayingPut();
    std::vector<int> order = positions;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[at(a)] < keys[at(b)]; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        // The patch with the k-th smallest key goes to the k-th listed position. For positions 4,
        // 9, 12 with keys c, a, b, patch 9 goes to 4, 12 to 9 and 4 to 12.
        dest[at(order[k])] = positions[k];
    }
    return dest;
}

std::vector<std::string> bankSortKeys(const DataBuffers& buffers, const LoadState& load, int bank,
                                      int key) {
    std::vector<std::string> keys(patchesPerBank);
    for (int p = 0; p < patchesPerBank; ++p) {
        if (key == 1) {
            std::string name = getBankPatchName(buffers, load, bank, p).value_or("");
            for (char& ch : name) {
                // Only the letters A to Z are folded, so that upper and lower case sort together.
                if (ch >= 'A' && ch <= 'Z') {
                    ch = static_cast<char>(ch - 'A' + 'a');
                }
            }
            keys[at(p)] = std::move(name);
        } else {
            // One-character strings let number keys share sortDest with names. std::string
            // compares characters as unsigned, so 200 sorts after 100 even where char is signed.
            keys[at(p)] = std::string(
                1, static_cast<char>(getBankPatchByte(buffers, bank, p, key).value_or(0)));
        }
    }
    return keys;
}

bool swapFirstLast(BankWork& work, int mode) {
    const auto selected = selectionOfShownBank(work, 1);
    if (!selected || (mode != 1 && mode != 2)) {
        return false;
    }
    rearrange(work, work.buffers.currentBank, 27 + mode, swapFirstLastDest(*selected, mode),
              keepSelection);
    return true;
}

bool rotateSelected(BankWork& work, int step) {
    const auto selected = selectionOfShownBank(work, 2);
    if (!selected || step < -2 || step > 2 || step == 0) {
        return false;
    }
    // The steps map to codes on both sides of undoOpRotate. Step 0 is refused above, as it would
    // record an undo entry for a move that changes nothing.
    rearrange(work, work.buffers.currentBank, undoOpRotate + step, rotateDest(*selected, step),
              keepSelection);
    return true;
}

bool sortSelected(BankWork& work, int key) {
    // At least two patches are needed, since one alone has no order to change.
    const auto selected = selectionOfShownBank(work, 2);
    if (!selected || key < 1 || key > 10) {
        return false;
    }
    const int bank = work.buffers.currentBank;
    rearrange(work, bank, undoOpSortSelected + key,
              sortDest(*selected, bankSortKeys(work.buffers, work.load, bank, key)), keepSelection);
    return true;
}

bool sortBank(BankWork& work, int key) {
    if (!selectionOfShownBank(work, 0) || key < 1 || key > 10) {
        return false;
    }
    const int bank = work.buffers.currentBank;
    std::vector<int> all(patchesPerBank);
    std::iota(all.begin(), all.end(), 0);
    // The whole bank is redrawn afresh, without a selection.
    rearrange(work, bank, undoOpSortBank + key,
              sortDest(all, bankSortKeys(work.buffers, work.load, bank, key)),
              [](std::array<bool, patchesPerBank>& flags) { flags.fill(false); });
    return true;
}

bool insertFirstLast(BankWork& work, int mode) {
    const auto selected = selectionOfShownBank(work, 1);
    if (!selected || (mode != 1 && mode != 2)) {
        return false;
    }
    const BankDest dest = insertFirstLastDest(*selected, mode);
    // The selection moves with the selected patches.
    rearrange(work, work.buffers.currentBank, 25 + mode, dest,
              [&](std::array<bool, patchesPerBank>& flags) {
                  // Runs after the undo entry has been started, so clearing the flags does not
                  // affect what was handed to it. With 3 and 7 selected in mode 1, the marks end
                  // up at 0 and 1.
                  flags.fill(false);
                  for (const int p : *selected) {
                      flags[at(dest[at(p)])] = true;
                  }
              });
    return true;
}

bool exportImportBanks(BankWork& work) {
    const int b = work.buffers.currentBank;
    if (patchBankIndex(b) < 0) {
        return false;
    }
    const int o = otherBank(b);
    const auto selected = selectionOfShownBank(work, 1);
    if (!selected || !loaded(work.load, o)) {
        return false;
    }
    const int c = static_cast<int>(selected->size());
    const std::string count = std::to_string(c);
    const std::string these = c == 1 ? "this patch" : "these " + count + " patches";
    const std::string last = c == 1 ? "patch" : count + " patches";
    const int answer = work.ui.messageBox(
        {"Export/import patches between banks",
         "Swap " + these + " with the last " + last + "\r\n in " + bankName(o) + ". Are you sure?",
         MsgIcon::Question, MsgButtons::YesNo, helpExportImport});
    if (answer != resultYes) {
        return false;
    }
    work.ui.setBusy(true);
    beginUndoEntry(work.ring, work.selFlags);
    // Covers the slots of both banks and starts with each mapped to itself, so that only the
    // exchanged pairs differ.
    SlotMap map{};
    std::iota(map.begin(), map.end(), std::int16_t{0});
    for (int j = 1; j <= c; ++j) {
        const int from = (*selected)[at(j - 1)];
        // Pairs the selected patches in order with the last c places of the other bank: for c = 3
        // they are 125, 126 and 127.
        const int to = patchesPerBank - 1 - c + j;
        // Each pair is entered in both directions, because the patches change places and neither
        // is dropped.
        map[at(bankSlot(b, from))] = static_cast<std::int16_t>(bankSlot(o, to));
        map[at(bankSlot(o, to))] = static_cast<std::int16_t>(bankSlot(b, from));
    }
    finishUndoEntry(work.ring, b, undoOpExportImport, map);
    for (int j = 1; j <= c; ++j) {
        const int from = (*selected)[at(j - 1)];
        const int to = patchesPerBank - 1 - c + j;
        const std::string name = getBankPatchName(work.buffers, work.load, b, from).value_or("");
        work.ui.setStatus("Exporting " + name + " to " + bankName(o), colourWaiting);
        work.ui.refresh();
        // Both records are fetched before either slot is written; otherwise the second write would
        // bring back the patch just stored.
        const auto leaving = getBankPatch(work.buffers, b, from);
        const auto arriving = getBankPatch(work.buffers, o, to);
        setBankPatch(work.buffers, work.load, o, to, *leaving);
        setBankPatch(work.buffers, work.load, b, from, *arriving);
    }
    work.ui.setStatus(count + " patches exported/imported", colourResult);
    work.ui.refresh();
    work.ui.setBusy(false);
    return true;
}

bool swapBanks(BankWork& work) {
    // Both flags are noted before anything changes, since they are assigned crosswise further
    // down.
    const bool aLoaded = loaded(work.load, kindBankA);
    const bool bLoaded = loaded(work.load, kindBankB);
    if (!aLoaded && !bLoaded) {
        return false;
    }
    work.ui.setBusy(true);
    auto& banks = work.buffers.patchBankData;
    if (aLoaded && bLoaded) {
        std::swap(banks[0], banks[1]);
    } else {
        // The loaded bank moves over; the one it leaves is emptied.
        const std::size_t full = aLoaded ? 0 : 1;
        banks[1 - full] = banks[full];
        std::fill(banks[full].begin(), banks[full].end(), std::uint8_t{0});
    }
    auto& load = work.load;
    // The loaded state moves with the data. A bank that is loaded after the swap also counts as
    // changed, and an empty one as unchanged.
    load.loadedFlags[kindBankA] = bLoaded;
    load.changedFlags[kindBankA] = bLoaded;
    load.loadedFlags[kindBankB] = aLoaded;
    load.changedFlags[kindBankB] = aLoaded;
    load.bankAFilePath.clear();
    load.bankBFilePath.clear();
    // Both banks now exist only in the program, and neither keeps a selection.
    load.savedFlags[kindBankA] = false;
    load.savedFlags[kindBankB] = false;
    work.selFlags[0].fill(false);
    work.selFlags[1].fill(false);
    // The current bank changes too, so the same patches stay current under the other bank's
    // letter.
    work.buffers.currentBank = static_cast<DataKind>(otherBank(work.buffers.currentBank));
    work.ui.setBusy(false);
    return true;
}

bool mnuSortBankArrayClick(BankWork& work, int key) {
    // Returns false itself, so that each check can show its message and leave in one statement.
    const auto refuse = [&](const char* text) {
        work.ui.messageBox({"Sort bank", text, MsgIcon::Information, MsgButtons::OK, helpSortBank});
        return false;
    };
    if (!loaded(work.load, kindBankA) && !loaded(work.load, kindBankB)) {
        return refuse("No bank loaded");
    }
    if (work.screen.currentScreen != screenBankA && work.screen.currentScreen != screenBankB) {
        return refuse("Please select bank first");
    }
    // Reached when some bank is loaded but the current one is not, which gets the same text as no
    // bank at all.
    if (patchBankIndex(work.buffers.currentBank) < 0 ||
        !loaded(work.load, work.buffers.currentBank)) {
        return refuse("No bank loaded");
    }
    return sortBank(work, key);
}

bool mnuExportImportClick(BankWork& work, int whichMenu) {
    // Stricter than the sort command, because patches travel in both directions. whichMenu affects
    // only the title of this message.
    if (!loaded(work.load, kindBankA) || !loaded(work.load, kindBankB)) {
        work.ui.messageBox({whichMenu == 1 ? "Export/import patch between banks"
                                           : "Export/import patches between banks",
                            "Banks A and B should both be loaded", MsgIcon::Information,
                            MsgButtons::OK, helpExportImport});
        return false;
    }
    return exportImportBanks(work);
}

bool mnuSwapBanksClick(BankWork& work) {
    if (!loaded(work.load, kindBankA) && !loaded(work.load, kindBankB)) {
        work.ui.messageBox(
            {"Swap banks", "No banks loaded", MsgIcon::Information, MsgButtons::OK, helpSwapBanks});
        return false;
    }
    const int answer = work.ui.messageBox(
        {"Swap banks", "This will change bank status for saving and sending. Is this OK?",
         MsgIcon::Question, MsgButtons::YesNo, helpSwapBanks});
    // Only a Yes starts the swap, so any other answer leaves the banks, flags and paths as they
    // were.
    if (answer != resultYes || !swapBanks(work)) {
        return false;
    }
    // Done only after a successful swap, and with undoOpNone because swapBanks adds no entry to
    // the ring.
    updateUndoBankMenu(work.ring, undoOpNone);
    return true;
}

} // namespace tw
