// The bank commands the main window's menus run through the page, with the
// slot chooser answered as a user would.

#include "librarian/forms/BankPage.h"

#include "../../platform/widgets/ModalDriver.h"
#include "../LibrarianProgram.h"
#include "UserInput.h"
#include "librarian/forms/BankGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tw {
namespace {

// Runs the bank commands of the main window's menus directly on the page and checks the grid, the
// status line and the screens asked for. A command that opens a dialog blocks until the dialog
// closes, so its answer has to be set up before the command is called. Message box answers are
// queued in the same way. The fixture shows bank A and records each screen the program asks to set
// up.
class BankPageMenusTest : public test::LibrarianProgram {
protected:
    BankPage page{p};
    std::vector<int> screens;

    BankPageMenusTest() {
        p.services.onSetUpScreen = [this](int s) { screens.push_back(s); };
        show(kindBankA);
        page.show();
    }

    // Chooses bank B (or A) and a number in the slot chooser, then OK.
    static void chooseSlot(bool bankB, int number) {
        test::whenModal([bankB, number](QWidget* modal) {
            ASSERT_EQ(modal->objectName(), "Dialog");
            modal->findChild<QRadioButton*>(bankB ? "Option2" : "Option1")->setChecked(true);
            // A negative number leaves the chooser's own number as it is.
            if (number >= 0) {
                modal->findChild<QLineEdit*>("txtNum")->setText(QString::number(number));
            }
            test::click(modal->findChild<QPushButton*>("OKButton"));
        });
    }
};

TEST_F(BankPageMenusTest, PatchToBankIntoTheBankNotShown) {
    chooseSlot(true, 5);
    page.mnuPutPatchInBankClick();
    EXPECT_EQ(t.ui.status, "Edited has replaced B005 B5 in loaded Bank B");
    // Bank B took the patch, so the shown bank A keeps its A5. Slot 133 is 128 + 5, the place of
    // B005 counted across both banks.
    EXPECT_EQ(page.grid->caption(5), QString::fromLatin1(padded("A5")));
    EXPECT_EQ(p.screen.currentPatchSlot, 133);
}

TEST_F(BankPageMenusTest, PatchToBankIntoTheShownBank) {
    chooseSlot(false, 9);
    page.mnuPutPatchInBankClick();
    EXPECT_EQ(page.grid->caption(9), QString::fromLatin1(padded("Edited")));
    EXPECT_EQ(t.ui.status, "Edited has replaced A009 A9 in loaded Bank A");
}

TEST_F(BankPageMenusTest, CancelInTheChooserStoresNothing) {
    test::whenModal(
        [](QWidget* modal) { test::click(modal->findChild<QPushButton*>("CancelButton")); });
    page.mnuPutPatchInBankClick();
    EXPECT_EQ(page.grid->caption(0), QString::fromLatin1(padded("A0")));
    // The caption alone can't tell whether something was stored, so the bank's changed flag is
    // checked too.
    EXPECT_FALSE(p.load.changedFlags[kindBankA]);
}

TEST_F(BankPageMenusTest, SortBankAndSwapBanks) {
    // Lower case z sorts after the A names, so this patch has to travel from slot 0 to slot 127,
    // and undo has to bring it back.
    setBankName(kindBankA, 0, "zz last");
    show(kindBankA);
    page.mnuSortBankArrayClick(1);
    EXPECT_EQ(page.grid->caption(127), QString::fromLatin1(padded("zz last")));
    EXPECT_TRUE(p.librarian.ring.menuEnabled);
    page.mnuUndoBankClick();
    EXPECT_EQ(page.grid->caption(0), QString::fromLatin1(padded("zz last")));

    t.ui.answer(resultYes);
    page.mnuSwapBanksClick();
    // The page follows the patches: bank B is shown and holds what was in bank A. The swap also
    // leaves undo disabled, although the sort before it could be undone.
    EXPECT_EQ(p.buffers.currentBank, kindBankB);
    EXPECT_EQ(page.grid->caption(0), QString::fromLatin1(padded("zz last")));
    EXPECT_EQ(page.grid->caption(1), QString::fromLatin1(padded("A1")));
    EXPECT_EQ(screens.back(), screenBankB);
    EXPECT_FALSE(p.librarian.ring.menuEnabled);
}

TEST_F(BankPageMenusTest, SpreadBankIntoTheChosenBank) {
    auto& settings = p.settings.systemSettings.spreadSettings;
    settings.lfoOn[1] = true;
    settings.lfoPercent = 40;
    test::whenModal([](QWidget* modal) {
        modal->findChild<QRadioButton*>("Option2")->setChecked(true);
        test::click(modal->findChild<QPushButton*>("OKButton"));
    });
    page.mnuSpreadBankClick();
    EXPECT_EQ(screens.back(), screenBankB);
    // The last five of the sixteen characters are the mark of the spread patch, here with its slot
    // number 127.
    EXPECT_EQ(page.grid->caption(127).toStdString().substr(11), " S127");
}

TEST_F(BankPageMenusTest, FindOnThePatchEditorShowsTheOneLoadedBankFirst) {
    p.load.loadedFlags[kindBankA] = false;
    p.screen.currentScreen = screenPatch;
    test::whenModal([](QWidget* modal) { test::click(modal->findChild<QPushButton*>("cmdDone")); });
    page.mnuFindClick();
    // The whole list is compared, so the screen is set up just once, for the bank that is still
    // loaded.
    EXPECT_EQ(screens, std::vector<int>{screenBankB});
    EXPECT_EQ(p.buffers.currentBank, kindBankB);
    EXPECT_EQ(page.grid->caption(2), QString::fromLatin1(padded("B2")));
}

TEST_F(BankPageMenusTest, FindRefusedWithBothBanksAndNoBankShown) {
    // With both banks loaded and the patch editor in front, there is no single bank to pick, so
    // the command asks for one and opens no dialog.
    p.screen.currentScreen = screenPatch;
    t.ui.answer(resultOK);
    page.mnuFindClick();
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    EXPECT_EQ(t.ui.boxes()[0].text, "Please select bank");
}

} // namespace
} // namespace tw
