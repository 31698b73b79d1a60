#pragma once
// The recently used files and the working folders, kept in the per-user store
// (sections "Recent files" and "Folders"), and the recent-file entries of the
// File menu. Paths are the system's bytes, compared exactly: file names here
// are case-sensitive.

#include "platform/Folders.h"
#include "platform/UserStore.h"

#include <array>
#include <string>

namespace tw {

struct SystemSettings;

constexpr int recentFilesCount = 20;
// The File menu's recent-file entries, elements 1..10 of mnuFileArray.
constexpr int recentMenuEntries = 10;

struct StoredPaths {
    // Elements 1..20, newest first; the filled entries run unbroken from 1.
    std::array<std::string, recentFilesCount + 1> recentFiles;
    std::string sysexFolder;
    std::string extractFolder;
    std::string listFolder;
    // Ends with a separator: the help file is helpFolder + "Harrowby.hlp".
    std::string helpFolder;
    std::string helpFile;
};

// The program folder as text with a trailing separator.
std::string programFolderText(const Folders& folders);

// Reads the recent files and folders from the store; an absent or empty help
// folder is the program folder. Sets the help file.
StoredPaths readStoredPaths(const UserStore& store, const Folders& folders);

// Writes "Recent files" "01".."20" (empty entries as empty texts), then
// "Folders" "01".."04", and flushes the store. False when it could not be written.
bool writeStoredPaths(const StoredPaths& paths, UserStore& store);

// What the File menu shows of the recent files.
struct RecentFilesMenu {
    bool separatorVisible = false;                     // mnuFileArray(0)
    std::array<bool, recentMenuEntries + 1> visible{}; // elements 1..10
    std::array<std::string, recentMenuEntries + 1> captions;
};

enum RecentFilesMode : int {
    recentClear = 0,  // empty the list
    recentAdd = 1,    // the file goes on top (moved there when it is in the list)
    recentRemove = 2, // the file leaves the list
    recentShowAll = 3 // show up to recentFilesMax entries
};

// The entries of the File menu at start-up. A recentFilesShown of 0 shows none;
// otherwise up to recentFilesMax entries, up to the first empty one.
// recentFilesShown becomes the number shown.
RecentFilesMenu recentFilesSetup(const StoredPaths& paths, SystemSettings& settings);

// Changes the list by mode (see RecentFilesMode) and gives the menu to show.
// Adding an empty path changes nothing, not even the menu.
struct RecentFilesResult {
    bool changed = true; // false: nothing to refresh
    RecentFilesMenu menu;
};
RecentFilesResult recentFilesUpdate(int whichMode, const std::string& whichFile, StoredPaths& paths,
                                    SystemSettings& settings);

// The menu caption of a path: up to 40 characters whole, otherwise its first
// three characters, "..", and the last 35 characters from their first
// separator ("\" or "/") when that lies in their first 19. Characters of the
// path's UTF-8, not bytes.
std::string shortenPath(const std::string& text);

} // namespace tw
