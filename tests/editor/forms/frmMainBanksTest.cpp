// The bank commands in the running main window: every bank item of the menus
// and the toolbar reaches its command, the Undo items follow the undo ring,
// the grid's context menus are the bank page's, the merge tools stand on the
// toolbar, and a bank item taken or put shows where the user looks next.

#include "ScreensFixture.h"
#include "UserInput.h"

#include "../../platform/widgets/ModalDriver.h"
#include "UserInput.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/PatchPage.h"
#include "librarian/forms/BankGrid.h"
#include "librarian/forms/BankPage.h"
#include "model/BankRecords.h"
#include "model/SysExCodec.h"
#include "platform/widgets/UpDown.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <cstdlib>
#include <functional>

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string padded(const std::string& name) {
    return (name + std::string(16, ' ')).substr(0, 16);
}

struct frmMainBanks : test::ScreensFixture {
    // A bank file as the instrument dumps it: patch n named <letter><n>, each
    // patch's OSC1 of the model given (image byte 155).
    Bytes bankFile(int bank, int osc1Model = 0) const {
        std::vector<std::uint8_t> image(patchBankDataSize);
        const std::string letter = bank == kindBankB ? "B" : "A";
        for (int n = 0; n < patchesPerBank; ++n) {
            const std::string name = padded(letter + std::to_string(n));
            std::copy(name.begin(), name.end(), image.begin() + n * patchDataSize);
            image[std::size_t(n * patchDataSize + 154)] = static_cast<std::uint8_t>(osc1Model);
        }
        Bytes file{0xF0, 0x42, 0x30,
                   0x46, 0x4C, static_cast<std::uint8_t>(bank == kindBankB ? 0x11 : 0x10),
                   0x00, 0x00};
        Bytes midi(patchBankMidiSize);
        packSevenBit(image, midi);
        file.insert(file.end(), midi.begin(), midi.end());
        file.push_back(0xF7);
        return file;
    }
    void loadBank(int bank, int osc1Model = 0) {
        const auto path = dir / (bank == kindBankB ? "b.syx" : "a.syx");
        const Bytes bytes = bankFile(bank, osc1Model);
        if (program.load.changedFlags[static_cast<std::size_t>(bank)]) {
            ui.answer(resultNo); // "Save current Bank ... first?"
        }
        program.fileOpener.loadFile(path, bytes);
        ASSERT_TRUE(program.load.loadedFlags[static_cast<std::size_t>(bank)]);
        ui.clear();
    }
    QWidget* cell(int i) const { return find(QStringLiteral("lblBkPatch(%1)").arg(i)); }
    QString caption(int i) const { return window->fraBank->grid->caption(i); }
    void clickCell(int i, Qt::MouseButton button = Qt::LeftButton) const {
        // A menu opened by an earlier click stays open while the tests
        // choose its items by trigger(); choosing an item would close it.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
        }
        test::click(cell(i), button, Qt::NoModifier, QPoint(10, 10));
    }
    QMenu* popup(const char* name) const { return find<QMenu>(QString::fromLatin1(name)); }
    void hidePopups() const {
        window->fraBank->mnuPopup1->hide();
        window->fraBank->mnuPopup2->hide();
    }
    bool toolbarItemShown(int item) const {
        return window->tlbMain->actions().at(item - 1)->isVisible() &&
               window->tlbMain->actions().at(item - 1)->isEnabled();
    }
};

// Each item with nothing to work on refuses with its own box; the toolbar's
// "put" runs the put of the screen shown.
TEST_F(frmMainBanks, EachItemReachesItsCommand) {
    program.settings.systemSettings.randomSettings = VariationSettings{};
    program.settings.systemSettings.spreadSettings = VariationSettings{};
    struct Case {
        const char* item; // a menu item, or "put@<screen>" for the toolbar
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"mnuFind", "Find patch in bank", "No bank loaded"},
        {"mnuSortBankArray(3)", "Sort bank", "No bank loaded"},
        {"mnuSwapBanks", "Swap banks", "No banks loaded"},
        {"mnuMapOld", "Map Bank As Old", "Please select bank A or B"},
        {"mnuMapNew", "Map Bank As New", "Please select bank A or B"},
        {"mnuShowRemap", "Show Remap", "No remap created. Could not find file Z1rmp.dat"},
        {"mnuPutPatchInBank", "Put patch in bank", "No bank loaded"},
        {"mnuRandomBank", "New Bank - 128 Random Patches",
         "Please check settings. Tonewright thinks all random patches will be the same"},
        {"mnuSpreadBank", "New Bank - 128 Spread Patches",
         "Please check settings. Tonewright thinks all spread patches will be the same"},
        {"mnuPutMultiInBank", "Put Multiset in Multi Bank", "No multibank loaded"},
        {"mnuRemapMultiset", "Remap Multiset", "You need to create remap first (Bank menu)"},
        {"mnuRemapMultiBank", "Remap Multi Bank", "You need to create remap first (Bank menu)"},
        {"mnuPutArpInBank", "Put Pattern in Arpeggiator Bank", "No arpeggiator bank loaded"},
        {"put@1", "Put patch in bank", "No bank loaded"},
        {"put@4", "Put Multiset in Multi Bank", "No multibank loaded"},
        {"put@5", "Put Pattern in Arpeggiator Bank", "No arpeggiator bank loaded"},
    };
    for (const Case& c : cases) {
        ui.clear();
        const std::string item = c.item;
        if (item.rfind("put@", 0) == 0) {
            window->setUpScreen(item.back() - '0');
            window->tlbMainButtonClick("put");
        } else {
            window->setUpScreen(screenPatch);
            ASSERT_TRUE(action(QString::fromLatin1(c.item))->isEnabled()) << c.item;
            action(QString::fromLatin1(c.item))->trigger();
        }
        ASSERT_EQ(ui.boxes().size(), 1u) << c.item;
        EXPECT_EQ(ui.boxes()[0].title, c.title) << c.item;
        EXPECT_EQ(ui.boxes()[0].text, c.text) << c.item;
    }
    // On a bank view "put" does nothing.
    ui.clear();
    window->setUpScreen(screenBankA);
    window->tlbMainButtonClick("put");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(frmMainBanks, CreateRemapAsksInTheProgramsOwnBox) {
    QString title;
    QString text;
    test::whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        text = modal->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
        test::click(modal->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
    });
    action(QStringLiteral("mnuCreateRemap"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Create Remap"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Step 1: Read Old Bank A"))) << text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folders.program / "Z1rmp.dat"));
}

TEST_F(frmMainBanks, ABankLoadEnablesImportAndShowsTheBank) {
    EXPECT_FALSE(action(QStringLiteral("mnuImportToBank"))->isEnabled());
    loadBank(kindBankB);
    EXPECT_TRUE(action(QStringLiteral("mnuImportToBank"))->isEnabled());
    EXPECT_EQ(program.screen.currentScreen, screenBankB);
    EXPECT_EQ(caption(5), QString::fromLatin1(padded("B5")));
    EXPECT_TRUE(cell(5)->isVisible());
}

TEST_F(frmMainBanks, AGeneratedBankIsShownAndEnablesImport) {
    auto& settings = program.settings.systemSettings.spreadSettings;
    settings = VariationSettings{};
    settings.lfoOn[1] = true;
    settings.lfoPercent = 40;
    test::whenModal([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), QStringLiteral("Dialog"));
        modal->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
        test::click(modal->findChild<QPushButton*>(QStringLiteral("OKButton")));
    });
    action(QStringLiteral("mnuSpreadBank"))->trigger();
    EXPECT_EQ(program.screen.currentScreen, screenBankB);
    EXPECT_TRUE(action(QStringLiteral("mnuImportToBank"))->isEnabled());
    EXPECT_TRUE(program.load.loadedFlags[kindBankB]);
    // Characters 12..16 of each name: a blank, S and the patch number.
    EXPECT_EQ(caption(127).mid(11), QStringLiteral(" S127"));
    EXPECT_EQ(highlighted(), kindBankB);
}

TEST_F(frmMainBanks, SwapBanksShowsTheOtherBankAndColoursBothLabels) {
    loadBank(kindBankA);
    ui.answer(resultYes);
    action(QStringLiteral("mnuSwapBanks"))->trigger();
    EXPECT_EQ(program.screen.currentScreen, screenBankB);
    EXPECT_EQ(caption(9), QString::fromLatin1(padded("A9")));
    EXPECT_TRUE(program.load.loadedFlags[kindBankB]);
    EXPECT_FALSE(program.load.loadedFlags[kindBankA]);
    EXPECT_EQ(highlighted(), kindBankB);
    // Bank A's label is coloured as not loaded, bank B's as loaded.
    EXPECT_NE(loaded(2)->palette().color(QPalette::Window),
              loaded(3)->palette().color(QPalette::Window));
}

TEST_F(frmMainBanks, TheThreeUndoItemsFollowTheRing) {
    loadBank(kindBankA);
    const QStringList undoItems = {QStringLiteral("mnuUndoBank"),
                                   QStringLiteral("mnuUndoBankPopup1"),
                                   QStringLiteral("mnuUndoBankPopup2")};
    auto expectUndo = [&](const char* caption, bool enabled) {
        for (const QString& name : undoItems) {
            EXPECT_EQ(action(name)->text(), QString::fromLatin1(caption)) << name.toStdString();
            EXPECT_EQ(action(name)->isEnabled(), enabled) << name.toStdString();
        }
    };
    expectUndo("Undo", false);
    // Names sort as text: A0, A1, A10, A100 ...
    action(QStringLiteral("mnuSortBankArray(1)"))->trigger();
    expectUndo("Undo A Sort by Name", true);
    EXPECT_EQ(caption(0), QString::fromLatin1(padded("A0")));
    EXPECT_EQ(caption(1), QString::fromLatin1(padded("A1")));
    EXPECT_EQ(caption(2), QString::fromLatin1(padded("A10")));
    // Ctrl+Z is the menu's Undo.
    action(QStringLiteral("mnuUndoBank"))->trigger();
    expectUndo("Undo", false);
    EXPECT_EQ(caption(2), QString::fromLatin1(padded("A2")));
    // A rearrangement from the second menu names itself too.
    clickCell(3);
    clickCell(9);
    clickCell(9, Qt::RightButton);
    action(QStringLiteral("mnuRotatePlus"))->trigger();
    hidePopups();
    expectUndo("Undo A Rotate (+)", true);
    EXPECT_EQ(caption(3), QString::fromLatin1(padded("A9")));
    // A bank load empties the ring.
    loadBank(kindBankA);
    expectUndo("Undo", false);
}

TEST_F(frmMainBanks, TheGridOpensTheBankPagesMenus) {
    for (const char* name : {"mnuPopup1", "mnuPopup2", "mnuPutInEditor", "mnuExtractToFiles"}) {
        EXPECT_EQ(window->findChildren<QObject*>(QString::fromLatin1(name)).size(), 1) << name;
    }
    loadBank(kindBankA);
    // Nothing selected: the first menu, its selection items greyed.
    clickCell(5, Qt::RightButton);
    EXPECT_TRUE(window->fraBank->mnuPopup1->isVisible());
    EXPECT_EQ(popup("mnuPopup1"), window->fraBank->mnuPopup1);
    EXPECT_FALSE(action(QStringLiteral("mnuInsertFirst1"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("mnuPutInEditor"))->isEnabled());
    hidePopups();
    // Two selected: the second menu.
    clickCell(1);
    clickCell(2);
    clickCell(7, Qt::RightButton);
    EXPECT_TRUE(window->fraBank->mnuPopup2->isVisible());
    EXPECT_FALSE(window->fraBank->mnuPopup1->isVisible());
    hidePopups();
    // Auto Send plays the selection.
    QString opened;
    test::whenModal([&opened](QWidget* modal) {
        opened = modal->objectName();
        modal->close();
    });
    action(QStringLiteral("mnuAutoSend2"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmAutoSend"));
}

TEST_F(frmMainBanks, TheMergeToolsStandOnTheToolbarWhileOnePatchIsSelected) {
    loadBank(kindBankA);
    for (int item : {17, 18, 19, 21, 22, 23}) {
        EXPECT_FALSE(toolbarItemShown(item)) << item;
    }
    clickCell(4);
    for (int item : {17, 18, 19, 21, 22, 23}) {
        EXPECT_TRUE(toolbarItemShown(item)) << item;
    }
    EXPECT_EQ(window->txtBankPatchSelGroup->text(), QStringLiteral("Common"));
    EXPECT_TRUE(window->txtBankPatchSelGroup->isEnabled());
    // Quick Merge copies the group and steps to the next one.
    window->tlbMainButtonClick("bpg");
    EXPECT_EQ(program.librarian.merge.mergeGroup, 1);
    EXPECT_EQ(window->txtBankPatchSelGroup->text(), QStringLiteral("EG"));
    window->tlbMainButtonClick("bps");
    EXPECT_EQ(program.librarian.merge.mergeSubsect, 2);
    // The up-down wraps; a double click on its box starts over.
    window->updBankPatchSelGroup->step(-1);
    window->updBankPatchSelGroup->step(-1);
    EXPECT_EQ(window->txtBankPatchSelGroup->text(), QStringLiteral("Controls"));
    test::doubleClick(window->txtBankPatchSelGroup);
    EXPECT_EQ(program.librarian.merge.mergeGroup, 0);
    EXPECT_EQ(window->txtBankPatchSelGroup->text(), QStringLiteral("Common"));
    // A second patch selected: the tools go.
    window->setUpScreen(screenBankA);
    clickCell(6);
    for (int item : {17, 18, 19, 21, 22, 23}) {
        EXPECT_FALSE(toolbarItemShown(item)) << item;
    }
    EXPECT_TRUE(window->tlbMain->actions().at(19)->isVisible());
}

// The merge tools work on the one selected patch: a command that clears the
// shown bank's selection takes them off the toolbar, or Quick Merge would
// still offer a patch that is no longer selected.
TEST_F(frmMainBanks, ClearingTheSelectionTakesTheMergeToolsAway) {
    const std::function<void(frmMainBanks&)> commands[] = {
        [](frmMainBanks& t) { t.loadBank(kindBankA); },
        [](frmMainBanks& t) { t.action(QStringLiteral("mnuSortBankArray(1)"))->trigger(); },
        [](frmMainBanks& t) {
            t.ui.answer(resultYes);
            t.action(QStringLiteral("mnuSwapBanks"))->trigger();
        },
    };
    for (const auto& command : commands) {
        loadBank(kindBankA);
        window->setUpScreen(screenBankA);
        clickCell(4);
        ASSERT_TRUE(toolbarItemShown(17));
        command(*this);
        EXPECT_EQ(program.librarian.selection.bankSelCount(program.buffers.currentBank), 0);
        for (int item : {17, 18, 19, 21, 22, 23}) {
            EXPECT_FALSE(toolbarItemShown(item)) << item;
        }
        EXPECT_FALSE(window->txtBankPatchSelGroup->isVisible());
    }
}

// Each bank keeps its selection while the other is shown; the merge tools
// come back with the bank that has one patch selected.
TEST_F(frmMainBanks, TheMergeToolsComeBackWithTheBankThatHasOnePatchSelected) {
    loadBank(kindBankA);
    loadBank(kindBankB);
    auto toolsShown = [&] {
        bool all = true;
        for (int item : {17, 18, 19, 21, 22, 23}) {
            all = all && toolbarItemShown(item);
        }
        return all && window->txtBankPatchSelGroup->isVisible();
    };
    auto noToolShown = [&] {
        bool none = true;
        for (int item : {17, 18, 19, 21, 22, 23}) {
            none = none && !toolbarItemShown(item);
        }
        return none && !window->txtBankPatchSelGroup->isVisible();
    };
    test::click(loaded(kindBankA));
    ASSERT_EQ(program.screen.currentScreen, screenBankA);
    test::click(cell(4));
    ASSERT_TRUE(toolsShown());
    test::click(loaded(kindBankB));
    ASSERT_EQ(program.screen.currentScreen, screenBankB);
    EXPECT_TRUE(noToolShown());
    test::click(loaded(kindBankA));
    ASSERT_EQ(program.screen.currentScreen, screenBankA);
    EXPECT_EQ(program.librarian.selection.bankSelList(kindBankA), std::vector<int>{4});
    EXPECT_TRUE(toolsShown());
    // Quick Merge works on that patch again.
    window->tlbMainButtonClick("bpg");
    EXPECT_EQ(program.screen.currentPatchSlot, 4);
    // Bank B with two patches selected takes them away again.
    test::click(loaded(kindBankB));
    test::click(cell(1));
    test::click(cell(2));
    test::click(loaded(kindBankA));
    EXPECT_TRUE(toolsShown());
    test::click(loaded(kindBankB));
    EXPECT_TRUE(noToolShown());
}

// While both new bank maps are held, a timbre whose bank is not loaded is
// named from them on the multi screen, as in the listings.
TEST_F(frmMainBanks, TimbresOfBanksNotLoadedTakeTheNewBankMapsNames) {
    auto& maps = program.bankMapState;
    maps.newBankNames[5] = "Warm Strings    ";
    maps.newBankNames[128 + 9] = "Deep Bass       ";
    auto& multi = program.values.multiCurrent;
    // Timbre 1 plays A005, timbre 2 B009, each with voices reserved.
    multi[17] = 0;
    multi[18] = 5;
    multi[19] = 2;
    multi[44] = 1;
    multi[45] = 9;
    multi[46] = 2;
    auto timbre = [this](int t) {
        return find<QLabel>(QStringLiteral("lblMultiSect(%1)").arg(t + 4))->text();
    };
    for (bool known : {true, false}) {
        maps.newBankNamesKnown = known;
        window->setUpScreen(screenMulti);
        EXPECT_EQ(timbre(1), known ? QStringLiteral("A005 Warm Strings    ") : "A005");
        EXPECT_EQ(timbre(2), known ? QStringLiteral("B009 Deep Bass       ") : "B009");
        window->setUpScreen(screenPatch);
    }
}

// The width a line box shows its text in, as the style lays it out, less
// the box's own margin on each side.
int lineBoxTextWidth(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4;
}

// Every group and subsection name reads whole in the merge tools' boxes: a
// locked box shows the end of a text too wide for it, so "Patch Common"
// would lose its first letters.
TEST_F(frmMainBanks, EveryMergeNameFitsItsBox) {
    loadBank(kindBankA);
    clickCell(4);
    struct Box {
        QLineEdit* box;
        UpDown* upDown;
    };
    for (const Box& b : {Box{window->txtBankPatchSelGroup, window->updBankPatchSelGroup},
                         Box{window->txtBankPatchSelSS, window->updBankPatchSelSS}}) {
        for (int v = b.upDown->minimum(); v <= b.upDown->maximum(); ++v) {
            b.upDown->setValue(v);
            const QString text = b.box->text();
            ASSERT_FALSE(text.isEmpty()) << v;
            EXPECT_LE(QFontMetrics(b.box->font()).horizontalAdvance(text), lineBoxTextWidth(b.box))
                << text.toStdString();
        }
    }
}

TEST_F(frmMainBanks, PatchToBankShowsTheNameOnTheBankScreen) {
    loadBank(kindBankA);
    window->setUpScreen(screenPatch);
    const QString patchName = loaded(1)->text();
    test::whenModal([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), QStringLiteral("Dialog"));
        modal->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
        modal->findChild<QLineEdit*>(QStringLiteral("txtNum"))->setText(QStringLiteral("7"));
        test::click(modal->findChild<QPushButton*>(QStringLiteral("OKButton")));
    });
    action(QStringLiteral("mnuPutPatchInBank"))->trigger();
    EXPECT_EQ(program.screen.currentScreen, screenPatch);
    click(QStringLiteral("lblLoaded(2)"));
    EXPECT_EQ(program.screen.currentScreen, screenBankA);
    EXPECT_EQ(caption(7), patchName);
    EXPECT_EQ(caption(8), QString::fromLatin1(padded("A8")));
}

TEST_F(frmMainBanks, PickingFromAMultiBankComboLoadsTheMultiset) {
    program.load.loadedFlags[kindMultiBankA] = true;
    MultiImage record = *getBankMulti(program.buffers, kindMultiBankA, 3);
    const std::string name = padded("Strings Split");
    std::copy(name.begin(), name.end(), record.begin() + 1); // bytes 1..16
    setBankMulti(program.buffers, program.load, kindMultiBankA, 3, record);
    window->setUpScreen(screenMulti);
    window->fillMultiBankCombo(kindMultiBankA);
    ui.answer(resultNo); // no saving of the new multiset first
    emit window->multiPage->cmbMultiBankA->activated(3);
    EXPECT_EQ(loaded(4)->text(), QString::fromLatin1(name));
    EXPECT_EQ(program.screen.currentMultisetSlot, 3);
    EXPECT_EQ(program.buffers.currentMultiBank, kindMultiBankA);
    EXPECT_TRUE(program.load.savedFlags[kindMultiset]);
}

TEST_F(frmMainBanks, ImportDoneShowsTheBankItWroteTo) {
    loadBank(kindBankA);
    loadBank(kindBankB);
    clickCell(3); // on bank B, shown last; Done clears it as it redraws the bank
    window->setUpScreen(screenPatch);
    test::whenModal([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), QStringLiteral("frmImport"));
        modal->findChild<QRadioButton*>(QStringLiteral("OptB"))->click();
        test::click(modal->findChild<QPushButton*>(QStringLiteral("cmdDone")));
    });
    action(QStringLiteral("mnuImportToBank"))->trigger();
    EXPECT_EQ(program.screen.currentScreen, screenBankB);
    EXPECT_EQ(caption(3), QString::fromLatin1(padded("B3")));
    EXPECT_EQ(program.librarian.selection.bankSelCount(kindBankB), 0);
}

// What a parameter frame of a page shows: whether it is seen, its two
// captions and how many of its rows; every row shown must hold the current
// value of its parameter.
struct FrameSeen {
    bool shown = false;
    QString title;
    QString subsect;
    int rows = 0;
};

FrameSeen frameSeen(const frmMainBanks& t, QWidget* page, int f) {
    const bool patch = page == t.window->patchPage;
    FrameSeen seen;
    auto* frame = t.in<QGroupBox>(page, QStringLiteral("fraParams(%1)").arg(f));
    seen.shown = frame->isVisible();
    seen.title = frame->title();
    seen.subsect = t.in<QLabel>(page, QStringLiteral("lblSubsect(%1)").arg(f))->text();
    for (int row = (f - 1) * 15; row < f * 15; ++row) {
        auto* box = t.in<QLineEdit>(page, QStringLiteral("txtParamVal(%1)").arg(row));
        if (!box->isVisible()) {
            continue;
        }
        ++seen.rows;
        const auto& editor = t.program.editor;
        const auto p = std::size_t(patch ? editor.rowParam[std::size_t(row)]
                                         : editor.multiRowParam[std::size_t(row)]);
        const int current =
            patch ? t.program.values.patchCurrent[p] : t.program.values.multiCurrent[p];
        EXPECT_EQ(box->text().toInt(), current) << "row " << row << " parameter " << p;
    }
    return seen;
}

// The three commands that bring a bank patch into the patch editor, each run
// on patch 4 of the bank shown with that patch the one selected.
struct BankToEditor {
    const char* name;
    std::function<void(frmMainBanks&)> run;
};

void PrintTo(const BankToEditor& command, std::ostream* os) {
    *os << command.name;
}

const BankToEditor bankToEditorCommands[] = {
    {"QuickMergeOfTheOscGroup",
     [](frmMainBanks& t) {
         t.window->updBankPatchSelGroup->setValue(3); // "OSC": bytes 146..280
         t.window->tlbMainButtonClick("bpg");
     }},
    {"SlowMergeOfOsc1Type",
     [](frmMainBanks& t) {
         t.window->updBankPatchSelSS->setValue(11); // "OSC1 Type" and its type byte 155
         t.window->tlbMainButtonClick("bps");
     }},
    {"PutInPatchEditor",
     [](frmMainBanks& t) {
         t.clickCell(4, Qt::RightButton);
         t.action(QStringLiteral("mnuPutInEditor"))->trigger();
         t.hidePopups();
     }},
};

struct BankPatchIntoEditor : frmMainBanks, ::testing::WithParamInterface<BankToEditor> {
    void runOnPatch4(int bank) {
        window->setUpScreen(bank);
        clickCell(4);
        ASSERT_EQ(program.librarian.selection.bankSelCount(bank), 1);
        GetParam().run(*this);
        ASSERT_TRUE(ui.boxes().empty());
        ASSERT_EQ(program.screen.currentScreen, screenPatch);
    }
};

// The patch editor shown after the command has no frame while no subsection
// has been chosen, as at start; a frame that shows a subsection is filled
// again from the patch brought in, a type-dependent one under its new type.
TEST_P(BankPatchIntoEditor, ShowsTheFramesChosenWithTheNewValues) {
    loadBank(kindBankB);              // OSC1 "Standard OSC"
    loadBank(kindBankA, /*model*/ 5); // OSC1 "Cross Mod.OSC"

    runOnPatch4(kindBankB);
    for (int f = 1; f <= 2; ++f) {
        EXPECT_FALSE(frameSeen(*this, window->patchPage, f).shown) << f;
    }
    EXPECT_FALSE(shown(QStringLiteral("fraEnvelope")));
    EXPECT_FALSE(action(QStringLiteral("mnuCopySpecial"))->isEnabled());

    window->tlbMainButtonClick("flr");
    window->showTreeNode("S1");   // "Patch Common", moved on to the right
    window->showTreeNode("SS13"); // "OSC1 Setting"
    ASSERT_EQ(frameSeen(*this, window->patchPage, 1).subsect, QStringLiteral("Standard OSC"));

    runOnPatch4(kindBankA);
    ASSERT_EQ(program.values.patchCurrent[174], 5);
    const FrameSeen osc = frameSeen(*this, window->patchPage, 1);
    EXPECT_TRUE(osc.shown);
    EXPECT_EQ(osc.title, QStringLiteral("OSC1 Setting "));
    EXPECT_EQ(osc.subsect, QStringLiteral("Cross Mod.OSC"));
    EXPECT_EQ(osc.rows, 8); // rows 566..573
    const FrameSeen common = frameSeen(*this, window->patchPage, 2);
    EXPECT_TRUE(common.shown);
    EXPECT_EQ(common.title, QStringLiteral("Patch Common"));
    EXPECT_EQ(common.subsect, QStringLiteral("Patch Common"));
    EXPECT_GT(common.rows, 0);
    EXPECT_TRUE(action(QStringLiteral("mnuCopySpecial"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Commands, BankPatchIntoEditor, ::testing::ValuesIn(bankToEditorCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A multi bank load shows the multi screen: no frame until a multi section
// has been chosen, then the frames chosen, filled from the single multiset;
// a multiset taken from the bank refills them with its values.
TEST_F(frmMainBanks, AMultiBankLoadShowsTheMultiFramesChosen) {
    auto multiBankFile = [](int bank) {
        Bytes image(multiBankDataSize);
        for (int n = 0; n < multisPerBank; ++n) {
            const std::string name = padded("M" + std::to_string(n));
            std::copy(name.begin(), name.end(), image.begin() + n * multiDataSize);
        }
        Bytes midi(multiBankMidiSize);
        packSevenBit(image, midi);
        Bytes file{0xF0,
                   0x42,
                   0x30,
                   0x46,
                   0x4D,
                   0x00,
                   static_cast<std::uint8_t>(bank == kindMultiBankB ? 0x11 : 0x10),
                   0x00,
                   0x00};
        file.insert(file.end(), midi.begin(), midi.end());
        file.push_back(0xF7);
        return file;
    };
    program.fileOpener.loadFile(dir / "ma.syx", multiBankFile(kindMultiBankA));
    ASSERT_TRUE(program.load.loadedFlags[kindMultiBankA]);
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
    EXPECT_TRUE(shown(QStringLiteral("fraMultiSelect")));
    for (int f = 1; f <= 2; ++f) {
        EXPECT_FALSE(frameSeen(*this, window->multiPage, f).shown) << f;
    }

    window->tlbMainButtonClick("fla");
    click(QStringLiteral("lblMultiSect(0)")); // "Common" in the left frame
    click(QStringLiteral("lblLoaded(1)"));
    program.fileOpener.loadFile(dir / "mb.syx", multiBankFile(kindMultiBankB));
    ASSERT_TRUE(program.load.loadedFlags[kindMultiBankB]);
    EXPECT_EQ(program.screen.currentScreen, screenMulti);
    const FrameSeen common = frameSeen(*this, window->multiPage, 1);
    EXPECT_TRUE(common.shown);
    EXPECT_EQ(common.title, QStringLiteral("Multi Common"));
    EXPECT_EQ(common.subsect, QStringLiteral("Multi Common"));
    EXPECT_EQ(common.rows, 15);
    EXPECT_FALSE(frameSeen(*this, window->multiPage, 2).shown);

    // The start-up multiset's bend range is +2/-2; the bank's multisets are
    // all zero bytes.
    const int bendUp = program.editor.multiRowParam[0];
    ASSERT_NE(program.values.multiCurrent[std::size_t(bendUp)], 0);
    emit window->multiPage->cmbMultiBankB->activated(3);
    ASSERT_EQ(loaded(4)->text(), QString::fromLatin1(padded("M3")));
    EXPECT_EQ(program.values.multiCurrent[std::size_t(bendUp)], 0);
    const FrameSeen taken = frameSeen(*this, window->multiPage, 1);
    EXPECT_TRUE(taken.shown);
    EXPECT_EQ(taken.rows, 15);
    EXPECT_FALSE(frameSeen(*this, window->multiPage, 2).shown);
}

// A picture for a person to look at, written only when TONEWRIGHT_SCREENSHOTS
// names a folder: the bank screen with a loaded bank, one patch selected and
// the merge tools on the toolbar. On a display server (xvfb-run with
// QT_QPA_PLATFORM=xcb) the whole screen is taken as well.
TEST_F(frmMainBanks, Screenshot) {
    const QString folder = QString::fromLocal8Bit(std::getenv("TONEWRIGHT_SCREENSHOTS"));
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TONEWRIGHT_SCREENSHOTS not set";
    }
    QDir().mkpath(folder);
    loadBank(kindBankA);
    clickCell(12);
    window->move(0, 0);
    window->resize(window->sizeHint());
    window->show();
    QTest::qWait(500); // the window manager and the layouts settle
    window->grab().save(QDir(folder).filePath(QStringLiteral("bank-a-merge-tools.png")));
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QDir(folder).filePath(QStringLiteral("bank-a-root.png"))});
    }
}

} // namespace
} // namespace tw
