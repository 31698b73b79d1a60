#pragma once
// The name dialog: renames the patch, multiset or pattern of the current
// screen. OK (the default button, so Enter confirms) writes the name; Cancel,
// Esc and the close button change nothing.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tw {

class Program;

class frmName : public QDialog {
    Q_OBJECT
public:
    // Caption and text by the current screen (1, 4 or 5).
    explicit frmName(Program& program, QWidget* parent = nullptr);

    QLineEdit* txtPatchName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyEditedName();
    Program& program_;
    int screen_;
};

} // namespace tw
