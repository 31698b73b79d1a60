#pragma once
// Display texts of parameter values: every parameter row names one of the
// decode tables 0..108, a list of texts by value or a rule that formats it.

#include <cstdint>
#include <string>

namespace tw {

// The text shown for value in decode table table; "" for a table outside
// 0..108 and for a value the table has no text for. Pure: reads no state.
std::string decodeValue(std::int16_t table, std::int16_t value);

} // namespace tw
