#pragma once
// Reading the number a value box holds.
//
// A value box's text is read as the number at its start: an optional sign,
// digits with an optional decimal point, and an optional exponent (E or D).
// Whatever follows is ignored and text without a number reads as 0. The number
// becomes a 16-bit integer: halves go to the even neighbour and anything beyond
// the 16-bit range saturates, so "9E99" typed into a four-character box is
// simply very large, never an error.

#include <cstdint>
#include <string_view>

namespace tw {

std::int16_t readValueText(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour, saturating at
// the 16-bit bounds.
std::int16_t roundToInteger(double value);

} // namespace tw
