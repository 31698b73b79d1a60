/*
 * Draws the tone boxes and turns mouse and key input into value changes. Geometry comes from
 * boxRect, which painting, hit testing and repaint requests share, so a box is hit exactly where
 * it is drawn. Mouse and Space toggles end in setValue, the same path the program uses, which
 * stores the value, asks for a repaint, tells assistive tools and then emits clicked. The focused
 * box is kept apart from the values and moves with a press or the arrow keys.
 */
#include "editor/forms/ToneGrid.h"

#include "editor/forms/ToneGridAccessible.h"
#include "platform/widgets/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tw {

namespace {
constexpr int indicator = 13; // the tick square, in pixels
const QColor boxBorder(128, 128, 128);
const QColor boxFill(255, 255, 255);
const QColor tickColour(0, 0, 0);
const QColor disabledTick(128, 128, 128);

} // namespace

// The accessibility factory goes in before anything can ask this grid for its interface. The
// opaque paint attribute means Qt clears nothing beforehand, so paintEvent has to fill the whole
// exposed area. enabled_ starts as all false in the header, hence the fill.
ToneGrid::ToneGrid(QWidget* parent) : QWidget(parent) {
    installToneGridAccessible();
    setObjectName(QStringLiteral("chkTone"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    enabled_.fill(true);
    setFixedSize(sizeHint());
}

// Ends at the last box's edge with no trailing gap: box 359 starts at pixel 618, 132 and measures
// 16 x 13, which gives 634 x 145.
QSize ToneGrid::sizeHint() const {
    const QRect last = boxRect(boxCount - 1);
    return {last.right() + 1, last.bottom() + 1};
}

// Boxes run down each column first. Box 57 is column 5, row 7: 1325 and 1540 twips, so pixel 88,
// 103. Each place is rounded from its own twips, so rounding errors do not add up across the grid.
QRect ToneGrid::boxRect(int i) {
    const int column = i / 10;
    const int row = i % 10;
    return {twipsToPixels(column * columnTwips), twipsToPixels(row * rowTwips),
            twipsToPixels(boxWidthTwips), twipsToPixels(boxHeightTwips)};
}

int ToneGrid::boxAt(QPoint p) {
    if (p.x() < 0 || p.y() < 0) {
        return -1;
    }
    // The boxes stand at their nearest pixels, so a pixel whose column (row)
    // the plain quotient gives may lie in the next column's (row's) box: its
    // first pixel column (row) when the place was rounded up.
    const int column = p.x() * twipsPerPixel / columnTwips;
    const int row = p.y() * twipsPerPixel / rowTwips;
    // The next column and row are tried as well. At x = 35 the quotient is 525 / 265 = 1, yet
    // column 2 (530 twips) already begins at pixel 35.
    for (int c = column; c <= column + 1 && c < 36; ++c) {
        for (int r = row; r <= row + 1 && r < 10; ++r) {
            const int i = c * 10 + r;
            if (boxRect(i).contains(p)) {
                return i;
            }
        }
    }
    // Pixels in the gaps belong to no box: x = 16 lies after column 0 (0 to 15) and before column
    // 1, which starts at 18.
    return -1;
}

// An unchanged value returns early, so it emits nothing, and a slot that sets the same value again
// cannot loop. The value is stored before the notifications, so listeners read the new one. The
// enabled state is not checked: the program can tick a disabled box.
void ToneGrid::setValue(int i, bool ticked) {
    if (!valid(i) || values_[static_cast<std::size_t>(i)] == ticked) {
        return;
    }
    values_[static_cast<std::size_t>(i)] = ticked;
    update(boxRect(i));
    toneBoxStateChanged(this, i);
    emit clicked(i);
}

void ToneGrid::setBoxEnabled(int i, bool enabled) {
    if (!valid(i) || enabled_[static_cast<std::size_t>(i)] == enabled) {
        return;
    }
    enabled_[static_cast<std::size_t>(i)] = enabled;
    update(boxRect(i));
    toneBoxStateChanged(this, i);
}

// Does not check i; both callers pass a valid box. The old box is repainted too, or its dotted
// frame would stay behind.
void ToneGrid::moveFocusBox(int i) {
    const int old = focus_;
    focus_ = i;
    update(boxRect(old));
    update(boxRect(focus_));
    toneBoxFocused(this, focus_);
}

void ToneGrid::toggle(int i) {
    setValue(i, !value(i));
}

void ToneGrid::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    for (int i = 0; i < boxCount; ++i) {
        const QRect cell = boxRect(i);
        if (!event->rect().intersects(cell)) {
            continue;
        }
        const auto k = static_cast<std::size_t>(i);
        const QRect box(cell.left(), cell.top() + (cell.height() - indicator) / 2, indicator,
                        indicator);
        p.setPen(boxBorder);
        p.setBrush(enabled_[k] ? boxFill : face);
        // With a one pixel pen drawRect covers one pixel more than the given size each way, so the
        // rectangle is shrunk to stay inside the box.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        if (values_[k]) {
            p.setPen(QPen(enabled_[k] ? tickColour : disabledTick, 2));
            p.drawLine(box.left() + 3, box.top() + 6, box.left() + 5, box.top() + 9);
            p.drawLine(box.left() + 5, box.top() + 9, box.left() + 10, box.top() + 3);
        }
        if (hasFocus() && i == focus_) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

// Any button arms a box here; the left button is asked for only on release. A gap gives -1, which
// isBoxEnabled reports as false, so it arms nothing.
void ToneGrid::mousePressEvent(QMouseEvent* event) {
    const int i = boxAt(event->position().toPoint());
    // A disabled box takes no mouse at all.
    pressed_ = isBoxEnabled(i) ? i : -1;
    if (pressed_ >= 0) {
        moveFocusBox(pressed_);
    }
}

// QWidget's own handler would call mousePressEvent and arm the box again. With pressed_ at -1 the
// second release emits no mouseUp either.
void ToneGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click comes as press, release, double click, release: the
    // first click has toggled the box, and the double click is no second
    // press, so its release toggles nothing.
    pressed_ = -1;
    event->accept();
}

void ToneGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int i = pressed_;
    pressed_ = -1;
    if (i < 0) {
        return;
    }
    // Dragging off the box before letting go cancels the toggle, but mouseUp is still emitted for
    // the pressed box. After a toggle, clicked comes before mouseUp.
    if (event->button() == Qt::LeftButton && boxAt(event->position().toPoint()) == i) {
        toggle(i);
    }
    emit mouseUp(i);
}

// Left and Right move by a column of ten, Up and Down by one, so Down from box 9 goes on to box 10
// at the top of the next column. A move out of range, such as Left from box 5, leaves the focus
// where it is. Disabled boxes can take the focus, but Space does nothing on them.
void ToneGrid::keyPressEvent(QKeyEvent* event) {
    int next = focus_;
    switch (event->key()) {
    case Qt::Key_Space:
        if (isBoxEnabled(focus_)) {
            toggle(focus_);
        }
        return;
    case Qt::Key_Left:
        next -= 10;
        break;
    case Qt::Key_Right:
        next += 10;
        break;
    case Qt::Key_Up:
        next -= 1;
        break;
    case Qt::Key_Down:
        next += 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (valid(next)) {
        moveFocusBox(next);
    }
}

} // namespace tw
