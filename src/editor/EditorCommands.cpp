/*
 * Forwards window events to the patch operations, the favourite slots and the history.
 */
#include "editor/EditorCommands.h"

namespace tw {

bool EditorCommands::keyDown(int keyCode, int keys) {
    if (!isTidyUpKey(keyCode, keys)) {
        return false;
    }
    ops_.tidyUpPatch();
    return true;
}

void EditorCommands::favouriteDrop(int index, std::string_view dragData) {
    const int frame = frameOfDragData(dragData);
    if (frame == 0) {
        return; // not a frame's subsection label
    }
    // The drag carries only the frame number, so the subsection and caption stored are those the
    // frame shows at the drop.
    state_.favourites.drop(index, frame, c_.view.patchFrame(frame).subsect,
                           c_.view.subsectCaption(frame));
}

void EditorCommands::patchSubsectionShown(int frame) {
    state_.history.historyUpdate(frame, c_.view.activeFrame(), c_.view.patchFrame(frame).subsect);
}

} // namespace tw
