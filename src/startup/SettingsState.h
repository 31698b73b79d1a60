#pragma once
// The state start-up and the settings keep for the whole run: the settings
// record, the recent files and folders, the open destination-name file, and
// what the settings dialog keeps between openings.

#include "startup/PerfEditNames.h"
#include "startup/SettingsDialog.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

namespace tw {

struct SettingsState {
    SystemSettings systemSettings;
    StoredPaths paths;
    PerfEditNames perfEditNames;
    // "Z1set.dat" could not be read whole at start-up.
    bool settingsFileDamaged = false;
    // The settings dialog's tab, shared with the Settings menu that opens it.
    int settingsTab = tabStartup;
    // The MIDI devices the settings dialog lists and chooses.
    MidiDeviceHooks midiDevices;
};

} // namespace tw
