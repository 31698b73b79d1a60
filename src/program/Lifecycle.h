#pragma once
// Start-up and shutdown of the whole program: the checkpoints from the first
// state of the main window to a ready program, and the road out when the main
// window closes. The window parts of each step are calls that do nothing until
// a window takes them over.

#include "startup/StoredPaths.h"

#include <functional>

namespace tw {

class Program;

struct StartupServices {
    // Checkpoint 0: the main window has its caption and is shown.
    std::function<void()> onShowMainWindow;
    // Checkpoint 0: the editor screen's own state (active frame, the frames'
    // subsections, the copy buffer, the step editor, the section tree not built).
    std::function<void()> onResetEditorState;
    // Checkpoint 0: the bank-merge tools hidden.
    std::function<void()> onHideBankMergeTools;
    // Checkpoint 0: the librarian's merge group and subsection, its find
    // settings and the remap file's path.
    std::function<void()> onResetLibrarianState;
    // Checkpoint 0: no auto send running and no request pending.
    std::function<void()> onResetMIDIState;

    // Inside the table build: 228 to 232.
    std::function<void()> onLoadNewBankMaps;
    std::function<void()> onSectionTreeSetUp;
    std::function<void()> onExpandSectionTree;
    std::function<void()> onSetUpGroups;
    std::function<void()> onSetUpMultiSections;

    // Checkpoint 600: the toolbar shows this frame mode and patch view mode.
    std::function<void(int frameMode, int patchViewMode)> onScreenLayoutSetUp;
    // Checkpoint 800: the subsection history emptied.
    std::function<void()> onHistorySetup;
    // Checkpoint 900: the recent-file entries of the File menu.
    std::function<void(const RecentFilesMenu&)> onShowRecentFiles;
    // Checkpoint 1000: the MIDI devices set; false when that failed and has
    // been reported, and the program must end.
    std::function<bool()> onInitMIDI;

    // Shutdown: every other window closes.
    std::function<void()> onUnloadAllForms;
};

// The launch: the recent files and folders from the per-user store.
void readStoredPaths(Program& program);

// Checkpoint 0: the state every run starts from, before the settings are read.
void initMainState(Program& program);

// Checkpoint 600: the stored layout taken when the settings ask for it, then
// shown on the toolbar.
void screenLayoutSetUp(Program& program);

// Runs the start-up checkpoints, recording each in startupStep. An unexpected
// failure shows "Startup Error" with the checkpoint reached; then, as after a
// failed MIDI set-up, the result is false and the program must end at once,
// without saving anything.
bool doFormLoadMain(Program& program);

// Closing the main window: asks about every changed item and bank in turn;
// when all are answered, the MIDI input is closed. False when the user cancelled: the
// program stays open as it was. A dump arriving meanwhile waits until the
// questions have ended.
bool queryUnloadMain(Program& program);

// After queryUnloadMain agreed: MIDI reset, the settings, recent files and
// folders written, the destination-name file closed and every other window
// closed.
void unloadMain(Program& program);
void unloadAllForms(Program& program);

} // namespace tw
