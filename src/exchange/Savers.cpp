/*
 * Writes one item or bank to a .syx file and records that file as the item's home. The public
 * savers and the menu command all end in save(), which brings the data into their 7-bit form,
 * settles the target path, frames the dump and writes it, in that order. The item's path, its
 * saved and changed flags and the recent list are updated only after a successful write, so a
 * cancel or a failure leaves the item marked as it was.
 */
#include "exchange/Savers.h"

#include "exchange/DumpFrames.h"
#include "exchange/FileNames.h"
#include "exchange/ItemCodec.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/SysExCodec.h"
#include "model/ValueSets.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

namespace tw {

namespace {

constexpr int helpSaving = 70;

// The titles of a saver's dialog and failure box; empty for any other kind.
struct SaverKind {
    const char* dialogTitle;
    const char* failureTitle;
};

SaverKind saverKind(int kind) {
    switch (kind) {
    case kindPatch:
        return {"Save Patch", "Save Patch"};
    case kindBankA:
        return {"Save Bank A", "Save Bank"};
    case kindBankB:
        return {"Save Bank B", "Save Bank"};
    case kindMultiset:
        return {"Save (Single) Multiset", "Save Multiset"};
    case kindArpPattern:
        return {"Save (Single) Arp Pattern", "Save Arpeggiator Pattern"};
    case kindMultiBankA:
        return {"Save Multi Bank A", "Save Multi Bank"};
    case kindMultiBankB:
        return {"Save Multi Bank B", "Save Multi Bank"};
    case kindArpBank:
        return {"Save Arpeggiator Bank", "Save Arpeggiator Bank"};
    default:
        return {"", ""};
    }
}

// A range test, so it holds only while the saver kinds stay consecutive from kindPatch to
// kindArpBank. For any other kind save() returns false before it packs anything or opens a dialog.
bool isSaverKind(int kind) {
    return kind >= kindPatch && kind <= kindArpBank;
}

bool isBank(int kind) {
    return kind == kindBankA || kind == kindBankB || kind == kindMultiBankA ||
           kind == kindMultiBankB || kind == kindArpBank;
}

} // namespace

std::vector<std::uint8_t> Savers::fileBytes(int kind) const {
    // Files always carry channel nibble 0, whatever the output channel.
    return dumpMessage(c_.buffers, kind, 1);
}

bool Savers::save(int kind, int mode) {
    if (!isSaverKind(kind)) {
        return false;
    }
    SaverKind k = saverKind(kind);
    // Pack first: the data are ready even when the user then cancels.
    if (isBank(kind)) {
        c_.ui.setBusy(true);
        DATAtoMIDI(c_.buffers, kind);
        c_.ui.setBusy(false);
    } else {
        // An item is edited as values, so packItem must bring these into the buffers before
        // DATAtoMIDI makes the 7-bit form. In the other order the file would miss the latest
        // edits. Banks are already held as stored data and need only the second step.
        packItem(c_.tables, c_.values, c_.buffers, kind);
        DATAtoMIDI(c_.buffers, kind);
    }

    const std::filesystem::path folder = c_.paths.sysexFolder;
    const auto& prefixes = c_.settings.fileNamePrefixes;
    std::string suggested;
    switch (kind) {
    case kindPatch:
        suggested = cycle_.defaultPatchFileName;
        break;
    case kindMultiset:
        suggested = cycle_.defaultMultisetFileName;
        break;
    case kindArpPattern:
        suggested = cycle_.defaultArpPatternFileName;
        break;
    case kindBankA:
        // The prefix goes straight in front of the fixed name: with prefixes[2] set to "My " the
        // suggestion is "My Bank A.syx" in the SysEx folder. Patch banks use prefix 2, multi banks
        // 3 and the arpeggiator bank 4.
        suggested = (folder / (prefixes[2] + "Bank A.syx")).string();
        break;
    case kindBankB:
        suggested = (folder / (prefixes[2] + "Bank B.syx")).string();
        break;
    case kindMultiBankA:
        suggested = (folder / (prefixes[3] + "Bank A.syx")).string();
        break;
    case kindMultiBankB:
        suggested = (folder / (prefixes[3] + "Bank B.syx")).string();
        break;
    // Only kindArpBank gets here, because isSaverKind has already turned away every kind without a
    // case of its own.
    default:
        suggested = (folder / (prefixes[4] + "Bank.syx")).string();
        break;
    }

    // A reference into the load state: the assignment after the write is what makes the new file
    // the item's home.
    std::filesystem::path& itemPath = c_.load.filePath(static_cast<DataKind>(kind));
    // An item without a file of its own has nowhere to be saved to, so a plain Save becomes Save
    // As.
    if (itemPath.empty()) {
        mode = saveModeSaveAs;
    }
    std::filesystem::path target = itemPath;
    if (mode != saveModeSave) {
        FileDialogSpec spec;
        spec.title = k.dialogTitle;
        spec.filter = syxFileFilter;
        // With suggestions switched off the dialog starts from the item's present file, or from an
        // empty name when it has none.
        spec.fileName = c_.settings.suggestFileNames ? suggested : itemPath.string();
        auto chosen = c_.ui.saveFileDialog(spec);
        if (!chosen) {
            return false;
        }
        target = *chosen;
        // Remembered for later suggestions; the one for this save was built from the earlier
        // folder.
        c_.paths.sysexFolder = target.parent_path().string();
    }

    if (isBank(kind)) {
        c_.ui.setBusy(true);
    }
    // The old file is replaced only once the new one is complete.
    const std::vector<std::uint8_t> bytes = fileBytes(kind);
    const bool written = writeFileAtomic(target, std::span<const std::uint8_t>(bytes));
    if (isBank(kind)) {
        c_.ui.setBusy(false);
    }
    if (!written) {
        c_.ui.messageBox(makeBox(k.failureTitle, "Problem saving file", MsgIcon::Information,
                                 MsgButtons::OK, helpSaving));
        return false;
    }
    // From here on the file exists in full, so the path and flags may change. A plain Save now
    // goes to this file without asking.
    itemPath = target;
    c_.load.savedFlags[kind] = true;
    c_.load.changedFlags[kind] = false;
    c_.recent.recentFilesUpdate(recentAdd, target.string());
    // Banks skip this step: they were written from stored data and not from the values.
    if (!isBank(kind)) {
        c_.values.updateLoaded(kind);
    }
    return true;
}

bool Savers::savePatch(int mode) {
    return save(kindPatch, mode);
}
bool Savers::saveMultiset(int mode) {
    return save(kindMultiset, mode);
}
bool Savers::saveArpPattern(int mode) {
    return save(kindArpPattern, mode);
}
bool Savers::saveArpBank(int mode) {
    return save(kindArpBank, mode);
}

// The kind is tested first, so anything but bank A or B returns false without a dialog or a
// message.
bool Savers::saveBank(int whichBank, int mode) {
    return (whichBank == kindBankA || whichBank == kindBankB) && save(whichBank, mode);
}

bool Savers::saveMultiBank(int whichBank, int mode) {
    return (whichBank == kindMultiBankA || whichBank == kindMultiBankB) && save(whichBank, mode);
}

bool Savers::saveKind(int kind, int mode) {
    return save(kind, mode);
}

// Picks the kind from the current screen. The ports are reset for every save command, even one
// that then finds nothing to save or is cancelled.
void Savers::saveCommand(int mode) {
    c_.receiver.resetGlobalMIDIAll();
    auto nothing = [&](const char* text, const char* title) {
        c_.ui.messageBox(makeBox(title, text, MsgIcon::Information, MsgButtons::OK, helpSaving));
    };
    // The result of save() can be dropped here, since it shows its own message when the write
    // fails and a cancel needs none.
    auto saveIfLoaded = [&](int kind, const char* text, const char* title) {
        if (c_.load.loadedFlags[kind]) {
            save(kind, mode);
        } else {
            nothing(text, title);
        }
    };
    switch (shownKind(c_.screen)) {
    case kindPatch:
        saveIfLoaded(kindPatch, "No patch to save", "Save Patch");
        break;
    case kindBankA:
        saveIfLoaded(kindBankA, "No bank A to save", "Save Bank A");
        break;
    case kindBankB:
        saveIfLoaded(kindBankB, "No bank B to save", "Save Bank B");
        break;
    case kindMultiset:
        saveIfLoaded(kindMultiset, "No multiset to save", "Save Multiset");
        break;
    case kindMultiBankA:
        saveIfLoaded(kindMultiBankA, "No multibank to save", "Save Multi Bank A");
        break;
    case kindMultiBankB:
        saveIfLoaded(kindMultiBankB, "No multibank to save", "Save Multi Bank B");
        break;
    case kindArpBank:
        saveIfLoaded(kindArpBank, "No arpeggiator bank to save", "Save Arpeggiator Bank");
        break;
    case kindArpPattern:
        // A pattern is judged by its tones and not by a loaded flag. One without tones can still
        // be saved, but only after a Yes; any other answer writes nothing.
        if (cycle_.arpHasTones()) {
            save(kindArpPattern, mode);
        } else {
            MessageBoxSpec ask =
                makeBox("Save Arpeggiator Pattern",
                        "Pattern has no tones selected. Do you still want to save?", MsgIcon::None,
                        MsgButtons::YesNo, helpSaving);
            if (c_.ui.messageBox(ask) == resultYes) {
                save(kindArpPattern, mode);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace tw
