/*
 * Drives an ArpStepEditor through its widgets and checks both the shown state and the pattern
 * array behind it. Each test gets a fresh program whose step s carries values derived from s, so a
 * number found in the wrong place tells which step it came from. Tests may change the pattern or
 * the copy mode first, then build the editor, then act by clicks, keys, typed text or combo
 * signals. Results are read back from labels, boxes, painted pixels, the accessibility tree and
 * the array itself. The last part runs the same double-click check over several step commands.
 */
#include "editor/forms/ArpStepEditor.h"
#include "editor/forms/ToneGrid.h"
#include "editor/forms/fraArpParams.h"
#include "editor/forms/fraArpSteps.h"
#include "platform/widgets/UpDown.h"

#include "ImageColours.h"
#include "TestProgram.h"
#include "UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the global
// namespace beside QRect. With it, a failed comparison of places prints as "80,40 16x13".
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace tw {
namespace {

// Yellow marks the current step's marker and whatever the copy mode has picked out; light orange
// is the resting colour of the step parameter names, while markers and tone numbers rest in the
// button face colour.
const QColor yellow(255, 255, 0);
const QColor lightOrange(255, 192, 128);

// Reads the colour the palette asks for, not what is painted. A test that cares about the screen
// has to grab the widget and look at its pixels.
QColor back(QWidget* w) {
    return w->palette().color(QPalette::Window);
}
QColor face() {
    return QApplication::palette().color(QPalette::Button);
}

using test::hasColour;

// Where the step screen's controls stand, in pixels of the frame fraArpSteps:
// the places are in twips, 15 to a pixel, each at its nearest pixel.
QRect twipsPlace(int left, int top, int width, int height) {
    // Rounds to nearest where integer division would cut off: 1465 twips are 97.67 pixels and give
    // 98, not 97. Edges and sizes are rounded separately.
    auto pixel = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    return {pixel(left), pixel(top), pixel(width), pixel(height)};
}
// Boxes run down a column before moving right: i / 10 is the column (step - 1) and i % 10 the row
// (9 - tone). Box 11 is column 1, row 1: 1465 and 820 twips, so pixel 98,55 with a size of 16x13.
QRect toneBoxPlace(int i) {
    return twipsPlace((i / 10) * 265 + 1200, (i % 10) * 220 + 600, 240, 195);
}

// The four corners and the centre of a place: each is inside it.
std::vector<QPoint> insidePoints(const QRect& r) {
    // QRect's right() and bottom() are left + width - 1 and top + height - 1, so these corners are
    // the last pixels inside, not the first ones beyond.
    return {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()};
}
// The pixels just outside the middle of each edge.
std::vector<QPoint> outsidePoints(const QRect& r) {
    // Columns are 17 or 18 pixels apart with boxes 16 wide, and rows 14 or 15 apart with boxes 13
    // high. One pixel out therefore still lands in the gap, not in a neighbouring box.
    const QPoint c = r.center();
    return {{r.left() - 1, c.y()},
            {r.right() + 1, c.y()},
            {c.x(), r.top() - 1},
            {c.x(), r.bottom() + 1}};
}

// Members are destroyed in reverse order: the editor first, then the host widget it was given, and
// the program that both work on last. Keep that order when adding members.
struct ArpEditorTest : ::testing::Test {
    test::TestProgram t;
    Program& program = t.program;
    // A reference into the program's own values, so a write through it changes the very pattern
    // the editor works on.
    ArpValues& arp = program.values.arpCurrent;
    QWidget host;
    std::unique_ptr<ArpStepEditor> ed;

    void SetUp() override {
        program.values.updateCurrentDefaults(kindArpPattern);
        // Step s holds s in its tones' low byte and its parameters.
        for (int s = 1; s <= 36; ++s) {
            // Each step takes six entries. Step 1 starts at 41 and step 36 at 251, ending at 256.
            // The first two entries are the high and low byte of the tone mask, the other four the
            // parameters shown in rows 10 to 13.
            const auto f = static_cast<std::size_t>(s * 6 + 35);
            arp[f] = 0;
            arp[f + 1] = static_cast<std::int16_t>(s);
            arp[f + 2] = static_cast<std::int16_t>(s);
            // The sign differs from the entry before it, so rows 10 and 11 cannot be mixed up
            // unnoticed.
            arp[f + 3] = static_cast<std::int16_t>(-s);
            arp[f + 4] = static_cast<std::int16_t>(s + 1);
            arp[f + 5] = static_cast<std::int16_t>(s + 2);
        }
        // Entry 30 is the pattern length. With 8, steps 9 to 36 hold data but lie beyond the end,
        // which several tests rely on.
        arp[30] = 8;
        // Runs after the pattern is filled, and before anything a test body writes to it.
        program.values.updateLoaded(kindArpPattern);
    }
    // Called by the test and not by SetUp, so that a test can first set the length, tones, name or
    // copy mode that the editor should find when it is built.
    void build() {
        ed = std::make_unique<ArpStepEditor>(program, &host, &host);
        // Moves the frame off the host's origin. Places from twipsPlace stay valid because they
        // count from the frame, not from the host.
        ed->steps()->move(0, 200);
        // What the arpeggiator screen's set-up does.
        ed->fraArpSetUp();
        ed->showArpStep(0);
        ed->refreshArpGrid(0);
        // The last box, in the frame's pixels, ends at 714 across and 185 down. With the frame 200
        // lower that makes 385, so the whole grid area fits in the host.
        host.resize(760, 430);
        host.show();
    }
    // Searches all descendants of the host by object name and type. A miss is recorded with
    // EXPECT, as ASSERT can only be used in functions returning void, and null is still returned.
    // Most callers use the result at once, so the name has to exist.
    template <class W = QLabel> W* find(const QString& name) {
        W* w = host.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLabel* label(const QString& name) { return find<QLabel>(name); }
    QLineEdit* box(const QString& name) { return find<QLineEdit>(name); }
    QString rowText(int i) { return box(QStringLiteral("txtArpParamVal(%1)").arg(i))->text(); }
    ToneGrid* grid() { return find<ToneGrid>(QStringLiteral("chkTone")); }
    // A click (or a double click) at the centre of box i's place.
    void clickBox(int i) { test::click(ed->steps(), Qt::LeftButton, {}, toneBoxPlace(i).center()); }
    void doubleClickBox(int i) {
        test::doubleClick(ed->steps(), Qt::LeftButton, {}, toneBoxPlace(i).center());
    }
    // Box i's place in the grid's own pixels, as the grid paints it.
    QRect boxInGrid(int i) { return toneBoxPlace(i).translated(-grid()->pos()); }
    void click(const QString& name) { test::click(label(name)); }
    // setText raises textChanged but not textEdited, and no Enter follows, so the editor has to
    // respond to the plain change of text.
    void typeStep(const QString& text) { box(QStringLiteral("txtStepNum"))->setText(text); }
    int current() const { return program.arpEditor.arpCurrentStep; }
    // k counts within the step: 0 and 1 are the high and low tone bytes, 2 to 5 the values of rows
    // 10 to 13. step(5, 2) reads arp[67].
    int step(int s, int k) const { return arp[static_cast<std::size_t>(s * 6 + 35 + k)]; }
};

// Pins the object names, captions and starting values. The other tests look controls up by these
// names, so a renamed control shows here first.
TEST_F(ArpEditorTest, ControlsByName) {
    build();
    for (int s = 1; s <= 36; ++s) {
        EXPECT_EQ(label(QStringLiteral("lblStepMarker(%1)").arg(s))->text(), QString::number(s));
    }
    for (int t = 0; t <= 9; ++t) {
        EXPECT_EQ(label(QStringLiteral("lblToneNum(%1)").arg(t))->text(), QString::number(t));
    }
    const char* names[] = {"Sort",
                           "Kb Scan Zone Top",
                           "Kb Scan Zone Bottom",
                           "Velocity",
                           "Gate",
                           "Swing",
                           "Pattern Length",
                           "Arpeggio Type",
                           "Octave Motion",
                           "Pitch Offset",
                           "Flam",
                           "Velocity",
                           "Gate"};
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(label(QStringLiteral("lblArpParamName(%1)").arg(i))->text(),
                  QString::fromLatin1(names[i - 1]));
        EXPECT_EQ(box(QStringLiteral("txtArpParamVal(%1)").arg(i))->maxLength(), 4);
        EXPECT_NE(find<UpDown>(QStringLiteral("updArpParamVal(%1)").arg(i)), nullptr);
        // Looked up directly and not through find(), which would record a failure for rows 10 and
        // 11, where a missing label is the right result.
        QLabel* decode = host.findChild<QLabel*>(QStringLiteral("lblArpParamDecode(%1)").arg(i));
        if (i == 10 || i == 11) {
            EXPECT_EQ(decode, nullptr) << i;
        } else {
            ASSERT_NE(decode, nullptr) << i;
            EXPECT_EQ(decode->toolTip(), QStringLiteral("Double click to restore loaded value"));
        }
    }
    const std::pair<const char*, const char*> commands[] = {{"lblArpClear", "CLR"},
                                                            {"lblArpCopy", "COPY"},
                                                            {"lblArpInsert", "INS"},
                                                            {"lblArpDelete", "DEL"},
                                                            {"lblArpUndo", "UNDO"}};
    for (const auto& [name, caption] : commands) {
        QLabel* l = label(QString::fromLatin1(name));
        EXPECT_EQ(l->text(), QString::fromLatin1(caption));
        EXPECT_EQ(back(l), QColor(0, 0, 128)) << name; // heading colours
    }
    EXPECT_EQ(label(QStringLiteral("lblArpStepBlockCopy(0)"))->text(), QStringLiteral("2---8"));
    EXPECT_EQ(label(QStringLiteral("lblArpStepBlockCopy(15)"))->text(), QStringLiteral("8---PL"));
    auto* modes = find<QComboBox>(QStringLiteral("cmbStepCopyMode"));
    ASSERT_EQ(modes->count(), 5);
    EXPECT_EQ(modes->itemText(3), QStringLiteral("Single param"));
    EXPECT_EQ(modes->currentIndex(), 0);
    auto* orders = find<QComboBox>(QStringLiteral("cmbBlockOptions"));
    ASSERT_EQ(orders->count(), 3);
    EXPECT_EQ(orders->itemText(2), QStringLiteral("Rotate"));
    EXPECT_EQ(box(QStringLiteral("txtStepCount"))->text(), QStringLiteral("2"));
    // The copy target starts one past the current step: step 1 is current, so the target is 2.
    EXPECT_EQ(program.arpEditor.arpCopyToStep, 2);
    EXPECT_EQ(box(QStringLiteral("txtStepNum"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(program.arpEditor.arpScreenBuilt);
}

TEST_F(ArpEditorTest, TheRowsShowTheCurrentStep) {
    build();
    // Row 7 shows the pattern length, which does not depend on the current step; rows 10 to 13
    // follow the current step.
    EXPECT_EQ(rowText(7), QStringLiteral("8"));
    EXPECT_EQ(rowText(10), QStringLiteral("1"));
    EXPECT_EQ(rowText(11), QStringLiteral("-1"));
    click(QStringLiteral("lblStepMarker(5)"));
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(rowText(10), QStringLiteral("5"));
    // Row 13 shows the step's last entry, s + 2, so step 5 gives 7.
    EXPECT_EQ(rowText(13), QStringLiteral("7"));
    EXPECT_EQ(back(label(QStringLiteral("lblStepMarker(5)"))), yellow);
    EXPECT_EQ(back(label(QStringLiteral("lblStepMarker(1)"))), face());
    // Each row keeps the index of the array entry it edits. Making step 5 current points row 10 at
    // arp[67], and this is what sends the typed values below to step 5.
    EXPECT_EQ(program.arpEditor.arpRowParam[10], 5 * 6 + 37);
    // A typed row value goes into the current step.
    box(QStringLiteral("txtArpParamVal(10)"))->setText(QStringLiteral("-7"));
    EXPECT_EQ(step(5, 2), -7);
    // A value over the row's maximum of 48 is brought down both in the box and in the pattern, so
    // the two never disagree.
    box(QStringLiteral("txtArpParamVal(10)"))->setText(QStringLiteral("99"));
    EXPECT_EQ(rowText(10), QStringLiteral("48"));
    EXPECT_EQ(step(5, 2), 48);
}

TEST_F(ArpEditorTest, TypedStepNumbersAreHeldToTheSteps) {
    build();
    // The limits are 1 and 36, not the pattern length: 12 is accepted although the pattern has
    // only 8 steps. Empty text counts as step 1.
    const std::pair<const char*, int> cases[] = {{"40", 36}, {"0", 1}, {"", 1}, {"12", 12}};
    for (const auto& [text, expected] : cases) {
        typeStep(QString::fromLatin1(text));
        EXPECT_EQ(current(), expected) << text;
        EXPECT_EQ(program.values.arpStepNum, expected) << text;
    }
    test::doubleClick(box(QStringLiteral("txtStepNum")));
    EXPECT_EQ(current(), 1);
}

TEST_F(ArpEditorTest, ClickingABoxStoresItsStepAndMakesItCurrent) {
    // Clears step 1's tone bytes, so the values after each click come from the clicks alone.
    arp[41] = arp[42] = 0;
    build();
    ToneGrid* g = grid();
    clickBox(0); // step 1, tone 9
    // Tone 9 is bit 9 of the mask, 512, which is 2 in the high byte and 0 in the low one. Tone 0
    // is bit 0 and goes to the low byte.
    EXPECT_EQ(arp[41], 2);
    EXPECT_EQ(arp[42], 0);
    clickBox(9); // tone 0
    EXPECT_EQ(arp[41], 2);
    EXPECT_EQ(arp[42], 1);
    clickBox(18); // step 2, tone 1
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(step(2, 1), 2 ^ 2); // step 2 held tone 1 (LSB 2): unticked now
    // The keyboard toggles the focused box but keeps the current step.
    g->setFocus();
    // Right moves ten boxes on, one column, so it stays on the same tone: the focus was left on
    // box 18 by the click.
    QTest::keyClick(g, Qt::Key_Right); // box 28: step 3, tone 1
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(step(3, 1), 3 ^ 2);
    EXPECT_EQ(current(), 2);
}

// Every pixel of a box takes a click, the pixels around it none; each click
// toggles that box alone and makes its step current.
TEST_F(ArpEditorTest, ATickBoxTakesAClickOnEveryPixelOfItsPlace) {
    // At full length every step is enabled. Boxes beyond the length ignore clicks, and steps 20
    // and 36 would fail with the usual 8.
    arp[30] = 36;
    build();
    fraArpSteps* frame = ed->steps();
    ToneGrid* g = grid();
    for (const int s : {1, 3, 6, 20, 36}) {
        for (const int t : {9, 7, 4, 1, 0}) {
            // Tone 9 is the top box of a column: step 1 tone 9 gives 0, and step 36 tone 0 gives
            // 359, the last box.
            const int i = s * 10 - t - 1;
            const QRect place = toneBoxPlace(i);
            SCOPED_TRACE(::testing::Message() << "step " << s << " tone " << t);
            EXPECT_EQ(ToneGrid::boxRect(i).translated(g->pos()), place);
            // Makes another step current, so that the first click on the box has to bring s back.
            // For step 36 the remainder is 0 and the marker is that of step 1.
            test::click(label(QStringLiteral("lblStepMarker(%1)").arg(s % 36 + 1)));
            for (const QPoint& at : insidePoints(place)) {
                // Taken afresh before each click, because each click changes the state that the
                // next one is compared with.
                const std::array<bool, ToneGrid::boxCount> before = g->values();
                test::click(frame, Qt::LeftButton, {}, at);
                for (int k = 0; k < ToneGrid::boxCount; ++k) {
                    ASSERT_EQ(g->value(k), k == i ? !before[k] : before[k])
                        << "box " << k << " at " << at.x() << "," << at.y();
                }
                // The shift binds tighter than the &, so this picks bit t of the mask: it compares
                // what is stored with what the grid shows.
                EXPECT_EQ(getStepTones(arp, s) >> t & 1, g->value(i) ? 1 : 0);
                EXPECT_EQ(current(), s);
            }
            test::click(label(QStringLiteral("lblStepMarker(%1)").arg(s % 36 + 1)));
            // For step 1 the point on the left, x 79, is the last pixel column of the tone number
            // beside it. Clicking that in this copy mode must change neither a tick nor the
            // current step.
            for (const QPoint& at : outsidePoints(place)) {
                const std::array<bool, ToneGrid::boxCount> before = g->values();
                test::click(frame, Qt::LeftButton, {}, at);
                EXPECT_EQ(g->values(), before) << at.x() << "," << at.y();
                EXPECT_EQ(current(), s % 36 + 1);
            }
        }
    }
}

// The markers and the tone numbers stand where their places say, and take a
// click on every pixel of them.
TEST_F(ArpEditorTest, MarkersAndToneNumbersTakeClicksOnTheirWholePlace) {
    arp[30] = 36;
    build();
    fraArpSteps* frame = ed->steps();
    for (const int s : {1, 2, 3, 6, 35, 36}) {
        // For step 1 this gives 1200 twips, the left edge of the first box column; both grow by
        // 265 a step, so each marker stands over its own column.
        const QRect place = twipsPlace(s * 265 + 935, 300, 200, 200);
        QLabel* marker = label(QStringLiteral("lblStepMarker(%1)").arg(s));
        EXPECT_EQ(marker->geometry(), place) << s;
        for (const QPoint& at : insidePoints(place)) {
            // Leaves s before each click. Without this a click that missed the marker would go
            // unnoticed, as s would still be current from the click before.
            typeStep(QString::number(s == 1 ? 2 : 1));
            test::click(frame, Qt::LeftButton, {}, at);
            EXPECT_EQ(current(), s) << "marker " << s << " at " << at.x() << "," << at.y();
        }
    }
    auto* modes = find<QComboBox>(QStringLiteral("cmbStepCopyMode"));
    // Selecting a tone needs this mode. The signal is emitted by hand because activated reports a
    // user's choice; the handler gets the mode as its argument.
    emit modes->activated(copySingleTone);
    for (const int t : {0, 1, 4, 7, 9}) {
        // Counts upwards from the bottom: tone 0 is at 2560 twips and tone 9 at 580, each 20 twips
        // above the top of its row of boxes.
        const QRect place = twipsPlace(1000, 2560 - t * 220, 200, 200);
        EXPECT_EQ(label(QStringLiteral("lblToneNum(%1)").arg(t))->geometry(), place) << t;
        for (const QPoint& at : insidePoints(place)) {
            // Selects a different tone first, so the check below can only pass if the click under
            // test was taken.
            test::click(label(QStringLiteral("lblToneNum(%1)").arg(t == 0 ? 9 : 0)));
            test::click(frame, Qt::LeftButton, {}, at);
            EXPECT_EQ(program.arpEditor.arpSelTone, t)
                << "tone " << t << " at " << at.x() << "," << at.y();
        }
    }
}

// A double click on a box toggles it once, as a click does; the double click
// itself does nothing.
TEST_F(ArpEditorTest, ADoubleClickOnABoxTogglesItOnce) {
    build();
    const int i = toneBoxIndex(3, 7);
    ASSERT_FALSE(grid()->value(i));
    doubleClickBox(i);
    EXPECT_TRUE(grid()->value(i));
    // The shift comes before the |, so the expected mask is 3 + 128 = 131: tones 0 and 1 as
    // before, plus tone 7.
    EXPECT_EQ(getStepTones(arp, 3), 3 | 1 << 7);
    EXPECT_EQ(current(), 3);
}

// The painted boxes tell assistive tools what they are: a check box each,
// named by its step and tone, ticked or not, enabled or not, at its place.
TEST_F(ArpEditorTest, EachBoxIsACheckBoxNamedByItsStepAndTone) {
    build(); // length 8; step s holds s in its low tone bits
    ToneGrid* g = grid();
    QAccessibleInterface* gridInterface = QAccessible::queryAccessibleInterface(g);
    ASSERT_NE(gridInterface, nullptr);
    ASSERT_EQ(gridInterface->childCount(), 360);
    struct Case {
        int step, tone;
        bool ticked, enabled;
    };
    // Ticks follow the bits of the step number: 8 is bit 3, and 36 is bits 2 and 5. Step 8 is the
    // last enabled one; steps 9 and 36 are disabled yet still report their ticks.
    const Case cases[] = {{1, 0, true, true},   {1, 9, false, true}, {3, 7, false, true},
                          {3, 1, true, true},   {6, 4, false, true}, {6, 2, true, true},
                          {8, 3, true, true},   {9, 0, true, false}, {36, 2, true, false},
                          {36, 1, false, false}};
    for (const Case& c : cases) {
        const int i = (c.step - 1) * 10 + (9 - c.tone); // column by step, tone 9 on top
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " tone " << c.tone);
        QAccessibleInterface* box = gridInterface->child(i);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(QAccessible::Name),
                  QStringLiteral("Step %1, tone %2").arg(c.step).arg(c.tone));
        EXPECT_EQ(box->role(), QAccessible::CheckBox);
        EXPECT_TRUE(box->state().checkable);
        EXPECT_EQ(bool(box->state().checked), c.ticked);
        EXPECT_EQ(bool(box->state().disabled), !c.enabled);
        const QRect place = toneBoxPlace(i);
        // Accessibility rectangles are in screen coordinates, so the frame's place is mapped to
        // the screen before comparing.
        const QRect global(ed->steps()->mapToGlobal(place.topLeft()), place.size());
        EXPECT_EQ(box->rect(), global);
        EXPECT_EQ(gridInterface->childAt(global.center().x(), global.center().y()), box);
        EXPECT_EQ(gridInterface->indexOfChild(box), i);
        EXPECT_EQ(box->parent(), gridInterface);
        EXPECT_EQ(gridInterface->child(i), box); // the same interface each time
    }
    // A click ticks the box, and the box says so.
    const int i = toneBoxIndex(3, 7);
    clickBox(i);
    EXPECT_TRUE(gridInterface->child(i)->state().checked);
}

TEST_F(ArpEditorTest, StepsBeyondTheLengthAreShownDisabled) {
    arp[30] = 1;
    build();
    ToneGrid* g = grid();
    EXPECT_TRUE(g->isBoxEnabled(toneBoxIndex(1, 0)));
    EXPECT_FALSE(g->isBoxEnabled(toneBoxIndex(2, 0)));
    EXPECT_TRUE(g->value(toneBoxIndex(2, 1))); // step 2 still shows its tone 1
    EXPECT_FALSE(label(QStringLiteral("lblStepMarker(2)"))->isEnabled());
    const QImage image = g->grab().toImage();
    // The grabbed image covers the grid alone, so the places have to be in the grid's pixels and
    // not the frame's.
    const QRect ticked = boxInGrid(toneBoxIndex(1, 0));   // step 1: tone 0 ticked
    const QRect unticked = boxInGrid(toneBoxIndex(1, 1)); // tone 1 not
    const QRect disabled = boxInGrid(toneBoxIndex(2, 1)); // ticked, disabled
    // An enabled box is white, with black only where it is ticked. The disabled one is ticked as
    // well, but shows the face colour and neither pure black nor pure white.
    EXPECT_TRUE(hasColour(image, ticked, QColor(0, 0, 0)));
    EXPECT_TRUE(hasColour(image, ticked, QColor(255, 255, 255)));
    EXPECT_FALSE(hasColour(image, unticked, QColor(0, 0, 0)));
    EXPECT_TRUE(hasColour(image, unticked, QColor(255, 255, 255)));
    EXPECT_FALSE(hasColour(image, disabled, QColor(255, 255, 255)));
    EXPECT_FALSE(hasColour(image, disabled, QColor(0, 0, 0)));
    EXPECT_TRUE(hasColour(image, disabled, face()));
    // A click on a disabled box does nothing.
    clickBox(toneBoxIndex(2, 1));
    EXPECT_EQ(step(2, 1), 2);
    EXPECT_EQ(current(), 1);
    // Lengthening by typing in row 7 enables the steps.
    box(QStringLiteral("txtArpParamVal(7)"))->setText(QStringLiteral("3"));
    EXPECT_EQ(arp[30], 3);
    EXPECT_TRUE(g->isBoxEnabled(toneBoxIndex(3, 9)));
    // The new length is 3, so step 3 is the last enabled column and step 4 the first disabled one.
    EXPECT_FALSE(g->isBoxEnabled(toneBoxIndex(4, 9)));
    EXPECT_TRUE(label(QStringLiteral("lblStepMarker(3)"))->isEnabled());
}

TEST_F(ArpEditorTest, TheCurrentMarkerIsYellowOnScreen) {
    build();
    click(QStringLiteral("lblStepMarker(3)"));
    QLabel* marker = label(QStringLiteral("lblStepMarker(3)"));
    // Looks at the pixels: a palette can hold yellow while the label does not fill its background,
    // and back() could not tell the difference.
    const QImage current = marker->grab().toImage();
    EXPECT_TRUE(hasColour(current, current.rect(), yellow));
    const QImage other = label(QStringLiteral("lblStepMarker(1)"))->grab().toImage();
    EXPECT_FALSE(hasColour(other, other.rect(), yellow));
}

TEST_F(ArpEditorTest, TonesBeyondTheLengthDoNotCount) {
    for (int s = 1; s <= 36; ++s) {
        // 0x3FF sets all ten tones, but only in steps 9 to 36. The pattern must still count as
        // having no tones, since its length is 8. No editor is needed for this.
        storeStepTones(arp, s, s > 8 ? 0x3FF : 0);
    }
    EXPECT_FALSE(program.loadCycle.arpHasTones());
    storeStepTones(arp, 8, 0x200); // tone 9 of the last step
    EXPECT_TRUE(program.loadCycle.arpHasTones());
}

TEST_F(ArpEditorTest, DeleteAndUndoByTheirLabels) {
    build();
    typeStep(QStringLiteral("8"));
    click(QStringLiteral("lblArpDelete"));
    EXPECT_EQ(arp[30], 7);
    EXPECT_EQ(rowText(7), QStringLiteral("7"));
    // Deleting the last step leaves the current step beyond the new length, so it moves back to 7.
    // The vacated step 8 loses its tones.
    EXPECT_EQ(current(), 7);
    EXPECT_EQ(step(8, 1), 0);
    EXPECT_FALSE(grid()->isBoxEnabled(toneBoxIndex(8, 0)));
    click(QStringLiteral("lblArpUndo"));
    EXPECT_EQ(arp[30], 8);
    // UNDO brings back more than the array: the current step, the rows and the enabled boxes
    // follow it.
    EXPECT_EQ(current(), 8);
    EXPECT_EQ(step(8, 1), 8);
    EXPECT_EQ(rowText(10), QStringLiteral("8"));
    EXPECT_TRUE(grid()->isBoxEnabled(toneBoxIndex(8, 0)));
    EXPECT_TRUE(grid()->value(toneBoxIndex(8, 3))); // LSB 8: tone 3
}

TEST_F(ArpEditorTest, DeleteBeyondTheLengthChangesNothing) {
    build();
    typeStep(QStringLiteral("12"));
    const ArpValues before = arp;
    click(QStringLiteral("lblArpDelete"));
    EXPECT_EQ(arp, before);
    EXPECT_EQ(current(), 12);
    // arpLast holds the pattern as it was when the command began. As the delete changes nothing
    // here, it equals the pattern itself.
    EXPECT_EQ(program.values.arpLast, before); // the snapshot is taken all the same
}

TEST_F(ArpEditorTest, UndoShowsTheNameTheSnapshotHolds) {
    std::string shownCaption;
    program.services.onSetLoadedCaption = [&](int kind, const std::string& caption) {
        if (kind == kindArpPattern) {
            shownCaption = caption;
        }
    };
    const std::string before = "Before Rename   ";
    for (int i = 0; i < 16; ++i) {
        // The name lies in entries 1 to 16, one character each and padded with spaces, which is
        // why both test names are written out to 16 characters.
        arp[static_cast<std::size_t>(i + 1)] = static_cast<std::int16_t>(before[i]);
    }
    build();
    click(QStringLiteral("lblArpClear")); // the snapshot holds "Before Rename"
    const std::string after = "After Rename    ";
    for (int i = 0; i < 16; ++i) {
        arp[static_cast<std::size_t>(i + 1)] = static_cast<std::int16_t>(after[i]);
    }
    // The name kept by loadCycle is separate from the characters in the pattern, so it has to be
    // renewed after they are overwritten directly.
    program.loadCycle.doLabelFileName(kindArpPattern);
    ASSERT_EQ(program.loadCycle.arpPatternName, "After Rename");
    click(QStringLiteral("lblArpUndo"));
    EXPECT_EQ(program.loadCycle.arpPatternName, "Before Rename");
    // The caption gets all 16 characters with their padding, whereas arpPatternName has the
    // trailing spaces removed.
    EXPECT_EQ(shownCaption, before);
}

TEST_F(ArpEditorTest, CopyThreeTimesAdvancesTheTarget) {
    build();
    click(QStringLiteral("lblStepMarker(6)"));
    // Going to step 6 and back leaves the copy target at 2, so the three copies of step 1 land in
    // steps 2, 3 and 4.
    typeStep(QStringLiteral("1"));
    for (int i = 0; i < 3; ++i) {
        click(QStringLiteral("lblArpCopy"));
    }
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(step(s, 1), 1) << s;
        EXPECT_EQ(step(s, 2), 1) << s;
    }
    EXPECT_EQ(box(QStringLiteral("txtStepCount"))->text(), QStringLiteral("5"));
    EXPECT_EQ(program.arpEditor.arpCopyToStep, 5);
    EXPECT_TRUE(grid()->value(toneBoxIndex(3, 0))); // tone mask 1 copied
}

TEST_F(ArpEditorTest, CopyTargetBox) {
    build();
    QLineEdit* count = box(QStringLiteral("txtStepCount"));
    count->setText(QStringLiteral("50"));
    EXPECT_EQ(count->text(), QStringLiteral("36"));
    EXPECT_EQ(program.arpEditor.arpCopyToStep, 36);
    test::doubleClick(count); // step 1 current: the next step
    EXPECT_EQ(program.arpEditor.arpCopyToStep, 2);
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    test::doubleClick(count); // already the next step: the first
    EXPECT_EQ(program.arpEditor.arpCopyToStep, 1);
}

TEST_F(ArpEditorTest, BlockCopyInRotateOrderByTheCombo) {
    arp[30] = 4;
    build();
    auto* orders = find<QComboBox>(QStringLiteral("cmbBlockOptions"));
    orders->setCurrentIndex(2);
    // setCurrentIndex does not raise activated, so choosing an entry as a user would takes both
    // calls.
    emit orders->activated(2);
    EXPECT_EQ(program.arpEditor.arpBlockOrder, blockRotate);
    click(QStringLiteral("lblArpStepBlockCopy(3)")); // "4---16"
    // Each round of four starts one step earlier than the last: 4 1 2 3, then 3 4 1 2, then 2 3 4
    // 1. Entry 2 of an untouched step is its own number, so it names the source.
    const int sources[] = {4, 1, 2, 3, 3, 4, 1, 2, 2, 3, 4, 1};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(step(5 + i, 2), sources[i]) << 5 + i;
    }
    // The block ends beyond the old length of 4, so the pattern grows to reach its last step.
    EXPECT_EQ(arp[30], 16);
    EXPECT_EQ(rowText(7), QStringLiteral("16"));
    EXPECT_TRUE(grid()->isBoxEnabled(toneBoxIndex(16, 0)));
    EXPECT_FALSE(grid()->isBoxEnabled(toneBoxIndex(17, 0)));
}

TEST_F(ArpEditorTest, BlockCopyInSingleParamShowsTheCurrentStepAgain) {
    build();
    auto* modes = find<QComboBox>(QStringLiteral("cmbStepCopyMode"));
    // The mode has to be chosen before the click on the name below, as a row can be picked only in
    // this mode.
    emit modes->activated(copySingleParam);
    click(QStringLiteral("lblArpParamName(10)"));
    EXPECT_EQ(back(label(QStringLiteral("lblArpParamName(10)"))), yellow);
    click(QStringLiteral("lblStepMarker(5)"));
    ASSERT_EQ(rowText(10), QStringLiteral("5"));
    click(QStringLiteral("lblArpStepBlockCopy(0)")); // "2---8": step 5 takes step 1's
    EXPECT_EQ(step(5, 2), 1);
    EXPECT_EQ(rowText(10), QStringLiteral("1"));
    find<UpDown>(QStringLiteral("updArpParamVal(10)"))->step(1);
    // One up from the copied 1 is 2, so the arrows work from the new value and not from the 5
    // shown before.
    EXPECT_EQ(step(5, 2), 2);
    EXPECT_EQ(step(5, 3), -5); // the other parameters stay
}

TEST_F(ArpEditorTest, SingleToneCopiesOneBox) {
    build();
    auto* modes = find<QComboBox>(QStringLiteral("cmbStepCopyMode"));
    emit modes->activated(copySingleTone);
    click(QStringLiteral("lblToneNum(2)"));
    EXPECT_EQ(program.arpEditor.arpSelTone, 2);
    EXPECT_EQ(back(label(QStringLiteral("lblToneNum(2)"))), yellow);
    EXPECT_EQ(back(label(QStringLiteral("lblToneNum(0)"))), face());
    click(QStringLiteral("lblStepMarker(4)"));                         // LSB 4: tone 2 ticked
    box(QStringLiteral("txtStepCount"))->setText(QStringLiteral("3")); // LSB 3: tones 0, 1
    click(QStringLiteral("lblArpCopy"));
    // Only bit 2 is taken from step 4: 3 | 4 = 7, so tones 0 and 1 of step 3 survive. Its
    // parameters are untouched as well.
    EXPECT_EQ(step(3, 1), 7);
    EXPECT_TRUE(grid()->value(toneBoxIndex(3, 2)));
    EXPECT_EQ(step(3, 2), 3);
}

TEST_F(ArpEditorTest, ModeColours) {
    program.arpEditor.arpStepCopyMode = copyTonesOnly; // applied when the screen is built
    build();
    for (int t = 0; t <= 9; ++t) {
        EXPECT_EQ(back(label(QStringLiteral("lblToneNum(%1)").arg(t))), yellow) << t;
    }
    auto* modes = find<QComboBox>(QStringLiteral("cmbStepCopyMode"));
    // The mode constants are also the positions in the combo, so their order must match its
    // entries.
    EXPECT_EQ(modes->currentIndex(), copyTonesOnly);
    struct Case {
        int mode;
        // Expected backgrounds of tone number 0 and of the names of rows 10 and 12. Row 12 is
        // there to show that single-param mode colours the selected row alone.
        QColor tone0, name10, name12;
    };
    const Case cases[] = {
        {copyAll, face(), lightOrange, lightOrange},
        {copyParamsOnly, face(), yellow, yellow},
        {copyTonesOnly, yellow, lightOrange, lightOrange},
        {copySingleParam, face(), yellow, lightOrange},     // arpSelParam 10
        {copySingleTone, yellow, lightOrange, lightOrange}, // arpSelTone 0
    };
    for (const Case& c : cases) {
        emit modes->activated(c.mode);
        EXPECT_EQ(back(label(QStringLiteral("lblToneNum(0)"))), c.tone0) << c.mode;
        EXPECT_EQ(back(label(QStringLiteral("lblArpParamName(10)"))), c.name10) << c.mode;
        EXPECT_EQ(back(label(QStringLiteral("lblArpParamName(12)"))), c.name12) << c.mode;
    }
    // Choosing a row or a tone works only in its own mode.
    emit modes->activated(copyAll);
    click(QStringLiteral("lblArpParamName(12)"));
    click(QStringLiteral("lblToneNum(5)"));
    EXPECT_EQ(program.arpEditor.arpSelParam, 10);
    EXPECT_EQ(program.arpEditor.arpSelTone, 0);
}

TEST_F(ArpEditorTest, DecodeDoubleClickRestoresTheLoadedValue) {
    build();
    box(QStringLiteral("txtArpParamVal(4)"))->setText(QStringLiteral("50"));
    // Row 4 edits entry 22 while row 7 edits entry 30, so for the upper rows the entry cannot be
    // worked out from the row number by counting.
    ASSERT_EQ(arp[22], 50);
    test::doubleClick(label(QStringLiteral("lblArpParamDecode(4)")));
    EXPECT_EQ(arp[22], program.values.arpLoaded[22]);
    EXPECT_EQ(rowText(4), QString::number(program.values.arpLoaded[22]));
}

TEST_F(ArpEditorTest, InsertAndClearByTheirLabels) {
    build();
    typeStep(QStringLiteral("3"));
    click(QStringLiteral("lblArpInsert"));
    // The inserted step has no tones and default parameters. Old steps 3 to 8 move to 4 to 9, and
    // the length grows by one to keep the last of them.
    EXPECT_EQ(arp[30], 9);
    EXPECT_EQ(step(3, 1), 0);
    EXPECT_EQ(step(4, 1), 3);
    EXPECT_EQ(step(9, 1), 8);
    EXPECT_EQ(rowText(10), QString::number(program.values.arpDefaults[3 * 6 + 37]));
    EXPECT_TRUE(grid()->isBoxEnabled(toneBoxIndex(9, 0)));
    typeStep(QStringLiteral("4"));
    click(QStringLiteral("lblArpClear"));
    EXPECT_EQ(step(4, 1), 0);
    // Step 4 held the old step 3, whose mask 3 ticks tones 0 and 1; both have to go.
    EXPECT_FALSE(grid()->value(toneBoxIndex(4, 0)));
    EXPECT_FALSE(grid()->value(toneBoxIndex(4, 1)));
}

TEST_F(ArpEditorTest, ThePatternListLoadsByClickAndEnter) {
    build();
    // A local child of the host: it is destroyed at the end of the test, before the host, and
    // takes itself off the host's list of children.
    QListWidget list(&host);
    for (int i = 0; i < 20; ++i) {
        list.addItem(QStringLiteral("Pattern %1").arg(i));
    }
    std::vector<int> loaded;
    ed->loadPatternFromBank = [&](int n) { loaded.push_back(n); };
    ed->attachPatternList(&list);
    list.show();
    // An item view receives its mouse events on the viewport, and visualItemRect is given in the
    // viewport's coordinates too.
    test::click(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
    EXPECT_EQ(loaded, std::vector<int>{3});
    list.setCurrentRow(4);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down); // arrow keys only move
    EXPECT_EQ(loaded, std::vector<int>{3});
    QTest::keyClick(&list, Qt::Key_Return);
    // Down had moved from row 4 to row 5 without loading, so Return loads 5.
    EXPECT_EQ(loaded, (std::vector<int>{3, 5}));
    // A double click takes the pattern once.
    test::doubleClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(7)).center());
    EXPECT_EQ(loaded, (std::vector<int>{3, 5, 7}));
}

// A double click on a step command is one click: the command runs once, and
// UNDO gives back the pattern as it was before it.
struct DoubleClickCase {
    const char* control;
    int length;                                // the pattern length before
    int lengthAfter;                           // and after one run, from step 3
    // Gets the fixture, so that a case can read steps and boxes through its helpers.
    std::function<void(ArpEditorTest&)> check; // what one run leaves
};

// Has to be in the namespace of DoubleClickCase for GoogleTest to find it. Otherwise a failure
// would print the case as raw bytes.
void PrintTo(const DoubleClickCase& c, std::ostream* os) {
    *os << c.control;
}

// Adds only the parameter interface. TestWithParam would bring in a second ::testing::Test base
// next to the one from ArpEditorTest.
struct ArpDoubleClickTest : ArpEditorTest, ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(ArpDoubleClickTest, ADoubleClickOnAStepCommandRunsItOnce) {
    const DoubleClickCase& c = GetParam();
    arp[30] = static_cast<std::int16_t>(c.length);
    build();
    typeStep(QStringLiteral("3"));
    const ArpValues before = arp;
    test::doubleClick(label(QString::fromLatin1(c.control)));
    EXPECT_EQ(arp[30], c.lengthAfter);
    EXPECT_EQ(rowText(7), QString::number(c.lengthAfter));
    c.check(*this);
    click(QStringLiteral("lblArpUndo"));
    // Also shows that the command ran once: a second run would have taken its snapshot from the
    // result of the first, and UNDO would stop there.
    EXPECT_EQ(arp, before);
    EXPECT_EQ(rowText(7), QString::number(c.length));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ArpDoubleClickTest,
    ::testing::Values(DoubleClickCase{"lblArpDelete", 36, 35,
                                      [](ArpEditorTest& t) {
                                          EXPECT_EQ(t.step(3, 1), 4); // step 4 moved up once
                                          EXPECT_EQ(t.step(4, 1), 5);
                                      }},
                      DoubleClickCase{"lblArpInsert", 8, 9,
                                      [](ArpEditorTest& t) {
                                          EXPECT_EQ(t.step(3, 1), 0);
                                          EXPECT_EQ(t.step(4, 1), 3); // step 3 moved down once
                                          EXPECT_EQ(t.step(5, 1), 4);
                                      }},
                      DoubleClickCase{"lblArpCopy", 8, 8,
                                      [](ArpEditorTest& t) {
                                          EXPECT_EQ(t.step(2, 2), 3); // step 3 to the target 2
                                          // One copy moves the target from 2 to 3; two would leave
                                          // 4.
                                          EXPECT_EQ(t.box(QStringLiteral("txtStepCount"))->text(),
                                                    QStringLiteral("3"));
                                      }},
                      DoubleClickCase{"lblArpClear", 8, 8,
                                      [](ArpEditorTest& t) { EXPECT_EQ(t.step(3, 1), 0); }},
                      DoubleClickCase{"lblArpStepBlockCopy(1)", 8, 9, // "3---9": steps 1..3 to 4..9
                                      [](ArpEditorTest& t) {
                                          for (int s = 4; s <= 9; ++s) {
                                              // The source repeats every three steps: 4, 5, 6 take
                                              // 1, 2, 3, and 7 starts again at 1.
                                              EXPECT_EQ(t.step(s, 2), (s - 1) % 3 + 1) << s;
                                          }
                                      }}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) {
        std::string name = info.param.control;
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "lblArpStepBlockCopy(1)" becomes "lblArpStepBlockCopy1". The results must differ from
        // case to case. The cast is needed because isalnum is undefined for negative char values.
        name.erase(
            std::remove_if(name.begin(), name.end(),
                           [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }),
            name.end());
        return name;
    });

} // namespace
} // namespace tw
