#pragma once
// "Bank Remap": the read-only listing of the remap, sorted by the old or new
// slot numbers or names, and copied to the clipboard.

#include "librarian/RemapView.h"

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tw {

class frmRemap : public QDialog {
    Q_OBJECT
public:
    frmRemap(BankMaps& maps, BankMapState& state, Ui& ui, QWidget* parent = nullptr);

    // Reads the remap and the maps and lists them by old number; loadCheckRemap
    // says whether everything was read (the dialog is shown only then).
    void doSetup();
    bool loadCheckRemap = false;

    void showRemapTable(int key);
    void copyRemapToClipboard();

    QPlainTextEdit* txtShowRemap = nullptr;
    QPushButton* cmdSortByOldNum = nullptr;
    QPushButton* cmdSortByOldName = nullptr;
    QPushButton* cmdSortByNewNum = nullptr;
    QPushButton* cmdSortByNewName = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    BankMaps& maps_;
    BankMapState& state_;
    Ui& ui_;
    std::optional<RemapViewData> data_;
};

// Bank > Show Remap: the dialog, modal, when the remap and its maps can be read.
void mnuShowRemapClick(BankMaps& maps, BankMapState& state, Ui& ui, QWidget* parent);

} // namespace tw
