#pragma once
// What the window benchmarks share: the offscreen application, made before
// any widget, and a Ui that shows nothing.

#include "../fuzz/NullUi.h"

#include <QApplication>

namespace tw::bench {

// Answers every box with its first button and shows nothing.
using SilentUi = fuzz::NullUi;

inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "tonewright_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

} // namespace tw::bench
