/*
 * Drives a ClickLabel with synthetic mouse and drop events and checks what it reports through its
 * signals, counted with QSignalSpy. The spies are attached before the input is sent, because a spy
 * records nothing emitted earlier. No window is shown.
 */
#include "editor/forms/ClickLabel.h"

#include "UserInput.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ClickLabelTest, ReportsTheReleasedButtonAndALeftClickOnly) {
    // The text carries markup so that the format check below has something to prove: QLabel's
    // default, AutoText, would draw the tags as rich text.
    ClickLabel label(QStringLiteral("<b>name</b>"), nullptr);
    label.resize(80, 20);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    QSignalSpy released(&label, &ClickLabel::mouseReleased);
    QSignalSpy clicked(&label, &ClickLabel::clicked);
    test::click(&label, Qt::RightButton, Qt::ShiftModifier);
    // This is an ASSERT because the next lines index the first recorded signal, which must exist.
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(clicked.size(), 0);
    test::click(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
}

// A double click is one click and a double-click event: the release that
// ends it is neither a second click nor a second release to act on, whatever
// the button.
TEST(ClickLabelTest, ADoubleClickIsOneClickAndOneDoubleClick) {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (Qt::MouseButton button : buttons) {
        // A new label and new spies for each button keep the counts of one pass out of the next.
        ClickLabel label(QStringLiteral("name"), nullptr);
        label.resize(80, 20);
        QSignalSpy released(&label, &ClickLabel::mouseReleased);
        QSignalSpy clicked(&label, &ClickLabel::clicked);
        QSignalSpy doubled(&label, &ClickLabel::doubleClicked);
        test::doubleClick(&label, button, Qt::ShiftModifier);
        EXPECT_EQ(released.size(), 1) << button;
        EXPECT_EQ(clicked.size(), button == Qt::LeftButton ? 1 : 0) << button;
        ASSERT_EQ(doubled.size(), 1) << button;
        EXPECT_EQ(doubled[0][0].value<Qt::MouseButton>(), button);
        // The next click counts again.
        test::click(&label, button);
        // One release from the double click and one from this click make 2; clicked follows with 2
        // for the left button and stays at 0 for the others.
        EXPECT_EQ(released.size(), 2) << button;
        EXPECT_EQ(clicked.size(), button == Qt::LeftButton ? 2 : 0) << button;
    }
}

TEST(ClickLabelTest, TheHighlightIsASingleBorderAndBoldText) {
    ClickLabel label;
    label.setHighlighted(true);
    EXPECT_EQ(label.frameShape(), QFrame::Box);
    EXPECT_TRUE(label.font().bold());
    label.setHighlighted(false);
    EXPECT_EQ(label.frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(label.font().bold());
}

TEST(ClickLabelTest, TakesOnlyTheDropsItIsToldToTake) {
    ClickLabel label;
    label.setAcceptDrops(true);
    QSignalSpy dropped(&label, &ClickLabel::dropped);
    QMimeData wanted;
    wanted.setData("application/x-test", "1");
    QMimeData other;
    other.setText(QStringLiteral("text"));
    // QDropEvent does not own the data, so the caller's QMimeData must outlive the call. The cast
    // is needed because event() is public in QObject but protected in QWidget.
    auto drop = [&label](QMimeData* data) {
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the label, as the drag machinery hands it over.
        static_cast<QObject&>(label).event(&event);
    };
    drop(&wanted); // no rule yet: nothing
    EXPECT_EQ(dropped.size(), 0);
    label.acceptsDrop = [](const QMimeData* d, const QObject*) {
        return d->hasFormat("application/x-test");
    };
    drop(&other);
    EXPECT_EQ(dropped.size(), 0);
    drop(&wanted);
    EXPECT_EQ(dropped.size(), 1);
}

} // namespace
} // namespace tw
