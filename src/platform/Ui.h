#pragma once
// The one way logic reaches the user: message boxes and questions, the status
// line, the busy pointer, file dialogs and help. The program implements it over
// Qt (platform/widgets); tests use a scripted fake that records every call.
//
// Texts are bytes (Latin-1), as the instrument's names are; the Qt side shows
// them with QString::fromLatin1.

#include "platform/PrintSink.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tw {

// The answers of a message box, coded as the classic system message box codes
// that the program's callers compare against.
enum MsgResult : int {
    resultOK = 1,
    resultCancel = 2,
    resultAbort = 3,
    resultRetry = 4,
    resultIgnore = 5,
    resultYes = 6,
    resultNo = 7,
};

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// Which button is the default one (first, second or third of the set).
enum class MsgDefault { First, Second, Third };

struct MessageBoxSpec {
    std::string title;
    std::string text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    // 0 = no Help button; otherwise the help topic the Help button shows.
    int helpContext = 0;
    MsgDefault defaultButton = MsgDefault::First;
};

// Colours are written &HBBGGRR, as the instrument editor has always stored them.
using VbColour = std::uint32_t;
constexpr VbColour rgbToVb(int r, int g, int b) {
    return static_cast<VbColour>((b << 16) | (g << 8) | r);
}
constexpr int vbRed(VbColour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int vbGreen(VbColour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int vbBlue(VbColour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The status line's colours.
constexpr VbColour colourWaiting = 0x40C0; // brownish orange: waiting or sending
constexpr VbColour colourResult = 0x8000;  // green: results
constexpr VbColour colourReport = 0xC0;    // dark red: MIDI port reports
constexpr VbColour colourBlack = 0x0;

struct FileDialogSpec {
    std::string title;
    // Filter in the classic "Description (*.ext)|*.ext|..." form.
    std::string filter;
    int filterIndex = 1;
    std::filesystem::path initialDir;
    std::string fileName;
    std::string defaultExt;
    int helpContext = 0;
    // A save dialog asks before it returns a file that exists; false where
    // the caller asks about the files it will replace itself, so that the
    // user is asked once.
    bool confirmOverwrite = true;
};

class Ui {
public:
    virtual ~Ui() = default;

    // Shows a modal message box and returns the button pressed (MsgResult).
    // A Help button shows the topic and leaves the box open.
    virtual int messageBox(const MessageBoxSpec& box) = 0;

    // The main window's status line: lblStatus (what is happening) and
    // lblMessage (byte counts and ignored messages).
    virtual void setStatus(const std::string& text, VbColour colour) = 0;
    virtual void setMessage(const std::string& text) = 0;

    // The hourglass pointer; absolute, not stacked.
    virtual void setBusy(bool busy) = 0;

    // Repaints the windows now (the status line before a long job goes on);
    // handles no other event meanwhile.
    virtual void refresh() = 0;

    // File dialogs; std::nullopt when the user cancelled.
    virtual std::optional<std::filesystem::path> openFileDialog(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::filesystem::path> saveFileDialog(const FileDialogSpec& spec) = 0;

    // The printer dialog; the sink that prints to the chosen printer or file,
    // or nullptr when the user cancelled. It offers a page range (the sink
    // prints only those pages) but no selection.
    virtual std::unique_ptr<PrintSink> printerDialog() { return nullptr; }

    // Shows the help topic with this context number (0 or unknown: contents).
    virtual void showHelp(int context) = 0;
    // The help file's contents (1) or index (2); any other value does nothing.
    virtual void showHelpTopics(int /*which*/) {}
    // Opens a web page (an address or a local file) in the user's browser;
    // false with a description of the failure when it cannot.
    virtual bool openWebPage(const std::string& /*address*/, std::string& error) {
        error = "No web browser can be started";
        return false;
    }
};

// Convenience for the common boxes.
inline MessageBoxSpec makeBox(std::string title, std::string text, MsgIcon icon,
                              MsgButtons buttons = MsgButtons::OK, int helpContext = 0) {
    MessageBoxSpec box;
    box.title = std::move(title);
    box.text = std::move(text);
    box.icon = icon;
    box.buttons = buttons;
    box.helpContext = helpContext;
    return box;
}

} // namespace tw
