#pragma once
// The program's QApplication: names the program for Qt and catches what an
// event handler throws, so that one failed command never ends the program
// with the user's unsaved work.

#include <QApplication>

class QAction;
#include <string>

namespace tw {

class Ui;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Where a failed command is reported; without one the failure is only
    // written to the standard error.
    void setUi(Ui* ui) { ui_ = ui; }

    bool notify(QObject* receiver, QEvent* event) override;

    // The title a failed command's box carries: the menu command or button
    // the user chose, else the title of the window the event went to.
    static std::string commandTitle(QObject* receiver, const QAction* chosen = nullptr);

private:
    void reportFailure(const std::string& title, const std::string& what);

    Ui* ui_ = nullptr;
    bool reporting_ = false;
};

} // namespace tw
