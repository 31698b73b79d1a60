#pragma once
// Mouse input as the window system delivers it. The events go to the widget's
// window through the platform layer, as the X server's do, so Qt itself turns
// them into what the widget receives: a click is a press and a release, a
// double click is press, release, double click, release. Whatever stands at
// the point takes the event, and a window blocked by a modal box takes none.
//
// QTest's widget functions skip that road: QTest::mouseDClick(QWidget*) sends
// a lone double-click event, which never shows a handler that runs on every
// release.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace tw::test {

// The window under a widget, shown if it is not yet, and the point of the
// widget (its centre when none is given) in that window's coordinates. Any
// point of the widget may be given, its top left pixel (0, 0) as well.
inline QWindow* windowOf(QWidget* widget) {
    QWidget* top = widget->window();
    if (!top->isVisible()) {
        top->show();
    }
    return top->windowHandle();
}
inline QPoint pointIn(QWidget* widget, std::optional<QPoint> pos) {
    return widget->mapTo(widget->window(), pos.value_or(widget->rect().center()));
}

// QTest's widget functions leave a button marked as held after a lone
// mouseDClick or a press without its release, and the marks would go with
// every later event through the window (a press then arrives with two
// buttons down, and the pressed widget keeps the mouse). A click starts with
// no button held, as it does on a real mouse.
inline void releaseLeftoverButtons() {
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

inline void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    QTestPrivate::qtestMouseButtons.setFlag(button, false);
    QTest::mousePress(windowOf(widget), button, modifiers, pointIn(widget, pos));
}
inline void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    QTest::mouseRelease(windowOf(widget), button, modifiers, pointIn(widget, pos));
}
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    releaseLeftoverButtons();
    QTest::mouseClick(windowOf(widget), button, modifiers, pointIn(widget, pos));
}
inline void doubleClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    releaseLeftoverButtons();
    QTest::mouseDClick(windowOf(widget), button, modifiers, pointIn(widget, pos));
}

} // namespace tw::test
