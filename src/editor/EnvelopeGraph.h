#pragma once
// The envelope graph's geometry: six points in twips of the picture, their drag
// limits from the rows' ranges, the drag itself, the values read back from the
// positions, and the writes that a drag and an envelope copy make. No window:
// the graph's frame draws what this holds.

#include "model/Images.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tw {

struct ModelTables;

// The five envelope subsections: EG1..EG4 and the Amp EG.
constexpr int ampEgSubsect = 34;
bool isEnvelopeSubsect(int s);
// The first of the envelope's nine rows: 19 x s - 7 for EG1..EG4, 333 for the
// Amp EG (whose first and last rows are reserved); 0 for any other subsection.
int envelopeBaseRow(int s);
// The copy button (lblEG index 1..5) that copies to subsection s; 0 for none.
int envelopeCopyButton(int s);
// The subsection copy button i copies to; 0 for none.
int envelopeCopyTarget(int button);

// The point whose time and level a drag changes; 4 (key-off) is never dragged.
enum EnvelopePoint : int {
    egStart = 0,
    egAttack = 1,
    egDecay = 2,
    egSlope = 3,
    egKeyOff = 4,
    egRelease = 5,
};
constexpr int envelopePointCount = 6;

// The captions shown while point i is dragged (time, level); the start point
// has no time.
const char* envelopeTimeCaption(int point);
const char* envelopeLevelCaption(int point);

// What a mouse move did to the drag.
enum class DragMove {
    none,      // no point is being dragged
    moved,     // the point and the later ones moved
    cancelled, // the buttons were not the left one alone: the drag ended unstored
};

struct EnvelopeGraph {
    // The scale, in twips.
    int egZeroY = 2760;
    int egGap = 100;
    int egFirstX = 150;
    int egTimeScale = 7;
    int egLevelScale = 15;
    // Twips from a point within which a press picks it.
    static constexpr int pickRadius = 75;
    // Twips from the slope point to the key-off point beside the gap.
    static constexpr int keyOffGap = 250;

    using Coords = std::array<float, envelopePointCount>;
    Coords egPointX{}, egPointY{};
    Coords egMinX{}, egMaxX{};
    Coords egLowY{}, egHighY{}; // the Y of the level's Min (lowest) and Max (highest)
    int egDragPoint = -1;

    // The frame and subsection the graph was set up for (the frame's Tag).
    int frame = 0;
    int subsect = 0;

    // Computes the points of EG subsection s from the values; a value outside its
    // row's range stands at the range's end. Any other subsection leaves the
    // points as they are.
    void setUp(const ModelTables& t, const PatchValues& patchCurrent, int whichFrame, int s);
    // The key-off point takes the slope point's level.
    void placeHandles() { egPointY[egKeyOff] = egPointY[egSlope]; }
    // Adds delta twips to the X and the X limits of points first..5.
    void shiftEnvelopeTimes(int first, int delta);

    int envelopeTimeAt(int point, double x) const;
    int envelopeLevelAt(double y) const;

    // The point a press at (x, y) picks: 0, 1, 2, 3 or 5, or -1; it becomes the
    // dragged point.
    int pick(double x, double y);
    // A move with leftAlone true when the left button alone is held.
    DragMove drag(bool leftAlone, double x, double y);

    // The rows a release of the dragged point writes, with their values.
    std::vector<std::pair<int, int>> storePlan(const ModelTables& t) const;
    // True when a point lies below the zero line (asked before a copy to the
    // Amp EG, whose levels cannot be negative).
    bool hasNegativePoint() const;
};

// The rows copyEnvelope writes into the target, with their values.
std::vector<std::pair<int, int>>
copyEnvelopePlan(const ModelTables& t, const PatchValues& patchCurrent, int from, int to);
// Copies an envelope between two of the subsections 2..5 and 34 in the values;
// the Amp EG's reserved first and last rows are never written.
void copyEnvelope(const ModelTables& t, PatchValues& patchCurrent, int from, int to);

// Which parameter frame (1 or 2) may give its place to the graph of the other:
// frame 1 in frame modes 1 and 2, frame 2 in mode 3.
int envelopeGraphFrame(int frameMode);

// Whether the graph is shown after frame whichFrame showed subsection s.
struct EnvelopeView {
    bool decided = false;   // false: whichFrame cannot own the graph; nothing is shown or hidden
    bool showGraph = false; // the graph stands in the place of otherFrame
    int otherFrame = 0;     // the frame beside whichFrame
    bool showOther = false; // the graph is hidden and otherFrame, holding a subsection, reappears
};
EnvelopeView envelopeViewPlan(int whichFrame, int s, int frameMode, bool graphicEgDisplay,
                              int otherFrameSubsect);

// After the frame mode changed on the patch editor: the graph hidden, every
// frame holding a subsection shown, then the graph decided again for the frame
// the new mode gives it.
struct FrameModeChange {
    std::array<bool, 3> showFrame{}; // [1], [2]
    int viewFrame = 0;               // updateEnvelopeView(viewFrame, viewSubsect)
    int viewSubsect = 0;
};
FrameModeChange frameModeChangePlan(int frameMode, int frameSubsect1, int frameSubsect2);

// After an envelope was copied to subsection to while the graph of subsection
// graphSubsect stands in the place of hiddenFrame: the frames to show anew, in
// order (none when the hidden frame does not show the target). Re-showing the
// hidden frame and then the graph's own frame brings the hidden rows up to date
// and puts the graph back in their place.
std::vector<std::pair<int, int>> envelopeCopyRefreshPlan(int graphFrame, int graphSubsect,
                                                         int hiddenFrame, int hiddenFrameSubsect,
                                                         int to);

} // namespace tw
