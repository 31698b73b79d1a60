#pragma once
// The main window: a host for the menus, the toolbar, the loaded-item labels,
// the status line and a stack of pages, one per screen (patch editor, bank
// views, multi screen, arpeggiator screen). The pages, the frames and the
// dialogs are classes of their own; the menus are built one function each
// (MainMenus.cpp), the toolbar in MainToolbar.cpp and the screen switch and
// navigation in MainScreens.cpp.

#include "editor/EditorView.h"
#include "editor/Navigation.h"
#include "platform/widgets/QtUi.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QActionGroup;
class QCloseEvent;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace tw {

class ArpPage;
class ArpStepEditor;
class BankPage;
class BankScreenPage;
class ClickLabel;
class EditorCommands;
class MultiPage;
class PatchPage;
class Program;
class UpDown;
class UserFileCommands;
class ToneTimer;
class fraEnvelope;
class StatusLineWidget;
struct RecentFilesMenu;

// The window is also the editor commands' view of the editor screens
// (MainEditor.cpp): they reach its frames through it.
class frmMain : public QMainWindow, public StatusLine, public EditorView {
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

    // Send > Reset: the MIDI output reset.
    QAction* mnuSendReset = nullptr;

    // File menu items whose commands other parts of the program bring.
    QAction* mnuImportToBank = nullptr;
    QAction* mnuPrint = nullptr;

    // Edit: Copy Special and Paste Special, enabled while the active frame of
    // the patch editor or the multi screen shows a subsection.
    QMenu* mnuEdit = nullptr;
    QAction* mnuCopySpecial = nullptr;
    QAction* mnuPasteSpecial = nullptr;
    std::function<void()> onCopySpecial;
    std::function<void()> onPasteSpecial;

    // Patch: the section views, and the patch's bank and generator commands.
    QMenu* mnuPatch = nullptr;
    QAction* mnuShowPatchSectionsTree = nullptr;
    QAction* mnuShowPatchSectionsGroup = nullptr;
    QAction* mnuPutPatchInBank = nullptr;
    QAction* mnuPatchModSources = nullptr;
    QAction* mnuRandomBank = nullptr;
    QAction* mnuSpreadBank = nullptr;

    QMenu* mnuMulti = nullptr;
    QAction* mnuPutMultiInBank = nullptr;
    QAction* mnuRemapMultiset = nullptr;
    QAction* mnuRemapMultiBank = nullptr;

    QMenu* mnuArpeggiator = nullptr;
    QAction* mnuPutArpInBank = nullptr;

    QMenu* mnuBank = nullptr;
    QAction* mnuUndoBank = nullptr;
    std::array<QAction*, 11> mnuSortBankArray{}; // 1..10
    QAction* mnuSwapBanks = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuMapOld = nullptr;
    QAction* mnuMapNew = nullptr;
    QAction* mnuCreateRemap = nullptr;
    QAction* mnuShowRemap = nullptr;
    // The bank view's two context menus are fraBank's (mnuPopup1, mnuPopup2).

    // Subsection: the seven operations on the active frame's subsection.
    QMenu* mnuSubsectionMenu = nullptr;
    QAction* mnuSubsection = nullptr; // the menu's own entry on the menu bar
    QAction* mnuSubSPrevious = nullptr;
    QAction* mnuSubSLoaded = nullptr;
    QAction* mnuSubSDefault = nullptr;
    QAction* mnuSubSUserApply = nullptr;
    QAction* mnuSubSZero = nullptr;
    QAction* mnuSubSRandom = nullptr;
    QAction* mnuSubSUserSave = nullptr;
    // Runs subsection operation op (1 Restore Loaded .. 7 Save Setting).
    std::function<void(int op)> onSubsectionOp;

    // The toolbar: 23 items, the buttons' actions named by their keys.
    QToolBar* tlbMain = nullptr;
    QAction* toolbarButton(const std::string& key) const;
    // The toolbar's button click by key, compared without regard to case.
    void tlbMainButtonClick(const std::string& key);
    // The bank-merge tools: buttons 17..19 and 21..23 with their four
    // controls, fraBank's merge tools taken onto the toolbar.
    QLineEdit* txtBankPatchSelGroup = nullptr;
    UpDown* updBankPatchSelGroup = nullptr;
    QLineEdit* txtBankPatchSelSS = nullptr;
    UpDown* updBankPatchSelSS = nullptr;
    void hideBankMergeTools();
    void showBankMergeTools();

    // The loaded-item labels (1..5) and the pages.
    QWidget* fraLoaded = nullptr;
    std::array<ClickLabel*, 6> lblLoaded{};
    QStackedWidget* fraPages = nullptr;
    PatchPage* patchPage = nullptr;
    MultiPage* multiPage = nullptr;
    ArpPage* arpPage = nullptr;
    BankScreenPage* bankPage = nullptr;
    // fraBank: the bank grid of the bank shown, its menus and the bank commands.
    BankPage* fraBank = nullptr;

    // Shows a screen (ScreenCode) from the current state; the screen already
    // shown is rebuilt.
    void setUpScreen(int whichScreen) override;
    // The label of this DataKind (1..8) gets the single border and bold text.
    void showLabelHighlight(int whichSel);
    // Send and Test Tone enabled when this DataKind is loaded; Send named
    // after its label.
    void setUpSendMenu(int whichScreen) override;
    // The label of a DataKind: lblLoaded(1..5), the multi bank labels, the
    // arpeggiator bank label; nullptr for others.
    ClickLabel* kindLabel(int kind) const;
    // A loaded-item label released with a mouse button.
    void lblLoadedMouseUp(int index, Qt::MouseButton button);

    // The section view (1 tree, 2 group) of the patch editor.
    void setSectionView(int view);
    // Frame mode 1..3 as its toolbar button sets it.
    void setFrameMode(int mode);
    // Start-up: the stored layout pressed on the toolbar (no click action).
    void screenLayoutSetUp(int frameMode, int patchViewMode);

    // The frame that takes the next subsection (whichMode 1 patch editor, 4
    // multi screen), after making room for it as the frame mode requires.
    int fnFrame(int whichMode) override;
    // Navigation: a tree node by key, a group (step 0) or the last group
    // stepped, a multi section likewise.
    void showTreeNode(const std::string& key);
    void showGroupSubsection(int group, int step);
    void showMultiSectSubsection(int section, int step);
    void lblGroupClick(int group);
    void lblMultiSectClick(int section);
    NavigationState navigation;

    // The patch screen's frames shown again from the current values.
    void fraPatchDisplayRefresh();
    // One frame's subsection (0: none) shown again, unless the envelope graph
    // stands in its place.
    void showPatchFrameAgain(int whichFrame, int subsect);
    // The multi bank combo (kind 6 or 7) and the arpeggiator bank list refilled.
    void fillMultiBankCombo(int kind);
    void fillArpBankList();

    // What later parts of the editor bring; each empty hook does nothing.
    // True when the frame shows the envelope graph in its place.
    std::function<bool(int whichFrame)> frameShowsEG;
    // The arpeggiator screen / a bank view is being shown.
    std::function<void()> onArpScreenShown;
    std::function<void(int whichScreen)> onBankScreenShown;
    // Back (-1) and Forward (1) of the subsection history, and a frame's
    // visit offered to it.
    std::function<void(int direction)> onHistoryMove;
    std::function<void(int whichFrame)> onHistoryUpdate;

    // File > Print: what the current screen works on. Patch > Modulation
    // Sources and the toolbar's "mod": the patch's sources in one table.
    void printCurrent();
    void mnuPatchModSourcesClick();

    // Start-up: shows the window at its first step and runs every step. False
    // when start-up failed and the program must end.
    bool doFormLoadMain();

    // The editor screens as the editor's commands see them.
    int currentScreen() const override;
    int activeFrame() const override;
    ShownSubsection patchFrame(int frame) const override;
    ShownSubsection multiFrame(int frame) const override;
    std::string subsectCaption(int frame) const override;
    void fraPatchHeaders(int frame, int sect, int subsect) override;
    void fraMultiHeaders(int frame, int sect, int subsect) override;
    void fillPatchParamRows(int frame, int first, int last) override;
    void fillMultiParamRows(int frame, int first, int last) override;
    void updateEnvelopeView(int frame, int subsect) override;
    void chooseSingleMultiset() override;

    // The envelope graph of the patch editor and the arpeggiator step editor.
    fraEnvelope* envelope() const { return envelope_; }
    ArpStepEditor* arpSteps() const { return arpSteps_; }
    // The favourite slots show what the favourites hold.
    void showFavourites();

signals:
    // A recent-file entry was clicked: open recent file n (1..10).
    void recentFileChosen(int n);

protected:
    // Every way of closing the window asks about changed items first; Cancel
    // keeps it open. Then MIDI is reset, the settings are written and the
    // other windows close.
    void closeEvent(QCloseEvent* event) override;
    // Ctrl+T is seen before any control of the window; the step editor's value
    // boxes take the frames' double click.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecentFiles(const RecentFilesMenu& menu);

    void buildFileMenu();
    void buildEditMenu();
    void buildReceiveMenu();
    void buildSendMenu();
    void buildPatchMenu();
    void buildMultiMenu();
    void buildArpeggiatorMenu();
    void buildBankMenu();
    void buildSubsectionMenu();
    void buildSettingsMenu();
    void buildSystemMenu();
    void buildHelpMenu();
    void wirePrintAndModSources();
    void buildToolbar();
    void buildMergeTools();
    // The bank items of the menus and the toolbar, and what the librarian
    // asks of the window (MainBanks.cpp).
    void wireBankCommands();
    void unwireBankCommands();
    void showUndoBankMenu();
    void buildLoadedLabels();
    void buildPages();
    void wireScreenServices();
    void unwireScreenServices();
    void setCopyPasteSpecial(bool enabled);
    void openNameDialog();
    // The editor's commands, the envelope graph and the step editor wired to
    // the window's menus, keys, slots and pages.
    void buildEditor();
    void wireEnvelope();
    void wireArpEditor();
    void wireFavourites();
    bool arpValueBoxDoubleClick(QObject* watched);

    std::map<std::string, QAction*> toolbarButtons_;
    QActionGroup* frameModeGroup_ = nullptr;
    QActionGroup* sectionViewGroup_ = nullptr;
    std::array<QAction*, 24> toolbarItems_{}; // 1..23
    QAction* helpMenuAction_ = nullptr;
    Program& program_;
    UserFileCommands* userFileCommands_ = nullptr;
    std::unique_ptr<ToneTimer> toneTimer_;
    std::unique_ptr<EditorCommands> editorCommands_;
    fraEnvelope* envelope_ = nullptr;
    ArpStepEditor* arpSteps_ = nullptr;
};

// Sets a label's text colour from a &HBBGGRR value.
void setLabelTextColour(QLabel* label, VbColour colour);

} // namespace tw
