#pragma once
// What the window benchmarks share: the offscreen application and a Ui that
// shows nothing.

#include "../../fuzz/NullUi.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tw::bench {

// Answers every box with its first button and shows nothing.
using SilentUi = fuzz::NullUi;

// The forms benchmarks' main makes the one offscreen QApplication.
inline QApplication& offscreenApplication() {
    return *qApp;
}

// Shows a window and waits until it is exposed: a repaint paints only then.
inline void showExposed(QWidget& w) {
    w.show();
    for (int i = 0; i < 20 && !w.windowHandle()->isExposed(); ++i) {
        QApplication::processEvents();
    }
    QApplication::processEvents();
}

} // namespace tw::bench
