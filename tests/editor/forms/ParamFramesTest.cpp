/*
 * Runs the parameter rows of the patch and multi screens against a test program, using real child
 * widgets found by object name. A test shows a subsection in frame 1 or 2, types, clicks or drags
 * as a user would, and then compares three things: the widget texts, the current values in
 * program.values and the row bookkeeping in program.editor. Both frames write to the same program,
 * so an edit in one can re-show or refill the other. Rows answer edits only while
 * program.screen.currentScreen is their own screen, which is why the multi tests set it before
 * they type.
 */
#include "editor/EditorState.h"
#include "editor/forms/FloatingSlider.h"
#include "editor/forms/ParamFrame.h"

#include "model/Packing.h"
#include "platform/Files.h"
#include "platform/widgets/UpDown.h"

#include "TestProgram.h"
#include "UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace tw {
namespace {

// Rows of the patch table named in the tests.
constexpr int unisonDetune = 27;  // Patch Common, 0..99, byte 23
constexpr int osc1Type = 174;     // OSC1 Type, 0..12
constexpr int reedReserved = 663; // Reed Model: a reserved (hard) row
constexpr int reedTable = 690;    // Reed Model "Table", 0..1, bit 7 of byte 204
constexpr int reedShape = 691;    // Reed Model "Shape", 0..99, bits 0..6 of byte 204
constexpr int subPatchCommon = 1; // subsection positions
constexpr int subOsc1Type = 11;
constexpr int subOsc1Setting = 13;
constexpr int subEg1 = 2;

// Declaration order matters here: frames is built from program and page, so both must stand before
// it, and it is destroyed before them. The patch rows live on page; tests of the multi screen
// build a second ParamFrames on a page of their own that shares the same program.
struct ParamFramesTest : ::testing::Test {
    test::TestProgram t;
    Program& program = t.program;
    QWidget page;
    ParamFrames frames{program, FrameScreen::patch, &page};

    ParamFramesTest() {
        page.resize(760, 520);
        program.values.updateCurrentDefaults(1);
        program.values.updateLoaded(1);
        program.values.updateCurrentDefaults(4);
        program.values.updateLoaded(4);
        // CaptionsBoldByTheFrameMode relies on this starting mode, in which the title of frame 1
        // is the bold one.
        program.settings.systemSettings.frameMode = 1;
        // Without a shown page isVisible() would be false for all its children, and the visibility
        // checks could not tell a hidden row from a shown one.
        page.show();
    }

    // A missing widget is reported with its name, and the null pointer is still returned to the
    // test.
    template <class W> W* child(const QString& name) {
        W* w = page.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Rows are numbered across both frames: 0 to 14 belong to frame 1 and 15 to 29 to frame 2.
    // This is why the tests add 15 to reach a row of frame 2.
    QLineEdit* box(int row) { return child<QLineEdit>(QString("txtParamVal(%1)").arg(row)); }
    UpDown* upDown(int row) { return child<UpDown>(QString("updParamVal(%1)").arg(row)); }
    QLabel* name(int row) { return child<QLabel>(QString("lblParamName(%1)").arg(row)); }
    QLabel* decode(int row) { return child<QLabel>(QString("lblParamDecode(%1)").arg(row)); }
    QPushButton* link(int row) { return child<QPushButton>(QString("cmdSliderLink(%1)").arg(row)); }
    QPushButton* button(const char* which, int f) {
        return child<QPushButton>(QString("%1(%2)").arg(which).arg(f));
    }
    FloatingSlider* slider(int f) {
        return child<FloatingSlider>(QString("sldFloating(%1)").arg(f));
    }
    QGroupBox* frame(int f) { return child<QGroupBox>(QString("fraParams(%1)").arg(f)); }

    // fraPatchHeaders takes section and subsection by reference and may write the resolved
    // position back, so it needs variables. Section 0 lets the given subsection decide.
    void show(int f, int sub) {
        int sect = 0;
        int s = sub;
        frames.fraPatchHeaders(f, sect, s);
    }
    // Types into a box as a user does: the whole text selected, then keystrokes.
    void type(int row, const char* text) {
        box(row)->setFocus();
        box(row)->selectAll();
        // Each key is a change of its own, and a bound can rewrite the text between two keys, so
        // the box may end up with something other than the typed text.
        QTest::keyClicks(box(row), text);
    }
    void doubleClick(QWidget* w) { test::doubleClick(w); }
    // Packs the current values into a fresh, zeroed image, so a test can check the byte a
    // parameter ends up in and not just its entry in patchCurrent.
    std::uint8_t patchByte(int n) {
        PatchImage image{};
        PATCHtoDATA(program.tables, program.values.patchCurrent, image);
        return image[static_cast<std::size_t>(n)];
    }
    // Shows OSC1 Type in frame 1 and OSC1 Setting in frame 2.
    void showOscillator() {
        show(1, subOsc1Type);
        show(2, subOsc1Setting);
    }
    // Delivers the event to the widget at once, past the window system and any mouse grab. For a
    // move the button stays NoButton and buttons holds what is down; for a release the button is
    // the one let go and is no longer among buttons.
    void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                   Qt::MouseButton button = Qt::NoButton) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(ParamFramesTest, PatchCommonShowsRows17To30WithoutScrolling) {
    // The leftover text must be gone after the fill, which the status check at the end of this
    // test relies on.
    program.ui.setStatus("left over", colourResult);
    int sect = 1; // the section "Patch Common": its default subsection
    int sub = 0;
    frames.fraPatchHeaders(1, sect, sub);
    // The subsection went in as 0 and comes back as the section's default position, while the
    // section stays 1.
    EXPECT_EQ(sub, subPatchCommon);
    EXPECT_EQ(sect, 1);
    EXPECT_TRUE(frame(1)->isVisible());
    EXPECT_FALSE(frame(2)->isVisible());
    EXPECT_EQ(frame(1)->title(), "Patch Common");
    EXPECT_EQ(child<QLabel>("lblSubsect(1)")->text(), "Patch Common");
    EXPECT_EQ(name(0)->text(), "Patch Category");
    EXPECT_EQ(name(13)->text(), "Random Pitch Intensity");
    // Parameters 17 to 30 are 14 rows, one fewer than a frame holds. The fifteenth row is
    // therefore hidden, and there is nothing to scroll to.
    for (int row = 0; row < 14; ++row) {
        EXPECT_TRUE(box(row)->isVisible()) << row;
        EXPECT_EQ(program.editor.rowParam[row], 17 + row);
    }
    EXPECT_FALSE(box(14)->isVisible());
    EXPECT_FALSE(name(14)->isVisible());
    EXPECT_FALSE(link(14)->isVisible());
    for (const char* b : {"cmdFastDown", "cmdDown", "cmdUp", "cmdFastUp"}) {
        EXPECT_FALSE(button(b, 1)->isEnabled()) << b;
    }
    EXPECT_EQ(program.editor.frameSubsect[1], subPatchCommon);
    EXPECT_EQ(program.editor.frameFirstParam[1], 17);
    EXPECT_EQ(program.editor.frameLastParam[1], 30);
    EXPECT_EQ(program.editor.frameFirstShown[1], 17);
    EXPECT_EQ(program.editor.frameLastShown[1], 30);
    EXPECT_EQ(t.ui.status, "");
    EXPECT_TRUE(t.ui.boxes().empty());
}

TEST_F(ParamFramesTest, TypedValuesAreHeldToTheRangeAndStored) {
    show(1, subPatchCommon);
    // The subsection starts at parameter 17 and is unscrolled, so a parameter's row is its number
    // minus 17, here 27 - 17 = 10.
    const int row = unisonDetune - 17;
    ASSERT_EQ(name(row)->text(), "Unison Detune");
    type(row, "99");
    EXPECT_EQ(decode(row)->text(), "+99 cent");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 99);
    EXPECT_EQ(patchByte(23), 99);
    type(row, "5");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 5);
    // The keys give 3, then 30, then 300. Only the last is above 99, and it is replaced by the
    // bound at once.
    type(row, "300");
    EXPECT_EQ(box(row)->text(), "99");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 99);
    // After the third key 9E9 is read with its exponent, far above 99, so the box becomes 99. The
    // last 9 then makes 999, which is held to 99 again.
    type(row, "9E99");
    EXPECT_EQ(box(row)->text(), "99");
    // A lone minus reads as 0, which is in range, so it stays in the box; -7 is below the range
    // and becomes 0.
    type(row, "-7");
    EXPECT_EQ(box(row)->text(), "0");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 0);
    type(row, "x");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 0);
    EXPECT_TRUE(t.ui.boxes().empty());
}

TEST_F(ParamFramesTest, TheChangeRuleKeystrokeByKeystroke) {
    show(1, subPatchCommon);
    constexpr int threshold = 23; // Retrigger Control Threshold, 1..127
    // The text and the stored value are listed apart because they can differ. The box is rewritten
    // only when the number read is out of range, so 2.5 stays as typed while 2 is stored. Halves
    // go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text without a leading number reads
    // as 0, which a row starting at 1 turns into 1.
    struct Case {
        int param;
        const char* typed;
        const char* text;
        int stored;
    } cases[] = {
        {threshold, "0", "1", 1},
        {threshold, "7", "7", 7},
        {threshold, "200", "127", 127},
        {threshold, "x", "1", 1},
        // "-" reads as 0 and becomes the bound 1, then "5" follows it.
        {threshold, "-5", "15", 15},
        {unisonDetune, "300", "99", 99},
        // "-9" becomes "0" at once; "E9" then only follows the 0.
        {unisonDetune, "9E99", "99", 99},
        {unisonDetune, "-9E9", "0E9", 0},
        {unisonDetune, "2.5", "2.5", 2},
        {unisonDetune, "3.5", "3.5", 4},
        {unisonDetune, "abc", "abc", 0},
        {unisonDetune, "12ab", "12ab", 12},
    };
    for (const Case& c : cases) {
        // 50 is none of the expected results, so a case whose keystrokes stored nothing would
        // fail.
        program.values.patchCurrent[c.param] = 50;
        type(c.param - 17, c.typed);
        EXPECT_EQ(box(c.param - 17)->text(), c.text) << c.param << " " << c.typed;
        EXPECT_EQ(program.values.patchCurrent[c.param], c.stored) << c.param << " " << c.typed;
    }
    EXPECT_TRUE(t.ui.boxes().empty());
}

TEST_F(ParamFramesTest, AValueOutOfRangeReachingAFillIsShownAndStoredAsTheBound) {
    // The values are written straight into the array before the frame is shown, so no typing rule
    // has seen them. The fill itself must correct both the box and the stored value.
    program.values.patchCurrent[unisonDetune] = 300;
    program.values.patchCurrent[23] = -4; // Retrigger Control Threshold, 1..127
    show(1, subPatchCommon);
    EXPECT_EQ(box(unisonDetune - 17)->text(), "99");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 99);
    EXPECT_EQ(box(23 - 17)->text(), "1");
    EXPECT_EQ(program.values.patchCurrent[23], 1);
}

TEST_F(ParamFramesTest, ANewTypeBringsItsRowsIntoTheOtherFrame) {
    showOscillator();
    EXPECT_EQ(frame(2)->title(), "OSC1 Setting ");
    EXPECT_EQ(child<QLabel>("lblSubsect(2)")->text(), "Standard OSC");
    ASSERT_EQ(program.editor.rowParam[0], osc1Type);
    // Two keys make two changes, type 1 and then type 10. The checks below see the state after the
    // second re-show.
    type(0, "10");
    EXPECT_EQ(program.values.patchCurrent[osc1Type], 10);
    EXPECT_EQ(decode(0)->text(), "Reed Model");
    EXPECT_EQ(child<QLabel>("lblSubsect(2)")->text(), "Reed Model");
    EXPECT_EQ(frame(2)->title(), "OSC1 Setting ");
    EXPECT_EQ(name(15)->text(), "Instrument Type");
    EXPECT_EQ(program.editor.frameFirstParam[2], 654);
    EXPECT_EQ(program.editor.frameLastParam[2], 693);
    EXPECT_TRUE(button("cmdDown", 2)->isEnabled());
    EXPECT_FALSE(button("cmdUp", 2)->isEnabled());

    // Shape 99 and Table at its end: one byte holds both.
    for (int i = 0; i < 3; ++i) {
        // A fast step moves ten rows but stops where the last parameter is in the last row: 654,
        // 664, 674, then 679 instead of 684, since 693 - 14 = 679.
        test::click(button("cmdFastDown", 2));
    }
    EXPECT_EQ(program.editor.frameFirstShown[2], 679);
    EXPECT_EQ(program.editor.frameLastShown[2], 693);
    EXPECT_FALSE(button("cmdDown", 2)->isEnabled());
    // Row numbers count from the first shown parameter, now 679, so Table is row 15 + 11 = 26 and
    // Shape row 27.
    const int tableRow = 15 + (reedTable - 679);
    const int shapeRow = 15 + (reedShape - 679);
    ASSERT_EQ(name(tableRow)->text(), "Table");
    ASSERT_EQ(name(shapeRow)->text(), "Shape");
    type(shapeRow, "99");
    ASSERT_EQ(box(tableRow)->text(), "0");
    doubleClick(box(tableRow));
    EXPECT_EQ(box(tableRow)->text(), "1");
    // Table is bit 7 and Shape the seven bits below it: 128 + 99 = 227. Losing either value while
    // storing the other would change this byte.
    EXPECT_EQ(patchByte(204), 227);
}

// A type change re-shows the other frame only if that frame shows the setting belonging to the
// type. EG1 does not, so its subsection and its names must stay.
TEST_F(ParamFramesTest, ATypeChangeLeavesAnotherSubsectionAlone) {
    show(1, subOsc1Type);
    show(2, subEg1);
    const QString before = name(15)->text();
    type(0, "10");
    EXPECT_EQ(program.editor.frameSubsect[2], subEg1);
    EXPECT_EQ(name(15)->text(), before);
}

// The frames are swapped here: the type is in frame 2, at row 15, and its setting in frame 1. The
// handler is given the frame to re-show, 1, and not the one being edited. One key is typed, so one
// call is expected.
TEST_F(ParamFramesTest, TheTypeReShowCanBeTakenOver) {
    std::vector<std::pair<int, int>> calls;
    frames.typeReshow = [&](int f, int sub) { calls.emplace_back(f, sub); };
    show(2, subOsc1Type);
    show(1, subOsc1Setting);
    type(15, "2");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(1, subOsc1Setting));
}

TEST_F(ParamFramesTest, HardRowsRefuseAndShowTheirLoadedValue) {
    // The type must be set before the frame is shown, because it decides which rows OSC1 Setting
    // brings. Loaded value 3 and current value 7 differ so that the checks can tell which of them
    // the box shows.
    program.values.patchCurrent[osc1Type] = 10;
    program.values.patchLoaded[reedReserved] = 3;
    program.values.patchCurrent[reedReserved] = 7;
    show(2, subOsc1Setting);
    const int row = 15 + (reedReserved - 654);
    ASSERT_EQ(name(row)->text(), "reserved");
    // The fill shows the current value without a word.
    EXPECT_EQ(box(row)->text(), "7");
    EXPECT_TRUE(t.ui.boxes().empty());
    EXPECT_EQ(program.editor.fillDepth, 0);
    type(row, "5");
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    EXPECT_EQ(t.ui.boxes()[0].title, "Tonewright 2004");
    EXPECT_EQ(t.ui.boxes()[0].text, "Sorry - this parameter cannot be changed");
    EXPECT_EQ(t.ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(t.ui.boxes()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(t.ui.boxes()[0].helpContext, 0);
    // The refusal puts the loaded value 3 in the box but leaves the current value at 7, so box and
    // stored value differ from here on.
    EXPECT_EQ(box(row)->text(), "3");
    EXPECT_EQ(program.values.patchCurrent[reedReserved], 7);
    // The loaded value as text is taken without a box.
    type(row, "3");
    EXPECT_EQ(t.ui.boxes().size(), 1u);
    // Double-clicking its display text changes nothing.
    doubleClick(decode(row));
    EXPECT_EQ(box(row)->text(), "3");
    EXPECT_EQ(t.ui.boxes().size(), 1u);
}

TEST_F(ParamFramesTest, BigStepsWithTheRightButton) {
    show(1, subPatchCommon);
    const int row = unisonDetune - 17;
    type(row, "0");
    UpDown* u = upDown(row);
    // The two points lie just inside the top and bottom edges, one on each arrow, whatever size
    // the control has.
    const QPoint upper(u->width() / 2, 1);
    const QPoint lower(u->width() / 2, u->height() - 2);
    struct Step {
        QPoint at;
        Qt::MouseButton button;
        const char* text;
    } steps[] = {
        {upper, Qt::RightButton, "20"},
        {upper, Qt::RightButton, "40"},
        {lower, Qt::RightButton, "20"},
        {lower, Qt::MiddleButton, "20"},
    };
    for (const Step& s : steps) {
        // A right-button step is 20 where it fits, and the middle button does nothing. The presses
        // further down have no release and still step, so the step is taken on the press.
        QTest::mousePress(u, s.button, {}, s.at);
        QTest::mouseRelease(u, s.button, {}, s.at);
        EXPECT_EQ(box(row)->text(), s.text);
    }
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 20);
    type(row, "95");
    QTest::mousePress(u, Qt::RightButton, {}, upper);
    EXPECT_EQ(box(row)->text(), "96"); // +20, +10, +5 do not fit
    type(row, "99");
    // From 99 even a step of 1 would leave the range, so the value stays.
    QTest::mousePress(u, Qt::RightButton, {}, upper);
    EXPECT_EQ(box(row)->text(), "99");
}

TEST_F(ParamFramesTest, DoubleClicksGoToTheEndsTheUserAndTheLoadedValue) {
    show(1, subEg1); // EG1: Start Level -99..99 is its first row
    ASSERT_EQ(name(0)->text(), "Start Level");
    type(0, "10");
    // The row runs from -99 to 99. From 10 the first double click goes to the upper end, the
    // second to the lower end, the third to 0 and the fourth to the upper end again.
    const char* runs[] = {"99", "-99", "0", "99"};
    for (const char* expected : runs) {
        doubleClick(box(0));
        EXPECT_EQ(box(0)->text(), expected);
    }
    EXPECT_EQ(program.values.patchCurrent[31], 99);
    // The user and loaded values differ from each other and from the current one, so the box shows
    // which source was used: the name takes patchUser and the display text takes patchLoaded.
    program.values.patchUser[31] = -42;
    doubleClick(name(0));
    EXPECT_EQ(box(0)->text(), "-42");
    EXPECT_EQ(program.values.patchCurrent[31], -42);
    program.values.patchLoaded[31] = 17;
    doubleClick(decode(0));
    EXPECT_EQ(box(0)->text(), "17");
    EXPECT_EQ(program.values.patchCurrent[31], 17);
}

TEST_F(ParamFramesTest, TheFloatingSliderOpensSetsAndCloses) {
    show(1, subPatchCommon);
    const int row = unisonDetune - 17; // 0..99
    FloatingSlider* s = slider(1);
    ASSERT_NE(s, nullptr);
    // The link lies at 2760 twips in its frame, 165 wide; the slider is
    // 1400 x 265 twips, 360 below the link, its left edge at
    // 2760 - 90 - value x 1050 / 99 twips: 2670 for 0, 2139.7 -> 2140 for 50,
    // 1620 for 99. Its thumb for the value then lies on the link, whose
    // pixels run from 184 to 194.
    struct Case {
        const char* value;
        int leftTwips;
    };
    // The value is typed while the slider is closed, since its position is worked out when it
    // opens. Pixels are twips divided by 15 and cut off: 2670 gives 178, 2140 gives 142 and 1620
    // gives 108.
    for (const Case c : {Case{"0", 2670}, Case{"50", 2140}, Case{"99", 1620}}) {
        SCOPED_TRACE(c.value);
        type(row, c.value);
        EXPECT_FALSE(s->isVisible());
        ASSERT_EQ(link(row)->x(), 2760 / 15);
        QTest::mousePress(link(row), Qt::LeftButton);
        ASSERT_TRUE(s->isVisible());
        EXPECT_EQ(frames.sliderRow(), row);
        EXPECT_EQ(frames.sliderFrame(), 1);
        EXPECT_EQ(s->x(), c.leftTwips / 15);
        EXPECT_EQ(s->y(), (link(row)->y() * 15 + 360) / 15);
        EXPECT_EQ(s->width(), 1400 / 15);
        EXPECT_EQ(s->height(), 265 / 15);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), 99);
        EXPECT_EQ(s->value(), std::atoi(c.value));
        const int thumbCentre = s->x() + s->thumbRect().center().x();
        EXPECT_GE(thumbCentre, 184);
        EXPECT_LE(thumbCentre, 194);
        // The slider holds the mouse grab, so moves and the release that follow the press on the
        // link reach the slider and not the link.
        EXPECT_EQ(QWidget::mouseGrabber(), s);
        sendMouse(s, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
        ASSERT_FALSE(s->isVisible());
    }

    // A move at x twips from the slider's left edge sets Min + (x - 150) x 99 /
    // 1050, held to 0..99: the track runs from 150 (10 px) to 1200 (80 px);
    // 20 px is 300 twips, 14.14; 43 px 645, 46.67. Only x above 660 and below
    // 690 snaps to the middle, 675 (45 px): 49.5, even 50; 660 (44 px) gives
    // 48.09 and 690 (46 px) 50.91.
    type(row, "0");
    QTest::mousePress(link(row), Qt::LeftButton);
    ASSERT_TRUE(s->isVisible());
    const QPoint middle(45, 5);
    struct Move {
        int x;
        const char* value;
    };
    // The outer positions pass the track's ends: 0 px works out at -14.14 and 92 px at 115.97, and
    // both are held to the range. The neighbours 44 and 46 px show that the snap to the middle is
    // narrower than a pixel on either side.
    for (const Move m :
         {Move{45, "50"}, Move{80, "99"}, Move{10, "0"}, Move{20, "14"}, Move{0, "0"},
          Move{92, "99"}, Move{44, "48"}, Move{46, "51"}, Move{43, "47"}}) {
        SCOPED_TRACE(m.x);
        sendMouse(s, QEvent::MouseMove, QPoint(m.x, 5), Qt::LeftButton);
        EXPECT_EQ(box(row)->text(), m.value);
        EXPECT_EQ(s->value(), std::atoi(m.value));
        EXPECT_EQ(program.values.patchCurrent[unisonDetune], std::atoi(m.value));
    }
    // Going back to the middle after 47 gives the release a value of its own, 50, to keep.
    sendMouse(s, QEvent::MouseMove, middle, Qt::LeftButton);
    // Releasing closes it; the value set last stays.
    sendMouse(s, QEvent::MouseButtonRelease, middle, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(s->isVisible());
    EXPECT_NE(QWidget::mouseGrabber(), s);
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 50);
    // The link got the press but the slider took the release, so the link's pressed look has to be
    // undone separately.
    EXPECT_FALSE(link(row)->isDown());
}

// Three endings are tried besides the slider's own release: a move with no button down, loss of
// focus, and a release that reaches the link. The slider is opened anew before each.
TEST_F(ParamFramesTest, EveryWayOfLettingGoClosesTheSlider) {
    show(1, subPatchCommon);
    const int row = 0;
    QSlider* s = slider(1);
    auto open = [&] {
        QTest::mousePress(link(row), Qt::LeftButton);
        ASSERT_TRUE(s->isVisible());
    };
    open();
    sendMouse(s, QEvent::MouseMove, QPoint(10, 5), Qt::NoButton);
    EXPECT_FALSE(s->isVisible());
    open();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(s, &out);
    EXPECT_FALSE(s->isVisible());
    open();
    // The link's own release, when the slider did not take it.
    s->releaseMouse();
    QTest::mouseRelease(link(row), Qt::LeftButton);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(ParamFramesTest, TheLastRowOfAFrameOpensItsSliderAboveIt) {
    // The Reed Model has 40 rows, enough to fill the frame, so row 29, the last of frame 2, is in
    // use and its link can be pressed.
    program.values.patchCurrent[osc1Type] = 10;
    show(2, subOsc1Setting);
    const int row = 29;
    QTest::mousePress(link(row), Qt::LeftButton);
    ASSERT_TRUE(slider(2)->isVisible());
    // The offset of 360 twips, 24 pixels, is the same as for other rows but is taken upwards.
    EXPECT_EQ(slider(2)->y(), (link(row)->y() * 15 - 360) / 15);
    sendMouse(slider(2), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
}

TEST_F(ParamFramesTest, ARowOfASingleValueOpensNoSlider) {
    // The rows are filled directly by parameter number, without going through a subsection. With
    // Min equal to Max there is no range for a slider to cover.
    frames.fillPatchParamRows(1, 755, 769); // placeholders: Min = Max = 0
    ASSERT_EQ(program.editor.rowParam[0], 755);
    QTest::mousePress(link(0), Qt::LeftButton);
    EXPECT_FALSE(slider(1)->isVisible());
    QTest::mouseRelease(link(0), Qt::LeftButton);
}

TEST_F(ParamFramesTest, ScrollingStopsAtTheEndsOfTheSubsection) {
    program.values.patchCurrent[osc1Type] = 10; // Reed Model: rows 654..693
    show(1, subOsc1Setting);
    // first and last are the parameters shown after the click, 14 apart in each step. Fast steps
    // move ten rows and are cut at the ends: from 675 down to 679 and from 658 up to 654.
    struct Step {
        const char* button;
        int first, last;
    } steps[] = {
        {"cmdDown", 655, 669},     {"cmdFastDown", 665, 679}, {"cmdFastDown", 675, 689},
        {"cmdFastDown", 679, 693}, {"cmdUp", 678, 692},       {"cmdFastUp", 668, 682},
        {"cmdFastUp", 658, 672},   {"cmdFastUp", 654, 668},
    };
    for (const Step& s : steps) {
        test::click(button(s.button, 1));
        EXPECT_EQ(program.editor.frameFirstShown[1], s.first) << s.button;
        EXPECT_EQ(program.editor.frameLastShown[1], s.last) << s.button;
        EXPECT_EQ(program.editor.rowParam[0], s.first);
        EXPECT_EQ(program.editor.rowParam[14], s.last);
    }
    EXPECT_FALSE(button("cmdUp", 1)->isEnabled());
    EXPECT_TRUE(button("cmdFastDown", 1)->isEnabled());
    // The frame keeps its captions while it scrolls.
    EXPECT_EQ(child<QLabel>("lblSubsect(1)")->text(), "Reed Model");
}

TEST_F(ParamFramesTest, HooksForWhatLiesBesideTheFrames) {
    std::vector<int> history;
    std::vector<std::pair<int, int>> envelope;
    int copyPaste = 0;
    std::vector<int> coloured;
    frames.historyUpdate = [&](int f) { history.push_back(f); };
    frames.updateEnvelopeView = [&](int f, int s) { envelope.emplace_back(f, s); };
    frames.enableCopyPasteSpecial = [&] { ++copyPaste; };
    frames.rowsColoured = [&](int f) { coloured.push_back(f); };
    show(2, subEg1);
    show(2, subPatchCommon);
    // Both shows report to history, copy and paste, and the envelope view, but the rows of frame 2
    // are coloured once, on its first fill.
    EXPECT_EQ(history, (std::vector<int>{2, 2}));
    EXPECT_EQ(copyPaste, 2);
    EXPECT_EQ(coloured, std::vector<int>{2});
    ASSERT_EQ(envelope.size(), 2u);
    EXPECT_EQ(envelope[0], std::make_pair(2, subEg1));
    show(1, subEg1);
    // Calls made by showing the frame are dropped so that what follows comes from the edit. Two
    // keys may bring more than one call, so the test looks at the last one and not at the count.
    envelope.clear();
    type(0, "12"); // an envelope row: the graph follows
    ASSERT_FALSE(envelope.empty());
    EXPECT_EQ(envelope.back(), std::make_pair(1, subEg1));
}

TEST_F(ParamFramesTest, CaptionsBoldByTheFrameMode) {
    show(1, subPatchCommon);
    show(2, subEg1);
    EXPECT_TRUE(frame(1)->font().bold());
    EXPECT_FALSE(frame(2)->font().bold());
    EXPECT_FALSE(name(0)->font().bold());
    program.settings.systemSettings.frameMode = 3;
    // The new mode is applied by showing a frame again, and showing frame 2 settles the titles of
    // both.
    show(2, subEg1);
    EXPECT_FALSE(frame(1)->font().bold());
    EXPECT_TRUE(frame(2)->font().bold());
}

TEST_F(ParamFramesTest, RowsAreColouredOnTheFirstFill) {
    show(1, subPatchCommon);
    EXPECT_TRUE(program.editor.frameRowsColoured[1]);
    // Frame 2 has not been shown in this test, so its rows must still count as uncoloured.
    EXPECT_FALSE(program.editor.frameRowsColoured[2]);
    EXPECT_EQ(name(0)->palette().color(QPalette::Window), QColor(255, 192, 128));
    EXPECT_EQ(decode(3)->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(child<QLabel>("lblSubsect(1)")->palette().color(QPalette::Window), QColor(0, 0, 128));
}

TEST_F(ParamFramesTest, TheDestinationRowsNameTheirDestination) {
    std::filesystem::create_directories(program.folders.program);
    std::string file;
    for (int r = 1; r <= perfEditRecordCount; ++r) {
        // Records are 60 characters, padded with spaces and joined without separators. The extra
        // byte holds the terminator, which is not appended to the file.
        char rec[61];
        std::snprintf(rec, sizeof rec, "%-60s", ("Dest " + std::to_string(r)).c_str());
        file += rec;
    }
    ASSERT_TRUE(writeFileAtomic(program.folders.program / perfEditFileName, file));
    // The names are read from the file just written, so it has to exist before this call.
    ASSERT_TRUE(program.settings.perfEditNames.open(program.folders, t.ui));
    frames.fillPatchParamRows(1, 460, 463); // PE Knob5: Parameter, Left, Right, Curve
    EXPECT_EQ(t.ui.status, "");             // a fill leaves the status line empty
    type(0, "5");
    // The name is shown with its padding: 6 characters and 54 spaces make the full record of 60.
    // Value 5 picks the fifth record, counted from 1, which leaves 0 free to mean Off.
    EXPECT_EQ(t.ui.status, "Dest 5" + std::string(54, ' '));
    EXPECT_EQ(t.ui.statusColour, colourResult);
    type(0, "0");
    EXPECT_EQ(t.ui.status, "Off");
    // A click on the display text shows it again.
    program.ui.setStatus("", colourBlack);
    // The status was emptied first, so the text can only come back through this click.
    test::click(decode(0));
    EXPECT_EQ(t.ui.status, "Off");
}

TEST_F(ParamFramesTest, TheMultiScreenRelabelsATimbre) {
    QWidget multiPage;
    ParamFrames multi(program, FrameScreen::multi, &multiPage);
    multiPage.show();
    program.screen.currentScreen = screenMulti;
    std::vector<int> timbres;
    multi.timbreLabel = [&](int timbre) { timbres.push_back(timbre); };
    const int patchNumber = 72; // timbre 3's Patch Number
    multi.fillMultiParamRows(1, 71, 73);
    // Calls made during the fill do not count; the edit below must bring exactly one.
    timbres.clear();
    ASSERT_EQ(program.editor.multiRowParam[1], patchNumber);
    const int before = program.values.multiCurrent[patchNumber];
    auto* box = multiPage.findChild<QLineEdit*>("txtParamVal(1)");
    ASSERT_NE(box, nullptr);
    box->selectAll();
    // The typed digit is chosen to differ from the present value, so the edit is a real change. It
    // is one key, hence one timbre call.
    QTest::keyClicks(box, before == 5 ? "6" : "5");
    EXPECT_EQ(timbres, std::vector<int>{3});
    EXPECT_NE(program.values.multiCurrent[patchNumber], before);
    EXPECT_EQ(multiPage.findChild<QLabel*>("lblParamDecode(1)")->text(),
              before == 5 ? "006" : "005");
    // The patch editor's rows were not touched.
    EXPECT_EQ(program.editor.rowParam[1], 0);
}

TEST_F(ParamFramesTest, OnAnotherScreenTheRowsDoNothing) {
    show(1, subPatchCommon);
    // The rows stay filled and still take keys, but with another screen current the typed 42 must
    // not reach the patch value.
    program.screen.currentScreen = screenBankA;
    const int row = unisonDetune - 17;
    const int before = program.values.patchCurrent[unisonDetune];
    type(row, "42");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], before);
    test::click(button("cmdDown", 1));
    EXPECT_EQ(program.editor.frameFirstShown[1], 17);
}

TEST_F(ParamFramesTest, NothingShownForSubsectionsOutsideTheTables) {
    show(1, subPatchCommon);
    int sect = 0;
    // A position beyond the table is left as it was given, and the frame keeps the subsection it
    // had. Section and subsection both 0 then name nothing, so frame 2 stays hidden.
    int sub = 500;
    frames.fraPatchHeaders(1, sect, sub);
    EXPECT_EQ(sub, 500);
    EXPECT_EQ(program.editor.frameSubsect[1], subPatchCommon);
    EXPECT_EQ(frame(1)->title(), "Patch Common");
    sect = 0;
    sub = 0;
    frames.fraPatchHeaders(2, sect, sub);
    EXPECT_FALSE(frame(2)->isVisible());
}

// Both frames may show the same subsection: a value changed in one frame is
// shown in the other as well, which would otherwise hold the old value.
TEST_F(ParamFramesTest, TheSameRowInTheOtherFrameFollowsAnEdit) {
    show(1, subPatchCommon);
    show(2, subPatchCommon);
    const int left = unisonDetune - 17;
    const int right = left + 15;
    ASSERT_EQ(program.editor.rowParam[static_cast<std::size_t>(right)], unisonDetune);
    type(left, "42");
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 42);
    EXPECT_EQ(box(right)->text(), "42");
    EXPECT_EQ(decode(right)->text(), "+42 cent");
    UpDown* u = upDown(right);
    // The second edit goes the other way, from frame 2 to frame 1, and by arrow instead of keys:
    // 42 - 1 = 41.
    QTest::mouseClick(u, Qt::LeftButton, {}, QPoint(u->width() / 2, u->height() - 2));
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 41);
    EXPECT_EQ(box(left)->text(), "41");
    EXPECT_EQ(decode(left)->text(), "+41 cent");
}

TEST_F(ParamFramesTest, TheSameMultiRowInTheOtherFrameFollowsAnEdit) {
    QWidget multiPage;
    ParamFrames multi(program, FrameScreen::multi, &multiPage);
    multiPage.show();
    program.screen.currentScreen = screenMulti;
    for (int f = 1; f <= 2; ++f) {
        // These are set anew on each pass because the call takes them by reference and may change
        // them.
        int sect = 0;
        int sub = 11; // timbre 1's first subsection
        multi.fraMultiHeaders(f, sect, sub);
    }
    const int p = program.editor.multiRowParam[3];
    // Rows 3 and 18 are the same line of the two frames, 15 apart, and must hold the same
    // parameter for the comparison to mean anything.
    ASSERT_EQ(program.editor.multiRowParam[18], p);
    auto* left = multiPage.findChild<QLineEdit*>(QStringLiteral("txtParamVal(3)"));
    auto* right = multiPage.findChild<QLineEdit*>(QStringLiteral("txtParamVal(18)"));
    left->selectAll();
    QTest::keyClicks(left, "5");
    EXPECT_EQ(program.values.multiCurrent[static_cast<std::size_t>(p)], 5);
    EXPECT_EQ(right->text(), "5");
}

TEST_F(ParamFramesTest, FocusSelectsTheTextAndTheArrowsStepByOne) {
    show(1, subPatchCommon);
    const int row = unisonDetune - 17;
    type(row, "42");
    QWidget* window = box(row)->window();
    window->show();
    window->activateWindow();
    // Focus events reach the box only in an active window, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Focus and selection are cleared so that the selected text found below can only come from
    // gaining focus again.
    box(row)->clearFocus();
    box(row)->deselect();
    box(row)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(box(row)->selectedText(), "42");
    UpDown* u = upDown(row);
    QTest::mouseClick(u, Qt::LeftButton, {}, QPoint(u->width() / 2, 1));
    EXPECT_EQ(box(row)->text(), "43");
    // The upper arrow took 42 to 43; these two clicks on the lower one bring it to 41, and the Up
    // key below makes it 42 again.
    QTest::mouseClick(u, Qt::LeftButton, {}, QPoint(u->width() / 2, u->height() - 2));
    QTest::mouseClick(u, Qt::LeftButton, {}, QPoint(u->width() / 2, u->height() - 2));
    EXPECT_EQ(box(row)->text(), "41");
    QTest::keyClick(box(row), Qt::Key_Up);
    EXPECT_EQ(program.values.patchCurrent[unisonDetune], 42);
    EXPECT_EQ(decode(row)->text(), "+42 cent");
}

TEST_F(ParamFramesTest, TheMultiScreenReShowsAnEffectType) {
    QWidget multiPage;
    ParamFrames multi(program, FrameScreen::multi, &multiPage);
    multiPage.show();
    program.screen.currentScreen = screenMulti;
    const int fx1Type = 179;
    // The parameter's own entry names its subsection, and multiSubsectIndex turns that into the
    // position fraMultiHeaders expects.
    const int subOfType = program.tables.multiSubsectIndex[static_cast<std::size_t>(
        program.tables.multiParams[fx1Type].SubSect)];
    int sect = 0;
    int sub = subOfType;
    multi.fraMultiHeaders(1, sect, sub);
    sect = 0;
    sub = 3; // FX1 Setting
    multi.fraMultiHeaders(2, sect, sub);
    EXPECT_EQ(sub, 3);
    auto* label = multiPage.findChild<QLabel*>("lblSubsect(2)");
    // The type is written directly, so the frame must be refilled for its box to show 0. Typing 3
    // is then a real change.
    program.values.multiCurrent[fx1Type] = 0;
    multi.refillFrame(1);
    // The row is searched for by parameter number because it depends on where the type stands in
    // its subsection; -1 means it was not found.
    int row = -1;
    for (int r = 0; r < 15; ++r) {
        if (program.editor.multiRowParam[static_cast<std::size_t>(r)] == fx1Type) {
            row = r;
        }
    }
    ASSERT_GE(row, 0);
    auto* typeBox = multiPage.findChild<QLineEdit*>(QString("txtParamVal(%1)").arg(row));
    typeBox->selectAll();
    QTest::keyClicks(typeBox, "3");
    EXPECT_EQ(program.values.multiCurrent[fx1Type], 3);
    // FX1 type v is multi section 12 + v: 3 is "Wah".
    EXPECT_EQ(label->text(), "Wah");
    // The frame still counts as showing position 3, the setting, although its label now carries
    // the name of the chosen effect.
    EXPECT_EQ(program.editor.multiFrameSubsect[2], 3);
    EXPECT_EQ(multiPage.findChild<QGroupBox*>("fraParams(2)")->title(), "FX1 Setting ");
    // The patch pair does nothing with multiset subsections.
    sect = 0;
    sub = 3;
    frames.fraMultiHeaders(1, sect, sub);
    EXPECT_EQ(program.editor.frameSubsect[1], 0);
}

TEST_F(ParamFramesTest, TheSubsectionLabelDragsItsFrame) {
    // The caller owns the returned data. No drag takes it over here, so the unique_ptr frees it.
    std::unique_ptr<QMimeData> data(subsectDragData(2));
    EXPECT_EQ(subsectDragFrame(data.get()), 2);
    QMimeData other;
    other.setText("2");
    // Plain text is not accepted even when it reads like a frame number. Foreign data and null
    // both give 0, which is no frame, since frames count from 1.
    EXPECT_EQ(subsectDragFrame(&other), 0);
    EXPECT_EQ(subsectDragFrame(nullptr), 0);
}

} // namespace
} // namespace tw
