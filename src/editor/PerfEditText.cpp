#include "editor/PerfEditText.h"

#include <cstdint>

namespace tw {

std::string getPEParamText(const PerfEditNames& names, const PatchValues& patchCurrent, int value) {
    if (value <= 0) {
        return "Off";
    }
    // Each type-dependent run holds one block of destinations per selectable
    // type, after the common ones and the runs before it.
    std::int64_t r = value;
    if (value >= 158 && value <= 178) {
        r = value + perfEditOsc1PerType * patchCurrent[174];
    } else if (value >= 179 && value <= 199) {
        r = value + perfEditOsc2PerType * patchCurrent[188] + 252;
    } else if (value >= 200 && value <= 211) {
        r = value + perfEditFx1PerType * patchCurrent[359] + 420;
    } else if (value >= 212 && value <= 223) {
        r = value + perfEditFx2PerType * patchCurrent[360] + 588;
    } else if (value >= 224 && value <= 230) {
        r = value + perfEditMasterFxPerType * patchCurrent[361] + 708;
    }
    return names.record(r);
}

} // namespace tw
