/*
 * Builds the main window's menus and stores their actions in members, so that other code can
 * enable, rename or connect them. Each function appends its menu to the bar, so the order of the
 * calls is the order on screen. Where an item is connected here, its lambda looks up the program's
 * state or the window's callback at the click, not when the menu is built. The editing items call
 * callbacks that may still be empty, and then do nothing. Reports and dialogs are made for a click
 * and run modally.
 */
#include "editor/forms/frmMain.h"

#include "editor/SubsectionOps.h"
#include "exchange/forms/frmRequest.h"
#include "librarian/BankUndo.h"
#include "platform/widgets/FormControls.h"
#include "program/Program.h"
#include "startup/UserFiles.h"
#include "startup/forms/frmSettings.h"
#include "tools/Help.h"
#include "tools/forms/ReportDialog.h"
#include "tools/forms/frmAbout.h"
#include "tools/forms/frmTableView.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

// The menus of the main window, one function each, in menu bar order.

namespace tw {

namespace {

// Makes an item with its object name, shortcut and enabled state. The default key sequence is
// empty, which means no shortcut. Disabling an item also silences its shortcut, so Undo's Ctrl+Z
// does nothing while Undo is grey.
QAction* addItem(QMenu* menu, const char* name, const char* caption, bool enabled = true,
                 const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setEnabled(enabled);
    return item;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

void frmMain::buildFileMenu() {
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
    // Save and Save as run the same command and differ only in the mode they pass.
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
    // Enabled for good once a patch bank is loaded or generated.
    mnuImportToBank = mnuFile->addAction(QStringLiteral("Import to Bank"));
    mnuImportToBank->setObjectName(QStringLiteral("mnuImportToBank"));
    mnuImportToBank->setEnabled(false);
    mnuFile->addSeparator();
    mnuPrint = mnuFile->addAction(QStringLiteral("&Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuPrint->setEnabled(false);
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    // Exit takes the same way as the window's own close button, so whatever handles the close
    // event can still refuse it.
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    // The recent files stand before the separator that precedes Exit, hidden
    // until start-up fills them.
    auto* exitSeparator = new QAction(this);
    exitSeparator->setSeparator(true);
    mnuFile->insertAction(mnuExit, exitSeparator);
    // Entry 0 is the separator above the recent files, and entries 1 to recentMenuEntries are the
    // files. The loop therefore runs one time more than there are files.
    for (int n = 0; n <= recentMenuEntries; ++n) {
        auto* item = new QAction(this);
        item->setObjectName(indexed("mnuFileArray", n));
        item->setSeparator(n == 0);
        item->setVisible(false);
        // Each entry goes in front of the same separator, which keeps them in rising order: 0, 1,
        // 2 and so on, then the separator, then Exit.
        mnuFile->insertAction(exitSeparator, item);
        mnuFileArray[static_cast<std::size_t>(n)] = item;
        if (n > 0) {
            // The signal carries the entry's number and not its caption, so entries can be renamed
            // without connecting them again. The separator gets no connection.
            connect(item, &QAction::triggered, this, [this, n] { emit recentFileChosen(n); });
        }
    }
}

void frmMain::buildReceiveMenu() {
    mnuReceive = addMenu(menuBar(), "mnuReceive", "&Receive");
    mnuListen = addItem(mnuReceive, "mnuListen", "&Listen", true, QKeySequence(Qt::Key_F2));
    connect(mnuListen, &QAction::triggered, this, [this] { program_.receiver.doListen(); });
    // The mnemonic is Q because R belongs to Reset in the same menu.
    mnuRequest =
        addItem(mnuReceive, "mnuRequest", "Re&quest", true, QKeySequence(Qt::SHIFT | Qt::Key_F2));
    connect(mnuRequest, &QAction::triggered, this,
            [this] { frmRequest::showRequest(program_, this); });
    mnuReceiveReset = addItem(mnuReceive, "mnuReceiveReset", "&Reset");
    connect(mnuReceiveReset, &QAction::triggered, this,
            [this] { program_.receiver.receiveReset(); });
}

void frmMain::buildSettingsMenu() {
    mnuSettings = menuBar()->addMenu(QStringLiteral("&Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    // Takes the command as a pointer to a member function, so four items can share one handler.
    auto addSettingsItem = [this](const char* name, const char* caption,
                                  void (UserFileCommands::*command)()) {
        QAction* item = mnuSettings->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, command] {
            // Tested at the click, so the menu can be built before the commands exist. Until then
            // these items do nothing.
            if (userFileCommands_) {
                (userFileCommands_->*command)();
            }
        });
        return item;
    };
    // Items 1..7 open the settings dialog on their tab.
    const char* settingsTabs[] = {"Startup", "MIDI",   "Test Tone", "File Names",
                                  "Random",  "Spread", "Misc"};
    // n counts from 1 and the captions from 0: n = 2 shows settingsTabs[1], "MIDI", and opens tab
    // 2. Element 0 of mnuSettingsArray is not set here.
    for (int n = 1; n <= 7; ++n) {
        QAction* item = mnuSettings->addAction(QString::fromLatin1(settingsTabs[n - 1]));
        item->setObjectName(indexed("mnuSettingsArray", n));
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
}

void frmMain::buildSendMenu() {
    // Alt+E is Edit's and Alt+S Settings', so Send takes its N: a key meant
    // for copying must never send to the instrument.
    mnuSend = addMenu(menuBar(), "mnuSend", "Se&nd");
    mnuSendActive = addItem(mnuSend, "mnuSendActive", "Send", true, QKeySequence(Qt::Key_F3));
    connect(mnuSendActive, &QAction::triggered, this, [this] { program_.sender.sendCurrent(); });
    mnuTestTone = addItem(mnuSend, "mnuTestTone", "Test Tone", true, QKeySequence(Qt::Key_F4));
    connect(mnuTestTone, &QAction::triggered, this, [this] { program_.sender.testTone(); });
    mnuSend->addSeparator();
    mnuSendReset = addItem(mnuSend, "mnuSendReset", "&Reset");
    // The receiver handles this reset too, with a method of its own beside the one for the Receive
    // menu.
    connect(mnuSendReset, &QAction::triggered, this, [this] { program_.receiver.sendReset(); });
}

// The System menu's reports about the latest load.
void frmMain::buildSystemMenu() {
    // The mnemonic is Y because S is taken by Settings, N by Send and U by Subsection.
    mnuSystem = menuBar()->addMenu(QStringLiteral("S&ystem"));
    mnuSystem->setObjectName(QStringLiteral("mnuSystem"));
    auto help = [this](int context) { doHelpShowThis(context); };
    // Adds an item that opens one of the table views. makeView is a template parameter because the
    // three makers return different dialog types, and mode is a function so that it can depend on
    // the state at the click.
    auto addView = [this, help](const char* name, const char* caption, auto makeView,
                                std::function<int()> mode) {
        QAction* item = mnuSystem->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, help, makeView, mode] {
            // A new dialog is made for each click and destroyed when the handler ends, so nothing
            // carries over from the last showing. doSetup must come before exec, which returns
            // only when the dialog is closed.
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
    // The mode is worked out at each click: 10 while the multi screen is current, 1 on every other
    // screen.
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
        // Read once, so the test and the report speak of the same screen.
        const int screen = program_.screen.currentScreen;
        // When the command returns false, no report is opened.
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
            // Every screen but the multi screen compares under the patch name. The name is only a
            // reference into loadCycle, used up by fill before the dialog runs.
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
    // Made with the window as parent because a menu bar does not own a menu that is handed to it.
    // The bar shows it only from the last line of this function on.
    mnuHelp = new QMenu(QStringLiteral("&Help"), this);
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    auto add = [this](const char* name, const char* caption) {
        QAction* item = mnuHelp->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    mnuHelpContents = add("mnuHelpContents", "&Contents...");
    // Contents and Index open the same help and differ only in the number passed: 1 or 2.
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
    // The returned action is the menu's entry in the bar. It is kept so that the entry itself can
    // be addressed later.
    helpMenuAction_ = menuBar()->addMenu(mnuHelp);
}

void frmMain::buildEditMenu() {
    mnuEdit = addMenu(menuBar(), "mnuEdit", "&Edit");
    // Enabled while the active frame shows a subsection; the commands come
    // with copy and paste special.
    mnuCopySpecial = addItem(mnuEdit, "mnuCopySpecial", "Copy Special", false);
    mnuPasteSpecial = addItem(mnuEdit, "mnuPasteSpecial", "Paste Special", false);
    connect(mnuCopySpecial, &QAction::triggered, this, [this] {
        // The callback is set by buildEditor and tested at the click. Without the test, an empty
        // one would throw.
        if (onCopySpecial) {
            onCopySpecial();
        }
    });
    connect(mnuPasteSpecial, &QAction::triggered, this, [this] {
        if (onPasteSpecial) {
            onPasteSpecial();
        }
    });
}

void frmMain::buildPatchMenu() {
    mnuPatch = addMenu(menuBar(), "mnuPatch", "&Patch");
    mnuShowPatchSectionsTree = addItem(mnuPatch, "mnuShowPatchSectionsTree", "Tree Mode");
    mnuShowPatchSectionsGroup = addItem(mnuPatch, "mnuShowPatchSectionsGroup", "Group Mode");
    // The menu items press the toolbar button on any screen; the pane itself
    // changes only on the patch editor.
    connect(mnuShowPatchSectionsTree, &QAction::triggered, this, [this] {
        // setChecked does not send the signal of a user's click, so the view is switched by a call
        // of its own. The button and the view number must agree: "spst" goes with 1 and "spsg"
        // with 2.
        toolbarButton("spst")->setChecked(true);
        setSectionView(1);
    });
    connect(mnuShowPatchSectionsGroup, &QAction::triggered, this, [this] {
        toolbarButton("spsg")->setChecked(true);
        setSectionView(2);
    });
    mnuPatch->addSeparator();
    mnuPutPatchInBank = addItem(mnuPatch, "mnuPutPatchInBank", "Patch to Bank");
    // Starts disabled, unlike the other items of this menu.
    mnuPatchModSources = addItem(mnuPatch, "mnuPatchModSources", "Modulation Sources", false);
    mnuPatch->addSeparator();
    mnuRandomBank = addItem(mnuPatch, "mnuRandomBank", "Random 128");
    mnuSpreadBank = addItem(mnuPatch, "mnuSpreadBank", "Spread  128");
}

void frmMain::buildMultiMenu() {
    mnuMulti = addMenu(menuBar(), "mnuMulti", "&Multi");
    mnuPutMultiInBank = addItem(mnuMulti, "mnuPutMultiInBank", "Multiset to Multi Bank");
    mnuMulti->addSeparator();
    mnuRemapMultiset = addItem(mnuMulti, "mnuRemapMultiset", "Remap Multiset");
    mnuRemapMultiBank = addItem(mnuMulti, "mnuRemapMultiBank", "Remap Multi Bank");
}

void frmMain::buildArpeggiatorMenu() {
    mnuArpeggiator = addMenu(menuBar(), "mnuArpeggiator", "&Arpeggiator");
    mnuPutArpInBank = addItem(mnuArpeggiator, "mnuPutArpInBank", "Pattern to Arpeggiator Bank");
}

void frmMain::buildBankMenu() {
    mnuBank = addMenu(menuBar(), "mnuBank", "&Bank");
    // The commands refuse with a box when there is no bank to work on; Undo
    // follows the undo ring (showUndoBankMenu).
    mnuUndoBank =
        addItem(mnuBank, "mnuUndoBank", "Undo", false, QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuFind = addItem(mnuBank, "mnuFind", "Find Patches", true, QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuBank->addSeparator();
    // Keys run from 1 to 10 and are added to undoOpSortBank to get the operation's code, so key 3
    // takes the caption of undoOpSortBank + 3. The codes of the sort operations must therefore
    // stay consecutive and in key order. Element 0 of mnuSortBankArray is not set here.
    for (int key = 1; key <= 10; ++key) {
        QAction* item = addItem(mnuBank, "", bankOperationCaption(undoOpSortBank + key));
        // Replaces the empty name given above, because the numbered name has to be put together
        // first.
        item->setObjectName(indexed("mnuSortBankArray", key));
        mnuSortBankArray[static_cast<std::size_t>(key)] = item;
    }
    mnuBank->addSeparator();
    mnuSwapBanks = addItem(mnuBank, "mnuSwapBanks", "Swap Banks");
    mnuBank->addSeparator();
    mnuMapOld = addItem(mnuBank, "mnuMapOld", "Map Old");
    mnuMapNew = addItem(mnuBank, "mnuMapNew", "Map New");
    mnuCreateRemap = addItem(mnuBank, "mnuCreateRemap", "Create Remap");
    mnuShowRemap = addItem(mnuBank, "mnuShowRemap", "Show Remap");
}

void frmMain::buildSubsectionMenu() {
    mnuSubsectionMenu = addMenu(menuBar(), "mnuSubsectionMenu", "S&ubsection");
    // This is the menu's own entry in the bar, not an item inside the menu. Disabling it makes the
    // whole menu unreachable from the bar.
    mnuSubsection = mnuSubsectionMenu->menuAction();
    mnuSubsection->setObjectName(QStringLiteral("mnuSubsection"));
    // The items, their order and keys are the operations' own list.
    for (const SubsectionMenuItem& def : subsectionMenuItems) {
        // The separator must be added before the item, since both are appended at the end of the
        // menu.
        if (def.op == subsectionMenuSeparatorBefore) {
            mnuSubsectionMenu->addSeparator();
        }
        // PortableText reads key names in their fixed English form, whatever language the system
        // uses. An empty text gives no shortcut.
        QAction* item =
            addItem(mnuSubsectionMenu, def.objectName, def.caption, true,
                    QKeySequence(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
        // A copy for the lambda, which outlives the loop's reference def.
        const int code = def.op;
        connect(item, &QAction::triggered, this, [this, code] {
            // As with Copy Special, the callback may not be set yet.
            if (onSubsectionOp) {
                onSubsectionOp(code);
            }
        });
        // Members are matched by operation code and not by position, so the list can be reordered
        // without touching this switch.
        switch (code) {
        case opRestorePrevious:
            mnuSubSPrevious = item;
            break;
        case opRestoreLoaded:
            mnuSubSLoaded = item;
            break;
        case opDefault:
            mnuSubSDefault = item;
            break;
        case opUserApply:
            mnuSubSUserApply = item;
            break;
        case opZero:
            mnuSubSZero = item;
            break;
        case opRandom:
            mnuSubSRandom = item;
            break;
        case opUserSave:
            mnuSubSUserSave = item;
            break;
        // An operation without a member still has its item and its handler. Only the pointer for
        // changing it later is not kept.
        default:
            break;
        }
    }
}

} // namespace tw
