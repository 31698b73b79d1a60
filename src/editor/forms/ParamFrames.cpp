// The pair of parameter frames of one screen: headers, fills, scrolls and
// every way of changing a row's value.

#include "editor/EditorState.h"
#include "editor/FrameRules.h"
#include "editor/PerfEditText.h"
#include "editor/TypedSubsections.h"
#include "editor/forms/FloatingSlider.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "model/DisplayTexts.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"
#include "program/Program.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace tw {

namespace {

// The length is passed along, so a zero byte inside the text does not cut it short. Each byte
// becomes one character.
QString latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Sets the hidden flag of the row's five widgets together. showValueInOtherFrame reads that flag
// on the value box to tell whether the row is in use.
void showRow(ParamFrame::Row& r, bool visible) {
    r.lblParamName->setVisible(visible);
    r.txtParamVal->setVisible(visible);
    r.updParamVal->setVisible(visible);
    r.cmdSliderLink->setVisible(visible);
    r.lblParamDecode->setVisible(visible);
}

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

ParamFrames::ParamFrames(Program& program, FrameScreen screen, QWidget* parent)
    : QObject(parent), program_(program), state_(program.editor), screen_(screen) {
    for (int f = 1; f <= frameCount; ++f) {
        // The parent owns the frame; the pair keeps only a QPointer, which turns null if the
        // parent deletes the frame first. Element 0 of frames_ stays unused, so that frame numbers
        // 1 and 2 index directly.
        auto* frame = new ParamFrame(f, parent);
        frame->hide();
        frames_[at(f)] = frame;
        connect(frame->cmdDown, &QPushButton::clicked, this, [this, f] { paramRowsDown(f, 1); });
        connect(frame->cmdFastDown, &QPushButton::clicked, this,
                [this, f] { paramRowsDown(f, 10); });
        connect(frame->cmdUp, &QPushButton::clicked, this, [this, f] { paramRowsUp(f, 1); });
        connect(frame->cmdFastUp, &QPushButton::clicked, this, [this, f] { paramRowsUp(f, 10); });
        frame->sldFloating->installEventFilter(this);
    }
    // Runs after both frames exist, because wireRow looks up its row by the number that counts
    // over the two of them.
    for (int row = 0; row < rowCount; ++row) {
        wireRow(row);
    }
}

ParamFrames::~ParamFrames() {
    // The frames may outlive the pair (they belong to the page): their boxes
    // must not call back into it.
    for (int f = 1; f <= frameCount; ++f) {
        if (ParamFrame* frame = frames_[at(f)]) {
            for (int j = 0; j < rowsPerFrame; ++j) {
                // The store handler is a plain function holding this pair's pointer, so it has to
                // be emptied by hand. The connections made with the pair as receiver end by
                // themselves when the QObject is destroyed.
                frame->row(j).value->setStoreHandler({});
            }
        }
    }
}

// Null for a number other than 1 or 2, and also for a frame that its parent has already deleted.
ParamFrame* ParamFrames::frame(int whichFrame) const {
    return whichFrame == 1 || whichFrame == 2 ? frames_[at(whichFrame)] : nullptr;
}

bool ParamFrames::isShown() const {
    return program_.screen.currentScreen == static_cast<int>(screen_);
}

bool ParamFrames::inFill() const {
    return state_.fillDepth > 0;
}

// Splits a row number over both frames into frame and position: row 17 is position 17 % 15 = 2 of
// frame 2.
ParamFrame::Row& ParamFrames::rowControls(int row) const {
    return frames_[at(frameOfRow(row))]->row(row % rowsPerFrame);
}

// Returns a reference because fillRows assigns the row's parameter through it. A number below 1
// means that the row has no parameter, which callers must rule out before using it as a table
// index.
int& ParamFrames::rowParamOf(int row) const {
    return isPatch() ? state_.rowParam[at(row)] : state_.multiRowParam[at(row)];
}

int ParamFrames::paramMin(int p) const {
    return isPatch() ? program_.tables.patchParams[at(p)].Min
                     : program_.tables.multiParams[at(p)].Min;
}

int ParamFrames::paramMax(int p) const {
    return isPatch() ? program_.tables.patchParams[at(p)].Max
                     : program_.tables.multiParams[at(p)].Max;
}

int ParamFrames::paramTable(int p) const {
    return isPatch() ? program_.tables.patchParams[at(p)].Table
                     : program_.tables.multiParams[at(p)].Table;
}

int ParamFrames::currentOf(int p) const {
    return isPatch() ? program_.values.patchCurrent[at(p)] : program_.values.multiCurrent[at(p)];
}

bool ParamFrames::isHard(int p) const {
    // A fill shows a hard row's current value: the rows are let through while
    // it lasts, the tables' flags stay as they are.
    if (inFill()) {
        return false;
    }
    return isPatch() ? program_.tables.patchHard[at(p)] : program_.tables.multiHard[at(p)];
}

// Ways to change a value end in the store handler set here. The box and the two labels report no
// double clicks by signal, so their mouse events go through eventFilter instead.
void ParamFrames::wireRow(int row) {
    ParamFrame::Row& r = rowControls(row);
    r.value->setStoreHandler([this, row](int v) { rowValueAccepted(row, v); });
    connect(r.updParamVal, &UpDown::mousePressed, this,
            [this, row](Qt::MouseButton button, QPoint pos) {
                if (button == Qt::RightButton) {
                    bigStepAt(row, pos);
                }
            });
    // Uses pressed and released rather than clicked, since the slider has to open while the button
    // is still held down.
    connect(r.cmdSliderLink, &QPushButton::pressed, this, [this, row] { openSlider(row); });
    connect(r.cmdSliderLink, &QPushButton::released, this, [this] { closeSlider(); });
    r.txtParamVal->installEventFilter(this);
    r.lblParamName->installEventFilter(this);
    r.lblParamDecode->installEventFilter(this);
}

// Serves the floating sliders first and then the rows' boxes and labels. Returning true keeps the
// event from the widget, returning false lets the widget handle it as usual.
bool ParamFrames::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int f = 1; f <= frameCount; ++f) {
        ParamFrame* frame = frames_[at(f)];
        if (watched == frame->sldFloating) {
            // This frame's slider is not the one in use: presses and moves are swallowed so that
            // it cannot change a row.
            if (sliderFrame_ != f) {
                return type == QEvent::MouseButtonPress || type == QEvent::MouseMove;
            }
            switch (type) {
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                // The pointer position is in pixels, while the slider formulas work in twips.
                const int x = static_cast<int>(e->position().x() * twipsPerPixel);
                sliderMovedTo(x, (e->buttons() & Qt::LeftButton) != 0);
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // The value follows the pointer alone, by the track's own formula.
                return true;
            case QEvent::MouseButtonRelease:
            case QEvent::FocusOut:
                closeSlider();
                // The release is used up here, but the slider still gets its FocusOut, so that
                // Qt's own focus handling completes.
                return type != QEvent::FocusOut;
            default:
                return false;
            }
        }
    }
    // A label takes no press of its own, so its click is taken at the press.
    if (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonPress) {
        return false;
    }
    for (int row = 0; row < rowCount; ++row) {
        ParamFrame::Row& r = rowControls(row);
        if (watched == r.txtParamVal && type == QEvent::MouseButtonDblClick) {
            valueBoxDoubleClick(row);
            return true;
        }
        if (watched == r.lblParamName && type == QEvent::MouseButtonDblClick) {
            nameDoubleClick(row);
            return true;
        }
        if (watched == r.lblParamDecode) {
            if (type == QEvent::MouseButtonDblClick) {
                decodeDoubleClick(row);
                return true;
            }
            // The first press of a double click comes through here too, so the info of the present
            // value is shown before the loaded value is put back.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                showDecodeInfo(row);
            }
            return false;
        }
    }
    return false;
}

// ---------------------------------------------------------------- headers

void ParamFrames::fraPatchHeaders(int whichFrame, int& theSect, int& theSubSect) {
    if (isPatch()) {
        applyHeaders(whichFrame, theSect, theSubSect);
    }
}

void ParamFrames::fraMultiHeaders(int whichFrame, int& theSect, int& theSubSect) {
    if (!isPatch()) {
        applyHeaders(whichFrame, theSect, theSubSect);
    }
}

void ParamFrames::showSubsection(int whichFrame, int& theSect, int& theSubSect) {
    applyHeaders(whichFrame, theSect, theSubSect);
}

// Works out which subsection to show, records it in the editor state, tells the hooks and then
// fills the rows. The state has to be written before the hooks and fillRows run, since fillRows
// reads the parameter range from it to set the scroll buttons.
void ParamFrames::applyHeaders(int whichFrame, int& theSect, int& theSubSect, bool showingAgain) {
    ParamFrame* frame = this->frame(whichFrame);
    if (!frame) {
        return;
    }
    // The view is worked out from the current values because a type-dependent subsection covers
    // different parameters for different types.
    const auto view = isPatch() ? patchSubsectionView(program_.tables, program_.values.patchCurrent,
                                                      theSect, theSubSect)
                                : multiSubsectionView(program_.tables, program_.values.multiCurrent,
                                                      theSect, theSubSect);
    // With no view the caller's two numbers, the captions and the rows all stay as they were.
    if (!view) {
        return;
    }
    theSect = view->sect;
    theSubSect = view->subsect;
    setCaptionsBold(program_.settings.systemSettings.frameMode);
    frame->setTitle(latin1(view->frameCaption));
    frame->lblSubsect->setText(latin1(view->subsectCaption));
    const auto f = at(whichFrame);
    if (isPatch()) {
        state_.frameFirstParam[f] = view->first;
        state_.frameLastParam[f] = view->last;
        state_.frameSubsect[f] = view->subsect;
        // Showing the same subsection again is not a new visit, so it must not enter the history.
        if (historyUpdate && !showingAgain) {
            historyUpdate(whichFrame);
        }
    } else {
        state_.multiFrameFirstParam[f] = view->first;
        state_.multiFrameLastParam[f] = view->last;
        state_.multiFrameSubsect[f] = view->subsect;
    }
    if (enableCopyPasteSpecial) {
        enableCopyPasteSpecial();
    }
    if (isPatch() && updateEnvelopeView && !showingAgain) {
        updateEnvelopeView(whichFrame, view->subsect);
    }
    // Asks for the subsection's whole range; fillRows reduces it to the rows that fit and records
    // that window.
    fillRows(whichFrame, view->first, view->last);
}

// Any mode other than 3 makes frame 1 bold, so exactly one of the two captions is bold at a time.
void ParamFrames::setCaptionsBold(int frameMode) {
    frames_[1]->setCaptionBold(frameMode != 3);
    frames_[2]->setCaptionBold(frameMode == 3);
}

// ---------------------------------------------------------------- fills

void ParamFrames::fillPatchParamRows(int whichFrame, int first, int last) {
    if (isPatch()) {
        fillRows(whichFrame, first, last);
    }
}

void ParamFrames::fillMultiParamRows(int whichFrame, int first, int last) {
    if (!isPatch()) {
        fillRows(whichFrame, first, last);
    }
}

// Passes the window shown last rather than the subsection's full range, so a scrolled frame keeps
// its position.
void ParamFrames::refillFrame(int whichFrame) {
    if (whichFrame != 1 && whichFrame != 2) {
        return;
    }
    const auto f = at(whichFrame);
    if (isPatch() && state_.frameSubsect[f] != 0) {
        fillRows(whichFrame, state_.frameFirstShown[f], state_.frameLastShown[f]);
    } else if (!isPatch() && state_.multiFrameSubsect[f] != 0) {
        fillRows(whichFrame, state_.multiFrameFirstShown[f], state_.multiFrameLastShown[f]);
    }
}

void ParamFrames::showAgain(int whichFrame) {
    if (whichFrame != 1 && whichFrame != 2) {
        return;
    }
    const auto f = at(whichFrame);
    // A copy, because applyHeaders writes the subsection it finds back into its argument.
    int subsect = isPatch() ? state_.frameSubsect[f] : state_.multiFrameSubsect[f];
    const bool typed = isPatch() ? isTypedPatchSubsect(subsect) : isTypedMultiSubsect(subsect);
    if (!typed) {
        refillFrame(whichFrame);
        return;
    }
    // Section 0 leaves the choice to the subsection number; the section written back is not needed
    // here.
    int sect = 0;
    applyHeaders(whichFrame, sect, subsect, true);
}

// Puts parameters first onwards into the rows, hides the rows left over and sets the scroll
// buttons. Each value takes the same path as an edit, through rowValueAccepted, while the fill
// depth keeps the effects of an edit from following.
void ParamFrames::fillRows(int whichFrame, int first, int last) {
    ParamFrame* frame = this->frame(whichFrame);
    if (!frame) {
        return;
    }
    const auto f = at(whichFrame);
    // References into the editor state: assigning to them below records the new window, which
    // scroll and refillFrame later start from.
    auto& firstShown = isPatch() ? state_.frameFirstShown[f] : state_.multiFrameFirstShown[f];
    auto& lastShown = isPatch() ? state_.frameLastShown[f] : state_.multiFrameLastShown[f];
    const int firstParam = isPatch() ? state_.frameFirstParam[f] : state_.multiFrameFirstParam[f];
    const int lastParam = isPatch() ? state_.frameLastParam[f] : state_.multiFrameLastParam[f];
    const int paramCount = isPatch() ? patchParamCount : multiParamCount;

    // Rows outside the table are never shown.
    first = std::max(first, 1);
    last = std::min(last, paramCount);
    const RowWindow window = fillWindow(first, last);
    firstShown = first;
    // With an empty window the end of the requested range is kept, and every row is hidden further
    // down.
    lastShown = window.count() > 0 ? window.lastShown : last;
    const int n = window.count();
    {
        // While the guard lives, inFill is true: rows are accepted even if this screen is not the
        // current one, hard rows pass, and storeEditedValue stops before any mirroring or
        // reshowing. It ends with this block, before the buttons are set.
        FillDepthGuard guard(state_);
        for (int j = 0; j < n; ++j) {
            const int row = frame->firstRow() + j;
            const int p = first + j;
            ParamFrame::Row& r = frame->row(j);
            // Set before the value, because the store handler reads the parameter number from
            // here. The other way round, the value would be stored under the parameter the row
            // showed before.
            rowParamOf(row) = p;
            const ParamDef& def =
                isPatch() ? program_.tables.patchParams[at(p)] : program_.tables.multiParams[at(p)];
            r.lblParamName->setText(latin1(def.Name));
            // The range first, then the value held within it: a value from
            // outside the range is shown and stored as its nearer bound.
            r.value->setRange(def.Min, def.Max);
            // For a range of 0 to 127, a current value of 200 is shown as 127, and 127 then
            // replaces it in the current values.
            const int shown = std::clamp<int>(currentOf(p), r.value->minimum(), r.value->maximum());
            if (r.txtParamVal->text() == QString::number(shown)) {
                // An equal text raises no change: the rule runs all the same.
                r.updParamVal->syncValue(shown);
                rowValueAccepted(row, shown);
            } else {
                r.value->setValue(shown);
            }
            showRow(r, true);
        }
    }
    // Hides the unused rest: with four parameters, positions 4 to 14. The max keeps the loop from
    // starting at a negative position.
    for (int j = std::max(n, 0); j < rowsPerFrame; ++j) {
        showRow(frame->row(j), false);
    }
    const RowWindow shownNow{firstShown, lastShown};
    // firstParam and lastParam bound the whole subsection, shownNow only what is visible; a
    // direction is open while parameters lie beyond the window on that side.
    const bool up = n > 0 && canScrollUp(firstParam, shownNow);
    const bool down = n > 0 && canScrollDown(lastParam, shownNow);
    frame->cmdUp->setEnabled(up);
    frame->cmdFastUp->setEnabled(up);
    frame->cmdDown->setEnabled(down);
    frame->cmdFastDown->setEnabled(down);
    frameRowsColour(whichFrame);
    frame->show();
    if (clearStatusMessages) {
        clearStatusMessages();
    } else {
        program_.loadCycle.clearStatusMessages();
    }
}

void ParamFrames::paramRowsDown(int whichFrame, int step) {
    scroll(whichFrame, step, true);
}

void ParamFrames::paramRowsUp(int whichFrame, int step) {
    scroll(whichFrame, step, false);
}

// Moves the recorded window by step within the subsection's range and refills the rows from it.
// Nothing is scrolled on screen: the same fifteen rows get other parameters.
void ParamFrames::scroll(int whichFrame, int step, bool down) {
    if (!isShown() || (whichFrame != 1 && whichFrame != 2)) {
        return;
    }
    const auto f = at(whichFrame);
    const int firstParam = isPatch() ? state_.frameFirstParam[f] : state_.multiFrameFirstParam[f];
    const int lastParam = isPatch() ? state_.frameLastParam[f] : state_.multiFrameLastParam[f];
    const RowWindow shown =
        isPatch() ? RowWindow{state_.frameFirstShown[f], state_.frameLastShown[f]}
                  : RowWindow{state_.multiFrameFirstShown[f], state_.multiFrameLastShown[f]};
    // An empty window has no position to move from.
    if (shown.count() == 0) {
        return;
    }
    const RowWindow next = down ? rowsDownWindow(firstParam, lastParam, shown, step)
                                : rowsUpWindow(firstParam, lastParam, shown, step);
    fillRows(whichFrame, next.firstShown, next.lastShown);
}

void ParamFrames::frameRowsColour(int whichFrame) {
    // A reference to the flag in the editor state, so the assignment below is what makes later
    // calls return early.
    auto& coloured = isPatch() ? state_.frameRowsColoured[at(whichFrame)]
                               : state_.multiFrameRowsColoured[at(whichFrame)];
    if (coloured) {
        return;
    }
    ParamFrame* frame = this->frame(whichFrame);
    setColourScheme(frame->lblSubsect, schemeHeading);
    for (int j = 0; j < rowsPerFrame; ++j) {
        ParamFrame::Row& r = frame->row(j);
        setColourScheme(r.lblParamName, schemeCell);
        setColourScheme(r.txtParamVal, schemeValue);
        setColourScheme(r.lblParamDecode, schemeDecode);
    }
    // Set before the hook runs, so a fill started from inside the hook does not colour the rows a
    // second time.
    coloured = true;
    if (rowsColoured) {
        rowsColoured(whichFrame);
    }
}

void ParamFrames::setUpGroups(EditorState& state, const Program& program) {
    // The qualifier picks the free function; the bare name would find this member instead.
    tw::setUpGroups(state, program.tables);
}

// ---------------------------------------------------------------- the value rule

void ParamFrames::rowValueAccepted(int row, int v) {
    // A fill may run while another screen is current, and its values must still be stored; any
    // other change counts only on the screen shown.
    if (!inFill() && !isShown()) {
        return;
    }
    const int p = rowParamOf(row);
    if (p < 1) {
        return;
    }
    if (!isHard(p)) {
        if (isPatch()) {
            patchParamEdited(row);
        } else {
            multiParamEdited(row);
        }
        return;
    }
    (void)v;
    ParamFrame::Row& r = rowControls(row);
    // Held to the range, or a loaded value outside it would be refused for ever.
    const int loaded = std::clamp<int>(isPatch() ? program_.values.patchLoaded[at(p)]
                                                 : program_.values.multiLoaded[at(p)],
                                       r.value->minimum(), r.value->maximum());
    // A text that already stands for the loaded value passes without a message. This also covers
    // the text set at the end of this method, which comes back through the same rule.
    if (hardRowKeepsText(r.txtParamVal->text().toLatin1().toStdString(), loaded)) {
        return;
    }
    program_.ui.messageBox(makeBox(applicationTitle, hardRowRefusal, MsgIcon::Information));
    r.txtParamVal->setText(QString::number(loaded));
}

// Stores the value before the decode text is set, because a changed text leads to showDecodeInfo,
// which reads the current value of the parameter. Both steps also happen during a fill and for a
// mirrored row; only the return value differs.
bool ParamFrames::storeEditedValue(int row, std::span<std::int16_t> values, int& v) {
    ParamFrame::Row& r = rowControls(row);
    const int p = rowParamOf(row);
    v = r.value->number();
    values[at(p)] = static_cast<std::int16_t>(v);
    setDecodeText(
        row, decodeValue(static_cast<std::int16_t>(paramTable(p)), static_cast<std::int16_t>(v)));
    // The frames being filled take their rows from the values as they are:
    // nothing is re-shown from inside a fill. A row that only shows the value
    // its twin stored leaves the rest to the twin.
    return !inFill() && !mirroring_;
}

// A dependent of 0 means that the edited parameter selects no type. With dependent 13 the other
// frame is shown anew if it holds subsection 13 and left alone if it holds 14.
void ParamFrames::reshowDependent(int other, int dependent, int otherSubsect) {
    if (dependent == 0 || otherSubsect != dependent) {
        return;
    }
    if (typeReshow) {
        typeReshow(other, dependent);
    } else {
        int sect = 0;
        int sub = dependent;
        // The type has been stored by now, so the headers find the captions and parameters of the
        // new type.
        applyHeaders(other, sect, sub);
    }
}

// What follows a stored edit depends on the new value being in patchCurrent: first the twin row,
// then the other frame's type-dependent subsection, and last the envelope graph of the edited
// frame.
void ParamFrames::patchParamEdited(int row) {
    int v = 0;
    if (!storeEditedValue(row, program_.values.patchCurrent, v)) {
        return;
    }
    const int whichFrame = frameOfRow(row);
    const int other = otherFrame(whichFrame);
    showValueInOtherFrame(row, v);
    reshowDependent(other, patchDependentSubsect(rowParamOf(row)), state_.frameSubsect[at(other)]);
    const int shownSubsect = state_.frameSubsect[at(whichFrame)];
    // Only a frame that shows an envelope subsection has a graph to redraw after an edit.
    if (isEnvelopeSubsect(shownSubsect) && updateEnvelopeView) {
        updateEnvelopeView(whichFrame, shownSubsect);
    }
}

void ParamFrames::multiParamEdited(int row) {
    int v = 0;
    if (!storeEditedValue(row, program_.values.multiCurrent, v)) {
        return;
    }
    // Reached only for real edits: fills and mirrored rows have already returned above.
    if (edited) {
        edited(frameOfRow(row));
    }
    showValueInOtherFrame(row, v);
    const int other = otherFrame(frameOfRow(row));
    reshowDependent(other, multiDependentSubsect(rowParamOf(row)),
                    state_.multiFrameSubsect[at(other)]);
}

void ParamFrames::showValueInOtherFrame(int row, int v) {
    // Both frames may show the same subsection (the other one perhaps hidden
    // behind the envelope graph): the other frame's row of the same parameter
    // shows the new value and its text, and does nothing more.
    const int p = rowParamOf(row);
    // For an edit in row 3, which is in frame 1, the rows searched are 15 to 29; for one in row 20
    // they are 0 to 14.
    const int first = otherFrame(frameOfRow(row)) == 1 ? 0 : rowsPerFrame;
    for (int r = first; r < first + rowsPerFrame; ++r) {
        ParamFrame::Row& twin = rowControls(r);
        // isHidden looks at the box's own flag, so a row still counts when only its frame is
        // hidden, which isVisible would deny. Unused rows are left out, as they may keep the
        // parameter number of an earlier fill.
        if (rowParamOf(r) == p && !twin.txtParamVal->isHidden() && twin.value->number() != v) {
            // The twin's change runs the store rule again. The flag makes storeEditedValue return
            // false there, so the twin does not mirror back or trigger the hooks a second time.
            mirroring_ = true;
            twin.value->setValue(v);
            mirroring_ = false;
        }
    }
}

void ParamFrames::setDecodeText(int row, const std::string& text) {
    QLabel* label = rowControls(row).lblParamDecode;
    const QString shown = latin1(text);
    // An unchanged text leaves the status line and the timbre label alone.
    if (label->text() == shown) {
        return;
    }
    label->setText(shown);
    showDecodeInfo(row);
}

// Reached when a decode text changes and when the decode label is pressed. The parameter's table
// decides what is shown: a destination goes to the status line, a timbre value relabels its
// timbre, and other tables show nothing.
void ParamFrames::showDecodeInfo(int row) {
    if (!isShown()) {
        return;
    }
    const int p = rowParamOf(row);
    if (p < 1) {
        return;
    }
    switch (decodeInfoOf(paramTable(p))) {
    case DecodeInfo::destination:
        program_.ui.setStatus(getPEParamText(program_.settings.perfEditNames,
                                             program_.values.patchCurrent, currentOf(p)),
                              colourResult);
        program_.ui.refresh();
        break;
    case DecodeInfo::timbre:
        if (!isPatch() && timbreLabel) {
            timbreLabel(timbreOfRow(p));
        }
        break;
    case DecodeInfo::none:
        break;
    }
}

// ---------------------------------------------------------------- steps and clicks

void ParamFrames::bigStepAt(int row, QPoint pos) {
    if (!isShown()) {
        return;
    }
    ParamFrame::Row& r = rowControls(row);
    // The height of the click within the up-down decides the direction, so a right click is a
    // larger step the same way as a normal click on that half.
    const auto next =
        bigStep(r.updParamVal->value(), r.updParamVal->minimum(), r.updParamVal->maximum(),
                isLowerPart(pos.y(), r.updParamVal->height()));
    // An empty result means that there is no step to take.
    if (next) {
        r.updParamVal->setValue(*next);
    }
}

void ParamFrames::valueBoxDoubleClick(int row) {
    if (!isShown()) {
        return;
    }
    ParamFrame::Row& r = rowControls(row);
    // The qualifier is needed because this member has the same name as the free function that
    // chooses the next value.
    const int next =
        tw::valueBoxDoubleClick(r.value->number(), r.value->minimum(), r.value->maximum());
    // Setting the text, rather than storing the value here, leaves storing, mirroring and the hard
    // row check to the change rule.
    r.txtParamVal->setText(QString::number(next));
}

void ParamFrames::nameDoubleClick(int row) {
    const int p = rowParamOf(row);
    // Without a parameter there is no valid index into the user values.
    if (!isShown() || p < 1) {
        return;
    }
    rowControls(row).updParamVal->setValue(isPatch() ? program_.values.patchUser[at(p)]
                                                     : program_.values.multiUser[at(p)]);
}

void ParamFrames::decodeDoubleClick(int row) {
    const int p = rowParamOf(row);
    if (!isShown() || p < 1) {
        return;
    }
    // Goes through the up-down, so the value box's rule sees it like any other step. On a hard row
    // the loaded value is the one that rowValueAccepted lets stand.
    rowControls(row).updParamVal->setValue(isPatch() ? program_.values.patchLoaded[at(p)]
                                                     : program_.values.multiLoaded[at(p)]);
}

// ---------------------------------------------------------------- the floating slider

void ParamFrames::openSlider(int row) {
    if (!isShown()) {
        return;
    }
    // Recorded before the slider is shown, because eventFilter ignores a slider whose frame is not
    // sliderFrame_, and sliderMovedTo writes to sliderRow_.
    sliderFrame_ = frameOfRow(row);
    sliderRow_ = row;
    ParamFrame* frame = frames_[at(sliderFrame_)];
    QSlider* slider = frame->sldFloating;
    if (slider->isVisible()) {
        return;
    }
    ParamFrame::Row& r = rowControls(row);
    const int min = r.updParamVal->minimum();
    const int max = r.updParamVal->maximum();
    if (!sliderOpens(min, max)) {
        // A single value has no track to slide along.
        return;
    }
    // The box may hold a number outside the range while it is being typed in.
    const int value = std::clamp(r.value->number(), min, max);
    const QRect link = r.cmdSliderLink->geometry();
    // Widget geometry is in pixels and the slider formulas take twips, so the link's position is
    // converted first; twips() converts the result back.
    const int left = sliderLeft(link.x() * twipsPerPixel, value, min, max);
    const int top = sliderTop(link.y() * twipsPerPixel, row);
    // The range goes first: a slider holds its value within its present range, so with an old
    // range of 0 to 1 a value of 64 would be cut to 1.
    slider->setRange(min, max);
    slider->setValue(value);
    slider->setGeometry(twips(left, top, sliderWidth, sliderHeight));
    slider->raise();
    slider->show();
    slider->setFocus(Qt::OtherFocusReason);
    // The link's press holds the pointer; the slider takes it over, so that
    // the drag that began on the link moves the slider.
    slider->grabMouse();
}

void ParamFrames::sliderMovedTo(int x, bool leftHeld) {
    // Covers a release that the slider never received: the next move without the button closes it.
    if (!leftHeld) {
        closeSlider();
        return;
    }
    if (!isShown() || sliderFrame_ == 0) {
        return;
    }
    QSlider* slider = frames_[at(sliderFrame_)]->sldFloating;
    const int value = sliderValue(x, slider->minimum(), slider->maximum());
    // The row changes through its text, like a typed value. No signal of the slider is connected
    // to the row, so moving the handle afterwards changes nothing more.
    rowControls(sliderRow_).txtParamVal->setText(QString::number(value));
    slider->setValue(value);
}

// May be called at any time and more than once: the link's release, the slider's release and its
// loss of focus all lead here, and a slider already hidden is passed over.
void ParamFrames::closeSlider() {
    for (int f = 1; f <= frameCount; ++f) {
        QSlider* slider = frames_[at(f)]->sldFloating;
        if (slider->isVisible()) {
            // The grab is given back before hiding, or the hidden slider would keep taking the
            // pointer's events.
            if (QWidget::mouseGrabber() == slider) {
                slider->releaseMouse();
            }
            slider->hide();
        }
    }
    if (sliderRow_ >= 0 && sliderRow_ < rowCount) {
        // The slider took the pointer over from the link, so the button may miss its own release
        // and would stay drawn as pressed. setDown emits no released signal, so this does not call
        // closeSlider again.
        rowControls(sliderRow_).cmdSliderLink->setDown(false);
    }
}

} // namespace tw
