/*
 * Turns an envelope's time and level rows into six linked points on a picture, and a dragged point
 * back into row values. setUp places the points and their limits, pick chooses one, drag moves it
 * and pushes the later ones along, and storePlan reads the changed rows back from the positions.
 * These calls share egDragPoint and the coordinates, so they must come in that order. The plan
 * functions only return what to write or show; copyEnvelope alone changes patch values.
 */
#include "editor/EnvelopeGraph.h"

#include "model/Tables.h"
#include "platform/ValueText.h"

#include <algorithm>

namespace tw {

namespace {

// The offsets of the nine rows from the base row.
constexpr int offStartLevel = 0;
constexpr int offReleaseLevel = 8;

// The time and level row offsets of each point; -1 for none.
constexpr std::array<int, envelopePointCount> timeOffset{-1, 1, 3, 5, -1, 7};
// Levels take the even offsets and times the odd ones, and both tables must agree with this row
// order. EG1 starts at row 31, so its decay point has its time in row 34 and its level in row 35.
constexpr std::array<int, envelopePointCount> levelOffset{0, 2, 4, 6, -1, 8};

bool hasLevelRow(int point, int s) {
    if (levelOffset[static_cast<std::size_t>(point)] < 0) {
        return false;
    }
    // The Amp EG's start and release levels are fixed at 0.
    return s != ampEgSubsect || (point != egStart && point != egRelease);
}

const ParamDef& row(const ModelTables& t, int r) {
    return t.patchParams[static_cast<std::size_t>(r)];
}

int valueOf(const PatchValues& v, int r) {
    return v[static_cast<std::size_t>(r)];
}

int clampToRow(const ModelTables& t, int r, int value) {
    const ParamDef& p = row(t, r);
    // std::clamp requires the lower bound not to exceed the upper one. Raising the upper bound to
    // Min keeps that true for a row whose Max is below its Min, and such a row then yields Min.
    return std::clamp(value, static_cast<int>(p.Min), static_cast<int>(std::max(p.Min, p.Max)));
}

} // namespace

bool isEnvelopeSubsect(int s) {
    return (s >= 2 && s <= 5) || s == ampEgSubsect;
}

int envelopeBaseRow(int s) {
    if (s >= 2 && s <= 5) {
        // Subsections 2..5 start at rows 31, 50, 69 and 88. They lie 19 rows apart, of which the
        // graph uses the first nine.
        return 19 * s - 7;
    }
    return s == ampEgSubsect ? 333 : 0;
}

int envelopeCopyButton(int s) {
    if (s >= 2 && s <= 5) {
        return s - 1;
    }
    return s == ampEgSubsect ? 5 : 0;
}

// The inverse of envelopeCopyButton: button 4 gives subsection 5, and button 5 gives 34.
int envelopeCopyTarget(int button) {
    if (button >= 1 && button <= 4) {
        return button + 1;
    }
    return button == 5 ? ampEgSubsect : 0;
}

const char* envelopeTimeCaption(int point) {
    switch (point) {
    case egAttack:
        return "Attack time";
    case egDecay:
        return "Decay time";
    case egSlope:
        return "Slope time";
    case egRelease:
        return "Release time";
    default:
        return "";
    }
}

const char* envelopeLevelCaption(int point) {
    switch (point) {
    case egStart:
        return "Start level";
    case egAttack:
        return "Attack level";
    case egDecay:
        return "Break level";
    case egSlope:
        return "Sustain level";
    case egRelease:
        return "Release level";
    default:
        return "";
    }
}

// Works from left to right, because each X is built on the point before it. The frame and
// subsection are recorded even when s has no envelope, and storePlan then returns no writes
// although the old points remain.
void EnvelopeGraph::setUp(const ModelTables& t, const PatchValues& patchCurrent, int whichFrame,
                          int s) {
    egZeroY = 2760;
    egGap = 100;
    egFirstX = 150;
    egTimeScale = 7;
    egLevelScale = 15;
    frame = whichFrame;
    subsect = s;
    if (!isEnvelopeSubsect(s)) {
        return;
    }
    const int b = envelopeBaseRow(s);
    auto levelY = [&](int point) {
        if (!hasLevelRow(point, s)) {
            // With both limits on the zero line, a drag cannot move this point up or down.
            egPointY[static_cast<std::size_t>(point)] = egLowY[static_cast<std::size_t>(point)] =
                egHighY[static_cast<std::size_t>(point)] = static_cast<float>(egZeroY);
            return;
        }
        const int r = b + levelOffset[static_cast<std::size_t>(point)];
        const ParamDef& p = row(t, r);
        const auto i = static_cast<std::size_t>(point);
        egPointY[i] =
            static_cast<float>(egZeroY - clampToRow(t, r, valueOf(patchCurrent, r)) * egLevelScale);
        // Y grows downwards, so Min gives the larger Y and Max the smaller one. With the zero line
        // at 2760, level 10 stands at 2610 and level -10 at 2910.
        egLowY[i] = static_cast<float>(egZeroY - p.Min * egLevelScale);
        egHighY[i] = static_cast<float>(egZeroY - p.Max * egLevelScale);
    };
    // Equal limits pin the start point horizontally, so dragging it changes only its level.
    egPointX[0] = egMinX[0] = egMaxX[0] = static_cast<float>(egFirstX);
    levelY(egStart);
    for (int point : {egAttack, egDecay, egSlope, egKeyOff, egRelease}) {
        const auto i = static_cast<std::size_t>(point);
        const float before = egPointX[i - 1];
        if (point == egKeyOff) {
            // The key-off point has no rows of its own. It stands a fixed 350 twips after the
            // slope point and at the same height, which draws the sustain as a level line.
            egPointX[i] = egMinX[i] = egMaxX[i] = before + static_cast<float>(egGap + keyOffGap);
            egPointY[i] = egLowY[i] = egHighY[i] = egPointY[i - 1];
            continue;
        }
        const int r = b + timeOffset[i];
        const ParamDef& p = row(t, r);
        // An attack time of 10 after the start point at 150 gives 150 + 100 + 10 x 7 = 320. The
        // gap keeps points apart even when a time is 0.
        egPointX[i] =
            before +
            static_cast<float>(egGap + clampToRow(t, r, valueOf(patchCurrent, r)) * egTimeScale);
        egMinX[i] = before + static_cast<float>(egGap + p.Min * egTimeScale);
        egMaxX[i] = before + static_cast<float>(egGap + p.Max * egTimeScale);
        levelY(point);
    }
    // New geometry ends a drag in progress, since its point may have moved elsewhere.
    egDragPoint = -1;
    placeHandles();
}

// The limits move together with the points, so the distance from egMinX, from which envelopeTimeAt
// reads the time, stays the same for every shifted point.
void EnvelopeGraph::shiftEnvelopeTimes(int first, int delta) {
    for (int i = std::max(first, 0); i < envelopePointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        egPointX[k] += static_cast<float>(delta);
        egMinX[k] += static_cast<float>(delta);
        egMaxX[k] += static_cast<float>(delta);
    }
}

int EnvelopeGraph::envelopeTimeAt(int point, double x) const {
    if (point <= egStart || point >= envelopePointCount) {
        return 0;
    }
    // Measuring from egMinX leaves out the gap and all earlier times: x 320 with egMinX 250 gives
    // 70 / 7 = 10.
    return roundToInteger((x - egMinX[static_cast<std::size_t>(point)]) / egTimeScale);
}

int EnvelopeGraph::envelopeLevelAt(double y) const {
    return roundToInteger((egZeroY - y) / egLevelScale);
}

int EnvelopeGraph::pick(double x, double y) {
    egDragPoint = -1;
    // The first match wins, so the earlier point is picked where two squares overlap. With an
    // attack time of 0 the first two points stand at 150 and 250; at equal heights, a press at x
    // 200 lies within 75 of both and picks the start. Key-off is left out because it has no value
    // to store.
    for (int point : {egStart, egAttack, egDecay, egSlope, egRelease}) {
        const auto i = static_cast<std::size_t>(point);
        if (egPointX[i] - pickRadius < x && x < egPointX[i] + pickRadius &&
            egPointY[i] - pickRadius < y && y < egPointY[i] + pickRadius) {
            egDragPoint = point;
            break;
        }
    }
    return egDragPoint;
}

DragMove EnvelopeGraph::drag(bool leftAlone, double x, double y) {
    if (egDragPoint < 0) {
        return DragMove::none;
    }
    if (!leftAlone) {
        // Clearing the point makes a later storePlan return no writes. The coordinates keep their
        // dragged positions until setUp runs again.
        egDragPoint = -1;
        return DragMove::cancelled;
    }
    const auto i = static_cast<std::size_t>(egDragPoint);
    if (x <= egMinX[i]) {
        x = egMinX[i];
    }
    if (x >= egMaxX[i]) {
        x = egMaxX[i];
    }
    // Taken after x is limited and before the point is overwritten, so the later points follow the
    // distance really moved and not the pointer's overshoot.
    const int delta = roundToInteger(x - egPointX[i]);
    egPointX[i] = static_cast<float>(x);
    // egLowY is the larger number, so the lower limit is tested with >= and the upper one with <=.
    if (y >= egLowY[i]) {
        y = egLowY[i];
    }
    if (y <= egHighY[i]) {
        y = egHighY[i];
    }
    egPointY[i] = static_cast<float>(y);
    if (egDragPoint < egRelease) {
        shiftEnvelopeTimes(egDragPoint + 1, delta);
    }
    // The slope point may have changed height, and key-off must follow it.
    placeHandles();
    return DragMove::moved;
}

// Depends on the last pick and leaves egDragPoint set. Most points give a time and a level; the
// start point has no time, and the Amp EG's release gives its time alone. Dragging the Amp EG's
// start gives no writes at all.
std::vector<std::pair<int, int>> EnvelopeGraph::storePlan(const ModelTables& t) const {
    std::vector<std::pair<int, int>> writes;
    if (egDragPoint < 0 || egDragPoint == egKeyOff || egDragPoint >= envelopePointCount ||
        !isEnvelopeSubsect(subsect)) {
        return writes;
    }
    const auto i = static_cast<std::size_t>(egDragPoint);
    const int b = envelopeBaseRow(subsect);
    // The positions never leave their limits; the clamp keeps a value read
    // from them within its row all the same.
    if (timeOffset[i] >= 0) {
        const int r = b + timeOffset[i];
        writes.emplace_back(r, clampToRow(t, r, envelopeTimeAt(egDragPoint, egPointX[i])));
    }
    if (hasLevelRow(egDragPoint, subsect)) {
        const int r = b + levelOffset[i];
        writes.emplace_back(r, clampToRow(t, r, envelopeLevelAt(egPointY[i])));
    }
    return writes;
}

bool EnvelopeGraph::hasNegativePoint() const {
    // A Y greater than egZeroY means a negative level, as the picture's Y grows downwards.
    return std::any_of(egPointY.begin(), egPointY.end(),
                       [this](float y) { return y > static_cast<float>(egZeroY); });
}

std::vector<std::pair<int, int>>
copyEnvelopePlan(const ModelTables& t, const PatchValues& patchCurrent, int from, int to) {
    std::vector<std::pair<int, int>> writes;
    if (!isEnvelopeSubsect(from) || !isEnvelopeSubsect(to)) {
        return writes;
    }
    const int bf = envelopeBaseRow(from);
    const int bt = envelopeBaseRow(to);
    for (int off = offStartLevel; off <= offReleaseLevel; ++off) {
        const bool fixedLevel = off == offStartLevel || off == offReleaseLevel;
        if (fixedLevel && to == ampEgSubsect) {
            continue; // the Amp EG's reserved rows
        }
        // The Amp EG's reserved rows are not read as levels. Copying subsection 34 to 2 therefore
        // writes 0, limited to the row's range, to rows 31 and 39.
        int v = fixedLevel && from == ampEgSubsect ? 0 : valueOf(patchCurrent, bf + off);
        if (to == ampEgSubsect && v < 0) {
            v = 0;
        }
        // The target's ranges apply, not the source's, so a copied value can change. A copy to the
        // Amp EG writes seven rows, 334..340; a copy to any other envelope writes nine.
        writes.emplace_back(bt + off, clampToRow(t, bt + off, v));
    }
    return writes;
}

void copyEnvelope(const ModelTables& t, PatchValues& patchCurrent, int from, int to) {
    for (const auto& [r, v] : copyEnvelopePlan(t, patchCurrent, from, to)) {
        patchCurrent[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(v);
    }
}

int envelopeGraphFrame(int frameMode) {
    return frameMode == 3 ? 2 : 1;
}

EnvelopeView envelopeViewPlan(int whichFrame, int s, int frameMode, bool graphicEgDisplay,
                              int otherFrameSubsect) {
    EnvelopeView view;
    if (whichFrame != envelopeGraphFrame(frameMode)) {
        return view;
    }
    view.decided = true;
    view.otherFrame = whichFrame == 1 ? 2 : 1;
    view.showGraph = isEnvelopeSubsect(s) && graphicEgDisplay;
    // The graph takes the other frame's place, so at most one of the two is shown. An other frame
    // without a subsection stays out of sight even when the graph is hidden.
    view.showOther = !view.showGraph && otherFrameSubsect > 0;
    return view;
}

FrameModeChange frameModeChangePlan(int frameMode, int frameSubsect1, int frameSubsect2) {
    FrameModeChange plan;
    plan.showFrame[1] = frameSubsect1 > 0;
    plan.showFrame[2] = frameSubsect2 > 0;
    plan.viewFrame = envelopeGraphFrame(frameMode);
    // May be 0 when that frame is empty; envelopeViewPlan then decides against the graph.
    plan.viewSubsect = plan.viewFrame == 1 ? frameSubsect1 : frameSubsect2;
    return plan;
}

std::vector<std::pair<int, int>> envelopeCopyRefreshPlan(int graphFrame, int graphSubsect,
                                                         int hiddenFrame, int hiddenFrameSubsect,
                                                         int to) {
    if (hiddenFrame < 1 || hiddenFrame > 2 || hiddenFrameSubsect != to || to <= 0) {
        return {};
    }
    return {{hiddenFrame, hiddenFrameSubsect}, {graphFrame, graphSubsect}};
}

} // namespace tw
