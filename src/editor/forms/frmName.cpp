/*
 * Edits one name, picked by the screen that is current when the dialog is constructed. The
 * constructor keeps that screen code and fills the text box from the matching name in the load
 * cycle. OK turns the text into character codes, has editedName check them and hands the result,
 * with the kept code, to the free function that writes it. Cancel goes straight to reject, so
 * nothing is written on that path.
 */
#include "editor/forms/frmName.h"

#include "editor/NameEdit.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"
#include "program/Program.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace tw {

frmName::frmName(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      program_(program), screen_(program.screen.currentScreen) {
    setObjectName(QStringLiteral("frmName"));
    setWindowTitle(latin1(nameDialogCaption(screen_)));
    setFixedSize(twips(0, 0, 3690, 1500).size());

    txtPatchName = new QLineEdit(this);
    txtPatchName->setObjectName(QStringLiteral("txtPatchName"));
    txtPatchName->setGeometry(twips(240, 240, 3135, 375));
    txtPatchName->setMaxLength(nameLength);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    txtPatchName->setFont(f);
    // Only the characters a name row can hold can be typed.
    txtPatchName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7F]*")), txtPatchName));
    txtPatchName->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(240, 840, 1335, 375));
    cmdOK->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", "Cancel", twips(2040, 840, 1335, 375));

    const LoadCycle& cycle = program_.loadCycle;
    switch (screen_) {
    case screenPatch:
        txtPatchName->setText(latin1(cycle.patchName));
        break;
    case screenMulti:
        txtPatchName->setText(latin1(cycle.multisetName));
        break;
    case screenArp:
        txtPatchName->setText(latin1(cycle.arpPatternName));
        break;
    // Another screen code has no name to show, so the box starts empty.
    default:
        break;
    }

    // The name is written before accept, so whoever waits for the dialog to be accepted already
    // finds the new name in place.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        applyEditedName();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmName::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the double click from the line edit, whose own handling would select
    // just the word under the pointer instead of the whole name.
    if (watched == txtPatchName && event->type() == QEvent::MouseButtonDblClick) {
        txtPatchName->selectAll();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmName::applyEditedName() {
    std::vector<int> characters;
    for (QChar c : txtPatchName->text()) {
        characters.push_back(c.unicode());
    }
    const EditedName name = editedName(characters);
    if (name.tooLong) {
        program_.ui.messageBox(makeBox(nameMessageTitle(screen_), "Name can be up to 16 characters",
                                       MsgIcon::Information, MsgButtons::OK, 0));
    }
    // The tw:: is needed: inside the class the plain name finds the member without parameters,
    // which hides the free function.
    tw::applyEditedName(program_.values, program_.loadCycle, screen_, name);
}

} // namespace tw
