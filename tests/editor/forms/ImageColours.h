#pragma once
// Looking for a colour in a grabbed image.

#include <QColor>
#include <QImage>
#include <QRect>

namespace tw::test {

inline bool hasColour(const QImage& image, QRect area, QColor colour) {
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tw::test
