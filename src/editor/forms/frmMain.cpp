#include "editor/forms/frmMain.h"

#include "exchange/forms/frmMisc.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"
#include "startup/StoredPaths.h"
#include "startup/UserFiles.h"
#include "startup/forms/frmSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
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
    mnuNew = mnuFile->addAction(QStringLiteral("&New"));
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    mnuNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(mnuNew, &QAction::triggered, this, [this] { program_.fileOpener.mnuNew(); });
    mnuOpen = mnuFile->addAction(QStringLiteral("&Open"));
    mnuOpen->setObjectName(QStringLiteral("mnuOpen"));
    mnuOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuOpen, &QAction::triggered, this, [this] { program_.fileOpener.mnuOpen(); });
    mnuSave = mnuFile->addAction(QStringLiteral("&Save"));
    mnuSave->setObjectName(QStringLiteral("mnuSave"));
    mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuSave, &QAction::triggered, this,
            [this] { program_.savers.saveCommand(saveModeSave); });
    mnuSaveAs = mnuFile->addAction(QStringLiteral("Save &as..."));
    mnuSaveAs->setObjectName(QStringLiteral("mnuSaveAs"));
    connect(mnuSaveAs, &QAction::triggered, this,
            [this] { program_.savers.saveCommand(saveModeSaveAs); });
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    // The recent files stand before the separator that precedes Exit, hidden
    // until start-up fills them.
    auto* exitSeparator = new QAction(this);
    exitSeparator->setSeparator(true);
    mnuFile->insertAction(mnuExit, exitSeparator);
    for (int n = 0; n <= recentMenuEntries; ++n) {
        auto* item = new QAction(this);
        item->setObjectName(QStringLiteral("mnuFileArray(%1)").arg(n));
        item->setSeparator(n == 0);
        item->setVisible(false);
        mnuFile->insertAction(exitSeparator, item);
        mnuFileArray[static_cast<std::size_t>(n)] = item;
        if (n > 0) {
            connect(item, &QAction::triggered, this, [this, n] { emit recentFileChosen(n); });
        }
    }

    mnuSettings = menuBar()->addMenu(QStringLiteral("&Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    auto addSettingsItem = [this](const char* name, const char* caption,
                                  void (UserFileCommands::*command)()) {
        QAction* item = mnuSettings->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, command] {
            if (userFileCommands_) {
                (userFileCommands_->*command)();
            }
        });
        return item;
    };
    // Items 1..7 open the settings dialog on their tab.
    const char* settingsTabs[] = {"Startup", "MIDI",   "Test Tone", "File Names",
                                  "Random",  "Spread", "Misc"};
    for (int n = 1; n <= 7; ++n) {
        QAction* item = mnuSettings->addAction(QString::fromLatin1(settingsTabs[n - 1]));
        item->setObjectName(QStringLiteral("mnuSettingsArray(%1)").arg(n));
        connect(item, &QAction::triggered, this,
                [this, n] { frmSettings::openOnTab(program_, n, this); });
        mnuSettingsArray[static_cast<std::size_t>(n)] = item;
    }
    mnuSettings->addSeparator();
    mnuCreateUserPatchFile = addSettingsItem("mnuCreateUserPatchFile", "Create User Patch File",
                                             &UserFileCommands::createUserPatchFile);
    mnuResetUserPatchFile = addSettingsItem("mnuResetUserPatchFile", "Reset User Patch File",
                                            &UserFileCommands::resetUserPatchFile);
    mnuCreateUserMultiFile = addSettingsItem("mnuCreateUserMultiFile", "Create User Multiset File",
                                             &UserFileCommands::createUserMultiFile);
    mnuResetUserMultiFile = addSettingsItem("mnuResetUserMultiFile", "Reset User Multiset File",
                                            &UserFileCommands::resetUserMultiFile);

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

    // The load life cycle and the savers reach the window through these.
    setUserFileCommands(&program_.userFiles);
    // A recent file is opened directly, without resetting the MIDI ports.
    connect(this, &frmMain::recentFileChosen, this,
            [this](int n) { program_.fileOpener.openSysExFile(n); });
    program_.services.onRecentFilesUpdate = [this](int mode, const std::string& file) {
        recentFilesUpdate(mode, file);
    };
    program_.services.onShowLargeDump = [this] { frmMisc::showLargeDump(program_, this); };
    auto& startup = program_.startupServices;
    startup.onShowMainWindow = [this] { show(); };
    startup.onShowRecentFiles = [this](const RecentFilesMenu& menu) { showRecentFiles(menu); };
    startup.onUnloadAllForms = [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible()) {
                w->close();
            }
        }
    };
}

frmMain::~frmMain() {
    program_.services.onRecentFilesUpdate = nullptr;
    program_.services.onShowLargeDump = nullptr;
    auto& startup = program_.startupServices;
    startup.onShowMainWindow = nullptr;
    startup.onShowRecentFiles = nullptr;
    startup.onUnloadAllForms = nullptr;
}

bool frmMain::doFormLoadMain() {
    return tw::doFormLoadMain(program_);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!queryUnloadMain(program_)) {
        event->ignore();
        return;
    }
    unloadMain(program_);
    event->accept();
}

void frmMain::showStatus(const std::string& text, VbColour colour) {
    lblStatus->setText(latin1(text));
    setLabelTextColour(lblStatus, colour);
}

void frmMain::showMessage(const std::string& text) {
    lblMessage->setText(latin1(text));
}

void frmMain::recentFilesSetup() {
    showRecentFiles(
        tw::recentFilesSetup(program_.settings.paths, program_.settings.systemSettings));
}

void frmMain::recentFilesUpdate(int whichMode, const std::string& whichFile) {
    auto result = tw::recentFilesUpdate(whichMode, whichFile, program_.settings.paths,
                                        program_.settings.systemSettings);
    if (result.changed) {
        showRecentFiles(result.menu);
    }
}

void frmMain::showRecentFiles(const RecentFilesMenu& menu) {
    mnuFileArray[0]->setVisible(menu.separatorVisible);
    for (int n = 1; n <= recentMenuEntries; ++n) {
        auto i = static_cast<std::size_t>(n);
        // A caption's "&" is a character of the path, not a shortcut.
        mnuFileArray[i]->setText(
            latin1(menu.captions[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        mnuFileArray[i]->setVisible(menu.visible[i]);
    }
}

void frmMain::clearStatusMessages() {
    lblStatus->clear();
    lblMessage->clear();
}

} // namespace tw
