#pragma once
// The bank slot chooser: the modal dialog in which the put commands pick the
// slot of a loaded bank that the item in an editor replaces, and Random 128
// and Spread 128 pick the patch bank they fill.
//
// Made afresh for every use: doSetup(mode, ...), exec(), then dialogResult (a
// negative value means Cancel). It reads the bank names and the load state and
// changes nothing outside itself.

#include "librarian/SlotChooser.h"

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw {

class UpDown;
class ValueBox;

// The names of the items in the three editors, shown as the replacement.
struct SlotChooserItems {
    std::string patchName;    // the loaded patch
    std::string multisetName; // the loaded multiset
    std::string patternName;  // the loaded arpeggiator pattern
};

class Dialog : public QDialog {
    Q_OBJECT
public:
    // help shows a help topic by its context number (the Help button).
    Dialog(const DataBuffers& buffers, const LoadState& load, std::function<void(int)> help,
           QWidget* parent = nullptr);

    // Prepares the caption, the controls and the opening choice of a mode; for a
    // value that is no mode it only sets dialogMode.
    void doSetup(int whichMode, const SlotChooserStart& start, const SlotChooserItems& items);

    // The dialog for one use, modally: the result, negative after Cancel.
    static int choose(const DataBuffers& buffers, const LoadState& load,
                      std::function<void(int)> help, int mode, const SlotChooserStart& start,
                      const SlotChooserItems& items, QWidget* parent = nullptr);

    // Esc acts as Cancel.
    void reject() override;

    int dialogMode = 0;
    int dialogResult = -1; // the choice in the encoding of the mode; -1 after Cancel

    QLabel* lblOld = nullptr;
    QLabel* lblCurrent = nullptr;
    QGroupBox* fraOptAB = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* fraOptNum = nullptr;
    QLineEdit* txtNum = nullptr;
    UpDown* updNum = nullptr;
    QComboBox* cmbTextChoice = nullptr;
    QLabel* lblWith = nullptr;
    QLabel* lblReplacement = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    // Recomputes dialogResult and the labels from the controls.
    void updateDialogResult();
    SlotChoice controlsChoice() const;

    const DataBuffers& buffers_;
    const LoadState& load_;
    std::function<void(int)> help_;
    ValueBox* numBox_ = nullptr;
};

} // namespace tw
