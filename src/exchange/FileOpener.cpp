/*
 * Brings a SysEx file into the program's buffers, or starts a new item on the current screen. The
 * file's length picks the loader in loadFile; the loader finds its message in the bytes, checks
 * the header and copies the data into the 7-bit buffer of its kind. Loaders return true when
 * nothing was loaded and false on success, so callers go on only after false. doPreLoad can call a
 * load off through the shared loadCancelled flag, which is cleared before each such call. Large
 * dumps go another way: they are kept whole in held_ and passed to the large dump services.
 */
#include "exchange/FileOpener.h"

#include "exchange/FileNames.h"
#include "exchange/ItemCodec.h"
#include "exchange/SysExFile.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ReceivedBlock.h"
#include "model/ScreenState.h"
#include "model/SysExCodec.h"
#include "model/ValueSets.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/PathText.h"
#include "platform/Ui.h"
#include "startup/StoredPaths.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace tw {

namespace {

constexpr int loadHelp = 65;
constexpr const char* openTitle = "Open Z1 SysEx file";
// The single items, the multi bank and the arpeggiator bank hold a container's
// lengths in 16 bits.
constexpr std::uint32_t shortLengthLimit = 32767;
// For the patch bank, whose 84270 bytes are more than shortLengthLimit allows.
constexpr std::uint32_t noLengthLimit = std::numeric_limits<std::uint32_t>::max();

// One message form a loader takes: its size and the header bytes before the data.
struct MessageForm {
    // Counts the whole message with its closing F7, so size less headerBytes is what copyData
    // stores.
    std::size_t size;
    std::size_t headerBytes;
};

void showLoadBox(Ui& ui, const std::string& title, const std::string& text) {
    ui.messageBox(makeBox(title, text, MsgIcon::Critical, MsgButtons::OK, loadHelp));
}

std::vector<std::size_t> sizesOf(const std::vector<MessageForm>& forms) {
    std::vector<std::size_t> sizes;
    for (const MessageForm& form : forms) {
        sizes.push_back(form.size);
    }
    return sizes;
}

} // namespace

// How one loader finds, checks and stores its message.
struct LoaderSpec {
    DataKind kind;     // the single item, or the first bank of the pair
    const char* title; // of the loader's boxes
    const char* notFound;
    const char* problem;
    // The forms of one loader differ in size, which is how findChecked tells them apart, and must
    // leave the same amount of data: for a patch, 666 less 6 and 668 less 8 are both 660 bytes,
    // the F7 among them.
    std::vector<MessageForm> forms;
    // Tested on the first five bytes of the message found; any other kind is refused even when its
    // size fits.
    std::vector<DumpKind> accepted;
    // Lengths of a whole file, not of the message. The plain range ends just before the container
    // range begins, as with 785 and 786 for a patch.
    std::int64_t plainFirst, plainLast;
    // A last below its first leaves the range empty, which is how loadArpPattern rules containers
    // out.
    std::int64_t containerFirst, containerLast;
    std::uint32_t lengthLimit;
    // The byte (from 1) of the message whose bit 0 is the bank letter; 0 for none.
    std::size_t bankLetterByte;

    // The values go in by position, so their order here must follow the members of MessageSearch.
    MessageSearch search() const {
        return {sizesOf(forms), plainFirst,  plainLast, containerFirst,
                containerLast,  lengthLimit, false};
    }
};

FileOpener::FileOpener(const ExchangeContext& context, LoadCycle& cycle, const Folders& folders,
                       NewItemServices& editor, LargeDumpServices& largeDump, HeldDump& held)
    : c_(context), cycle_(cycle), folders_(folders), editor_(editor), largeDump_(largeDump),
      held_(held) {}

// Does not ask before replacing the current patch: loadFile calls doPreLoad first, and any other
// caller has to see to that itself.
bool FileOpener::loadPatch(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    static const LoaderSpec loader{.kind = kindPatch,
                                   .title = "Load Patch",
                                   .notFound = "Could not find patch data in file",
                                   .problem = "Problem loading patch file",
                                   .forms = {{666, 6}, {668, 8}},
                                   .accepted = {dumpPatch, dumpAllProgram},
                                   .plainFirst = 666,
                                   .plainLast = 785,
                                   .containerFirst = 786,
                                   .containerLast = 866,
                                   .lengthLimit = shortLengthLimit,
                                   .bankLetterByte = 0};
    return loadItem(loader, file, bytes);
}

// Like loadPatch, relies on the caller for doPreLoad. Both forms leave 239 bytes for the buffer:
// 245 less 6 and 248 less 9.
bool FileOpener::loadMultiset(const std::filesystem::path& file,
                              std::span<const std::uint8_t> bytes) {
    static const LoaderSpec loader{.kind = kindMultiset,
                                   .title = "Load (Single) Multiset",
                                   .notFound = "Could not find multiset data in file",
                                   .problem = "Problem loading multiset file",
                                   .forms = {{245, 6}, {248, 9}},
                                   .accepted = {dumpSingleMulti, dumpAllMulti},
                                   .plainFirst = 245,
                                   .plainLast = 364,
                                   .containerFirst = 365,
                                   .containerLast = 448,
                                   .lengthLimit = shortLengthLimit,
                                   .bankLetterByte = 0};
    return loadItem(loader, file, bytes);
}

bool FileOpener::loadArpPattern(const std::filesystem::path& file,
                                std::span<const std::uint8_t> bytes) {
    // A pattern is only read from a plain file: a container holding one falls
    // into the multiset's lengths.
    static const LoaderSpec loader{.kind = kindArpPattern,
                                   .title = "Load (Single) Arp Pattern",
                                   .notFound = "Could not find arp pattern data in file",
                                   .problem = "Problem loading arp pattern file",
                                   .forms = {{300, 6}},
                                   .accepted = {dumpSingleArp, dumpArpeggiator},
                                   .plainFirst = 300,
                                   .plainLast = 364,
                                   .containerFirst = 0,
                                   .containerLast = -1,
                                   .lengthLimit = shortLengthLimit,
                                   .bankLetterByte = 0};
    return loadItem(loader, file, bytes);
}

namespace {

// Shared by loadBank and bankNamedInFile, so that both accept the same messages and read the bank
// letter from the same byte.
const LoaderSpec& bankLoader() {
    static const LoaderSpec loader{.kind = kindBankA,
                                   .title = "Load Bank",
                                   .notFound = "Could not find bank data in file",
                                   .problem = "Problem loading bank file",
                                   .forms = {{84270, 8}},
                                   .accepted = {dumpAllProgram},
                                   .plainFirst = 84270,
                                   .plainLast = 84389,
                                   .containerFirst = 84390,
                                   .containerLast = 84470,
                                   .lengthLimit = noLengthLimit,
                                   .bankLetterByte = 6};
    return loader;
}

} // namespace

// Unlike the single item loaders, this one calls doPreLoad itself, inside loadBankKind, and leaves
// doPostLoad to its caller.
bool FileOpener::loadBank(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    c_.ui.refresh();
    return loadBankKind(bankLoader(), file, bytes);
}

// Looks without loading: it shows no box and changes neither the buffers nor the current bank. Bit
// 0 of byte 6 decides, so 10h names bank A and 11h bank B. A failed search or a header of another
// kind gives nullopt.
std::optional<DataKind> FileOpener::bankNamedInFile(std::span<const std::uint8_t> bytes) {
    const LoaderSpec& loader = bankLoader();
    const FoundMessage found = findMessage(bytes, loader.search());
    if (found.outcome != FindOutcome::found) {
        return std::nullopt;
    }
    const auto message = bytes.subspan(found.offset, found.size);
    const DumpKind kind = checkSysExHeader(message.first(5));
    if (std::find(loader.accepted.begin(), loader.accepted.end(), kind) == loader.accepted.end()) {
        return std::nullopt;
    }
    return (message[loader.bankLetterByte - 1] & 1) != 0 ? kindBankB : kindBankA;
}

// The bank letter sits one byte later than in a patch bank: in F0 42 3n 46 4D 00 10 it is byte 7.
bool FileOpener::loadMultiBank(const std::filesystem::path& file,
                               std::span<const std::uint8_t> bytes) {
    static const LoaderSpec loader{.kind = kindMultiBankA,
                                   .title = "Load multibank",
                                   .notFound = "Could not find multibank data in file",
                                   .problem = "Problem loading multibank file",
                                   .forms = {{3814, 9}},
                                   .accepted = {dumpAllMulti},
                                   .plainFirst = 3814,
                                   .plainLast = 3933,
                                   .containerFirst = 3934,
                                   .containerLast = 4014,
                                   .lengthLimit = shortLengthLimit,
                                   .bankLetterByte = 7};
    return loadBankKind(loader, file, bytes);
}

// With bankLetterByte 0, loadBankKind reads no letter and keeps kindArpBank as the bank.
bool FileOpener::loadArpBank(const std::filesystem::path& file,
                             std::span<const std::uint8_t> bytes) {
    static const LoaderSpec loader{.kind = kindArpBank,
                                   .title = "Load Arpeggiator",
                                   .notFound = "Could not find arpeggiator data in file",
                                   .problem = "Problem loading arpeggiator file",
                                   .forms = {{5860, 7}},
                                   .accepted = {dumpArpeggiator},
                                   .plainFirst = 5860,
                                   .plainLast = 5979,
                                   .containerFirst = 5980,
                                   .containerLast = 6060,
                                   .lengthLimit = shortLengthLimit,
                                   .bankLetterByte = 0};
    return loadBankKind(loader, file, bytes);
}

namespace {

// The message found and its form, or why there is none (the box already shown).
struct CheckedMessage {
    // Turns true only when both search and header check have passed; the other members are of use
    // only then.
    bool ok = false;
    // A view into the caller's file bytes, not a copy, so it must not outlive them.
    std::span<const std::uint8_t> message;
    std::size_t headerBytes = 0;
};

// Each failure ends the busy state before its box appears, so callers just return when ok is
// false. A search that finds nothing shows the notFound text; any other search failure and a wrong
// header show the problem text.
CheckedMessage findChecked(Ui& ui, const LoaderSpec& loader, std::span<const std::uint8_t> bytes) {
    CheckedMessage result;
    const FoundMessage found = findMessage(bytes, loader.search());
    if (found.outcome != FindOutcome::found) {
        ui.setBusy(false);
        showLoadBox(ui, loader.title,
                    found.outcome == FindOutcome::notFound ? loader.notFound : loader.problem);
        return result;
    }
    result.message = bytes.subspan(found.offset, found.size);
    for (const MessageForm& form : loader.forms) {
        if (form.size == found.size) {
            result.headerBytes = form.headerBytes;
        }
    }
    // Five bytes reach as far as the function code: F0 42 3n 46 and then, for a patch, 40. The
    // sizes in the loaders' forms are all far above five, so first(5) stays inside the message.
    const DumpKind kind = checkSysExHeader(result.message.first(5));
    if (std::find(loader.accepted.begin(), loader.accepted.end(), kind) == loader.accepted.end()) {
        ui.setBusy(false);
        showLoadBox(ui, loader.title, loader.problem);
        return result;
    }
    result.ok = true;
    return result;
}

// The data bytes behind the header, with the closing F7, into the 7-bit buffer
// of a kind. False when they do not fit it.
bool copyData(DataBuffers& buffers, int kind, const CheckedMessage& checked) {
    const auto data = checked.message.subspan(checked.headerBytes);
    const std::span<std::uint8_t> buffer = buffers.midiBuffer(kind);
    // Tested before anything is written, so a false return leaves the buffer as it was.
    if (buffer.size() < data.size()) {
        return false;
    }
    std::copy(data.begin(), data.end(), buffer.begin());
    return true;
}

} // namespace

// Takes a single item all the way, doPostLoad included, whereas loadBankKind stops once the 7-bit
// buffer is filled. Returns true after any failure, with the box already shown.
bool FileOpener::loadItem(const LoaderSpec& loader, const std::filesystem::path& file,
                          std::span<const std::uint8_t> bytes) {
    const CheckedMessage checked = findChecked(c_.ui, loader, bytes);
    if (!checked.ok) {
        return true;
    }
    const int k = loader.kind;
    if (!copyData(c_.buffers, k, checked)) {
        showLoadBox(c_.ui, loader.title, loader.problem);
        return true;
    }
    // Set only once the data is in the buffer, so a failed load keeps the path that was there.
    c_.load.filePath(loader.kind) = file;
    // Must follow copyData, which fills the 7-bit buffer this conversion starts from.
    MIDItoDATA(c_.buffers, k, c_.log);
    c_.values.updateCurrentDefaults(k);
    cycle_.doPostLoad(k);
    c_.values.updateLoaded(k);
    c_.values.updateLast(k);
    return false;
}

// Searches before it asks, because only the message tells which bank doPreLoad has to be called
// for. On success the data is in the 7-bit buffer and no further; loadFile then calls doPostLoad.
// Every way out ends the busy state, the first one through findChecked.
bool FileOpener::loadBankKind(const LoaderSpec& loader, const std::filesystem::path& file,
                              std::span<const std::uint8_t> bytes) {
    c_.ui.setBusy(true);
    const CheckedMessage checked = findChecked(c_.ui, loader, bytes);
    if (!checked.ok) {
        return true;
    }
    DataKind bank = loader.kind;
    // Byte positions count from 1, hence the less one. A set bit moves the kind up by one, which
    // relies on the two banks of a pair being neighbours in DataKind: 2 for bank A, 3 for bank B.
    if (loader.bankLetterByte > 0 && (checked.message[loader.bankLetterByte - 1] & 1) != 0) {
        bank = static_cast<DataKind>(loader.kind + 1);
    }
    c_.load.loadCancelled = false;
    cycle_.doPreLoad(bank);
    if (c_.load.loadCancelled) {
        c_.ui.setBusy(false);
        return true;
    }
    // Done after the question, so that a cancelled load leaves the current bank alone. loadFile
    // reads these fields back to learn which bank was loaded. The arpeggiator bank matches neither
    // branch.
    if (loader.kind == kindBankA) {
        c_.buffers.currentBank = bank;
    } else if (loader.kind == kindMultiBankA) {
        c_.buffers.currentMultiBank = bank;
    }
    if (!copyData(c_.buffers, bank, checked)) {
        c_.ui.setBusy(false);
        showLoadBox(c_.ui, loader.title, loader.problem);
        return true;
    }
    c_.load.filePath(bank) = file;
    c_.ui.setBusy(false);
    return false;
}

// Keeps the message whole, header and F7 included, rather than copying its data into the 7-bit
// buffers. held_ changes only after the checks have passed, so a failed load leaves the dump held
// before. A length outside the table returns true without a box; loadFile calls this just for the
// five kinds listed.
bool FileOpener::loadMiscData(std::span<const std::uint8_t> bytes) {
    struct MiscForm {
        SysExFileKind kind;
        std::size_t size;
        const char* name;
    };
    static constexpr std::array<MiscForm, 5> forms{{
        {SysExFileKind::allData, 182939, "All Data"},
        {SysExFileKind::allProgram, 168531, "All Program"},
        {SysExFileKind::allMulti, 7617, "All Multi"},
        {SysExFileKind::globalAndMidi, 966, "Global and MIDI"},
        {SysExFileKind::globalOrMidi, 483, "Global/MIDI"},
    }};
    const SysExFileKind fileKind = recogniseFileLength(static_cast<std::int64_t>(bytes.size()));
    const auto form = std::find_if(forms.begin(), forms.end(),
                                   [&](const MiscForm& f) { return f.kind == fileKind; });
    if (form == forms.end()) {
        return true;
    }
    c_.ui.refresh();
    c_.ui.setBusy(true);
    std::string name = form->name;
    // Fixed before the message is searched for, so the 483-byte form is titled with both names;
    // the name that is held gets narrowed down further on.
    const std::string title = "Loading " + name;
    MessageSearch search;
    search.sizes = {form->size};
    search.containerWhenPlainFails = true;
    FoundMessage found = findMessage(bytes, search);
    // The dump may go back to the instrument: another maker's or model's
    // message of the same length is not one of its dumps.
    if (found.outcome == FindOutcome::found &&
        !isLargeDump(bytes.subspan(found.offset, found.size))) {
        found.outcome = FindOutcome::notFound;
    }
    if (found.outcome != FindOutcome::found) {
        c_.ui.setBusy(false);
        showLoadBox(c_.ui, title,
                    found.outcome == FindOutcome::notFound ? "Could not find Z1 data in file"
                                                           : "Problem loading file");
        return true;
    }
    const auto message = bytes.subspan(found.offset, found.size);
    // Global and MIDI dumps have the same size, so the sixth byte tells them apart: 0 is Global,
    // anything else MIDI.
    if (message.size() == static_cast<std::size_t>(globalOrMidiDumpSize)) {
        name = message[5] != 0 ? "MIDI" : "Global";
    }
    held_.miscDump.assign(message.begin(), message.end());
    held_.miscDumpLength = static_cast<std::int32_t>(message.size());
    held_.miscDumpName = name;
    c_.ui.setBusy(false);
    return false;
}

void FileOpener::mnuOpen() {
    c_.receiver.resetGlobalMIDIAll();
    openSysExFile(0);
}

// Index 0 asks for the file with a dialog; 1 to recentFilesCount take it from the recent files.
void FileOpener::openSysExFile(int index) {
    // A dump arriving while the question or a dialog is shown waits for the end.
    cycle_.guard.run([this, index] { openFile(index); });
}

// Settles on a file, turns away lengths that no loader takes, then reads the file and hands it to
// loadFile. It returns without a box when the dialog is cancelled, the index is out of range or
// the recent entry is empty.
void FileOpener::openFile(int index) {
    std::filesystem::path file;
    if (index == 0) {
        FileDialogSpec spec;
        // The dialog opens on the path kept for the item of the current screen. Other screens
        // leave the name empty, as does an item without a path, and a start folder is chosen
        // instead.
        switch (c_.screen.currentScreen) {
        case screenPatch:
            spec.fileName = c_.load.patchFilePath.string();
            break;
        case screenBankA:
            spec.fileName = c_.load.bankAFilePath.string();
            break;
        case screenBankB:
            spec.fileName = c_.load.bankBFilePath.string();
            break;
        case screenMulti:
            spec.fileName = c_.load.multisetFilePath.string();
            break;
        case screenArp:
            spec.fileName = c_.load.arpPatternFilePath.string();
            break;
        default:
            break;
        }
        if (spec.fileName.empty()) {
            std::error_code ec;
            const std::filesystem::path sysex = c_.paths.sysexFolder;
            // The form with an error code does not throw when the folder is missing or cannot be
            // reached; the user's start folder is used then.
            if (!sysex.empty() && std::filesystem::is_directory(sysex, ec)) {
                spec.initialDir = sysex;
            } else {
                spec.initialDir = folders_.userStartFolder();
            }
        }
        spec.title = openTitle;
        spec.filter = syxFileFilter;
        const auto chosen = c_.ui.openFileDialog(spec);
        if (!chosen || chosen->empty()) {
            return;
        }
        file = *chosen;
    } else {
        // Must come before the list is read, since the index is used on it directly. Entries count
        // from 1, as 0 already means the dialog.
        if (index < 1 || index > recentFilesCount) {
            return;
        }
        const std::string recent = c_.paths.recentFiles[static_cast<std::size_t>(index)];
        if (recent.empty()) {
            return;
        }
        if (!fileExists(recent)) {
            c_.ui.messageBox(makeBox(openTitle,
                                     "Korg Tonewright cannot open file:\r\n\r\n" +
                                         pathText(recent) +
                                         "\r\n\r\nThe file may have been moved or deleted.",
                                     MsgIcon::Exclamation));
            c_.recent.recentFilesUpdate(recentRemove, recent);
            return;
        }
        file = recent;
    }
    // Kept as soon as a file is settled on, even if the load then fails, so a later dialog without
    // a file name can start in the same folder.
    c_.paths.sysexFolder = file.parent_path().string();
    // The length decides what the file can be: one that no loader takes is
    // refused before a byte of it is read, however large it is.
    const std::int64_t length = fileLength(file);
    // A negative length is not refused here but left to the read below, which shows its own box
    // when it fails.
    if (length >= 0 && recogniseFileLength(length) == SysExFileKind::notRecognised) {
        showNotZ1(length);
        return;
    }
    const auto bytes = readFileBytes(file, longestSysExFile);
    if (!bytes) {
        showLoadBox(c_.ui, openTitle, "Problem loading file");
        return;
    }
    loadFile(file, *bytes);
}

void FileOpener::showNotZ1(std::int64_t length) {
    c_.ui.messageBox(makeBox(openTitle, "File may be non-Z1 (size " + std::to_string(length) + ")",
                             MsgIcon::Information, MsgButtons::OK, loadHelp));
}

// Works out the kind again from the number of bytes actually read, not from the length openFile
// saw. Items and banks join the recent files after a successful load; large dumps are not added.
void FileOpener::loadFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const auto length = static_cast<std::int64_t>(bytes.size());
    const SysExFileKind kind = recogniseFileLength(length);
    // A single item: the question comes before the file is searched.
    auto single = [&](int k, bool (FileOpener::*loader)(const std::filesystem::path&,
                                                        std::span<const std::uint8_t>)) {
        c_.load.loadCancelled = false;
        cycle_.doPreLoad(k);
        if (c_.load.loadCancelled) {
            return;
        }
        // False means loaded, so a failed load does not put the file among the recent ones.
        if (!(this->*loader)(file, bytes)) {
            c_.recent.recentFilesUpdate(recentAdd, file.string());
        }
    };
    // A bank: its loader asks once it knows which bank the message holds.
    auto bank =
        [&](bool (FileOpener::*loader)(const std::filesystem::path&, std::span<const std::uint8_t>),
            auto whichBank) {
            if ((this->*loader)(file, bytes)) {
                return;
            }
            // whichBank is a call rather than a value because loadBankKind sets the current bank
            // during the load. A value taken before it would name the old bank: with A current and
            // a bank B file, doPostLoad would be given A.
            cycle_.doPostLoad(whichBank());
            c_.recent.recentFilesUpdate(recentAdd, file.string());
        };
    switch (kind) {
    case SysExFileKind::patch:
        single(kindPatch, &FileOpener::loadPatch);
        return;
    case SysExFileKind::multiset:
        single(kindMultiset, &FileOpener::loadMultiset);
        return;
    case SysExFileKind::arpPattern:
        single(kindArpPattern, &FileOpener::loadArpPattern);
        return;
    case SysExFileKind::patchBank:
        bank(&FileOpener::loadBank, [this] { return c_.buffers.currentBank; });
        return;
    case SysExFileKind::multiBank:
        bank(&FileOpener::loadMultiBank, [this] { return c_.buffers.currentMultiBank; });
        return;
    case SysExFileKind::arpBank:
        bank(&FileOpener::loadArpBank, [] { return kindArpBank; });
        return;
    case SysExFileKind::allData:
    case SysExFileKind::allProgram:
    case SysExFileKind::allMulti:
    case SysExFileKind::globalOrMidi:
    case SysExFileKind::globalAndMidi:
        if (loadMiscData(bytes)) {
            return;
        }
        // Reached only when a dump has been held; after a failed load the origin stays as it was,
        // in step with the dump held before.
        held_.miscOrigin = miscFromFile;
        largeDump_.showLargeDump();
        return;
    case SysExFileKind::notRecognised:
        break;
    }
    // openFile has already turned away unknown lengths, so this is for a file whose length could
    // not be told beforehand or changed before the read.
    showNotZ1(length);
}

// Only the three single item screens can start a new item; on any other screen, the banks
// included, this returns before the guard is entered.
void FileOpener::mnuNew() {
    int kind = kindNone;
    switch (c_.screen.currentScreen) {
    case screenPatch:
        kind = kindPatch;
        break;
    case screenMulti:
        kind = kindMultiset;
        break;
    case screenArp:
        kind = kindArpPattern;
        break;
    default:
        return;
    }
    cycle_.guard.run([this, kind] { newItem(kind); });
}

// Begins with the same question as a load: when doPreLoad sets loadCancelled, neither the values
// nor the screen items are touched. Later steps keep the order of loadItem, with updateLoaded and
// updateLast after the screen's own work.
void FileOpener::newItem(int kind) {
    c_.load.loadCancelled = false;
    cycle_.doPreLoad(kind);
    if (c_.load.loadCancelled) {
        return;
    }
    c_.values.updateCurrentDefaults(kind);
    // The new single item is what its screen works on, whichever bank the
    // screen worked on before: Send and Save act on what the screen shows.
    if (kind == kindMultiset) {
        c_.screen.multiScreenItem = 0;
    } else if (kind == kindArpPattern) {
        c_.screen.arpScreenItem = 0;
    }
    switch (kind) {
    case kindPatch:
        editor_.doPostNewPatch();
        // Frames 1 and 2 are handled one by one after doPostNewPatch; a frame whose subsection is
        // 0 or less is skipped.
        for (int f = 1; f <= 2; ++f) {
            if (const int subsect = editor_.frameSubsect(f); subsect > 0) {
                editor_.fraPatchHeaders(f, 0, subsect);
            }
        }
        break;
    case kindMultiset:
        editor_.doPostNewMulti();
        for (int f = 1; f <= 2; ++f) {
            if (const int subsect = editor_.multiFrameSubsect(f); subsect > 0) {
                editor_.fraMultiHeaders(f, 0, subsect);
            }
        }
        break;
    // mnuNew passes just three kinds, so what is left here is the arpeggiator pattern. A further
    // kind would need a case of its own, or it would be handled as a pattern.
    default:
        editor_.doPostNewArp();
        break;
    }
    c_.values.updateLoaded(kind);
    c_.values.updateLast(kind);
}

} // namespace tw
