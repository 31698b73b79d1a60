#pragma once
// The main window: it holds the editors, the bank views, the menus and the
// status line.

#include "platform/widgets/QtUi.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QAction;

namespace tw {

class Program;

class frmMain : public QMainWindow, public StatusLine {
    Q_OBJECT
public:
    explicit frmMain(Program& program, QWidget* parent = nullptr);

    // The status line.
    void showStatus(const std::string& text, VbColour colour) override;
    void showMessage(const std::string& text) override;
    void clearStatusMessages();

    QLabel* lblStatus = nullptr;
    QLabel* lblMessage = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;

private:
    Program& program_;
};

// Sets a label's text colour from a &HBBGGRR value.
void setLabelTextColour(QLabel* label, VbColour colour);

} // namespace tw
