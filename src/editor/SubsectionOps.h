#pragma once
// The Subsection menu: restore the loaded or the previous values, apply the
// default, zero, random or user values, or save the shown values as the user
// values, on the subsection of the active frame of the patch editor or the
// multi screen; and Tidy up (Ctrl+T). The values an operation overwrites go to
// the last value set, so that Restore Previous undoes it.

#include "editor/EditorView.h"
#include "editor/RandomWindow.h"

#include <string>

namespace tw {

struct ModelTables;
struct ValueSets;
struct SystemSettings;
struct Folders;
class Ui;

// What the editor's commands work on and through.
struct EditorCommandContext {
    const ModelTables& tables;
    ValueSets& values;
    Ui& ui;
    EditorView& view;
};

enum SubsectionOp : int {
    opRestoreLoaded = 1,
    opRestorePrevious = 2,
    opDefault = 3,
    opZero = 4,
    opRandom = 5,
    opUserApply = 6,
    opUserSave = 7,
};

// The Subsection menu from top to bottom; a separator stands before Save
// Setting. Shortcuts in the portable key text ("" for none).
struct SubsectionMenuItem {
    const char* objectName;
    const char* caption;
    const char* shortcut;
    int op;
};
inline constexpr SubsectionMenuItem subsectionMenuItems[] = {
    {"mnuSubSPrevious", "Restore Previous", "F5", opRestorePrevious},
    {"mnuSubSLoaded", "Restore Loaded", "F6", opRestoreLoaded},
    {"mnuSubSDefault", "Default", "F7", opDefault},
    {"mnuSubSUserApply", "User", "F8", opUserApply},
    {"mnuSubSZero", "Zero", "Shift+F7", opZero},
    {"mnuSubSRandom", "Random", "Shift+F8", opRandom},
    {"mnuSubSUserSave", "Save Setting", "", opUserSave},
};
constexpr int subsectionMenuSeparatorBefore = opUserSave;

// Tidy up runs on T with Ctrl held, whatever other keys are held with it: the
// main window looks at every key before its controls do.
constexpr int keyCodeT = 84;
constexpr bool isTidyUpKey(int keyCode, int keys) {
    return keyCode == keyCodeT && (keys & ctrlKeyMask) != 0;
}

// The title of every box an operation shows; "" for an unknown op.
std::string subsectionOpTitle(int op);

constexpr int helpNoCurrentSubsection = 802;
constexpr int helpPatchEditorOnly = 290;

class SubsectionOps {
public:
    // Random draws from `random` when given (tests); otherwise each Random
    // operation draws from a source freshly seeded from the clock.
    SubsectionOps(EditorCommandContext context, const Folders& folders,
                  const SystemSettings& settings, RandomSource* random = nullptr)
        : c_(context), folders_(folders), settings_(settings), random_(random) {}

    // A Subsection menu item: by screen, after rebuilding it from the values.
    void doSubsectionOp(int op);
    // The operation on the active frame's subsection of that editor.
    void doPatchSubsectionOp(int op);
    void doMultiSubsectionOp(int op);
    // Ctrl+T: asks, then clears every intensity whose source is off.
    void tidyUpPatch();

private:
    void refuse(int op, const std::string& text, int helpContext);

    EditorCommandContext c_;
    const Folders& folders_;
    const SystemSettings& settings_;
    RandomSource* random_;
};

} // namespace tw
