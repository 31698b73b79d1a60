#include "platform/widgets/Application.h"

#include "ScriptedUi.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TW_LEAK_CHECKS 1
#endif

namespace tw {
namespace {

// Qt's widget code is built without exceptions: a command that throws from a
// click or a menu skips the clean-up of the Qt frames between it and the
// application (a few bytes of the event that ran it stay allocated). That is
// the price of surviving the failure; the leak checker would count it, so
// these two run in the plain build only. A timed step throws through Qt's
// core alone and is checked in both.
#ifdef TW_LEAK_CHECKS
#define SKIP_UNDER_LEAK_CHECKS() GTEST_SKIP() << "Qt's widget frames leak when unwound"
#else
#define SKIP_UNDER_LEAK_CHECKS() (void)0
#endif

struct ApplicationTest : ::testing::Test {
    ApplicationTest() { app()->setUi(&ui); }
    ~ApplicationTest() override { app()->setUi(nullptr); }
    static Application* app() { return static_cast<Application*>(QCoreApplication::instance()); }
    test::ScriptedUi ui;
};

TEST_F(ApplicationTest, IsTheProgramsOwnApplication) {
    ASSERT_NE(dynamic_cast<Application*>(QCoreApplication::instance()), nullptr);
}

TEST_F(ApplicationTest, AButtonsCommandThatThrowsIsReportedAndTheProgramGoesOn) {
    SKIP_UNDER_LEAK_CHECKS();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tonewright Settings"));
    QPushButton failing(QStringLiteral("&Save..."), &window);
    QPushButton working(QStringLiteral("Apply"), &window);
    working.move(0, 40);
    int applied = 0;
    QObject::connect(&failing, &QPushButton::clicked, [] { throw std::bad_alloc(); });
    QObject::connect(&working, &QPushButton::clicked, [&] { ++applied; });
    window.show();

    QTest::mouseClick(&failing, Qt::LeftButton);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Save");
    EXPECT_EQ(boxes[0].text.rfind("Problem ", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, MsgIcon::Critical);

    // Still alive: the next command runs as usual.
    QTest::mouseClick(&working, Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(ApplicationTest, AMenuCommandThatThrowsCarriesTheCommandsTitle) {
    SKIP_UNDER_LEAK_CHECKS();
    QMenu menu;
    QAction* save = menu.addAction(QStringLiteral("Save &Bank...\tCtrl+B"));
    QObject::connect(save, &QAction::triggered, [] {
        throw std::filesystem::filesystem_error("cannot save", std::error_code());
    });
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(save);
    QTest::keyClick(&menu, Qt::Key_Return);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Save Bank");
    EXPECT_NE(boxes[0].text.find("cannot save"), std::string::npos) << boxes[0].text;
}

TEST_F(ApplicationTest, ATimedStepThatThrowsIsReportedUnderTheProgramsTitle) {
    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("lost"); });
    QTimer::singleShot(0, [&] { later = true; });
    QTest::qWait(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Tonewright 2004");
    EXPECT_TRUE(later);
}

TEST_F(ApplicationTest, ACommandRunLaterForAButtonCarriesTheButtonsTitle) {
    QPushButton button(QStringLiteral("Send &Bank"));
    QObject::connect(
        &button, &QPushButton::clicked, &button, [] { throw std::bad_alloc(); },
        Qt::QueuedConnection);
    button.click();
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Send Bank");
}

TEST_F(ApplicationTest, NoDisplayNameIsAddedToTheWindowsTitles) {
    // Qt appends an application display name, once one is set, to the title
    // every window shows; unset, it is the plain application name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("tonewright"));
}

} // namespace
} // namespace tw
