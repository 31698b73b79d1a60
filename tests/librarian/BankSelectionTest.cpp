/*
 * Drives a two-bank patch grid through mouse presses, menu commands and label set-ups, then checks
 * the selection flags, cell colours, captions, popup menu and merge tools that result. The
 * selection flags are the source: label set-up turns them into colours, and the merge tools follow
 * from how many are set. A test that writes flags directly must therefore run a label set-up, and
 * bankSelectSequence for the tools, before it looks at the view. Each bank has its own flags, but
 * there is just one set of labels, so switching banks also needs a set-up. The last tests cover
 * the properties text and reselecting through an adapter.
 */
#include "librarian/BankSelection.h"

#include "ScriptedUi.h"
#include "model/DisplayTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace tw {
namespace {

using Patches = std::set<int>;

// Members are built in declaration order, so views has to stay below the five objects handed to
// its constructor. Tests change those objects directly and then call views to see the effect.
class BankViewsTest : public ::testing::Test {
protected:
    DataBuffers buffers;
    LoadState load;
    ScreenState screen;
    BankSelection selection;
    BankView view;
    BankViews views{selection, view, buffers, load, screen};
    int labelChanges = 0;
    int toolChanges = 0;

    // Both callbacks are in place before the first set-up, so labelChanges may already be above
    // zero when a test body starts; compare it with a value taken beforehand. Every patch gets a
    // name that tells its bank and position, such as A4 or B100, so a caption read from the wrong
    // place shows up. Bank A is the one on show at the end.
    BankViewsTest() {
        view.onLabelsChanged = [this] { ++labelChanges; };
        view.onMergeToolsChanged = [this] { ++toolChanges; };
        for (const int bank : {kindBankA, kindBankB}) {
            for (int p = 0; p < patchesPerBank; ++p) {
                setName(bank, p, std::string(bank == kindBankA ? "A" : "B") + std::to_string(p));
            }
        }
        load.loadedFlags[kindBankA] = true;
        load.loadedFlags[kindBankB] = true;
        show(kindBankA);
        views.fraBankSetUp();
        views.fraBankLabelsSetUp(kindBankA, 1);
    }

    // The same number serves as data kind and as screen, and both have to change together. Nothing
    // is repainted here: the labels keep the previous bank until fraBankLabelsSetUp runs.
    void show(int bank) {
        buffers.currentBank = static_cast<DataKind>(bank);
        screen.currentScreen = bank;
    }
    // The name takes bytes 1 to 16 of the patch record, leaving byte 0 alone. Adding 16 spaces
    // before cutting to 16 means that even an empty name fills the whole field, so nothing of an
    // older, longer name is left behind.
    void setName(int bank, int p, const std::string& name) {
        const std::string padded = (name + std::string(16, ' ')).substr(0, 16);
        auto& data = buffers.patchBankData[bank == kindBankB ? 1 : 0];
        for (int i = 0; i < 16; ++i) {
            data[static_cast<std::size_t>(p * patchDataSize + 1 + i)] =
                static_cast<std::uint8_t>(padded[static_cast<std::size_t>(i)]);
        }
    }
    // Replaces the bank's selection by writing the flags themselves, without going through views.
    // Colours and merge tools still show the earlier state afterwards.
    void select(int bank, const Patches& patches) {
        selection.clear(bank);
        for (const int p : patches) {
            selection.flags(bank)[static_cast<std::size_t>(p)] = true;
        }
    }
    // Returning a set makes comparisons depend on membership alone; the order of bankSelList has
    // its own test.
    Patches selected(int bank) const {
        const auto list = selection.bankSelList(bank);
        return {list.begin(), list.end()};
    }
    // A press and the click of its release on the same cell.
    BankPopup click(int index, int button, int shift) {
        // The click call receives no button or shift state, so whatever it does with them must
        // have been kept from the press. That is why the press has to come first.
        views.lblBkPatchMouseDown(index, button, shift);
        return views.lblBkPatchClick(index);
    }
};

// The list comes out in ascending order, and without any mouse action the anchor is the lowest
// selected patch: 2 out of 2, 9 and 40.
TEST_F(BankViewsTest, CountAndListComeFromTheFlags) {
    select(kindBankA, {9, 2, 40});
    EXPECT_EQ(selection.bankSelCount(kindBankA), 3);
    EXPECT_EQ(selection.bankSelList(kindBankA), (std::vector<int>{2, 9, 40}));
    EXPECT_EQ(selection.anchorPatch(kindBankA), 2);
    EXPECT_EQ(selection.bankSelCount(kindBankB), 0);
}

// One label set-up on bank B, starting from patches 3 and 5 selected. Patch 3 shows what happens
// to a selected cell and patch 4 to an unselected one.
struct LabelsCase {
    int mode;
    bool loaded;
    // When false, the captions must still be those of bank A, which the fixture set up last.
    bool namesReread;
    // Not compared for mode 4, where the test checks for a count of 128 instead.
    Patches selectionAfter; // of {3, 5}
    int schemeOf3;
    int schemeOf4;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LabelsCase. Without it a failing case would be listed as raw bytes.
void PrintTo(const LabelsCase& c, std::ostream* os) {
    *os << "mode " << c.mode << (c.loaded ? " loaded" : " not loaded");
}

class LabelsSetUpTest : public BankViewsTest, public ::testing::WithParamInterface<LabelsCase> {};

// Modes 0 and 1 read the names again, while 2, 3 and 4 leave the captions alone. Modes 0 and 3
// clear the selection, 1 and 2 keep it, and 4 selects the whole bank.
TEST_P(LabelsSetUpTest, CaptionsSelectionAndColoursByMode) {
    const LabelsCase& c = GetParam();
    load.loadedFlags[kindBankB] = c.loaded;
    select(kindBankB, {3, 5});
    views.fraBankLabelsSetUp(kindBankB, c.mode);
    if (c.mode == 4) {
        EXPECT_EQ(selection.bankSelCount(kindBankB), 128);
    } else {
        EXPECT_EQ(selected(kindBankB), c.selectionAfter);
    }
    // For patch 4 this is B4 padded to 16 characters, or a text with the position in three digits
    // when the bank is not loaded.
    const std::string caption4 = c.loaded ? "B4              " : "No patch (004)";
    EXPECT_EQ(view.labels.caption[4], c.namesReread ? caption4 : "A4              ");
    EXPECT_EQ(view.labels.scheme[3], c.schemeOf3);
    EXPECT_EQ(view.labels.scheme[4], c.schemeOf4);
    EXPECT_EQ(selected(kindBankA), Patches{}); // the other bank is left alone
}

// The five modes run once with the bank loaded and once without. Loading makes no difference to
// the selection: in mode 1 patches 3 and 5 stay selected either way, but an unloaded bank paints
// them as not loaded. Mode 4 is the exception, painting cells as selected even then.
INSTANTIATE_TEST_SUITE_P(
    Modes, LabelsSetUpTest,
    ::testing::Values(LabelsCase{0, true, true, {}, schemeBankPatch, schemeBankPatch},
                      LabelsCase{1, true, true, {3, 5}, schemeSelected, schemeBankPatch},
                      LabelsCase{2, true, false, {3, 5}, schemeSelected, schemeBankPatch},
                      LabelsCase{3, true, false, {}, schemeBankPatch, schemeBankPatch},
                      LabelsCase{4, true, false, {}, schemeSelected, schemeSelected},
                      LabelsCase{0, false, true, {}, schemeNotLoaded, schemeNotLoaded},
                      LabelsCase{1, false, true, {3, 5}, schemeNotLoaded, schemeNotLoaded},
                      LabelsCase{2, false, false, {3, 5}, schemeNotLoaded, schemeNotLoaded},
                      LabelsCase{3, false, false, {}, schemeNotLoaded, schemeNotLoaded},
                      LabelsCase{4, false, false, {}, schemeSelected, schemeSelected}));

// Filling all 128 captions counts as a single change for the grid. A call with an unknown mode or
// a kind that is no patch bank must return without notifying, so the count stays at one more than
// before.
TEST_F(BankViewsTest, LabelsNameEveryPatchAndTellTheGrid) {
    const int before = labelChanges;
    views.fraBankLabelsSetUp(kindBankA, 0);
    EXPECT_EQ(view.labels.caption[0], "A0              ");
    EXPECT_EQ(view.labels.caption[127], "A127            ");
    EXPECT_EQ(labelChanges, before + 1);
    views.fraBankLabelsSetUp(kindBankA, 5); // no such mode
    views.fraBankLabelsSetUp(kindPatch, 1); // no patch bank
    EXPECT_EQ(labelChanges, before + 1);
}

// One press and click in bank A, from a given selection to the expected selection, popup, anchor
// and tools.
struct MouseCase {
    const char* what;
    Patches before;
    int index;
    int button;
    int shift;
    Patches after;
    int popup;
    // Compared only when the popup is popupAnchor; in rows with another popup the value has no
    // effect.
    bool itemsEnabled;
    // In these rows it is the lowest patch still selected or, when none is left, the clicked cell.
    int anchor;
    // True in exactly those rows that end with one patch selected.
    bool toolsShown;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.what;
}

class MouseRulesTest : public BankViewsTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseRulesTest, PressAndClick) {
    const MouseCase& c = GetParam();
    select(kindBankA, c.before);
    // Mode 2 repaints from the flags without reading names, and bankSelectSequence brings the
    // merge tools into line. Skipping them would leave cells the click doesn't touch showing the
    // empty selection of the fixture.
    views.fraBankLabelsSetUp(kindBankA, 2);
    views.bankSelectSequence();
    const BankPopup popup = click(c.index, c.button, c.shift);
    EXPECT_EQ(selected(kindBankA), c.after) << c.what;
    EXPECT_EQ(popup.menu, c.popup) << c.what;
    if (popup.menu == popupAnchor) {
        EXPECT_EQ(popup.selectionItemsEnabled, c.itemsEnabled) << c.what;
    }
    EXPECT_EQ(selection.anchorPatch(kindBankA), c.anchor) << c.what;
    EXPECT_EQ(view.mergeToolsShown, c.toolsShown) << c.what;
    // Checking the whole grid, not just the clicked cell, also catches patches that lost their
    // selection but kept the colour, as 2 and 9 would after an alt click on 5.
    for (int p = 0; p < patchesPerBank; ++p) {
        EXPECT_EQ(view.labels.scheme[static_cast<std::size_t>(p)],
                  c.after.count(p) ? schemeSelected : schemeBankPatch)
            << c.what << " cell " << p;
    }
}

constexpr int L = buttonLeft;
constexpr int R = buttonRight;

// A plain left click toggles, and alt leaves only the clicked patch. Shift fills the range to the
// nearest selected patch: from 15, patches 10 and 20 are both 5 away, the lower wins, and 10 to 15
// are filled while 20 stays. Adding ctrl to shift turns that back into a toggle. A right click
// with two or more selected keeps them and opens the selection menu. With one selected, the
// selection moves to the clicked cell; with none it stays empty and the anchor menu's selection
// items are disabled.
INSTANTIATE_TEST_SUITE_P(
    Rules, MouseRulesTest,
    ::testing::Values(
        MouseCase{"left click selects", {3}, 4, L, 0, {3, 4}, popupNone, true, 3, false},
        MouseCase{"left click deselects", {3}, 3, L, 0, {}, popupNone, true, 3, false},
        MouseCase{"ctrl click toggles", {3}, 6, L, ctrlKey, {3, 6}, popupNone, true, 3, false},
        MouseCase{
            "shift click, nothing selected", {}, 9, L, shiftKey, {9}, popupNone, true, 9, true},
        MouseCase{"shift click, lower on a tie",
                  {10, 20},
                  15,
                  L,
                  shiftKey,
                  {10, 11, 12, 13, 14, 15, 20},
                  popupNone,
                  true,
                  10,
                  false},
        MouseCase{"shift click below",
                  {40},
                  35,
                  L,
                  shiftKey,
                  {35, 36, 37, 38, 39, 40},
                  popupNone,
                  true,
                  35,
                  false},
        MouseCase{"shift click above",
                  {40},
                  43,
                  L,
                  shiftKey,
                  {40, 41, 42, 43},
                  popupNone,
                  true,
                  40,
                  false},
        MouseCase{"shift click on the one selected",
                  {40},
                  40,
                  L,
                  shiftKey,
                  {},
                  popupNone,
                  true,
                  40,
                  false},
        MouseCase{"shift with ctrl toggles only",
                  {40},
                  35,
                  L,
                  shiftKey | ctrlKey,
                  {35, 40},
                  popupNone,
                  true,
                  35,
                  false},
        MouseCase{"alt click on a selected patch",
                  {2, 5, 9},
                  5,
                  L,
                  altKey,
                  {5},
                  popupNone,
                  true,
                  5,
                  true},
        MouseCase{
            "alt with shift click", {2, 9}, 5, L, altKey | shiftKey, {5}, popupNone, true, 5, true},
        MouseCase{
            "right click, two selected", {2, 5}, 50, R, 0, {2, 5}, popupSelection, true, 2, false},
        MouseCase{"right click, nothing selected", {}, 7, R, 0, {}, popupAnchor, false, 7, false},
        MouseCase{"right click, another selected", {3}, 7, R, 0, {7}, popupAnchor, true, 7, true},
        MouseCase{"right click, the one selected", {3}, 3, R, 0, {3}, popupAnchor, true, 3, true},
        MouseCase{"shift right click, one selected",
                  {3},
                  7,
                  R,
                  shiftKey,
                  {7},
                  popupAnchor,
                  true,
                  7,
                  true},
        MouseCase{"alt right click, two selected",
                  {2, 5},
                  9,
                  R,
                  altKey,
                  {2, 5},
                  popupSelection,
                  true,
                  2,
                  false},
        MouseCase{"middle click", {3}, 8, buttonMiddle, 0, {3}, popupNone, true, 3, true}));

// On a loaded bank the right click would open the anchor menu and the shift click would select
// patch 5. The flag has to be cleared before the set-up, since that is when captions and colours
// take it into account.
TEST_F(BankViewsTest, ANotLoadedBankIgnoresTheMouse) {
    load.loadedFlags[kindBankA] = false;
    views.fraBankLabelsSetUp(kindBankA, 1);
    const BankPopup popup = click(5, R, 0);
    EXPECT_EQ(popup.menu, popupNone);
    click(5, L, shiftKey);
    EXPECT_EQ(selection.bankSelCount(kindBankA), 0);
    EXPECT_EQ(view.labels.scheme[5], schemeNotLoaded);
    EXPECT_EQ(view.labels.caption[5], "No patch (005)");
}

// The press only paints; the flag does not change until the click. While the button is held,
// leaving the cell paints it by its flag and coming back paints it as selected again.
TEST_F(BankViewsTest, APressPaintsTheCellAndLeavingItShowsItsFlag) {
    select(kindBankA, {6});
    views.fraBankLabelsSetUp(kindBankA, 2);
    views.lblBkPatchMouseDown(5, L, 0);
    EXPECT_EQ(view.labels.scheme[5], schemeSelected);
    views.pressedCellHover(5, false);
    EXPECT_EQ(view.labels.scheme[5], schemeBankPatch);
    views.pressedCellHover(5, true);
    EXPECT_EQ(view.labels.scheme[5], schemeSelected);
    views.pressedCellHover(5, false);
    // Released elsewhere: no click, and the cell shows what it is.
    EXPECT_EQ(selected(kindBankA), Patches{6});
    EXPECT_EQ(view.labels.scheme[5], schemeBankPatch);
    // A selected cell pressed and left stays in the selected colour.
    views.lblBkPatchMouseDown(6, L, 0);
    // Patch 6 has its flag set, so painting it by the flag gives the selected colour.
    views.pressedCellHover(6, false);
    EXPECT_EQ(view.labels.scheme[6], schemeSelected);
}

TEST_F(BankViewsTest, SelectAllThenDeselectAll) {
    select(kindBankA, {4});
    views.bankSelectSequence();
    // The tools must be on at this point, or finding them hidden after selecting all would prove
    // nothing.
    ASSERT_TRUE(view.mergeToolsShown);
    views.mnuSelectAllClick();
    EXPECT_EQ(selection.bankSelCount(kindBankA), 128);
    EXPECT_FALSE(view.mergeToolsShown);
    views.mnuDeselectAllClick();
    EXPECT_EQ(selection.bankSelCount(kindBankA), 0);
    for (const int scheme : view.labels.scheme) {
        EXPECT_EQ(scheme, schemeBankPatch);
    }
}

TEST_F(BankViewsTest, SelectAnchorPatch) {
    // With nothing selected, a right click sets the anchor but leaves the flags empty, which gives
    // selectAnchorPatch something to change.
    click(12, R, 0); // the anchor, not selected
    views.selectAnchorPatch(-1);
    EXPECT_EQ(selected(kindBankA), Patches{12});
    EXPECT_EQ(view.labels.scheme[12], schemeSelected);
    EXPECT_TRUE(view.mergeToolsShown);
    views.selectAnchorPatch(3); // no such value
    EXPECT_EQ(selected(kindBankA), Patches{12});
    // Here -1 selects the anchor patch and 0 deselects it. The anchor itself outlives the
    // deselection and stays at 12.
    views.selectAnchorPatch(0);
    EXPECT_EQ(selected(kindBankA), Patches{});
    EXPECT_EQ(view.labels.scheme[12], schemeBankPatch);
    EXPECT_FALSE(view.mergeToolsShown);
    EXPECT_EQ(selection.anchorPatch(kindBankA), 12);
}

TEST_F(BankViewsTest, EachBankKeepsItsSelectionWhileTheOtherIsShown) {
    click(3, L, 0);
    click(4, L, 0);
    show(kindBankB);
    // Mode 1 reads the other bank's names and keeps its flags; mode 0 would lose the selection
    // this test is about.
    views.fraBankLabelsSetUp(kindBankB, 1);
    click(100, L, 0);
    EXPECT_EQ(view.labels.caption[100], "B100            ");
    show(kindBankA);
    views.fraBankLabelsSetUp(kindBankA, 1);
    EXPECT_EQ(selected(kindBankA), (Patches{3, 4}));
    EXPECT_EQ(selected(kindBankB), Patches{100});
    EXPECT_EQ(view.labels.scheme[3], schemeSelected);
    // Patch 100 is selected in bank B only, so its cell must lose that colour once bank A is back
    // in the shared labels.
    EXPECT_EQ(view.labels.scheme[100], schemeBankPatch);
}

TEST_F(BankViewsTest, PropertiesTextLineByLine) {
    show(kindBankB);
    auto& data = buffers.patchBankData[1];
    // The offset counts from the start of the bank, which equals the offset inside the record only
    // because the patch is at position 0.
    const auto put = [&](int byte, int value) {
        data[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);
    };
    setName(kindBankB, 0, "Glass Pad  ");
    put(457, 3);  // Master FX type
    put(17, 2);   // category
    // The two oscillators, the two effects and the two filters each get different values, so
    // swapping a pair's offsets would change the text.
    put(18, 7);   // user group
    put(155, 1);  // OSC1 type
    put(207, 0);  // OSC2 type
    put(411, 12); // FX1 type
    put(434, 5);  // FX2 type
    put(313, 4);  // filter 1 type
    put(340, 1);  // filter 2 type
    put(484, 9);  // linked pattern
    // Using the program's own decoder ties the test to the table number and value of each line,
    // not to the wording in the tables.
    const auto d = [](int table, int value) {
        return decodeValue(static_cast<std::int16_t>(table), static_cast<std::int16_t>(value));
    };
    // The name keeps its padding to 16 characters, and each line ends in CR LF, the last one
    // included. The user group is stored from 0 but named from 1, so byte 7 reads User Group 8.
    const std::string expected =
        "Patch name: Glass Pad       \r\n"
        "Size: 576 bytes\r\n"
        "Bank: B\r\n"
        "Position: 0\r\n"
        "Patch Category: 2 [" +
        d(1, 2) +
        "]\r\n"
        "User Group: 7 [User Group 8]\r\n"
        "OSC1 type: 1 [" +
        d(4, 1) + "]\r\nOSC2 type: 0 [" + d(4, 0) + "]\r\nFX1 type: 12 [" + d(5, 12) +
        "]\r\nFX2 type: 5 [" + d(5, 5) + "]\r\nMFX type: 3 [" + d(6, 3) + "]\r\nFilt1 type: 4 [" +
        d(40, 4) + "]\r\nFilt2 type: 1 [" + d(40, 1) + "]\r\nArp pattern: 9 [" + d(49, 9) + "]\r\n";
    EXPECT_EQ(views.patchPropertiesText(0), expected);
    // If the decoder returned nothing, both sides of the comparison would agree on empty brackets;
    // this rules that out for the category.
    EXPECT_FALSE(d(1, 2).empty());

    test::ScriptedUi ui;
    // The reply is queued before the call, because the box is answered while showPatchProperties
    // is running.
    ui.answer(resultOK);
    showPatchProperties(views, ui, 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const MessageBoxSpec box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Properties");
    EXPECT_EQ(box.text, expected);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.helpContext, 0);
}

// The adapter joins flags and views, so one reselect call replaces 1, 2 and 3 by 7, repaints the
// cells and shows the merge tools for the single patch left.
TEST_F(BankViewsTest, AutoSendReselectsThroughTheLibrarian) {
    select(kindBankA, {1, 2, 3});
    BankViewsSelectionAccess access{selection, views};
    EXPECT_EQ(access.bankSelList(kindBankA), (std::vector<int>{1, 2, 3}));
    access.reselect(kindBankA, {7});
    EXPECT_EQ(selected(kindBankA), Patches{7});
    EXPECT_EQ(view.labels.scheme[7], schemeSelected);
    EXPECT_EQ(view.labels.scheme[1], schemeBankPatch);
    EXPECT_TRUE(view.mergeToolsShown);
}

} // namespace
} // namespace tw
