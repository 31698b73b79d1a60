/*
 * Moves single patches from SysEx files into a patch bank and from a bank out to files. An import
 * is a small state machine: doSetup picks the bank and start positions, begin stores the file
 * list, each step handles at most one file and returns false once the run is over, and done, which
 * step does not call itself, brings the flags, the undo ring and the views up to date. Each file
 * passes through findPatchBlock and unpackPatchBlock before it replaces a patch. Extraction is one
 * call that uses the editor's patchData and currentPatchSlot as working storage, so it saves the
 * former and sets the latter before it returns.
 */
#include "librarian/ImportExtract.h"

#include "exchange/FileNames.h"
#include "exchange/SysExFile.h"
#include "librarian/BankSelection.h"
#include "model/BankRecords.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/SysExCodec.h"
#include "platform/Files.h"
#include "platform/PathText.h"
#include "platform/Ui.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace tw {

namespace {

constexpr const char* importTitle = "Import to Bank";
constexpr const char* extractTitle = "Extract from bank";
constexpr const char* mark = "!    ";
// The positions of the block: data 1..659, then the F7.
constexpr int blockDataEnd = patchMidiSize;

// Removes leading blanks only; a text of nothing but blanks gives an empty string.
std::string trimLeft(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Letter and three digits: patch 7 of bank B gives "B007". Positions stay within 0..127, so four
// characters and the terminator fit the buffer.
std::string patchCode(int bank, int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%03d", bank == kindBankB ? 'B' : 'A', n);
    return buf;
}

} // namespace

// The block is numbered from 1 like the other patch data, element 0 staying unused. It may be
// filled although found is false, so callers must test found first.
PatchBlock findPatchBlock(std::span<const std::uint8_t> file) {
    MessageSearch search;
    search.sizes = {patchDumpSize, patchDumpSize + 2};
    // The plain and container ranges meet without a gap, and their outer ends are the same limits
    // importOne tests the file length against.
    search.plainFirst = firstPatchFileLength;
    search.plainLast = 785;
    search.containerFirst = 786;
    search.containerLast = lastPatchFileLength;
    PatchBlock result;
    const FoundMessage found = findMessage(file, search);
    if (found.outcome != FindOutcome::found) {
        return result;
    }
    const auto message = file.subspan(found.offset, found.size);
    // The longer form of the message has two more header bytes. Skipping 6 or 8 leaves the same
    // count either way: the 659 data bytes and the F7.
    const std::size_t header = found.size == static_cast<std::size_t>(patchDumpSize) ? 6 : 8;
    std::copy(message.begin() + static_cast<std::ptrdiff_t>(header), message.end(),
              result.block.begin() + 1);
    const DumpKind kind = checkSysExHeader(message.first(5));
    // A message of the right size is still refused unless its header names one of these two dump
    // kinds.
    result.found = kind == dumpPatch || kind == dumpAllProgram;
    return result;
}

// Turns 7-bit MIDI data into 8-bit bytes. Positions 1, 9, 17 and so on hold the high bits of the
// seven bytes that follow. The block is changed in place, which works because the bits come before
// their bytes: a byte already has its high bit when the loop reaches and copies it. The 659
// positions hold 83 bit bytes and so give 576 data bytes. The returned lines are warnings; none of
// them stops the import.
std::vector<std::string> unpackPatchBlock(ImportBlock& block, PatchImage& record) {
    std::vector<std::string> lines;
    std::size_t to = 1;
    for (int p = 1; p <= blockDataEnd; ++p) {
        const std::uint8_t byte = block[static_cast<std::size_t>(p)];
        if ((p - 1) % 8 != 0) {
            // Record data starts at index 1; the test keeps a surplus byte from being written past
            // the end.
            if (to < record.size()) {
                record[to++] = byte;
            }
            continue;
        }
        for (int b = 0; b <= 6; ++b) {
            if ((byte >> b & 1) == 0) {
                continue;
            }
            // Bit 0 belongs to the next byte, bit 6 to the seventh: for p = 9, bit 0 gives
            // position 10 and bit 6 gives 16.
            const int t = p + b + 1;
            // The last group is short: its bit byte is at 657 and data follows only at 658 and
            // 659. Bits 2..6 there would point to 660..664, the F7 and beyond, so they are
            // reported and dropped.
            if (t > blockDataEnd) {
                lines.push_back(std::string(mark) + "MIDI byte " + std::to_string(t) +
                                " hiBits present (ignored)");
                continue;
            }
            std::uint8_t& target = block[static_cast<std::size_t>(t)];
            // A data byte of 128 or more has its top bit set already. Adding 128 would overflow
            // eight bits, so the byte stays: 133 is reported as 261 changed to 133.
            if (target < 128) {
                target = static_cast<std::uint8_t>(target + 128);
            } else {
                lines.push_back(std::string(mark) + "MIDI byte " + std::to_string(t) +
                                " high value " + std::to_string(target + 128) + " changed to " +
                                std::to_string(target));
            }
        }
    }
    return lines;
}

ImportRun::ImportRun(const ExchangeContext& context, LoadCycle& cycle)
    : c_(context), cycle_(cycle) {}

void ImportRun::doSetup() {
    const int shown = c_.buffers.currentBank;
    const int other = shown == kindBankA ? kindBankB : kindBankA;
    // A bank that is not loaded would take patches no one sees.
    importBank = bankOptionVisible(shown) || !bankOptionVisible(other) ? shown : other;
    importStartPatch = {0, 0};
    importedCount = 0;
    importedPerBank = {0, 0};
    importRunning = false;
}

// The kind is tested before it is used as an index. loadedFlags is indexed by the bank kind
// itself, whereas the per-bank import arrays need patchBankIndex.
bool ImportRun::bankOptionVisible(int bank) const {
    return (bank == kindBankA || bank == kindBankB) &&
           c_.load.loadedFlags[static_cast<std::size_t>(bank)];
}

void ImportRun::chooseBank(int bank) {
    if (bank == kindBankA || bank == kindBankB) {
        importBank = bank;
    }
}

// The start position is kept per bank, so choosing the other bank and coming back finds it again.
// An index outside 0..127 is ignored.
void ImportRun::chooseStartPatch(int index) {
    if (index >= 0 && index < patchesPerBank) {
        importStartPatch[static_cast<std::size_t>(patchBankIndex(importBank))] = index;
    }
}

// The entry's place in the list is the patch number, as chooseStartPatch expects. A patch without
// a readable name still gets its entry, with the code alone.
std::vector<std::string> ImportRun::startPatchList() const {
    std::vector<std::string> entries;
    entries.reserve(patchesPerBank);
    for (int n = 0; n < patchesPerBank; ++n) {
        entries.push_back(
            patchCode(importBank, n) + " " +
            trimLeft(getBankPatchName(c_.buffers, c_.load, importBank, n).value_or("")));
    }
    return entries;
}

// Only prepares the run; the first file is read by the first step. importedPerBank and the start
// positions are left as they are, so a second run after the same doSetup goes on behind the first
// and adds to its per-bank counts.
bool ImportRun::begin(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    if (active_) {
        return false;
    }
    if (names.empty()) {
        c_.ui.messageBox(
            makeBox(importTitle, "Please select files to import", MsgIcon::Exclamation));
        return false;
    }
    folder_ = folder;
    // Names beyond maxImportFiles are dropped without a message.
    const std::size_t taken = std::min<std::size_t>(names.size(), maxImportFiles);
    files_.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(taken));
    next_ = 0;
    importedCount = 0;
    lastPatchWritten_ = false;
    importRunning = true;
    active_ = true;
    return true;
}

void ImportRun::progress(const std::string& line) {
    if (onProgress) {
        onProgress(line);
    }
}

// The run is marked as over before the callback, so onFinished sees it ended and begin would
// accept a new one.
void ImportRun::finish() {
    active_ = false;
    importRunning = false;
    if (onFinished) {
        onFinished();
    }
}

bool ImportRun::step() {
    if (!active_) {
        return false;
    }
    // Clearing importRunning from outside stops the run between two files. It is looked at only
    // once a file has been tried, so the first file is handled in any case.
    if (next_ > 0 && !importRunning) {
        progress(std::string(mark) + "Import terminated by user");
        finish();
        return false;
    }
    // The final-patch flag ends the run here, one step after the patch was written: starting at
    // 126 with three files, 126 and 127 are filled and the third file is never opened.
    if (next_ >= files_.size() || lastPatchWritten_) {
        finish();
        return false;
    }
    if (!importOne(files_[next_++])) {
        finish();
        return false;
    }
    return true;
}

// False ends the whole run and is kept for files that can't be read. A file of the wrong length or
// content returns true: it is reported and skipped, and the start position does not move, so no
// gap is left in the bank.
bool ImportRun::importOne(const std::string& name) {
    const std::filesystem::path path = folder_ / std::filesystem::path(name);
    const std::int64_t length = fileLength(path);
    auto problem = [&] {
        c_.ui.messageBox(makeBox(importTitle, "Problem reading file " + pathText(path.string()),
                                 MsgIcon::Exclamation));
        return false;
    };
    if (length < 0) {
        return problem();
    }
    if (length < firstPatchFileLength || length > lastPatchFileLength) {
        progress(std::string(mark) + name + " is not a Z1 patch file");
        return true;
    }
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        return problem();
    }
    PatchBlock found = findPatchBlock(*bytes);
    if (!found.found) {
        progress(std::string(mark) + name + " looks doubtful - not loaded");
        return true;
    }
    progress(name + " loaded");
    PatchImage record{};
    for (const std::string& line : unpackPatchBlock(found.block, record)) {
        progress(line);
    }
    const std::size_t index = static_cast<std::size_t>(patchBankIndex(importBank));
    // Bank and position are read afresh for each file, so a choice made between two steps applies
    // from the next file on.
    const int p = importStartPatch[index];
    auto nameAt = [&] {
        return latin1ToUtf8(
            trimRight(getBankPatchName(c_.buffers, c_.load, importBank, p).value_or("")));
    };
    // The old name must be fetched before setBankPatch, for nameAt reads the bank as it is at the
    // moment of the call.
    const std::string old = nameAt();
    setBankPatch(c_.buffers, c_.load, importBank, p, record);
    progress(patchCode(importBank, p) + " " + nameAt() + " has replaced " + old);
    ++importedCount;
    ++importedPerBank[index];
    if (p == patchesPerBank - 1) {
        progress(std::string(mark) + "Import terminated - final patch");
        lastPatchWritten_ = true;
    } else {
        // The start position doubles as the write position, so it always names the next patch to
        // be replaced.
        importStartPatch[index] = p + 1;
    }
    return true;
}

// Runs the same way when nothing was imported: the view still goes to the import bank and its
// selection is cleared, but the changed flags and the undo ring are left alone.
void ImportRun::done() {
    const auto bank = static_cast<DataKind>(importBank);
    // Set before the views are called, since they work on the current bank.
    c_.buffers.currentBank = bank;
    if (views) {
        // Names re-read, the selection of the bank cleared.
        views->fraBankSetUp();
        views->fraBankLabelsSetUp(bank, 0);
    } else {
        c_.librarian.clearBankSelection(bank);
    }
    cycle_.doLoadedStatusColour(bank, stateLoaded);
    bool imported = false;
    for (const int b : {kindBankA, kindBankB}) {
        // Both banks are checked, not just importBank, because the bank may have been changed
        // between files or runs.
        if (importedPerBank[static_cast<std::size_t>(patchBankIndex(b))] > 0) {
            c_.load.changedFlags[static_cast<std::size_t>(b)] = true;
            c_.load.savedFlags[static_cast<std::size_t>(b)] = false;
            imported = true;
        }
    }
    if (imported) {
        // Undo entries record only where patches moved. After patches have been replaced those
        // moves no longer describe the bank, so the ring is emptied.
        c_.librarian.updateUndoBankMenu(0);
    }
    c_.editor.showLabelHighlight(bank);
    c_.editor.setUpScreen(bank);
    c_.editor.setUpSendMenu(bank);
}

namespace {

// The error code form keeps an unreachable path from throwing; it simply counts as no folder.
bool isFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// " (2)", " (3)" ... before ".syx" until the name is not one the run has taken.
std::string unusedName(const std::string& path, const std::set<std::string>& taken) {
    if (taken.count(path) == 0) {
        return path;
    }
    const std::string ext = ".syx";
    const std::string stem =
        path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0
            ? path.substr(0, path.size() - ext.size())
            : path;
    for (int n = 2;; ++n) {
        const std::string candidate = stem + " (" + std::to_string(n) + ")" + ext;
        if (taken.count(candidate) == 0) {
            return candidate;
        }
    }
}

struct ExtractFile {
    std::string path;
    Bytes bytes;
    int slot = 0;
};

} // namespace

// Returns the number of files written; 0 also stands for a bank not loaded, an empty list, a
// cancelled dialog or a refused overwrite.
int extractToFiles(const ExchangeContext& c, const Folders& folders, int bank,
                   const std::vector<int>& positions) {
    if ((bank != kindBankA && bank != kindBankB) ||
        !c.load.loadedFlags[static_cast<std::size_t>(bank)] || positions.empty()) {
        return 0;
    }
    c.ui.setBusy(true);
    const PatchImage kept = c.buffers.patchData;
    // Afterwards the editor's source slot is that of the last patch written.
    int lastSlot = c.screen.currentPatchSlot;
    // Built anew at each call, because patchData and the slot change from patch to patch in the
    // loop below.
    auto nameSource = [&]() {
        return PatchNameSource{c.buffers.patchData, c.settings.fileNamePrefixes[1],
                               c.buffers.currentBank, c.screen.currentPatchSlot};
    };
    auto nameOf = [&](int n) {
        return latin1ToUtf8(getBankPatchName(c.buffers, c.load, bank, n).value_or(""));
    };
    // Each return from here on must go through this, or the editor would keep the data of an
    // extracted patch and the program would stay busy.
    auto end = [&](int written) {
        c.buffers.patchData = kept;
        c.screen.currentPatchSlot = lastSlot;
        c.ui.setBusy(false);
        return written;
    };

    // A reference into the stored paths: the fallback chosen here is remembered even if the dialog
    // is then cancelled.
    std::string& extractFolder = c.paths.extractFolder;
    if (!isFolder(extractFolder)) {
        if (isFolder(c.paths.sysexFolder)) {
            extractFolder = c.paths.sysexFolder;
        } else if (isFolder(folders.music)) {
            extractFolder = folders.music.string();
        } else {
            extractFolder = folders.program.string();
        }
    }
    const auto count = static_cast<int>(positions.size());
    FileDialogSpec spec;
    spec.title = "Extract patches - save " + std::to_string(count) + " files";
    spec.filter = syxFileFilter;
    spec.initialDir = extractFolder;
    // The one question about files that exist comes below, for the whole run.
    spec.confirmOverwrite = false;
    const std::string suggested = suggestPatchFileName(extractFolder, nameOf(positions.front()),
                                                       c.settings.fileNameFormat, nameSource());
    spec.fileName = std::filesystem::path(suggested).filename().string();
    const auto chosen = c.ui.saveFileDialog(spec);
    if (!chosen) {
        return end(0);
    }
    // Only the folder of the answer is used. The name typed in the dialog is dropped, since each
    // file gets its own suggested name.
    const std::filesystem::path folder = chosen->parent_path();
    extractFolder = folder.string();

    // Every file is named and packed before anything is written, so that the
    // question about files that exist covers the whole run.
    std::vector<ExtractFile> files;
    std::set<std::string> taken;
    int existing = 0;
    for (const int n : positions) {
        const auto record = getBankPatch(c.buffers, bank, n);
        if (!record) {
            continue;
        }
        ExtractFile file;
        // Slots run across both banks: position 5 is slot 5 in bank A and 133 in bank B.
        file.slot = bank == kindBankB ? n + patchesPerBank : n;
        // Slot and patchData must be set before the name is made and the data packed, as both
        // steps read them.
        c.screen.currentPatchSlot = file.slot;
        c.buffers.patchData = *record;
        DATAtoMIDI(c.buffers, kindPatch);
        file.path = unusedName(
            suggestPatchFileName(folder, nameOf(n), c.settings.fileNameFormat, nameSource()),
            taken);
        taken.insert(file.path);
        file.bytes = {0xF0, 0x42, 0x30, 0x46, 0x40, 0x01};
        // patchMidi is numbered from 1, hence the offset. Six header bytes, 659 data bytes and the
        // F7 make a file of 666 bytes.
        file.bytes.insert(file.bytes.end(), c.buffers.patchMidi.begin() + 1,
                          c.buffers.patchMidi.begin() + 1 + patchMidiSize);
        file.bytes.push_back(0xF7);
        if (fileExists(file.path)) {
            ++existing;
        }
        files.push_back(std::move(file));
    }
    if (existing > 0) {
        const std::string text = existing == 1 ? "1 of these files exists already. Replace it?"
                                               : std::to_string(existing) +
                                                     " of these files exist already. Replace them?";
        MessageBoxSpec ask = makeBox(extractTitle, text, MsgIcon::Question, MsgButtons::YesNo);
        if (c.ui.messageBox(ask) != resultYes) {
            return end(0);
        }
    }
    int written = 0;
    for (const ExtractFile& file : files) {
        c.screen.currentPatchSlot = file.slot;
        c.ui.setStatus("Saving " + pathText(file.path), colourWaiting);
        c.ui.refresh();
        // The first failure ends the run. Files written before it stay on disk and are counted in
        // the result.
        if (!writeFileAtomic(file.path, file.bytes)) {
            // Busy is lifted before the box opens, because the box waits for the user.
            c.ui.setBusy(false);
            c.ui.messageBox(makeBox(extractTitle, "Problem saving file\r\n" + pathText(file.path),
                                    MsgIcon::Information, MsgButtons::OK, helpExtract));
            return end(written);
        }
        ++written;
        // Moved on only after a successful write, so a failed file never becomes the editor's
        // source slot.
        lastSlot = file.slot;
    }
    c.ui.setStatus(std::to_string(written) + " files saved", colourResult);
    return end(written);
}

} // namespace tw
