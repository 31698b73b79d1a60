#pragma once
// A label that reports the mouse: a press, a release (with the button that
// was released and the modifier keys held) and a double click. A double click
// comes as press, release, double click, release; its last release is part
// of the double click and is reported as nothing else, so whatever runs on a
// release or a click runs once. Its text is
// always plain: names come from files and must not be read as markup; a
// name wider than the label is fitted as FitLabel does.

#include "platform/widgets/FitLabel.h"

#include <functional>

class QMimeData;

namespace tw {

class ClickLabel : public FitLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ClickLabel(const QString& text, QWidget* parent);

    // A single border and bold text mark the item that is worked on.
    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted_; }

    // Which drags the label takes (with setAcceptDrops), by their data and
    // the widget they come from (null for a drag from another program);
    // empty: none.
    std::function<bool(const QMimeData*, const QObject* source)> acceptsDrop;
    // A drop as dropEvent takes it: emits dropped and returns true when
    // acceptsDrop takes the drag. Qt gives a drop's source only while its own
    // drag runs, so this is also where a test hands one over.
    bool takeDrop(const QMimeData* data, const QObject* source);

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A button released after its press on the label.
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A left button released over the label after its press there.
    void clicked();
    void doubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A drag that acceptsDrop took was dropped here.
    void dropped(const QMimeData* data);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool highlighted_ = false;
    // The button of the press that the next release ends; none after a
    // double click.
    Qt::MouseButton pressed_ = Qt::NoButton;
};

} // namespace tw
