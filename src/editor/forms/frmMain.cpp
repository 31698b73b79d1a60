#include "editor/forms/frmMain.h"

#include "editor/EditorCommands.h"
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
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tw {

namespace {

// The main timer as the test tone steps it: a new interval restarts a running
// timer from now.
class MainToneTimer : public ToneTimer {
public:
    explicit MainToneTimer(QTimer& timer) : timer_(timer) {}
    void setInterval(int milliseconds) override {
        timer_.setInterval(milliseconds);
        // A stopped timer only takes the new interval; it does not start until setEnabled(true).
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
    // Without a colour group the colour applies to all of them, so a disabled label shows it too.
    // The rest of the palette is kept.
    pal.setColor(QPalette::WindowText, QColor(vbRed(colour), vbGreen(colour), vbBlue(colour)));
    label->setPalette(pal);
}

frmMain::frmMain(Program& program, QWidget* parent) : QMainWindow(parent), program_(program) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(applicationTitle));

    buildFileMenu();
    buildEditMenu();
    buildReceiveMenu();
    buildSendMenu();
    buildPatchMenu();
    buildMultiMenu();
    buildArpeggiatorMenu();
    buildBankMenu();
    buildSubsectionMenu();
    buildSettingsMenu();
    buildSystemMenu();
    buildHelpMenu();
    TimerMain = new QTimer(this);
    TimerMain->setObjectName(QStringLiteral("TimerMain"));
    // A coarse timer may fire up to 5% late: the timed steps keep their intervals.
    TimerMain->setTimerType(Qt::PreciseTimer);
    connect(TimerMain, &QTimer::timeout, this, [this] { program_.sender.testToneStep(); });
    toneTimer_ = std::make_unique<MainToneTimer>(*TimerMain);
    program_.sender.setTimer(toneTimer_.get());
    buildToolbar();
    wirePrintAndModSources();

    // Under the toolbar: the loaded-item labels, then the page of the screen.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("fraMain"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildLoadedLabels();
    buildPages();
    // Each control keeps its place from the top left: a larger window adds
    // empty room to the right and below, and spreads nothing.
    column->addWidget(fraLoaded);
    column->addWidget(fraPages, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    setCentralWidget(central);
    tw::setUpMultiSections(navigation);
    buildEditor();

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
    wireScreenServices();
    wireBankCommands();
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

void frmMain::doHelpShowThis(int thisHelp) {
    // The tw:: is needed: inside the class the plain name finds this method, not the free
    // function. The same holds for the other methods here that share a name with a free function.
    tw::doHelpShowThis(program_.ui, thisHelp);
}

int frmMain::showMessageBox(const std::string& theMessage, int theMode,
                            const std::string& theTitle) {
    MessageBox box([this](int context) { doHelpShowThis(context); }, this);
    box.setUp(theMessage, theMode, theTitle.empty() ? std::string(applicationTitle) : theTitle);
    // exec blocks until the box is closed, so returnValue is final when it is read. An empty title
    // has been replaced by the application's.
    box.exec();
    return box.returnValue;
}

frmMain::~frmMain() {
    qApp->removeEventFilter(this);
    // Members are destroyed after this body, so the sender lets go of the timer while it still
    // exists.
    program_.sender.setTimer(nullptr);
    unwireBankCommands();
    unwireScreenServices();
    program_.services.onRecentFilesUpdate = nullptr;
    program_.services.onShowLargeDump = nullptr;
    auto& startup = program_.startupServices;
    startup.onShowMainWindow = nullptr;
    startup.onShowRecentFiles = nullptr;
    startup.onUnloadAllForms = nullptr;
}

bool frmMain::doFormLoadMain() {
    // If start-up fails, the favourites are left alone and the caller gets false.
    if (!tw::doFormLoadMain(program_)) {
        return false;
    }
    // Start-up has taken the favourite slots back from the settings.
    showFavourites();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The query can refuse, and ignoring the event then keeps the window open. The unloading runs
    // only after consent, so a refused close leaves the program loaded.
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
    // The menu is rebuilt only when the list really changed.
    if (result.changed) {
        showRecentFiles(result.menu);
    }
}

void frmMain::showRecentFiles(const RecentFilesMenu& menu) {
    // Entry 0 is the separator, so the files start at 1 and the index equals the number n.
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
