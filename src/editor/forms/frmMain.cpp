#include "editor/forms/frmMain.h"

#include "exchange/Sender.h"
#include "exchange/forms/frmMisc.h"
#include "exchange/forms/frmRequest.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/StatusLineWidget.h"
#include "program/Program.h"
#include "startup/StoredPaths.h"
#include "startup/UserFiles.h"
#include "startup/forms/frmSettings.h"
#include "tools/Help.h"
#include "tools/forms/MessageBox.h"
#include "tools/forms/ReportDialog.h"
#include "tools/forms/frmAbout.h"
#include "tools/forms/frmTableView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace tw {

namespace {

// The main timer as the test tone steps it: a new interval restarts a running
// timer from now.
class MainToneTimer : public ToneTimer {
public:
    explicit MainToneTimer(QTimer& timer) : timer_(timer) {}
    void setInterval(int milliseconds) override {
        timer_.setInterval(milliseconds);
        if (timer_.isActive()) {
            timer_.start();
        }
    }
    void setEnabled(bool on) override {
        if (on) {
            timer_.start();
        } else {
            timer_.stop();
        }
    }

private:
    QTimer& timer_;
};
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
    mnuSaveList = mnuFile->addAction(QStringLiteral("Save List"));
    mnuSaveList->setObjectName(QStringLiteral("mnuSaveList"));
    connect(mnuSaveList, &QAction::triggered, this,
            [this] { program_.listings.mnuSaveListClick(); });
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

    mnuReceive = menuBar()->addMenu(QStringLiteral("&Receive"));
    mnuReceive->setObjectName(QStringLiteral("mnuReceive"));
    mnuListen = mnuReceive->addAction(QStringLiteral("&Listen"));
    mnuListen->setObjectName(QStringLiteral("mnuListen"));
    mnuListen->setShortcut(QKeySequence(Qt::Key_F2));
    connect(mnuListen, &QAction::triggered, this, [this] { program_.receiver.doListen(); });
    mnuRequest = mnuReceive->addAction(QStringLiteral("Re&quest"));
    mnuRequest->setObjectName(QStringLiteral("mnuRequest"));
    mnuRequest->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    connect(mnuRequest, &QAction::triggered, this,
            [this] { frmRequest::showRequest(program_, this); });
    mnuReceiveReset = mnuReceive->addAction(QStringLiteral("&Reset"));
    mnuReceiveReset->setObjectName(QStringLiteral("mnuReceiveReset"));
    connect(mnuReceiveReset, &QAction::triggered, this,
            [this] { program_.receiver.receiveReset(); });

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

    mnuSend = menuBar()->addMenu(QStringLiteral("S&end"));
    mnuSend->setObjectName(QStringLiteral("mnuSend"));
    mnuSendActive = mnuSend->addAction(QStringLiteral("Send"));
    mnuSendActive->setObjectName(QStringLiteral("mnuSendActive"));
    mnuSendActive->setShortcut(QKeySequence(Qt::Key_F3));
    connect(mnuSendActive, &QAction::triggered, this, [this] { program_.sender.sendCurrent(); });
    mnuTestTone = mnuSend->addAction(QStringLiteral("Test Tone"));
    mnuTestTone->setObjectName(QStringLiteral("mnuTestTone"));
    mnuTestTone->setShortcut(QKeySequence(Qt::Key_F4));
    connect(mnuTestTone, &QAction::triggered, this, [this] { program_.sender.testTone(); });
    TimerMain = new QTimer(this);
    TimerMain->setObjectName(QStringLiteral("TimerMain"));
    // A coarse timer may fire up to 5% late: the timed steps keep their intervals.
    TimerMain->setTimerType(Qt::PreciseTimer);
    connect(TimerMain, &QTimer::timeout, this, [this] { program_.sender.testToneStep(); });
    toneTimer_ = std::make_unique<MainToneTimer>(*TimerMain);
    program_.sender.setTimer(toneTimer_.get());
    buildSystemMenu();
    buildHelpMenu();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("fraMain"));
    setCentralWidget(central);

    // The status line: what is happening on the left, byte counts on the right.
    statusLine = new StatusLineWidget(this);
    lblStatus = statusLine->lblStatus;
    lblMessage = statusLine->lblMessage;
    statusBar()->addWidget(statusLine, 1);

    // The load life cycle and the savers reach the window through these.
    setUserFileCommands(&program_.userFiles);
    // A recent file is opened directly, without resetting the MIDI ports.
    connect(this, &frmMain::recentFileChosen, this,
            [this](int n) { program_.fileOpener.openSysExFile(n); });
    program_.services.onRecentFilesUpdate = [this](int mode, const std::string& file) {
        recentFilesUpdate(mode, file);
    };
    program_.services.onSetUpSendMenu = [this](int kind) {
        const bool loaded = kind >= 0 && kind < dataKindCount && program_.load.loadedFlags[kind];
        mnuSendActive->setEnabled(loaded);
        mnuTestTone->setEnabled(loaded);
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

// The System menu's reports about the latest load.
void frmMain::buildSystemMenu() {
    mnuSystem = menuBar()->addMenu(QStringLiteral("S&ystem"));
    mnuSystem->setObjectName(QStringLiteral("mnuSystem"));
    auto help = [this](int context) { doHelpShowThis(context); };
    auto addView = [this, help](const char* name, const char* caption, auto makeView,
                                std::function<int()> mode) {
        QAction* item = mnuSystem->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, help, makeView, mode] {
            auto view = makeView(program_.tables, help, this);
            view->doSetup(mode());
            view->exec();
        });
    };
    auto param = [](const ModelTables& t, auto h, QWidget* p) {
        return std::make_unique<frmParam>(t, h, p);
    };
    auto section = [](const ModelTables& t, auto h, QWidget* p) {
        return std::make_unique<frmSection>(t, h, p);
    };
    auto subsection = [](const ModelTables& t, auto h, QWidget* p) {
        return std::make_unique<frmSubSection>(t, h, p);
    };
    addView("mnuParameters", "Parameters", param,
            [this] { return program_.screen.currentScreen == screenMulti ? 10 : 1; });
    addView("mnuSectionsPatch", "Sections: Patch", section, [] { return 1; });
    addView("mnuSectionsMulti", "Sections: Multi", section, [] { return 2; });
    addView("mnuSubSectionsPatch", "Subsections: Patch", subsection, [] { return 1; });
    addView("mnuSubSectionsMulti", "Subsections: Multi", subsection, [] { return 2; });
    mnuSystem->addSeparator();
    mnuDumpParamList = mnuSystem->addAction(QStringLiteral("Dump Current Params"));
    mnuDumpParamList->setObjectName(QStringLiteral("mnuDumpParamList"));
    connect(mnuDumpParamList, &QAction::triggered, this,
            [this] { program_.listings.mnuDumpParamListClick(); });
    mnuSystem->addSeparator();
    mnuCheckLoad = mnuSystem->addAction(QStringLiteral("Check Load"));
    mnuCheckLoad->setObjectName(QStringLiteral("mnuCheckLoad"));
    connect(mnuCheckLoad, &QAction::triggered, this, [this] {
        const int screen = program_.screen.currentScreen;
        if (checkLoadCommand(program_.ui, program_.load, screen)) {
            frmCheck report([this](int context) { doHelpShowThis(context); }, this);
            report.fill(showCheckResults(program_.log, screen));
            report.exec();
        }
    });
    mnuCompareLast = mnuSystem->addAction(QStringLiteral("Compare Last"));
    mnuCompareLast->setObjectName(QStringLiteral("mnuCompareLast"));
    connect(mnuCompareLast, &QAction::triggered, this, [this] {
        const int screen = program_.screen.currentScreen;
        if (compareLastCommand(program_.ui, program_.load, screen)) {
            frmCompare report([this](int context) { doHelpShowThis(context); }, this);
            const std::string& name = screen == screenMulti ? program_.loadCycle.multisetName
                                                            : program_.loadCycle.patchName;
            report.fill(compareWithLast(program_.tables, program_.values, screen, name,
                                        program_.folders, program_.ui));
            report.exec();
        }
    });
}

// The Help menu stands last on the menu bar.
void frmMain::buildHelpMenu() {
    mnuHelp = new QMenu(QStringLiteral("&Help"), this);
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    auto add = [this](const char* name, const char* caption) {
        QAction* item = mnuHelp->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    mnuHelpContents = add("mnuHelpContents", "&Contents...");
    connect(mnuHelpContents, &QAction::triggered, this, [this] { showHelpTopics(program_.ui, 1); });
    mnuHelpIndex = add("mnuHelpIndex", "&Index...");
    connect(mnuHelpIndex, &QAction::triggered, this, [this] { showHelpTopics(program_.ui, 2); });
    mnuHelp->addSeparator();
    mnuHelpFAQ = add("mnuHelpFAQ", "Tonewright on the &Web");
    connect(mnuHelpFAQ, &QAction::triggered, this,
            [this] { showWebHelp(program_.ui, program_.folders); });
    mnuHelp->addSeparator();
    mnuAbout = add("mnuAbout", "About Tonewright...");
    connect(mnuAbout, &QAction::triggered, this, [this] {
        frmAbout about(program_.ui, this);
        about.exec();
    });
    helpMenuAction_ = menuBar()->addMenu(mnuHelp);
}

void frmMain::doHelpShowThis(int thisHelp) {
    tw::doHelpShowThis(program_.ui, thisHelp);
}

int frmMain::showMessageBox(const std::string& theMessage, int theMode,
                            const std::string& theTitle) {
    MessageBox box([this](int context) { doHelpShowThis(context); }, this);
    box.setUp(theMessage, theMode, theTitle.empty() ? std::string(applicationTitle) : theTitle);
    box.exec();
    return box.returnValue;
}

frmMain::~frmMain() {
    program_.sender.setTimer(nullptr);
    program_.services.onSetUpSendMenu = nullptr;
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
    statusLine->showStatus(text, colour);
}

void frmMain::showMessage(const std::string& text) {
    statusLine->showMessage(text);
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
        // A caption is a path, the file system's string; its "&" is a
        // character of the path, not a shortcut.
        mnuFileArray[i]->setText(QFile::decodeName(QByteArray::fromStdString(menu.captions[i]))
                                     .replace(QLatin1Char('&'), QStringLiteral("&&")));
        mnuFileArray[i]->setVisible(menu.visible[i]);
    }
}

void frmMain::clearStatusMessages() {
    statusLine->clear();
}

} // namespace tw
