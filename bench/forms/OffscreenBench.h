#pragma once
// What the window benchmarks share: the offscreen application and a Ui that
// shows nothing.

#include "../../fuzz/NullUi.h"

#include <QApplication>

namespace tw::bench {

// Answers every box with its first button and shows nothing.
using SilentUi = fuzz::NullUi;

// The forms benchmarks' main makes the one offscreen QApplication.
inline QApplication& offscreenApplication() {
    return *qApp;
}

} // namespace tw::bench
