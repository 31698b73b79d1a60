#pragma once
// Layouts given in twips: 15 twips are one pixel at 96 dpi.

namespace tw {

constexpr int twipsPerPixel = 15;

// The nearest pixel of a twips position or size.
constexpr int twipsToPixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

} // namespace tw
