#pragma once
// The three forms of an item in memory: its parameter values and its 8-bit
// data image. Both are indexed from 1 (index 0 unused), as the parameter rows
// and the image's bytes are numbered from 1.

#include "model/Kinds.h"

#include <array>
#include <cstdint>

namespace tw {

// One signed 16-bit value per parameter row, rows 1..count.
using PatchValues = std::array<std::int16_t, patchParamCount + 1>;
using MultiValues = std::array<std::int16_t, multiParamCount + 1>;
using ArpValues = std::array<std::int16_t, arpParamCount + 1>;

// The instrument's 8-bit data image, bytes 1..size.
using PatchImage = std::array<std::uint8_t, patchDataSize + 1>;
using MultiImage = std::array<std::uint8_t, multiDataSize + 1>;
using ArpImage = std::array<std::uint8_t, arpDataSize + 1>;

} // namespace tw
