#pragma once
// The value sets of the three items: defaults, previously loaded, loaded,
// last, current and (patch and multiset) user values, with the copy
// operations between them.

#include "model/Images.h"
#include "model/Kinds.h"

#include <cstdint>

namespace tw {

struct ModelTables;

struct ValueSets {
    PatchValues patchDefaults{};
    PatchValues patchPrevLoaded{};
    PatchValues patchLoaded{};
    PatchValues patchLast{};
    PatchValues patchCurrent{};
    PatchValues patchUser{};

    MultiValues multiDefaults{};
    MultiValues multiPrevLoaded{};
    MultiValues multiLoaded{};
    MultiValues multiLast{};
    MultiValues multiCurrent{};
    MultiValues multiUser{};

    ArpValues arpDefaults{};
    ArpValues arpPrevLoaded{};
    ArpValues arpLoaded{};
    ArpValues arpLast{};
    ArpValues arpCurrent{};

    // The step the pattern step editor works on (1..36); the editor's up-down
    // control shows and sets it.
    std::int16_t arpStepNum = 1;
    // The step number saved together with arpLast.
    std::int16_t lastStepNum = 0;

    // Each copies rows 1..n of one item's sets; whichMode is the DataKind
    // (1 patch, 4 multiset, 5 pattern); any other value does nothing.
    void updateLast(int whichMode);            // current -> last (5: and the step number)
    void updatePrevLoaded(int whichMode);      // current -> previously loaded
    void updateLoaded(int whichMode);          // current -> loaded
    void updateCurrentLast(int whichMode);     // last -> current (5: and the step number)
    void updateCurrentDefaults(int whichMode); // defaults -> current
};

// The default items "Init Patch", "Init Multi" and "Init Pattern".
// buildMultiDefaults reads patchDefaults, so it runs after buildPatchDefaults.
void buildPatchDefaults(const ModelTables& t, ValueSets& v);
void buildMultiDefaults(const ModelTables& t, ValueSets& v);
void buildPatternDefaults(const ModelTables& t, ValueSets& v);

} // namespace tw
