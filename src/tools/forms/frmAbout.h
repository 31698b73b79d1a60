#pragma once
// The about box: title, version, comments and legal notice, and a button that
// starts the desktop's system information tool.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace tw {

class Ui;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Ui& ui, QWidget* parent = nullptr);

    // Starts the system information tool, or says it is not available.
    void StartSysInfo();
    // What finds and starts the tool; tests replace them.
    std::function<std::string()> findTool;
    std::function<bool(const std::string&)> startTool;

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblComments = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    Ui& ui_;
};

} // namespace tw
