#pragma once
// Our own stand-in for the system message box: a title, an icon, the text and
// one of the classic button sets. Every answer button closes the box and makes
// exec() return its code (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes,
// 7 No). A Help button, present when the box has a help context, shows that
// topic and leaves the box open: the question still waits for its answer.
//
// Buttons are named cmdOK, cmdCancel, cmdAbort, cmdRetry, cmdIgnore, cmdYes,
// cmdNo and cmdHelp, the text label lblMessage and the icon picIcon.

#include "platform/Ui.h"

#include <QDialog>
#include <functional>
#include <vector>

class QPushButton;

namespace tw {

class SystemMessageBox : public QDialog {
    Q_OBJECT
public:
    // help is called with the box's help context when Help is pressed.
    SystemMessageBox(const MessageBoxSpec& spec, std::function<void(int)> help,
                     QWidget* parent = nullptr);

    // The answer buttons in their row, left to right (Help not included).
    const std::vector<QPushButton*>& answerButtons() const { return answers_; }
    QPushButton* helpButton() const { return help_; }

protected:
    // Esc and the close button answer Cancel, or OK when OK is the only answer;
    // a box without either (Yes/No, Abort/Retry/Ignore) must be answered.
    void reject() override;

private:
    int escapeCode_ = 0;
    std::vector<QPushButton*> answers_;
    QPushButton* help_ = nullptr;
};

// The texts and object names of an answer button.
struct AnswerButton {
    int code;
    const char* objectName;
    const char* caption;
};
std::vector<AnswerButton> answerButtonsOf(MsgButtons buttons);

} // namespace tw
