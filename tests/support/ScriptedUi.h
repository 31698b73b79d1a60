#pragma once
// A Ui for tests: records every call and answers boxes and file dialogs from a
// script. An unscripted question is a test failure and is answered Cancel.

#include "platform/Ui.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::test {

struct UiEvent {
    enum Kind {
        Box,
        Status,
        Message,
        Busy,
        Refresh,
        OpenDialog,
        SaveDialog,
        Help,
        HelpTopics,
        WebPage,
        PrintDialog
    };
    Kind kind = Box;
    MessageBoxSpec box;  // Box
    std::string text;    // Status, Message
    VbColour colour = 0; // Status
    bool busy = false;   // Busy
    FileDialogSpec file; // OpenDialog, SaveDialog
    int helpContext = 0; // Help
};

// How a scripted printer behaves.
struct PrinterScript {
    // Printed lines a page holds before lineFits says no; 0: no limit.
    int pageHeight = 0;
    // Characters a printed line holds; 0: no limit.
    int width = 0;
    // Copies the program must print itself.
    int copies = 1;
    // The call (counted from 1) that fails; 0: none fails.
    int failAtCall = 0;
    std::string name = "Test Printer";
};

// Records every call of a printout, one entry each: "font Courier 12 bold",
// "font Courier 10 regular", "line <text>", "page", "end".
class RecordingPrintSink : public PrintSink {
public:
    RecordingPrintSink(PrinterScript script, std::vector<std::string>& log,
                       std::vector<std::string>& titles)
        : script_(std::move(script)), log_(log), titles_(titles) {}
    void setTitle(const std::string& title) override { titles_.push_back(title); }
    bool setFont(const std::string& family, int pointSize, bool bold) override;
    bool lineFits() override;
    int charsPerLine() override { return script_.width; }
    bool printLine(const std::string& text) override;
    bool newPage() override;
    bool end() override;
    int copiesToPrint() const override { return script_.copies; }
    std::string targetName() const override { return script_.name; }

private:
    bool call();
    PrinterScript script_;
    std::vector<std::string>& log_;
    std::vector<std::string>& titles_;
    int calls_ = 0;
    int onPage_ = 0;
};

class ScriptedUi : public Ui {
public:
    // Answers for the coming boxes, in order.
    void answer(int code) { answers_.push_back(code); }
    // Answers for the coming file dialogs, in order; std::nullopt = Cancel.
    void answerFile(std::optional<std::filesystem::path> path) {
        files_.push_back(std::move(path));
    }

    // Answers for the coming printer dialogs, in order; std::nullopt = Cancel.
    void answerPrinter(std::optional<PrinterScript> printer) {
        printers_.push_back(std::move(printer));
    }
    // Every call of every printout so far.
    std::vector<std::string> printed;
    // The job name of every printout so far.
    std::vector<std::string> printTitles;

    int messageBox(const MessageBoxSpec& box) override;
    std::unique_ptr<PrintSink> printerDialog() override;
    void setStatus(const std::string& text, VbColour colour) override;
    void setMessage(const std::string& text) override;
    void setBusy(bool busy) override;
    void refresh() override;
    std::optional<std::filesystem::path> openFileDialog(const FileDialogSpec& spec) override;
    std::optional<std::filesystem::path> saveFileDialog(const FileDialogSpec& spec) override;
    void showHelp(int context) override;
    void showHelpTopics(int which) override;
    bool openWebPage(const std::string& address, std::string& error) override;
    // What openWebPage answers: "" opens the page, any other text is the failure.
    std::string webPageFailure;

    std::vector<UiEvent> events;
    // Runs while a box is open, before it is answered: what happens meanwhile
    // (MIDI events handled by the box's own event loop).
    std::function<void(const MessageBoxSpec&)> whileBoxOpen;
    // The same while a file dialog is open.
    std::function<void(const FileDialogSpec&)> whileFileDialogOpen;
    // The boxes shown so far.
    std::vector<MessageBoxSpec> boxes() const;
    // The same as "title: text" each.
    std::vector<std::string> boxTexts() const;
    // The help topics shown so far.
    std::vector<int> helpShown() const;
    // The current state of the status line and the pointer.
    std::string status;
    VbColour statusColour = 0;
    std::string message;
    bool busy = false;
    bool scriptUsedUp() const { return answers_.empty() && files_.empty() && printers_.empty(); }
    void clear() { events.clear(); }

private:
    std::deque<int> answers_;
    std::deque<std::optional<std::filesystem::path>> files_;
    std::deque<std::optional<PrinterScript>> printers_;
};

} // namespace tw::test
