// The main window's bank commands: the Bank menu and the bank items of the
// File, Patch, Multi and Arpeggiator menus run the bank page's commands and
// the bank maps'; the undo items follow the undo ring; and the librarian's
// calls into the window (the multi bank and pattern lists, Import to Bank,
// the merge tools) land here.

#include "editor/forms/MultiPage.h"
#include "editor/forms/frmMain.h"
#include "librarian/forms/BankPage.h"
#include "librarian/forms/OwnBoxPrompter.h"
#include "librarian/forms/frmImport.h"
#include "librarian/forms/frmRemap.h"
#include "program/Program.h"

#include <QAction>

namespace tw {

// The menus, fraBank and multiPage must exist before this runs, since their items and hooks are
// used at once. The connections end with the window, but the hooks placed in program_ do not:
// unwireBankCommands takes those out.
void frmMain::wireBankCommands() {
    auto on = [this](QAction* item, auto command) {
        connect(item, &QAction::triggered, this, command);
    };
    on(mnuUndoBank, [this] { fraBank->mnuUndoBankClick(); });
    on(mnuFind, [this] { fraBank->mnuFindClick(); });
    // The key is also the array index, so slot 0 is not used here. It is captured by value because
    // the loop is long over when an item fires.
    for (int key = 1; key <= 10; ++key) {
        on(mnuSortBankArray[static_cast<std::size_t>(key)],
           [this, key] { fraBank->mnuSortBankArrayClick(key); });
    }
    on(mnuSwapBanks, [this] { fraBank->mnuSwapBanksClick(); });
    on(mnuMapOld, [this] { program_.bankMaps.mnuMapOldClick(); });
    on(mnuMapNew, [this] { program_.bankMaps.mnuMapNewClick(); });
    // The prompter lives for one run of the command and has the window as its parent.
    on(mnuCreateRemap, [this] {
        OwnBoxPrompter prompter([this](int context) { doHelpShowThis(context); }, this);
        program_.bankMaps.mnuCreateRemapClick(prompter);
    });
    on(mnuShowRemap,
       [this] { mnuShowRemapClick(program_.bankMaps, program_.bankMapState, program_.ui, this); });
    on(mnuPutPatchInBank, [this] { fraBank->mnuPutPatchInBankClick(); });
    on(mnuRandomBank, [this] { fraBank->mnuRandomBankClick(); });
    on(mnuSpreadBank, [this] { fraBank->mnuSpreadBankClick(); });
    on(mnuPutMultiInBank, [this] { fraBank->mnuPutMultiInBankClick(); });
    on(mnuRemapMultiset, [this] { program_.bankMaps.mnuRemapMultisetClick(); });
    on(mnuRemapMultiBank, [this] { program_.bankMaps.mnuRemapMultiBankClick(); });
    on(mnuPutArpInBank, [this] { fraBank->mnuPutArpInBankClick(); });
    on(mnuImportToBank, [this] { mnuImportToBankClick(program_, this); });

    buildMergeTools();
    fraBank->onMergeTools = [this](bool shown) {
        if (shown) {
            showBankMergeTools();
        } else {
            hideBankMergeTools();
        }
    };
    multiPage->onMultiBankPick = [this](int multiBank, int entry) {
        loadMultisetFromBank(program_.putTake, multiBank, entry);
    };

    program_.librarian.ring.onMenuChanged = [this] { showUndoBankMenu(); };
    // The hook covers later changes; this call shows the state the ring already has.
    showUndoBankMenu();
    program_.services.onEnableImportToBank = [this] { mnuImportToBank->setEnabled(true); };
    LibrarianScreenHooks& screens = program_.librarianScreens;
    screens.onFillMultiBankCombo = [this](int multiBank) { fillMultiBankCombo(multiBank); };
    screens.onFillArpBankList = [this] { fillArpBankList(); };
}

// These four hooks are held by program_'s objects and capture the window, so they must be cleared
// before it is destroyed, or a later call would reach a dead window. A new hook that
// wireBankCommands puts into program_ needs its line here too.
void frmMain::unwireBankCommands() {
    program_.librarian.ring.onMenuChanged = nullptr;
    program_.services.onEnableImportToBank = nullptr;
    program_.librarianScreens.onFillMultiBankCombo = nullptr;
    program_.librarianScreens.onFillArpBankList = nullptr;
}

void frmMain::showUndoBankMenu() {
    // Caption and enabled state are read from the ring on each call, with no copy kept here. The
    // bank page's undo items are refreshed in the same step, so that both places follow the ring
    // together.
    const BankUndoRing& ring = program_.librarian.ring;
    mnuUndoBank->setText(QString::fromLatin1(ring.menuCaption));
    mnuUndoBank->setEnabled(ring.menuEnabled);
    fraBank->showUndoItems();
}

} // namespace tw
