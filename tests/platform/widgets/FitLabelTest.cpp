/*
 * Checks how a line of text is fitted to a width: left alone when it fits, shrunk when slightly
 * too wide, and cut with an ellipsis when shrinking is not enough. Widths are derived from the
 * font in use rather than fixed, so the cases hold whatever default font the machine has. The
 * label test applies the same fitting inside a real widget.
 */
#include "platform/widgets/FitLabel.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace tw {
namespace {

int advance(const FittedLine& line) {
    return QFontMetrics(line.font).horizontalAdvance(line.text);
}

// A font sized in pixels reports -1 as its point size, so the pixel size is used then. Comparing
// two results makes sense when both fonts use the same unit.
qreal sizeOf(const QFont& f) {
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
}

TEST(FitLine, AShortTextKeepsItsFontAndText) {
    const QFont font;
    const QString text = QStringLiteral("EG1");
    const FittedLine line = fitLine(text, font, QFontMetrics(font).horizontalAdvance(text));
    EXPECT_EQ(line.text, text);
    EXPECT_EQ(line.font, font);
}

TEST(FitLine, ATextALittleTooWideIsShownWholeInASmallerFont) {
    const QFont font;
    const QString text = QStringLiteral("Patch Common");
    // A text 100 pixels wide gets 90 here, within reach of a font no smaller than three quarters
    // of the original.
    const int width = QFontMetrics(font).horizontalAdvance(text) * 9 / 10;
    const FittedLine line = fitLine(text, font, width);
    EXPECT_EQ(line.text, text);
    EXPECT_LT(sizeOf(line.font), sizeOf(font));
    EXPECT_GE(sizeOf(line.font), sizeOf(font) * 0.75);
    EXPECT_LE(advance(line), width);
}

TEST(FitLine, AFarTooWideTextIsCutAtTheEndInTheSmallestFont) {
    const QFont font;
    const QString text = QStringLiteral("EG Level Velocity Control");
    // Half the width is out of reach at three quarters of the font size, so the text has to be cut
    // as well.
    const int width = QFontMetrics(font).horizontalAdvance(text) / 2;
    const FittedLine line = fitLine(text, font, width);
    EXPECT_TRUE(line.text.endsWith(QChar(0x2026)));
    EXPECT_TRUE(line.text.startsWith(QStringLiteral("EG L")));
    EXPECT_LE(advance(line), width);
    EXPECT_GE(sizeOf(line.font), sizeOf(font) * 0.75);
}

TEST(FitLabel, TheLabelKeepsItsTextAndFitsWhatItPaintsInsideFrameAndIndent) {
    FitLabel label(QStringLiteral("Assignable Pedal Function"), nullptr);
    label.setFrameShape(QFrame::Box);
    label.setIndent(2);
    label.resize(60, 19);
    EXPECT_EQ(label.text(), QStringLiteral("Assignable Pedal Function"));
    // The frame takes space on both sides, the indent on one: a frame 1 pixel wide leaves 60 - 2 -
    // 2 = 56.
    EXPECT_EQ(label.textWidth(), 60 - 2 * label.frameWidth() - 2);
    const FittedLine line = label.shownLine();
    EXPECT_LE(advance(line), label.textWidth());
    EXPECT_TRUE(line.text.startsWith(QStringLiteral("As")));
    EXPECT_FALSE(label.grab().isNull()); // paints without trouble
}

} // namespace
} // namespace tw
