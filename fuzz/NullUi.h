/*
 * Lets fuzzed code that talks to the user run unattended: questions are answered at once and file
 * dialogs return no path.
 */
#pragma once
// A Ui that answers every box with its first button and shows nothing.
#include "platform/Ui.h"

namespace tw::fuzz {

class NullUi : public Ui {
public:
    int messageBox(const MessageBoxSpec& box) override {
        // Only the two button sets with a Yes get resultYes; any other set gets resultOK.
        return box.buttons == MsgButtons::YesNo || box.buttons == MsgButtons::YesNoCancel
                   ? resultYes
                   : resultOK;
    }
    void setStatus(const std::string&, VbColour) override {}
    void setMessage(const std::string&) override {}
    void setBusy(bool) override {}
    void refresh() override {}
    std::optional<std::filesystem::path> openFileDialog(const FileDialogSpec&) override {
        // No path, the same result as a dialog that chose nothing.
        return std::nullopt;
    }
    std::optional<std::filesystem::path> saveFileDialog(const FileDialogSpec&) override {
        return std::nullopt;
    }
    void showHelp(int) override {}
};

} // namespace tw::fuzz
