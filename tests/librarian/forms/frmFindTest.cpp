// The find dialog on the offscreen platform, its controls found by name.

#include "librarian/forms/frmFind.h"

#include "model/BankRecords.h"

#include "../PatchFlagsOf.h"
#include "ScriptedUi.h"
#include "UserInput.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

using test::flagsOf;

// The dialog is handed these members through FindContext and writes its results into `selection`
// and `settings`, which the tests then read directly. `settings` outlives each dialog, so it
// carries the history from one opening to the next.
struct FindDialogTest : ::testing::Test {
    std::unique_ptr<DataBuffers> buffers = std::make_unique<DataBuffers>();
    LoadState state;
    FindSettings settings;
    test::ScriptedUi ui;
    PatchFlags selection{};
    int refreshes = 0;

    // Only bank B is loaded. The names are chosen so that searches differ: "pad" is contained in
    // slots 4 and 9 but begins only slot 9, "lead" is in 9 alone and "bass" in 30 alone.
    FindDialogTest() {
        state.loadedFlags[kindBankB] = true;
        putName(4, "Soft Pad");
        putName(9, "Pad Lead");
        putName(30, "Bass");
    }

    // Writes a whole new record with the name in bytes 1 to 16, padded with spaces and cut after
    // 16 characters. Everything else in the slot becomes zero.
    void putName(int slot, std::string_view name) {
        PatchImage image{};
        for (int i = 0; i < 16; ++i) {
            image[1 + i] = i < static_cast<int>(name.size()) ? name[i] : ' ';
        }
        setBankPatch(*buffers, state, kindBankB, slot, image);
    }

    // The dialog is set up but not shown, which is enough for clicks and for reading controls. A
    // test that needs keyboard focus shows it itself. Each refresh the dialog asks for is counted.
    std::unique_ptr<frmFind> open() {
        auto dialog = std::make_unique<frmFind>(FindContext{
            *buffers, state, settings, ui, kindBankB, selection, [this] { ++refreshes; }});
        dialog->doSetup();
        return dialog;
    }

    // A missing control is recorded as a failure and null is returned, so a bare call to this also
    // serves as a check that the control exists.
    template <typename T> static T* child(QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void click(QWidget& dialog, const char* name) {
        test::click(child<QPushButton>(dialog, name));
    }
    // Sets the text in one step, without key events and without choosing an entry of the history
    // list.
    static void type(QWidget& dialog, const char* text) {
        auto* box = child<QComboBox>(dialog, "cmbFindText");
        box->setEditText(QString::fromLatin1(text));
    }
};

// The width a drop-down list shows its chosen entry in, as the style lays
// out the box.
int shownWidth(const QComboBox* combo) {
    // The style works out the edit field from this option alone, so the box's size, its editable
    // state and its frame must all be copied into it. Otherwise the width would belong to a
    // different box.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
        .width();
}

// Every search kind reads whole in its box ("Bank Num" lost its last letter,
// "Name does not contain" its last word), however wide the desktop's font.
TEST_F(FindDialogTest, EverySearchKindFitsItsBox) {
    auto dialog = open();
    for (const char* name : {"cmbFindTextOptions", "cmbFindTypeOptions"}) {
        const QComboBox* combo = child<QComboBox>(*dialog, name);
        ASSERT_GT(combo->count(), 0) << name;
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            // Four pixels of the field are kept spare, so a text that only just fits counts as too
            // wide.
            EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)), shownWidth(combo) - 4)
                << combo->itemText(i).toStdString();
        }
    }
}

TEST_F(FindDialogTest, ControlsCarryTheirNamesAndCaptions) {
    auto dialog = open();
    EXPECT_EQ(dialog->objectName(), "frmFind");
    EXPECT_EQ(dialog->windowTitle(), "Find Patches");
    for (const char* name :
         {"cmbFindTextOptions", "cmbFindText", "cmbFindTypeOptions", "cmbTypeName"}) {
        // The result is not used; the lookup itself fails the test if a box is missing.
        child<QComboBox>(*dialog, name);
    }
    EXPECT_EQ(child<QLabel>(*dialog, "lblIs")->text(), "is");
    EXPECT_EQ(child<QPushButton>(*dialog, "cmdFindTextMinus")->text(), "< F");
    EXPECT_EQ(child<QPushButton>(*dialog, "cmdFindTypePlus")->text(), "F >");
    EXPECT_EQ(child<QPushButton>(*dialog, "cmdFindTextPlus")->toolTip(),
              "Find and add to previous selection");
    EXPECT_EQ(child<QPushButton>(*dialog, "cmdSwitch")->toolTip(),
              "Reverse results of last search");
    EXPECT_TRUE(child<QPushButton>(*dialog, "cmdFindText")->isDefault());
    EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindTextOptions")->count(), 5);
    EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindTextOptions")->itemText(2), "Any part starts with");
    EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindTypeOptions")->count(), 11);
    // Bank Num is the first type kind: the patch numbers are offered.
    EXPECT_EQ(child<QComboBox>(*dialog, "cmbTypeName")->count(), 128);
    EXPECT_EQ(child<QComboBox>(*dialog, "cmbTypeName")->itemText(12), "012");
}

TEST_F(FindDialogTest, NameButtonsReplaceNarrowAndAddToTheSelection) {
    auto dialog = open();
    // Upper case shows that letter case does not matter: "PAD" finds "Soft Pad" and "Pad Lead" and
    // is kept as "pad". Each step below works on the selection the step before it left.
    type(*dialog, "PAD");
    click(*dialog, "cmdFindText");
    EXPECT_EQ(selection, flagsOf({4, 9}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(settings.lastText, "pad");

    type(*dialog, "lead");
    // Narrowing keeps what is both selected and found: {4, 9} with "lead" leaves {9}.
    click(*dialog, "cmdFindTextMinus");
    EXPECT_EQ(selection, flagsOf({9}));

    type(*dialog, "bass");
    // Adding joins the two sets: {9} with "bass", which is slot 30, gives {9, 30}.
    click(*dialog, "cmdFindTextPlus");
    EXPECT_EQ(selection, flagsOf({9, 30}));

    // Switching turns the flags over: slot 9, which was selected, goes off and slot 0 comes on. It
    // is not a search, so the history below still holds three texts.
    click(*dialog, "cmdSwitch");
    EXPECT_FALSE(selection[9]);
    EXPECT_TRUE(selection[0]);
    // The texts searched are offered newest first.
    auto* box = child<QComboBox>(*dialog, "cmbFindText");
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "bass");
    EXPECT_EQ(box->itemText(2), "pad");
    EXPECT_EQ(settings.findHistoryCount, 3);
}

TEST_F(FindDialogTest, EmptyTextChangesNothing) {
    // A selection made beforehand shows that an empty search leaves it alone instead of clearing
    // it, and that no refresh is asked for.
    selection = flagsOf({7});
    auto dialog = open();
    type(*dialog, "");
    click(*dialog, "cmdFindText");
    EXPECT_EQ(selection, flagsOf({7}));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(FindDialogTest, TypeSearchUsesTheChosenKindAndValue) {
    auto dialog = open();
    auto* kinds = child<QComboBox>(*dialog, "cmbFindTypeOptions");
    auto* values = child<QComboBox>(*dialog, "cmbTypeName");
    values->setCurrentIndex(12);
    // Nothing is selected yet, and still the narrowing button finds patch 12. An empty selection
    // is thus not intersected with the result, which would leave nothing.
    click(*dialog, "cmdFindTypeMinus");
    EXPECT_EQ(selection, flagsOf({12}));

    // Choosing another kind starts its values at the first entry.
    kinds->setCurrentIndex(typeFilt1);
    // setCurrentIndex does not emit `activated`, so the signal is sent by hand, as a user's choice
    // would, to make the dialog refill the value list.
    emit kinds->activated(typeFilt1);
    EXPECT_EQ(settings.typeValue, 0);
    ASSERT_EQ(values->count(), 5);
    EXPECT_EQ(values->currentIndex(), 0);
    PatchImage image = *getBankPatch(*buffers, kindBankB, 40);
    // With the first value chosen, a 1 in this byte makes patch 40 the only match. The record is
    // read, changed and written back whole, so its other bytes stay as they were.
    image[313] = 1;
    setBankPatch(*buffers, state, kindBankB, 40, image);
    click(*dialog, "cmdFindType");
    EXPECT_EQ(selection, flagsOf({40}));
}

TEST_F(FindDialogTest, ReopeningOffersTheHistoryAndStartsOnNameContains) {
    {
        // The inner scope destroys this dialog before the next one opens, so whatever the next one
        // shows can only have come through `settings`. "Soft Pad" is not found because it does not
        // start with the text.
        auto dialog = open();
        child<QComboBox>(*dialog, "cmbFindTextOptions")->setCurrentIndex(findNameStartsWith);
        type(*dialog, "Pad");
        click(*dialog, "cmdFindText");
        EXPECT_EQ(selection, flagsOf({9}));
    }
    {
        auto dialog = open();
        // The kind searched with is shown again, and the text last searched.
        EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindTextOptions")->currentIndex(),
                  findNameStartsWith);
        EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindText")->currentText(), "pad");
        EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindText")->count(), 1);
    }
    // Closed without a search: the next opening starts on "Name contains".
    auto dialog = open();
    EXPECT_EQ(child<QComboBox>(*dialog, "cmbFindTextOptions")->currentIndex(), findNameContains);
}

TEST_F(FindDialogTest, EnterInTheTextBoxSearchesOnce) {
    auto dialog = open();
    // Shown so that the text box can take focus and the key press.
    dialog->show();
    type(*dialog, "bass");
    auto* box = child<QComboBox>(*dialog, "cmbFindText");
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selection, flagsOf({30}));
    // Enter could trigger both the text box and the default button, and an editable QComboBox may
    // add typed text to its list by itself. One refresh and one entry show that neither doubles
    // the search.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(box->count(), 1);
}

TEST_F(FindDialogTest, HelpShowsTheFindTopic) {
    auto dialog = open();
    click(*dialog, "cmdHelp");
    // Has to stop the test here, because `back()` on an empty container is undefined.
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.back().kind, test::UiEvent::Help);
    EXPECT_EQ(ui.events.back().helpContext, helpFindPatches);
}

} // namespace
} // namespace tw
