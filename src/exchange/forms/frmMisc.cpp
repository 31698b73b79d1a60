/*
 * Shows a fixed-size modal dialog for a large dump, from which parts can be loaded into the editor
 * or the dump saved or sent. program_.largeDumps does the work; doSetup asks it what to offer,
 * keeps the answer in setup_ and shows or hides the controls to match. It must therefore run
 * before exec, as in showLargeDump. Extracting leaves the dialog open, while saving closes it.
 */
#include "exchange/forms/frmMisc.h"

#include "platform/widgets/FormControls.h"
#include "program/Program.h"
#include "tools/Help.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

namespace {

constexpr int helpLargeDump = 66;
// 4800 x 5025 twips at 15 twips a pixel.
constexpr int dialogWidth = 320;
constexpr int dialogHeight = 335;

} // namespace

frmMisc::frmMisc(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
    setObjectName(QStringLiteral("frmMisc"));
    // A title bar alone: no minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(dialogWidth, dialogHeight);

    fraExtract = new QGroupBox(QStringLiteral("Load into Editor"), this);
    fraExtract->setObjectName(QStringLiteral("fraExtract"));
    auto* extractLayout = new QVBoxLayout(fraExtract);
    // A box for each possible part is made hidden; doSetup shows those the current dump offers.
    // The array position is the part number, which links box, caption and tick.
    for (int part = 0; part < largeDumpPartCount; ++part) {
        auto* box = new QCheckBox(fraExtract);
        box->setObjectName(indexed("chkType", part));
        box->setVisible(false);
        extractLayout->addWidget(box);
        chkType[static_cast<std::size_t>(part)] = box;
    }
    cmdLoad = makeButton(fraExtract, "cmdLoad", "Extract and Load Selected");
    extractLayout->addWidget(cmdLoad);
    connect(cmdLoad, &QPushButton::clicked, this, &frmMisc::doProcessLoad);

    cmdSaveSend = makeButton(this, "cmdSaveSend", "");
    connect(cmdSaveSend, &QPushButton::clicked, this, &frmMisc::doSaveSend);
    cmdDone = makeButton(this, "cmdDone", "Done");
    cmdDone->setDefault(true);
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { doHelpShowThis(program_.ui, helpLargeDump); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraExtract);
    layout->addStretch(1);
    layout->addWidget(cmdSaveSend);
    layout->addLayout(buttons);
}

void frmMisc::showLargeDump(Program& program, QWidget* parent) {
    frmMisc dialog(program, parent);
    dialog.doSetup();
    dialog.exec();
}

void frmMisc::doSetup() {
    setup_ = program_.largeDumps.doSetup();
    for (int part = 0; part < largeDumpPartCount; ++part) {
        QCheckBox* box = chkType[static_cast<std::size_t>(part)];
        box->setText(QString::fromLatin1(largeDumpPartCaptions[static_cast<std::size_t>(part)]));
        box->setVisible(setup_.parts[static_cast<std::size_t>(part)]);
    }
    fraExtract->setVisible(setup_.extractVisible);
    cmdSaveSend->setText(latin1(setup_.saveSendCaption));
    cmdSaveSend->setVisible(setup_.offersSave || setup_.offersSend);
    setWindowTitle(latin1(setup_.kindText));
}

void frmMisc::doProcessLoad() {
    std::array<bool, largeDumpPartCount> ticked{};
    for (int part = 0; part < largeDumpPartCount; ++part) {
        const QCheckBox* box = chkType[static_cast<std::size_t>(part)];
        // isHidden tells whether the box itself was hidden, whatever the state of the windows
        // around it. A part that is not offered thus counts as unticked, even if its box carries a
        // tick.
        ticked[static_cast<std::size_t>(part)] = !box->isHidden() && box->isChecked();
    }
    program_.largeDumps.doProcessLoad(ticked);
}

// Saving wins when both are offered, and the dialog closes straight after miscSave. For sending,
// closing is left to the callback handed to miscSend; it captures this, so it must not be called
// once the dialog is gone.
void frmMisc::doSaveSend() {
    if (setup_.offersSave) {
        program_.largeDumps.miscSave();
        accept();
    } else if (setup_.offersSend) {
        program_.largeDumps.miscSend([this] { accept(); });
    }
}

} // namespace tw
