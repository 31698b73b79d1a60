/*
 * Drives the main window the way a user would, through item labels, toolbar keys and menu actions,
 * and then compares two things: the state held in program and window, and what the widgets show. A
 * click on a label sets the current screen and the item it works on, and from these follow the
 * visible panels, the highlighted label and the Send caption. Later steps of a test often rely on
 * what earlier clicks left behind, so their order matters. Message boxes are collected in
 * ui.boxes(), which lets a test check a refusal by its title and text.
 */
#include "ScreensFixture.h"

#include "editor/forms/ArpPage.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"
#include "platform/widgets/UpDown.h"
#include "program/Lifecycle.h"
#include "startup/SystemSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>

namespace tw {
namespace {

using test::ScreensFixture;
using Screens = ScreensFixture;

// Reads a colour number with red in the lowest byte, then green, then blue, the reverse of the
// usual RRGGBB order. So 0x80 gives (128, 0, 0), 0xFFFF gives (255, 255, 0) and 0xC0C000 gives (0,
// 192, 192).
QColor vb(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TEST_F(Screens, StartsOnThePatchEditorWithNoFrameAndThePatchHighlighted) {
    EXPECT_EQ(program.screen.currentScreen, screenPatch);
    // The section view of the patch screen is a stored setting: 1 shows the tree, 2 the group
    // panel. The two expectations below follow the setting, so this test passes with either start
    // value.
    const int view = program.settings.systemSettings.viewModes[1];
    EXPECT_EQ(shown("trvSection"), view == 1);
    EXPECT_EQ(shown("fraPatchGroup"), view == 2);
    EXPECT_FALSE(shown("fraParams(1)"));
    EXPECT_FALSE(shown("fraParams(2)"));
    EXPECT_FALSE(shown("fraEnvelope"));
    EXPECT_FALSE(action("mnuCopySpecial")->isEnabled());
    EXPECT_FALSE(action("mnuPasteSpecial")->isEnabled());
    EXPECT_TRUE(action("mnuSubsection")->isEnabled());

    ClickLabel* patch = loaded(1);
    EXPECT_EQ(highlighted(), kindPatch);
    EXPECT_TRUE(patch->font().bold());
    EXPECT_EQ(patch->frameShape(), QFrame::Box);
    // Loaded: maroon with yellow text.
    EXPECT_EQ(patch->palette().color(QPalette::Window), vb(0x80));
    EXPECT_EQ(patch->palette().color(QPalette::WindowText), vb(0xFFFF));
    // The label shows the 16 name characters; Send names the patch by it.
    EXPECT_EQ(patch->text().size(), 16);
    // Equality holds only while the name has no ampersand, because Send's caption doubles that
    // character.
    EXPECT_EQ(action("mnuSendActive")->text(), patch->text());
    EXPECT_TRUE(action("mnuSendActive")->isEnabled());
    EXPECT_TRUE(action("mnuTestTone")->isEnabled());
    EXPECT_EQ(loaded(2)->text(), QStringLiteral("Bank A"));
    EXPECT_EQ(loaded(3)->text(), QStringLiteral("Bank B"));
    EXPECT_EQ(patch->toolTip(), QStringLiteral("Click to select. Right click to edit name"));
    // The patch label's tip offers a right click to edit the name; a bank label has no tip, and a
    // right click on it only switches the screen.
    EXPECT_EQ(loaded(2)->toolTip(), QString());
}

// One row per item label. The label number serves twice: as the index in lblLoaded(n) and as the
// value expected in currentScreen, so the two numberings must stay equal.
struct SwitchCase {
    int label;
    std::vector<const char*> containers; // shown after the click
    int kind;                            // the highlighted label, and Send's
    bool sendEnabled;
};

// Joins the screens fixture with a SwitchCase parameter, so that one test body runs once for each
// row of the table below.
class ScreenSwitch : public ScreensFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ScreenSwitch, ALoadedItemLabelChoosesItsScreen) {
    const SwitchCase c = GetParam();
    // The panels looked at after each switch. A panel that is not in the row's list must be
    // hidden, so a new panel has to be added here before the test can notice it staying open by
    // mistake. The tree, trvSection, is not among them.
    const std::vector<const char*> all = {"fraPatchGroup", "fraParams(1)",   "fraEnvelope",
                                          "fraBank",       "fraMultiSelect", "fraArpSelect",
                                          "fraArpParams",  "fraArpSteps"};
    // From the other end of the screens, so that every switch leaves a screen.
    click(c.label == screenArp ? QStringLiteral("lblLoaded(4)") : QStringLiteral("lblLoaded(5)"));
    // The multi screen remembers its item when it is left, so this is cleared before the click
    // under test. Otherwise label 4 could come back with a multi bank highlighted instead of the
    // multiset its row expects.
    program.screen.multiScreenItem = 0;
    click(QStringLiteral("lblLoaded(%1)").arg(c.label));
    EXPECT_EQ(program.screen.currentScreen, c.label);
    for (const char* name : all) {
        // Compares as std::string because both sides are char pointers, and a plain == would
        // compare addresses instead of the text.
        const bool expected =
            std::find_if(c.containers.begin(), c.containers.end(), [name](const char* n) {
                return std::string(n) == name;
            }) != c.containers.end();
        EXPECT_EQ(shown(QString::fromLatin1(name)), expected) << name;
    }
    // The patch page and the multi page each hold their own fraParams(1) and fraParams(2). The
    // names alone do not tell them apart, so each page is searched separately, and no parameter
    // frame may be open after a switch.
    for (QWidget* page :
         {static_cast<QWidget*>(window->patchPage), static_cast<QWidget*>(window->multiPage)}) {
        EXPECT_FALSE(in(page, QStringLiteral("fraParams(1)"))->isVisible());
        EXPECT_FALSE(in(page, QStringLiteral("fraParams(2)"))->isVisible());
    }
    EXPECT_EQ(highlighted(), c.kind);
    EXPECT_EQ(action("mnuSendActive")->text(), window->kindLabel(c.kind)->text());
    EXPECT_EQ(action("mnuSendActive")->isEnabled(), c.sendEnabled);
    EXPECT_EQ(action("mnuTestTone")->isEnabled(), c.sendEnabled);
    EXPECT_FALSE(action("mnuCopySpecial")->isEnabled());
    EXPECT_FALSE(action("mnuPasteSpecial")->isEnabled());
    // Subsections exist for the patch (1) and the multiset (4); on the bank and arpeggiator
    // screens the menu entry is disabled.
    EXPECT_EQ(action("mnuSubsection")->isEnabled(), c.label == 1 || c.label == 4);
    EXPECT_EQ(program.screen.multiScreenItem, 0);
}

// The patch row lists no panels although fraPatchGroup is among those checked. It therefore holds
// only while the stored section view is not 2, the group view. Rows 2 and 3 share one panel,
// fraBank, and differ in the highlighted label.
INSTANTIATE_TEST_SUITE_P(
    Labels, ScreenSwitch,
    ::testing::Values(
        SwitchCase{1, {}, kindPatch, true}, SwitchCase{2, {"fraBank"}, kindBankA, false},
        SwitchCase{3, {"fraBank"}, kindBankB, false},
        SwitchCase{4, {"fraMultiSelect"}, kindMultiset, true},
        SwitchCase{5, {"fraArpSelect", "fraArpParams", "fraArpSteps"}, kindArpPattern, true}));

TEST_F(Screens, FromBankAToBankBTheGridStaysAndTheBankFollows) {
    click(QStringLiteral("lblLoaded(2)"));
    EXPECT_EQ(program.buffers.currentBank, kindBankA);
    // The pointer is taken on bank A and used again after the switch to bank B, so the same widget
    // must serve both banks, with currentBank telling which one it shows.
    QWidget* grid = find(QStringLiteral("fraBank"));
    click(QStringLiteral("lblLoaded(3)"));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(program.buffers.currentBank, kindBankB);
    EXPECT_EQ(program.screen.currentScreen, screenBankB);
    // A right click on a bank label only switches.
    click(QStringLiteral("lblLoaded(2)"), Qt::RightButton);
    EXPECT_EQ(program.screen.currentScreen, screenBankA);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// multiScreenItem is 0 for the single multiset, 1 for multi bank A and 2 for multi bank B. The
// multiset label acts differently by where it is clicked: from another screen it only returns and
// keeps the item, while on the multi screen itself it sets the item back to 0.
TEST_F(Screens, TheMultiBankLabelsChooseWhatSendWorksOnAndTheMultisetLabelChoosesItBack) {
    click(QStringLiteral("lblLoaded(4)"));
    click(QStringLiteral("lblMultiBankA"));
    EXPECT_EQ(program.screen.multiScreenItem, 1);
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
    EXPECT_EQ(highlighted(), kindMultiBankA);
    EXPECT_EQ(action("mnuSendActive")->text(), QStringLiteral("Multi Bank A"));
    EXPECT_FALSE(action("mnuSendActive")->isEnabled()); // not loaded

    // Away and back by the label: the multi bank is still what the screen
    // works on, and the highlight and Send say so.
    click(QStringLiteral("lblLoaded(1)"));
    // This first click arrives from the patch screen, so item 1 survives. The same label clicked
    // again below, now on its own screen, resets it to 0.
    click(QStringLiteral("lblLoaded(4)"));
    EXPECT_EQ(program.screen.multiScreenItem, 1);
    EXPECT_EQ(highlighted(), kindMultiBankA);

    // The multiset's label on its own screen returns to the single multiset.
    click(QStringLiteral("lblLoaded(4)"));
    EXPECT_EQ(program.screen.multiScreenItem, 0);
    EXPECT_EQ(highlighted(), kindMultiset);
    EXPECT_TRUE(action("mnuSendActive")->isEnabled());

    click(QStringLiteral("lblMultiBankB"));
    EXPECT_EQ(program.screen.multiScreenItem, 2);
    EXPECT_EQ(highlighted(), kindMultiBankB);
    // A section of the multiset makes the single multiset what is worked on.
    click(QStringLiteral("lblMultiSect(0)"));
    EXPECT_EQ(program.screen.multiScreenItem, 0);
    EXPECT_EQ(highlighted(), kindMultiset);
    EXPECT_EQ(action("mnuSendActive")->text(), loaded(4)->text());
}

// The same rule as on the multi screen: arpScreenItem is 0 for the pattern and 1 for the bank, and
// the item label clicked on its own screen goes back to 0.
TEST_F(Screens, TheArpeggiatorBankLabelAndBack) {
    click(QStringLiteral("lblLoaded(5)"));
    click(QStringLiteral("lblArpBank"));
    EXPECT_EQ(program.screen.arpScreenItem, 1);
    EXPECT_EQ(highlighted(), kindArpBank);
    EXPECT_EQ(action("mnuSendActive")->text(), QStringLiteral("Arpeggiator Bank"));
    click(QStringLiteral("lblLoaded(5)"));
    EXPECT_EQ(program.screen.arpScreenItem, 0);
    EXPECT_EQ(highlighted(), kindArpPattern);
}

// Starts from multi bank A, which is item 1, so the final 0 shows that New moved the work back to
// the single multiset and did not merely leave it there.
TEST_F(Screens, FileNewOnTheMultiScreenMakesTheSingleMultisetWhatItWorksOn) {
    click(QStringLiteral("lblLoaded(4)"));
    click(QStringLiteral("lblMultiBankA"));
    program.load.savedFlags[kindMultiset] = true; // unchanged: no question
    action("mnuNew")->trigger();
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
    EXPECT_EQ(program.screen.multiScreenItem, 0);
    EXPECT_EQ(highlighted(), kindMultiset);
    EXPECT_TRUE(action("mnuSendActive")->isEnabled());
}

// Section 0 has no stepper and hides the panel, while sections 1 and 8 are opened through it. The
// caption of a timbre section counts from 4, so lblMultiSect(8) reads "Patch 4".
TEST_F(Screens, MultiSectionsShowTheirStepperAndSelectedCaption) {
    click(QStringLiteral("lblLoaded(4)"));
    click(QStringLiteral("lblMultiSect(1)"));
    EXPECT_TRUE(shown("fraMultiSections"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblMultiSectSel"))->text(), QStringLiteral("FX"));
    EXPECT_TRUE(find(QStringLiteral("lblMultiSect(1)"))->font().bold());
    click(QStringLiteral("lblMultiSect(0)"));
    EXPECT_FALSE(shown("fraMultiSections"));
    EXPECT_FALSE(find(QStringLiteral("lblMultiSect(1)"))->font().bold());
    click(QStringLiteral("lblMultiSect(8)"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblMultiSectSel"))->text(), QStringLiteral("Patch 4"));
    // Each section keeps its own last shown position. Stepping up moves section 8 from 17 to 18,
    // and section 5 keeps its 12; a single shared position would change both.
    EXPECT_EQ(window->navigation.multiSectLastShown[8], 17);
    click(QStringLiteral("cmdMultiSectUp"));
    EXPECT_EQ(window->navigation.multiSectLastShown[8], 18);
    EXPECT_EQ(window->navigation.multiSectLastShown[5], 12);
}

TEST_F(Screens, TheTimbreLabelsShowTheirPatchReference) {
    click(QStringLiteral("lblLoaded(4)"));
    for (int t = 1; t <= 6; ++t) {
        // The six timbres sit at indexes 5 to 10, after the sections 0 to 4.
        auto* l = find<ClickLabel>(QStringLiteral("lblMultiSect(%1)").arg(t + 4));
        // Whether a timbre plays a patch is judged from the caption alone: text starting with
        // "patch", in upper or lower case, counts as none. A real patch whose name begins that way
        // would be expected in the group colours too.
        const bool noPatch = l->text().startsWith(QStringLiteral("patch"), Qt::CaseInsensitive);
        // Group colours for a timbre that plays no patch, favourite colours else.
        EXPECT_EQ(l->palette().color(QPalette::Window), vb(noPatch ? 0xC0C000 : 0xC0C0))
            << l->text().toStdString();
        EXPECT_FALSE(l->text().isEmpty());
    }
}

TEST_F(Screens, RightClickOnAnItemThatIsNotLoadedRefusesTheNameDialog) {
    program.load.loadedFlags[kindPatch] = false;
    click(QStringLiteral("lblLoaded(1)"), Qt::RightButton);
    // Asserts the count before indexing, since reading boxes()[0] from an empty list is undefined.
    // The list is not cleared between clicks, so the second refusal below is found at index 1.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Edit Patch Name");
    EXPECT_EQ(ui.boxes()[0].text, "No patch loaded");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui.boxes()[0].helpContext, 0);

    program.load.loadedFlags[kindMultiset] = false;
    click(QStringLiteral("lblLoaded(4)"), Qt::RightButton);
    EXPECT_EQ(program.screen.currentScreen, screenMulti); // the switch happened first
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Edit (Single) Multiset Name");
    EXPECT_EQ(ui.boxes()[1].text, "No multiset loaded");
}

TEST_F(Screens, SectionViewsByToolbarAndPatchMenu) {
    // The key is given in capitals on purpose: toolbar keys are matched without regard to case, as
    // the lower-case lookups of the same button further down also rely on.
    window->tlbMainButtonClick("SPSG");
    EXPECT_EQ(program.settings.systemSettings.viewModes[1], 2);
    EXPECT_TRUE(shown("fraPatchGroup"));
    EXPECT_FALSE(shown("trvSection"));
    action("mnuShowPatchSectionsTree")->trigger();
    EXPECT_TRUE(window->toolbarButton("spst")->isChecked());
    EXPECT_FALSE(window->toolbarButton("spsg")->isChecked());
    EXPECT_TRUE(shown("trvSection"));
    EXPECT_FALSE(shown("fraPatchGroup"));

    // Elsewhere the menu presses the button but the view stays.
    click(QStringLiteral("lblLoaded(4)"));
    action("mnuShowPatchSectionsGroup")->trigger();
    EXPECT_TRUE(window->toolbarButton("spsg")->isChecked());
    // The button and the stored view now disagree: spsg is pressed, but viewModes[1] still holds
    // the 1 set by the tree command, because the patch screen was not the current one.
    EXPECT_EQ(program.settings.systemSettings.viewModes[1], 1);
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
}

TEST_F(Screens, TheGroupStepperWorksOnlyWhileTheGroupPanelIsShown) {
    window->tlbMainButtonClick("spsg");
    click(QStringLiteral("lblGroup(1)"));
    EXPECT_EQ(window->navigation.lastGroup, 1);
    EXPECT_TRUE(find(QStringLiteral("lblGroup(1)"))->font().bold());
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblGroupSelected"))->text(),
              find<QLabel>(QStringLiteral("lblGroup(1)"))->text());
    click(QStringLiteral("cmdSubSectionDown"));
    // The position is kept per group, here for group 1. It serves as the reference value for the
    // last line, where a step made in the tree view must leave it at 5.
    EXPECT_EQ(window->navigation.groupLastShown[1], 5);
    window->tlbMainButtonClick("spst");
    // Calls the button's click slot by name instead of sending a mouse click, since the stepper
    // belongs to the panel that the tree view has just hidden. The call runs at once in the same
    // thread, so its effect, if there were one, would be visible to the next line.
    QMetaObject::invokeMethod(find<QPushButton>(QStringLiteral("cmdSubSectionUp")), "click");
    EXPECT_EQ(window->navigation.groupLastShown[1], 5);
}

// Only mode 3 makes the right frame, number 2, active; modes 1 and 2 both start at frame 1. The
// cases end with flr, so the unknown key at the end must leave frameMode at the 1 set there.
TEST_F(Screens, FrameModesSetTheActiveFrame) {
    struct Case {
        const char* key;
        int mode;
        int active;
    };
    for (const Case c : {Case{"fra", 3, 2}, Case{"FLA", 2, 1}, Case{"flr", 1, 1}}) {
        window->tlbMainButtonClick(c.key);
        EXPECT_EQ(program.settings.systemSettings.frameMode, c.mode) << c.key;
        EXPECT_EQ(program.editor.activeFrame, c.active) << c.key;
        EXPECT_TRUE(window->toolbarButton(c.key)->isChecked()) << c.key;
    }
    window->tlbMainButtonClick("nothing");
    EXPECT_EQ(program.settings.systemSettings.frameMode, 1);
}

// With useStartupLayout the startup mode replaces the stored one and is written into frameMode;
// without it the stored mode stands. So stored 1 with startup 3 gives 3, and stored 3 with startup
// 2 gives 2.
TEST_F(Screens, TheStoredRightFrameModeStartsWithTheRightFrameActive) {
    struct Case {
        bool useStartupLayout;
        int stored;
        int startup;
        int mode;
    };
    // The row without the startup layout comes first, because it expects spsg to be unpressed. The
    // later rows take over the startup view 2, which presses that button.
    for (const Case c : {Case{false, 3, 1, 3}, Case{true, 1, 3, 3}, Case{true, 3, 2, 2}}) {
        // A reference, so the assignments reach the settings that screenLayoutSetUp reads; a copy
        // would leave the program unchanged.
        auto& s = program.settings.systemSettings;
        s.useStartupLayout = c.useStartupLayout;
        s.frameMode = c.stored;
        s.startupFrameMode = c.startup;
        s.startupViewModes.fill(2);
        screenLayoutSetUp(program); // the start-up step
        EXPECT_EQ(s.frameMode, c.mode);
        EXPECT_EQ(program.editor.activeFrame, c.mode == 3 ? 2 : 1);
        EXPECT_TRUE(window->toolbarButton(frameModeKey(c.mode))->isChecked());
        EXPECT_EQ(window->toolbarButton("spsg")->isChecked(), c.useStartupLayout);
    }
    // The first subsection chosen goes to the right frame, with the bold caption.
    program.settings.systemSettings.useStartupLayout = false;
    program.settings.systemSettings.frameMode = 3;
    screenLayoutSetUp(program);
    window->showTreeNode("S1");
    auto* right = in<QWidget>(window->patchPage, QStringLiteral("fraParams(2)"));
    // Frames are numbered from 1, so index 2 is the right frame. It receives subsection 1, while
    // the left frame still holds 0 because nothing was sent to it.
    EXPECT_EQ(program.editor.frameSubsect[2], 1);
    EXPECT_EQ(program.editor.frameSubsect[1], 0);
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(right->font().bold());
}

TEST_F(Screens, TheToolbarHoldsItsItemsInOrderAndHidesTheMergeTools) {
    const QList<QAction*> items = window->tlbMain->actions();
    // Asserted rather than expected, because the loops below index all 23 items and a shorter list
    // would be read past its end.
    ASSERT_EQ(items.size(), 23);
    const std::vector<std::string> keys = {"open", "save", "listen", "request", "send", "test",
                                           "put",  "mod",  "",       "spst",    "spsg", "",
                                           "flr",  "fla",  "fra",    "",        "bpg",  "",
                                           "",     "",     "bps",    "",        ""};
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(items[i]->objectName().toStdString(), keys[std::size_t(i)]) << i + 1;
    }
    // Positions here count from 1, hence the subtraction. Some unnamed entries in the list above,
    // such as 18 and 19, are not in this list of separators, so an empty name alone does not mean
    // a separator.
    for (int sep : {9, 12, 16, 20}) {
        EXPECT_TRUE(items[sep - 1]->isSeparator()) << sep;
    }
    EXPECT_EQ(window->toolbarButton("open")->toolTip(), QStringLiteral("Open file"));
    EXPECT_EQ(window->toolbarButton("bps")->toolTip(),
              QStringLiteral("Slow Merge: bank patch subsection to patch editor"));
    EXPECT_EQ(window->toolbarButton("FLR")->actionGroup(),
              window->toolbarButton("fra")->actionGroup());
    EXPECT_EQ(window->toolbarButton("spst")->actionGroup(),
              window->toolbarButton("spsg")->actionGroup());
    // The view buttons and the frame buttons need separate groups. In one shared exclusive group,
    // choosing the tree view would release the pressed frame button.
    EXPECT_NE(window->toolbarButton("spst")->actionGroup(),
              window->toolbarButton("flr")->actionGroup());
    // Start-up hid the merge tools; the separator between them stays.
    for (int i : {17, 18, 19, 21, 22, 23}) {
        EXPECT_FALSE(items[i - 1]->isVisible()) << i;
        EXPECT_FALSE(items[i - 1]->isEnabled()) << i;
    }
    // Index 19 is item 20, the separator between the two sets of merge tools at 17 to 19 and 21 to
    // 23.
    EXPECT_TRUE(items[19]->isVisible());
    EXPECT_FALSE(window->txtBankPatchSelGroup->isEnabled());
    EXPECT_FALSE(window->updBankPatchSelSS->isEnabled());
    // Put waits for its command: nothing happens.
    window->tlbMainButtonClick("put");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Screens, TheToolbarSendsAsTheSendMenuDoes) {
    program.load.loadedFlags[kindPatch] = false;
    window->tlbMainButtonClick("send");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "No patch loaded");
    EXPECT_EQ(ui.boxes()[0].title, "Send patch");
}

// Lists a menu's entries in order by object name, with "-" for a separator, so that order and
// grouping can be compared in one expectation. Names are used instead of captions, so rewording an
// entry does not disturb it.
std::vector<std::string> itemNames(QMenu* menu) {
    std::vector<std::string> names;
    for (QAction* a : menu->actions()) {
        names.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
    }
    return names;
}

TEST_F(Screens, TheMenusInOrderWithWhatTheyCanDoNow) {
    std::vector<std::string> bar;
    for (QAction* a : window->menuBar()->actions()) {
        // Relies on each entry of the menu bar opening a menu: a plain action placed there would
        // have a null menu() and crash the test.
        bar.push_back(a->menu()->objectName().toStdString());
    }
    EXPECT_EQ(
        bar, (std::vector<std::string>{"mnuFile", "mnuEdit", "mnuReceive", "mnuSend", "mnuPatch",
                                       "mnuMulti", "mnuArpeggiator", "mnuBank", "mnuSubsectionMenu",
                                       "mnuSettings", "mnuSystem", "mnuHelp"}));
    auto* subsection = find<QMenu>(QStringLiteral("mnuSubsectionMenu"));
    EXPECT_EQ(itemNames(subsection),
              (std::vector<std::string>{"mnuSubSPrevious", "mnuSubSLoaded", "mnuSubSDefault",
                                        "mnuSubSUserApply", "mnuSubSZero", "mnuSubSRandom", "-",
                                        "mnuSubSUserSave"}));
    struct Shortcut {
        const char* name;
        const char* caption;
        QKeySequence key;
    };
    // Captions are compared exactly as stored, including the ampersand that marks the access key
    // in "&Print" and the two spaces in "Spread  128". An empty key sequence states that the entry
    // has no shortcut, so adding one makes the test fail.
    for (const Shortcut& s :
         {Shortcut{"mnuSubSPrevious", "Restore Previous", QKeySequence(Qt::Key_F5)},
          Shortcut{"mnuSubSLoaded", "Restore Loaded", QKeySequence(Qt::Key_F6)},
          Shortcut{"mnuSubSDefault", "Default", QKeySequence(Qt::Key_F7)},
          Shortcut{"mnuSubSUserApply", "User", QKeySequence(Qt::Key_F8)},
          Shortcut{"mnuSubSZero", "Zero", QKeySequence(Qt::SHIFT | Qt::Key_F7)},
          Shortcut{"mnuSubSRandom", "Random", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
          Shortcut{"mnuSubSUserSave", "Save Setting", QKeySequence()},
          Shortcut{"mnuPrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
          Shortcut{"mnuUndoBank", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
          Shortcut{"mnuFind", "Find Patches", QKeySequence(Qt::CTRL | Qt::Key_F)},
          Shortcut{"mnuRandomBank", "Random 128", QKeySequence()},
          Shortcut{"mnuSpreadBank", "Spread  128", QKeySequence()},
          Shortcut{"mnuShowPatchSectionsTree", "Tree Mode", QKeySequence()},
          Shortcut{"mnuShowPatchSectionsGroup", "Group Mode", QKeySequence()}}) {
        EXPECT_EQ(action(s.name)->text(), QString::fromLatin1(s.caption)) << s.name;
        EXPECT_EQ(action(s.name)->shortcut(), s.key) << s.name;
    }
    // Waiting for the commands that bring them.
    for (const char* name :
         {"mnuPutPatchInBank",    "mnuPutMultiInBank", "mnuRemapMultiset",  "mnuRemapMultiBank",
          "mnuPutArpInBank",      "mnuMapOld",         "mnuMapNew",         "mnuCreateRemap",
          "mnuShowRemap",         "mnuRandomBank",     "mnuSpreadBank",     "mnuUndoBank",
          "mnuSwapBanks",         "mnuFind",           "mnuImportToBank",   "mnuSortBankArray(1)",
          "mnuSortBankArray(10)", "mnuPutInEditor",    "mnuExtractToFiles", "mnuSortArray(3)"}) {
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    EXPECT_EQ(action("mnuSortBankArray(10)")->text(), QStringLiteral("Sort by Linked Arp."));
    for (const char* name : {"mnuSubSPrevious", "mnuSubSUserSave", "mnuSendReset",
                             "mnuShowPatchSectionsTree", "mnuShowPatchSectionsGroup"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
}

TEST_F(Screens, TheSubsectionMenuHandsItsOperationOn) {
    std::vector<int> ops;
    // The lambda writes to the local ops vector by reference, so the callback may only be called
    // while this test body is running.
    window->onSubsectionOp = [&ops](int op) { ops.push_back(op); };
    for (const char* name :
         {"mnuSubSPrevious", "mnuSubSLoaded", "mnuSubSDefault", "mnuSubSUserApply", "mnuSubSZero",
          "mnuSubSRandom", "mnuSubSUserSave"}) {
        action(name)->trigger();
    }
    // The operation numbers do not follow the menu order: Previous passes 2, Loaded 1 and User 6.
    // Code receiving them must go by the number, not by the position in the menu.
    EXPECT_EQ(ops, (std::vector<int>{2, 1, 3, 6, 4, 5, 7}));
}

// In a Qt action text a single ampersand marks the access key and is not shown, so a name
// containing one has to be written with two to appear whole.
TEST_F(Screens, TheSendCaptionDoublesAnAmpersandOfTheName) {
    window->setUpSendMenu(kindPatch);
    loaded(1)->setText(QStringLiteral("Bass & Lead"));
    // Called again because the caption is built from the label's text at the time of the call;
    // this second call picks up the new name.
    window->setUpSendMenu(kindPatch);
    EXPECT_EQ(action("mnuSendActive")->text(), QStringLiteral("Bass && Lead"));
}

// By default a QLabel guesses whether its text is rich text, so a name that contains a tag would
// be rendered instead of shown as typed. These labels have plain text set explicitly.
TEST_F(Screens, ANameWithMarkupShowsAsPlainText) {
    EXPECT_EQ(loaded(1)->textFormat(), Qt::PlainText);
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblMultiSect(5)"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblArpBank"))->textFormat(), Qt::PlainText);
}

TEST_F(Screens, FillsTheMultiBankComboAndTheArpeggiatorListByKind) {
    // The kind decides which combo is filled: bank A fills its own and leaves B empty. The later
    // call with kindMultiset, which is neither bank, changes no count, so A stays at 16 and is not
    // filled a second time.
    window->fillMultiBankCombo(kindMultiBankA);
    auto* a = find<QComboBox>(QStringLiteral("cmbMultiBankA"));
    auto* b = find<QComboBox>(QStringLiteral("cmbMultiBankB"));
    ASSERT_EQ(a->count(), 16);
    EXPECT_EQ(b->count(), 0);
    // Not loaded: each entry names its slot.
    EXPECT_EQ(a->itemText(0), QStringLiteral("No patch (000)"));
    EXPECT_EQ(a->itemText(15), QStringLiteral("No patch (015)"));
    window->fillMultiBankCombo(kindMultiset);
    EXPECT_EQ(a->count(), 16);
    EXPECT_EQ(b->count(), 0);
    window->fillArpBankList();
    auto* list = find<QListWidget>(QStringLiteral("lstArpeggio"));
    // Asserted first because item(19) returns null when the list is shorter. Slots are numbered
    // from zero with three digits, so the twentieth entry reads 019.
    ASSERT_EQ(list->count(), 20);
    EXPECT_EQ(list->item(19)->text(), QStringLiteral("No pattern (019)"));
}

} // namespace
} // namespace tw
