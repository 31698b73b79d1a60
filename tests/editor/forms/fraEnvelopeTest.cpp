/*
 * Drives the envelope graph on its own, without a main window, and checks what it draws, stores
 * and asks its surroundings to do. A test puts parameter values into the current patch and chooses
 * a subsection for a frame, which makes the graph load those values; mouse events then move a
 * point or copy the envelope. The fixture's callbacks take the place of the surrounding page: they
 * record the calls and hand header requests back to the graph. Patch values must be set before the
 * subsection is shown, because the graph is built from them at that moment.
 */
#include "editor/forms/fraEnvelope.h"
#include "editor/forms/EnvelopePicture.h"

#include "ImageColours.h"
#include "TestProgram.h"
#include "UserInput.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

// The pixel of a position in twips (15 twips a pixel), rounded.
QPoint at(int xTwips, int yTwips) {
    // Adding 7 before the integer division rounds to the nearest pixel, for positions that are not
    // negative: 250 twips is 16.67 pixels, and 257 / 15 gives 17.
    return {(xTwips + 7) / 15, (yTwips + 7) / 15};
}

using test::hasColour;

// A square with p in its middle: r = 5 gives 11 x 11 pixels, which leaves room for rounding and
// for the drawn size of a point.
QRect around(QPoint p, int r = 5) {
    return {p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1};
}

struct EnvelopeFrameTest : ::testing::Test {
    test::TestProgram t;
    // The references and env are initialised in the order declared, so t has to stay first.
    Program& program = t.program;
    PatchValues& v = program.values.patchCurrent;
    fraEnvelope env{program};
    std::vector<std::array<int, 3>> headers;
    std::vector<std::pair<int, bool>> frameShows;
    std::array<int, 3> subsects{};

    void SetUp() override {
        program.settings.systemSettings.frameMode = 1;
        program.settings.systemSettings.graphicEgDisplay = true;
        // With all values zero, the envelope points lie on the zero line at 2760 twips, so the
        // tests can name positions without reading the graph.
        v.fill(0);
        // The subsection is stored before the update, so frameSubsect already answers with the new
        // one if the graph asks. The call goes back into env, as a refresh of the headers would,
        // and rebuilds the graph from the stored values.
        env.frames.fraPatchHeaders = [this](int f, int sect, int s) {
            headers.push_back({f, sect, s});
            subsects[static_cast<std::size_t>(f)] = s;
            env.updateEnvelopeView(f, s);
        };
        env.frames.showParamsFrame = [this](int f, bool shown) {
            frameShows.emplace_back(f, shown);
        };
        env.frames.frameSubsect = [this](int f) { return subsects[static_cast<std::size_t>(f)]; };
        env.frames.frameCaption = [](int f) { return QStringLiteral("Frame %1").arg(f); };
    }
    QLabel* label(const char* name) { return env.findChild<QLabel*>(QString::fromLatin1(name)); }
    QImage image() { return env.picFrame->grab().toImage(); }
    // Goes round fraPatchHeaders, so headers holds only the requests that the graph made itself.
    void showEg(int frame, int s) {
        subsects[static_cast<std::size_t>(frame)] = s;
        env.updateEnvelopeView(frame, s);
    }
};

TEST_F(EnvelopeFrameTest, ControlsByName) {
    EXPECT_EQ(env.findChild<EnvelopePicture*>(QStringLiteral("picFrame")), env.picFrame);
    EXPECT_EQ(env.picFrame->size(), QSize(263, 377));
    const char* captions[] = {"Copy to EG1", "Copy to EG2", "Copy to EG3", "Copy to EG4",
                              "Copy to A EG"};
    for (int i = 1; i <= 5; ++i) {
        QLabel* l = env.findChild<QLabel*>(QStringLiteral("lblEG(%1)").arg(i));
        ASSERT_NE(l, nullptr) << i;
        EXPECT_EQ(l->text(), QString::fromLatin1(captions[i - 1]));
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    }
    EXPECT_EQ(label("lblKeyOff")->text(), QStringLiteral("= key-off"));
}

TEST_F(EnvelopeFrameTest, ShowingAnEgSetsTheGraphUp) {
    showEg(1, 3);
    EXPECT_TRUE(env.isVisibleTo(nullptr) || !env.isHidden());
    // -1 marks the frame that the graph covers; 0 means it is uncovered again.
    EXPECT_EQ(env.frameShowsEG[2], -1);
    // The tag joins the frame and a two-digit subsection: frame 1 with subsection 3 gives 103.
    EXPECT_EQ(env.tag(), QStringLiteral("103"));
    EXPECT_EQ(env.title(), QStringLiteral("Frame 1"));
    EXPECT_EQ(frameShows, (std::vector<std::pair<int, bool>>{{2, false}}));
    // Subsections 2, 3 and so on are EG1, EG2 and so on, so subsection 3 disables the button of
    // EG2.
    EXPECT_FALSE(label("lblEG(2)")->isEnabled());
    EXPECT_TRUE(label("lblEG(1)")->isEnabled());
    // The frame switches to LFO1: the graph goes, the right frame comes back.
    subsects[2] = 9;
    showEg(1, 11);
    EXPECT_TRUE(env.isHidden());
    EXPECT_EQ(env.frameShowsEG[2], 0);
    EXPECT_EQ(frameShows.back(), (std::pair<int, bool>{2, true}));
}

// The copy button of the EG shown does nothing, and must look so.
TEST_F(EnvelopeFrameTest, TheCopyButtonOfTheEgShownIsDrawnDisabled) {
    showEg(1, 3);
    const QColor red(192, 0, 0);
    QLabel* own = label("lblEG(2)");
    QLabel* other = label("lblEG(1)");
    ASSERT_FALSE(own->isEnabled());
    EXPECT_TRUE(hasColour(other->grab().toImage(), other->rect(), red));
    // isEnabled() alone would not show this: a text colour set for all palette groups stays red on
    // a disabled label.
    EXPECT_FALSE(hasColour(own->grab().toImage(), own->rect(), red));
}

TEST_F(EnvelopeFrameTest, ModeThreeDrawsTheRightFramesEgOnTheLeft) {
    program.settings.systemSettings.frameMode = 3;
    showEg(1, 2); // frame 1 cannot own the graph in mode 3
    EXPECT_TRUE(env.isHidden());
    showEg(2, 4);
    EXPECT_FALSE(env.isHidden());
    // In this mode frame 2 owns the graph and frame 1 is the one covered, the reverse of mode 1.
    EXPECT_EQ(env.frameShowsEG[1], -1);
    EXPECT_EQ(env.tag(), QStringLiteral("204"));
    program.settings.systemSettings.graphicEgDisplay = false;
    showEg(2, 4);
    EXPECT_TRUE(env.isHidden());
}

TEST_F(EnvelopeFrameTest, DraggingShowsTheValuesAndReleaseStoresThem) {
    showEg(1, 2);
    env.show();
    const QImage before = image();
    EXPECT_EQ(before.pixelColor(200, 30), QColor(255, 192, 128));
    // Attack time 0 and level 0 put the attack point at x 250 on the zero line. Red is a point at
    // rest, yellow the one picked.
    EXPECT_TRUE(hasColour(before, around(at(250, 2760)), QColor(255, 0, 0)));
    EXPECT_TRUE(hasColour(before, around(at(800, 2760)), QColor(0, 0, 0)));

    QTest::mousePress(env.picFrame, Qt::LeftButton, {}, at(250, 2760));
    EXPECT_EQ(label("lblTimeName")->text(), QStringLiteral("Attack time"));
    EXPECT_EQ(label("lblLevelName")->text(), QStringLiteral("Attack level"));
    EXPECT_EQ(label("lblTimeVal")->text(), QStringLiteral("0"));
    EXPECT_FALSE(label("lblTimeVal")->isHidden());
    EXPECT_TRUE(hasColour(image(), around(at(250, 2760)), QColor(255, 255, 0)));

    // Pixel (23, 180) is twips (345, 2700): time (345 - 250) / 7 = 13.6 -> 14,
    // level (2760 - 2700) / 15 = 4.
    QTest::mouseMove(env.picFrame, QPoint(23, 180));
    EXPECT_EQ(label("lblTimeVal")->text(), QStringLiteral("14"));
    EXPECT_EQ(label("lblLevelVal")->text(), QStringLiteral("4"));
    const QImage mid = image();
    EXPECT_TRUE(hasColour(mid, around(QPoint(23, 180)), QColor(255, 255, 0)));
    // The strip between the start point at pixel (10, 184) and the dragged point at (23, 180): the
    // line has to follow the drag.
    EXPECT_TRUE(hasColour(mid, QRect(11, 180, 12, 5), QColor(0, 0, 128))); // segment 0
    EXPECT_EQ(v[32], 0); // nothing stored while dragging

    QTest::mouseRelease(env.picFrame, Qt::LeftButton, {}, QPoint(23, 180));
    EXPECT_EQ(v[32], 14);
    EXPECT_EQ(v[33], 4);
    EXPECT_TRUE(label("lblTimeVal")->isHidden());
    EXPECT_TRUE(label("lblLevelVal")->isHidden());
    // Release stores the values first and then asks for the headers of frame 1, which brings the
    // graph back from the patch.
    EXPECT_EQ(headers.back(), (std::array<int, 3>{1, 0, 2}));
    // Set up again from the stored values: the attack point at 250 + 14 x 7.
    EXPECT_FLOAT_EQ(env.graph().egPointX[1], 348.0f);
    // The point settles at 348 twips, not at the 345 of the mouse, because the time was rounded to
    // 14. Its height is 2760 - 4 x 15 = 2700.
    EXPECT_TRUE(hasColour(image(), around(at(348, 2700)), QColor(255, 0, 0)));
    EXPECT_FALSE(hasColour(image(), env.picFrame->rect(), QColor(255, 255, 0)));
}

TEST_F(EnvelopeFrameTest, TheStartPointShowsOnlyItsLevel) {
    showEg(1, 2);
    QTest::mousePress(env.picFrame, Qt::RightButton, {}, at(150, 2760)); // any button picks
    EXPECT_EQ(label("lblLevelName")->text(), QStringLiteral("Start level"));
    EXPECT_FALSE(label("lblLevelVal")->isHidden());
    EXPECT_TRUE(label("lblTimeVal")->isHidden());
    EXPECT_TRUE(label("lblTimeName")->isHidden());
    QTest::mouseRelease(env.picFrame, Qt::RightButton, {}, at(150, 2760));
}

TEST_F(EnvelopeFrameTest, AMoveWithoutTheLeftButtonCancelsTheDrag) {
    v[33] = 50; // EG1 attack level
    showEg(1, 2);
    env.show();
    const QImage before = image();
    // Level 50 stands 50 x 15 = 750 twips above the zero line.
    const QPoint attack = at(250, 2760 - 750);
    QTest::mousePress(env.picFrame, Qt::LeftButton, {}, attack);
    QTest::mouseMove(env.picFrame, attack + QPoint(10, 10));
    ASSERT_EQ(label("lblLevelVal")->text(), QStringLiteral("40")); // 150 twips lower
    ASSERT_NE(image(), before);
    // QTest::mouseMove cannot be told which buttons are held, so the event is built by hand with
    // only the right one down.
    QMouseEvent rightHeld(QEvent::MouseMove, QPointF(attack + QPoint(20, 20)),
                          QPointF(env.picFrame->mapToGlobal(attack + QPoint(20, 20))), Qt::NoButton,
                          Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(env.picFrame, &rightHeld);
    // Comparing the whole picture proves that point, lines and colours all went back.
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(label("lblLevelVal")->isHidden());
    // Counted after the cancel, so the release that follows must neither store nor ask for a
    // refresh.
    const std::size_t stored = headers.size();
    QTest::mouseRelease(env.picFrame, Qt::LeftButton, {}, attack + QPoint(20, 20));
    EXPECT_EQ(v[32], 0);
    EXPECT_EQ(v[33], 50);
    EXPECT_EQ(headers.size(), stored);
}

TEST_F(EnvelopeFrameTest, CopyToAmpEgAsksAboutNegativeLevels) {
    const int eg1[] = {0, 10, 20, 30, -20, 40, 50, 60, 0};
    // EG1 takes the nine values from 31 to 39; the negative one, at offset 4, lands in 35.
    for (int off = 0; off <= 8; ++off) {
        v[static_cast<std::size_t>(31 + off)] = static_cast<std::int16_t>(eg1[off]);
    }
    // The amp EG's value at the same offset, 333 + 4. A start value other than zero tells "left
    // alone" from "changed to zero".
    v[337] = 33;
    showEg(1, 2);
    QLabel* toAmp = label("lblEG(5)");
    // The answer is queued before the press, since the question comes up during the press and not
    // on release.
    t.ui.answer(resultNo);
    QTest::mousePress(toAmp, Qt::LeftButton);
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    const MessageBoxSpec box = t.ui.boxes()[0];
    EXPECT_EQ(box.title, "Copy EG to Amp EG");
    EXPECT_EQ(box.text,
              "Negative values in this EG will be changed to zero in Amp EG. Ok to proceed?");
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.helpContext, 35);
    EXPECT_EQ(v[337], 33);
    EXPECT_EQ(v[334], 0);
    QTest::mouseRelease(toAmp, Qt::LeftButton);

    t.ui.answer(resultYes);
    QTest::mousePress(toAmp, Qt::LeftButton);
    QTest::mouseRelease(toAmp, Qt::LeftButton);
    // The -20 arrives as 0, while offsets 1 and 7 arrive unchanged as 10 and 60.
    EXPECT_EQ(v[337], 0);
    EXPECT_EQ(v[334], 10);
    EXPECT_EQ(v[340], 60);
    // Both answers were taken, so the second press asked again.
    EXPECT_TRUE(t.ui.scriptUsedUp());
}

TEST_F(EnvelopeFrameTest, CopyToTheEgBehindTheGraphShowsItsRowsAnew) {
    subsects[2] = 3; // EG2 in the frame behind the graph
    showEg(1, 2);
    // Changed after the graph was set up: the copy must take the stored value.
    v[32] = 44;
    headers.clear();
    QLabel* toEg2 = label("lblEG(2)");
    QTest::mousePress(toEg2, Qt::LeftButton);
    EXPECT_NE(toEg2->frameShape(), QFrame::NoFrame); // pressed while held
    QTest::mouseRelease(toEg2, Qt::LeftButton);
    EXPECT_EQ(toEg2->frameShape(), QFrame::NoFrame);
    // The EG blocks are 19 values apart, so attack time 32 goes to 51 in EG2 and to 70 in EG3.
    EXPECT_EQ(v[51], 44);
    // Frame 2, whose rows changed, is refreshed first and the graph's own frame last; the graph
    // must still cover frame 2 afterwards.
    EXPECT_EQ(headers, (std::vector<std::array<int, 3>>{{2, 0, 3}, {1, 0, 2}}));
    EXPECT_FALSE(env.isHidden());
    EXPECT_EQ(env.frameShowsEG[2], -1);
    headers.clear();
    test::click(label("lblEG(3)")); // EG3 is not shown: no refresh
    EXPECT_EQ(v[70], 44);
    EXPECT_TRUE(headers.empty());
}

TEST_F(EnvelopeFrameTest, AFrameModeChangeNeverLeavesTheActiveFrameHidden) {
    // Subsection 9 is not an EG, so frame 2 has nothing to graph once mode 3 makes it the owner.
    subsects[2] = 9;
    showEg(1, 2); // "flr": EG1 left, its graph over the right frame
    ASSERT_EQ(env.frameShowsEG[2], -1);
    frameShows.clear();
    program.settings.systemSettings.frameMode = 3; // "fra"
    // Changing the setting alone moves nothing; this call uncovers the frames and places the graph
    // anew.
    env.frameModeChanged();
    EXPECT_TRUE(env.isHidden());
    EXPECT_EQ(env.frameShowsEG[1], 0);
    EXPECT_EQ(env.frameShowsEG[2], 0);
    // Both frames shown; frame 2 shows no EG, so the left frame stays in view.
    EXPECT_EQ(frameShows, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {1, true}}));
    // Back to "flr": the graph returns over the right frame.
    program.settings.systemSettings.frameMode = 1;
    env.frameModeChanged();
    EXPECT_FALSE(env.isHidden());
    EXPECT_EQ(env.frameShowsEG[2], -1);
}

} // namespace
} // namespace tw
