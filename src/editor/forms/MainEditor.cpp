/*
 * Connects the editor's command object, the parameter frames, the envelope graph and the
 * arpeggiator editor through callbacks held by the window. The first group of methods answers the
 * commands' questions from the program's state and passes their drawing requests on to the pages.
 * buildEditor makes the command object first and then wires the parts that call it. Key presses
 * and double clicks arrive through a filter on the whole application, which decides whether a
 * control still gets them.
 */
#include "editor/forms/frmMain.h"

#include "editor/EditorCommands.h"
#include "editor/FrameRules.h"
#include "editor/forms/ArpPage.h"
#include "editor/forms/ArpParamRow.h"
#include "editor/forms/ArpStepEditor.h"
#include "editor/forms/ClickLabel.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"
#include "editor/forms/fraArpParams.h"
#include "editor/forms/fraArpSteps.h"
#include "editor/forms/fraEnvelope.h"
#include "librarian/PutTake.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"
#include "program/Program.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

// The main window as the editor's commands see it, and the wiring of those
// commands, the envelope graph and the step editor to the window's menus, keys,
// favourite slots and pages.

namespace tw {

namespace {

// Several modifiers combine, so Ctrl+Shift gives ctrlKeyMask | shiftKeyMask. Flags without a mask
// here, such as the keypad's, are dropped.
int keysOf(Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (modifiers & Qt::ShiftModifier) {
        keys |= shiftKeyMask;
    }
    if (modifiers & Qt::ControlModifier) {
        keys |= ctrlKeyMask;
    }
    if (modifiers & Qt::AltModifier) {
        keys |= altKeyMask;
    }
    return keys;
}

// Frames are numbered 1 and 2, and the number is also the index into the editor's per-frame
// arrays, so callers test it before they index.
bool isFrame(int f) {
    return f == 1 || f == 2;
}

} // namespace

// ---------------------------------------------------------------- the view

int frmMain::currentScreen() const {
    return program_.screen.currentScreen;
}

int frmMain::activeFrame() const {
    return program_.editor.activeFrame;
}

ShownSubsection frmMain::patchFrame(int frame) const {
    // A number that is no frame gets a default-constructed result instead of an array access.
    if (!isFrame(frame)) {
        return {};
    }
    const EditorState& e = program_.editor;
    const auto f = static_cast<std::size_t>(frame);
    return {e.frameSubsect[f], e.frameFirstParam[f], e.frameLastParam[f], e.frameFirstShown[f],
            e.frameLastShown[f]};
}

ShownSubsection frmMain::multiFrame(int frame) const {
    if (!isFrame(frame)) {
        return {};
    }
    const EditorState& e = program_.editor;
    const auto f = static_cast<std::size_t>(frame);
    return {e.multiFrameSubsect[f], e.multiFrameFirstParam[f], e.multiFrameLastParam[f],
            e.multiFrameFirstShown[f], e.multiFrameLastShown[f]};
}

std::string frmMain::subsectCaption(int frame) const {
    if (!isFrame(frame)) {
        return {};
    }
    // Read from the label itself, so the commands get the caption as it is shown. Only the patch
    // page's frames are asked.
    return patchPage->frames->frame(frame)->lblSubsect->text().toLatin1().toStdString();
}

void frmMain::fraPatchHeaders(int frame, int sect, int subsect) {
    patchPage->frames->fraPatchHeaders(frame, sect, subsect);
}

void frmMain::fraMultiHeaders(int frame, int sect, int subsect) {
    multiPage->frames->fraMultiHeaders(frame, sect, subsect);
}

void frmMain::fillPatchParamRows(int frame, int first, int last) {
    patchPage->frames->fillPatchParamRows(frame, first, last);
}

void frmMain::fillMultiParamRows(int frame, int first, int last) {
    multiPage->frames->fillMultiParamRows(frame, first, last);
}

void frmMain::updateEnvelopeView(int frame, int subsect) {
    // Needs the graph that wireEnvelope makes, so it must not run before buildEditor has got that
    // far.
    envelope_->updateEnvelopeView(frame, subsect);
}

// ---------------------------------------------------------------- the wiring

void frmMain::buildEditor() {
    // Made before the wiring, because the callbacks below use editorCommands_ without testing it.
    // The context holds a reference to this window, which the commands use as their view.
    editorCommands_ = std::make_unique<EditorCommands>(
        EditorCommandContext{program_.tables, program_.values, program_.ui, *this},
        program_.editorCommands, program_.folders, program_.settings.systemSettings);

    onCopySpecial = [this] { editorCommands_->copySpecial(); };
    onPasteSpecial = [this] { editorCommands_->pasteSpecial(); };
    onSubsectionOp = [this](int op) { editorCommands_->subsectionMenu(op); };
    onHistoryMove = [this](int direction) {
        // Only the sign counts: -1 goes back, while 0 and 1 both go forward.
        if (direction < 0) {
            editorCommands_->back();
        } else {
            editorCommands_->forward();
        }
    };
    onHistoryUpdate = [this](int f) { editorCommands_->patchSubsectionShown(f); };

    // Editing a value of the single multiset makes it what the screen works
    // on: the highlight and Send name it, as a section label's click does.
    multiPage->frames->edited = [this](int) {
        if (program_.screen.multiScreenItem != 0) {
            chooseSingleMultiset();
        }
    };

    wireFavourites();
    wireEnvelope();
    wireArpEditor();
    // Ctrl+T is the window's before any control sees it.
    qApp->installEventFilter(this);
}

void frmMain::wireFavourites() {
    for (int i = 0; i < favouriteCount; ++i) {
        // Slots count from 0, unlike the frames, which count from 1.
        ClickLabel* slot = patchPage->lblFavSubSect[static_cast<std::size_t>(i)];
        // Only a subsection label of this window's own frames is taken: a
        // drag from another program (no source) or another window carries a
        // frame that is not ours to store.
        slot->acceptsDrop = [this](const QMimeData* data, const QObject* source) {
            // A result of 0 means that the data names no frame. It is tested first because the
            // lookup after it is dereferenced at once.
            const int frame = subsectDragFrame(data);
            return frame != 0 && source == patchPage->frames->frame(frame)->lblSubsect;
        };
        connect(slot, &ClickLabel::dropped, this, [this, i](const QMimeData* data) {
            const QByteArray bytes = data->data(frameLabelDragType);
            // The view does not own its characters: bytes must live until the call returns.
            // Passing the size keeps a zero byte in the data from ending it early.
            editorCommands_->favouriteDrop(
                i, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            showFavourites();
        });
        // Wired to mouseReleased because clicked comes for the left button alone and carries no
        // modifiers.
        connect(slot, &ClickLabel::mouseReleased, this,
                [this, i](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    PointerButton which = PointerButton::left;
                    if (button == Qt::RightButton) {
                        which = PointerButton::right;
                    } else if (button == Qt::MiddleButton) {
                        which = PointerButton::middle;
                    } else if (button != Qt::LeftButton) {
                        // Side buttons have no counterpart in PointerButton and do nothing.
                        return;
                    }
                    editorCommands_->favouriteMouseUp(i, which, keysOf(modifiers));
                    showFavourites();
                });
    }
}

// Copies the captions from the stored entries to the labels. The labels do not follow the entries
// by themselves, so each handler above calls this after its command.
void frmMain::showFavourites() {
    const auto& entries = program_.editorCommands.favourites.entries;
    for (int i = 0; i < favouriteCount; ++i) {
        patchPage->lblFavSubSect[static_cast<std::size_t>(i)]->setText(
            latin1(entries[static_cast<std::size_t>(i)].caption));
    }
}

void frmMain::wireEnvelope() {
    envelope_ = new fraEnvelope(program_);
    patchPage->setEnvelope(envelope_);
    ParamFrames& frames = *patchPage->frames;
    // The graph and the frames call each other: these hooks let the graph drive the frames, and
    // updateEnvelopeView, set further down, lets the frames drive the graph.
    EnvelopeFrames& hooks = envelope_->frames;
    hooks.fraPatchHeaders = [&frames](int f, int sect, int s) {
        frames.fraPatchHeaders(f, sect, s);
    };
    hooks.showParamsFrame = [&frames](int f, bool visible) {
        if (ParamFrame* frame = frames.frame(f)) {
            // Behind the graph the frame was not kept up to date (a drag, a
            // copy or a new item changes values it may show, a new type what
            // its subsection holds): it comes back with the current values.
            if (visible && frame->isHidden()) {
                // The values are refreshed before the frame becomes visible, so old ones do not
                // flash up. isHidden stays false for a shown frame whose page is merely off
                // screen, so such a frame is not refreshed here.
                frames.showAgain(f);
            }
            frame->setVisible(visible);
        }
    };
    hooks.frameSubsect = [this](int f) {
        return isFrame(f) ? program_.editor.frameSubsect[static_cast<std::size_t>(f)] : 0;
    };
    hooks.frameCaption = [&frames](int f) {
        ParamFrame* frame = frames.frame(f);
        return frame ? frame->title() : QString();
    };
    hooks.frameLeft = [&frames](int f) {
        ParamFrame* frame = frames.frame(f);
        return frame ? frame->x() : 0;
    };
    frames.updateEnvelopeView = [this](int f, int s) { envelope_->updateEnvelopeView(f, s); };
    frameShowsEG = [this](int f) {
        return isFrame(f) && envelope_->frameShowsEG[static_cast<std::size_t>(f)] != 0;
    };
}

void frmMain::wireArpEditor() {
    // Both frames are made inside the same page, and the window owns the editor as its QObject
    // parent. The rest of this function needs arpSteps_.
    arpSteps_ = new ArpStepEditor(program_, arpPage, arpPage, this);
    arpPage->setArpParams(arpSteps_->params());
    arpPage->setArpSteps(arpSteps_->steps());
    arpSteps_->loadPatternFromBank = [this](int n) {
        tw::loadPatternFromBank(program_.putTake, n);
    };
    arpSteps_->attachPatternList(arpPage->lstArpeggio);
    // Set-up comes first because the two calls after it draw from the state it builds.
    onArpScreenShown = [this] {
        arpSteps_->fraArpSetUp();
        arpSteps_->showArpStep(0);
        arpSteps_->refreshArpGrid(0);
    };
    // The rows keep the parameter frames' rules: the right button steps big,
    // a double click on the value jumps to a bound (the window's filter over
    // the application sees it: arpValueBoxDoubleClick).
    for (int i = 1; i <= arpRowCount; ++i) {
        ArpParamRow& r = arpSteps_->row(i);
        UpDown* upDown = r.updArpParamVal;
        // The lambda copies the control's pointer, so it does not depend on the loop's reference
        // r.
        connect(upDown, &UpDown::mousePressed, this, [upDown](Qt::MouseButton button, QPoint at) {
            if (button != Qt::RightButton) {
                return;
            }
            // The height of the press tells bigStep which part of the control was hit. An empty
            // result leaves the value as it is.
            const auto next = bigStep(upDown->value(), upDown->minimum(), upDown->maximum(),
                                      isLowerPart(at.y(), upDown->height()));
            if (next) {
                upDown->setValue(*next);
            }
        });
    }
}

// Finds the row whose value box was double-clicked and writes the next value into that box. The
// filter calls this for double clicks on all sorts of objects, so false is the usual answer and
// lets the event go on. True consumes it, so the box does not also select a word.
bool frmMain::arpValueBoxDoubleClick(QObject* watched) {
    if (!arpSteps_) {
        return false;
    }
    for (int i = 1; i <= arpRowCount; ++i) {
        ArpParamRow& r = arpSteps_->row(i);
        if (watched == r.txtArpParamVal) {
            // The current number and its bounds come from the row's rule, not from the text in the
            // box.
            const int next =
                valueBoxDoubleClick(r.rule->number(), r.rule->minimum(), r.rule->maximum());
            r.txtArpParamVal->setText(QString::number(next));
            return true;
        }
    }
    return false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && arpValueBoxDoubleClick(watched)) {
        return true;
    }
    if (event->type() == QEvent::KeyPress && editorCommands_) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees the whole application, so keys typed in a dialog are left to that
        // dialog. The cast also drops the key event's earlier pass through the native window
        // object, which is no QWidget.
        if (w && w->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Qt offers a press that a control ignores to its parent next, and the filter sees it
            // each time. keyDown can therefore be asked again about a press it has declined.
            if (editorCommands_->keyDown(key->key(), keysOf(key->modifiers()))) {
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tw
