#pragma once
// The bank view page fraBank: the bank grid of the bank shown, the two
// context menus of the grid, and the bank commands of the menus and the
// toolbar, each calling the librarian's logic. The page serves both banks:
// the screens show it for bank A and bank B and relabel it from the bank.
//
// What needs the main window goes through the Program's editor services
// (showLabelHighlight, setUpScreen, setUpSendMenu) and the hooks below.

#include <QFrame>
#include <array>
#include <functional>

class QAction;
class QMenu;

namespace tw {

class Program;
class BankGrid;
class BankMergeTools;

class BankPage : public QFrame {
    Q_OBJECT
public:
    explicit BankPage(Program& program, QWidget* parent = nullptr);
    ~BankPage() override;

    // The grid made (once) and relabelled from the current bank with its
    // selection kept, as a bank screen is shown.
    void showCurrentBank();

    // The commands of the Bank, Patch, Multi and Arpeggiator menus and of the
    // toolbar, for the main window's items and keys.
    void mnuUndoBankClick();
    void mnuFindClick();
    void mnuSortBankArrayClick(int key);
    void mnuSwapBanksClick();
    void mnuPutPatchInBankClick();
    void mnuPutMultiInBankClick();
    void mnuPutArpInBankClick();
    void mnuRandomBankClick();
    void mnuSpreadBankClick();
    void mergeBankGroup();
    void mergeBankSubsection();

    // The three Undo items show the undo ring's caption and state; the
    // context menus' two here, whenever the ring changes or a menu opens.
    void showUndoItems();
    // The merge tools were shown (true) or hidden; for a toolbar that holds
    // them as actions.
    std::function<void(bool)> onMergeTools;

    BankGrid* grid = nullptr;
    BankMergeTools* mergeTools = nullptr;

    QMenu* mnuPopup1 = nullptr;
    QAction* mnuUndoBankPopup1 = nullptr;
    QAction* mnuAutoSend1 = nullptr;
    QAction* mnuPutInEditor = nullptr;
    QMenu* mnuCopyExcept = nullptr;
    std::array<QAction*, 10> mnuCopyExceptArray{}; // 1..9
    QAction* mnuCopyAllXCSS = nullptr;
    QAction* mnuCopyCSS = nullptr;
    std::array<QAction*, 10> mnuCopyArray{}; // 1..9
    QAction* mnuInsertFirst1 = nullptr;
    QAction* mnuInsertLast1 = nullptr;
    QAction* mnuSwapFirst1 = nullptr;
    QAction* mnuSwapLast1 = nullptr;
    QAction* mnuExportImport1 = nullptr;
    QAction* mnuProperties = nullptr;

    QMenu* mnuPopup2 = nullptr;
    QAction* mnuUndoBankPopup2 = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuDeselectAll = nullptr;
    QAction* mnuAutoSend2 = nullptr;
    QAction* mnuRotatePlusPlus = nullptr;
    QAction* mnuRotatePlus = nullptr;
    QAction* mnuRotateMinus = nullptr;
    QAction* mnuRotateMinusMinus = nullptr;
    std::array<QAction*, 11> mnuSortArray{}; // 1..10
    QAction* mnuInsertFirst2 = nullptr;
    QAction* mnuInsertLast2 = nullptr;
    QAction* mnuSwapFirst2 = nullptr;
    QAction* mnuSwapLast2 = nullptr;
    QAction* mnuExportImport2 = nullptr;
    QAction* mnuExtractToFiles = nullptr;

private:
    void buildPopup1();
    void buildPopup2();
    QAction* item(QMenu* menu, const char* name, const char* caption,
                  std::function<void()> handler);
    void cellClicked(int index, QPoint globalPosition);
    void extractSelected();
    void openAutoSend();
    void rearrange(const std::function<bool()>& command);
    void merge(int mode);
    int anchor() const;
    int chooseSlot(int mode);

    Program& p_;
    bool ownsChooser_ = false;
};

} // namespace tw
