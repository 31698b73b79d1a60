#pragma once
// The parameter frames: fraParams(1) and fraParams(2), each fifteen rows of
// name, value box with up-down, slider link and display text, a subsection
// label and four scroll buttons; and ParamFrames, the pair of them on one
// screen with the fills, scrolls and value rules.
//
// Each of the two screens that edit parameters (the patch editor and the multi
// screen) has a pair of its own. The frames are children of the parent given
// to the pair, placed where the screen layout puts them (frame 1 at 2760,960
// and frame 2 at 6900,960 twips); a page may move them.

#include "model/ScreenState.h"

#include <QGroupBox>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace tw {

class FloatingSlider;
class Program;
class UpDown;
class ValueBox;
struct EditorState;

// The drag of a subsection label as Qt carries it: frameLabelDragType with
// frameLabelDragData (editor/Favourites.h), the one format the favourite
// slots read. The frame a drag carries, 0 when the data is not such a drag.
int subsectDragFrame(const QMimeData* data);
// The data of a drag from frame whichFrame's subsection label (the caller owns it).
QMimeData* subsectDragData(int whichFrame);

// One frame. Rows are numbered 0..29 over both frames: frame 1 holds 0..14,
// frame 2 holds 15..29; row(j) is the frame's j-th row (0..14).
class ParamFrame : public QGroupBox {
    Q_OBJECT
public:
    ParamFrame(int whichFrame, QWidget* parent);

    int whichFrame() const { return frame_; }
    int firstRow() const { return (frame_ - 1) * 15; }

    struct Row {
        QLabel* lblParamName = nullptr;
        QLineEdit* txtParamVal = nullptr;
        UpDown* updParamVal = nullptr;
        ValueBox* value = nullptr; // the box's change rule over txtParamVal and updParamVal
        QPushButton* cmdSliderLink = nullptr;
        QLabel* lblParamDecode = nullptr;
    };
    Row& row(int j) { return rows_[static_cast<std::size_t>(j)]; }

    QLabel* lblSubsect = nullptr; // drags its frame number (subsectDragData)
    FloatingSlider* sldFloating = nullptr;
    QPushButton* cmdFastDown = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdFastUp = nullptr;

    // The frame's caption is bold for the frame that receives the next subsection.
    void setCaptionBold(bool bold);

protected:
    // The subsection label's drag.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int frame_;
    std::array<Row, 15> rows_{};
    QPoint dragFrom_;
    bool dragArmed_ = false;
};

enum class FrameScreen { patch = screenPatch, multi = screenMulti };

class ParamFrames : public QObject {
    Q_OBJECT
public:
    // The pair of frames of the patch editor or of the multi screen, as
    // children of parent. They stay hidden until a subsection is first shown.
    ParamFrames(Program& program, FrameScreen screen, QWidget* parent);
    ~ParamFrames() override;

    FrameScreen screen() const { return screen_; }
    ParamFrame* frame(int whichFrame) const;

    // Shows patch subsection theSubSect (a position in patchSubsections) in
    // frame whichFrame (1 or 2), or with theSubSect 0 the default subsection of
    // section theSect; both 0 does nothing. Writes back the subsection found
    // into theSubSect and, for the type-dependent subsections (13, 16, 38, 40,
    // 42), the type section shown into theSect. Sets the captions, the frame
    // state, offers the visit to the history, enables Copy/Paste Special,
    // updates the envelope view and fills the rows from patchCurrent. Only on
    // the patch editor's pair; on the other it does nothing.
    void fraPatchHeaders(int whichFrame, int& theSect, int& theSubSect);
    // The same for a multiset subsection (type-dependent 3, 5, 7) over
    // multiCurrent, without history and envelope view. Only on the multi
    // screen's pair.
    void fraMultiHeaders(int whichFrame, int& theSect, int& theSubSect);
    // The headers of this pair's screen.
    void showSubsection(int whichFrame, int& theSect, int& theSubSect);

    // Fills the frame's rows with parameters first..last (at most fifteen) and
    // sets the scroll buttons, without touching the captions: for refreshing a
    // frame after its values changed (subsection operations, Paste Special).
    void fillPatchParamRows(int whichFrame, int first, int last);
    void fillMultiParamRows(int whichFrame, int first, int last);
    // Refills the rows the frame shows now (nothing when it shows none).
    void refillFrame(int whichFrame);
    // A frame shown again after it stood hidden (behind the envelope graph)
    // while values changed: a type-dependent subsection gets its captions and
    // rows anew from the current type, any other keeps its scrolled rows,
    // refilled. No new visit for the history and no envelope decision: the
    // caller is deciding that.
    void showAgain(int whichFrame);

    // Scroll the frame by step rows (1 or 10), as its scroll buttons do.
    void paramRowsDown(int whichFrame, int step);
    void paramRowsUp(int whichFrame, int step);

    // Colours the frame's rows the first time (later calls do nothing).
    void frameRowsColour(int whichFrame);

    // The captions' weights by the frame mode: modes 1 and 2 frame 1 bold,
    // mode 3 frame 2 bold.
    void setCaptionsBold(int frameMode);

    // Fills the patch groups of EditorState (names, subsection ranges,
    // subsection names) once at start-up; the labels that show them belong to
    // the patch page, which colours and captions them from that state.
    static void setUpGroups(EditorState& state, const Program& program);

    // What lies above or beside the frames. Each empty hook does nothing,
    // except where said.
    //
    // After a patch subsection was shown: offer the frame's visit to the history.
    std::function<void(int whichFrame)> historyUpdate;
    // A patch frame now shows subsection subsect, or one of its envelope rows
    // changed: redraw the envelope graph of that frame.
    std::function<void(int whichFrame, int subsect)> updateEnvelopeView;
    // A subsection is shown: enable Edit > Copy Special and Paste Special.
    std::function<void()> enableCopyPasteSpecial;
    // A fill ended: empty the status line. Empty: the load cycle's own.
    std::function<void()> clearStatusMessages;
    // A type selector changed while the other frame shows the subsection that
    // depends on it: show subsect again in whichFrame. Empty: this pair's own
    // headers.
    std::function<void(int whichFrame, int subsect)> typeReshow;
    // A timbre's Patch Bank, Patch Number or Reserve Voice changed (multi
    // screen): relabel lblMultiSect(timbre + 4) as the screen does when shown.
    std::function<void(int timbre)> timbreLabel;
    // The user edited a value of a multiset row in frame whichFrame (not a
    // fill's store): the single multiset is what the screen works on.
    std::function<void(int whichFrame)> edited;
    // A frame's rows got their colours for the first time: the history
    // stepper (fraBackForward) is shown.
    std::function<void(int whichFrame)> rowsColoured;

    // The floating slider: which row it serves and which frame's slider is open.
    int sliderRow() const { return sliderRow_; }
    int sliderFrame() const { return sliderFrame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isPatch() const { return screen_ == FrameScreen::patch; }
    // This pair's screen is shown: the rows' events act only then.
    bool isShown() const;
    bool inFill() const;
    ParamFrame::Row& rowControls(int row) const;
    int& rowParamOf(int row) const;
    int paramMin(int p) const;
    int paramMax(int p) const;
    int paramTable(int p) const;
    int currentOf(int p) const;
    bool isHard(int p) const;

    void wireRow(int row);
    void fillRows(int whichFrame, int first, int last);
    // showingAgain: the frame's own subsection again (showAgain), which is no
    // visit and leaves the envelope graph to the caller.
    void applyHeaders(int whichFrame, int& theSect, int& theSubSect, bool showingAgain = false);
    void scroll(int whichFrame, int step, bool down);

    // The value box's change rule once the value lies within the range.
    void rowValueAccepted(int row, int v);
    void patchParamEdited(int row);
    void multiParamEdited(int row);
    void showValueInOtherFrame(int row, int v);
    // An edited row's value stored into its item's set with its text shown;
    // false when nothing further follows (a fill, or a twin row's echo).
    bool storeEditedValue(int row, std::span<std::int16_t> values, int& v);
    // The other frame's type-dependent subsection shown anew when the edited
    // row chooses its type.
    void reshowDependent(int other, int dependent, int otherSubsect);
    void setDecodeText(int row, const std::string& text);
    void showDecodeInfo(int row);

    void bigStepAt(int row, QPoint at);
    void valueBoxDoubleClick(int row);
    void nameDoubleClick(int row);
    void decodeDoubleClick(int row);

    void openSlider(int row);
    void sliderMovedTo(int x, bool leftHeld);
    void closeSlider();

    Program& program_;
    EditorState& state_;
    FrameScreen screen_;
    std::array<QPointer<ParamFrame>, 3> frames_{};
    int sliderRow_ = 0;
    int sliderFrame_ = 0;
    // A row is showing the value its twin in the other frame stored.
    bool mirroring_ = false;
};

} // namespace tw
