/*
 * Builds and runs the modal dialog that asks the instrument for data. showRequest creates it on
 * the stack, doSetup fills in captions and defaults, and exec holds it open until OK, Cancel or an
 * incoming answer ends it. While the dialog exists the receiver holds a callback into it, set by
 * the constructor and cleared by the destructor.
 */
#include "exchange/forms/frmRequest.h"

#include "platform/widgets/FormControls.h"
#include "program/Program.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tw {

namespace {
constexpr int requestHelpContext = 101;
}

frmRequest::frmRequest(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      program_(program) {
    setObjectName(QStringLiteral("frmRequest"));
    setWindowTitle(QStringLiteral("Request data from Korg Z1"));
    auto* layout = new QVBoxLayout(this);
    auto* fraSelect = new QGroupBox(QStringLiteral("Select"), this);
    fraSelect->setObjectName(QStringLiteral("fraSelect"));
    auto* options = new QVBoxLayout(fraSelect);
    for (int i = 0; i < requestOptionCount; ++i) {
        auto* option = new QRadioButton(fraSelect);
        option->setObjectName(indexed("optData", i));
        // clicked fires for the user's clicks but not for setChecked, which is why doSetup sets
        // requestOption itself next to checking option 0.
        connect(option, &QRadioButton::clicked, this, [this, i] { requestOption = i; });
        options->addWidget(option);
        optData[static_cast<std::size_t>(i)] = option;
    }
    layout->addWidget(fraSelect);
    lblMIDINote = new QLabel(this);
    lblMIDINote->setObjectName(QStringLiteral("lblMIDINote"));
    layout->addWidget(lblMIDINote);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", "Cancel");
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { sendRequest(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { program_.ui.showHelp(requestHelpContext); });
    // An answer coming in while the dialog is still open closes it.
    program_.receiver.closeRequestDialog = [this] { reject(); };
}

frmRequest::~frmRequest() {
    // The callback captures this dialog, so it must be gone before the object is; otherwise a
    // later answer would call reject on a destroyed dialog.
    program_.receiver.closeRequestDialog = nullptr;
}

void frmRequest::doSetup() {
    for (int i = 0; i < requestOptionCount; ++i) {
        optData[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(requestCaption(i)));
    }
    optData[0]->setChecked(true);
    requestOption = 0;
    program_.receiver.sentStatusText.clear();
    lblMIDINote->setText(QStringLiteral("REQUEST uses MIDI IN and OUT"));
}

void frmRequest::sendRequest() {
    repaint();
    const int option = requestOption;
    // accept hides the dialog and ends its event loop, but the object lives until showRequest
    // returns, so program_ can still be used for the send that follows.
    accept();
    program_.receiver.doSendRequest(option);
}

void frmRequest::showRequest(Program& program, QWidget* parent) {
    program.loadCycle.clearStatusMessages();
    frmRequest dialog(program, parent);
    dialog.doSetup();
    dialog.exec();
}

} // namespace tw
