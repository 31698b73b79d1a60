/*
 * Drives the message box and the About dialog by pressing their buttons and reading what they
 * show. exec() blocks until the dialog closes, so a handler is given to whenModal beforehand and
 * presses the button while the dialog is up; the outcome is checked once exec() returns. Tests of
 * captions and visibility can skip exec() and read the widgets straight after setUp. Boxes raised
 * by the About dialog go to a scripted ui that records them.
 */
#include "tools/forms/MessageBox.h"
#include "tools/forms/frmAbout.h"

#include "editor/forms/frmMain.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"
#include "startup/Startup.h"

#include "../../platform/widgets/ModalDriver.h"
#include "ScriptedUi.h"
#include "TempDir.h"
#include "TestProgram.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace tw {
namespace {

// findChild goes by objectName, so the names used in the tests must match those set in the
// dialogs. A missing button fails the test under its name, but the null pointer is still returned.
QPushButton* button(QWidget* box, const char* name) {
    auto* b = box->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(b) << name;
    return b;
}

struct Answer {
    int mode;
    const char* press;
    int code;
};

TEST(OwnMessageBox, EachModeAnswersWithItsButtonsCodes) {
    // The same button answers differently by mode: cmdYesOrOK gives 6 for Yes but 1 for OK, and
    // cmdNoOrOK gives 7 for No but 1 for OK. The last row uses 7, a mode number outside the named
    // ones, which behaves like plain OK.
    const Answer answers[] = {
        {messageBoxYesNoCancel, "cmdYesOrOK", 6},
        {messageBoxYesNoCancel, "cmdNoOrOK", 7},
        {messageBoxYesNoCancel, "cmdCancel", 2},
        {messageBoxOKCancel, "cmdYesOrOK", 1},
        {messageBoxOKCancel, "cmdCancel", 2},
        {messageBoxOK, "cmdNoOrOK", 1},
        {7, "cmdNoOrOK", 1},
    };
    for (const Answer& a : answers) {
        MessageBox box(nullptr);
        box.setUp("Remap the multisets?", a.mode, "Create Remap");
        test::whenModal([&](QWidget* modal) { button(modal, a.press)->click(); });
        box.exec();
        EXPECT_EQ(box.returnValue, a.code) << a.mode << " " << a.press;
    }
}

TEST(OwnMessageBox, ButtonCaptionsAndPlacesByMode) {
    MessageBox box(nullptr);
    box.setUp("x", messageBoxOK, "t");
    // The box is never shown here, so isVisible() would be false for its children whatever the
    // mode. isVisibleTo(&box) tells whether a button would appear if the box did.
    EXPECT_FALSE(box.cmdYesOrOK->isVisibleTo(&box));
    EXPECT_TRUE(box.cmdNoOrOK->isVisibleTo(&box));
    EXPECT_EQ(box.cmdNoOrOK->text(), QStringLiteral("OK"));
    EXPECT_FALSE(box.cmdCancel->isVisibleTo(&box));
    EXPECT_TRUE(box.cmdHelp->isVisibleTo(&box));
    EXPECT_TRUE(box.cmdNoOrOK->isDefault());

    // The same box is set up again, so setUp has to undo the earlier mode: cmdYesOrOK must come
    // back and cmdNoOrOK must go.
    box.setUp("x", messageBoxOKCancel, "t");
    EXPECT_EQ(box.cmdYesOrOK->text(), QStringLiteral("OK"));
    EXPECT_FALSE(box.cmdNoOrOK->isVisibleTo(&box));
    EXPECT_TRUE(box.cmdYesOrOK->isDefault());

    box.setUp("first line\r\nsecond line", messageBoxYesNoCancel, "Create Remap");
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Create Remap"));
    // A CR LF pair has to become one line feed in the label.
    EXPECT_EQ(box.lblMessage->text(), QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(box.cmdYesOrOK->text(), QStringLiteral("Yes"));
    EXPECT_EQ(box.cmdNoOrOK->text(), QStringLiteral("No"));
}

TEST(OwnMessageBox, HelpShowsTopic220AndTheQuestionStaysOpen) {
    std::vector<int> shown;
    MessageBox box([&](int context) { shown.push_back(context); });
    box.setUp("Go on?", messageBoxYesNoCancel, "Create Remap");
    test::whenModal([&](QWidget* modal) {
        // Help must report its topic without ending the modal loop, so the box is still visible
        // afterwards and the No press supplies the code, 7.
        button(modal, "cmdHelp")->click();
        EXPECT_TRUE(modal->isVisible());
        button(modal, "cmdNoOrOK")->click();
    });
    box.exec();
    EXPECT_EQ(shown, std::vector<int>{220});
    EXPECT_EQ(box.returnValue, 7);
}

struct AboutTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
};

TEST_F(AboutTest, ShowsTitleVersionAndNoticeAndClosesOnOK) {
    frmAbout about(ui);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tonewright 2004"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Tonewright 2004"));
    // The prefix alone is checked, so a new version number does not break the test.
    EXPECT_TRUE(about.lblVersion->text().startsWith(QStringLiteral("Version ")));
    EXPECT_FALSE(about.lblDisclaimer->text().isEmpty());
    test::whenModal([&](QWidget* modal) { button(modal, "cmdOK")->click(); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST_F(AboutTest, ShowsTheProgramsOwnIcon) {
    frmAbout about(ui);
    // QImage comparison also takes the pixel format into account, so both pictures are converted
    // to the same one first.
    const QImage shown =
        about.picIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn =
        QImage(QString::fromStdString(
                   (std::filesystem::path(TONEWRIGHT_SOURCE_DATA_DIR) / "icons/tonewright-48.png")
                       .string()))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A file that cannot be read gives a null image, and two null images compare equal, so the
    // comparison below would prove nothing without this.
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(shown, drawn);
}

TEST_F(AboutTest, SystemInfoStartsTheToolOrSaysItIsUnavailable) {
    frmAbout about(ui);
    std::vector<std::string> started;
    about.findTool = [] { return std::string("/usr/bin/hardinfo"); };
    about.startTool = [&](const std::string& t) {
        started.push_back(t);
        return true;
    };
    about.StartSysInfo();
    EXPECT_EQ(started, std::vector<std::string>{"/usr/bin/hardinfo"});
    EXPECT_TRUE(ui.boxes().empty());

    // startTool would still succeed, so the box that follows comes from the empty path alone.
    about.findTool = [] { return std::string(); };
    about.StartSysInfo();
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(boxes[0].title, "Tonewright 2004");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
}

// Zeros fill the revision up to three digits, so 7 becomes 007, while 1234 is not cut.
TEST(VersionText, TheRevisionHasAtLeastThreeDigits) {
    EXPECT_EQ(fullVersionText(1, 5, 7), "Version 1.5.007");
    EXPECT_EQ(fullVersionText(12, 10, 1234), "Version 12.10.1234");
    EXPECT_EQ(fullVersionText(0, 1, 0), "Version 0.1.000");
}

TEST_F(AboutTest, TheMainWindowsMessageBoxTakesItsCaptionAsTitle) {
    test::TestProgram t;
    frmMain w(t.program);
    // Read while the box is open and compared after showMessageBox has returned 1, the code of its
    // OK button.
    QString title;
    test::whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        EXPECT_FALSE(button(modal, "cmdYesOrOK")->isVisible());
        button(modal, "cmdNoOrOK")->click();
    });
    EXPECT_EQ(w.showMessageBox("Bank maps written."), 1);
    EXPECT_EQ(title, QStringLiteral("Tonewright 2004"));
}

} // namespace
} // namespace tw
