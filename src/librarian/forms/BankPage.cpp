/*
 * Connects the bank grid, the merge tools and two context menus to the librarian logic held by
 * Program. Presses, hovers and clicks go from the grid to bankViews, whose answer to a click
 * decides which menu opens; hooks set in the shared BankView come back to build the grid, relabel
 * it and show or hide the merge tools. The menu commands read the current bank and its selection
 * when they run, so the page keeps no copy of either. The hooks point at this page, so Program
 * must outlive it and the destructor takes them off.
 */
#include "librarian/forms/BankPage.h"

#include "exchange/forms/frmAutoSend.h"
#include "librarian/ImportExtract.h"
#include "librarian/forms/BankGrid.h"
#include "librarian/forms/BankMergeTools.h"
#include "librarian/forms/Dialog.h"
#include "librarian/forms/frmFind.h"
#include "platform/widgets/Twips.h"
#include "program/Program.h"

#include <QAction>
#include <QMenu>

namespace tw {

namespace {

// Room for the whole grid: its last cell ends at 10930 by 5975 twips.
constexpr int frameWidthTwips = 11000;
constexpr int frameHeightTwips = 6015;

} // namespace

BankPage::BankPage(Program& program, QWidget* parent) : QFrame(parent), p_(program) {
    setObjectName("fraBank");
    grid = new BankGrid(this);
    grid->setGeometry(twips(0, 0, frameWidthTwips, frameHeightTwips));
    mergeTools = new BankMergeTools(
        p_.librarian.merge, [this](int s) { return mergeSubsectName(p_.tables, s); }, this);
    // The tools sit directly below the grid, and the minimum height includes their row.
    mergeTools->move(0, px(frameHeightTwips));
    setMinimumSize(px(frameWidthTwips), px(frameHeightTwips) + mergeTools->sizeHint().height());
    buildPopup1();
    buildPopup2();

    BankView& view = p_.librarian.view;
    // Each hook holds one function, so a second page on the same Program would take the view's
    // updates away from the first.
    view.onGridBuilt = [this] { grid->build(); };
    view.onLabelsChanged = [this] { grid->showLabels(p_.librarian.view.labels); };
    view.onMergeToolsChanged = [this] {
        const bool shown = p_.librarian.view.mergeToolsShown;
        if (shown) {
            mergeTools->showBankMergeTools();
        } else {
            mergeTools->hideBankMergeTools();
        }
        // Called after the page's own tools have changed, so a host that shows them on its toolbar
        // finds them already enabled and loaded, or disabled.
        if (onMergeTools) {
            onMergeTools(shown);
        }
    };
    // The view may have marked its grid as built before this page existed. The hooks missed that,
    // so the cells and labels are caught up here.
    if (view.bankGridBuilt) {
        grid->build();
        grid->showLabels(view.labels);
    }
    // A chooser that is already installed stays. ownsChooser_ records which case it was, so the
    // destructor removes only the page's own.
    if (!p_.librarianScreens.onChooseSlot) {
        p_.librarianScreens.onChooseSlot = [this](int mode) { return chooseSlot(mode); };
        ownsChooser_ = true;
    }

    // A press reaches bankViews before the click of the same cell, because the grid emits
    // cellClicked only on release.
    connect(grid, &BankGrid::cellPressed, this, [this](int index, int button, int shift) {
        p_.bankViews.lblBkPatchMouseDown(index, button, shift);
    });
    connect(grid, &BankGrid::cellHover, this,
            [this](int index, bool inside) { p_.bankViews.pressedCellHover(index, inside); });
    connect(grid, &BankGrid::cellClicked, this, &BankPage::cellClicked);
    connect(mergeTools, &BankMergeTools::quickMerge, this, &BankPage::mergeBankGroup);
    connect(mergeTools, &BankMergeTools::slowMerge, this, &BankPage::mergeBankSubsection);
}

// The hooks capture this page; left in place, the next change of the view would call into a
// destroyed object.
BankPage::~BankPage() {
    BankView& view = p_.librarian.view;
    view.onGridBuilt = nullptr;
    view.onLabelsChanged = nullptr;
    view.onMergeToolsChanged = nullptr;
    if (ownsChooser_) {
        p_.librarianScreens.onChooseSlot = nullptr;
    }
}

// The menu owns the new action. The name and caption are copied into Qt strings, so callers may
// pass the buffer of a temporary std::string. The inner lambda takes no argument and so drops the
// checked flag that triggered carries.
QAction* BankPage::item(QMenu* menu, const char* name, const char* caption,
                        std::function<void()> handler) {
    auto* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return action;
}

// Menu for a single patch, the anchor. The handlers call anchor() when an item is chosen, not
// while the menu is built, so one menu serves any cell and either bank.
void BankPage::buildPopup1() {
    mnuPopup1 = new QMenu(this);
    mnuPopup1->setObjectName("mnuPopup1");
    QMenu* m = mnuPopup1;
    mnuUndoBankPopup1 =
        item(m, "mnuUndoBankPopup1", "Undo", [this] { undoBankCommand(p_.bankCommands, false); });
    m->addSeparator();
    mnuAutoSend1 = item(m, "mnuAutoSend1", "Auto Send", [this] { openAutoSend(); });
    m->addSeparator();
    mnuPutInEditor = item(m, "mnuPutInEditor", "Put in Patch Editor",
                          [this] { loadPatchFromBank(p_.putTake, anchor()); });
    m->addSeparator();
    mnuCopyExcept = m->addMenu("Copy All except..");
    mnuCopyExcept->setObjectName("mnuCopyExcept");
    // Slot 0 of the array stays null so that the index matches the item's number, while the table
    // counts from 0. Item 3 takes its caption from table row 2 and merges with mode 3.
    for (int i = 1; i <= mergeGroupCount; ++i) {
        const std::string name = "mnuCopyExceptArray(" + std::to_string(i) + ")";
        mnuCopyExceptArray[static_cast<std::size_t>(i)] = item(
            mnuCopyExcept, name.c_str(),
            mergeGroupTable[static_cast<std::size_t>(i - 1)].exceptItem, [this, i] { merge(i); });
    }
    m->addSeparator();
    // The merge modes share one number range: 1 to 9 copy all except a group, 10 all except CSS,
    // 11 to 19 one group, 20 CSS alone. Item 3 of the copy list below therefore passes 13.
    mnuCopyAllXCSS = item(m, "mnuCopyAllXCSS", "Copy All ex CSS", [this] { merge(10); });
    mnuCopyCSS = item(m, "mnuCopyCSS", "Copy CSS", [this] { merge(20); });
    m->addSeparator();
    for (int i = 1; i <= mergeGroupCount; ++i) {
        const std::string name = "mnuCopyArray(" + std::to_string(i) + ")";
        mnuCopyArray[static_cast<std::size_t>(i)] =
            item(m, name.c_str(), mergeGroupTable[static_cast<std::size_t>(i - 1)].copyItem,
                 [this, i] { merge(i + 10); });
    }
    m->addSeparator();
    // For both insert and swap, 1 stands for first and 2 for last.
    mnuInsertFirst1 = item(m, "mnuInsertFirst1", "Insert First", [this] {
        rearrange([this] { return insertFirstLast(p_.bankWork, 1); });
    });
    mnuInsertLast1 = item(m, "mnuInsertLast1", "Insert Last", [this] {
        rearrange([this] { return insertFirstLast(p_.bankWork, 2); });
    });
    mnuSwapFirst1 = item(m, "mnuSwapFirst1", "Swap First",
                         [this] { rearrange([this] { return swapFirstLast(p_.bankWork, 1); }); });
    mnuSwapLast1 = item(m, "mnuSwapLast1", "Swap Last",
                        [this] { rearrange([this] { return swapFirstLast(p_.bankWork, 2); }); });
    m->addSeparator();
    mnuExportImport1 = item(m, "mnuExportImport1", "Export/Import (bank)", [this] {
        rearrange([this] { return mnuExportImportClick(p_.bankWork, 1); });
    });
    m->addSeparator();
    mnuProperties = item(m, "mnuProperties", "Properties...",
                         [this] { showPatchProperties(p_.bankViews, p_.ui, anchor()); });
}

// Menu for the selection as a whole. Its rearranging items use the same commands as the first
// menu; only Export/Import passes 2 instead of 1, naming the menu it came from.
void BankPage::buildPopup2() {
    mnuPopup2 = new QMenu(this);
    mnuPopup2->setObjectName("mnuPopup2");
    QMenu* m = mnuPopup2;
    mnuUndoBankPopup2 =
        item(m, "mnuUndoBankPopup2", "Undo", [this] { undoBankCommand(p_.bankCommands, false); });
    m->addSeparator();
    mnuSelectAll =
        item(m, "mnuSelectAll", "Select All", [this] { p_.bankViews.mnuSelectAllClick(); });
    mnuDeselectAll =
        item(m, "mnuDeselectAll", "Deselect All", [this] { p_.bankViews.mnuDeselectAllClick(); });
    m->addSeparator();
    mnuAutoSend2 = item(m, "mnuAutoSend2", "Auto Send", [this] { openAutoSend(); });
    m->addSeparator();
    // Makes the handler for one step. The step is captured by value because the handler is kept by
    // the menu long after this function has returned.
    const auto rotate = [this](int step) {
        return
            [this, step] { rearrange([this, step] { return rotateSelected(p_.bankWork, step); }); };
    };
    // Captions come from the operation codes on both sides of undoOpRotate: step -2 reads the
    // caption of undoOpRotate - 2, step 1 that of undoOpRotate + 1. The steps and those codes must
    // stay in line.
    const auto rotateCaption = [](int step) { return bankOperationCaption(undoOpRotate + step); };
    mnuRotatePlusPlus = item(m, "mnuRotatePlusPlus", rotateCaption(2), rotate(2));
    mnuRotatePlus = item(m, "mnuRotatePlus", rotateCaption(1), rotate(1));
    mnuRotateMinus = item(m, "mnuRotateMinus", rotateCaption(-1), rotate(-1));
    mnuRotateMinusMinus = item(m, "mnuRotateMinusMinus", rotateCaption(-2), rotate(-2));
    m->addSeparator();
    // The key is at once the array slot, the offset from undoOpSortSelected for the caption, and
    // the argument of sortSelected. Slot 0 stays null.
    for (int key = 1; key <= 10; ++key) {
        const std::string name = "mnuSortArray(" + std::to_string(key) + ")";
        mnuSortArray[static_cast<std::size_t>(key)] =
            item(m, name.c_str(), bankOperationCaption(undoOpSortSelected + key), [this, key] {
                rearrange([this, key] { return sortSelected(p_.bankWork, key); });
            });
    }
    m->addSeparator();
    mnuInsertFirst2 = item(m, "mnuInsertFirst2", "Insert First", [this] {
        rearrange([this] { return insertFirstLast(p_.bankWork, 1); });
    });
    mnuInsertLast2 = item(m, "mnuInsertLast2", "Insert Last", [this] {
        rearrange([this] { return insertFirstLast(p_.bankWork, 2); });
    });
    mnuSwapFirst2 = item(m, "mnuSwapFirst2", "Swap First",
                         [this] { rearrange([this] { return swapFirstLast(p_.bankWork, 1); }); });
    mnuSwapLast2 = item(m, "mnuSwapLast2", "Swap Last",
                        [this] { rearrange([this] { return swapFirstLast(p_.bankWork, 2); }); });
    m->addSeparator();
    mnuExportImport2 = item(m, "mnuExportImport2", "Export/Import (bank)", [this] {
        rearrange([this] { return mnuExportImportClick(p_.bankWork, 2); });
    });
    m->addSeparator();
    mnuExtractToFiles =
        item(m, "mnuExtractToFiles", "Extract to Files", [this] { extractSelected(); });
}

void BankPage::showUndoItems() {
    const QString caption = QString::fromLatin1(p_.librarian.ring.menuCaption);
    for (QAction* undo : {mnuUndoBankPopup1, mnuUndoBankPopup2}) {
        undo->setText(caption);
        undo->setEnabled(p_.librarian.ring.menuEnabled);
    }
}

// bankViews handles the click first and says which menu belongs to it, if any. The undo items are
// refreshed before the menu opens. popup takes a global position and returns at once, so the
// chosen command runs after this method has ended.
void BankPage::cellClicked(int index, QPoint globalPosition) {
    const BankPopup popup = p_.bankViews.lblBkPatchClick(index);
    if (popup.menu == popupNone) {
        return;
    }
    showUndoItems();
    if (popup.menu == popupAnchor) {
        // These items work on the selection, so they follow the flag that came with the click. The
        // others, such as Put in Patch Editor and Properties, need only the anchor and are left as
        // they are.
        for (QAction* a : {mnuInsertFirst1, mnuInsertLast1, mnuSwapFirst1, mnuSwapLast1,
                           mnuExportImport1, mnuAutoSend1}) {
            a->setEnabled(popup.selectionItemsEnabled);
        }
        mnuPopup1->popup(globalPosition);
    } else {
        mnuPopup2->popup(globalPosition);
    }
}

// The set-up goes first, since BankGrid drops labels that arrive before its cells exist.
void BankPage::showCurrentBank() {
    p_.bankViews.fraBankSetUp();
    p_.bankViews.fraBankLabelsSetUp(p_.bankViews.currentBank(), 1);
}

int BankPage::anchor() const {
    return p_.librarian.selection.anchorPatch(p_.bankViews.currentBank());
}

// Runs a command through runRearrange with the shared bankCommands. The BankWork argument is
// ignored because the commands passed in already use p_.bankWork. The command is captured by
// reference, so it must be called before runRearrange returns and never stored.
void BankPage::rearrange(const std::function<bool()>& command) {
    runRearrange(p_.bankCommands, [&command](BankWork&) { return command(); });
}

void BankPage::merge(int mode) {
    mergeBankPatch(p_.merges, anchor(), mode);
}

// The bank is read once, so the selection list surely belongs to the bank being extracted.
void BankPage::extractSelected() {
    const int bank = p_.bankViews.currentBank();
    extractToFiles(p_.exchange, p_.folders, bank, p_.librarian.selection.bankSelList(bank));
}

void BankPage::openAutoSend() {
    frmAutoSend::openAutoSend(p_, p_.bankSelectionAccess, this);
}

// The chooser gets the current patch, multiset and pattern slots and names as they are at the
// moment of the call, and its result is handed on unchanged.
int BankPage::chooseSlot(int mode) {
    const SlotChooserStart start{p_.screen.currentPatchSlot, p_.screen.currentMultisetSlot,
                                 p_.screen.currentPatternSlot};
    const SlotChooserItems items{p_.loadCycle.patchName, p_.loadCycle.multisetName,
                                 p_.loadCycle.arpPatternName};
    return Dialog::choose(
        p_.buffers, p_.load, [this](int context) { p_.ui.showHelp(context); }, mode, start, items,
        this);
}

// Passes true where the Undo items of the two context menus pass false.
void BankPage::mnuUndoBankClick() {
    undoBankCommand(p_.bankCommands, true);
}

// Opens the Find dialog on a patch bank, switching to one first if needed. A refusal leaves before
// the screen or the current bank has been touched.
void BankPage::mnuFindClick() {
    const FindOpeningDecision decision = checkFindOpening(p_.load, p_.screen.currentScreen);
    if (refuseFindOpening(p_.ui, decision)) {
        return;
    }
    // One bank code serves as label, send menu, screen number and DataKind, hence the cast.
    // currentBank and currentScreen are both set before showCurrentBank redraws the grid.
    if (decision.check == FindOpeningCheck::showBankFirst) {
        p_.services.showLabelHighlight(decision.bank);
        p_.services.setUpSendMenu(decision.bank);
        p_.services.setUpScreen(decision.bank);
        p_.buffers.currentBank = static_cast<DataKind>(decision.bank);
        p_.screen.currentScreen = decision.bank;
        showCurrentBank();
    }
    // Read only now, after a possible switch, and captured by value so that the dialog's callback
    // keeps relabelling the bank it was opened for.
    const int bank = p_.bankViews.currentBank();
    FindContext context{p_.buffers,
                        p_.load,
                        p_.librarian.find,
                        p_.ui,
                        bank,
                        p_.librarian.selection.flags(bank),
                        [this, bank] {
                            p_.bankViews.bankSelectSequence();
                            p_.bankViews.fraBankLabelsSetUp(bank, 2);
                        }};
    // exec blocks until the dialog closes, so the context on the stack outlives its use. doSetup
    // has to run before it.
    frmFind dialog(context, this);
    dialog.doSetup();
    dialog.exec();
}

void BankPage::mnuSortBankArrayClick(int key) {
    // The tw:: is needed here and in the commands below: inside the class the plain name would
    // find the member itself and not the free function.
    rearrange([this, key] { return tw::mnuSortBankArrayClick(p_.bankWork, key); });
}

void BankPage::mnuSwapBanksClick() {
    swapBanksCommand(p_.bankCommands);
}

void BankPage::mnuPutPatchInBankClick() {
    tw::mnuPutPatchInBankClick(p_.putTake);
}

void BankPage::mnuPutMultiInBankClick() {
    tw::mnuPutMultiInBankClick(p_.putTake);
}

void BankPage::mnuPutArpInBankClick() {
    tw::mnuPutArpInBankClick(p_.putTake);
}

// The target holds references, so the generation works directly on Program's patch values, buffers
// and load state. The returned bool is not needed, as the display of a new bank goes through
// variationScreens.
void BankPage::mnuRandomBankClick() {
    runVariationBankCommand(VariationKind::random,
                            {p_.tables, p_.values.patchCurrent, p_.buffers, p_.load},
                            p_.settings.systemSettings.randomSettings, p_.shownSubsection(), p_.ui,
                            p_.variationScreens, p_.bankRandom);
}

// Differs from the random command only in its kind and its settings; bankRandom is passed too,
// because one function serves both.
void BankPage::mnuSpreadBankClick() {
    runVariationBankCommand(VariationKind::spread,
                            {p_.tables, p_.values.patchCurrent, p_.buffers, p_.load},
                            p_.settings.systemSettings.spreadSettings, p_.shownSubsection(), p_.ui,
                            p_.variationScreens, p_.bankRandom);
}

// Takes no group here: the choice made with the up-down is already in librarian.merge, where
// BankMergeTools writes it. The same holds for the subsection below.
void BankPage::mergeBankGroup() {
    tw::mergeBankGroup(p_.merges);
}

void BankPage::mergeBankSubsection() {
    tw::mergeBankSubsection(p_.merges);
}

} // namespace tw
