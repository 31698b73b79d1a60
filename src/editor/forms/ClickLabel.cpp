/*
 * Turns raw mouse and drag events into the label's signals. A press stores its button in pressed_,
 * a double click clears it, and a release is reported only when its button matches what is stored.
 * Drags are put to acceptsDrop twice, on entering and again on dropping.
 */
#include "editor/forms/ClickLabel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace tw {

ClickLabel::ClickLabel(QWidget* parent) : ClickLabel(QString(), parent) {}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : FitLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

void ClickLabel::setHighlighted(bool on) {
    highlighted_ = on;
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // The latest press wins: left down, right down, right up, left up reports only the right
    // button's release.
    pressed_ = event->button();
    emit mousePressed(event->button(), event->modifiers());
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != pressed_) {
        return; // the end of a double click, or of a press elsewhere
    }
    pressed_ = Qt::NoButton;
    emit mouseReleased(event->button(), event->modifiers());
    // Qt sends the release to the pressed label even when the pointer has left it, so only the
    // click needs the position test.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not a second press: the release that follows ends the double click.
    pressed_ = Qt::NoButton;
    emit doubleClicked(event->button(), event->modifiers());
    event->accept();
}

void ClickLabel::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop && acceptsDrop(event->mimeData(), event->source())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

bool ClickLabel::takeDrop(const QMimeData* data, const QObject* source) {
    // Calling an empty std::function throws, so it is tested first.
    if (!acceptsDrop || !acceptsDrop(data, source)) {
        return false;
    }
    emit dropped(data);
    return true;
}

void ClickLabel::dropEvent(QDropEvent* event) {
    if (takeDrop(event->mimeData(), event->source())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

} // namespace tw
