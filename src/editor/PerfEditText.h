#pragma once
// The name of a performance-edit destination, as the "Parameter" rows of the
// knob sections show it in the status line and the parameter list prints it.

#include "model/Images.h"
#include "startup/PerfEditNames.h"

#include <string>

namespace tw {

// "Off" for 0 or less, otherwise the 60 bytes of its record in "Z1pe.dat",
// chosen by the patch's oscillator and effect types for the type-dependent
// destinations; "" for a record the file lacks.
std::string getPEParamText(const PerfEditNames& names, const PatchValues& patchCurrent, int value);

} // namespace tw
