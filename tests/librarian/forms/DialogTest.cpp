/*
 * Runs the slot chooser as a real modal form and checks what it shows and which number it gives
 * back. The fixture holds the banks, the load flags and the replacement names. A test fills slots
 * first, then calls `run`, which queues an action, opens the form and returns the result once the
 * action has closed it. Inside the action, controls are found by object name and worked as a user
 * would. Results are absolute slots across both banks, or -1 after a cancel. The last test builds
 * the form directly, without showing it.
 */
#include "librarian/forms/Dialog.h"

#include "editor/forms/setColourScheme.h"
#include "model/BankRecords.h"
#include "model/ColourScheme.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "platform/widgets/FitLabel.h"
#include "platform/widgets/UpDown.h"

#include "../../platform/widgets/ModalDriver.h"
#include "UserInput.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tw {
namespace {

// A missing control is recorded as a failure, but the null pointer is still returned, because
// gtest's ASSERT macros cannot be used in a function that returns a value. Callers use the result
// at once, so a misspelt name is reported here first.
template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString text(QWidget* form, const char* name) {
    return control<QLabel>(form, name)->text();
}

// Looking the control up as QAbstractButton lets one helper serve both the push buttons and the
// bank radio buttons.
void click(QWidget* form, const char* name) {
    test::click(control<QAbstractButton>(form, name));
}

// Replaces the whole text in one go, with no key events. QLineEdit then emits textChanged but not
// textEdited, so the form's reaction must not depend on the latter.
void typeNumber(QWidget* form, const QString& typed) {
    auto* box = control<QLineEdit>(form, "txtNum");
    box->setText(typed);
}

// gtest builds a fresh fixture for each test, but `load` and `helpShown` persist between several
// `run` calls within one test, so loops reset them. The names in `items` are padded to 16
// characters, the width of a stored name.
struct DialogTest : ::testing::Test {
    DataBuffers buffers;
    LoadState load;
    std::vector<int> helpShown;
    SlotChooserItems items{"Loaded Patch    ", "Loaded Multi    ", "Loaded Pattern  "};

    // The name goes in from byte 1 and the other bytes stay zero. It is neither padded nor cut
    // here, so callers pass exactly 16 characters. A failed ASSERT leaves only this helper, not
    // the calling test.
    void namePatch(int bank, int slot, const std::string& name) {
        load.loadedFlags[static_cast<std::size_t>(bank)] = true;
        PatchImage patch{};
        std::copy(name.begin(), name.end(), patch.begin() + 1);
        ASSERT_TRUE(setBankPatch(buffers, load, bank, slot, patch));
    }
    void nameMulti(int bank, int slot, const std::string& name) {
        load.loadedFlags[static_cast<std::size_t>(bank)] = true;
        MultiImage multi{};
        std::copy(name.begin(), name.end(), multi.begin() + 1);
        ASSERT_TRUE(setBankMulti(buffers, load, bank, slot, multi));
    }
    // Patterns have a single bank, hence one fixed flag and no bank argument. `slot` counts from
    // the start of that bank, so the first user pattern is slot 5 and the last is 19.
    void namePattern(int slot, const std::string& name) {
        load.loadedFlags[kindArpBank] = true;
        ArpImage pattern{};
        std::copy(name.begin(), name.end(), pattern.begin() + 1);
        ASSERT_TRUE(setBankPattern(buffers, load, slot, pattern));
    }

    // Opens the chooser in a mode, runs the action on it while it is shown and
    // gives the result it leaves.
    int run(int mode, SlotChooserStart start, std::function<void(QWidget*)> action) {
        // The action has to be queued before `choose`, which blocks until the form closes. For the
        // same reason each action must end by closing the form, with OK, Cancel or Escape.
        test::whenModal(std::move(action));
        return Dialog::choose(
            buffers, load, [this](int context) { helpShown.push_back(context); }, mode, start,
            items);
    }
};

TEST_F(DialogTest, PatchModeOpensOnTheCurrentSlotAndOkGivesIt) {
    // Start slot 200 lies in bank B: 200 - 128 = 72. The form therefore has to open with Option2
    // checked and 72 in the number box, and OK adds the 128 back.
    namePatch(kindBankB, 72, "Warm Strings    ");
    const int result = run(dialogPutPatch, {200, 0, 5}, [](QWidget* form) {
        EXPECT_EQ(form->windowTitle(), "Put Patch in Bank");
        EXPECT_EQ(text(form, "lblOld"), "Replace old");
        EXPECT_EQ(text(form, "lblCurrent"), "Warm Strings    ");
        EXPECT_EQ(text(form, "lblWith"), "with new");
        EXPECT_EQ(text(form, "lblReplacement"), "Loaded Patch    ");
        EXPECT_TRUE(control<QRadioButton>(form, "Option2")->isChecked());
        EXPECT_EQ(control<QLineEdit>(form, "txtNum")->text(), "72");
        EXPECT_FALSE(control<QGroupBox>(form, "fraOptAB")->isHidden());
        EXPECT_FALSE(control<QGroupBox>(form, "fraOptNum")->isHidden());
        EXPECT_TRUE(control<QComboBox>(form, "cmbTextChoice")->isHidden());
        EXPECT_EQ(control<UpDown>(form, "updNum")->maximum(), 127);
        click(form, "OKButton");
    });
    EXPECT_EQ(result, 200);
}

// A number beyond the range is written back as the bound; a text within it
// stays as typed and reads as its rounded leading number.
TEST_F(DialogTest, TypedNumbersAreHeldToTheBank) {
    struct Case {
        const char* typed;
        bool bankB;
        const char* left;
        int result;
    };
    // In bank B the result is the number plus 128: 300 is held to 127 and gives 255, while 12.5
    // rounds to 12 and gives 140. Text with no leading number, such as "x9", counts as 0 but is
    // left in the box.
    const Case cases[] = {
        {"300", false, "127", 127}, {"300", true, "127", 255},   {"-5", false, "0", 0},
        {"", false, "0", 0},        {"12.5", true, "12.5", 140}, {"x9", false, "x9", 0},
    };
    for (const Case& c : cases) {
        const int result = run(dialogPutPatch, {10, 0, 5}, [&c](QWidget* form) {
            click(form, c.bankB ? "Option2" : "Option1");
            typeNumber(form, QString::fromLatin1(c.typed));
            // For empty text only the result is checked, not what the box shows afterwards.
            if (c.typed[0] != '\0') {
                EXPECT_EQ(control<QLineEdit>(form, "txtNum")->text(), c.left) << c.typed;
            }
            click(form, "OKButton");
        });
        EXPECT_EQ(result, c.result) << c.typed;
    }
}

TEST_F(DialogTest, CancelGivesMinusOneWhateverWasChosen) {
    // With OK these choices would give 128 + 44 = 172, and the start slot was 3. The -1 can be
    // confused with neither, since slots count from 0.
    const int result = run(dialogPutPatch, {3, 0, 5}, [](QWidget* form) {
        click(form, "Option2");
        typeNumber(form, "44");
        click(form, "CancelButton");
    });
    EXPECT_EQ(result, -1);
}

TEST_F(DialogTest, MultisetModeSwitchesBanks) {
    // The same number is named differently in each bank, so the label reveals which bank was read
    // after the switch. A multi bank has 16 slots, so number 3 in bank B comes back as 16 + 3 =
    // 19.
    nameMulti(kindMultiBankA, 3, "Multi A three   ");
    nameMulti(kindMultiBankB, 3, "Multi B three   ");
    const int result = run(dialogPutMultiset, {0, 3, 5}, [](QWidget* form) {
        EXPECT_EQ(form->windowTitle(), "Put Multiset in Multi Bank");
        EXPECT_EQ(text(form, "lblCurrent"), "Multi A three   ");
        EXPECT_EQ(text(form, "lblReplacement"), "Loaded Multi    ");
        EXPECT_EQ(control<UpDown>(form, "updNum")->maximum(), 15);
        click(form, "Option2");
        EXPECT_EQ(text(form, "lblCurrent"), "Multi B three   ");
        click(form, "OKButton");
    });
    EXPECT_EQ(result, 19);
}

TEST_F(DialogTest, PatternModeOffersTheUserPatterns) {
    namePattern(19, "Last Pattern    ");
    // Start slot 2 lies below the user patterns, which begin at 5, so the list opens on its first
    // entry, U1-1. List index 14 stands for slot 5 + 14 = 19, the one named above.
    const int result = run(dialogPutPattern, {0, 0, 2}, [](QWidget* form) {
        EXPECT_EQ(form->windowTitle(), "Put Pattern in Arpeggiator Bank");
        EXPECT_TRUE(control<QGroupBox>(form, "fraOptAB")->isHidden());
        auto* list = control<QComboBox>(form, "cmbTextChoice");
        EXPECT_FALSE(list->isHidden());
        ASSERT_EQ(list->count(), 15);
        EXPECT_EQ(list->itemText(0), "U1-1");
        EXPECT_EQ(list->itemText(14), "U3-5");
        EXPECT_EQ(list->currentText(), "U1-1");
        EXPECT_EQ(text(form, "lblOld"), "Replace old");
        EXPECT_EQ(text(form, "lblWith"), "with new");
        EXPECT_EQ(text(form, "lblReplacement"), "Loaded Pattern  ");
        list->setCurrentIndex(14);
        // setCurrentIndex does not emit `activated`, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to make the form update its label.
        emit list->activated(14);
        EXPECT_EQ(text(form, "lblCurrent"), "Last Pattern    ");
        click(form, "OKButton");
    });
    EXPECT_EQ(result, 19);
}

TEST_F(DialogTest, PatternTypedInsteadOfChosenGivesTheFirst) {
    // Slot 12 is list index 7. With five entries to a group, that is the third of the second
    // group, U2-3. Text matching no entry gives slot 5, the first user pattern, and not the 12 the
    // form opened on.
    const int result = run(dialogPutPattern, {0, 0, 12}, [](QWidget* form) {
        auto* list = control<QComboBox>(form, "cmbTextChoice");
        EXPECT_EQ(list->currentText(), "U2-3");
        list->setEditText("hello");
        click(form, "OKButton");
    });
    EXPECT_EQ(result, 5);
}

TEST_F(DialogTest, BankModesAskBeforeOverwritingALoadedBank) {
    struct Case {
        bool aLoaded;
        bool bLoaded;
        bool opensOnB;
        const char* opening;
        const char* afterSwitch;
        int result;
    };
    // With both banks loaded the form opens on B; in the two rows where A is not loaded it opens
    // on A. The result names the bank finally chosen, 2 for A and 3 for B, and the question
    // appears only while the chosen bank is loaded.
    const Case cases[] = {
        {true, true, true, "Overwrite loaded bank?", "Overwrite loaded bank?", 2},
        {false, true, false, "", "Overwrite loaded bank?", 3},
        {false, false, false, "", "", 3},
    };
    for (int mode : {dialogRandomBank, dialogSpreadBank}) {
        for (const Case& c : cases) {
            // Resetting the whole state keeps anything an earlier row or mode left behind out of
            // this one.
            load = {};
            load.loadedFlags[kindBankA] = c.aLoaded;
            load.loadedFlags[kindBankB] = c.bLoaded;
            const int result = run(mode, {}, [&c, mode](QWidget* form) {
                EXPECT_EQ(form->windowTitle(), mode == dialogRandomBank
                                                   ? "New Bank - 128 Random Patches"
                                                   : "New Bank - 128 Patch Spread");
                EXPECT_EQ(text(form, "lblOld"), "Select Bank");
                EXPECT_EQ(text(form, "lblCurrent"), "");
                EXPECT_EQ(text(form, "lblReplacement"), "");
                EXPECT_TRUE(control<QGroupBox>(form, "fraOptNum")->isHidden());
                EXPECT_EQ(control<QRadioButton>(form, "Option2")->isChecked(), c.opensOnB);
                EXPECT_EQ(text(form, "lblWith"), c.opening);
                // Picks the bank the form did not open on, so the question is seen to follow the
                // choice and not just the opening state.
                click(form, c.opensOnB ? "Option1" : "Option2");
                EXPECT_EQ(text(form, "lblWith"), c.afterSwitch);
                click(form, "OKButton");
            });
            EXPECT_EQ(result, c.result) << mode;
        }
    }
}

// What a label paints fits its width and reads from the start: the whole
// text, or (with `whole` false) its beginning ended by an ellipsis.
void expectReadable(QWidget* form, const char* name, bool whole = true) {
    auto* label = qobject_cast<FitLabel*>(control<QLabel>(form, name));
    ASSERT_NE(label, nullptr) << name;
    // The line carries its own font, and the width is measured with that one, since the label may
    // paint in a different font from the one it was given.
    const FittedLine line = label->shownLine();
    EXPECT_LE(QFontMetrics(line.font).horizontalAdvance(line.text), label->textWidth()) << name;
    if (whole) {
        EXPECT_EQ(line.text, label->text()) << name;
    } else {
        ASSERT_TRUE(line.text.endsWith(QChar(0x2026))) << name;
        // The ellipsis is a single QChar, so chopping one character leaves the part of the name
        // that is really shown, which must be its beginning.
        EXPECT_TRUE(label->text().startsWith(line.text.chopped(1))) << name;
    }
}

// The question about a loaded bank stays whole in its label's fixed width,
// whatever the desktop's font; the widest names read from their start.
TEST_F(DialogTest, TheQuestionAndNamesAreShownWhole) {
    // Both banks are loaded so that the question is there as soon as the form opens, whichever
    // bank it opens on.
    load.loadedFlags[kindBankA] = true;
    load.loadedFlags[kindBankB] = true;
    run(dialogRandomBank, {}, [](QWidget* form) {
        ASSERT_EQ(text(form, "lblWith"), "Overwrite loaded bank?");
        expectReadable(form, "lblWith");
        expectReadable(form, "lblOld");
        click(form, "CancelButton");
    });
    // Sixteen of the widest letters are meant not to fit, so these checks demand a shortened line
    // ending in an ellipsis.
    namePatch(kindBankA, 0, "MMMMMMMMMMMMMMMM");
    items.patchName = "WWWWWWWWWWWWWWWW";
    run(dialogPutPatch, {0, 0, 5}, [](QWidget* form) {
        ASSERT_EQ(text(form, "lblCurrent"), "MMMMMMMMMMMMMMMM");
        expectReadable(form, "lblCurrent", false);
        ASSERT_EQ(text(form, "lblReplacement"), "WWWWWWWWWWWWWWWW");
        expectReadable(form, "lblReplacement", false);
        click(form, "CancelButton");
    });
}

TEST_F(DialogTest, HelpShowsTheTopicOfTheModeAndLeavesItOpen) {
    const std::pair<int, int> cases[] = {{1, 140}, {2, 145}, {3, 150}, {4, 245}, {5, 260}};
    for (const auto& [mode, context] : cases) {
        // Without the clear, topics from earlier modes would remain. Comparing with a one-element
        // vector also proves that one click reports the topic exactly once.
        helpShown.clear();
        const int result = run(mode, {0, 0, 5}, [](QWidget* form) {
            click(form, "cmdHelp");
            EXPECT_TRUE(form->isVisible());
            click(form, "CancelButton");
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(helpShown, std::vector<int>{context}) << mode;
    }
}

// The colours a label takes from a scheme code.
std::pair<QColor, QColor> schemeOf(int scheme) {
    // The expected colours come from the same function applied to a plain label, so the tests hold
    // no colour values of their own.
    QLabel reference;
    setColourScheme(&reference, scheme);
    return {reference.palette().color(QPalette::Window),
            reference.palette().color(QPalette::WindowText)};
}

std::pair<QColor, QColor> coloursOf(QWidget* form, const char* name) {
    const QPalette pal = control<QLabel>(form, name)->palette();
    return {pal.color(QPalette::Window), pal.color(QPalette::WindowText)};
}

TEST_F(DialogTest, SlotAndReplacementNamesTakeTheirColours) {
    for (int mode : {dialogPutPatch, dialogPutMultiset, dialogPutPattern}) {
        // No slot is filled here, so the colours must be in place even without a stored name to
        // show.
        run(mode, {0, 0, 5}, [](QWidget* form) {
            EXPECT_EQ(coloursOf(form, "lblCurrent"), schemeOf(schemeBankPatch));
            EXPECT_EQ(coloursOf(form, "lblReplacement"), schemeOf(schemeLoaded));
            click(form, "OKButton");
        });
    }
}

TEST_F(DialogTest, ArrowsStepTheNumberWithinTheBank) {
    namePatch(kindBankA, 127, "Top Patch       ");
    // One step from 126 reaches 127, the last number of the bank. The second step must stay there,
    // neither wrapping to 0 nor running on into bank B.
    const int result = run(dialogPutPatch, {126, 0, 5}, [](QWidget* form) {
        auto* arrows = control<UpDown>(form, "updNum");
        arrows->step(1);
        EXPECT_EQ(control<QLineEdit>(form, "txtNum")->text(), "127");
        EXPECT_EQ(text(form, "lblCurrent"), "Top Patch       ");
        arrows->step(1);
        EXPECT_EQ(control<QLineEdit>(form, "txtNum")->text(), "127");
        click(form, "OKButton");
    });
    EXPECT_EQ(result, 127);
}

TEST_F(DialogTest, EscapeCancels) {
    // Multi slot 20 would be number 4 of bank B, so the -1 clearly comes from Escape and not from
    // the start slot.
    const int result = run(dialogPutMultiset, {0, 20, 5},
                           [](QWidget* form) { QTest::keyClick(form, Qt::Key_Escape); });
    EXPECT_EQ(result, -1);
}

TEST_F(DialogTest, NoModeOnlySetsTheMode) {
    Dialog dialog(buffers, load, [this](int context) { helpShown.push_back(context); });
    // Mode 9 is none of the five modes with a help topic. Setup still records it and the fixed
    // captions stand, but Help has nothing to report. The form is never shown, so no modal action
    // is needed.
    dialog.doSetup(9, {}, items);
    EXPECT_EQ(dialog.dialogMode, 9);
    EXPECT_EQ(dialog.lblOld->text(), "Replace old");
    EXPECT_EQ(dialog.lblWith->text(), "with new");
    dialog.cmdHelp->click();
    EXPECT_TRUE(helpShown.empty());
}

} // namespace
} // namespace tw
