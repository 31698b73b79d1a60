#pragma once
// The load-check log: the corrections and high-bit problems met while loading.
// The first 100 lines are kept; later problems are only counted.

#include <array>
#include <cstdint>
#include <string>

namespace tw {

struct CheckLog {
    static constexpr int maxKept = 100;

    // Lines 1..100 (index 0 unused, as the count is also the newest line's index).
    std::array<std::string, maxKept + 1> checkMessages;
    // Problems recorded since the last reset. It saturates instead of wrapping:
    // a damaged bank can log far more than a 16-bit count holds.
    std::int32_t checkMessageCount = 0;

    void record(std::string line) {
        if (checkMessageCount < INT32_MAX) {
            ++checkMessageCount;
        }
        if (checkMessageCount <= maxKept) {
            checkMessages[static_cast<std::size_t>(checkMessageCount)] = std::move(line);
        }
    }
    // Resets the count; the old lines stay but are no longer counted.
    void reset() { checkMessageCount = 0; }
    // How many lines are stored and readable (lines 1..keptCount()).
    int keptCount() const { return checkMessageCount < maxKept ? checkMessageCount : maxKept; }
};

} // namespace tw
