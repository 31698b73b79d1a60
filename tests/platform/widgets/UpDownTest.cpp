#include "platform/widgets/UpDown.h"

#include "ModalBoxes.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

struct StepCase {
    bool wrap;
    int from;
    int direction;
    int to;
};

class UpDownStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(UpDownStepTest, StepsWithinTheRangeOrWrap) {
    const StepCase& c = GetParam();
    UpDown upDown;
    upDown.setRange(0, 8);
    upDown.setWrapping(c.wrap);
    upDown.setValue(c.from);
    upDown.step(c.direction);
    EXPECT_EQ(upDown.value(), c.to);
}

// In 0..8 a step up from 8 stays at 8, or goes to 0 when wrapping.
INSTANTIATE_TEST_SUITE_P(Ends, UpDownStepTest,
                         ::testing::Values(StepCase{false, 8, 1, 8}, StepCase{false, 0, -1, 0},
                                           StepCase{true, 8, 1, 0}, StepCase{true, 0, -1, 8},
                                           StepCase{true, 4, 1, 5}, StepCase{true, 4, -1, 3}));

TEST(UpDownTest, EveryNewValueIsSignalledAndWrittenToTheBuddy) {
    UpDown upDown;
    QLineEdit buddy;
    upDown.setBuddy(&buddy);
    upDown.setRange(1, 50);
    upDown.setWrapping(true);
    QSignalSpy spy(&upDown, &UpDown::valueChanged);
    upDown.setValue(50);
    buddy.setText("50");
    upDown.step(1);
    // One signal comes from setValue(50) and one from the step that wraps 50 to 1; setting the
    // buddy's text to the value it already stands for adds none.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
    EXPECT_EQ(buddy.text(), "1");
}

// Longer than the pause before a held arrow repeats and several of its
// repeats: what a held press does by then, it does by itself.
constexpr int repeatsWait = 1000;

// An up-down in a window of its own, pressed as the window system delivers it.
struct HeldArrow : ::testing::Test {
    QWidget window;
    UpDown* upDown = new UpDown(&window);

    HeldArrow() {
        upDown->setGeometry(10, 10, 17, 19);
        upDown->setRange(0, 99);
        upDown->setValue(50);
        window.resize(60, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QPoint arrow(int direction) const {
        return {upDown->width() / 2, direction > 0 ? 2 : upDown->height() - 3};
    }
};

TEST_F(HeldArrow, GoesOnSteppingUntilReleased) {
    for (int direction : {1, -1}) {
        upDown->setValue(50);
        test::press(upDown, Qt::LeftButton, {}, arrow(direction));
        EXPECT_EQ(upDown->value(), 50 + direction);
        QTRY_VERIFY_WITH_TIMEOUT((upDown->value() - 50) * direction >= 4, 5000);
        test::release(upDown, Qt::LeftButton, {}, arrow(direction));
        const int released = upDown->value();
        QTest::qWait(repeatsWait);
        EXPECT_EQ(upDown->value(), released);
    }
}

// The new value is refused with a box, as a row that cannot be changed does,
// and set back; the box is answered while the button is still down.
TEST_F(HeldArrow, ABoxOpenedByAStepEndsThePress) {
    int boxes = 0;
    QObject::connect(upDown, &UpDown::valueChanged, upDown, [&](int value) {
        if (value == 50) {
            return;
        }
        ++boxes;
        test::answerModalBox(makeBox("Tonewright", "Sorry", MsgIcon::Information), &window);
        upDown->setValue(50);
    });
    for (int direction : {1, -1}) {
        boxes = 0;
        test::press(upDown, Qt::LeftButton, {}, arrow(direction));
        EXPECT_EQ(boxes, 1);
        QTest::qWait(repeatsWait);
        EXPECT_EQ(boxes, 1) << "the held arrow stepped on behind the box";
        test::release(upDown, Qt::LeftButton, {}, arrow(direction));
        QTest::qWait(repeatsWait);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(upDown->value(), 50);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
} // namespace tw
