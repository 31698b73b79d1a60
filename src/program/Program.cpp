#include "program/Program.h"

#include "exchange/NewItems.h"

#include "startup/Startup.h"
#include "startup/StoredPaths.h"

namespace tw {

void ProgramServices::recentFilesUpdate(int whichMode, const std::string& file) {
    if (onRecentFilesUpdate) {
        onRecentFilesUpdate(whichMode, file);
    } else {
        tw::recentFilesUpdate(whichMode, file, settings_.paths, settings_.systemSettings);
    }
}

Program::Program(Ui& theUi, Folders theFolders, std::unique_ptr<UserStore> theStore,
                 ModelBuild build)
    : ui(theUi), folders(std::move(theFolders)), store(std::move(theStore)) {
    loadCycle.setSavers(&savers);
    services.onDoPostNew = [this](int kind) {
        doPostNewItem(exchange, loadCycle, kind, startupStep);
    };
    services.onResetGlobalMIDIAll = [this] { receiver.resetGlobalMIDIAll(); };
    // A bank load empties that bank's selection and the undo ring; start-up
    // begins with hidden merge tools and the librarian's first state.
    services.onClearBankSelection = [this](int bank) { librarian.selection.clear(bank); };
    services.onUpdateUndoBankMenu = [this](int op) { updateUndoBankMenu(librarian.ring, op); };
    startupServices.onHideBankMergeTools = [this] { bankViews.hideBankMergeTools(); };
    startupServices.onInitMIDI = [this] { return receiver.doInitMIDI(); };
    bankMaps.resetState();
    // Both the librarian's first state and the bank maps' paths: one hook.
    startupServices.onResetLibrarianState = [this] {
        librarian.reset();
        bankMaps.resetState();
    };
    startupServices.onLoadNewBankMaps = [this] { bankMaps.loadNewBankMaps(); };
    // An all-program dump that answers a bank request goes straight into that
    // bank, as if that part alone were ticked in the large-dump dialog.
    services.onUnpackHeldDump = [this] {
        largeDumps.processMiscOKFlag = true;
        largeDumps.doMiscData();
    };
    services.onExtractHeldPart = [this](int part) { largeDumps.extractPart(part); };
    services.onSetSentStatusText = [this](const std::string& text) {
        sender.sentStatusText = text;
    };
    services.onMidiOutOpen = [this]() -> MIDIOutput* {
        if (!midiOut) {
            return nullptr;
        }
        if (midiOut->PortState() > 0) {
            midiOut->ClosePort();
        }
        midiOut->setDeviceNumber(settings.systemSettings.midiOutDevice);
        midiOut->OpenPort();
        return midiOut.get();
    };
    if (build == ModelBuild::now) {
        // Ready at once: what behaves differently while the program starts
        // behaves as in a running program.
        doInitTables(*tablesStore, values);
        startupStep = checkpointFinished;
    }
}

Program::~Program() = default;

ShownSubsection Program::shownSubsection() {
    const int frame = settings.systemSettings.frameMode == 3 ? 2 : 1;
    ShownSubsection shown;
    shown.subsect = services.frameSubsect(frame);
    if (shown.subsect > 0) {
        shown.firstParam = getPatchSubsectFirst(tables, values.patchCurrent, shown.subsect);
        shown.lastParam = getPatchSubsectLast(tables, values.patchCurrent, shown.subsect);
    }
    return shown;
}

void Program::attachMidi(std::shared_ptr<MidiSystem> system) {
    midiSystem = std::move(system);
    midiIn = std::make_unique<MIDIInput>(midiSystem);
    midiOut = std::make_unique<MIDIOutput>(midiSystem);
    receiver.attachPorts();
    // The end of every send, a request's or an item's, shows one text: the
    // sender keeps it, and a request hands its text over.
    receiver.onSentStatusText = [this](const std::string& text) { sender.sentStatusText = text; };
    midiOut->SendFinished = [this] { sender.SendFinished(); };
    midiOut->PortReport = [this](int code, const std::string& text) {
        sender.outputReport(code, text);
    };
    MidiDeviceHooks& hooks = settings.midiDevices;
    hooks.inputDeviceNames = [this] {
        std::vector<std::string> names;
        for (const auto& d : midiSystem->inputs()) {
            names.push_back(d.port.name);
        }
        return names;
    };
    hooks.outputDeviceNames = [this] {
        std::vector<std::string> names{MidiSystem::ownPortName};
        for (const auto& d : midiSystem->outputs()) {
            names.push_back(d.port.name);
        }
        return names;
    };
    hooks.setInputDeviceNumber = [this](int n) { midiIn->setDeviceNumber(n); };
    hooks.setOutputDeviceNumber = [this](int n) { midiOut->setDeviceNumber(n); };
}

} // namespace tw
