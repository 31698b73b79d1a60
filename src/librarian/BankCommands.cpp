/*
 * Runs the bank commands and then brings the windows into line with the changed data. Each command
 * function first lets the operation work on the banks and returns false without any redraw when it
 * reports no change. After a change the grid, labels, screen and send menu are refreshed through
 * the views and services in the shared BankCommandContext.
 */
#include "librarian/BankCommands.h"

#include "exchange/LoadCycle.h"
#include "exchange/Services.h"

namespace tw {

void redrawShownBank(BankCommandContext& c) {
    c.views.fraBankSetUp();
    c.views.fraBankLabelsSetUp(c.views.currentBank(), 1);
    c.views.bankSelectSequence();
}

bool runRearrange(BankCommandContext& c, const std::function<bool(BankWork&)>& command) {
    if (!command(c.work)) {
        return false;
    }
    redrawShownBank(c);
    return true;
}

bool swapBanksCommand(BankCommandContext& c) {
    if (!mnuSwapBanksClick(c.work)) {
        return false;
    }
    // The flags are read after the swap, so each label is coloured by what its bank holds now, and
    // either bank may be the unloaded one.
    for (const int bank : {kindBankA, kindBankB}) {
        c.loadCycle.doLoadedStatusColour(
            bank,
            c.work.load.loadedFlags[static_cast<std::size_t>(bank)] ? stateLoaded : stateNotLoaded);
    }
    // Asked for only now because the swap changes which bank is shown; a value taken before it
    // would redraw the wrong bank.
    const int shown = c.views.currentBank();
    c.editor.showLabelHighlight(shown);
    c.editor.setUpScreen(shown);
    c.editor.setUpSendMenu(shown);
    // The screen shows the other bank; the grid is relabelled from it here as
    // well, so it is right whoever hosts it.
    c.work.screen.currentScreen = shown;
    redrawShownBank(c);
    return true;
}

bool undoBankCommand(BankCommandContext& c, bool fromMenu) {
    auto& w = c.work;
    const bool undone =
        fromMenu ? mnuUndoBankClick(w.ring, w.buffers, w.load, w.screen, w.selFlags, w.ui)
                 : undoBankOperation(w.ring, w.buffers, w.load, w.screen, w.selFlags, w.ui);
    if (!undone) {
        return false;
    }
    c.views.fraBankSetUp();
    c.views.bankSelectSequence();
    c.views.fraBankLabelsSetUp(c.views.currentBank(), 1);
    c.editor.showLabelHighlight(c.views.currentBank());
    c.editor.setUpSendMenu(c.views.currentBank());
    return true;
}

void VariationBankScreens::clearStatusMessages() {
    c_.loadCycle.clearStatusMessages();
}

void VariationBankScreens::showGeneratedBank(int bank) {
    c_.views.fraBankSetUp();
    c_.views.fraBankLabelsSetUp(bank, 0);
    c_.loadCycle.doLoadedStatusColour(bank, stateLoaded);
    c_.librarian.enableImportToBank();
    c_.editor.showLabelHighlight(bank);
    c_.editor.setUpScreen(bank);
    c_.editor.setUpSendMenu(bank);
    c_.work.screen.currentScreen = bank;
}

} // namespace tw
