#pragma once
// The program's own icon (data/tonewright.svg, rendered to PNGs of the usual
// sizes): every window's icon and the picture of the about box.

#include <QIcon>

namespace tw {

QIcon programIcon();

} // namespace tw
