// The bank grid on its own: made once, cells by name, and what a press, a
// drag and a release on them report.

#include "librarian/forms/BankGrid.h"

#include "UserInput.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

struct BankGridTest : ::testing::Test {
    BankGrid grid;
    BankGridTest() {
        grid.build();
        grid.show();
    }
    QWidget* cell(int i) { return grid.findChild<QWidget*>(QString("lblBkPatch(%1)").arg(i)); }
    // A move with the pressed button held, through the window.
    void move(QWidget* c, QPoint at) { QTest::mouseMove(test::windowOf(c), test::pointIn(c, at)); }
};

TEST_F(BankGridTest, MadeOnceWithEveryCellNamed) {
    // The constructor has already built the grid, so this second call must add no cells; a repeat
    // that did would give 256 children below.
    grid.build();
    EXPECT_EQ(grid.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 128);
    for (int i = 0; i < 128; ++i) {
        ASSERT_NE(cell(i), nullptr) << i;
        EXPECT_EQ(cell(i), grid.cell(i));
    }
    EXPECT_EQ(grid.cell(128), nullptr);
    EXPECT_EQ(BankGrid::cellGeometry(0), QRect(3, 9, 90, 24));
    // Cell 9 is column 1, row 1: (1360 + 50) / 15 = 94 and (365 + 135) / 15 = 33. The offset is
    // added before dividing; adding a rounded width of 90 to the first cell's 3 would give 93.
    EXPECT_EQ(BankGrid::cellGeometry(9), QRect(94, 33, 90, 24));
    EXPECT_EQ(BankGrid::cellGeometry(127),
              QRect((7 * 1360 + 50) / 15, (15 * 365 + 135) / 15, 90, 24));
}

// Any sixteen characters stay readable in a cell: whole in the cell's font or
// a smaller one, or their beginning ended by an ellipsis; never cut at both
// ends.
TEST_F(BankGridTest, WideNamesReadFromTheirStart) {
    BankLabels labels;
    const std::string names[] = {"WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMM", "SYNTH BRASS PAD1",
                                 "Warm Pad        ", "No patch (127)"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        labels.caption[i] = names[i];
    }
    grid.showLabels(labels);
    // The widest names do not fit the cell in its own font.
    ASSERT_GT(QFontMetrics(cell(0)->font()).horizontalAdvance(QString::fromLatin1(names[0])),
              cell(0)->width());
    for (int i = 0; i < int(std::size(names)); ++i) {
        // Names are padded with spaces to sixteen characters, and the padding is not drawn, so the
        // comparison uses the trimmed name.
        const QString name = QString::fromLatin1(names[i]).trimmed();
        const FittedLine line = grid.shownCaption(i);
        // The text must leave two pixels of the cell's width free, measured in the font actually
        // chosen for that line.
        EXPECT_LE(QFontMetrics(line.font).horizontalAdvance(line.text), cell(i)->width() - 2)
            << names[i];
        // 0x2026 is the ellipsis. With it chopped off, the rest must be a prefix of the name;
        // without one, the whole name must be there.
        if (line.text.endsWith(QChar(0x2026))) {
            EXPECT_TRUE(name.startsWith(line.text.chopped(1))) << names[i];
        } else {
            EXPECT_EQ(line.text, name) << names[i];
        }
    }
    EXPECT_EQ(grid.shownCaption(3).text, "Warm Pad");
    // A name that fits keeps the cell's own font; shrinking is only for those that do not.
    EXPECT_EQ(grid.shownCaption(3).font, cell(3)->font());
}

// One press and the two numbers the grid must report for it. Buttons are 1, 2 and 4 for left,
// right and middle; the modifiers are bits, 1 for Shift, 2 for Control and 4 for Alt, so Shift
// with Alt gives 1 + 4 = 5.
struct PressCase {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int vbButton;
    int vbShift;
};

class GridPressTest : public BankGridTest, public ::testing::WithParamInterface<PressCase> {};

// A click and a double click alike report one press, with its button and
// modifiers, and one click: the double click's own release is no second
// click, and the double click no second press.
TEST_P(GridPressTest, PressesReportButtonAndModifiersOnceForAClickOrADoubleClick) {
    const PressCase& c = GetParam();
    for (auto input : {&test::click, &test::doubleClick}) {
        QSignalSpy pressed(&grid, &BankGrid::cellPressed);
        QSignalSpy clicked(&grid, &BankGrid::cellClicked);
        input(cell(17), c.button, c.modifiers, QPoint(5, 5));
        ASSERT_EQ(pressed.count(), 1);
        EXPECT_EQ(pressed.at(0).at(0).toInt(), 17);
        EXPECT_EQ(pressed.at(0).at(1).toInt(), c.vbButton);
        EXPECT_EQ(pressed.at(0).at(2).toInt(), c.vbShift);
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked.at(0).at(0).toInt(), 17);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, GridPressTest,
                         ::testing::Values(PressCase{Qt::LeftButton, Qt::NoModifier, 1, 0},
                                           PressCase{Qt::RightButton, Qt::NoModifier, 2, 0},
                                           PressCase{Qt::MiddleButton, Qt::NoModifier, 4, 0},
                                           PressCase{Qt::LeftButton, Qt::ShiftModifier, 1, 1},
                                           PressCase{Qt::LeftButton, Qt::ControlModifier, 1, 2},
                                           PressCase{Qt::LeftButton, Qt::AltModifier, 1, 4},
                                           PressCase{Qt::LeftButton,
                                                     Qt::ShiftModifier | Qt::AltModifier, 1, 5}));

TEST_F(BankGridTest, AReleaseOffThePressedCellIsNoClick) {
    QSignalSpy clicked(&grid, &BankGrid::cellClicked);
    QSignalSpy hover(&grid, &BankGrid::cellHover);
    QWidget* c = cell(40);
    test::press(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    move(c, QPoint(8, 6));              // still inside: nothing to report
    move(c, QPoint(c->width() + 3, 6)); // over the next cell
    move(c, QPoint(c->width() + 9, 6));
    move(c, QPoint(9, 9));  // back
    move(c, QPoint(9, -4)); // above
    test::release(c, Qt::LeftButton, Qt::NoModifier, QPoint(9, -4));
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_EQ(hover.count(), 3);
    EXPECT_FALSE(hover.at(0).at(1).toBool());
    EXPECT_TRUE(hover.at(1).at(1).toBool());
    EXPECT_FALSE(hover.at(2).at(1).toBool());
}

TEST_F(BankGridTest, ShowLabelsSetsCaptionsAndColours) {
    BankLabels labels;
    labels.caption[3] = "Bright Piano    ";
    labels.scheme[3] = schemeSelected;
    labels.scheme[4] = schemeNotLoaded;
    grid.showLabels(labels);
    // The stored caption keeps its padding, unlike the text that shownCaption returns.
    EXPECT_EQ(grid.caption(3), "Bright Piano    ");
    EXPECT_EQ(grid.scheme(3), schemeSelected);
    EXPECT_EQ(cell(3)->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(cell(3)->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(cell(4)->palette().color(QPalette::Window), QColor(128, 128, 128));
    // Cell 5 was given no scheme, so it shows the colour of a default BankLabels entry.
    EXPECT_EQ(cell(5)->palette().color(QPalette::Window), QColor(192, 192, 0));
}

// A painted cell tells assistive tools its caption, as the label it stands
// for would.
TEST_F(BankGridTest, EachCellIsNamedByItsCaption) {
    BankLabels labels;
    for (int i = 0; i < 128; ++i) {
        labels.caption[static_cast<std::size_t>(i)] = "Patch " + std::to_string(i);
    }
    labels.caption[3] = "Bright Piano    ";
    labels.caption[127] = "Quote\"'s & <b>  ";
    grid.showLabels(labels);
    QAccessibleInterface* gridInterface = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(gridInterface, nullptr);
    ASSERT_EQ(gridInterface->childCount(), 128);
    for (int i = 0; i < 128; ++i) {
        QAccessibleInterface* c = gridInterface->child(i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->object(), cell(i)) << i;
        const QString expected = i == 3     ? QStringLiteral("Bright Piano")
                                 : i == 127 ? QStringLiteral("Quote\"'s & <b>")
                                            : QStringLiteral("Patch %1").arg(i);
        EXPECT_EQ(c->text(QAccessible::Name), expected) << i;
        // Told as a label, which is what it stands for, not as an anonymous
        // area of the window.
        EXPECT_EQ(c->role(), QAccessible::StaticText) << i;
    }
    // A new caption is the new name.
    labels.caption[3] = "Dark Organ";
    grid.showLabels(labels);
    EXPECT_EQ(gridInterface->child(3)->text(QAccessible::Name), QStringLiteral("Dark Organ"));
}

} // namespace
} // namespace tw
