#pragma once
// What loading and saving ask of the windows and subsystems built on top of
// this one. The editor screen, the bank librarian, the MIDI receiver and the
// check reports implement these; the Program wires them.

#include <string>

namespace tw {

// The main window's editor screen.
class EditorServices {
public:
    virtual ~EditorServices() = default;
    // The loaded-item label of this DataKind gets the highlight, all others lose it.
    virtual void showLabelHighlight(int whichSel) = 0;
    // Shows a screen (ScreenCode) with the current values.
    virtual void setUpScreen(int whichScreen) = 0;
    // Send and Test Tone follow whether this DataKind is loaded.
    virtual void setUpSendMenu(int whichScreen) = 0;
    // The caption of a loaded-item label (kinds 1, 4, 5: the 16-character name).
    virtual void setLoadedCaption(int kind, const std::string& caption) = 0;
    // The colour scheme of the loaded-item label of a DataKind.
    virtual void setLoadedScheme(int kind, int scheme) = 0;
};

// The bank librarian.
class LibrarianServices {
public:
    virtual ~LibrarianServices() = default;
    // 0 empties the bank undo ring and disables the undo menu items.
    virtual void updateUndoBankMenu(int whichMenuOp) = 0;
    // No patch of that bank is selected any more.
    virtual void clearBankSelection(int whichBank) = 0;
    // "Import to Bank" becomes available once a patch bank is loaded.
    virtual void enableImportToBank() = 0;
};

// The MIDI side.
class ReceiverServices {
public:
    virtual ~ReceiverServices() = default;
    // Closes and resets the MIDI input and output.
    virtual void resetGlobalMIDIAll() = 0;
};

// The check files that list a load's corrections.
class CheckResultsWriter {
public:
    virtual ~CheckResultsWriter() = default;
    // Writes the check file of DataKind 1, 4 or 5 for the item of this name.
    virtual void saveCheckResults(int kind, const std::string& itemName) = 0;
};

// The recent files list.
class RecentFilesServices {
public:
    virtual ~RecentFilesServices() = default;
    // Mode 1: the file goes on top of the recent files.
    virtual void recentFilesUpdate(int whichMode, const std::string& file) = 0;
};

} // namespace tw
