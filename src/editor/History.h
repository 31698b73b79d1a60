#pragma once
// The trail of patch subsections visited in the active frame, for Back and
// Forward: at most 100 entries, oldest first. A new visit is always appended
// at the end, also after Back steps.

#include <array>

namespace tw {

class EditorView;

constexpr int historyCapacityMax = 100;

struct SubsectionHistory {
    std::array<int, historyCapacityMax + 1> historyItems{}; // entries 1..historyCount
    int historyCapacity = historyCapacityMax;
    int historyCount = 0;
    // The entry last stepped to, or the last entry; 0 while the trail is empty.
    int historyPosition = 0;
    // Set by a Back or Forward step until the showing it causes, which is not
    // recorded.
    bool historyNavigating = false;

    // Empties the trail (the entries themselves stay as they are).
    void historySetup();
    // A patch subsection has been shown in frame whichFrame; frameSubsect is
    // what that frame shows now.
    void historyUpdate(int whichFrame, int activeFrame, int frameSubsect);
    // Back (-1) or Forward (1): shows the entry stepped to in the frame the
    // frame mode gives. Nothing while neither frame shows a patch subsection,
    // at either end of the trail, or for any other direction.
    void historyMove(int direction, EditorView& view);
};

} // namespace tw
