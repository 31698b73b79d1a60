/*
 * Shrinks or cuts a single line of text to the width a label has for it. fitLine() does the
 * search, textRect() works out the room, and paintEvent() steps in only for a plain line that is
 * too wide, leaving the rest to QLabel. Nothing is cached, so a new text, font or size needs no
 * extra update.
 */
#include "platform/widgets/FitLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace tw {

namespace {

bool fits(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

} // namespace

FittedLine fitLine(const QString& text, const QFont& font, int width) {
    if (fits(text, font, width)) {
        return {font, text};
    }
    QFont smaller = font;
    // A font set in pixels has a point size of -1, so it is shrunk in whole pixels instead of half
    // points.
    const bool inPoints = font.pointSizeF() > 0;
    const qreal full = inPoints ? font.pointSizeF() : qreal(font.pixelSize());
    const qreal step = inPoints ? 0.5 : 1.0;
    // A 10 pt font is tried at 9.5, 9, 8.5, 8 and 7.5; a 16 pixel one at 15, 14, 13 and 12.
    for (qreal size = full - step; size >= full * 0.75; size -= step) {
        if (inPoints) {
            smaller.setPointSizeF(size);
        } else {
            smaller.setPixelSize(int(size));
        }
        if (fits(text, smaller, width)) {
            return {smaller, text};
        }
    }
    // Here the font has the last size tried, or its full size if there was no step to try, as with
    // 3 pixels, where 2 is below the limit of 2.25.
    return {smaller, QFontMetrics(smaller).elidedText(text, Qt::ElideRight, width)};
}

FitLabel::FitLabel(QWidget* parent) : QLabel(parent) {}

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool FitLabel::isPlainLine() const {
    if (wordWrap() || !pixmap().isNull() || text().isEmpty()) {
        return false;
    }
    if (textFormat() == Qt::RichText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        return false;
    }
    return !text().contains(QLatin1Char('\n'));
}

QRect FitLabel::textRect() const {
    // As the label lays out its own text: inside the frame and the margin,
    // with the indent on the side the text is aligned to.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int in = indent();
    // A negative indent is QLabel's automatic one: half the width of an x with a frame, else none.
    if (in < 0) {
        in = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    }
    // Mirrors left and right for right-to-left layouts, so the indent goes to the side seen on
    // screen; centred text gets none.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignLeft) {
        r.setLeft(r.left() + in);
    } else if (align & Qt::AlignRight) {
        r.setRight(r.right() - in);
    }
    return r;
}

int FitLabel::textWidth() const {
    return textRect().width();
}

FittedLine FitLabel::shownLine() const {
    if (!isPlainLine()) {
        return {font(), text()};
    }
    return fitLine(text(), font(), textWidth());
}

void FitLabel::paintEvent(QPaintEvent* event) {
    if (!isPlainLine() || fits(text(), font(), textWidth())) {
        QLabel::paintEvent(event);
        return;
    }
    const FittedLine line = shownLine();
    QPainter painter(this);
    // QLabel's own painting is skipped on this path, so the frame has to be drawn here.
    drawFrame(&painter);
    painter.setFont(line.font);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, textRect(), int(align), palette(), isEnabled(), line.text,
                          foregroundRole());
}

} // namespace tw
