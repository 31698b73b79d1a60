/*
 * Steps a number between two bounds and draws its two arrows through the style's spin box
 * painting. A left press takes one step and starts a timer whose ticks take more, until a release
 * or a blocking modal window clears the press. Each step goes through setValue, which updates the
 * buddy's text before it emits the signal.
 */
#include "platform/widgets/UpDown.h"

#include "platform/ValueText.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <algorithm>

namespace tw {

namespace {
// The longer first wait lets a short click give a single step; later ticks come 60 ms apart, about
// 16 a second.
constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 60;
} // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&repeat_, &QTimer::timeout, this, &UpDown::repeatStep);
}

// A max below min is raised to min, as std::clamp needs ordered bounds: (5, 2) becomes 5 to 5. A
// value moved by the new range is neither written to the buddy nor signalled.
void UpDown::setRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    value_ = clamp(value_);
    update();
}

int UpDown::clamp(int value) const {
    return std::clamp(value, min_, max_);
}

void UpDown::setWrapping(bool wrap) {
    wrap_ = wrap;
    update();
}

void UpDown::setValue(int value) {
    value_ = clamp(value);
    if (buddy_) {
        buddy_->setText(QString::number(value_));
    }
    update();
    // Setting the text can run ValueBox's change rule, which may have altered value_ by now.
    emit valueChanged(value_);
}

void UpDown::syncValue(int value) {
    value_ = clamp(value);
    update();
}

void UpDown::step(int direction) {
    int from = value_;
    if (buddy_) {
        from = clamp(readValueText(buddy_->text().toLatin1().toStdString()));
    }
    // With 0 to 100, a step up from 100 gives 101: wrapping turns it into 0, otherwise setValue
    // holds it at 100.
    int to = from + (direction > 0 ? 1 : -1);
    if (wrap_ && to > max_) {
        to = min_;
    } else if (wrap_ && to < min_) {
        to = max_;
    }
    setValue(to);
}

QSize UpDown::sizeHint() const {
    return {17, 19};
}

void UpDown::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionSpinBox option;
    option.initFrom(this);
    option.rect = rect();
    option.frame = false;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = {};
    if (isEnabled() && (wrap_ || value_ < max_)) {
        option.stepEnabled |= QAbstractSpinBox::StepUpEnabled;
    }
    if (isEnabled() && (wrap_ || value_ > min_)) {
        option.stepEnabled |= QAbstractSpinBox::StepDownEnabled;
    }
    if (pressed_ != 0) {
        option.activeSubControls = pressed_ > 0 ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
        option.state |= QStyle::State_Sunken;
    }
    painter.drawComplexControl(QStyle::CC_SpinBox, option);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), at);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // At height 19 the rows 0 to 8 step up and 9 to 18 down.
    pressed_ = at.y() < height() / 2 ? 1 : -1;
    step(pressed_);
    // A box opened by that step has ended the press already.
    if (pressed_ != 0) {
        repeat_.start(firstRepeatMs);
    }
}

void UpDown::mouseReleaseEvent(QMouseEvent*) {
    endPress();
}

bool UpDown::event(QEvent* event) {
    // Sent to every widget of a window when a modal window opens over it,
    // before that window's own event loop runs.
    if (event->type() == QEvent::WindowBlocked) {
        endPress();
    }
    return QWidget::event(event);
}

void UpDown::endPress() {
    pressed_ = 0;
    repeat_.stop();
    update();
}

void UpDown::repeatStep() {
    if (pressed_ == 0) {
        repeat_.stop();
        return;
    }
    repeat_.setInterval(repeatMs);
    step(pressed_);
}

} // namespace tw
