/*
 * Builds the toolbar from small tables and sends its buttons through tlbMainButtonClick, which
 * picks the command by a text key. An item is kept by position in toolbarItems_, counted from 1,
 * and a button also by key in toolbarButtons_. buildToolbar must come first and fills positions 1
 * to 16; buildMergeTools then adds 17 to 23 from the bank page, which has to exist by then. Hiding
 * and showing the merge tools goes by those positions, so a button added or removed earlier in the
 * row shifts the numbers they depend on.
 */
#include "editor/forms/frmMain.h"

#include "exchange/forms/frmRequest.h"
#include "librarian/forms/BankMergeTools.h"
#include "librarian/forms/BankPage.h"
#include "platform/widgets/UpDown.h"
#include "program/Program.h"

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cctype>

// The toolbar tlbMain: its 23 items in order, the two button groups and the
// bank-merge tools.

namespace tw {

namespace {

// A button shows a standard picture of the desktop's style where one fits,
// else a short text drawn as its picture.
struct ToolbarButtonDef {
    // Serves as object name, map key and command key. It must be lower case, because toolbarButton
    // lowers the key it looks up while the map stores this one as written.
    const char* key;
    const char* text;
    const char* tooltip;
    // SP_CustomBase, the default, means that no standard picture is used and the mark is drawn
    // instead.
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    const char* mark = "";
};

// Table order is toolbar order: these eight take positions 1 to 8. After a separator the views
// take 10 and 11, and after another the frame buttons take 13 to 15.
const ToolbarButtonDef commandButtons[] = {
    {"open", "Open", "Open file", QStyle::SP_DialogOpenButton},
    {"save", "Save", "Save file as...", QStyle::SP_DialogSaveButton},
    {"listen", "Listen", "Listen to Korg Z1 (wait for SysEx data)", QStyle::SP_ArrowDown},
    {"request", "Request", "Request data from Z1", QStyle::SP_BrowserReload},
    {"send", "Send", "Send current to Korg Z1", QStyle::SP_ArrowUp},
    {"test", "Test", "Send test tone to Korg Z1", QStyle::SP_MediaPlay},
    {"put", "Put", "Put current in bank", QStyle::SP_CustomBase, "Put"},
    {"mod", "Mod", "Show/edit patch mod sources", QStyle::SP_CustomBase, "Mod"},
};
const ToolbarButtonDef viewButtons[] = {
    {"spst", "Tree", "Show patch sections (tree mode)", QStyle::SP_CustomBase, "Tree"},
    {"spsg", "Group", "Show patch sections (group mode)", QStyle::SP_CustomBase, "Grp"},
};
const ToolbarButtonDef frameButtons[] = {
    {"flr", "L>R", "Frame change L to R", QStyle::SP_CustomBase, "L>R"},
    {"fla", "Left", "Frame left active", QStyle::SP_CustomBase, "L"},
    {"fra", "Right", "Frame right active", QStyle::SP_CustomBase, "R"},
};
// The merge buttons have definitions of their own because their widgets come from the bank page;
// buildMergeTools uses just the key and the mark.
const ToolbarButtonDef mergeGroup = {"bpg", "Quick Merge",
                                     "Quick Merge: bank patch group to patch editor",
                                     QStyle::SP_CustomBase, "QM"};
const ToolbarButtonDef mergeSubsection = {"bps", "Slow Merge",
                                          "Slow Merge: bank patch subsection to patch editor",
                                          QStyle::SP_CustomBase, "SM"};

// Draws on a transparent picture of 22 by 18, the toolbar's icon size, so the mark is not scaled.
// The 9 pixel font is set to fit up to three letters in it.
QIcon markIcon(const char* mark, const QFont& font) {
    QPixmap picture(22, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont f = font;
    f.setBold(true);
    f.setPixelSize(9);
    painter.setFont(f);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(mark));
    return QIcon(picture);
}

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

void frmMain::buildToolbar() {
    tlbMain = addToolBar(QStringLiteral("Toolbar"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    tlbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tlbMain->setIconSize(QSize(22, 18));
    int item = 0;
    // The counter is raised before use, so the first item goes to position 1. It is captured by
    // reference: button and separator each hold a copy of this lambda, yet all count on the same
    // number.
    auto keep = [this, &item](QAction* a) { toolbarItems_[static_cast<std::size_t>(++item)] = a; };
    auto button = [this, keep](const ToolbarButtonDef& def, QActionGroup* group = nullptr) {
        QAction* a = tlbMain->addAction(QString::fromLatin1(def.text));
        a->setObjectName(QString::fromLatin1(def.key));
        a->setToolTip(QString::fromLatin1(def.tooltip));
        a->setIcon(def.picture != QStyle::SP_CustomBase ? style()->standardIcon(def.picture)
                                                        : markIcon(def.mark, font()));
        // Only buttons in a group are checkable. The groups are exclusive, so checking one button
        // releases the others.
        if (group) {
            a->setCheckable(true);
            group->addAction(a);
        }
        const std::string key = def.key;
        // Connected to triggered rather than toggled, so code can check a button without running
        // its command.
        connect(a, &QAction::triggered, this, [this, key] { tlbMainButtonClick(key); });
        toolbarButtons_[key] = a;
        keep(a);
        return a;
    };
    auto separator = [this, keep] { keep(tlbMain->addSeparator()); };
    for (const auto& def : commandButtons) {
        button(def);
    }
    separator();
    sectionViewGroup_ = new QActionGroup(this);
    sectionViewGroup_->setExclusive(true);
    for (const auto& def : viewButtons) {
        button(def, sectionViewGroup_);
    }
    separator();
    frameModeGroup_ = new QActionGroup(this);
    frameModeGroup_->setExclusive(true);
    for (const auto& def : frameButtons) {
        button(def, frameModeGroup_);
    }
    separator();
}

void frmMain::buildMergeTools() {
    // The bank page's merge tools, taken onto the toolbar after its frame
    // buttons: items 17..19, a separator, 21..23.
    BankMergeTools* tools = fraBank->mergeTools;
    // The controls are released from the bank page before the toolbar takes them, since addWidget
    // gives each one a new parent.
    tools->releaseControls();
    auto place = [this](QWidget* control) {
        QAction* a = tlbMain->addWidget(control);
        // After the add, the number of actions is the new item's position: with 16 items already
        // there, the first control gets 17. This holds as long as everything on the toolbar was
        // also counted by buildToolbar.
        toolbarItems_[static_cast<std::size_t>(tlbMain->actions().size())] = a;
        return a;
    };
    auto mergeButton = [this, place](QToolButton* b, const ToolbarButtonDef& def) {
        b->setIcon(markIcon(def.mark, font()));
        b->setIconSize(tlbMain->iconSize());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        QAction* a = place(b);
        a->setToolTip(b->toolTip());
        const std::string key = def.key;
        connect(a, &QAction::triggered, this, [this, key] { tlbMainButtonClick(key); });
        toolbarButtons_[key] = a;
    };
    mergeButton(tools->bpg, mergeGroup);
    txtBankPatchSelGroup = tools->txtBankPatchSelGroup;
    place(txtBankPatchSelGroup);
    updBankPatchSelGroup = tools->updBankPatchSelGroup;
    place(updBankPatchSelGroup);
    // The separator takes position 20, which is why the lists of merge items jump from 19 to 21.
    QAction* between = tlbMain->addSeparator();
    toolbarItems_[static_cast<std::size_t>(tlbMain->actions().size())] = between;
    mergeButton(tools->bps, mergeSubsection);
    txtBankPatchSelSS = tools->txtBankPatchSelSS;
    place(txtBankPatchSelSS);
    updBankPatchSelSS = tools->updBankPatchSelSS;
    place(updBankPatchSelSS);
}

// Ignores the case of the key. An unknown key gives null, which callers test before use.
QAction* frmMain::toolbarButton(const std::string& key) const {
    auto it = toolbarButtons_.find(lowerCase(key));
    return it == toolbarButtons_.end() ? nullptr : it->second;
}

// Lowers the key, then compares it with each command in turn; a key that matches none does
// nothing.
void frmMain::tlbMainButtonClick(const std::string& theKey) {
    const std::string key = lowerCase(theKey);
    if (key == "open") {
        program_.fileOpener.mnuOpen();
    } else if (key == "save") {
        program_.savers.saveCommand(saveModeSaveAs);
    } else if (key == "listen") {
        program_.receiver.doListen();
    } else if (key == "request") {
        frmRequest::showRequest(program_, this);
    } else if (key == "send") {
        program_.sender.sendCurrent();
    } else if (key == "test") {
        program_.sender.testTone();
    } else if (key == "put") {
        // Put depends on the current screen and triggers the matching menu item, so toolbar and
        // menu run the same command. On the bank screens it does nothing.
        switch (program_.screen.currentScreen) {
        case screenPatch:
            mnuPutPatchInBank->trigger();
            break;
        case screenMulti:
            mnuPutMultiInBank->trigger();
            break;
        case screenArp:
            mnuPutArpInBank->trigger();
            break;
        default:
            break;
        }
    } else if (key == "mod") {
        mnuPatchModSources->trigger();
    } else if (key == "spst") {
        // The numbers passed are the stored settings: view 1 is the tree and 2 the groups, and the
        // frame buttons below give modes 1, 2 and 3.
        setSectionView(1);
    } else if (key == "spsg") {
        setSectionView(2);
    } else if (key == "flr") {
        setFrameMode(1);
    } else if (key == "fla") {
        setFrameMode(2);
    } else if (key == "fra") {
        setFrameMode(3);
    } else if (key == "bpg") {
        fraBank->mergeBankGroup();
    } else if (key == "bps") {
        fraBank->mergeBankSubsection();
    }
}

namespace {
// The bank-merge tools among the toolbar's items: 17..19 and 21..23.
constexpr int mergeItems[] = {17, 18, 19, 21, 22, 23};
} // namespace

// Needs buildMergeTools to have run, since the positions and the four controls are used without a
// null test. Position 20, the separator, is not in the list and keeps its state.
void frmMain::hideBankMergeTools() {
    for (int i : mergeItems) {
        toolbarItems_[static_cast<std::size_t>(i)]->setVisible(false);
    }
    // The text boxes and their up-down controls are also set directly, besides the toolbar actions
    // that carry them.
    for (QWidget* w : std::initializer_list<QWidget*>{txtBankPatchSelGroup, updBankPatchSelGroup,
                                                      txtBankPatchSelSS, updBankPatchSelSS}) {
        w->setVisible(false);
    }
    for (int i : mergeItems) {
        toolbarItems_[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtBankPatchSelGroup, updBankPatchSelGroup,
                                                      txtBankPatchSelSS, updBankPatchSelSS}) {
        w->setEnabled(false);
    }
}

// Undoes hideBankMergeTools for the same positions and controls, so a tool added to one list must
// be handled by both methods.
void frmMain::showBankMergeTools() {
    for (int i : mergeItems) {
        toolbarItems_[static_cast<std::size_t>(i)]->setVisible(true);
        toolbarItems_[static_cast<std::size_t>(i)]->setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtBankPatchSelGroup, updBankPatchSelGroup,
                                                      txtBankPatchSelSS, updBankPatchSelSS}) {
        w->setVisible(true);
        w->setEnabled(true);
    }
}

void frmMain::screenLayoutSetUp(int frameMode, int patchViewMode) {
    // Sets the active frame and the pressed buttons, and nothing more: unlike setFrameMode and
    // setSectionView it neither stores the settings nor redraws a screen.
    program_.editor.activeFrame = activeFrameFor(frameMode);
    // Pressed without running the buttons' actions.
    if (QAction* a = toolbarButton(frameModeKey(frameMode))) {
        a->setChecked(true);
    }
    if (QAction* a = toolbarButton(sectionViewKey(patchViewMode))) {
        a->setChecked(true);
    }
}

} // namespace tw
