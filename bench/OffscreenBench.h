#pragma once
// What the window benchmarks share: the offscreen application, made before
// any widget, and a Ui that answers every box with OK and shows nothing.

#include "platform/Ui.h"

#include <QApplication>

namespace tw::bench {

struct SilentUi : Ui {
    int messageBox(const MessageBoxSpec&) override { return resultOK; }
    void setStatus(const std::string&, VbColour) override {}
    void setMessage(const std::string&) override {}
    void setBusy(bool) override {}
    void refresh() override {}
    std::optional<std::filesystem::path> openFileDialog(const FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> saveFileDialog(const FileDialogSpec&) override {
        return std::nullopt;
    }
    void showHelp(int) override {}
};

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
