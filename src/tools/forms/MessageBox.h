#pragma once
// The program's own question box: Yes/No/Cancel, OK/Cancel or a single OK,
// and a Help button that leaves the question open.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace tw {

enum MessageBoxMode : int {
    messageBoxOK = 0,
    messageBoxOKCancel = 1,
    messageBoxYesNoCancel = 3,
};

class MessageBox : public QDialog {
    Q_OBJECT
public:
    // `help` shows a help topic by context number.
    explicit MessageBox(std::function<void(int)> help, QWidget* parent = nullptr);

    // Text, title and buttons; the caller then shows the box with exec() and
    // reads returnValue.
    void setUp(const std::string& theMessage, int theMode, const std::string& theTitle);

    // The button pressed: 6 Yes, 7 No, 1 OK, 2 Cancel.
    int returnValue = 2;

    QLabel* lblMessage = nullptr;
    QPushButton* cmdYesOrOK = nullptr;
    QPushButton* cmdNoOrOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(int code);
    std::function<void(int)> help_;
};

} // namespace tw
