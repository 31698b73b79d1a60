#pragma once
// The main window: it holds the editors, the bank views, the menus and the
// status line.

#include "platform/widgets/QtUi.h"

#include <QMainWindow>
#include <array>
#include <string>

class QLabel;
class QMenu;
class QAction;
class QCloseEvent;

namespace tw {

class Program;
class UserFileCommands;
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
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuExit = nullptr;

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
    std::array<QAction*, 8> mnuSettingsArray{};
    QAction* mnuCreateUserPatchFile = nullptr;
    QAction* mnuResetUserPatchFile = nullptr;
    QAction* mnuCreateUserMultiFile = nullptr;
    QAction* mnuResetUserMultiFile = nullptr;
    // What those commands work on; they do nothing until it is set.
    void setUserFileCommands(UserFileCommands* commands) { userFileCommands_ = commands; }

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

    Program& program_;
    UserFileCommands* userFileCommands_ = nullptr;
};

// Sets a label's text colour from a &HBBGGRR value.
void setLabelTextColour(QLabel* label, VbColour colour);

} // namespace tw
