/*
 * Lets the user pick one slot or bank and hands the choice back as a single number. choose()
 * builds the dialog, doSetup() arranges the controls for one mode, and exec() then runs it. User
 * actions lead to updateDialogResult(), which reads the controls through controlsChoice(), has
 * slotResult() encode them for the mode and refreshes a label. doSetup() must come before exec(),
 * because the constructor leaves the number controls and the text list stacked in one frame and
 * the mode at 0.
 */
#include "librarian/forms/Dialog.h"

#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "platform/widgets/FitLabel.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tw {

namespace {

// The centred labels keep their widths; a question or a name wider than its
// label in the desktop's font is painted smaller rather than cut at both ends.

QLabel* centredLabel(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* label = new FitLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

} // namespace

// The buffers and the load state are kept as references, so both must outlive the dialog. The help
// function is the dialog's own copy.
Dialog::Dialog(const DataBuffers& buffers, const LoadState& load, std::function<void(int)> help,
               QWidget* parent)
    : QDialog(parent), buffers_(buffers), load_(load), help_(std::move(help)) {
    setObjectName(QStringLiteral("Dialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(0, 0, 3450, 4335).size());

    lblOld = centredLabel(this, "lblOld", "Replace old", twips(120, 240, 3210, 255));
    lblCurrent = centredLabel(this, "lblCurrent", "", twips(900, 720, 1695, 255));

    fraOptAB = makeFrame(this, "fraOptAB", twips(1140, 1200, 1215, 615));
    Option1 = new QRadioButton(QStringLiteral("A"), fraOptAB);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twips(120, 240, 540, 255));
    // One button of the pair is checked from the start, so controlsChoice() can read the bank from
    // Option1 alone.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("B"), fraOptAB);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twips(720, 240, 480, 255));

    fraOptNum = makeFrame(this, "fraOptNum", twips(1140, 1800, 1215, 615));
    txtNum = new QLineEdit(fraOptNum);
    txtNum->setObjectName(QStringLiteral("txtNum"));
    txtNum->setGeometry(twips(120, 240, 540, 285));
    updNum = new UpDown(fraOptNum);
    updNum->setObjectName(QStringLiteral("updNum"));
    updNum->setGeometry(twips(720, 240, 195, 285));
    // The list starts at the same corner as txtNum and spans 120 to 1095, which covers updNum at
    // 720 to 915 too. doSetup() therefore hides it for slot numbers and raises it for patterns.
    cmbTextChoice = new QComboBox(fraOptNum);
    cmbTextChoice->setObjectName(QStringLiteral("cmbTextChoice"));
    cmbTextChoice->setEditable(true);
    // Typed text must not become an entry, because the index of an entry is the choice itself.
    cmbTextChoice->setInsertPolicy(QComboBox::NoInsert);
    cmbTextChoice->setEditText(QStringLiteral("cmbTextChoice"));
    cmbTextChoice->setGeometry(twips(120, 240, 975, 315));

    lblWith = centredLabel(this, "lblWith", "with new", twips(720, 2640, 2055, 255));
    lblReplacement = centredLabel(this, "lblReplacement", "", twips(840, 3120, 1815, 255));

    OKButton = makeButton(this, "OKButton", "OK", twips(120, 3720, 855, 375));
    CancelButton = makeButton(this, "CancelButton", "Cancel", twips(1200, 3720, 855, 375));
    cmdHelp = makeButton(this, "cmdHelp", "Help", twips(2280, 3720, 855, 375));

    numBox_ = new ValueBox(txtNum, updNum, this);
    numBox_->setStoreHandler([this](int) { updateDialogResult(); });

    // clicked and activated come from the user and not from setChecked() or setCurrentIndex(), so
    // the calls in doSetup() do not run these handlers.
    connect(Option1, &QRadioButton::clicked, this, [this] { updateDialogResult(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { updateDialogResult(); });
    connect(cmbTextChoice, &QComboBox::activated, this, [this](int) { updateDialogResult(); });
    // The result is computed again here because text typed into the list need not have raised
    // activated before OK is pressed.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        updateDialogResult();
        done(Accepted);
    });
    connect(CancelButton, &QPushButton::clicked, this, &Dialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // A context of 0 stands for no topic. The test of help_ matters because calling an empty
        // std::function throws.
        if (const int context = dialogHelpContext(dialogMode); context != 0 && help_) {
            help_(context);
        }
    });
}

// Earlier clicks may have left a valid choice in dialogResult, so it is reset before done() ends
// exec() and choose() reads it.
void Dialog::reject() {
    dialogResult = -1;
    done(Rejected);
}

void Dialog::doSetup(int whichMode, const SlotChooserStart& start, const SlotChooserItems& items) {
    dialogMode = whichMode;
    // A mode is recognised by having a caption; for other values the controls stay as they were.
    if (dialogCaption(whichMode).empty()) {
        return;
    }
    setWindowTitle(latin1(dialogCaption(whichMode)));
    const SlotChoice choice = initialChoice(whichMode, start, load_);

    switch (whichMode) {
    case dialogPutPatch:
    case dialogPutMultiset: {
        (choice.bankB ? Option2 : Option1)->setChecked(true);
        fraOptAB->show();
        fraOptNum->show();
        cmbTextChoice->hide();
        // The upper limit depends on the mode, so it is set before the number.
        numBox_->setRange(0, slotNumberMaximum(whichMode));
        numBox_->setValue(choice.number);
        lblOld->setText(QStringLiteral("Replace old"));
        lblCurrent->setText(
            latin1(chosenSlotName(whichMode, choice, buffers_, load_).value_or(std::string())));
        setColourScheme(lblCurrent, schemeBankPatch);
        lblWith->setText(QStringLiteral("with new"));
        // Both put modes share this branch and differ here only in which editor's item is named.
        lblReplacement->setText(
            latin1(whichMode == dialogPutPatch ? items.patchName : items.multisetName));
        setColourScheme(lblReplacement, schemeLoaded);
        break;
    }
    case dialogRandomBank:
    case dialogSpreadBank:
        (choice.bankB ? Option2 : Option1)->setChecked(true);
        fraOptAB->show();
        // These modes act on a whole bank, so only the A and B buttons are offered.
        fraOptNum->hide();
        lblOld->setText(QStringLiteral("Select Bank"));
        lblCurrent->clear();
        // The optional is dereferenced unchecked: in these two modes slotResult() has to give a
        // value for the opening choice.
        lblWith->setText(latin1(overwriteQuestion(*slotResult(whichMode, choice), load_)));
        lblReplacement->clear();
        break;
    case dialogPutPattern:
        fraOptAB->hide();
        fraOptNum->show();
        // Entries are added in order from 0, so the list index equals the pattern entry number
        // that choice.listIndex uses. lblOld and lblWith keep their texts from the constructor,
        // which fits a dialog made afresh for each use.
        cmbTextChoice->clear();
        for (int entry = 0; entry < patternEntryCount; ++entry) {
            cmbTextChoice->addItem(latin1(patternEntryText(entry)));
        }
        cmbTextChoice->setCurrentIndex(choice.listIndex);
        cmbTextChoice->show();
        // txtNum and updNum are still shown in the same frame, so the list has to lie on top of
        // them.
        cmbTextChoice->raise();
        lblCurrent->setText(
            latin1(chosenSlotName(whichMode, choice, buffers_, load_).value_or(std::string())));
        setColourScheme(lblCurrent, schemeBankPatch);
        lblReplacement->setText(latin1(items.patternName));
        setColourScheme(lblReplacement, schemeLoaded);
        break;
    default:
        break;
    }
}

// Fills all three fields whatever the mode; the caller passes the mode to slotResult() beside
// them.
SlotChoice Dialog::controlsChoice() const {
    SlotChoice choice;
    choice.bankB = !Option1->isChecked();
    choice.number = numBox_->number();
    // A text typed into the list that is none of its entries chooses none.
    choice.listIndex = cmbTextChoice->findText(cmbTextChoice->currentText(),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
    return choice;
}

void Dialog::updateDialogResult() {
    const SlotChoice choice = controlsChoice();
    const std::optional<int> result = slotResult(dialogMode, choice);
    // With no valid choice, the last dialogResult and the labels stay as they are.
    if (!result) {
        return;
    }
    dialogResult = *result;
    switch (dialogMode) {
    case dialogRandomBank:
    case dialogSpreadBank:
        // For a whole bank the question below changes with the choice; in the other modes it is
        // the name of the chosen slot, left empty when there is none.
        lblWith->setText(latin1(overwriteQuestion(dialogResult, load_)));
        break;
    default:
        lblCurrent->setText(
            latin1(chosenSlotName(dialogMode, choice, buffers_, load_).value_or(std::string())));
        break;
    }
}

// The return value of exec() is not needed, since dialogResult tells both the choice and a Cancel.
// It is copied out before the local dialog is destroyed.
int Dialog::choose(const DataBuffers& buffers, const LoadState& load, std::function<void(int)> help,
                   int mode, const SlotChooserStart& start, const SlotChooserItems& items,
                   QWidget* parent) {
    Dialog dialog(buffers, load, std::move(help), parent);
    dialog.doSetup(mode, start, items);
    dialog.exec();
    return dialog.dialogResult;
}

} // namespace tw
