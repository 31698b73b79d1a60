/*
 * Keeps the trail behind Back and Forward. historyMove steps the position and has the view show
 * that entry, while historyUpdate records showings and uses historyNavigating to leave out the one
 * a step caused. The flag is dropped by the next historyUpdate call, whichever frame that call is
 * for.
 */
#include "editor/History.h"

#include "editor/EditorView.h"

#include <algorithm>

namespace tw {

void SubsectionHistory::historySetup() {
    historyCapacity = historyCapacityMax;
    historyCount = 0;
    historyPosition = 0;
    historyNavigating = false;
}

void SubsectionHistory::historyUpdate(int whichFrame, int activeFrame, int frameSubsect) {
    if (historyNavigating) {
        historyNavigating = false;
        return;
    }
    if (whichFrame != activeFrame) {
        return;
    }
    // On an empty trail this reads entry 0, which these methods never write, so a subsection of 0
    // is not recorded as a first visit.
    const int lastEntry = historyItems[static_cast<std::size_t>(historyCount)];
    if (lastEntry == frameSubsect) {
        historyPosition = historyCount;
        return;
    }
    const int capacity = std::clamp(historyCapacity, 1, historyCapacityMax);
    if (historyCount < capacity) {
        ++historyCount;
    } else {
        historyCount = capacity;
        // A full trail drops its oldest entry by moving the rest down one, which frees the last
        // place.
        for (int i = 1; i < capacity; ++i) {
            historyItems[static_cast<std::size_t>(i)] =
                historyItems[static_cast<std::size_t>(i + 1)];
        }
    }
    historyItems[static_cast<std::size_t>(historyCount)] = frameSubsect;
    historyPosition = historyCount;
}

void SubsectionHistory::historyMove(int direction, EditorView& view) {
    if (view.patchFrame(1).subsect < 1 && view.patchFrame(2).subsect < 1) {
        return;
    }
    if (direction == -1) {
        if (historyPosition < 2) {
            return;
        }
        --historyPosition;
    } else if (direction == 1) {
        if (historyPosition >= historyCount) {
            return;
        }
        ++historyPosition;
    } else {
        return;
    }
    // In the left-to-right frame mode this first moves the left frame's
    // subsection right; that showing is in the inactive frame, not recorded.
    const int frame = view.fnFrame(1);
    // Has to be set before the showing, or the step would be appended as a new visit.
    historyNavigating = true;
    view.fraPatchHeaders(frame, 0, historyItems[static_cast<std::size_t>(historyPosition)]);
}

} // namespace tw
