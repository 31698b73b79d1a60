#pragma once
// The steps around every replacement of an item or bank: before it, the
// changed check and "Save ... first?" (which can cancel the replacement);
// after it, decoding with the load check, flags, labels, status colours and
// the screen. Closing the program runs the same check for every kind.

#include "exchange/ReplacementGuard.h"
#include "exchange/Services.h"

#include <string>

namespace tw {

struct ModelTables;
struct ValueSets;
struct DataBuffers;
struct LoadState;
struct CheckLog;
struct ScreenState;
struct SystemSettings;
struct StoredPaths;
class Ui;
class Savers;

// The state and services the load life cycle and the savers work with; all
// owned by the Program.
struct ExchangeContext {
    const ModelTables& tables;
    ValueSets& values;
    DataBuffers& buffers;
    LoadState& load;
    CheckLog& log;
    ScreenState& screen;
    SystemSettings& settings;
    StoredPaths& paths;
    Ui& ui;
    EditorServices& editor;
    LibrarianServices& librarian;
    ReceiverServices& receiver;
    CheckResultsWriter& checks;
    RecentFilesServices& recent;
};

// The state codes of doLoadedStatusColour.
enum LoadedState : int {
    stateClean = 0,     // single item loaded cleanly
    stateLoaded = 1,    // single item with corrections; a bank loaded
    stateNotLoaded = 2, // a bank not loaded
};

class LoadCycle {
public:
    explicit LoadCycle(const ExchangeContext& context) : c_(context) {}
    void setSavers(Savers* savers) { savers_ = savers; }

    // Before an item or bank (DataKind 1..8) is replaced; the caller clears
    // loadCancelled first and stops when it is set afterwards.
    void doPreLoad(int whichType);
    // After the new data are in place (for banks in currentBank / currentMultiBank).
    void doPostLoad(int whichType);
    // At exit, for each kind in turn; Cancel sets loadCancelled.
    void checkSaveOnExit(int whichType);
    // "Save ... first?": occasion 0 a replacement, 1 the exit.
    void promptSaveFirst(int whichType, int occasion);

    void checkPatchChanged();
    void checkMultisetChanged();
    void checkArpPatternChanged();

    // Empties the status line and gives the pointer back.
    void clearStatusMessages();
    // The label caption, the item name and the suggested file name (1, 4, 5).
    void doLabelFileName(int whichMode);
    // The patch's suggested file name from its name and the file name settings.
    void suggestDefaultPatchFileName();
    void doLoadedStatusColour(int whichType, int whichMode);
    // True when a step of the pattern has a tone; then the pattern counts as loaded.
    bool arpHasTones();

    // The names of the items in the editor, trailing blanks removed.
    std::string patchName;
    std::string multisetName;
    std::string arpPatternName = "Unnamed Pattern";
    // What the Save As dialogs offer when file names are suggested.
    std::string defaultPatchFileName;
    std::string defaultMultisetFileName;
    std::string defaultArpPatternFileName;

    // Replacements asked for while one is running wait for it to end.
    ReplacementGuard guard;

private:
    void checkChanged(int kind);
    void postLoadItem(int kind);
    void postLoadItemBank(int bank, int itemKind, int screenCode);
    ExchangeContext c_;
    Savers* savers_ = nullptr;
};

} // namespace tw
