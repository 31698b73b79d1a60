/*
 * Works out what a parameter frame shows and how one row's value moves. Patch and multiset share
 * one template for the view: it is handed the tables, the list of type-dependent subsections and a
 * lookup that reads the current values. The first and last rows of a view are the bounds within
 * which the window functions fill and scroll. Apart from setUpGroups, which fills the editor
 * state, the functions change nothing and hand back their result.
 */
#include "editor/FrameRules.h"

#include "editor/EditorState.h"
#include "model/Tables.h"
#include "platform/ValueText.h"

#include <algorithm>
#include <array>
#include <string>

namespace tw {

namespace {

// Tells the single lookup that subsectionView takes which of the three table getters to call.
enum class Bound { first, last, sect };

// The type-dependent subsections: their frame captions (with the trailing
// blank the instrument's own editor shows) by subsection position.
struct TypeSubsect {
    int subsect;
    const char* caption;
};
// The positions must match those patchDependentSubsect returns, or a changed type would refresh a
// subsection that is not captioned as typed.
constexpr std::array<TypeSubsect, 5> patchTypeSubsects{{{13, "OSC1 Setting "},
                                                        {16, "OSC2 Setting "},
                                                        {38, "FX1 Setting "},
                                                        {40, "FX2 Setting "},
                                                        {42, "Master FX Setting "}}};
// Same pairing with multiDependentSubsect: 3, 5 and 7.
constexpr std::array<TypeSubsect, 3> multiTypeSubsects{
    {{3, "FX1 Setting "}, {5, "FX2 Setting "}, {7, "Master FX Setting "}}};

// A null result is how subsectionView tells an ordinary subsection from a typed one.
template <std::size_t N>
const char* typeCaption(const std::array<TypeSubsect, N>& types, int subsect) {
    for (const auto& t : types) {
        if (t.subsect == subsect) {
            return t.caption;
        }
    }
    return nullptr;
}

// One rule over the patch and the multiset tables.
template <std::size_t NS, std::size_t NU, std::size_t NI, std::size_t NT, class Values,
          class Lookup>
std::optional<SubsectionView> subsectionView(const std::array<SectionDef, NS>& sections,
                                             const std::array<SubsectionDef, NU>& subsections,
                                             const std::array<std::int16_t, NI>& subsectIndex,
                                             const std::array<TypeSubsect, NT>& types,
                                             const Values& current, int theSect, int theSubSect,
                                             Lookup lookup) {
    // Entry 0 of each table is not a position, so the highest valid position is the size less one.
    const int sectCount = static_cast<int>(NS) - 1;
    const int subCount = static_cast<int>(NU) - 1;
    if (theSubSect == 0 && theSect == 0) {
        return std::nullopt;
    }
    SubsectionView v;
    v.sect = theSect;
    if (theSubSect == 0) {
        if (theSect < 1 || theSect > sectCount) {
            return std::nullopt;
        }
        // The index is keyed by the section's ID, not by its position, so the ID needs its own
        // range check before it is used as a subscript.
        const int number = sections[static_cast<std::size_t>(theSect)].ID;
        if (number < 0 || number >= static_cast<int>(NI)) {
            return std::nullopt;
        }
        // The parameter is overwritten on purpose: the row lookups and v.subsect below then work
        // on the position found, as if the caller had passed it.
        theSubSect = subsectIndex[static_cast<std::size_t>(number)];
        if (theSubSect < 1 || theSubSect > subCount) {
            return std::nullopt;
        }
        v.frameCaption = v.subsectCaption = sections[static_cast<std::size_t>(theSect)].Name;
    } else {
        if (theSubSect < 1 || theSubSect > subCount) {
            return std::nullopt;
        }
        if (const char* caption = typeCaption(types, theSubSect)) {
            // The section of a typed subsection depends on the current values, so it replaces the
            // section passed in, both for the caption and for v.sect.
            const int typeSect = lookup(current, theSubSect, Bound::sect);
            if (typeSect < 1 || typeSect > sectCount) {
                return std::nullopt;
            }
            v.frameCaption = caption;
            v.subsectCaption = sections[static_cast<std::size_t>(typeSect)].Name;
            v.sect = typeSect;
        } else {
            const auto& sub = subsections[static_cast<std::size_t>(theSubSect)];
            // With no valid section the frame caption stays empty. On this path v.sect keeps what
            // the caller passed, which may be 0.
            if (sub.Sect >= 1 && sub.Sect <= sectCount) {
                v.frameCaption = sections[static_cast<std::size_t>(sub.Sect)].Name;
            }
            v.subsectCaption = sub.Name;
        }
    }
    v.subsect = theSubSect;
    // Only the first row is raised past the name characters: bounds 1..30 become 17..30, while
    // 1..16 become 17..16, which shows no rows.
    v.first = std::max<int>(lookup(current, theSubSect, Bound::first), firstValueRow);
    v.last = lookup(current, theSubSect, Bound::last);
    return v;
}

} // namespace

std::optional<SubsectionView> patchSubsectionView(const ModelTables& t,
                                                  const PatchValues& patchCurrent, int theSect,
                                                  int theSubSect) {
    return subsectionView(t.patchSections, t.patchSubsections, t.patchSubsectIndex,
                          patchTypeSubsects, patchCurrent, theSect, theSubSect,
                          [&t](const PatchValues& c, int pos, Bound b) -> int {
                              return b == Bound::first  ? getPatchSubsectFirst(t, c, pos)
                                     : b == Bound::last ? getPatchSubsectLast(t, c, pos)
                                                        : getPatchSubsectSect(t, c, pos);
                          });
}

std::optional<SubsectionView> multiSubsectionView(const ModelTables& t,
                                                  const MultiValues& multiCurrent, int theSect,
                                                  int theSubSect) {
    return subsectionView(t.multiSections, t.multiSubsections, t.multiSubsectIndex,
                          multiTypeSubsects, multiCurrent, theSect, theSubSect,
                          [&t](const MultiValues& c, int pos, Bound b) -> int {
                              return b == Bound::first  ? getMultiSubsectFirst(t, c, pos)
                                     : b == Bound::last ? getMultiSubsectLast(t, c, pos)
                                                        : getMultiSubsectSect(t, c, pos);
                          });
}

// Rows 17..40 give 17..31, and 17..20 stay as they are. An empty range gives last = first - 1, so
// that count() is 0.
RowWindow fillWindow(int first, int last) {
    const int count = last - first + 1;
    if (count < 1) {
        return {first, first - 1};
    }
    return {first, first + std::min(count, rowsPerFrame) - 1};
}

// Within 17..40 a window 17..31 has 9 rows below it. A step of 5 moves it to 22..36; a step of 9
// or more puts it at 26..40, so the last window stays full. The max keeps a subsection shorter
// than a window at its own first row.
RowWindow rowsDownWindow(int firstParam, int lastParam, const RowWindow& shown, int step) {
    const int below = lastParam - shown.lastShown;
    if (step < below) {
        return {shown.firstShown + step, shown.lastShown + step};
    }
    return fillWindow(std::max(firstParam, lastParam - (rowsPerFrame - 1)), lastParam);
}

// The window keeps its size until the step reaches the top: from 22..36 in a subsection starting
// at 17, a step of 4 gives 18..32, and 5 or more refills from 17.
RowWindow rowsUpWindow(int firstParam, int lastParam, const RowWindow& shown, int step) {
    const int above = shown.firstShown - firstParam;
    if (step < above) {
        return {shown.firstShown - step, shown.lastShown - step};
    }
    return fillWindow(firstParam, lastParam);
}

bool canScrollUp(int firstParam, const RowWindow& shown) {
    return shown.count() > 0 && firstParam < shown.firstShown;
}

bool canScrollDown(int lastParam, const RowWindow& shown) {
    return shown.count() > 0 && shown.lastShown < lastParam;
}

// Compares text, not numbers: with 5 loaded, "05" or "5 " counts as a change.
bool hardRowKeepsText(const std::string& text, int loaded) {
    return text == std::to_string(loaded);
}

int patchDependentSubsect(int paramId) {
    switch (paramId) {
    case 174:
        return 13;
    case 188:
        return 16;
    case 359:
        return 38;
    case 360:
        return 40;
    case 361:
        return 42;
    default:
        return 0;
    }
}

int multiDependentSubsect(int paramId) {
    switch (paramId) {
    case 179:
        return 3;
    case 180:
        return 5;
    case 181:
        return 7;
    default:
        return 0;
    }
}

// From 95 with a maximum of 100, the steps 20 and 10 overshoot and 5 gives 100. From 97 only the
// step of 1 fits, giving 98.
std::optional<int> bigStep(int v, int min, int max, bool lowerPart) {
    for (int step : {20, 10, 5, 1}) {
        if (lowerPart && v - step >= min) {
            return v - step;
        }
        if (!lowerPart && v + step <= max) {
            return v + step;
        }
    }
    return std::nullopt;
}

// Cross-multiplying avoids a rounded threshold, and the 64-bit type keeps the products from
// overflowing. At height 20 the lower part starts at y 9, as 9 * 285 = 2565 reaches 2560 and 8 *
// 285 does not.
bool isLowerPart(int y, int height) {
    // In twips the lower part begins at 128 of the up-down's 285; the control
    // may be drawn at any size, so the same share of its height.
    return static_cast<long long>(y) * 285 >= 128LL * height;
}

// In a range -64..63, repeated double clicks take -10 to 0, then 63, then -64, then 0 again.
int valueBoxDoubleClick(int v, int min, int max) {
    if (v < 0) {
        return 0;
    }
    return v < max ? max : min;
}

// Must hold before sliderLeft is called, which divides by max - min.
bool sliderOpens(int min, int max) {
    return max > min;
}

// Moving the slider left by the value's track offset puts the thumb at linkLeft + 60 whatever the
// value. For 50 in 0..100 with the link at 2000, the offset is 525 and the left edge 1385; the
// thumb, 675 further on, is at 2060.
int sliderLeft(int linkLeft, int value, int min, int max) {
    const float offset = static_cast<float>(value - min) * 1050.0f / static_cast<float>(max - min);
    return roundToInteger(static_cast<float>(linkLeft - 90) - offset);
}

// Rows 14 and 29 are the last of frames 1 and 2.
int sliderTop(int linkTop, int row) {
    return row == 14 || row == 29 ? linkTop - 360 : linkTop + 360;
}

// Inverse of the track offset in sliderLeft: x 360 in 0..100 gives 20. Positions 661..689 count as
// 675, the exact middle, so that 0 is easy to hit in -64..64. The clamp covers positions off
// either end of the track.
int sliderValue(int x, int min, int max) {
    if (x > 660 && x < 690) {
        x = 675;
    }
    const float v = static_cast<float>(min) +
                    static_cast<float>(x - 150) * static_cast<float>(max - min) / 1050.0f;
    return std::clamp<int>(roundToInteger(v), min, max);
}

DecodeInfo decodeInfoOf(int table) {
    if (table == 11) {
        return DecodeInfo::destination;
    }
    if (table >= 92 && table <= 94) {
        return DecodeInfo::timbre;
    }
    return DecodeInfo::none;
}

// Each timbre takes 27 rows from row 17 on: 17..43 give 1, 44 gives 2 and 178, the last valid row,
// gives 6.
int timbreOfRow(int paramId) {
    return (paramId - 17) / 27 + 1;
}

void setUpGroups(EditorState& state, const ModelTables& t) {
    // Only the names are checked against their size; the first and last arrays must have an entry
    // for each group in the table.
    for (std::size_t g = 0; g < patchGroupTable.size(); ++g) {
        if (g < state.groupNames.size()) {
            state.groupNames[g] = patchGroupTable[g].name;
        }
        state.groupFirstSubsect[g] = patchGroupTable[g].firstSubsect;
        state.groupLastSubsect[g] = patchGroupTable[g].lastSubsect;
    }
    for (int s = 1; s <= patchShownSubsections; ++s) {
        state.subsectNames[static_cast<std::size_t>(s)] =
            t.patchSubsections[static_cast<std::size_t>(s)].Name;
    }
}

} // namespace tw
