/*
 * Brings a Program from its blank state to a running one and takes it down again. Start-up is one
 * fixed sequence in doFormLoadMain, which sets startupStep ahead of each stage so that its catch
 * block can tell how far it got. Shutdown takes two calls: queryUnloadMain may still refuse, and
 * unloadMain then writes the settings and closes the windows. Both directions work on the same
 * Program and reach the windows through optional hooks.
 */
#include "program/Lifecycle.h"

#include "exchange/NewItems.h"
#include "program/Program.h"
#include "startup/Startup.h"
#include "startup/SystemSettings.h"
#include "startup/UserFiles.h"

#include <exception>

namespace tw {

namespace {

// Calling an empty std::function throws, so a hook that no window has set is skipped here.
template <class F, class... A> void call(const F& f, A&&... a) {
    if (f) {
        f(std::forward<A>(a)...);
    }
}

constexpr int lastKindAskedAtExit = kindLargeDump;

} // namespace

void readStoredPaths(Program& p) {
    p.settings.paths = tw::readStoredPaths(*p.store, p.folders);
}

void initMainState(Program& p) {
    auto& settings = p.settings.systemSettings;
    auto& s = p.startupServices;
    settings.viewModes.fill(1);
    p.load.loadedFlags.fill(false);
    p.load.changedFlags.fill(false);
    p.load.savedFlags.fill(false);
    call(s.onShowMainWindow);
    // Takes the folder already held in the paths as its input, so readStoredPaths has to run
    // before this for a stored folder to count.
    p.settings.paths.sysexFolder = startupSysexFolder(p.settings.paths.sysexFolder, p.folders);
    p.log.reset();
    p.screen.currentScreen = screenPatch;
    p.buffers.currentBank = kindBankA;
    p.services.showLabelHighlight(kindPatch);
    settings.frameMode = 1;
    p.editorCommands.copyBuffer = {};
    call(s.onResetEditorState);
    p.loadCycle.defaultPatchFileName.clear();
    for (int k = kindPatch; k <= kindArpBank; ++k) {
        p.load.filePath(static_cast<DataKind>(k)).clear();
    }
    p.loadCycle.arpPatternName = "Unnamed Pattern";
    call(s.onHideBankMergeTools);
    call(s.onResetLibrarianState);
    p.services.updateUndoBankMenu(0);
    call(s.onResetMIDIState);
}

void screenLayoutSetUp(Program& p) {
    auto& settings = p.settings.systemSettings;
    applyStartupLayout(settings);
    call(p.startupServices.onScreenLayoutSetUp, settings.frameMode, settings.viewModes[1]);
}

// The order of the stages matters: the user files are read with the tables built before them, and
// the patch file also needs userFileNumber, which comes from the settings. Exceptions thrown by a
// stage end in the catch block, so callers see only the bool.
bool doFormLoadMain(Program& p) {
    auto& s = p.startupServices;
    auto& settings = p.settings.systemSettings;
    try {
        p.startupStep = checkpointInitMain;
        initMainState(p);

        p.startupStep = checkpointInitTables;
        TableStartupHooks hooks;
        hooks.loadNewBankMaps = s.onLoadNewBankMaps;
        hooks.sectionTreeSetUp = s.onSectionTreeSetUp;
        hooks.expandSectionTree = s.onExpandSectionTree;
        hooks.setUpGroups = s.onSetUpGroups;
        hooks.setUpMultiSections = s.onSetUpMultiSections;
        hooks.openPerfEditNames = [&p] {
            openPerfEditNames(p.settings.perfEditNames, p.folders, p.ui);
        };
        // The step callback moves startupStep on during the table build, so a failure in there is
        // reported with the step inside the build rather than with checkpointInitTables.
        doInitTables(
            *p.tablesStore, p.values, [&p](int step) { p.startupStep = step; }, hooks);

        p.startupStep = checkpointSettings;
        // A failed read does not stop start-up; the flag is kept until unloadMain, which looks at
        // it before it saves.
        p.settings.settingsFileDamaged = !readSystemSettings(p.folders, p.ui, settings);
        p.editorCommands.favourites.restore();

        p.startupStep = checkpointUserPatchFile;
        readUserPatchFile(p.folders, p.ui, p.tables, settings.userFileNumber, p.values);

        p.startupStep = checkpointUserMultiFile;
        readUserMultiFile(p.folders, p.ui, p.tables, p.values);

        p.startupStep = checkpointScreenLayout;
        screenLayoutSetUp(p);

        p.startupStep = checkpointNewItems;
        doPostNewArp(p.exchange, p.loadCycle, p.startupStep);
        doPostNewMulti(p.exchange, p.loadCycle, p.startupStep);
        doPostNewPatch(p.exchange, p.loadCycle, p.startupStep);

        p.startupStep = checkpointHistory;
        p.editorCommands.history.historySetup();
        call(s.onHistorySetup);

        p.startupStep = checkpointRecentFiles;
        const RecentFilesMenu menu = recentFilesSetup(p.settings.paths, settings);
        call(s.onShowRecentFiles, menu);

        p.startupStep = checkpointMIDI;
        // An unset hook counts as success. On false no box is shown here, and startupStep stays at
        // checkpointMIDI.
        if (s.onInitMIDI && !s.onInitMIDI()) {
            return false;
        }

        p.startupStep = checkpointFinished;
    } catch (...) {
        p.ui.messageBox(startupErrorBox(describeFailure(std::current_exception()), p.startupStep));
        return false;
    }
    return true;
}

bool queryUnloadMain(Program& p) {
    // The exit waits for a replacement under way (its question is open).
    if (p.loadCycle.guard.busy()) {
        return false;
    }
    // A dump arriving while a question or a save dialog is open must not
    // replace the item being saved: the exit runs as one replacement, so the
    // dump waits for its end. When the exit goes ahead the input is closed
    // before that, and nothing arrives any more.
    bool agreed = true;
    p.loadCycle.guard.run([&p, &agreed] {
        for (int k = kindPatch; k <= lastKindAskedAtExit; ++k) {
            // checkSaveOnExit reports a cancel only through this flag. It is cleared before each
            // kind so that an earlier cancel is not taken for this answer, and again after a
            // cancel so that none is left behind.
            p.load.loadCancelled = false;
            p.loadCycle.checkSaveOnExit(k);
            if (p.load.loadCancelled) {
                p.load.loadCancelled = false;
                agreed = false;
                // Leaves only the lambda; agreed carries the refusal out. A cancel at the second
                // kind means that the later kinds are not asked about and the MIDI input stays
                // open.
                return;
            }
        }
        p.receiver.resetGlobalMIDIInput();
    });
    return agreed;
}

void unloadMain(Program& p) {
    p.services.resetGlobalMIDIAll();
    // This has to come before saveSystemSettings, which writes the settings anew.
    if (p.settings.settingsFileDamaged) {
        keepDamagedSettingsFile(p.folders);
    }
    saveSystemSettings(p.folders, p.ui, p.settings.systemSettings, p.settings.paths, *p.store);
    unloadAllForms(p);
}

void unloadAllForms(Program& p) {
    // Ends what the openPerfEditNames hook opened during the table build.
    p.settings.perfEditNames.close();
    call(p.startupServices.onUnloadAllForms);
}

} // namespace tw
