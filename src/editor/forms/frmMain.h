#pragma once
// The main window: it holds the editors, the bank views, the menus and the
// status line.

#include "platform/widgets/QtUi.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

class QLabel;
class QMenu;
class QAction;
class QCloseEvent;
class QTimer;

namespace tw {

class Program;
class UserFileCommands;
class ToneTimer;
class StatusLineWidget;
struct RecentFilesMenu;

class frmMain : public QMainWindow, public StatusLine {
    Q_OBJECT
public:
    explicit frmMain(Program& program, QWidget* parent = nullptr);
    ~frmMain() override;

    // The status line.
    void showStatus(const std::string& text, VbColour colour) override;
    void showMessage(const std::string& text) override;
    void clearStatusMessages();

    QLabel* lblStatus = nullptr;
    QLabel* lblMessage = nullptr;
    // Holds lblStatus and lblMessage.
    StatusLineWidget* statusLine = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuSaveList = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuDumpParamList = nullptr;

    // The Receive menu: Listen, Request and Reset of the MIDI input.
    QMenu* mnuReceive = nullptr;
    QAction* mnuListen = nullptr;
    QAction* mnuRequest = nullptr;
    QAction* mnuReceiveReset = nullptr;

    // The recent files of the File menu: element 0 is the separator before them,
    // 1..10 the entries.
    std::array<QAction*, 11> mnuFileArray{};
    // Start-up: the entries from the stored list and the settings record.
    void recentFilesSetup();
    // Changes the recent files (RecentFilesMode) and refreshes the entries.
    void recentFilesUpdate(int whichMode, const std::string& whichFile);

    // The Settings menu: items 1..7 open the settings dialog on that tab, then
    // the user value file commands.
    QMenu* mnuSettings = nullptr;

    // The System menu.
    QMenu* mnuSystem = nullptr;
    QAction* mnuCheckLoad = nullptr;
    QAction* mnuCompareLast = nullptr;

    // The Help menu.
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpIndex = nullptr;
    QAction* mnuHelpFAQ = nullptr;
    QAction* mnuAbout = nullptr;
    // Shows the help topic of a context number; every dialog's Help comes here.
    void doHelpShowThis(int thisHelp);
    // The program's own question box (MessageBoxMode); the main window's
    // caption is its title when none is given. Returns 6 Yes, 7 No, 1 OK, 2 Cancel.
    int showMessageBox(const std::string& theMessage, int theMode = 0,
                       const std::string& theTitle = {});
    std::array<QAction*, 8> mnuSettingsArray{};
    QAction* mnuCreateUserPatchFile = nullptr;
    QAction* mnuResetUserPatchFile = nullptr;
    QAction* mnuCreateUserMultiFile = nullptr;
    QAction* mnuResetUserMultiFile = nullptr;
    // What those commands work on; they do nothing until it is set.
    void setUserFileCommands(UserFileCommands* commands) { userFileCommands_ = commands; }

    // The Send menu: Send (F3) sends what the current screen shows, Test Tone
    // (F4) plays the test tone on the patch; both follow setUpSendMenu.
    QMenu* mnuSend = nullptr;
    QAction* mnuSendActive = nullptr;
    QAction* mnuTestTone = nullptr;
    // Steps the test tone.
    QTimer* TimerMain = nullptr;

    // Start-up: shows the window at its first step and runs every step. False
    // when start-up failed and the program must end.
    bool doFormLoadMain();

signals:
    // A recent-file entry was clicked: open recent file n (1..10).
    void recentFileChosen(int n);

protected:
    // Every way of closing the window asks about changed items first; Cancel
    // keeps it open. Then MIDI is reset, the settings are written and the
    // other windows close.
    void closeEvent(QCloseEvent* event) override;

private:
    void showRecentFiles(const RecentFilesMenu& menu);

    void buildSystemMenu();
    void buildHelpMenu();
    QAction* helpMenuAction_ = nullptr;
    Program& program_;
    UserFileCommands* userFileCommands_ = nullptr;
    std::unique_ptr<ToneTimer> toneTimer_;
};

// Sets a label's text colour from a &HBBGGRR value.
void setLabelTextColour(QLabel* label, VbColour colour);

} // namespace tw
