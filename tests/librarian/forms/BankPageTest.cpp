// The bank page on the offscreen platform: the grid's cells, the two context
// menus and the merge tools found by their names and driven as a user would.

#include "librarian/forms/BankPage.h"

#include "../../platform/widgets/ModalDriver.h"
#include "../LibrarianProgram.h"
#include "UserInput.h"
#include "librarian/forms/BankGrid.h"
#include "librarian/forms/BankMergeTools.h"
#include "platform/widgets/UpDown.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

namespace tw {
namespace {

// Drives the bank page with mouse input and menu actions, then compares what the grid paints with
// the selection, merge and undo state behind it. A left click changes the selection, while a right
// click sets the patch a command works on and opens one of two menus. Up to one selected patch
// gives the first menu, several give the second. Commands change the banks in the shared program
// object, and the page redraws from there. Answers to message boxes and dialogs must be in place
// before the action that opens them.
class BankPageTest : public test::LibrarianProgram {
protected:
    BankPage page{p};

    BankPageTest() {
        show(kindBankA);
        page.resize(page.minimumSize());
        page.show();
    }
    // An action run by trigger() leaves its menu open, so both menus are hidden here, while the
    // page that holds them still exists.
    ~BankPageTest() override {
        page.mnuPopup1->hide();
        page.mnuPopup2->hide();
    }

    QWidget* cell(int i) {
        QWidget* c = page.findChild<QWidget*>(QString("lblBkPatch(%1)").arg(i));
        // A helper that returns a value can't use ASSERT, so a wrong name is reported here and the
        // null pointer still goes back to the caller.
        EXPECT_NE(c, nullptr) << "cell " << i;
        return c;
    }
    void click(int i, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The tests choose menu items by trigger(), which leaves the menu
        // open; choosing an item would have closed it.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
        }
        test::click(cell(i), button, modifiers, QPoint(10, 10));
    }
    QAction* action(const char* name) {
        auto* a = page.findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QMenu* menu(const char* name) {
        auto* m = page.findChild<QMenu*>(name);
        EXPECT_NE(m, nullptr) << name;
        return m;
    }
    // The object names of a menu's items in order, "-" for a separator.
    static std::vector<std::string> items(QMenu* m) {
        std::vector<std::string> names;
        for (QAction* a : m->actions()) {
            // A submenu appears in its parent as an action, and the name to compare belongs to the
            // menu behind that action, so it is taken from there. Separators have no name worth
            // comparing and become "-".
            names.push_back(a->isSeparator() ? "-"
                            : a->menu()      ? a->menu()->objectName().toStdString()
                                             : a->objectName().toStdString());
        }
        return names;
    }
    // Red is in the lowest byte and blue in the third, the reverse of the usual RGB order. 0xC0C0
    // is therefore red 192, green 192, blue 0, and 0xFFFF is full yellow.
    static QColor colourOf(int vb) {
        return QColor(vb & 0xFF, (vb >> 8) & 0xFF, (vb >> 16) & 0xFF);
    }
};

TEST_F(BankPageTest, TheGridHasEveryCellInItsPlace) {
    EXPECT_EQ(page.objectName(), "fraBank");
    for (const int i : {0, 7, 8, 9, 127}) {
        // Eight cells make a row, and the divisions drop the remainder. Cell 9 is in column 1 of
        // row 1: left is (1360 + 50) / 15 = 94 and top is (365 + 135) / 15 = 33, where 33.3 is cut
        // down.
        const int left = ((i % 8) * 1360 + 50) / 15;
        const int top = ((i / 8) * 365 + 135) / 15;
        EXPECT_EQ(cell(i)->geometry(), QRect(left, top, 1360 / 15, 365 / 15)) << i;
    }
    page.grid->build(); // made once
    EXPECT_EQ(page.grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 128);
    EXPECT_EQ(page.grid->caption(9), QString::fromLatin1(padded("A9")));
    EXPECT_EQ(cell(9)->palette().color(QPalette::Window), colourOf(0xC0C0));
    EXPECT_TRUE(QFontMetrics(cell(0)->font()).horizontalAdvance("No patch (000)") <
                cell(0)->width());
}

TEST_F(BankPageTest, ClicksWithModifiersSelect) {
    click(10);
    click(20);
    // Slots 10 and 20 are equally far from 15, and the run goes to the lower one: 11 to 15 are
    // added, while 16 to 19 stay unselected.
    click(15, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(selected(kindBankA), (std::set<int>{10, 11, 12, 13, 14, 15, 20}));
    EXPECT_EQ(page.grid->scheme(12), schemeSelected);
    EXPECT_FALSE(page.mergeTools->isVisible());
    // Alt drops the rest of the selection and leaves this patch alone. The merge tools need
    // exactly one selected patch, so they appear now and were hidden with seven selected.
    click(12, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(selected(kindBankA), std::set<int>{12});
    EXPECT_TRUE(page.mergeTools->isVisible());
    EXPECT_EQ(cell(12)->palette().color(QPalette::Window), colourOf(0xFFFF));
    EXPECT_EQ(cell(13)->palette().color(QPalette::Window), colourOf(0xC0C0));
    click(30, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selected(kindBankA), (std::set<int>{12, 30}));
}

// A double click is one click and a double-click event, which a cell does
// nothing with: the patch is selected once, not selected and deselected.
TEST_F(BankPageTest, ADoubleClickSelectsOnce) {
    test::doubleClick(cell(10), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(selected(kindBankA), std::set<int>{10});
    EXPECT_EQ(page.grid->scheme(10), schemeSelected);
    // The second double click on the same cell takes the selection away again, so each double
    // click counts as one toggle.
    test::doubleClick(cell(10), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(selected(kindBankA), std::set<int>{});
    EXPECT_EQ(page.grid->scheme(10), schemeBankPatch);
    // Shift: the run between the nearest selected patch and this one, once.
    click(3);
    test::doubleClick(cell(6), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    EXPECT_EQ(selected(kindBankA), (std::set<int>{3, 4, 5, 6}));
}

TEST_F(BankPageTest, APressReleasedOffTheCellLeavesItAsItWas) {
    QWidget* c = cell(5);
    test::press(c, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The press paints the cell as selected at once, before anything is decided. Dragging off
    // takes the paint back, and the release outside must leave the selection itself empty.
    EXPECT_EQ(page.grid->scheme(5), schemeSelected);
    const QPoint outside(c->width() + 20, 10);
    QTest::mouseMove(test::windowOf(c), test::pointIn(c, outside)); // the button held
    EXPECT_EQ(page.grid->scheme(5), schemeBankPatch);
    test::release(c, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(page.grid->scheme(5), schemeBankPatch);
    EXPECT_EQ(selected(kindBankA), std::set<int>{});
}

// Whole lists are compared, so an added, lost or moved item fails as well as a renamed one. The
// numbers in the item names count from 1.
TEST_F(BankPageTest, TheMenusHoldTheirItemsInOrder) {
    EXPECT_EQ(items(menu("mnuPopup1")), (std::vector<std::string>{"mnuUndoBankPopup1",
                                                                  "-",
                                                                  "mnuAutoSend1",
                                                                  "-",
                                                                  "mnuPutInEditor",
                                                                  "-",
                                                                  "mnuCopyExcept",
                                                                  "-",
                                                                  "mnuCopyAllXCSS",
                                                                  "mnuCopyCSS",
                                                                  "-",
                                                                  "mnuCopyArray(1)",
                                                                  "mnuCopyArray(2)",
                                                                  "mnuCopyArray(3)",
                                                                  "mnuCopyArray(4)",
                                                                  "mnuCopyArray(5)",
                                                                  "mnuCopyArray(6)",
                                                                  "mnuCopyArray(7)",
                                                                  "mnuCopyArray(8)",
                                                                  "mnuCopyArray(9)",
                                                                  "-",
                                                                  "mnuInsertFirst1",
                                                                  "mnuInsertLast1",
                                                                  "mnuSwapFirst1",
                                                                  "mnuSwapLast1",
                                                                  "-",
                                                                  "mnuExportImport1",
                                                                  "-",
                                                                  "mnuProperties"}));
    EXPECT_EQ(items(menu("mnuCopyExcept")),
              (std::vector<std::string>{
                  "mnuCopyExceptArray(1)", "mnuCopyExceptArray(2)", "mnuCopyExceptArray(3)",
                  "mnuCopyExceptArray(4)", "mnuCopyExceptArray(5)", "mnuCopyExceptArray(6)",
                  "mnuCopyExceptArray(7)", "mnuCopyExceptArray(8)", "mnuCopyExceptArray(9)"}));
    EXPECT_EQ(items(menu("mnuPopup2")), (std::vector<std::string>{"mnuUndoBankPopup2",
                                                                  "-",
                                                                  "mnuSelectAll",
                                                                  "mnuDeselectAll",
                                                                  "-",
                                                                  "mnuAutoSend2",
                                                                  "-",
                                                                  "mnuRotatePlusPlus",
                                                                  "mnuRotatePlus",
                                                                  "mnuRotateMinus",
                                                                  "mnuRotateMinusMinus",
                                                                  "-",
                                                                  "mnuSortArray(1)",
                                                                  "mnuSortArray(2)",
                                                                  "mnuSortArray(3)",
                                                                  "mnuSortArray(4)",
                                                                  "mnuSortArray(5)",
                                                                  "mnuSortArray(6)",
                                                                  "mnuSortArray(7)",
                                                                  "mnuSortArray(8)",
                                                                  "mnuSortArray(9)",
                                                                  "mnuSortArray(10)",
                                                                  "-",
                                                                  "mnuInsertFirst2",
                                                                  "mnuInsertLast2",
                                                                  "mnuSwapFirst2",
                                                                  "mnuSwapLast2",
                                                                  "-",
                                                                  "mnuExportImport2",
                                                                  "-",
                                                                  "mnuExtractToFiles"}));
    EXPECT_EQ(menu("mnuCopyExcept")->title(), "Copy All except..");
    EXPECT_EQ(action("mnuCopyArray(4)")->text(), "Copy OSC");
    EXPECT_EQ(action("mnuCopyExceptArray(9)")->text(), "Ctrls");
    EXPECT_EQ(action("mnuSortArray(10)")->text(), "Sort (Arp)");
    EXPECT_EQ(action("mnuProperties")->text(), "Properties...");
}

TEST_F(BankPageTest, ARightClickWithNothingSelectedGreysTheSelectionItems) {
    // Nothing is selected, and a right click doesn't change that: slot 7 only becomes the anchor.
    // Items that work on one patch use the anchor and stay enabled, while items that need a
    // selection are greyed, and so is undo with nothing recorded.
    click(7, Qt::RightButton);
    EXPECT_TRUE(page.mnuPopup1->isVisible());
    EXPECT_FALSE(page.mnuPopup2->isVisible());
    for (const char* name : {"mnuInsertFirst1", "mnuInsertLast1", "mnuSwapFirst1", "mnuSwapLast1",
                             "mnuExportImport1", "mnuAutoSend1"}) {
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(action("mnuPutInEditor")->isEnabled());
    EXPECT_FALSE(action("mnuUndoBankPopup1")->isEnabled());
    EXPECT_EQ(selected(kindBankA), std::set<int>{});
    t.ui.answer(resultOK);
    action("mnuProperties")->trigger();
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    EXPECT_EQ(t.ui.boxes()[0].title, "Properties");
    // "Patch name: " is 12 characters, the padded name 16 and the line end 2, which makes the 30
    // compared here. The name is A7, so the command read the anchor and needed no selection.
    EXPECT_EQ(t.ui.boxes()[0].text.substr(0, 30), "Patch name: " + padded("A7") + "\r\n");

    click(3);
    // With exactly one patch selected, a right click elsewhere takes the selection along, from 3
    // to 9, and the greyed items come back.
    click(9, Qt::RightButton); // moves the one selected patch
    EXPECT_EQ(selected(kindBankA), std::set<int>{9});
    EXPECT_TRUE(action("mnuInsertFirst1")->isEnabled());
    EXPECT_TRUE(action("mnuAutoSend1")->isEnabled());
}

TEST_F(BankPageTest, PutInPatchEditorTakesTheAnchor) {
    click(7, Qt::RightButton);
    action("mnuPutInEditor")->trigger();
    EXPECT_EQ(nameOf(p.values.patchCurrent), padded("A7"));
    // The editor remembers which slot its patch came from, counted across both banks, so a slot in
    // bank A is its own number.
    EXPECT_EQ(p.screen.currentPatchSlot, 7);
}

TEST_F(BankPageTest, TheCopyItemsMergeTheAnchor) {
    click(7, Qt::RightButton);
    action("mnuCopyArray(8)")->trigger(); // Copy FX
    // Items count from 1 and merge groups from 0: item 9 is Ctrls and group 8 is Controls. Copy FX
    // is item 8 and so group 7, and the 8 here shows that the tools have moved on to the next
    // group after the merge.
    EXPECT_EQ(p.librarian.merge.mergeGroup, 8);
    // Copying also turns the anchor into the selected patch, which is what brings the merge tools
    // into view.
    EXPECT_EQ(selected(kindBankA), std::set<int>{7});
    EXPECT_TRUE(page.mergeTools->isVisible());
    EXPECT_EQ(page.mergeTools->txtBankPatchSelGroup->text(), "Controls");
    action("mnuCopyExceptArray(2)")->trigger();
    action("mnuCopyAllXCSS")->trigger();
    EXPECT_EQ(p.screen.currentPatchSlot, 7);
    t.ui.answer(resultOK);
    action("mnuCopyCSS")->trigger(); // no subsection shown
    // The list holds every box since the test began, so the three copies before this one ran
    // without a message.
    EXPECT_EQ(t.ui.boxTexts(),
              std::vector<std::string>{"Copy to current subsection: No subsection selected"});
}

// One rearranging command with the state before and after it, all in bank A.
struct PopupCase {
    const char* item;
    // Clicked in this order, each with a plain click. The first one is then right-clicked, and the
    // number of entries decides which of the two menus must open.
    std::vector<int> selection;
    // Only the slots worth checking are listed. The first entry is also the slot looked at after
    // undo, where it must read "A" and its own number again.
    std::vector<std::pair<int, std::string>> namesAfter; // position, name in bank A
    // Must hold at least one slot, because the first one is right-clicked to reach undo. Insert
    // commands move the selection along with the patches, while swaps and rotations leave it on
    // the same slots.
    std::vector<int> selectionAfter;
};

// GoogleTest finds this function by the type of its argument and prints the item name for a case
// in place of its raw bytes.
void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.item;
}

class PopupRearrangeTest : public BankPageTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupRearrangeTest, RearrangesAndRedraws) {
    const PopupCase& c = GetParam();
    for (const int n : c.selection) {
        click(n);
    }
    click(c.selection.front(), Qt::RightButton);
    // A single patch opens the first menu and a group opens the second, so an item run from the
    // wrong menu would show up here.
    EXPECT_TRUE(c.selection.size() == 1 ? page.mnuPopup1->isVisible()
                                        : page.mnuPopup2->isVisible());
    action(c.item)->trigger();
    for (const auto& [n, name] : c.namesAfter) {
        EXPECT_EQ(page.grid->caption(n), QString::fromLatin1(padded(name))) << n;
    }
    const std::set<int> expected(c.selectionAfter.begin(), c.selectionAfter.end());
    EXPECT_EQ(selected(kindBankA), expected);
    for (const int n : c.selectionAfter) {
        EXPECT_EQ(page.grid->scheme(n), schemeSelected) << n;
    }
    // Each recording command can be undone from the menus.
    EXPECT_TRUE(p.librarian.ring.menuEnabled);
    // The caption of undo is compared after a fresh right click, with the menu that suits the new
    // selection. Both menus have their own undo item, so the one in the open menu is used.
    click(c.selectionAfter.front(), Qt::RightButton);
    QAction* undo =
        page.mnuPopup1->isVisible() ? action("mnuUndoBankPopup1") : action("mnuUndoBankPopup2");
    EXPECT_EQ(undo->text().toStdString(), p.librarian.ring.menuCaption);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(page.grid->caption(c.namesAfter.front().first),
              QString::fromLatin1(padded("A" + std::to_string(c.namesAfter.front().first))));
}

// With 2, 7 and 9 selected, rotate plus moves each patch to the next selected slot and the last to
// the first: 2 gets A9, 7 gets A2, 9 gets A7. PlusPlus on four patches moves them by two places.
// MinusMinus on three exchanges the outer two and leaves the middle. Swap last on 3 and 5 fills
// from the end, so 127 gets A3 and 126 gets A5, while insert last keeps their order. Sort compares
// text and uses only the selected slots, so A100 comes before A20.
INSTANTIATE_TEST_SUITE_P(
    Items, PopupRearrangeTest,
    ::testing::Values(
        PopupCase{"mnuSwapFirst1", {5}, {{0, "A5"}, {5, "A0"}}, {5}},
        PopupCase{"mnuSwapLast1", {5}, {{127, "A5"}, {5, "A127"}}, {5}},
        PopupCase{"mnuInsertFirst1", {5}, {{0, "A5"}, {1, "A0"}, {5, "A4"}}, {0}},
        PopupCase{"mnuInsertLast1", {5}, {{127, "A5"}, {5, "A6"}}, {127}},
        PopupCase{"mnuRotatePlus", {2, 7, 9}, {{2, "A9"}, {7, "A2"}, {9, "A7"}}, {2, 7, 9}},
        PopupCase{"mnuRotateMinusMinus", {2, 7, 9}, {{2, "A9"}, {7, "A7"}, {9, "A2"}}, {2, 7, 9}},
        PopupCase{
            "mnuRotatePlusPlus", {1, 2, 3, 4}, {{1, "A3"}, {2, "A4"}, {3, "A1"}}, {1, 2, 3, 4}},
        PopupCase{"mnuRotateMinus", {2, 7, 9}, {{2, "A7"}, {7, "A9"}, {9, "A2"}}, {2, 7, 9}},
        PopupCase{"mnuSwapFirst2", {0, 5}, {{1, "A5"}, {5, "A1"}}, {0, 5}},
        PopupCase{"mnuSwapLast2", {3, 5}, {{127, "A3"}, {126, "A5"}}, {3, 5}},
        PopupCase{"mnuInsertFirst2", {3, 5}, {{0, "A3"}, {1, "A5"}, {2, "A0"}}, {0, 1}},
        PopupCase{"mnuInsertLast2", {0, 1}, {{0, "A2"}, {126, "A0"}, {127, "A1"}}, {126, 127}},
        PopupCase{"mnuSortArray(1)",
                  {10, 20, 100},
                  {{10, "A10"}, {20, "A100"}, {100, "A20"}},
                  {10, 20, 100}}));

TEST_F(BankPageTest, SelectAllAndDeselectAllFromTheSecondMenu) {
    click(1);
    click(2);
    // With several patches selected, a right click on an unselected cell leaves the selection
    // alone, unlike the case of one selected patch, which moves.
    click(50, Qt::RightButton);
    ASSERT_TRUE(page.mnuPopup2->isVisible());
    EXPECT_EQ(selected(kindBankA), (std::set<int>{1, 2}));
    action("mnuSelectAll")->trigger();
    EXPECT_EQ(p.librarian.selection.bankSelCount(kindBankA), 128);
    EXPECT_EQ(page.grid->scheme(100), schemeSelected);
    action("mnuDeselectAll")->trigger();
    EXPECT_EQ(p.librarian.selection.bankSelCount(kindBankA), 0);
    EXPECT_EQ(page.grid->scheme(1), schemeBankPatch);
    EXPECT_FALSE(page.mergeTools->isVisible());
}

// After No the bank is unchanged and there is nothing to undo. The selection also survives, so the
// second attempt needs only a right click, and after Yes slot 4 holds the last patch of bank B.
TEST_F(BankPageTest, ExportImportAsksAndNoChangesNothing) {
    click(4);
    click(4, Qt::RightButton);
    t.ui.answer(resultNo);
    action("mnuExportImport1")->trigger();
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    EXPECT_EQ(t.ui.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(page.grid->caption(4), QString::fromLatin1(padded("A4")));
    EXPECT_FALSE(p.librarian.ring.menuEnabled);
    t.ui.answer(resultYes);
    click(4, Qt::RightButton);
    action("mnuExportImport1")->trigger();
    EXPECT_EQ(page.grid->caption(4), QString::fromLatin1(padded("B127")));
}

TEST_F(BankPageTest, ExtractToFilesWritesTheSelectedPatches) {
    const std::filesystem::path out = t.dir / "out";
    std::filesystem::create_directories(out);
    p.settings.systemSettings.fileNameFormat = 0;
    p.settings.systemSettings.fileNamePrefixes[1] = "";
    click(3);
    click(40);
    click(40, Qt::RightButton);
    ASSERT_TRUE(page.mnuPopup2->isVisible());
    // Only the folder of the chosen file matters: the files are named after the patches, and both
    // are expected next to any.syx.
    t.ui.answerFile(out / "any.syx");
    action("mnuExtractToFiles")->trigger();
    EXPECT_EQ(t.ui.status, "2 files saved");
    // 666 bytes each: F0 42 30 46 40 01, 659 data bytes, F7.
    for (const char* name : {"A3.syx", "A40.syx"}) {
        EXPECT_EQ(std::filesystem::file_size(out / name), 666u) << name;
    }
    // The editor's slot ends on 40, the higher of the two selected patches and the one
    // right-clicked.
    EXPECT_EQ(p.screen.currentPatchSlot, 40);
}

TEST_F(BankPageTest, AutoSendOpensOnTheSelection) {
    click(3);
    click(4);
    bool opened = false;
    // The dialog runs inside trigger(), so the local flag is still alive when this function sets
    // it. It must also close the dialog, or trigger() would not return.
    test::whenModal([&opened](QWidget* modal) {
        opened = modal->objectName() == "frmAutoSend";
        modal->close();
    });
    action("mnuAutoSend2")->trigger();
    EXPECT_TRUE(opened);
}

TEST_F(BankPageTest, FindSelectsThroughTheDialog) {
    test::whenModal([](QWidget* modal) {
        auto* text = modal->findChild<QComboBox*>("cmbFindText");
        ASSERT_NE(text, nullptr);
        text->setEditText("A12");
        test::click(modal->findChild<QPushButton*>("cmdFindText"));
        test::click(modal->findChild<QPushButton*>("cmdDone"));
    });
    page.mnuFindClick();
    // "A12" matches A12 itself and A120 to A127, nine patches in all. With more than one selected,
    // the merge tools stay hidden.
    EXPECT_EQ(selected(kindBankA), (std::set<int>{12, 120, 121, 122, 123, 124, 125, 126, 127}));
    EXPECT_EQ(page.grid->scheme(120), schemeSelected);
    EXPECT_FALSE(page.mergeTools->isVisible());
}

TEST_F(BankPageTest, MergeToolsWrapAndStartOver) {
    click(6);
    ASSERT_TRUE(page.mergeTools->isVisible());
    BankMergeTools& tools = *page.mergeTools;
    EXPECT_EQ(tools.txtBankPatchSelGroup->text(), "Common");
    EXPECT_EQ(tools.txtBankPatchSelSS->text().toStdString(), mergeSubsectName(p.tables, 1));
    // Groups run from 0 to 8 and wrap at both ends: one step down from Common gives 8, and one
    // step up gives 0 again.
    tools.updBankPatchSelGroup->step(-1);
    EXPECT_EQ(p.librarian.merge.mergeGroup, 8);
    EXPECT_EQ(tools.txtBankPatchSelGroup->text(), "Controls");
    tools.updBankPatchSelGroup->step(1);
    EXPECT_EQ(tools.txtBankPatchSelGroup->text(), "Common");
    // Subsections count from 1, not 0, so a step down from 1 wraps to 50, and starting over means
    // 1.
    tools.updBankPatchSelSS->step(-1);
    EXPECT_EQ(p.librarian.merge.mergeSubsect, 50);
    test::doubleClick(tools.txtBankPatchSelSS);
    EXPECT_EQ(p.librarian.merge.mergeSubsect, 1);
    // Moves off the first group, so the double click has something to reset.
    tools.updBankPatchSelGroup->setValue(3);
    test::doubleClick(tools.txtBankPatchSelGroup);
    EXPECT_EQ(p.librarian.merge.mergeGroup, 0);

    // A merge leaves a mark in the last four of the sixteen characters of the edited patch's name,
    // Q for a quick and S for a slow one, and then moves its own selector on: the group from
    // Common to EG, the subsection from 1 to 2. Repeated clicks therefore work through the patch
    // part by part.
    test::click(tools.bpg); // Quick Merge of Common
    EXPECT_EQ(nameOf(p.values.patchCurrent).substr(12), " Q01");
    EXPECT_EQ(tools.txtBankPatchSelGroup->text(), "EG");
    test::click(tools.bps); // Slow Merge of subsection 1
    EXPECT_EQ(nameOf(p.values.patchCurrent).substr(12), " S01");
    EXPECT_EQ(p.librarian.merge.mergeSubsect, 2);
    EXPECT_EQ(tools.txtBankPatchSelSS->text().toStdString(), mergeSubsectName(p.tables, 2));

    // The second click on slot 6 takes the selection away. The steppers are disabled as well as
    // hidden, so they can't change the merge position without a selected patch.
    click(6); // nothing selected: hidden and disabled
    EXPECT_FALSE(tools.isVisible());
    EXPECT_FALSE(tools.updBankPatchSelGroup->isEnabled());
}

// Each bank has its own selection in the program state, and the grid paints the one of the bank in
// view. Slots 3 and 100 are looked at in both banks, since a selection shared between them would
// show the same slot as selected in each.
TEST_F(BankPageTest, EachBankKeepsItsSelectionAcrossViews) {
    click(3);
    click(4);
    show(kindBankB);
    page.showCurrentBank();
    EXPECT_EQ(page.grid->caption(3), QString::fromLatin1(padded("B3")));
    EXPECT_EQ(page.grid->scheme(3), schemeBankPatch);
    click(100);
    show(kindBankA);
    page.showCurrentBank();
    EXPECT_EQ(page.grid->scheme(3), schemeSelected);
    EXPECT_EQ(page.grid->scheme(100), schemeBankPatch);
    show(kindBankB);
    page.showCurrentBank();
    EXPECT_EQ(page.grid->scheme(100), schemeSelected);
    EXPECT_EQ(selected(kindBankA), (std::set<int>{3, 4}));
    EXPECT_EQ(selected(kindBankB), std::set<int>{100});
}

TEST_F(BankPageTest, ANotLoadedBankIsGreyAndIgnoresClicks) {
    // The flag is cleared before the bank is shown, so the cells get the text and grey for a
    // missing patch.
    p.load.loadedFlags[kindBankB] = false;
    show(kindBankB);
    EXPECT_EQ(page.grid->caption(5), "No patch (005)");
    EXPECT_EQ(cell(5)->palette().color(QPalette::Window), colourOf(0x808080));
    click(5);
    click(5, Qt::RightButton);
    // Neither button has an effect here: the left click selects nothing and the right click opens
    // no menu, so no command can be started on an empty slot.
    EXPECT_FALSE(page.mnuPopup1->isVisible());
    EXPECT_EQ(selected(kindBankB), std::set<int>{});
}

} // namespace
} // namespace tw
