#pragma once
// Colours a label or a value box with the pair of a ColourScheme code.

class QWidget;

namespace tw {

// Sets the control's background, then its text colour, to the pair of the
// code; a code that names no pair leaves the control unchanged.
void setColourScheme(QWidget* control, int scheme);

} // namespace tw
