#include "platform/widgets/ValueBox.h"

#include "platform/ValueText.h"
#include "platform/widgets/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace tw {

ValueBox::ValueBox(QLineEdit* box, UpDown* upDown, QObject* parent)
    : QObject(parent), box_(box), upDown_(upDown) {
    upDown_->setBuddy(box_);
    // textChanged, not textEdited: the rule runs also when the program sets
    // the text, as the up-down and the rule itself do.
    connect(box_, &QLineEdit::textChanged, this, &ValueBox::changeRule);
    box_->installEventFilter(this);
}

void ValueBox::setRange(int min, int max) {
    upDown_->setRange(min, max);
}

int ValueBox::minimum() const {
    return upDown_->minimum();
}

int ValueBox::maximum() const {
    return upDown_->maximum();
}

void ValueBox::setValue(int value) {
    upDown_->setValue(value);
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
    upDown_->syncValue(v);
    if (store_) {
        store_(v);
    }
    emit valueStored(v);
}

bool ValueBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_) {
        if (event->type() == QEvent::FocusIn) {
            // After the mouse press has placed the cursor, or it would undo this.
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                upDown_->step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tw
