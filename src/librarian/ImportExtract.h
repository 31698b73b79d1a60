#pragma once
// Import to Bank and Extract to Files: single-patch .syx files read one by one
// into the next patches of a bank, with a progress line for every file, and
// the selected patches of a bank written out as single-patch files.
//
// The import runs one file per step, so that the dialog can take Stop between
// two files without letting anything else run inside a step.

#include "exchange/LoadCycle.h"
#include "model/Images.h"
#include "platform/Folders.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tw {

class BankViews;

constexpr int helpImport = 76;
constexpr int helpExtract = 235;
// The most files one import run takes.
constexpr int maxImportFiles = 128;
// The file lengths the import reads at all.
constexpr std::int64_t firstPatchFileLength = 666;
constexpr std::int64_t lastPatchFileLength = 866;

// The 7-bit data of a patch message: positions 1..659 the data bytes, 660 the
// closing F7 (element 0 unused).
using ImportBlock = std::array<std::uint8_t, patchMidiSize + 2>;

struct PatchBlock {
    bool found = false;
    ImportBlock block{};
};

// The patch message of a single-patch file (plain 666..785 bytes, container
// 786..866): a 666-byte or 668-byte message whose header is a patch (40h) or
// an all-program dump (4Ch). Every count and length is checked against the
// file's size.
PatchBlock findPatchBlock(std::span<const std::uint8_t> file);

// Unpacks the block into a 576-byte patch record (bytes 1..576); each high bit
// that does not fit gives a "!    MIDI byte" line. The block's data bytes get
// their high bits in place.
std::vector<std::string> unpackPatchBlock(ImportBlock& block, PatchImage& record);

// The state of the import dialog and its runs.
class ImportRun {
public:
    ImportRun(const ExchangeContext& context, LoadCycle& cycle);

    // The dialog opens: the bank preset to the shown bank when it is loaded,
    // else to the loaded one; every start position at patch 0.
    void doSetup();
    bool bankOptionVisible(int bank) const;
    // The option buttons and the start-patch list.
    void chooseBank(int bank);
    void chooseStartPatch(int index);
    // The entries of the start-patch list of importBank: "A000 " and the name
    // without leading blanks (name bytes as the bank holds them).
    std::vector<std::string> startPatchList() const;

    // A run over files of a folder (names as the file system has them); only
    // the first 128 are taken. False, after its box, when there is no file.
    bool begin(const std::filesystem::path& folder, const std::vector<std::string>& names);
    // One step: the Stop check for the file before, then the next file. False
    // when the run has ended (finished has then been called).
    bool step();
    // Stop: the run ends after the current file.
    void stop() { importRunning = false; }
    bool active() const { return active_; }

    // Done: the main window shows the bank of the dialog; every bank that a
    // run of this dialog imported into is marked changed, and the undo ring
    // is emptied when any was.
    void done();

    // Each progress line as it comes (UTF-8 text: file names and patch names).
    std::function<void(const std::string&)> onProgress;
    // The run has ended: the start-patch list is to be refilled.
    std::function<void()> onFinished;

    // The bank view that Done redraws; without one Done only clears the
    // bank's selection and leaves the redraw to the screen.
    BankViews* views = nullptr;

    int importBank = kindBankA;
    std::array<int, 2> importStartPatch{};
    // Files imported by the last run, and by every run of this dialog per bank.
    int importedCount = 0;
    std::array<int, 2> importedPerBank{};
    bool importRunning = false;

private:
    void progress(const std::string& line);
    void finish();
    bool importOne(const std::string& name);

    ExchangeContext c_;
    LoadCycle& cycle_;
    std::filesystem::path folder_;
    std::vector<std::string> files_;
    std::size_t next_ = 0;
    bool active_ = false;
    bool lastPatchWritten_ = false;
};

// Extract to Files: each patch at the positions (ascending) of a loaded bank
// written as a 666-byte single-patch file, into the folder of the file the
// save dialog chose, under the name the file name settings make. Targets that
// exist are replaced only after one question; two patches that get one name
// are told apart by " (2)", " (3)". Returns the number of files written.
int extractToFiles(const ExchangeContext& context, const Folders& folders, int bank,
                   const std::vector<int>& positions);

} // namespace tw
