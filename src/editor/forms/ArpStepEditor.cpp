/*
 * Connects the widgets of the arpeggiator's step editor to the current pattern and to the editor
 * state shared through Program. Thirteen value rows show the parameters of one step at a time;
 * state_.arpRowParam says which parameter each row stands for, and showArpStep changes that
 * mapping as the step changes. Edits in a row go through arpParamEdited into the pattern, and tone
 * boxes are stored a whole step at a time. The step commands share one order: take a snapshot for
 * Undo, change the pattern, then show it again through endStepCommand. fraArpSetUp must have run
 * before row edits are stored.
 */
#include "editor/forms/ArpStepEditor.h"

#include "editor/forms/ToneGrid.h"
#include "editor/forms/fraArpParams.h"
#include "editor/forms/fraArpSteps.h"
#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "model/DisplayTexts.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"
#include "program/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace tw {

namespace {

const QColor yellow(255, 255, 0);        // &HFFFF
const QColor lightOrange(255, 192, 128); // &H80C0FF, the background of the name cells

// Read from the application palette at each call, so a later repaint uses the colour in force
// then.
QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

// The palette entry alone is not enough: a child widget paints its own background in the Window
// colour once autoFillBackground is on.
void setBackColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The position in the list is the stored mode number, so the order must agree with the copy mode
// constants, and a change in length with the clamp in chooseCopyMode.
const char* const copyModes[] = {"All", "Params only", "Tones only", "Single param", "Single tone"};
// Here too the position is the stored value; chooseBlockOrder clamps to these three.
const char* const blockOrders[] = {"Normal", "Reverse", "Rotate"};

} // namespace

ArpStepEditor::ArpStepEditor(Program& program, QWidget* paramsParent, QWidget* stepsParent,
                             QObject* parent)
    : QObject(parent), program_(program), state_(program.arpEditor),
      params_(new fraArpParams(paramsParent)), steps_(new fraArpSteps(stepsParent)) {
    for (int i = 1; i <= arpRowCount; ++i) {
        wireRow(i);
    }
    ToneGrid* grid = steps_->chkTone;
    connect(grid, &ToneGrid::clicked, this, [this](int i) {
        const int s = getToneBoxStep(i);
        // The whole step is read back from its boxes and stored as one mask, instead of changing
        // the single tone that was clicked.
        storeStepTones(arp(), s, readStepTones(s));
    });
    // Releasing the mouse on a tone box also makes that box's step the current one.
    connect(grid, &ToneGrid::mouseUp, this,
            [this](int i) { steps_->stepNum->setValue(getToneBoxStep(i)); });
    for (int s = 1; s <= arpStepCount; ++s) {
        onClick(steps_->lblStepMarker[static_cast<std::size_t>(s)],
                [this, s] { steps_->stepNum->setValue(s); });
    }
    for (int t = 0; t < arpToneCount; ++t) {
        onClick(steps_->lblToneNum[static_cast<std::size_t>(t)], [this, t] { clickToneNum(t); });
    }
    // These four rows hold the step's own parameters, and clicking a name picks the one that a
    // single-parameter copy takes.
    for (int i = 10; i <= 13; ++i) {
        onClick(row(i).lblArpParamName, [this, i] { clickParamName(i); });
    }

    steps_->stepNum->setStoreHandler([this](int v) {
        program_.values.arpStepNum = static_cast<std::int16_t>(v);
        // Mode 1 shows the step now in the box; mode 0 would put the box back to step 1.
        showArpStep(1);
    });
    onDoubleClick(steps_->txtStepNum, [this] { steps_->stepNum->setValue(1); });
    steps_->stepCount->setStoreHandler([this](int v) { state_.arpCopyToStep = v; });
    onDoubleClick(steps_->txtStepCount, [this] {
        const int v = stepCountDoubleClick(steps_->stepCount->number(), state_.arpCurrentStep);
        state_.arpCopyToStep = v;
        steps_->stepCount->setValue(v);
    });

    onClick(steps_->lblArpClear, [this] { clickClear(); });
    onClick(steps_->lblArpCopy, [this] { clickCopy(); });
    onClick(steps_->lblArpInsert, [this] { clickInsert(); });
    onClick(steps_->lblArpDelete, [this] { clickDelete(); });
    onClick(steps_->lblArpUndo, [this] { clickUndo(); });
    for (int i = 0; i < arpBlockButtonCount; ++i) {
        QLabel* b = params_->lblArpStepBlockCopy[static_cast<std::size_t>(i)];
        // The caption comes from the same table entry that clickBlockCopy takes its block sizes
        // from, so the text and the action stay together.
        b->setText(QString::fromLatin1(arpBlockButton(i).caption));
        onClick(b, [this, i] { clickBlockCopy(i); });
    }
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the lists
    // in fraArpSetUp does not run these handlers.
    connect(params_->cmbStepCopyMode, &QComboBox::activated, this, &ArpStepEditor::chooseCopyMode);
    connect(params_->cmbBlockOptions, &QComboBox::activated, this,
            &ArpStepEditor::chooseBlockOrder);
}

ArpValues& ArpStepEditor::arp() {
    return program_.values.arpCurrent;
}

// Built anew for each command; what has to last from one command to the next lives in state_ and
// in the value sets.
ArpStepOps ArpStepEditor::ops() {
    return ArpStepOps(program_.values.arpCurrent, program_.values.arpDefaults, state_);
}

ArpParamRow& ArpStepEditor::row(int i) {
    // Rows 1 to 9 belong to the parameter frame and the later ones to the step frame. Both arrays
    // are indexed by the same row number, so row 10 is steps_->rows[10].
    return i <= 9 ? params_->rows[static_cast<std::size_t>(i)]
                  : steps_->rows[static_cast<std::size_t>(i)];
}

void ArpStepEditor::onClick(QWidget* control, std::function<void()> run) {
    control->installEventFilter(this);
    // One command per control: registering a control again replaces its earlier command.
    clicks_[control] = std::move(run);
}

void ArpStepEditor::onDoubleClick(QWidget* control, std::function<void()> run) {
    control->installEventFilter(this);
    doubleClicks_[control] = std::move(run);
}

bool ArpStepEditor::eventFilter(QObject* watched, QEvent* event) {
    // Handled ahead of the click maps, as the list is in neither of them. With no current entry
    // takePattern receives null and does nothing, yet the key still counts as handled.
    if (watched == patternList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takePattern(patternList_->currentItem());
            return true;
        }
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isEnabled()) {
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    auto click = clicks_.find(watched);
    // A control found here never reaches the doubleClicks_ branch, so a control should be
    // registered for one kind of click or the other, not both.
    if (click != clicks_.end()) {
        // A click is a press and a release inside the control. A double click
        // comes as press, release, double click, release: the command has run
        // on the first release and does not run again.
        switch (type) {
        case QEvent::MouseButtonPress:
            pressed_ =
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? watched : nullptr;
            return true; // the release then comes to the same control
        case QEvent::MouseButtonDblClick:
            pressed_ = nullptr;
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release must come from the left button and lie inside the control that took the
            // press, so dragging off it before letting go cancels the click.
            const bool clicked = pressed_ == watched && mouse->button() == Qt::LeftButton &&
                                 w->rect().contains(mouse->position().toPoint());
            // Cleared before the command runs, so that nothing the command sets off finds a press
            // still pending.
            pressed_ = nullptr;
            if (clicked) {
                click->second();
            }
            return true;
        }
        default:
            break;
        }
    } else if (type == QEvent::MouseButtonDblClick) {
        auto found = doubleClicks_.find(watched);
        if (found != doubleClicks_.end()) {
            found->second();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ArpStepEditor::wireRow(int i) {
    ArpParamRow& r = row(i);
    // The handler keeps the row number and not a parameter, because the parameter behind a row
    // changes with the step. Values arriving before fraArpSetUp has finished are dropped, so
    // setting up the ranges cannot write into the pattern.
    r.rule->setStoreHandler([this, i](int v) {
        if (state_.arpScreenBuilt) {
            arpParamEdited(i, v);
        }
    });
    // Rows without a display text have no label to double-click. On the others a double click
    // brings back the loaded value of the parameter the row shows now.
    if (r.lblArpParamDecode) {
        onDoubleClick(r.lblArpParamDecode, [this, i] {
            const int p = state_.arpRowParam[static_cast<std::size_t>(i)];
            row(i).rule->setValue(program_.values.arpLoaded[static_cast<std::size_t>(p)]);
        });
    }
}

void ArpStepEditor::attachPatternList(QListWidget* lstArpeggio) {
    // One signal for the mouse: itemActivated comes also on a double click
    // (and, in some styles, on every click), which would take the pattern a
    // second time. Enter takes the current entry (eventFilter).
    patternList_ = lstArpeggio;
    connect(lstArpeggio, &QListWidget::itemClicked, this, &ArpStepEditor::takePattern);
    lstArpeggio->installEventFilter(this);
}

void ArpStepEditor::takePattern(QListWidgetItem* item) {
    // A null item gives -1, which the test below turns away together with an unset
    // loadPatternFromBank. The first entry is 0.
    const int n = item ? patternList_->row(item) : -1;
    if (n >= 0 && loadPatternFromBank) {
        loadPatternFromBank(n);
    }
}

void ArpStepEditor::fraArpSetUp() {
    // Runs once; arpScreenBuilt is set at the very end, since it also opens the rows for storing.
    if (state_.arpScreenBuilt) {
        return;
    }
    state_.arpCurrentStep = 1;
    for (int s = 1; s <= arpStepCount; ++s) {
        // Leaves step 1 as the one yellow marker, in line with arpCurrentStep. showArpStep clears
        // just the marker of arpCurrentStep, so the two must agree from the start.
        setBackColour(steps_->lblStepMarker[static_cast<std::size_t>(s)],
                      s == 1 ? yellow : buttonFace());
    }
    for (int i = 1; i <= arpRowCount; ++i) {
        ArpParamRow& r = row(i);
        setColourScheme(r.lblArpParamName, schemeCell);
        setColourScheme(r.txtArpParamVal, schemeValue);
        setColourScheme(r.lblArpParamDecode, schemeDecode);
    }
    for (QLabel* b : params_->lblArpStepBlockCopy) {
        setColourScheme(b, schemeHeading);
    }
    for (QLabel* l : {steps_->lblArpCopy, steps_->lblArpInsert, steps_->lblArpDelete,
                      steps_->lblArpClear, steps_->lblArpUndo}) {
        setColourScheme(l, schemeHeading);
    }
    // The range is set before the value, and the copy target starts at 2, the step after the
    // current one.
    steps_->stepCount->setRange(1, arpStepCount);
    state_.arpCopyToStep = 2;
    steps_->stepCount->setValue(2);
    QComboBox* modes = params_->cmbStepCopyMode;
    const QSignalBlocker quietModes(modes);
    modes->clear();
    for (const char* m : copyModes) {
        modes->addItem(QString::fromLatin1(m));
    }
    modes->setCurrentIndex(state_.arpStepCopyMode);
    QComboBox* orders = params_->cmbBlockOptions;
    const QSignalBlocker quietOrders(orders);
    orders->clear();
    for (const char* o : blockOrders) {
        orders->addItem(QString::fromLatin1(o));
    }
    orders->setCurrentIndex(state_.arpBlockOrder);
    applyModeColours();
    fraArpParamsSetUp();
    state_.arpScreenBuilt = true;
}

// Names and ranges are taken from the parameters of step 1. showArpStep later replaces just the
// values, so a row's parameter is expected to have the same name and range in each step.
void ArpStepEditor::fraArpParamsSetUp() {
    state_.arpRowParam = arpRowParams(1);
    for (int i = 1; i <= arpRowCount; ++i) {
        const ParamDef& p =
            program_.tables.arpParams[static_cast<std::size_t>(state_.arpRowParam[i])];
        row(i).lblArpParamName->setText(QString::fromLatin1(p.Name.c_str()));
        row(i).rule->setRange(p.Min, p.Max);
    }
    steps_->layOutStepRows();
}

void ArpStepEditor::showArpStep(int mode) {
    if (mode == 0) {
        steps_->stepNum->setValue(1);
    }
    // The step comes from the up-down, so a caller that wants another step must set the box first.
    // The clamp keeps it a valid index for the markers.
    const int s = std::clamp(steps_->updStepNum->value(), 1, arpStepCount);
    if (state_.arpCurrentStep >= 1 && state_.arpCurrentStep <= arpStepCount) {
        // The old marker is cleared before the new one is coloured; when both are the same step,
        // the other order would leave it unmarked.
        setBackColour(steps_->lblStepMarker[static_cast<std::size_t>(state_.arpCurrentStep)],
                      buttonFace());
    }
    setBackColour(steps_->lblStepMarker[static_cast<std::size_t>(s)], yellow);
    state_.arpCurrentStep = s;
    // The mapping must change before the rows get their values: arpParamEdited stores through it,
    // and with the old mapping a value of the new step would land in the step shown before.
    state_.arpRowParam = arpRowParams(s);
    for (int i = 1; i <= arpRowCount; ++i) {
        const int p = state_.arpRowParam[static_cast<std::size_t>(i)];
        row(i).rule->setValue(arp()[static_cast<std::size_t>(p)]);
    }
}

void ArpStepEditor::refreshArpGrid(int mode) {
    const ArpGridRedraw draw = arpGridRedraw(mode, state_.arpGridLength, arp()[arpLengthRow]);
    for (int s = draw.firstEnabled; s <= draw.length; ++s) {
        showStepTones(s, getStepTones(arp(), s), 1);
    }
    // Steps beyond the length still show their tones but are disabled: with a length of 8 that is
    // step 9 up to arpStepCount.
    for (int s = draw.length + 1; s <= arpStepCount; ++s) {
        showStepTones(s, getStepTones(arp(), s), 0);
    }
}

// Bit t of mask is tone t, so a mask of 5 ticks tones 0 and 2. An enable of 1 or 0 switches the
// step on or off, and another value, such as the 2 from showBoxesAgain, leaves that as it is.
void ArpStepEditor::showStepTones(int s, int mask, int enable) {
    if (s < 1 || s > arpStepCount) {
        return;
    }
    if (enable == 0 || enable == 1) {
        steps_->lblStepMarker[static_cast<std::size_t>(s)]->setEnabled(enable == 1);
    }
    ToneGrid* grid = steps_->chkTone;
    for (int t = 0; t < arpToneCount; ++t) {
        const int i = toneBoxIndex(s, t);
        grid->setValue(i, (mask & (1 << t)) != 0);
        if (enable == 0 || enable == 1) {
            grid->setBoxEnabled(i, enable == 1);
        }
    }
}

int ArpStepEditor::readStepTones(int s) const {
    // The tw:: is needed, since the plain name would find this member function instead of the free
    // one.
    return tw::readStepTones(steps_->chkTone->values(), s);
}

void ArpStepEditor::arpParamEdited(int i, int value) {
    const int p = state_.arpRowParam[static_cast<std::size_t>(i)];
    if (p < 1 || p > arpParamCount) {
        return;
    }
    // Stored before the grid is redrawn, because refreshArpGrid reads the length back from the
    // pattern.
    arp()[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(value);
    if (QLabel* decode = row(i).lblArpParamDecode) {
        const ParamDef& def = program_.tables.arpParams[static_cast<std::size_t>(p)];
        decode->setText(
            QString::fromLatin1(decodeValue(def.Table, static_cast<std::int16_t>(value)).c_str()));
    }
    if (i == arpLengthEditorRow) {
        refreshArpGrid(1);
    }
}

// Has to run before a command touches the pattern, or Undo would bring back the changed one.
void ArpStepEditor::snapshot() {
    program_.values.updateLast(kindArpPattern);
}

void ArpStepEditor::endStepCommand(bool redrawGrid, bool showStep) {
    // The length row is set whatever the flags say, so it follows a command that changed the
    // pattern's length.
    row(arpLengthEditorRow).rule->setValue(arpLength(arp()));
    if (redrawGrid) {
        refreshArpGrid(1);
    }
    if (showStep) {
        showArpStep(1);
    }
}

void ArpStepEditor::showBoxesAgain() {
    // A single-tone copy changes boxes the grid redraw does not reach.
    for (int s = 1; s <= arpStepCount; ++s) {
        showStepTones(s, getStepTones(arp(), s), 2);
    }
}

void ArpStepEditor::clickClear() {
    snapshot();
    ops().clearArpStep();
    endStepCommand(true, true);
}

void ArpStepEditor::clickCopy() {
    snapshot();
    ops().copyArpStep();
    const int mode = state_.arpStepCopyMode;
    // Just the parts the mode can have changed are redrawn: copyAll asks for grid and rows, the
    // tones-only and params-only modes for one of them, and the single modes for neither.
    endStepCommand(mode == copyAll || mode == copyTonesOnly,
                   mode == copyAll || mode == copyParamsOnly);
    if (mode == copySingleTone) {
        showBoxesAgain();
    }
    // Moved on after the copy, because the box's store handler overwrites arpCopyToStep.
    steps_->stepCount->setValue(nextCopyTarget(steps_->stepCount->number()));
}

void ArpStepEditor::clickInsert() {
    snapshot();
    ops().insertArpStep();
    endStepCommand(true, true);
}

void ArpStepEditor::clickDelete() {
    snapshot();
    std::int16_t stepNum = program_.values.arpStepNum;
    ops().deleteArpStep(stepNum);
    // When the deletion yields another step number, it goes through the step box, whose handler
    // stores it and moves the marker. This must precede endStepCommand, which reads the step from
    // the box.
    if (stepNum != program_.values.arpStepNum) {
        steps_->stepNum->setValue(stepNum);
    }
    endStepCommand(true, true);
}

void ArpStepEditor::clickBlockCopy(int button) {
    snapshot();
    const ArpBlockButton& b = arpBlockButton(button);
    ops().blockCopyArpSteps(b.blockLength, b.blocks);
    const int mode = state_.arpStepCopyMode;
    // The current step may be a target in any mode: its rows are shown anew,
    // or the next step of a row would write an old value over the copy.
    endStepCommand(mode == copyAll || mode == copyTonesOnly, true);
    if (mode == copySingleTone) {
        showBoxesAgain();
    }
}

void ArpStepEditor::clickUndo() {
    program_.values.updateCurrentLast(kindArpPattern);
    // The step box takes the step number from the value sets before endStepCommand shows the rows
    // of the step in that box. Undo takes no snapshot of its own.
    steps_->stepNum->setValue(program_.values.arpStepNum);
    endStepCommand(true, true);
    // The snapshot holds the name too: the label and the pattern's name follow it.
    program_.loadCycle.doLabelFileName(kindArpPattern);
}

void ArpStepEditor::chooseCopyMode(int index) {
    state_.arpStepCopyMode = std::clamp(index, 0, 4);
    applyModeColours();
}

void ArpStepEditor::chooseBlockOrder(int index) {
    // Nothing is redrawn, as the order matters only to a later block copy.
    state_.arpBlockOrder = std::clamp(index, 0, 2);
}

// Repaints all tone numbers and the names of rows 10 to 13, so marks left from the previous mode
// disappear. Unmarked names go back to light orange, unmarked tone numbers to the button colour.
void ArpStepEditor::applyModeColours() {
    const ArpModeMarks marks =
        arpModeMarks(state_.arpStepCopyMode, state_.arpSelTone, state_.arpSelParam);
    for (int t = 0; t < arpToneCount; ++t) {
        setBackColour(steps_->lblToneNum[static_cast<std::size_t>(t)],
                      marks.toneYellow[static_cast<std::size_t>(t)] ? yellow : buttonFace());
    }
    for (int i = 10; i <= 13; ++i) {
        setBackColour(row(i).lblArpParamName,
                      marks.rowYellow[static_cast<std::size_t>(i)] ? yellow : lightOrange);
    }
}

void ArpStepEditor::clickToneNum(int t) {
    if (state_.arpStepCopyMode != copySingleTone) {
        return;
    }
    // Clearing the old mark first keeps the number yellow when the tone already selected is
    // clicked again.
    setBackColour(steps_->lblToneNum[static_cast<std::size_t>(state_.arpSelTone)], buttonFace());
    setBackColour(steps_->lblToneNum[static_cast<std::size_t>(t)], yellow);
    state_.arpSelTone = t;
}

void ArpStepEditor::clickParamName(int i) {
    // The bounds keep arpSelParam on a row whose name can carry the mark, as the next click clears
    // the colour through it.
    if (state_.arpStepCopyMode != copySingleParam || i < 10 || i > 13) {
        return;
    }
    setBackColour(row(state_.arpSelParam).lblArpParamName, lightOrange);
    setBackColour(row(i).lblArpParamName, yellow);
    state_.arpSelParam = i;
}

} // namespace tw
