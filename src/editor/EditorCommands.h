#pragma once
// The main window's navigation and subsection commands, one call per event:
// the Subsection menu, Copy and Paste Special, Ctrl+T, the favourite slots,
// Back and Forward, and the visit a shown patch subsection makes. The window
// turns its events into these calls and shows what they leave behind.

#include "editor/EditorCommandState.h"
#include "editor/SubsectionOps.h"

#include <string_view>

namespace tw {

class EditorCommands {
public:
    EditorCommands(EditorCommandContext context, EditorCommandState& state, const Folders& folders,
                   const SystemSettings& settings, RandomSource* random = nullptr)
        : c_(context), state_(state), ops_(context, folders, settings, random) {}

    // A Subsection menu item (its SubsectionOp).
    void subsectionMenu(int op) { ops_.doSubsectionOp(op); }
    void copySpecial() { doCopySpecial(c_, state_.copyBuffer); }
    void pasteSpecial() { tw::pasteSpecial(c_, state_.copyBuffer); }
    // A key the main window saw first; true when it was Tidy up's.
    bool keyDown(int keyCode, int keys);

    // A drag with this data dropped on favourite slot `index`.
    void favouriteDrop(int index, std::string_view dragData);
    void favouriteMouseUp(int index, PointerButton button, int keys) {
        state_.favourites.mouseUp(index, button, keys, c_.view);
    }

    void back() { state_.history.historyMove(-1, c_.view); }
    void forward() { state_.history.historyMove(1, c_.view); }
    // The header fill has shown a patch subsection in `frame`.
    void patchSubsectionShown(int frame);

private:
    EditorCommandContext c_;
    EditorCommandState& state_;
    SubsectionOps ops_;
};

} // namespace tw
