#pragma once
// The state start-up and the settings keep for the whole run: the settings
// record, the recent files and folders, and the open destination-name file.

#include "startup/PerfEditNames.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

namespace tw {

struct SettingsState {
    SystemSettings systemSettings;
    StoredPaths paths;
    PerfEditNames perfEditNames;
    // "Z1set.dat" could not be read whole at start-up.
    bool settingsFileDamaged = false;
};

} // namespace tw
