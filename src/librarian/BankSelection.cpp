/*
 * Keeps the selection of patches in the two patch banks and the colours and captions of the grid
 * that shows one of them. Mouse presses and clicks change a bank's flags, repaint the touched
 * cells, and notify the view through its callbacks. The flags are the source of truth: counts,
 * lists and the anchor are worked out from them, and a cell's colour can run ahead of its flag
 * while a button is held. After a change of flags, bankSelectSequence records the anchor and shows
 * the merge tools when exactly one patch is selected.
 */
#include "librarian/BankSelection.h"

#include "librarian/Rearrange.h"
#include "model/BankRecords.h"
#include "model/DisplayTexts.h"

#include <cstdlib>

namespace tw {

namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool isPatchBank(int bank) {
    return patchBankIndex(bank) >= 0;
}

// Any kind but bank B gives element 0, so a kind that is no patch bank would reach bank A's flags.
// Check with isPatchBank first where that can happen.
std::size_t element(int bank) {
    return bank == kindBankB ? 1 : 0;
}

} // namespace

std::array<bool, patchesPerBank>& BankSelection::flags(int bank) {
    return bankSelFlags[element(bank)];
}

const std::array<bool, patchesPerBank>& BankSelection::flags(int bank) const {
    return bankSelFlags[element(bank)];
}

int BankSelection::bankSelCount(int bank) const {
    int count = 0;
    for (const bool f : flags(bank)) {
        count += f ? 1 : 0;
    }
    return count;
}

std::vector<int> BankSelection::bankSelList(int bank) const {
    return selectedPositions(bankSelFlags, bank);
}

// The lowest selected patch, or the last one recorded when nothing is selected. With 5 and 9
// selected it is 5; once both are cleared it is whatever anchorWritten holds.
int BankSelection::anchorPatch(int bank) const {
    const auto& f = flags(bank);
    for (int p = 0; p < patchesPerBank; ++p) {
        if (f[at(p)]) {
            return p;
        }
    }
    return anchorWritten[element(bank)];
}

void BankSelection::clear(int bank) {
    flags(bank).fill(false);
}

bool BankViews::shownBankLoaded() const {
    // The kind is checked first because it then indexes loadedFlags.
    return isPatchBank(currentBank()) && load_.loadedFlags[at(currentBank())];
}

void BankViews::labelsChanged() {
    if (view_.onLabelsChanged) {
        view_.onLabelsChanged();
    }
}

void BankViews::mergeToolsChanged() {
    if (view_.onMergeToolsChanged) {
        view_.onMergeToolsChanged();
    }
}

// Changes the stored colour only. Callers follow with labelsChanged once their cells are done, so
// a run of cells costs one notification.
void BankViews::setScheme(int index, int scheme) {
    view_.labels.scheme[at(index)] = scheme;
}

int BankViews::flagScheme(int bank, int index) const {
    return sel_.flags(bank)[at(index)] ? schemeSelected : schemeBankPatch;
}

void BankViews::fraBankSetUp() {
    if (view_.bankGridBuilt) {
        return;
    }
    // Set before the callback, so a call coming back in from onGridBuilt returns at once.
    view_.bankGridBuilt = true;
    if (view_.onGridBuilt) {
        view_.onGridBuilt();
    }
}

// Redraws all cells of a bank. Modes 0 and 1 also reread the names; 1 and 2 keep the selection, 0
// and 3 drop it, 4 selects every patch. Other modes and kinds that are no patch bank change
// nothing.
void BankViews::fraBankLabelsSetUp(int whichBank, int whichMode) {
    if (!isPatchBank(whichBank) || whichMode < 0 || whichMode > 4) {
        return;
    }
    auto& flags = sel_.flags(whichBank);
    // The count is worked out from the flags, so a bank counted empty has no
    // flag left to clear; modes 0 and 3 clear it, mode 4 selects everything.
    if (whichMode == 0 || whichMode == 3) {
        flags.fill(false);
    } else if (whichMode == 4) {
        flags.fill(true);
    }
    const bool loaded = load_.loadedFlags[at(whichBank)];
    for (int i = 0; i < patchesPerBank; ++i) {
        if (whichMode <= 1) {
            // A name that cannot be had leaves a blank caption, so no name of the bank drawn
            // before stays behind.
            view_.labels.caption[at(i)] =
                getBankPatchName(buffers_, load_, whichBank, i).value_or(std::string());
        }
        int scheme = schemeBankPatch;
        if (whichMode == 4) {
            scheme = schemeSelected;
        } else if (!loaded) {
            scheme = schemeNotLoaded;
        } else if (whichMode == 1 || whichMode == 2) {
            scheme = flagScheme(whichBank, i);
        }
        setScheme(i, scheme);
    }
    labelsChanged();
    // The merge tools follow the bank shown: a load, a swap, a sort or a new
    // bank clears its selection before this redraw and says nothing to them,
    // and a bank shown again keeps the one patch it had selected. Either way
    // they are there exactly while the bank drawn has one selected patch.
    if (whichBank == currentBank()) {
        const bool one = sel_.bankSelCount(whichBank) == 1;
        if (one && !view_.mergeToolsShown) {
            showBankMergeTools();
        } else if (!one && view_.mergeToolsShown) {
            hideBankMergeTools();
        }
    }
}

// To be run after the flags of the current bank change. It records the anchor while there still is
// a selection and brings the merge tools into line with the count.
void BankViews::bankSelectSequence() {
    const int bank = currentBank();
    if (!isPatchBank(bank)) {
        return;
    }
    // The lowest selected patch stays the anchor after the selection empties.
    if (sel_.bankSelCount(bank) > 0) {
        sel_.anchorWritten[element(bank)] = sel_.anchorPatch(bank);
    }
    if (sel_.bankSelCount(bank) == 1) {
        showBankMergeTools();
    } else {
        hideBankMergeTools();
    }
}

void BankViews::showBankMergeTools() {
    view_.mergeToolsShown = true;
    mergeToolsChanged();
}

void BankViews::hideBankMergeTools() {
    view_.mergeToolsShown = false;
    mergeToolsChanged();
}

// Takes -1 to select and 0 to deselect; other values are ignored. The anchor is recorded in both
// cases: with only patch 5 selected, 0 clears it and a following -1 selects 5 again.
void BankViews::selectAnchorPatch(int select) {
    if (select != -1 && select != 0) {
        return;
    }
    const int bank = currentBank();
    if (!isPatchBank(bank)) {
        return;
    }
    const int anchor = sel_.anchorPatch(bank);
    sel_.flags(bank)[at(anchor)] = select == -1;
    sel_.anchorWritten[element(bank)] = anchor;
    setScheme(anchor, select == -1 ? schemeSelected : schemeBankPatch);
    labelsChanged();
    if (select == -1) {
        showBankMergeTools();
    } else {
        hideBankMergeTools();
    }
}

// A left press only colours the cell; its flag changes in lblBkPatchClick. Another button does
// nothing more here while patches are selected, so the selection survives for the popup menu.
void BankViews::lblBkPatchMouseDown(int index, int button, int shift) {
    if (index < 0 || index >= patchesPerBank || !shownBankLoaded()) {
        return;
    }
    const int bank = currentBank();
    view_.bankClickButton = button;
    if (button == buttonLeft) {
        setScheme(index, schemeSelected);
        labelsChanged();
    } else if (sel_.bankSelCount(bank) > 0) {
        return;
    }
    if ((shift & altKey) != 0) {
        // Mode 3 clears the flags and also takes back the colour just given to the pressed cell.
        // The click that follows then selects that cell alone.
        fraBankLabelsSetUp(bank, 3);
        return;
    }
    if (shift != shiftKey) {
        return;
    }
    const std::vector<int> list = sel_.bankSelList(bank);
    if (list.empty()) {
        return;
    }
    // The selected patch nearest to the press; on a tie the lower one.
    int target = list.front();
    // The greatest distance possible in a bank. A lone patch that far away fails the strict
    // comparison below but is already the target.
    int distance = patchesPerBank - 1;
    for (const int p : list) {
        if (std::abs(p - index) < distance) {
            distance = std::abs(p - index);
            target = p;
        }
    }
    if (target == index) {
        return;
    }
    auto& flags = sel_.flags(bank);
    const int stepTowards = target < index ? -1 : 1;
    // Fills the gap between the pressed cell and the target, leaving out the pressed cell because
    // the click toggles it. With 10 and 20 selected, a press on 14 has 10 as target, sets 13, 12
    // and 11, and stops at 10.
    for (int p = index + stepTowards; p >= 0 && p < patchesPerBank && !flags[at(p)];
         p += stepTowards) {
        flags[at(p)] = true;
        setScheme(p, schemeSelected);
    }
    labelsChanged();
    bankSelectSequence();
}

BankPopup BankViews::lblBkPatchClick(int index) {
    const int shownKind =
        screen_.currentScreen == screenBankA || screen_.currentScreen == screenBankB
            ? screen_.currentScreen
            : currentBank();
    if (index < 0 || index >= patchesPerBank || !isPatchBank(shownKind) ||
        !load_.loadedFlags[at(shownKind)]) {
        return {};
    }
    const int bank = currentBank();
    auto& flags = sel_.flags(bank);
    // Uses the button kept by the press, so lblBkPatchMouseDown has to come first.
    switch (view_.bankClickButton & 3) {
    case buttonLeft:
        flags[at(index)] = !flags[at(index)];
        setScheme(index, flagScheme(bank, index));
        labelsChanged();
        bankSelectSequence();
        return {};
    case buttonRight: {
        const int count = sel_.bankSelCount(bank);
        if (count == 0) {
            // With nothing selected, the clicked patch becomes the anchor without being flagged,
            // so anchorPatch returns it to whatever acts on the anchor next.
            sel_.anchorWritten[element(bank)] = index;
            return {popupAnchor, false};
        }
        // A single selection moves to the clicked cell. The count stays at one, so the merge tools
        // need no change.
        if (count == 1) {
            const int selected = sel_.anchorPatch(bank);
            if (selected != index) {
                flags[at(selected)] = false;
                setScheme(selected, schemeBankPatch);
                flags[at(index)] = true;
                setScheme(index, schemeSelected);
                labelsChanged();
            }
            sel_.anchorWritten[element(bank)] = index;
            return {popupAnchor, true};
        }
        // With several selected, the clicked cell does not matter: the popup is for the whole
        // selection, which stays as it is.
        hideBankMergeTools();
        return {popupSelection, true};
    }
    default:
        return {};
    }
}

void BankViews::pressedCellHover(int index, bool inside) {
    if (index < 0 || index >= patchesPerBank || !shownBankLoaded() ||
        view_.bankClickButton != buttonLeft) {
        return;
    }
    // Off the cell the release is no click: the cell shows its own flag.
    const int scheme = inside ? schemeSelected : flagScheme(currentBank(), index);
    // Repaints only when the colour really changes, so moving about within one cell sends no
    // notifications.
    if (view_.labels.scheme[at(index)] != scheme) {
        setScheme(index, scheme);
        labelsChanged();
    }
}

void BankViews::mnuSelectAllClick() {
    fraBankLabelsSetUp(currentBank(), 4);
    // The redraw does not record an anchor; this call does, and with all patches selected it
    // becomes 0.
    bankSelectSequence();
}

void BankViews::mnuDeselectAllClick() {
    fraBankLabelsSetUp(currentBank(), 3);
    bankSelectSequence();
}

std::string BankViews::patchPropertiesText(int n) const {
    const int bank = currentBank();
    // A byte that cannot be read counts as 0.
    auto v = [&](int which) { return getBankPatchByte(buffers_, bank, n, which).value_or(0); };
    auto d = [](int table, int value) {
        return decodeValue(static_cast<std::int16_t>(table), static_cast<std::int16_t>(value));
    };
    // Gives the stored number and then its text from the given table in brackets.
    auto typed = [&](const char* label, int which, int table) {
        const int value = v(which);
        return std::string(label) + std::to_string(value) + " [" + d(table, value) + "]\r\n";
    };
    std::string text;
    text += "Patch name: " + getBankPatchName(buffers_, load_, bank, n).value_or("") + "\r\n";
    text += "Size: " + std::to_string(patchDataSize) + " bytes\r\n";
    text += bank == kindBankB ? "Bank: B\r\n" : "Bank: A\r\n";
    text += "Position: " + std::to_string(n) + "\r\n";
    text += typed("Patch Category: ", selectPatchCategory, 1);
    const int group = v(selectUserGroup);
    // The group is stored from 0 but named from 1: a stored 0 reads "0 [User Group 1]".
    text += "User Group: " + std::to_string(group) + " [User Group " + std::to_string(group + 1) +
            "]\r\n";
    text += typed("OSC1 type: ", selectOsc1Type, 4);
    text += typed("OSC2 type: ", selectOsc2Type, 4);
    text += typed("FX1 type: ", selectFx1Type, 5);
    text += typed("FX2 type: ", selectFx2Type, 5);
    text += typed("MFX type: ", selectMasterFxType, 6);
    text += typed("Filt1 type: ", selectFilter1Type, 40);
    text += typed("Filt2 type: ", selectFilter2Type, 40);
    text += typed("Arp pattern: ", selectLinkedPattern, 49);
    return text;
}

void showPatchProperties(const BankViews& views, Ui& ui, int n) {
    ui.messageBox(makeBox("Properties", views.patchPropertiesText(n), MsgIcon::None));
}

std::vector<int> BankViewsSelectionAccess::bankSelList(int bank) {
    return selection_.bankSelList(bank);
}

// Replaces the bank's selection by the given positions. Those outside the bank are dropped and
// duplicates do no harm.
void BankViewsSelectionAccess::reselect(int bank, const std::vector<int>& patches) {
    auto& flags = selection_.flags(bank);
    flags.fill(false);
    for (const int p : patches) {
        if (p >= 0 && p < patchesPerBank) {
            flags[at(p)] = true;
        }
    }
    views_.bankSelectSequence();
    // Mode 2 recolours from the flags just set and leaves the captions alone; modes 0 and 3 would
    // clear the new selection again.
    views_.fraBankLabelsSetUp(bank, 2);
}

} // namespace tw
