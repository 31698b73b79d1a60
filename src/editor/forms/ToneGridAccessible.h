#pragma once
// What screen readers and other assistive tools see of the tone grid: the
// grid is one painted widget, so each of its 360 boxes is an accessible
// child of its own, a check box named by its step and tone, ticked or not,
// enabled or not, at the box's place.

#include <QString>

namespace tw {

class ToneGrid;

// "Step 3, tone 7": the name of box i.
QString toneBoxName(int i);

// Makes the grid's accessible interface the one with a child per box; done
// once, before the first grid is asked for its interface.
void installToneGridAccessible();

// Tells assistive tools that box i changed its ticked or enabled state, or
// took the focus; nothing while none is listening.
void toneBoxStateChanged(ToneGrid* grid, int i);
void toneBoxFocused(ToneGrid* grid, int i);

} // namespace tw
