#pragma once
// The pieces of start-up that need nothing above the settings: the checkpoint
// numbers, the "Startup Error" box, the .syx folder a run starts with, the
// stored screen layout, and the version texts of the splash window.

#include "platform/Folders.h"
#include "platform/Ui.h"

#include <exception>
#include <string>

namespace tw {

struct SystemSettings;

// The start-up checkpoints, in the order they are reached. The table build
// reports its own sub-checkpoints 201..234 in between 100 and 300.
enum StartupCheckpoint : int {
    checkpointInitMain = 0,
    checkpointInitTables = 100,
    checkpointSettings = 300,
    checkpointUserPatchFile = 400,
    checkpointUserMultiFile = 500,
    checkpointScreenLayout = 600,
    checkpointNewItems = 700,
    checkpointHistory = 800,
    checkpointRecentFiles = 900,
    checkpointMIDI = 1000,
    checkpointFinished = 5000,
};

// Code that behaves differently while the program starts asks this.
constexpr bool startupFinished(int startupStep) {
    return startupStep >= checkpointFinished;
}

// An unexpected failure as the user is told of it: a number and a description.
struct RunTimeError {
    int number = 0;
    std::string description;
};

// What a failure was: out of memory 7, a subscript out of range 9, a system
// error its own code, any other failure 5 with its own text, 51 when nothing
// is known of it.
RunTimeError describeFailure(const std::exception_ptr& failure);

// "Startup Error": "[Error <number> <description>]", CR LF, "[Proc no <step>]",
// with a warning icon and an OK button.
MessageBoxSpec startupErrorBox(const RunTimeError& error, int startupStep);

// The .syx folder a run starts with: the stored one when it names an existing
// folder, else the user's music folder when that exists, else the home folder
// (the program folder is hidden and holds the program's own files), each
// without its trailing separator.
std::string startupSysexFolder(const std::string& stored, const Folders& folders);

// The layout part of screenLayoutSetUp: with useStartupLayout set, the
// start-up frame mode and view modes 1..5 become the current ones.
void applyStartupLayout(SystemSettings& settings);

// A settings file that could not be read whole at start-up would be replaced
// at exit by a record that holds little of it: its bytes are kept first as
// "Z1set.dat.damaged" beside it. Nothing happens when there is no such file.
inline constexpr const char* damagedSettingsFileName = "Z1set.dat.damaged";
void keepDamagedSettingsFile(const Folders& folders);

// The program's version, as the splash window shows it.
int programVersionMajor();
int programVersionMinor();
// "Version <major>.<minor>", plain decimal numbers.
std::string versionText(int major, int minor);
// The legal notice of the program's version information.
std::string legalNotice();
int programVersionRevision();
// The comments of the program's version information.
std::string programComments();
// "Version <major>.<minor>.<revision>", the revision in at least three digits.
std::string fullVersionText(int major, int minor, int revision);

} // namespace tw
