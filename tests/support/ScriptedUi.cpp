#include "ScriptedUi.h"

#include <gtest/gtest.h>

namespace tw::test {

int ScriptedUi::messageBox(const MessageBoxSpec& box) {
    UiEvent e;
    e.kind = UiEvent::Box;
    e.box = box;
    events.push_back(e);
    if (whileBoxOpen) {
        whileBoxOpen(box);
    }
    if (answers_.empty()) {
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

std::vector<int> ScriptedUi::helpShown() const {
    std::vector<int> out;
    for (const auto& e : events) {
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
