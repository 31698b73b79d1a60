/*
 * Shows the program's title, version, comments and legal notice, and starts a system information
 * tool on request. The constructor fills the labels once, lays them out and installs the default
 * functions for finding and starting the tool. A click on cmdSysInfo runs StartSysInfo, which
 * calls those two members in turn, so replacing them after construction changes what the button
 * does.
 */
#include "tools/forms/frmAbout.h"

#include "platform/Ui.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/ProgramIcon.h"
#include "startup/Startup.h"
#include "tools/SystemInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace tw {

frmAbout::frmAbout(Ui& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(ui) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    const std::string title = applicationTitle;
    setWindowTitle(latin1("About " + title));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(programIcon().pixmap(48, 48));
    lblTitle = new QLabel(latin1(title), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    // Scaled from the label's own font, so a 10 point font gives a 14 point title.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(latin1(fullVersionText(programVersionMajor(), programVersionMinor(),
                                                   programVersionRevision())),
                            this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblComments = new QLabel(latin1(programComments()), this);
    lblComments->setObjectName(QStringLiteral("lblComments"));
    lblComments->setWordWrap(true);
    lblDisclaimer = new QLabel(latin1(legalNotice()), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    cmdSysInfo = makeButton(this, "cmdSysInfo", "&System Info...");
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(6);
    text->addWidget(lblComments);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addSpacing(12);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(bottom);
    // With the width fixed, the word-wrapped comments and notice break into lines, and the height
    // stays free to make room for them.
    setFixedWidth(420);

    findTool = [] {
        // getenv gives null when PATH is not set; the search then gets an empty string instead of
        // a null pointer.
        const char* path = std::getenv("PATH");
        return findSystemInfoTool(path ? path : "");
    };
    startTool = [](const std::string& tool) {
        // A detached process runs on after the dialog and the program have closed. The result
        // tells whether the tool was started, not how it ended.
        return QProcess::startDetached(QString::fromStdString(tool), {});
    };
}

void frmAbout::StartSysInfo() {
    const std::string tool = findTool ? findTool() : std::string();
    // The tests run from left to right, so an empty tool name or an unset startTool stops before
    // the call. No tool found, an unset function and a failed start all lead to the same message.
    if (!tool.empty() && startTool && startTool(tool)) {
        return;
    }
    ui_.messageBox(
        makeBox(applicationTitle, "System Information Is Unavailable At This Time", MsgIcon::None));
}

} // namespace tw
