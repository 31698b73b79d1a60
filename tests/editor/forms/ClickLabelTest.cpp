#include "editor/forms/ClickLabel.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ClickLabelTest, ReportsTheReleasedButtonAndALeftClickOnly) {
    ClickLabel label(QStringLiteral("<b>name</b>"), nullptr);
    label.resize(80, 20);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    QSignalSpy released(&label, &ClickLabel::mouseReleased);
    QSignalSpy clicked(&label, &ClickLabel::clicked);
    QTest::mouseClick(&label, Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(clicked.size(), 0);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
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
