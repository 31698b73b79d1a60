/*
 * Answers the program's calls to its user interface from queues filled by the test, and keeps a
 * trace to check afterwards. A call first adds an event to one shared list, so the order across
 * boxes, status changes and dialogs can be tested. A question then takes the front of its queue,
 * so answers must be queued in the order the program asks. A scripted printer dialog hands out a
 * sink that writes to the Ui's own print log.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

namespace tw::test {

int ScriptedUi::messageBox(const MessageBoxSpec& box) {
    UiEvent e;
    e.kind = UiEvent::Box;
    e.box = box;
    // Recorded before the hook runs, so boxes() called from the hook already includes this box,
    // and events caused meanwhile come after it.
    events.push_back(e);
    if (whileBoxOpen) {
        whileBoxOpen(box);
    }
    // Looked at only after the hook, which may therefore still queue the answer. A box shown from
    // within the hook takes its answer first.
    if (answers_.empty()) {
        // A box with only OK needs no script, but it does use up an answer that is queued: with
        // one answer queued, an OK box shown before the question takes it.
        if (box.buttons == MsgButtons::OK) {
            return resultOK;
        }
        ADD_FAILURE() << "unscripted question \"" << box.title << "\": " << box.text;
        return resultCancel;
    }
    int code = answers_.front();
    answers_.pop_front();
    return code;
}

void ScriptedUi::setStatus(const std::string& text, VbColour colour) {
    UiEvent e;
    e.kind = UiEvent::Status;
    e.text = text;
    e.colour = colour;
    events.push_back(e);
    // The latest state is kept apart from the events: clear() empties the list but leaves this as
    // it is.
    status = text;
    statusColour = colour;
}

void ScriptedUi::setMessage(const std::string& text) {
    UiEvent e;
    e.kind = UiEvent::Message;
    e.text = text;
    events.push_back(e);
    message = text;
}

void ScriptedUi::setBusy(bool isBusy) {
    UiEvent e;
    e.kind = UiEvent::Busy;
    e.busy = isBusy;
    events.push_back(e);
    busy = isBusy;
}

void ScriptedUi::refresh() {
    UiEvent e;
    e.kind = UiEvent::Refresh;
    events.push_back(e);
}

std::optional<std::filesystem::path> ScriptedUi::openFileDialog(const FileDialogSpec& spec) {
    UiEvent e;
    e.kind = UiEvent::OpenDialog;
    e.file = spec;
    events.push_back(e);
    if (whileFileDialogOpen) {
        whileFileDialogOpen(spec);
    }
    // Open and save dialogs draw from the same queue, so their answers must be queued in the order
    // both kinds appear.
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted open dialog \"" << spec.title << "\"";
        return std::nullopt;
    }
    auto f = files_.front();
    files_.pop_front();
    return f;
}

std::optional<std::filesystem::path> ScriptedUi::saveFileDialog(const FileDialogSpec& spec) {
    UiEvent e;
    e.kind = UiEvent::SaveDialog;
    e.file = spec;
    events.push_back(e);
    if (whileFileDialogOpen) {
        whileFileDialogOpen(spec);
    }
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted save dialog \"" << spec.title << "\"";
        return std::nullopt;
    }
    auto f = files_.front();
    files_.pop_front();
    return f;
}

void ScriptedUi::showHelp(int context) {
    UiEvent e;
    e.kind = UiEvent::Help;
    e.helpContext = context;
    events.push_back(e);
}

std::vector<std::string> ScriptedUi::boxTexts() const {
    std::vector<std::string> out;
    for (const auto& box : boxes()) {
        out.push_back(box.title + ": " + box.text);
    }
    return out;
}

void ScriptedUi::showHelpTopics(int which) {
    UiEvent e;
    e.kind = UiEvent::HelpTopics;
    e.helpContext = which;
    events.push_back(e);
}

bool ScriptedUi::openWebPage(const std::string& address, std::string& error) {
    UiEvent e;
    e.kind = UiEvent::WebPage;
    e.text = address;
    events.push_back(e);
    error = webPageFailure;
    return webPageFailure.empty();
}

std::unique_ptr<PrintSink> ScriptedUi::printerDialog() {
    UiEvent e;
    e.kind = UiEvent::PrintDialog;
    events.push_back(e);
    if (printers_.empty()) {
        ADD_FAILURE() << "unscripted printer dialog";
        return nullptr;
    }
    std::optional<PrinterScript> script = printers_.front();
    printers_.pop_front();
    // A queued std::nullopt is a scripted Cancel and no test failure, unlike an empty queue.
    if (!script) {
        return nullptr;
    }
    // The sink copies the script but refers to the two logs, so this Ui must outlive it. Later
    // printouts add to the same logs.
    return std::make_unique<RecordingPrintSink>(*script, printed, printTitles);
}

// Counts the calls that can fail. With failAtCall 3, calls 1 and 2 succeed, and the third and all
// later ones fail.
bool RecordingPrintSink::call() {
    ++calls_;
    return script_.failAtCall == 0 || calls_ < script_.failAtCall;
}

bool RecordingPrintSink::setFont(const std::string& family, int pointSize, bool bold) {
    log_.push_back("font " + family + " " + std::to_string(pointSize) +
                   (bold ? " bold" : " regular"));
    return call();
}

// With pageHeight 2 this is true after 0 or 1 lines and false after 2, until newPage. Asking does
// not count towards failAtCall.
bool RecordingPrintSink::lineFits() {
    return script_.pageHeight == 0 || onPage_ < script_.pageHeight;
}

bool RecordingPrintSink::printLine(const std::string& text) {
    // Logged before the outcome is known, so a line that fails is in the log too.
    log_.push_back("line " + text);
    ++onPage_;
    return call();
}

bool RecordingPrintSink::newPage() {
    log_.push_back("page");
    onPage_ = 0;
    return call();
}

bool RecordingPrintSink::end() {
    log_.push_back("end");
    return call();
}

std::vector<int> ScriptedUi::helpShown() const {
    std::vector<int> out;
    for (const auto& e : events) {
        // HelpTopics events fill helpContext as well but are left out here.
        if (e.kind == UiEvent::Help) {
            out.push_back(e.helpContext);
        }
    }
    return out;
}

std::vector<MessageBoxSpec> ScriptedUi::boxes() const {
    std::vector<MessageBoxSpec> out;
    for (const auto& e : events) {
        if (e.kind == UiEvent::Box) {
            out.push_back(e.box);
        }
    }
    return out;
}

} // namespace tw::test
