/*
 * Requests dumps from the synthesizer and takes in what arrives. A request or Listen reopens the
 * input; a queued message then passes through handleMessage, which counts short ones as ignored,
 * to processMIDIGlobalInput, which drains the queue and picks a block by its length. From there
 * dispatch either loads the block through the LoadCycle steps or holds it for the large-dump
 * dialog. pendingRequest links the two directions: it is the option plus one, with 0 for nothing
 * awaited, and it must survive until dispatch has read it.
 */
#include "exchange/Receiver.h"

#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ReceivedBlock.h"
#include "model/SysExCodec.h"
#include "model/ValueSets.h"
#include "platform/Ui.h"
#include "platform/midi/MidiPorts.h"
#include "startup/SystemSettings.h"

#include <algorithm>
#include <limits>

namespace tw {

namespace {

constexpr int statusActiveSensing = 0xFE;
constexpr int statusClock = 0xF8;
constexpr long receiveBufferBytes = 200000;
// PortReport codes the program has never shown.
constexpr int reportIgnoredNone = 0;
constexpr int reportIgnoredEight = 8;

// Just the part that differs between requests is stored; requestMessage puts the four leading
// bytes, including the channel, in front.
struct RequestForm {
    const char* caption;
    std::vector<std::uint8_t> tail; // after F0 42 3n 46
};

// The option number is the index into this table, so the order of the rows must follow the request
// options. The table is built once, on first use.
const std::array<RequestForm, requestOptionCount>& requestForms() {
    static const std::array<RequestForm, requestOptionCount> forms{{
        {"Current patch", {0x10, 0x00, 0xF7}},
        {"Bank A", {0x1C, 0x10, 0x00, 0x00, 0xF7}},
        {"Bank B", {0x1C, 0x11, 0x00, 0x00, 0xF7}},
        {"Current multi", {0x19, 0x00, 0xF7}},
        {"Multibank A", {0x1D, 0x10, 0x00, 0x00, 0xF7}},
        {"Multibank B", {0x1D, 0x11, 0x00, 0x00, 0xF7}},
        {"Current pattern", {0x36, 0x00, 0xF7}},
        {"Pattern bank", {0x34, 0x10, 0x00, 0xF7}},
    }};
    return forms;
}

// These kinds need the extra header check in processMIDIGlobalInput, since their length alone does
// not settle what they are.
bool isLargeDumpKind(DumpKind kind) {
    return kind == dumpAllZ1 || kind == dumpAllProgram || kind == dumpAllMulti ||
           kind == dumpGlobalOrMidi || kind == dumpGlobalAndMidi;
}

bool validOption(int option) {
    return option >= 0 && option < requestOptionCount;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

std::string requestCaption(int option) {
    return validOption(option) ? requestForms()[static_cast<std::size_t>(option)].caption : "";
}

// Bank A has a wording of its own; the other valid options share the second one. An unknown option
// gives an empty text.
std::string requestStatusText(int option) {
    if (!validOption(option)) {
        return "";
    }
    return requestCaption(option) + (option == requestBankA
                                         ? " data requested - see progress bar on Z1"
                                         : " data requested - please wait");
}

// The channel is held to 1..16 and stored from 0 in the low half of the third byte. Option 0 on
// channel 3 gives F0 42 32 46 10 00 F7; a channel of 0 is sent as channel 1. An invalid option
// yields an empty message.
std::vector<std::uint8_t> requestMessage(int option, int midiOutChannel) {
    if (!validOption(option)) {
        return {};
    }
    const int channel = std::clamp(midiOutChannel, 1, 16);
    std::vector<std::uint8_t> message{0xF0, 0x42, static_cast<std::uint8_t>(0x30 + channel - 1),
                                      0x46};
    const auto& tail = requestForms()[static_cast<std::size_t>(option)].tail;
    message.insert(message.end(), tail.begin(), tail.end());
    return message;
}

// The length alone decides, so the sizes must all differ. A patch and a single multiset are each
// accepted in two lengths.
DumpKind receivedDumpKind(std::size_t length) {
    switch (length) {
    case allDataDumpSize:
        return dumpAllZ1;
    case allProgramDumpSize:
        return dumpAllProgram;
    case bankDumpSize:
        return dumpBank;
    case patchDumpSize:
    case patchDumpSize + 2:
        return dumpPatch;
    case allMultiDumpSize:
        return dumpAllMulti;
    case multiBankDumpSize:
        return dumpMultiBank;
    case multiDumpSize:
    case multiDumpSize + 3:
        return dumpSingleMulti;
    case arpBankDumpSize:
        return dumpArpeggiator;
    case arpDumpSize:
        return dumpSingleArp;
    case globalOrMidiDumpSize:
        return dumpGlobalOrMidi;
    case globalAndMidiDumpSize:
        return dumpGlobalAndMidi;
    default:
        return dumpNotRecognised;
    }
}

std::string dumpKindName(DumpKind kind) {
    switch (kind) {
    case dumpAllZ1:
        return "all Z1";
    case dumpAllProgram:
        return "all program";
    case dumpBank:
        return "bank";
    case dumpPatch:
        return "patch";
    case dumpAllMulti:
        return "all multi";
    case dumpMultiBank:
        return "multi A/B";
    case dumpSingleMulti:
        return "single multi";
    case dumpArpeggiator:
        return "arpeggiator";
    case dumpSingleArp:
        return "single arpeggiator";
    case dumpGlobalOrMidi:
        return "global/MIDI";
    case dumpGlobalAndMidi:
        return "global & MIDI";
    default:
        return "";
    }
}

// The ports are taken as references to the owning pointers, so the Receiver owns neither and sees
// a port that is created or replaced later. That is why the methods test in_ and out_ before using
// them.
Receiver::Receiver(const ExchangeContext& context, LoadCycle& cycle, HeldDump& held,
                   LargeDumpServices& largeDump, std::unique_ptr<MIDIInput>& input,
                   std::unique_ptr<MIDIOutput>& output)
    : c_(context), cycle_(cycle), held_(held), largeDump_(largeDump), in_(input), out_(output) {}

// The handlers belong to the port objects, so a newly created port needs this call again. They
// capture this, which means the Receiver must outlive their last call.
void Receiver::attachPorts() {
    if (in_) {
        in_->MessageQueued = [this] { onMessageQueued(); };
        in_->PortReport = [this](int code, const std::string& text) { onPortReport(code, text); };
    }
    if (out_) {
        out_->SendFinished = [this] { onSendFinished(); };
        out_->PortReport = [this](int code, const std::string& text) { onPortReport(code, text); };
    }
}

bool Receiver::doInitMIDI() {
    // A device number beyond today's list is only found out when the port is
    // opened, and reported then: the program runs without MIDI until the
    // settings name a device that is there.
    if (out_) {
        out_->setDeviceNumber(c_.settings.midiOutDevice);
    }
    if (in_) {
        in_->setDeviceNumber(c_.settings.midiInDevice);
        in_->setStatusFilter(statusActiveSensing, true);
        in_->setStatusFilter(statusClock, true);
    }
    return true;
}

bool Receiver::MIDIOutOpen() {
    if (!out_) {
        return false;
    }
    // An open port is closed before the device number changes, so that the new number applies to
    // the port opened next.
    if (out_->PortState() > 0) {
        out_->ClosePort();
    }
    out_->setDeviceNumber(c_.settings.midiOutDevice);
    return out_->OpenPort();
}

bool Receiver::MIDIInOpen() {
    if (!in_) {
        return false;
    }
    if (in_->PortState() > 0) {
        in_->ClosePort();
        // The filters are lifted while the port is closed and set again after the attempt to open
        // it, whether or not that succeeded, so active sensing and clock stay filtered out.
        in_->setStatusFilter(statusActiveSensing, false);
        in_->setStatusFilter(statusClock, false);
    }
    in_->setDeviceNumber(c_.settings.midiInDevice);
    const bool opened = in_->OpenPort();
    in_->setStatusFilter(statusActiveSensing, true);
    in_->setStatusFilter(statusClock, true);
    return opened;
}

// State 0 needs nothing and state 1 only a close; in other states the port is stopped before it is
// closed.
void Receiver::resetGlobalMIDIOutput() {
    if (!out_ || out_->PortState() == 0) {
        return;
    }
    if (out_->PortState() != 1) {
        out_->StopPort();
    }
    out_->ClosePort();
}

void Receiver::resetGlobalMIDIInput() {
    if (!in_) {
        return;
    }
    // Set even when the port is already closed, so the size is in place before the next opening.
    in_->setReceiveBufferSize(receiveBufferBytes);
    if (in_->PortState() == 0) {
        return;
    }
    if (in_->PortState() != 1) {
        in_->StopPort();
    }
    in_->ClosePort();
}

void Receiver::resetGlobalMIDIAll() {
    resetGlobalMIDIInput();
    resetGlobalMIDIOutput();
}

// The channel counts from 1 and is added to the message type: type 0x90 on channel 3 gives the
// status byte 0x92. Neither value is range-checked, so callers must pass a channel of 1 to 16.
void Receiver::sendMIDIMessage(int theCha, int theType, int data1, int data2) {
    if (!out_) {
        return;
    }
    out_->setStatusByte(theType + theCha - 1);
    out_->setDataByte1(data1);
    out_->setDataByte2(data2);
    out_->SendShortMessage();
}

void Receiver::doListen() {
    c_.ui.setStatus("Waiting for SysEx data", colourWaiting);
    c_.ui.setMessage("");
    // Both ports are closed first, so that listening starts from a newly opened input with the
    // output out of use.
    resetGlobalMIDIOutput();
    resetGlobalMIDIInput();
    // A port that did not open has said why; going on would put "not open"
    // over that.
    if (MIDIInOpen()) {
        in_->StartReceiving();
    }
}

// The request text is shown in the waiting colour and also kept in sentStatusText, because
// onSendFinished shows it again.
void Receiver::doSendRequest(int whichType) {
    if (!validOption(whichType)) {
        return;
    }
    const std::string text = requestStatusText(whichType);
    c_.ui.setStatus(text, colourWaiting);
    sentStatusText = text;
    if (onSentStatusText) {
        onSentStatusText(text);
    }
    c_.ui.setMessage("");
    const std::vector<std::uint8_t> request = requestMessage(whichType, c_.settings.midiOutChannel);
    // Stored plus one so that option 0, the current patch, can be told from 0 for nothing awaited.
    pendingRequest = whichType + 1;
    resetGlobalMIDIOutput();
    resetGlobalMIDIInput();
    // The input listens before the request leaves: a port's connection can
    // take a moment to come up, and a quick answer must not arrive before it.
    // A port that did not open has said why; going on would put "not open"
    // over that. Nothing was asked for then, so nothing is awaited.
    if (!MIDIInOpen()) {
        pendingRequest = 0;
        return;
    }
    in_->StartReceiving();
    // Without an output the request cannot leave, so the input opened just above is closed again
    // and nothing stays pending.
    if (!MIDIOutOpen()) {
        pendingRequest = 0;
        resetGlobalMIDIInput();
        return;
    }
    out_->setStatusByte(0xF0);
    // Building the string from an iterator range keeps the zero bytes inside the request; a C
    // string would end at the first one.
    out_->setSysExText(std::string(request.begin(), request.end()));
    out_->AppendSysEx();
    out_->SendAppended();
}

void Receiver::receiveReset() {
    cycle_.clearStatusMessages();
    resetGlobalMIDIInput();
}

void Receiver::sendReset() {
    cycle_.clearStatusMessages();
    resetGlobalMIDIOutput();
}

void Receiver::onMessageQueued() {
    // While another replacement runs (it waits in a question or a save dialog)
    // the message is taken once it has ended. Otherwise now, and outside the
    // guard: the large-dump dialog shown from here runs replacements of its own.
    if (cycle_.guard.busy()) {
        cycle_.guard.run([this] { handleMessage(); });
        return;
    }
    handleMessage();
}

// Short messages are only counted and dropped, one at a time. A long one resets both counters,
// closes an open request dialog and hands the whole queue to processMIDIGlobalInput.
void Receiver::handleMessage() {
    if (!in_) {
        return;
    }
    const std::size_t length = in_->OldestMessage().size();
    if (length < static_cast<std::size_t>(shortMessageLimit)) {
        // The counters stop at their largest values; the program goes on.
        ignoredMessageCount = std::min(ignoredMessageCount + 1,
                                       static_cast<int>(std::numeric_limits<std::int16_t>::max()));
        // The sum is formed in 64 bits, so it cannot overflow before it is cut back to the 32-bit
        // maximum.
        const std::int64_t bytes =
            static_cast<std::int64_t>(ignoredByteCount) + static_cast<std::int64_t>(length);
        ignoredByteCount = static_cast<std::int32_t>(
            std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
        c_.ui.setMessage("Last message " + std::to_string(length) + " bytes (ignored). " +
                         std::to_string(ignoredMessageCount) + " messages " +
                         std::to_string(ignoredByteCount) + " bytes");
        in_->DropOldest();
        return;
    }
    ignoredMessageCount = 0;
    ignoredByteCount = 0;
    if (pendingRequest > 0 && closeRequestDialog) {
        closeRequestDialog();
    }
    processMIDIGlobalInput();
    // Cleared only after processing, because dispatch compares it to see whether an all-program
    // dump answers a bank request.
    pendingRequest = 0;
}

// First empties the queue into receivedBlocks, then loads at most one block: the first one
// recognised. The others are not looked at again.
void Receiver::processMIDIGlobalInput() {
    if (!in_) {
        return;
    }
    std::size_t n = 0;
    while (!in_->OldestMessage().empty() && in_->QueuedCount() >= 1) {
        // Blocks are stored from index 1, which leaves 0 free to mean none. Once
        // receivedBlockCount is reached, further messages overwrite the last slot instead of
        // running past the array.
        if (n < receivedBlockCount) {
            ++n;
        }
        receivedBlocks[n] = in_->OldestMessage();
        in_->DropOldest();
    }
    if (n == 0) {
        return;
    }
    std::size_t f = 0;
    DumpKind kind = dumpNotRecognised;
    for (std::size_t i = 1; i <= n; ++i) {
        kind = receivedDumpKind(receivedBlocks[i].size());
        // A large dump is held whole and may replace a bank without a header
        // check of its own later: a foreign message of its length is none.
        if (isLargeDumpKind(kind) && !isLargeDump(bytesOf(receivedBlocks[i]))) {
            kind = dumpNotRecognised;
        }
        if (kind != dumpNotRecognised) {
            f = i;
            break;
        }
    }
    // No block was usable, so the size of the last one is reported. The input stays open here, and
    // listening goes on.
    if (f == 0) {
        c_.ui.setMessage("Unrecognised block " + std::to_string(receivedBlocks[n].size()) +
                         " bytes");
        in_->DropOldest();
        return;
    }
    c_.ui.setStatus("Received " + dumpKindName(kind) + " data", colourResult);
    c_.ui.setMessage(std::to_string(receivedBlocks[f].size()) + " bytes");
    c_.ui.refresh();
    // The input is closed before anything is loaded: one dump per Listen or request.
    resetGlobalMIDIInput();
    in_->DropOldest();
    dispatch(f, kind);
    in_->DropOldest();
    resetGlobalMIDIInput();
}

void Receiver::dispatch(std::size_t f, DumpKind kind) {
    const std::string& block = receivedBlocks[f];
    // Direct loads go through the guard so that two replacements cannot overlap. The dialog calls
    // below stay outside it, since the dialog runs replacements of its own.
    const auto replace = [this](auto load) { cycle_.guard.run(load); };
    switch (kind) {
    case dumpAllZ1:
    case dumpAllMulti:
    case dumpGlobalOrMidi:
    case dumpGlobalAndMidi:
        holdDump(f);
        largeDump_.showLargeDump();
        break;
    case dumpAllProgram:
        holdDump(f);
        // An all-program dump can answer a request for one bank. Then that bank alone is extracted
        // without the dialog; otherwise the user chooses in the dialog.
        if (pendingRequest == requestBankA + 1 || pendingRequest == requestBankB + 1) {
            const int bank = pendingRequest;
            replace([this, bank] { extractRequestedBank(bank); });
        } else {
            largeDump_.showLargeDump();
        }
        break;
    case dumpBank: {
        // The lowest bit of byte 5 tells the banks apart: 0x10 would mean bank A and 0x11 bank B.
        // A multi bank carries this bit in byte 6.
        const DataKind bank =
            (static_cast<std::uint8_t>(block[5]) & 1) != 0 ? kindBankB : kindBankA;
        replace([this, f, bank] { loadBank(f, bank); });
    } break;
    case dumpMultiBank: {
        const DataKind bank =
            (static_cast<std::uint8_t>(block[6]) & 1) != 0 ? kindMultiBankB : kindMultiBankA;
        replace([this, f, bank] { loadBank(f, bank); });
    } break;
    case dumpPatch:
        replace([this, f] { loadItem(f, kindPatch); });
        break;
    case dumpSingleMulti:
        replace([this, f] { loadItem(f, kindMultiset); });
        break;
    case dumpSingleArp:
        replace([this, f] { loadItem(f, kindArpPattern); });
        break;
    case dumpArpeggiator:
        replace([this, f] { loadBank(f, kindArpBank); });
        break;
    default:
        break;
    }
}

// STRINGtoMIDI puts the block into the buffers. A channel it reports is taken over as the input
// channel, even when the block itself is not accepted.
bool Receiver::acceptBlock(std::size_t f) {
    const BlockAcceptance accepted = STRINGtoMIDI(bytesOf(receivedBlocks[f]), c_.buffers, c_.ui);
    if (accepted.channel) {
        c_.settings.midiInChannel = *accepted.channel;
    }
    return accepted.outcome == BlockOutcome::accepted;
}

// A cancelled question or a rejected block ends the load before doPostLoad, so the flags and the
// file path are not reset for data that never arrived.
void Receiver::loadBank(std::size_t f, DataKind bank) {
    c_.load.loadCancelled = false;
    cycle_.doPreLoad(bank);
    if (c_.load.loadCancelled) {
        return;
    }
    // doPostLoad reads the bank from these fields, so they have to be set before it is called. The
    // arpeggiator bank needs no such field.
    if (bank == kindBankA || bank == kindBankB) {
        c_.buffers.currentBank = bank;
    } else if (bank == kindMultiBankA || bank == kindMultiBankB) {
        c_.buffers.currentMultiBank = bank;
    }
    if (!acceptBlock(f)) {
        return;
    }
    cycle_.doPostLoad(bank);
    // Has to follow doPostLoad, which sets the saved flag to true as for a file. Received data
    // have no file, so the flag goes off and the old path is cleared.
    c_.load.savedFlags[bank] = false;
    c_.load.filePath(bank).clear();
}

void Receiver::loadItem(std::size_t f, DataKind kind) {
    c_.load.loadCancelled = false;
    cycle_.doPreLoad(kind);
    if (c_.load.loadCancelled) {
        return;
    }
    if (!acceptBlock(f)) {
        return;
    }
    // Needed here for single items because doPostLoad only decodes them from the buffers; for a
    // bank it makes this MIDItoDATA call itself.
    MIDItoDATA(c_.buffers, kind, c_.log);
    c_.values.updateCurrentDefaults(kind);
    cycle_.doPostLoad(kind);
    // These updates wait until doPostLoad has decoded the item, since the current values are not
    // those of the received data before that.
    c_.values.updateLoaded(kind);
    c_.values.updateLast(kind);
    // With the saved flag off, checkChanged treats the item as changed at the next replacement, so
    // a received item is not lost without a question.
    c_.load.savedFlags[kind] = false;
    c_.load.filePath(kind).clear();
}

// The dump is copied, so later messages may overwrite receivedBlocks while the held dump is still
// in use.
void Receiver::holdDump(std::size_t f) {
    const std::string& block = receivedBlocks[f];
    held_.miscDump.assign(block.begin(), block.end());
    held_.miscDumpLength = static_cast<std::int32_t>(block.size());
    held_.miscOrigin = miscReceived;
}

// Receives the pending request number, which is the option plus one, and compares it with a bank
// kind. This holds only while requestBankB + 1 equals kindBankB. Unpacking must come before the
// extraction, which takes its part from the unpacked data.
void Receiver::extractRequestedBank(int bank) {
    const int part = bank == kindBankB ? 1 : 0;
    const std::string letter = part == 0 ? "A" : "B";
    c_.ui.setStatus("Extracting bank " + letter, colourResult);
    c_.ui.refresh();
    largeDump_.unpackHeldDump();
    c_.ui.setStatus("Converting bank " + letter, colourResult);
    c_.ui.setMessage(std::to_string(bankDumpSize) + " bytes");
    c_.ui.refresh();
    largeDump_.extractHeldPart(part);
    c_.ui.setBusy(false);
}

// Two codes are dropped silently; every other report replaces the status text, which is how a port
// that failed to open gives its reason.
void Receiver::onPortReport(int code, const std::string& text) {
    if (code == reportIgnoredNone || code == reportIgnoredEight) {
        return;
    }
    c_.ui.setStatus(text, colourReport);
    c_.ui.refresh();
}

// Shows the text kept in sentStatusText again, now in the result colour, and releases the busy
// pointer. The port is left open.
void Receiver::onSendFinished() {
    // Nothing of the finished send is left; a stop would drop what follows it.
    c_.ui.setStatus(sentStatusText, colourResult);
    c_.ui.refresh();
    c_.ui.setBusy(false);
}

} // namespace tw
