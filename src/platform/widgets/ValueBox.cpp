#include "platform/widgets/ValueBox.h"

#include "platform/ValueText.h"
#include "platform/widgets/FitLabel.h"
#include "platform/widgets/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>

namespace tw {

ValueBox::ValueBox(QLineEdit* box, UpDown* upDown, QObject* parent)
    : QObject(parent), box_(box), upDown_(upDown) {
    if (upDown_) {
        upDown_->setBuddy(box_);
        min_ = upDown_->minimum();
        max_ = upDown_->maximum();
    }
    // textChanged, not textEdited: the rule runs also when the program sets
    // the text, as the up-down and the rule itself do.
    connect(box_, &QLineEdit::textChanged, this, &ValueBox::changeRule);
    connect(box_, &QLineEdit::textChanged, this, &ValueBox::fitText);
    fullFont_ = box_->font();
    box_->installEventFilter(this);
}

int ValueBox::textWidth() const {
    // As the line edit lays out its text: the style's contents rectangle,
    // less the text margins and the edit's own two pixels on each side.
    QStyleOptionFrame option;
    option.initFrom(box_);
    option.rect = box_->rect();
    option.lineWidth = box_->hasFrame()
                           ? box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box_)
                           : 0;
    const QRect contents =
        box_->style()->subElementRect(QStyle::SE_LineEditContents, &option, box_);
    const QMargins margins = box_->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

void ValueBox::fitText() {
    const QFont font = fitLine(box_->text(), fullFont_, textWidth()).font;
    if (font != box_->font()) {
        fitting_ = true;
        box_->setFont(font);
        fitting_ = false;
    }
}

void ValueBox::setRange(int min, int max) {
    if (upDown_) {
        upDown_->setRange(min, max);
    }
    min_ = min;
    max_ = std::max(min, max);
}

int ValueBox::minimum() const {
    return upDown_ ? upDown_->minimum() : min_;
}

int ValueBox::maximum() const {
    return upDown_ ? upDown_->maximum() : max_;
}

void ValueBox::setValue(int value) {
    if (upDown_) {
        upDown_->setValue(value);
    } else {
        box_->setText(QString::number(std::clamp(value, min_, max_)));
    }
}

int ValueBox::number() const {
    return readValueText(box_->text().toLatin1().toStdString());
}

void ValueBox::changeRule() {
    int v = number();
    if (v > maximum()) {
        box_->setText(QString::number(maximum()));
        return;
    }
    if (v < minimum()) {
        box_->setText(QString::number(minimum()));
        return;
    }
    if (upDown_) {
        upDown_->syncValue(v);
    }
    if (store_) {
        store_(v);
    }
    emit valueStored(v);
}

bool ValueBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_) {
        if (event->type() == QEvent::FontChange && !fitting_) {
            // The form set the box's font: that is the full size from now on.
            fullFont_ = box_->font();
            fitText();
        } else if (event->type() == QEvent::Resize) {
            fitText();
        } else if (event->type() == QEvent::FocusIn) {
            // After the mouse press has placed the cursor, or it would undo this;
            // and only while the box still has the focus: a box the focus has
            // passed through on its way elsewhere keeps no selection.
            QTimer::singleShot(0, box_, [box = box_] {
                if (box->hasFocus()) {
                    box->selectAll();
                }
            });
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (upDown_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                upDown_->step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tw
