#include "editor/RandomWindow.h"

#include "platform/ValueText.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tw {

ClockRandomSource::ClockRandomSource()
    : engine_(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {}

float ClockRandomSource::next() {
    // generate_canonical may round up to 1 in single precision; keep below 1.
    const float r = std::generate_canonical<float, 24>(engine_);
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

std::int16_t randomWindowValue(int value, int min, int max, int percent, float r) {
    max = std::max(min, max);
    percent = std::clamp(percent, 0, 100);
    // The product is whole (at most 25500); the width is a single-precision real.
    const float w = static_cast<float>((max - min) * percent) / 100.0f;
    int low = roundToInteger(static_cast<float>(value) - w / 2.0f);
    if (low < min) {
        low = min;
    }
    if (static_cast<float>(low) + w > static_cast<float>(max)) {
        low = roundToInteger(static_cast<float>(max) - w);
    }
    // The draw's sum is taken in double: in single precision the highest draws
    // round up onto the next half, so that a window of 15 + 49.5 would give 66
    // for r just below 1 instead of its top, 65. low is at least min and r at
    // least 0, so only the top needs holding: a hold at min here would hide a
    // window that began below the range.
    const int drawn = roundToInteger((static_cast<double>(w) + 1.0) * static_cast<double>(r) +
                                     static_cast<double>(low));
    return static_cast<std::int16_t>(std::min(drawn, max));
}

} // namespace tw
