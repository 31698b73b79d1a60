#pragma once
// The program's Ui over Qt widgets.

#include "platform/Ui.h"

class QWidget;

namespace tw {

// Where the status texts go: the main window's status line.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void showStatus(const std::string& text, VbColour colour) = 0;
    virtual void showMessage(const std::string& text) = 0;
};

class QtUi : public Ui {
public:
    // The window that boxes and dialogs are shown over, and the status line.
    void setWindow(QWidget* window) { window_ = window; }
    void setStatusLine(StatusLine* line) { statusLine_ = line; }

    int messageBox(const MessageBoxSpec& box) override;
    void setStatus(const std::string& text, VbColour colour) override;
    void setMessage(const std::string& text) override;
    void setBusy(bool busy) override;
    void refresh() override;
    std::optional<std::filesystem::path> openFileDialog(const FileDialogSpec& spec) override;
    std::optional<std::filesystem::path> saveFileDialog(const FileDialogSpec& spec) override;
    void showHelp(int context) override;

private:
    QWidget* window_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    bool busy_ = false;
};

} // namespace tw
