/*
 * Recognises a large dump by its length alone and works from one table that gives its header size,
 * its wording and the banks inside it. Loading unpacks the held dump once into a shared image,
 * then takes each chosen bank through preparation, copying and marking as loaded. Saving and
 * sending use the held message directly, the first for a received dump and the second for one read
 * from a file. The held length must pass usable() before the message is viewed, and the unpacked
 * size limits what may be copied.
 */
#include "exchange/LargeDumps.h"

#include "exchange/FileNames.h"
#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/SysExCodec.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "platform/midi/MidiPorts.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include <algorithm>
#include <filesystem>

namespace tw {

// Indexed by LargeDumpPart, so the order must follow that enum.
const std::array<const char*, largeDumpPartCount> largeDumpPartCaptions{
    "Bank A", "Bank B", "Multibank A", "Multibank B", "Pattern bank"};

namespace {

constexpr int helpSaving = 70;
constexpr int helpSendLargeDump = 65;

// What the program knows of each dump length.
struct DumpForm {
    // The whole message, F0 and F7 included. It is the only key to a row, so no two rows may share
    // a length.
    std::int64_t length;
    int headerLength;
    const char* kindText; // nullptr: "Global" or "MIDI" by byte 6
    const char* saveWord; // the word of the suggested file name; nullptr: the kind text
    const char* question; // asked before sending; nullptr: by byte 6
    // Indexed by LargeDumpPart: the third and fourth flags are the two multi banks.
    std::array<bool, largeDumpPartCount> parts;
};

// Global and MIDI settings dumps have the same length and share the first row; its null texts tell
// the callers to look at byte 6 instead.
constexpr std::array<DumpForm, 5> dumpForms{{
    {globalOrMidiDumpSize, 6, nullptr, nullptr, nullptr, {}},
    {globalAndMidiDumpSize,
     6,
     "Global and MIDI",
     "Global MIDI",
     "Replace global and MIDI settings in Korg Z1. Are you sure?",
     {}},
    {allMultiDumpSize,
     9,
     "All Multi",
     nullptr,
     "Replace both multi banks in Korg Z1. Are you sure?",
     {false, false, true, true, false}},
    {allProgramDumpSize,
     8,
     "All Program",
     nullptr,
     "Replace all patches in Korg Z1. Are you sure?",
     {true, true, false, false, false}},
    {allDataDumpSize,
     7,
     "All Data",
     nullptr,
     "Completely replace data in Korg Z1. Are you sure?",
     {true, true, true, true, true}},
}};

const DumpForm* formOf(std::int64_t length) {
    auto it = std::find_if(dumpForms.begin(), dumpForms.end(),
                           [&](const DumpForm& f) { return f.length == length; });
    // The pointer leads into the constant table, so it stays valid and nobody frees it.
    return it == dumpForms.end() ? nullptr : &*it;
}

// Byte 6 of a global or MIDI dump tells the two apart: 0 is the global one.
bool isMidiSettings(std::span<const std::uint8_t> dump) {
    // Byte 6 counted from 1 is index 5; a dump too short to have it counts as global.
    return dump.size() > 5 && dump[5] != 0;
}

bool isPart(int part) {
    return part >= 0 && part < largeDumpPartCount;
}

// Relies on the enum order, patch banks before multi banks before the arpeggiator bank. Any number
// above partMultiBankB gets the arpeggiator size, so callers check the part first.
int partSize(int part) {
    return part <= partBankB        ? patchBankDataSize
           : part <= partMultiBankB ? multiBankDataSize
                                    : arpBankDataSize;
}

} // namespace

DataKind largeDumpPartKind(int part) {
    static constexpr std::array<DataKind, largeDumpPartCount> kinds{
        kindBankA, kindBankB, kindMultiBankA, kindMultiBankB, kindArpBank};
    // The range check comes before the index; kindNone is what the preload and postload steps test
    // to stop on a bad part number.
    return isPart(part) ? kinds[static_cast<std::size_t>(part)] : kindNone;
}

int largeDumpHeaderLength(std::int64_t length) {
    const DumpForm* form = formOf(length);
    return form ? form->headerLength : 0;
}

std::string largeDumpKindText(std::span<const std::uint8_t> dump) {
    const DumpForm* form = formOf(static_cast<std::int64_t>(dump.size()));
    if (!form) {
        return "";
    }
    if (!form->kindText) {
        return isMidiSettings(dump) ? "MIDI" : "Global";
    }
    return form->kindText;
}

// Finds a part by adding up the sizes of the parts that lie before it in the dump. Multi bank B,
// for example, starts at 1 + multiBankDataSize in an all-multi dump, but at 1 + 2 *
// patchBankDataSize + multiBankDataSize in an all-data dump.
std::optional<PartPlace> largeDumpPartPlace(std::int64_t length, int part) {
    const DumpForm* form = formOf(length);
    if (!form || !isPart(part) || !form->parts[static_cast<std::size_t>(part)]) {
        return std::nullopt;
    }
    // An all-data dump holds the patch banks, then the multi banks, then the
    // arpeggiator bank; an all-multi dump starts with its first multi bank.
    const int firstPart = length == allMultiDumpSize ? partMultiBankA : partBankA;
    int first = 1;
    for (int p = firstPart; p < part; ++p) {
        first += partSize(p);
    }
    return PartPlace{first, partSize(part)};
}

// The pieces are views into the message, not copies, so the message must outlive them. An
// all-multi dump of 7617 bytes cut at 1000 gives seven full pieces and one of 617.
std::vector<std::span<const std::uint8_t>> splitIntoPieces(std::span<const std::uint8_t> message,
                                                           std::size_t pieceSize) {
    std::vector<std::span<const std::uint8_t>> pieces;
    // With a size of 0 the loop below would never advance.
    if (pieceSize == 0) {
        return pieces;
    }
    for (std::size_t at = 0; at < message.size(); at += pieceSize) {
        pieces.push_back(message.subspan(at, std::min(pieceSize, message.size() - at)));
    }
    return pieces;
}

// Each piece must be appended before the next one is set, which keeps the bytes in message order.
void appendInPieces(MIDIOutput& out, std::span<const std::uint8_t> message, std::size_t pieceSize) {
    for (const auto piece : splitIntoPieces(message, pieceSize)) {
        out.setSysExText(std::string(piece.begin(), piece.end()));
        out.AppendSysEx();
    }
}

// Replaces whatever was held. The length follows the bytes, so the two agree, and a block of
// unknown length is still kept, but with an empty name.
void miscReceive(HeldDump& held, std::string_view block) {
    held.miscDump.assign(block.begin(), block.end());
    held.miscDumpLength = static_cast<std::int32_t>(held.miscDump.size());
    held.miscDumpName = largeDumpKindText(held.miscDump);
}

// The held length must not exceed the bytes held, or first() has undefined behaviour; callers
// therefore test usable() beforehand.
std::span<const std::uint8_t> LargeDumps::message() const {
    return std::span<const std::uint8_t>(held_.miscDump)
        .first(static_cast<std::size_t>(held_.miscDumpLength));
}

bool LargeDumps::usable() const {
    // The length is set by whoever filled the dump: it must describe what is
    // really held, and be one the program knows.
    return held_.miscDumpLength > 0 &&
           static_cast<std::size_t>(held_.miscDumpLength) <= held_.miscDump.size() &&
           formOf(held_.miscDumpLength) != nullptr;
}

LargeDumpSetup LargeDumps::doSetup() const {
    LargeDumpSetup setup;
    if (!usable()) {
        // The empty setup shows no parts and offers neither saving nor sending, so doProcessLoad
        // finds nothing to take either.
        return setup;
    }
    const DumpForm& form = *formOf(held_.miscDumpLength);
    setup.kindText = largeDumpKindText(message());
    setup.parts = form.parts;
    setup.extractVisible =
        std::find(form.parts.begin(), form.parts.end(), true) != form.parts.end();
    setup.offersSave = held_.miscOrigin == miscReceived;
    setup.offersSend = held_.miscOrigin == miscFromFile;
    if (setup.offersSave) {
        setup.saveSendCaption = "Save " + setup.kindText;
    } else if (setup.offersSend) {
        setup.saveSendCaption = "Send " + setup.kindText + " to Z1";
    }
    return setup;
}

// Unpacks once, then extracts the parts in enum order from that same image.
void LargeDumps::doProcessLoad(const std::array<bool, largeDumpPartCount>& ticked) {
    const LargeDumpSetup setup = doSetup();
    // A tick counts only if the dump holds that part, so a leftover tick on a hidden box is
    // ignored.
    auto taken = [&](int part) {
        const auto p = static_cast<std::size_t>(part);
        return setup.parts[p] && ticked[p];
    };
    c_.ui.setBusy(true);
    processMiscOKFlag = false;
    for (int part = 0; part < largeDumpPartCount; ++part) {
        processMiscOKFlag = processMiscOKFlag || taken(part);
    }
    if (!processMiscOKFlag) {
        c_.ui.setBusy(false);
        return;
    }
    doMiscData();
    for (int part = 0; part < largeDumpPartCount; ++part) {
        if (taken(part)) {
            extractPart(part);
        }
    }
    c_.ui.setBusy(false);
}

void LargeDumps::extractPart(int part) {
    // Set again for each part, because a Cancel on the one before has cleared it.
    processMiscOKFlag = true;
    doLocalPreload(part);
    if (processMiscOKFlag) {
        doExtract(part);
        doLocalPostLoad(part);
    }
}

void LargeDumps::doMiscData() {
    // Reset before anything can return, so after a dump that can't be unpacked doExtract finds no
    // bytes it may copy.
    unpackedSize_ = 0;
    const int h = usable() ? largeDumpHeaderLength(held_.miscDumpLength) : 0;
    if (h == 0) {
        c_.buffers.miscMidiLength = 0;
        return;
    }
    // The 7-bit data after the header, the closing F7 included.
    const auto data = message().subspan(static_cast<std::size_t>(h));
    std::span<std::uint8_t> midi = c_.buffers.midiBuffer(kindLargeDump);
    // Limited to the room in the MIDI buffer; the length stored below is the count really copied.
    const std::size_t count = std::min(data.size(), midi.size());
    std::copy_n(data.begin(), count, midi.begin());
    c_.buffers.miscMidiLength = static_cast<std::int32_t>(count);
    unpackedSize_ = MIDItoDATA(c_.buffers, kindLargeDump, c_.log);
}

void LargeDumps::doLocalPreload(int part) {
    const DataKind kind = largeDumpPartKind(part);
    if (kind == kindNone) {
        processMiscOKFlag = false;
        return;
    }
    // Cleared first, so that an earlier Cancel is not taken for an answer to this part's question.
    c_.load.loadCancelled = false;
    cycle_.doPreLoad(kind);
    if (c_.load.loadCancelled) {
        processMiscOKFlag = false;
        return;
    }
    // The target bank changes only after the Cancel test, so a cancelled part leaves the current
    // bank as it was. The arpeggiator bank has no such setting here.
    if (part <= partBankB) {
        c_.buffers.currentBank = kind;
    } else if (part <= partMultiBankB) {
        c_.buffers.currentMultiBank = kind;
    }
}

void LargeDumps::doExtract(int part) {
    const auto place = usable() ? largeDumpPartPlace(held_.miscDumpLength, part) : std::nullopt;
    // Copy only what was unpacked from this dump, never what an earlier one left.
    if (!place || place->first - 1 + place->size > unpackedSize_) {
        return;
    }
    const auto from = std::span<const std::uint8_t>(c_.buffers.image(kindLargeDump))
                          .subspan(static_cast<std::size_t>(place->first - 1),
                                   static_cast<std::size_t>(place->size));
    std::span<std::uint8_t> to = c_.buffers.image(largeDumpPartKind(part));
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

void LargeDumps::doLocalPostLoad(int part) {
    const DataKind kind = largeDumpPartKind(part);
    if (kind == kindNone) {
        return;
    }
    auto markLoaded = [&] {
        c_.load.loadedFlags[kind] = true;
        c_.load.changedFlags[kind] = false;
        // Counts as held in a file, although it has no file of its own.
        c_.load.savedFlags[kind] = true;
    };
    // A multi bank or the arpeggiator bank: its screen, and the single item's
    // label shows loaded beside the bank's.
    auto showItemBank = [&](DataKind itemKind, int screenCode) {
        cycle_.doLoadedStatusColour(itemKind, stateClean);
        cycle_.doLoadedStatusColour(kind, stateLoaded);
        markLoaded();
        c_.editor.showLabelHighlight(kind);
        c_.editor.setUpScreen(screenCode);
        c_.editor.setUpSendMenu(kind);
    };
    switch (part) {
    case partBankA:
    case partBankB:
        cycle_.doLoadedStatusColour(kind, stateLoaded);
        markLoaded();
        c_.librarian.enableImportToBank();
        c_.editor.showLabelHighlight(kind);
        c_.librarian.clearBankSelection(kind);
        c_.editor.setUpScreen(kind);
        c_.editor.setUpSendMenu(kind);
        c_.librarian.updateUndoBankMenu(0);
        break;
    case partMultiBankA:
    case partMultiBankB:
        c_.screen.multiScreenItem = part == partMultiBankA ? 1 : 2;
        showItemBank(kindMultiset, screenMulti);
        break;
    // Only the arpeggiator bank gets here, since numbers outside the enum returned at the kindNone
    // test.
    default:
        c_.screen.arpScreenItem = 1;
        showItemBank(kindArpPattern, screenArp);
        break;
    }
    c_.ui.setBusy(false);
}

bool LargeDumps::miscSave() {
    if (!usable() || held_.miscOrigin != miscReceived) {
        return false;
    }
    const DumpForm& form = *formOf(held_.miscDumpLength);
    const std::string kind = largeDumpKindText(message());
    // The file name word differs from the kind text only for the combined settings dump: "Global
    // MIDI" rather than "Global and MIDI".
    const std::string word = form.saveWord ? form.saveWord : kind;
    FileDialogSpec spec;
    spec.title = "Save " + kind + " (sent from Z1)";
    spec.filter = syxFileFilter;
    spec.fileName = (std::filesystem::path(c_.paths.sysexFolder) /
                     (c_.settings.fileNamePrefixes[5] + word + ".syx"))
                        .string();
    const auto chosen = c_.ui.saveFileDialog(spec);
    if (!chosen) {
        return false;
    }
    // Remembered before writing, so the next dialog starts in the chosen folder even if this save
    // fails.
    c_.paths.sysexFolder = chosen->parent_path().string();
    // Written beside the target first: a failed save leaves an older file whole.
    if (!writeFileAtomic(*chosen, message())) {
        c_.ui.messageBox(makeBox(spec.title, "Problem saving file", MsgIcon::Information,
                                 MsgButtons::OK, helpSaving));
        return false;
    }
    return true;
}

// The result says whether the user confirmed, not whether the bytes went out.
bool LargeDumps::miscSend(const std::function<void()>& unloadDialog) {
    if (!usable() || held_.miscOrigin != miscFromFile) {
        return false;
    }
    const DumpForm& form = *formOf(held_.miscDumpLength);
    const std::string kind = largeDumpKindText(message());
    std::string question;
    if (form.question) {
        question = form.question;
    } else {
        question = isMidiSettings(message()) ? "Replace MIDI settings in Korg Z1. Are you sure?"
                                             : "Replace global settings in Korg Z1. Are you sure?";
    }
    held_.miscDumpName = kind;
    const int answer =
        c_.ui.messageBox(makeBox("Send " + kind + " (loaded from file)", question,
                                 MsgIcon::Question, MsgButtons::YesNo, helpSendLargeDump));
    if (answer != resultYes) {
        held_.miscDumpName.clear();
        return false;
    }
    // The dialog goes only after a Yes; on No it stays open with the dump still held.
    if (unloadDialog) {
        unloadDialog();
    }
    // A channel outside 1..16 would put a non-channel value into the header.
    const int channel = std::clamp(c_.settings.midiOutChannel, 1, 16);
    c_.ui.setBusy(true);
    c_.ui.setStatus("Sending " + kind + " (loaded from file)", colourWaiting);
    sender_.setSentStatusText(kind + " data has been sent");
    c_.ui.setMessage(std::to_string(held_.miscDumpLength) + " bytes on MIDI channel " +
                     std::to_string(channel));
    // The third byte carries the channel in its low four bits: channel 1 gives 0x30, channel 16
    // gives 0x3F. It is changed in the held dump itself, and must be set before the pieces are
    // copied from it.
    held_.miscDump[2] = static_cast<std::uint8_t>(0x30 + channel - 1);
    MIDIOutput* out = sender_.midiOutOpen();
    if (!out) {
        // No output at all: nothing will report the end of sending.
        c_.ui.setBusy(false);
        return true;
    }
    out->setStatusByte(0xF0);
    appendInPieces(*out, message());
    // Nothing is sent until all pieces are appended. The busy state is left on when this returns,
    // unlike on the path without an output.
    out->SendAppended();
    return true;
}

} // namespace tw
