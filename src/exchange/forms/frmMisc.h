#pragma once
// The large-dump dialog: for the held dump it offers to save it (when it came
// from the instrument), to send it back (when it came from a file) and, for
// the dumps that hold banks, to take chosen banks out of it into the editor.
// Made afresh for each showing, so no tick is carried over.

#include "exchange/LargeDumps.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace tw {

class Program;

class frmMisc : public QDialog {
    Q_OBJECT
public:
    explicit frmMisc(Program& program, QWidget* parent = nullptr);

    // Sets the dialog up for the held dump and shows it modally.
    static void showLargeDump(Program& program, QWidget* parent);

    // Captions, the check boxes and the frame for the held dump.
    void doSetup();
    // "Extract and Load Selected": the ticked banks that are shown.
    void doProcessLoad();
    // Save (received dump; the dialog closes whatever the outcome) or Send
    // (dump from a file; the dialog closes once the send is confirmed).
    void doSaveSend();

    QGroupBox* fraExtract = nullptr;
    std::array<QCheckBox*, largeDumpPartCount> chkType{};
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSaveSend = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    Program& program_;
    LargeDumpSetup setup_;
};

} // namespace tw
