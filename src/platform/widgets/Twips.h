#pragma once
// Window places and sizes are laid out in twips, 15 to a pixel at 96 dpi;
// Qt scales the pixels for the screen.

#include <QRect>

namespace tw {

constexpr int twipsPerPixel = 15;

constexpr int px(int twips) {
    return twips / twipsPerPixel;
}

// The nearest pixel of a twips position or size.
constexpr int twipsToPixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

constexpr QRect twips(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

} // namespace tw
