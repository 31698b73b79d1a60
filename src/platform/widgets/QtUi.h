#pragma once
// The program's Ui over Qt widgets.

#include "platform/Folders.h"
#include "platform/Ui.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tw {

// Where the status texts go: the main window's status line.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void showStatus(const std::string& text, VbColour colour) = 0;
    virtual void showMessage(const std::string& text) = 0;
};

class HelpWindow;

// The help file's name in the help folder and among the shipped data files.

class QtUi : public Ui {
public:
    QtUi();
    ~QtUi() override;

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
    std::unique_ptr<PrintSink> printerDialog() override;
    void showHelp(int context) override;
    void showHelpTopics(int which) override;
    bool openWebPage(const std::string& address, std::string& error) override;

    // The help menu's contents and index pages.
    void showHelpContents();
    void showHelpIndex();

    // The help file is asked for afresh on every help call (the help folder
    // may change in the settings); without a source it is the program folder's
    // copy. When the program folder's copy is missing, it is first copied there
    // from the shipped data files, as the templates are.
    void setHelpFileSource(std::function<std::filesystem::path()> source);
    void setHelpFile(const std::filesystem::path& file);
    void setFolders(const Folders& folders) { folders_ = folders; }

    // The one help window, made on first use.
    HelpWindow* helpWindow();

private:
    std::filesystem::path currentHelpFile();

    std::unique_ptr<HelpWindow> helpWindow_;
    std::function<std::filesystem::path()> helpFileSource_;
    std::optional<Folders> folders_;

    QWidget* window_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    bool busy_ = false;
};

} // namespace tw
