#include "model/ValueSets.h"

#include "model/Tables.h"

#include <string_view>

namespace tw {

void ValueSets::updateLast(int whichMode) {
    switch (whichMode) {
    case kindPatch:
        patchLast = patchCurrent;
        break;
    case kindMultiset:
        multiLast = multiCurrent;
        break;
    case kindArpPattern:
        arpLast = arpCurrent;
        lastStepNum = arpStepNum;
        break;
    default:
        break;
    }
}

void ValueSets::updatePrevLoaded(int whichMode) {
    switch (whichMode) {
    case kindPatch:
        patchPrevLoaded = patchCurrent;
        break;
    case kindMultiset:
        multiPrevLoaded = multiCurrent;
        break;
    case kindArpPattern:
        arpPrevLoaded = arpCurrent;
        break;
    default:
        break;
    }
}

void ValueSets::updateLoaded(int whichMode) {
    switch (whichMode) {
    case kindPatch:
        patchLoaded = patchCurrent;
        break;
    case kindMultiset:
        multiLoaded = multiCurrent;
        break;
    case kindArpPattern:
        arpLoaded = arpCurrent;
        break;
    default:
        break;
    }
}

void ValueSets::updateCurrentLast(int whichMode) {
    switch (whichMode) {
    case kindPatch:
        patchCurrent = patchLast;
        break;
    case kindMultiset:
        multiCurrent = multiLast;
        break;
    case kindArpPattern:
        arpCurrent = arpLast;
        arpStepNum = lastStepNum;
        break;
    default:
        break;
    }
}

void ValueSets::updateCurrentDefaults(int whichMode) {
    switch (whichMode) {
    case kindPatch:
        patchCurrent = patchDefaults;
        break;
    case kindMultiset:
        multiCurrent = multiDefaults;
        break;
    case kindArpPattern:
        arpCurrent = arpDefaults;
        break;
    default:
        break;
    }
}

namespace {

struct FixedValue {
    int row;
    std::int16_t value;
};

// The "Init Patch" values that differ from each row's plain default.
constexpr FixedValue patchFixedValues[] = {
#include "model/data/PatchDefaultValues.inc"
};

// The plain default of every row: its minimum when that is above 0, else 0;
// so the name rows become blanks.
template <std::size_t N>
void setPlainDefaults(const std::array<ParamDef, N>& params,
                      std::array<std::int16_t, N>& defaults) {
    for (std::size_t r = 1; r < N; ++r) {
        defaults[r] = params[r].Min > 0 ? params[r].Min : std::int16_t{0};
    }
}

template <std::size_t N> void setName(std::array<std::int16_t, N>& values, std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        values[i + 1] = static_cast<std::int16_t>(static_cast<unsigned char>(name[i]));
    }
}

} // namespace

void buildPatchDefaults(const ModelTables& t, ValueSets& v) {
    setPlainDefaults(t.patchParams, v.patchDefaults);
    for (const FixedValue& fixed : patchFixedValues) {
        v.patchDefaults[static_cast<std::size_t>(fixed.row)] = fixed.value;
    }
}

void buildMultiDefaults(const ModelTables& t, ValueSets& v) {
    auto& d = v.multiDefaults;
    setPlainDefaults(t.multiParams, d);
    setName(d, "Init Multi");
    for (int patch = 1; patch <= 6; ++patch) {
        const int o = 27 * (patch - 1);
        d[22 + o] = 1;   // Scale Select
        d[23 + o] = 1;   // Arpeggiator
        d[24 + o] = 128; // Output Level
        d[25 + o] = 128; // Panpot
        d[26 + o] = 101; // Effect Send
        d[27 + o] = 127; // Key Zone Top
        d[29 + o] = 127; // Velocity Zone Top
        d[30 + o] = 1;   // Velocity Zone Bottom
        d[31 + o] = 16;  // MIDI Channel
        d[32 + o] = 1;   // Program Change
        d[33 + o] = 2;   // Pitch Bend
        for (int r = 34; r <= 39; ++r) {
            d[r + o] = 1; // the controller switches up to Realtime Edit
        }
        d[41 + o] = 1; // Others
        if (patch <= 4) {
            d[19 + o] = 3; // Reserve Voice
        }
    }
    d[179] = 2;  // Effect1 Select
    d[180] = 6;  // Effect2 Select
    d[186] = 2;  // Pitch Bender Intensity(+)
    d[187] = -2; // Pitch Bender Intensity(-)
    d[212] = 17; // Pattern
    d[213] = 1;  // Latch
    d[217] = 1;  // Auto Running
    d[220] = 1;  // Resolution
    d[221] = 75; // Speed
    // The effects start as the patch's FX1 and master effect: FX2 too takes
    // the FX1 defaults, not the patch's FX2 ones.
    for (int r = 224; r <= 463; ++r) {
        d[r] = v.patchDefaults[r + 576];
    }
    for (int r = 464; r <= multiParamCount; ++r) {
        d[r] = v.patchDefaults[r + 336];
    }
}

void buildPatternDefaults(const ModelTables& t, ValueSets& v) {
    auto& d = v.arpDefaults;
    setPlainDefaults(t.arpParams, d);
    setName(d, "Init Pattern");
    d[17] = 5;   // reserved
    d[19] = 1;   // Sort
    d[20] = 127; // Kb Scan Zone Top
    d[21] = 0;   // Kb Scan Zone Bottom
    d[22] = 128; // Velocity
    d[25] = 80;  // Gate
    d[28] = 0;   // Swing
    d[30] = 36;  // Pattern Length
    d[31] = 0;   // Arpeggio Type
    d[32] = 0;   // Octave Motion
    for (int step = 1; step <= 36; ++step) {
        const int o = 6 * (step - 1);
        d[43 + o] = 0;   // Pitch Offset
        d[44 + o] = 0;   // Flam
        d[45 + o] = 128; // Velocity
        d[46 + o] = 80;  // Gate
    }
}

} // namespace tw
