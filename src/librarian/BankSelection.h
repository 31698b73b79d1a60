#pragma once
// The bank views' selection and their one grid: per patch bank the 128
// selection flags and the anchor patch, the captions and colours of the 128
// cells, the mouse rules of the grid, Select All and Deselect All, and the
// properties text of a bank patch.
//
// The flags are the master: how many patches are selected and which ones are
// worked out from them whenever asked, so a count can never lag behind them.
// The cells' captions and colours live here too, so every rule can be tested
// without a window; the grid widget shows them and is told when they change.

#include "exchange/AutoSend.h"
#include "librarian/BankUndo.h"
#include "librarian/FindPatches.h"
#include "model/ColourScheme.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "platform/Ui.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tw {

// The mouse buttons and the modifier bits of a press on a cell.
enum BankButton : int { buttonLeft = 1, buttonRight = 2, buttonMiddle = 4 };
enum BankShift : int { shiftKey = 1, ctrlKey = 2, altKey = 4 };

// The selection of both patch banks.
struct BankSelection {
    // bankSelFlags[0] bank A, [1] bank B, by position 0..127.
    BankSelFlags bankSelFlags{};
    // The anchor while nothing is selected, per bank (element 0 bank A): the
    // patch a right click named, or else the lowest patch selected when the
    // selection was last rebuilt.
    std::array<int, 2> anchorWritten{};

    std::array<bool, patchesPerBank>& flags(int bank);
    const std::array<bool, patchesPerBank>& flags(int bank) const;
    // The number of selected patches of a bank, and their numbers ascending.
    int bankSelCount(int bank) const;
    std::vector<int> bankSelList(int bank) const;
    // The patch Put in Patch Editor, Properties and the Copy commands act on:
    // the lowest selected patch, or the one a right click named while nothing
    // was selected.
    int anchorPatch(int bank) const;
    // No patch of the bank selected.
    void clear(int bank);
};

// What the one grid shows: a caption and a colour scheme per cell.
struct BankLabels {
    std::array<std::string, patchesPerBank> caption{};
    std::array<int, patchesPerBank> scheme{};
    BankLabels() { scheme.fill(schemeBankPatch); }
};

// The bank grid and the toolbar's bank-merge tools as the rules leave them.
struct BankView {
    // True once the grid has been made (fraBankSetUp).
    bool bankGridBuilt = false;
    BankLabels labels;
    // Shown exactly while one patch was counted as selected.
    bool mergeToolsShown = false;
    // The button of the last press on a cell, read by the following click.
    int bankClickButton = 0;
    // The widgets follow: after the cells' captions or colours changed, and
    // after the merge tools were shown or hidden (shown again too, for the
    // up-downs take the merge state each time).
    std::function<void()> onLabelsChanged;
    std::function<void()> onMergeToolsChanged;
    std::function<void()> onGridBuilt;
};

// Which context menu a click opens, and whether the items that need a
// selected patch (Insert First/Last, Swap First/Last, Export/Import, Auto
// Send) are enabled on the first one.
enum BankPopupMenu : int { popupNone = 0, popupAnchor = 1, popupSelection = 2 };
struct BankPopup {
    int menu = popupNone;
    bool selectionItemsEnabled = true;
};

// The rules over the selection and the grid of the two patch banks.
class BankViews {
public:
    BankViews(BankSelection& selection, BankView& view, const DataBuffers& buffers,
              const LoadState& load, const ScreenState& screen)
        : sel_(selection), view_(view), buffers_(buffers), load_(load), screen_(screen) {}

    // Makes the grid the first time; nothing afterwards.
    void fraBankSetUp();
    // Redraws the cells from whichBank (2 or 3) and changes its selection by
    // mode: 0 names re-read, selection cleared; 1 names re-read, selection
    // kept; 2 selection kept; 3 selection cleared; 4 every patch selected.
    void fraBankLabelsSetUp(int whichBank, int whichMode);
    // After a change of the selection of the current bank: the merge tools
    // are shown exactly when one patch is selected.
    void bankSelectSequence();
    // -1: the anchor patch becomes the one selected patch; 0: it is
    // deselected. Any other value does nothing.
    void selectAnchorPatch(int select);
    void showBankMergeTools();
    void hideBankMergeTools();

    // The mouse on cell index: a press, the click that follows a release on
    // the pressed cell, and the pointer leaving or entering the pressed cell
    // while the left button is held.
    void lblBkPatchMouseDown(int index, int button, int shift);
    BankPopup lblBkPatchClick(int index);
    void pressedCellHover(int index, bool inside);

    void mnuSelectAllClick();
    void mnuDeselectAllClick();

    // The properties box's text of patch n of the current bank.
    std::string patchPropertiesText(int n) const;

    int currentBank() const { return buffers_.currentBank; }
    bool shownBankLoaded() const;

private:
    void setScheme(int index, int scheme);
    int flagScheme(int bank, int index) const;
    void labelsChanged();
    void mergeToolsChanged();

    BankSelection& sel_;
    BankView& view_;
    const DataBuffers& buffers_;
    const LoadState& load_;
    const ScreenState& screen_;
};

// The properties box of patch n of the current bank: OK only, no icon.
void showPatchProperties(const BankViews& views, Ui& ui, int n);

// The librarian's selection as auto send reads and rewrites it: Reselect
// sets the flags, rebuilds the selection and recolours the grid.
class BankViewsSelectionAccess : public BankSelectionAccess {
public:
    BankViewsSelectionAccess(BankSelection& selection, BankViews& views)
        : selection_(selection), views_(views) {}
    std::vector<int> bankSelList(int bank) override;
    void reselect(int bank, const std::vector<int>& patches) override;

private:
    BankSelection& selection_;
    BankViews& views_;
};

} // namespace tw
