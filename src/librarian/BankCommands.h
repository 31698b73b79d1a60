#pragma once
// The bank views' commands as the menus run them: each landed operation
// (rearranging, undo, random and spread banks, find) followed by the redraw of
// the grid and the screen it needs, and the hooks through which the commands
// reach the windows (the slot chooser, the multi and pattern bank lists).

#include "librarian/BankSelection.h"
#include "librarian/LibrarianState.h"
#include "librarian/PutTake.h"
#include "librarian/Rearrange.h"
#include "librarian/VariationBanks.h"

#include <functional>

namespace tw {

class LoadCycle;
class EditorServices;
class LibrarianServices;

// What the commands call on the windows. Until a window sets a function the
// call does nothing (the chooser answers Cancel).
struct LibrarianScreenHooks : PutTakeScreens {
    std::function<int(int)> onChooseSlot;
    std::function<void(int)> onFillMultiBankCombo;
    std::function<void()> onFillArpBankList;

    int chooseSlot(int dialogMode) override { return onChooseSlot ? onChooseSlot(dialogMode) : -1; }
    void fillMultiBankCombo(int multiBank) override {
        if (onFillMultiBankCombo) {
            onFillMultiBankCombo(multiBank);
        }
    }
    void fillArpBankList() override {
        if (onFillArpBankList) {
            onFillArpBankList();
        }
    }
};

struct BankCommandContext {
    BankWork& work;
    BankViews& views;
    EditorServices& editor;
    LibrarianServices& librarian;
    LoadCycle& loadCycle;
};

// The grid after a rearrangement changed the shown bank: names re-read,
// selection kept, merge tools following the selection.
void redrawShownBank(BankCommandContext& c);
// Runs a rearranging command; when it changed the banks, redraws.
bool runRearrange(BankCommandContext& c, const std::function<bool(BankWork&)>& command);
// Bank > Swap Banks: asks, swaps, then shows the other bank and colours both
// banks' labels by their loaded flags.
bool swapBanksCommand(BankCommandContext& c);
// Undo from the Bank menu (fromMenu: refuses when no bank is loaded) or from
// a context menu; the undone bank is redrawn with its restored selection.
bool undoBankCommand(BankCommandContext& c, bool fromMenu);

// Random 128 and Spread 128 through the chooser; the generated bank is shown.
class VariationBankScreens : public VariationBankServices {
public:
    VariationBankScreens(BankCommandContext& context, LibrarianScreenHooks& hooks)
        : c_(context), hooks_(hooks) {}
    void clearStatusMessages() override;
    int chooseBank(int dialogMode) override { return hooks_.chooseSlot(dialogMode); }
    void showGeneratedBank(int bank) override;

private:
    BankCommandContext& c_;
    LibrarianScreenHooks& hooks_;
};

} // namespace tw
