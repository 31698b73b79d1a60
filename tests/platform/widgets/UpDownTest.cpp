/*
 * Checks a stepping control at the ends of its range, with and without wrapping, and that new
 * values are signalled and written to an attached line edit.
 */
#include "platform/widgets/UpDown.h"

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

} // namespace
} // namespace tw
