#pragma once
// The three table views: frmParam (parameters), frmSection and frmSubSection.
// One design: heads with filter boxes, ten rows, a scroll bar, "A" lists all
// rows, "S" lists the rows matching the filled boxes.

#include "tools/TableViews.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace tw {

class frmTableView : public QDialog {
    Q_OBJECT
public:
    // `help` shows a help topic by context number.
    frmTableView(const ModelTables& tables, TableKind kind, const char* formName,
                 const char* scrollName, std::function<void(int)> help, QWidget* parent);

    // Sets the view up for a mode (see TableView::doSetup).
    void doSetup(int whichMode);

    std::vector<QLineEdit*> boxes;           // one per column, named after the column
    std::vector<std::vector<QLabel*>> cells; // [column][line 0..9]
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;
    QScrollBar* scroll = nullptr;
    const TableView& view() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMenuBar* menuBar_ = nullptr;

private:
    void showRows(int start);
    void applyScrollRange();
    TableView view_;
    std::function<void(int)> help_;
    bool filling_ = false;
};

class frmParam : public frmTableView {
    Q_OBJECT
public:
    frmParam(const ModelTables& tables, std::function<void(int)> help, QWidget* parent = nullptr);
};

class frmSection : public frmTableView {
    Q_OBJECT
public:
    frmSection(const ModelTables& tables, std::function<void(int)> help, QWidget* parent = nullptr)
        : frmTableView(tables, TableKind::sections, "frmSection", "vsbSectNo", std::move(help),
                       parent) {}
};

class frmSubSection : public frmTableView {
    Q_OBJECT
public:
    frmSubSection(const ModelTables& tables, std::function<void(int)> help,
                  QWidget* parent = nullptr)
        : frmTableView(tables, TableKind::subsections, "frmSubSection", "vsbSubSectNo",
                       std::move(help), parent) {}
};

} // namespace tw
