// An arrow of a row's up-down held down, pressed through the window as the
// window system delivers it, on both parameter-editing screens. A row that
// cannot be changed refuses the step with one box; the button is still down
// when the box is answered, and nothing may follow by itself. A row that can
// be changed goes on stepping while the arrow is held.

#include "ScreensFixture.h"

#include "editor/FrameRules.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/PatchPage.h"
#include "platform/widgets/UpDown.h"

#include "ModalBoxes.h"
#include "UserInput.h"

#include <QApplication>
#include <QLineEdit>

namespace tw {
namespace {

// Longer than the pause before a held arrow repeats and several of its
// repeats: what a held press does by then, it does by itself.
constexpr int repeatsWait = 1000;

struct ArrowCase {
    const char* what;
    int screen;     // screenPatch or screenMulti
    int subsection; // its position in the screen's table
    int param;      // the row's parameter
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.what;
}

struct HeldArrows : test::ScreensFixture, ::testing::WithParamInterface<ArrowCase> {
    QWidget* page = nullptr;
    int row = -1;

    // Shows the case's subsection in frame 1 and finds the parameter's row.
    void showRow(const ArrowCase& c) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->setUpScreen(c.screen);
        const bool patch = c.screen == screenPatch;
        page = patch ? static_cast<QWidget*>(window->patchPage) : window->multiPage;
        if (patch) {
            window->fraPatchHeaders(1, 0, c.subsection);
        } else {
            window->fraMultiHeaders(1, 0, c.subsection);
        }
        const auto& params = patch ? program.editor.rowParam : program.editor.multiRowParam;
        for (int r = 0; r < 15; ++r) {
            if (params[std::size_t(r)] == c.param) {
                row = r;
            }
        }
        ASSERT_GE(row, 0) << "no row shows parameter " << c.param;
        ASSERT_TRUE(upDown()->isVisible());
        ui.clear();
    }
    UpDown* upDown() { return in<UpDown>(page, QStringLiteral("updParamVal(%1)").arg(row)); }
    QLineEdit* box() { return in<QLineEdit>(page, QStringLiteral("txtParamVal(%1)").arg(row)); }
    QPoint upArrow() { return {upDown()->width() / 2, 2}; }
    std::int16_t current(const ArrowCase& c) {
        return c.screen == screenPatch ? program.values.patchCurrent[std::size_t(c.param)]
                                       : program.values.multiCurrent[std::size_t(c.param)];
    }
    std::int16_t loaded(const ArrowCase& c) {
        return c.screen == screenPatch ? program.values.patchLoaded[std::size_t(c.param)]
                                       : program.values.multiLoaded[std::size_t(c.param)];
    }
};

using HardRowArrows = HeldArrows;

TEST_P(HardRowArrows, OnePressGivesOneBoxAndNothingAfterIt) {
    const ArrowCase& c = GetParam();
    test::showBoxesModally(ui, window.get());
    ASSERT_NO_FATAL_FAILURE(showRow(c));
    const std::int16_t before = current(c);
    const QString shown = QString::number(loaded(c));
    ASSERT_EQ(box()->text(), shown);
    ASSERT_LT(upDown()->value(), upDown()->maximum()) << "the up arrow must have a step to take";

    test::press(upDown(), Qt::LeftButton, {}, upArrow());
    // The box came and was answered inside the press; the button is still down.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, hardRowRefusal);
    QTest::qWait(repeatsWait);
    EXPECT_EQ(ui.boxes().size(), 1u) << "the held arrow stepped on behind the box";
    test::release(upDown(), Qt::LeftButton, {}, upArrow());
    QTest::qWait(repeatsWait);
    EXPECT_EQ(ui.boxes().size(), 1u) << "boxes came after the release";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box()->text(), shown);
    EXPECT_EQ(current(c), before);
}

INSTANTIATE_TEST_SUITE_P(Screens, HardRowArrows,
                         ::testing::Values(ArrowCase{"patch Amp EG reserved", screenPatch, 34, 333},
                                           ArrowCase{"multi timbre 1 MIDI reserved", screenMulti,
                                                     12, 42}));

using FreeRowArrows = HeldArrows;

TEST_P(FreeRowArrows, AHeldArrowGoesOnStepping) {
    const ArrowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(showRow(c));
    const int from = box()->text().toInt();
    ASSERT_LE(from + 4, upDown()->maximum());
    test::press(upDown(), Qt::LeftButton, {}, upArrow());
    EXPECT_EQ(current(c), from + 1);
    QTRY_VERIFY_WITH_TIMEOUT(current(c) >= from + 4, 5000);
    test::release(upDown(), Qt::LeftButton, {}, upArrow());
    const std::int16_t released = current(c);
    QTest::qWait(repeatsWait);
    EXPECT_EQ(current(c), released);
    EXPECT_EQ(box()->text().toInt(), released);
    EXPECT_TRUE(ui.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FreeRowArrows,
    ::testing::Values(ArrowCase{"patch Amp EG Attack Time", screenPatch, 34, 334},
                      ArrowCase{"multi timbre 1 Transpose", screenMulti, 11, 20}));

} // namespace
} // namespace tw
