#pragma once
// The find dialog: selects patches of the bank shown by name or by one type
// value. Each search changes the bank's selection at once, so the bank view
// behind the dialog follows every search.

#include "librarian/FindPatches.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace tw {

// What the dialog works on; the references outlive the dialog.
struct FindContext {
    const DataBuffers& buffers;
    const LoadState& state;
    FindSettings& settings;
    Ui& ui;
    // The bank searched (kindBankA or kindBankB) and its selection flags.
    int bank = kindBankA;
    PatchFlags& selection;
    // Runs after every change of the selection (rebuild the selection list,
    // recolour the bank view).
    std::function<void()> selectionChanged;
};

class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(FindContext context, QWidget* parent = nullptr);

    // Fills the dialog from the remembered find settings.
    void doSetup();

    int typeFindKind = findTypeBase;
    bool addToSelection = false;
    bool withinSelection = false;

    QComboBox* cmbFindTextOptions = nullptr;
    QComboBox* cmbFindText = nullptr;
    QPushButton* cmdFindTextMinus = nullptr;
    QPushButton* cmdFindText = nullptr;
    QPushButton* cmdFindTextPlus = nullptr;
    QComboBox* cmbFindTypeOptions = nullptr;
    QLabel* lblIs = nullptr;
    QComboBox* cmbTypeName = nullptr;
    QPushButton* cmdFindTypeMinus = nullptr;
    QPushButton* cmdFindType = nullptr;
    QPushButton* cmdFindTypePlus = nullptr;
    QPushButton* cmdSwitch = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void fillTypeValues(int option);
    void saveFindControls();
    void runFind(bool byName, bool add, bool within);
    void findPatches(int kind);
    void invertSelection();
    void typeOptionChosen(int index);

    FindContext c_;
};

} // namespace tw
