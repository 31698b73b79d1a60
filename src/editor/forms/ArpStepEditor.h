#pragma once
// The arpeggiator step editor: builds the two frames of the arpeggiator screen
// (fraArpParams and fraArpSteps), shows the current pattern in them and turns
// their events into edits of the pattern, the step operations and UNDO.

#include "editor/ArpSteps.h"

#include <QObject>
#include <functional>
#include <unordered_map>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace tw {

class Program;
class fraArpParams;
class fraArpSteps;
struct ArpParamRow;

class ArpStepEditor : public QObject {
    Q_OBJECT
public:
    // The frames are made inside the given parents (the screen's places for them).
    ArpStepEditor(Program& program, QWidget* paramsParent, QWidget* stepsParent,
                  QObject* parent = nullptr);

    fraArpParams* params() const { return params_; }
    fraArpSteps* steps() const { return steps_; }

    // Takes a pattern of the arpeggiator bank into the editor (list index 0..19);
    // the main window sets it.
    std::function<void(int)> loadPatternFromBank;
    // The bank list whose click or Enter loads a pattern.
    void attachPatternList(QListWidget* lstArpeggio);

    // Builds the step screen's state once.
    void fraArpSetUp();
    void fraArpParamsSetUp();
    // Makes the step in the step number current (mode 0: step 1 first) and
    // shows its values in the rows.
    void showArpStep(int mode);
    // Redraws the grid for the pattern length (mode 0 all, 1 from the steps last drawn).
    void refreshArpGrid(int mode);
    // Sets step s's boxes to the mask; enable 1 enables its marker and boxes, 0
    // disables them, any other value leaves them.
    void showStepTones(int s, int mask, int enable);
    int readStepTones(int s) const;
    // Stores a row's accepted value in the pattern.
    void arpParamEdited(int row, int value);

    // The step commands as their labels run them.
    void clickClear();
    void clickCopy();
    void clickInsert();
    void clickDelete();
    void clickBlockCopy(int button);
    void clickUndo();
    void chooseCopyMode(int index);
    void chooseBlockOrder(int index);
    void clickToneNum(int t);
    void clickParamName(int row);

    ArpParamRow& row(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ArpValues& arp();
    ArpStepOps ops();
    void wireRow(int i);
    void applyModeColours();
    void endStepCommand(bool redrawGrid, bool showStep);
    void showBoxesAgain();
    void snapshot();
    void onClick(QWidget* control, std::function<void()> run);
    void onDoubleClick(QWidget* control, std::function<void()> run);
    void takePattern(QListWidgetItem* item);

    Program& program_;
    ArpEditorState& state_;
    fraArpParams* params_;
    fraArpSteps* steps_;
    std::unordered_map<QObject*, std::function<void()>> clicks_;
    std::unordered_map<QObject*, std::function<void()>> doubleClicks_;
    // The control whose left press the next release may make a Click; none
    // after a double click, whose release is part of it.
    const QObject* pressed_ = nullptr;
    QListWidget* patternList_ = nullptr;
};

} // namespace tw
