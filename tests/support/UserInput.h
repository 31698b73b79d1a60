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

inline void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    QTest::mousePress(windowOf(widget), button, modifiers, pointIn(widget, pos));
}
inline void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    QTest::mouseRelease(windowOf(widget), button, modifiers, pointIn(widget, pos));
}
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    QTest::mouseClick(windowOf(widget), button, modifiers, pointIn(widget, pos));
}
inline void doubleClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = {}, std::optional<QPoint> pos = {}) {
    QTest::mouseDClick(windowOf(widget), button, modifiers, pointIn(widget, pos));
}

} // namespace tw::test
