#pragma once
// The dialog both load reports share: a statement, the list of lines, Help
// and Done.

#include "tools/CheckCompare.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace tw {

class ReportDialog : public QDialog {
    Q_OBJECT
public:
    // `help` shows a help topic by context number.
    ReportDialog(const char* objectName, int helpContext, std::function<void(int)> help,
                 QWidget* parent);

    // Caption, statement and its colours, and the list.
    void fill(const ReportView& view);

    QLabel* lblCompareStatement = nullptr;
    QComboBox* cmbDifferences = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdDone = nullptr;

private:
    std::function<void(int)> help_;
};

// Check Load: the corrections of the latest load.
class frmCheck : public ReportDialog {
    Q_OBJECT
public:
    explicit frmCheck(std::function<void(int)> help, QWidget* parent = nullptr)
        : ReportDialog("frmCheck", helpCheckLoad, std::move(help), parent) {}
};

// Compare Last: the differences from the item before the latest load.
class frmCompare : public ReportDialog {
    Q_OBJECT
public:
    explicit frmCompare(std::function<void(int)> help, QWidget* parent = nullptr)
        : ReportDialog("frmCompare", helpCompareLast, std::move(help), parent) {}
};

} // namespace tw
