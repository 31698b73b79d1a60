#pragma once
// The one object that owns the state of every subsystem and hands each window
// what it needs. main() makes one; every test makes its own.

#include "editor/EditorState.h"
#include "editor/PerfEditText.h"
#include "exchange/FileOpener.h"
#include "exchange/HeldDump.h"
#include "exchange/LargeDumps.h"
#include "exchange/LoadCycle.h"
#include "exchange/OpenServices.h"
#include "exchange/Receiver.h"
#include "exchange/Savers.h"
#include "exchange/Sender.h"
#include "exchange/Services.h"
#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Folders.h"
#include "platform/Ui.h"
#include "platform/UserStore.h"
#include "platform/midi/MidiPorts.h"
#include "platform/midi/MidiSystem.h"
#include "program/Lifecycle.h"
#include "startup/SettingsState.h"
#include "startup/UserFiles.h"
#include "tools/CheckResults.h"
#include "tools/Listings.h"

#include <functional>
#include <memory>

namespace tw {

// What loading and saving ask of the windows above them. Until a window takes
// a call over (by setting the function), the call does nothing, apart from the
// recent files, which are kept in the settings all the same.
struct ProgramServices : EditorServices,
                         LibrarianServices,
                         ReceiverServices,
                         RecentFilesServices,
                         NewItemServices,
                         LargeDumpServices,
                         DumpSendServices {
    explicit ProgramServices(SettingsState& settings) : settings_(settings) {}

    std::function<void(int)> onShowLabelHighlight;
    std::function<void(int)> onSetUpScreen;
    std::function<void(int)> onSetUpSendMenu;
    std::function<void(int, const std::string&)> onSetLoadedCaption;
    std::function<void(int, int)> onSetLoadedScheme;
    std::function<void(int)> onUpdateUndoBankMenu;
    std::function<void(int)> onClearBankSelection;
    std::function<void()> onEnableImportToBank;
    std::function<void()> onResetGlobalMIDIAll;
    std::function<void(int, const std::string&)> onRecentFilesUpdate;
    // File > New: the new-item procedure of a DataKind (the Program sets the
    // logic's own one), the frames' subsections and their refresh.
    std::function<void(int)> onDoPostNew;
    std::function<int(int)> onFrameSubsect;
    std::function<int(int)> onMultiFrameSubsect;
    std::function<void(int, int, int)> onFraPatchHeaders;
    std::function<void(int, int, int)> onFraMultiHeaders;
    // The large-dump dialog for the held dump.
    std::function<void()> onShowLargeDump;
    // One part of the held dump extracted without the dialog.
    std::function<void(int)> onExtractHeldPart;
    // Sending a large dump: the output opened on the device of the settings
    // (the Program sets its own), and the text shown when it has gone.
    std::function<MIDIOutput*()> onMidiOutOpen;
    std::function<void(const std::string&)> onSetSentStatusText;

    void showLabelHighlight(int k) override { call(onShowLabelHighlight, k); }
    void setUpScreen(int s) override { call(onSetUpScreen, s); }
    void setUpSendMenu(int k) override { call(onSetUpSendMenu, k); }
    void setLoadedCaption(int k, const std::string& c) override { call(onSetLoadedCaption, k, c); }
    void setLoadedScheme(int k, int s) override { call(onSetLoadedScheme, k, s); }
    void updateUndoBankMenu(int op) override { call(onUpdateUndoBankMenu, op); }
    void clearBankSelection(int b) override { call(onClearBankSelection, b); }
    void enableImportToBank() override { call(onEnableImportToBank); }
    void resetGlobalMIDIAll() override { call(onResetGlobalMIDIAll); }
    void recentFilesUpdate(int whichMode, const std::string& file) override;
    void doPostNewPatch() override { call(onDoPostNew, 1); }
    void doPostNewMulti() override { call(onDoPostNew, 4); }
    void doPostNewArp() override { call(onDoPostNew, 5); }
    int frameSubsect(int f) override { return onFrameSubsect ? onFrameSubsect(f) : 0; }
    int multiFrameSubsect(int f) override {
        return onMultiFrameSubsect ? onMultiFrameSubsect(f) : 0;
    }
    void fraPatchHeaders(int f, int sect, int sub) override {
        call(onFraPatchHeaders, f, sect, sub);
    }
    void fraMultiHeaders(int f, int sect, int sub) override {
        call(onFraMultiHeaders, f, sect, sub);
    }
    void showLargeDump() override { call(onShowLargeDump); }
    void extractHeldPart(int part) override { call(onExtractHeldPart, part); }
    MIDIOutput* midiOutOpen() override { return onMidiOutOpen ? onMidiOutOpen() : nullptr; }
    void setSentStatusText(const std::string& t) override { call(onSetSentStatusText, t); }

private:
    template <class F, class... A> static void call(const F& f, A&&... a) {
        if (f) {
            f(std::forward<A>(a)...);
        }
    }
    SettingsState& settings_;
};

// When the tables and default values are built: at once (a Program for tests
// and tools, which then counts as started), or by start-up itself
// (doFormLoadMain), which reports each step.
enum class ModelBuild { now, atStartup };

class Program {
public:
    Program(Ui& ui, Folders folders, std::unique_ptr<UserStore> store,
            ModelBuild build = ModelBuild::now);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Ui& ui;
    Folders folders;
    std::unique_ptr<UserStore> store;
    SettingsState settings;

    // The start-up checkpoint; 5000 once start-up has finished.
    int startupStep = 0;

    // The sound data and what is known about it.
    std::unique_ptr<ModelTables> tablesStore = std::make_unique<ModelTables>();
    const ModelTables& tables = *tablesStore;
    ValueSets values;
    DataBuffers buffers;
    LoadState load;
    CheckLog log;
    ScreenState screen;
    // What the editor screens show: frames, rows, groups.
    EditorState editor;

    ProgramServices services{settings};
    CheckResultsFiles checkResults{folders, log, ui};
    UserFileCommands userFiles{folders, ui, settings.systemSettings.userFileNumber, values, load};

    ExchangeContext exchange{
        tables,         values, buffers,  load,     log,      screen,       settings.systemSettings,
        settings.paths, ui,     services, services, services, checkResults, services};
    LoadCycle loadCycle{exchange};
    Savers savers{exchange, loadCycle};
    // The large dump held for the large-dump dialog.
    HeldDump heldDump;
    FileOpener fileOpener{exchange, loadCycle, folders, services, services, heldDump};
    // File > Save List and System > Dump Current Params.
    Listings listings{ListingSources{tables, values, buffers, load, loadCycle.patchName,
                                     loadCycle.multisetName, loadCycle.arpPatternName,
                                     [this](int v) {
                                         return getPEParamText(settings.perfEditNames,
                                                               values.patchCurrent, v);
                                     }},
                      screen, settings.paths, folders, ui};
    // Saving, sending and taking banks out of the held large dump.
    LargeDumps largeDumps{exchange, loadCycle, heldDump, services};

    // What start-up and shutdown ask of the windows.
    StartupServices startupServices;

    // The MIDI input and output over a MIDI system: the program's own (ALSA
    // and JACK) or a test's loopback. Until one is attached there is no MIDI
    // device at all.
    void attachMidi(std::shared_ptr<MidiSystem> system);
    std::shared_ptr<MidiSystem> midiSystem;
    std::unique_ptr<MIDIInput> midiIn;
    std::unique_ptr<MIDIOutput> midiOut;
    // Send and the test tone, over midiIn and midiOut once they are attached.
    Sender sender{exchange, loadCycle, midiIn, midiOut};
    // The ports as the program uses them: requests, Listen and received dumps.
    Receiver receiver{exchange, loadCycle, heldDump, services, midiIn, midiOut};
};

} // namespace tw
