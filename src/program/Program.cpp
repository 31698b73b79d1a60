#include "program/Program.h"

#include "startup/StoredPaths.h"

namespace tw {

void ProgramServices::recentFilesUpdate(int whichMode, const std::string& file) {
    if (onRecentFilesUpdate) {
        onRecentFilesUpdate(whichMode, file);
    } else {
        tw::recentFilesUpdate(whichMode, file, settings_.paths, settings_.systemSettings);
    }
}

Program::Program(Ui& theUi, Folders theFolders, std::unique_ptr<UserStore> theStore)
    : ui(theUi), folders(std::move(theFolders)), store(std::move(theStore)) {
    loadCycle.setSavers(&savers);
    services.onDoPostNew = [this](int kind) {
        doPostNewItem(exchange, loadCycle, kind, startupStep < 5000);
    };
    doInitTables(*tablesStore, values, [this](int step) { startupStep = step; });
}

Program::~Program() = default;

} // namespace tw
