#include "model/ValueSets.h"

#include "model/Tables.h"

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

void buildPatchDefaults(const ModelTables&, ValueSets&) {}
void buildMultiDefaults(const ModelTables&, ValueSets&) {}
void buildPatternDefaults(const ModelTables&, ValueSets&) {}

} // namespace tw
