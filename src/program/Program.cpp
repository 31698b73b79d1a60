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

Program::Program(Ui& theUi, Folders theFolders, std::unique_ptr<UserStore> theStore,
                 ModelBuild build)
    : ui(theUi), folders(std::move(theFolders)), store(std::move(theStore)) {
    loadCycle.setSavers(&savers);
    if (build == ModelBuild::now) {
        doInitTables(*tablesStore, values, [this](int step) { startupStep = step; });
    }
}

Program::~Program() = default;

} // namespace tw
