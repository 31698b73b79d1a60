#pragma once
// The rules of the parameter frames and of editing one row's value, apart
// from any window: which subsection a frame shows and under which captions,
// which rows the fifteen-row window holds, the big steps, the double clicks,
// the floating slider's geometry and value, and what a stored value refreshes.

#include "model/Images.h"

#include <optional>
#include <string>

namespace tw {

struct EditorState;
struct ModelTables;

// The first row a frame may show: rows 1..16 hold the name characters.
constexpr int firstValueRow = 17;

// What a frame shows for a subsection: its rows, the frame's caption and the
// subsection label's caption, and the section and subsection positions to
// write back to the caller.
struct SubsectionView {
    int first = 0; // never below firstValueRow; last < first shows no rows
    int last = 0;
    std::string frameCaption;
    std::string subsectCaption;
    int sect = 0;
    int subsect = 0;
};

// The view of patch subsection theSubSect, or with theSubSect 0 the default
// subsection of section theSect (the subsection numbered like the section).
// std::nullopt when both are 0, or when a position lies outside the tables or
// the section has no default subsection: the frame is then left as it was.
std::optional<SubsectionView> patchSubsectionView(const ModelTables& t,
                                                  const PatchValues& patchCurrent, int theSect,
                                                  int theSubSect);
std::optional<SubsectionView> multiSubsectionView(const ModelTables& t,
                                                  const MultiValues& multiCurrent, int theSect,
                                                  int theSubSect);

// The rows a frame's window holds.
struct RowWindow {
    int firstShown = 0;
    int lastShown = 0;
    // How many rows are shown (0..15).
    int count() const { return lastShown >= firstShown ? lastShown - firstShown + 1 : 0; }
};
// A fill of rows first..last: at most fifteen from first.
RowWindow fillWindow(int first, int last);
// Scrolling by step rows within the subsection firstParam..lastParam.
RowWindow rowsDownWindow(int firstParam, int lastParam, const RowWindow& shown, int step);
RowWindow rowsUpWindow(int firstParam, int lastParam, const RowWindow& shown, int step);
// The scroll buttons: up while rows lie above the window, down while below.
bool canScrollUp(int firstParam, const RowWindow& shown);
bool canScrollDown(int lastParam, const RowWindow& shown);

// Rows and frames: frame 1 holds rows 0..14, frame 2 rows 15..29.
constexpr int frameOfRow(int row) {
    return row < 15 ? 1 : 2;
}
constexpr int otherFrame(int whichFrame) {
    return whichFrame == 1 ? 2 : 1;
}

// A hard row's change: the text stays when it is the loaded value as text;
// otherwise the change is refused and the loaded value shown again.
constexpr const char* hardRowRefusal = "Sorry - this parameter cannot be changed";
bool hardRowKeepsText(const std::string& text, int loaded);

// The subsection that shows the rows a type selector chooses (0: the row
// selects none).
int patchDependentSubsect(int paramId);
int multiDependentSubsect(int paramId);
// The patch subsections that the envelope graph draws.
bool isEnvelopeSubsect(int subsect);

// A big step from v within min..max, down in the up-down's lower part: the
// first of 20, 10, 5, 1 that fits; nothing when v is at the end already.
std::optional<int> bigStep(int v, int min, int max, bool lowerPart);
// The lower part of the up-down begins 128 of its 285 units down.
bool isLowerPart(int y, int height);
// A double click on a value box: negative goes to 0, below Max to Max, else Min.
int valueBoxDoubleClick(int v, int min, int max);

// The floating slider, in twips: 1400 x 265, its track from x 150 (Min) to
// x 1200 (Max). A row whose range is a single value opens no slider.
constexpr int sliderWidth = 1400;
constexpr int sliderHeight = 265;
constexpr int sliderTrackLeft = 150;
constexpr int sliderTrackLength = 1050;
bool sliderOpens(int min, int max);
// The slider's left edge, so that its thumb for the value lies at the link.
int sliderLeft(int linkLeft, int value, int min, int max);
// Its top: over the next row, or over the row before for a frame's last row.
int sliderTop(int linkTop, int row);
// The value at x twips from the slider's left edge; the middle snaps.
int sliderValue(int x, int min, int max);

// What a display text adds: table 11 the performance-edit destination's name
// in the status line, tables 92..94 the timbre's label on the multi screen.
enum class DecodeInfo { none, destination, timbre };
DecodeInfo decodeInfoOf(int table);
// The timbre (1..6) of a multiset row with the timbre's patch reference.
int timbreOfRow(int paramId);

// The patch groups and subsection names (once at start-up).
void setUpGroups(EditorState& state, const ModelTables& t);

} // namespace tw
