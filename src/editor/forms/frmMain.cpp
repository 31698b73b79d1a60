#include "editor/forms/frmMain.h"

#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace tw {

namespace {
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
} // namespace

void setLabelTextColour(QLabel* label, VbColour colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(vbRed(colour), vbGreen(colour), vbBlue(colour)));
    label->setPalette(pal);
}

frmMain::frmMain(Program& program, QWidget* parent) : QMainWindow(parent), program_(program) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(applicationTitle));
    resize(800, 600);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("fraMain"));
    setCentralWidget(central);

    // The status line: what is happening on the left, byte counts on the right.
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(4, 2, 4, 2);
    lblStatus = new QLabel(line);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMinimumWidth(360);
    lblMessage = new QLabel(line);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    layout->addWidget(lblStatus, 3);
    layout->addWidget(lblMessage, 2);
    statusBar()->addWidget(line, 1);
}

void frmMain::showStatus(const std::string& text, VbColour colour) {
    lblStatus->setText(latin1(text));
    setLabelTextColour(lblStatus, colour);
}

void frmMain::showMessage(const std::string& text) {
    lblMessage->setText(latin1(text));
}

void frmMain::clearStatusMessages() {
    lblStatus->clear();
    lblMessage->clear();
}

} // namespace tw
