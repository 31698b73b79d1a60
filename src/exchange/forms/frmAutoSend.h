#pragma once
// The auto send dialog, a sound show of the bank on screen: its controls show
// the show's state and turn clicks, keys and timer ticks into calls of the
// show's logic (exchange/AutoSend.h). The two QTimers follow what the logic
// says after every call.

#include "exchange/AutoSend.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tw {

class Program;

class frmAutoSend : public QDialog {
    Q_OBJECT
public:
    frmAutoSend(Program& program, BankSelectionAccess& selection, QWidget* parent = nullptr);
    ~frmAutoSend() override;

    // The bank screen's Auto Send: when the current bank has a selected patch,
    // the status line is cleared and the dialog shown modally over it;
    // otherwise nothing happens. False when nothing was shown.
    static bool openAutoSend(Program& program, BankSelectionAccess& selection, QWidget* parent);

    // Sets the show up over the current bank's selection; false when nothing
    // is selected.
    bool doSetup();

    // The buttons and the timers' ticks.
    void startShow();
    void togglePause();
    void markPatch();
    void reselect();
    void done();
    void autoTimerTick();
    void miniTimerTick();

    // Esc acts as Done.
    void reject() override;

    AutoSend& show() { return *show_; }

    QLabel* lblStartPatchName = nullptr;
    QLabel* lblEndPatchName = nullptr;
    QLabel* lblCurrentPatchName = nullptr;
    QLabel* lblPatchesSentNo = nullptr;
    QLabel* lblPatchesMarkedNo = nullptr;
    QLabel* lblPatchesSelectedNo = nullptr;
    QComboBox* cmbInterval = nullptr;
    std::array<QRadioButton*, 3> optArp{};
    QComboBox* cmbPatternSelect = nullptr;
    QComboBox* cmbChordSeq = nullptr;
    QLabel* lblTips = nullptr;
    QLabel* lblSoundShow = nullptr;
    QLabel* lblPaused = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdPause = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdMark = nullptr;
    QPushButton* cmdReselect = nullptr;
    QPushButton* cmdHelp = nullptr;
    QTimer* AutoTimer = nullptr;
    QTimer* miniTimer = nullptr;

protected:
    // The dialog sees every key first: Ctrl alone marks, Alt alone starts,
    // the Pause key pauses.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Shows the logic's state: labels, timers, the pause note and Reselect.
    void refresh();
    // One step of the show, then what it changed shown.
    void run(void (AutoSend::*step)());

    Program& program_;
    PortOutput output_;
    std::unique_ptr<AutoSend> show_;
};

} // namespace tw
