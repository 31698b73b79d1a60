/*
 * Drives the message box in two ways: through QtUi::messageBox, which returns once the box is
 * answered, and by building a SystemMessageBox directly and reading its child widgets by object
 * name. Where a box runs modally, the callback goes to whenModal before the call that opens the
 * box, because the statements after that call wait until the box closes. The callback clicks or
 * presses a key, and the returned code is checked afterwards. Two parameterised suites cover the
 * button sets and the Escape key.
 */
#include "platform/widgets/SystemMessageBox.h"
#include "ModalDriver.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/QtUi.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::whenModal;

// Both tests that go through QtUi take the help file from here, so they look at the same pages.
std::filesystem::path shippedHelpFile() {
    return std::filesystem::path(TONEWRIGHT_SOURCE_DATA_DIR) / helpFileName;
}

// One answer button of one set: the object name it is found by and the code messageBox must return
// after a click on it. A name recurs across sets, as cmdCancel does in three of them, and must
// give the same code each time.
struct ButtonCase {
    MsgButtons buttons;
    const char* name;
    int code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints it instead of the raw
// bytes of the struct. The set number tells cmdOK of OK from cmdOK of OKCancel.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name << " of set " << int(c.buttons);
}

class AnswerButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(AnswerButtons, CloseTheBoxAndReturnTheirCode) {
    QtUi ui;
    ui.setHelpFile(shippedHelpFile());
    const ButtonCase& c = GetParam();
    // Has to be registered first, since messageBox does not return until this click has closed the
    // box.
    whenModal([&](QWidget* box) {
        auto* button = box->findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(ui.messageBox(makeBox("Load Patch", "Problem loading patch file", MsgIcon::Critical,
                                    c.buttons, 65)),
              c.code);
}

// Six sets with 1, 2, 2, 3, 3 and 2 answers make 13 cases. A new set or button needs its own rows
// here.
INSTANTIATE_TEST_SUITE_P(
    Sets, AnswerButtons,
    ::testing::Values(ButtonCase{MsgButtons::OK, "cmdOK", resultOK},
                      ButtonCase{MsgButtons::OKCancel, "cmdOK", resultOK},
                      ButtonCase{MsgButtons::OKCancel, "cmdCancel", resultCancel},
                      ButtonCase{MsgButtons::YesNo, "cmdYes", resultYes},
                      ButtonCase{MsgButtons::YesNo, "cmdNo", resultNo},
                      ButtonCase{MsgButtons::YesNoCancel, "cmdYes", resultYes},
                      ButtonCase{MsgButtons::YesNoCancel, "cmdNo", resultNo},
                      ButtonCase{MsgButtons::YesNoCancel, "cmdCancel", resultCancel},
                      ButtonCase{MsgButtons::AbortRetryIgnore, "cmdAbort", resultAbort},
                      ButtonCase{MsgButtons::AbortRetryIgnore, "cmdRetry", resultRetry},
                      ButtonCase{MsgButtons::AbortRetryIgnore, "cmdIgnore", resultIgnore},
                      ButtonCase{MsgButtons::RetryCancel, "cmdRetry", resultRetry},
                      ButtonCase{MsgButtons::RetryCancel, "cmdCancel", resultCancel}));

TEST(SystemMessageBox, HelpShowsTheTopicAndLeavesTheBoxOpen) {
    QtUi ui;
    ui.setHelpFile(shippedHelpFile());
    // Starts false, so the test also fails if the callback does not run.
    bool stayedOpen = false;
    QString topic;
    whenModal([&](QWidget* box) {
        auto* help = box->findChild<QPushButton*>(QStringLiteral("cmdHelp"));
        ASSERT_NE(help, nullptr);
        QTest::mouseClick(help, Qt::LeftButton);
        // The second click shows that Help still works after the help window has come up.
        QTest::mouseClick(help, Qt::LeftButton);
        // Being visible is not enough: the box must also still be the active modal widget, or the
        // user could read the help but not answer.
        stayedOpen = box->isVisible() && QApplication::activeModalWidget() == box;
        topic = ui.helpWindow()->browser()->source().fileName();
        // Help gives no answer, so another button has to end the modal call.
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdNo")), Qt::LeftButton);
    });
    // The last argument, 225, picks the help topic; the page expected for it is rearranging.html.
    int answer = ui.messageBox(makeBox("Swap banks",
                                       "This will change bank status for saving and sending. "
                                       "Is this OK?",
                                       MsgIcon::Question, MsgButtons::YesNo, 225));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(topic, QStringLiteral("rearranging.html"));
    EXPECT_TRUE(ui.helpWindow()->isVisible());
    EXPECT_EQ(answer, resultNo);
}

TEST(SystemMessageBox, ShowsTitleTextAndIconAndNoHelpWithoutAContext) {
    // No button set and no help context are passed, so the defaults of makeBox apply: a single OK
    // button and no Help button.
    MessageBoxSpec spec = makeBox("Problem reading system settings",
                                  "Please check that file Z1set.dat is in Tonewright directory",
                                  MsgIcon::Exclamation);
    SystemMessageBox box(spec, nullptr);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Problem reading system settings"));
    auto* text = box.findChild<QLabel*>(QStringLiteral("lblMessage"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(),
              QStringLiteral("Please check that file Z1set.dat is in Tonewright directory"));
    EXPECT_NE(box.findChild<QLabel*>(QStringLiteral("picIcon")), nullptr);
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdHelp")), nullptr);
    // Stops the test on a wrong size, because element 0 is read next.
    ASSERT_EQ(box.answerButtons().size(), 1u);
    EXPECT_EQ(box.answerButtons()[0]->objectName(), QStringLiteral("cmdOK"));
}

TEST(SystemMessageBox, KeepsTextAsPlainBytesAndBreaksLinesAtCrLf) {
    // "Save ... first?" has no icon; names are Latin-1 bytes, never markup.
    MessageBoxSpec spec = makeBox("Exit Tonewright", "Save <Init\xE9> first?\r\nSecond line",
                                  MsgIcon::None, MsgButtons::YesNoCancel);
    SystemMessageBox box(spec, nullptr);
    auto* text = box.findChild<QLabel*>(QStringLiteral("lblMessage"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    // CR LF arrives as a single LF. The angle brackets must survive as characters; as rich text,
    // the part between them would be taken for a tag and vanish.
    EXPECT_EQ(text->text(), QString::fromLatin1("Save <Init\xE9> first?\nSecond line"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("picIcon")), nullptr);
}

TEST(SystemMessageBox, TheDefaultButtonIsTheChosenOne) {
    MessageBoxSpec spec = makeBox("Send bank", "Replace bank A in Korg Z1. Are you sure?",
                                  MsgIcon::Question, MsgButtons::YesNo);
    // In a Yes/No set the second button is No, so Enter alone does not confirm the replacement.
    spec.defaultButton = MsgDefault::Second;
    SystemMessageBox box(spec, nullptr);
    EXPECT_FALSE(box.findChild<QPushButton*>(QStringLiteral("cmdYes"))->isDefault());
    EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("cmdNo"))->isDefault());
}

struct EscapeCase {
    MsgButtons buttons;
    int code; // 0: Esc leaves the box open
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << "set " << int(c.buttons);
}

class EscapeKey : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeKey, AnswersCancelOrTheOnlyOKOrNothing) {
    SystemMessageBox box(makeBox("Title", "Text", MsgIcon::Information, GetParam().buttons),
                         nullptr);
    bool stayedOpen = false;
    whenModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        stayedOpen = modal->isVisible();
        // A set without a way to cancel ignores Escape, and exec would then wait forever. Closing
        // with 0 ends it and also yields the code that such a case expects.
        if (stayedOpen) {
            box.done(0);
        }
    });
    int answer = box.exec();
    // For YesNo the code is 0, so the box must have stayed open; for OKCancel it is resultCancel,
    // so Escape itself must have closed it.
    EXPECT_EQ(stayedOpen, GetParam().code == 0);
    EXPECT_EQ(answer, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Sets, EscapeKey,
                         ::testing::Values(EscapeCase{MsgButtons::OK, resultOK},
                                           EscapeCase{MsgButtons::OKCancel, resultCancel},
                                           EscapeCase{MsgButtons::YesNoCancel, resultCancel},
                                           EscapeCase{MsgButtons::YesNo, 0},
                                           EscapeCase{MsgButtons::AbortRetryIgnore, 0}));

} // namespace
} // namespace tw
