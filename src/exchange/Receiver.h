#pragma once
// The MIDI ports as the rest of the program uses them: devices set at
// start-up, ports opened on demand and reset, short channel messages, dump
// requests, Listen, and the dumps that arrive, each taken by its exact length
// into the load life cycle or handed to the large-dump dialog.
//
// The input is open only while a dump is awaited: Listen or a request opens
// it, the first recognised dump closes it again. The output is opened by each
// send and only stopped when the send has finished.

#include "exchange/HeldDump.h"
#include "exchange/LoadCycle.h"
#include "exchange/OpenServices.h"
#include "model/Kinds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw {

class MIDIInput;
class MIDIOutput;

// What Request can ask the instrument for (frmRequest's options 0..7).
enum DumpRequest : int {
    requestCurrentPatch = 0,
    requestBankA = 1,
    requestBankB = 2,
    requestCurrentMulti = 3,
    requestMultiBankA = 4,
    requestMultiBankB = 5,
    requestCurrentPattern = 6,
    requestPatternBank = 7,
};
constexpr int requestOptionCount = 8;

// The caption of a request option; "" outside 0..7.
std::string requestCaption(int option);
// "<caption> data requested - please wait" (Bank A: "... - see progress bar on Z1").
std::string requestStatusText(int option);
// F0 42 3n 46 <function> ... F7 on that output channel (1..16); empty outside 0..7.
std::vector<std::uint8_t> requestMessage(int option, int midiOutChannel);

// The kind of a received message by its exact length; 0 when not recognised.
DumpKind receivedDumpKind(std::size_t length);
// The name shown in "Received <name> data"; "" for 0.
std::string dumpKindName(DumpKind kind);

constexpr std::size_t receivedBlockCount = 20;
constexpr int shortMessageLimit = 200;

class Receiver {
public:
    // The ports are the Program's; they do not exist until a MIDI system is
    // attached, and every operation does nothing without them.
    Receiver(const ExchangeContext& context, LoadCycle& cycle, HeldDump& held,
             LargeDumpServices& largeDump, std::unique_ptr<MIDIInput>& input,
             std::unique_ptr<MIDIOutput>& output);

    // Takes over the ports' events; called once the ports exist.
    void attachPorts();

    // Start-up: the devices of the settings, the clock and sensing filtered;
    // nothing is opened.
    bool doInitMIDI();
    // (Re)open a port on the device of the settings. A device that cannot be
    // opened is reported on the status line; the port stays closed.
    // False when it could not be opened.
    bool MIDIOutOpen();
    bool MIDIInOpen();
    void resetGlobalMIDIOutput();
    void resetGlobalMIDIInput();
    void resetGlobalMIDIAll();
    // One channel message on an open output: status theType + theCha - 1.
    void sendMIDIMessage(int theCha, int theType, int data1, int data2);

    // Receive > Listen: waits for one dump.
    void doListen();
    // Sends request option whichType (0..7) and waits for the answer; the
    // input is listening before the request leaves.
    void doSendRequest(int whichType);
    // Receive > Reset and Send > Reset.
    void receiveReset();
    void sendReset();

    // The input's MessageQueued; a dump arriving while another replacement
    // runs (a question or a save dialog open) is taken after it.
    void onMessageQueued();
    void onPortReport(int code, const std::string& text);
    void onSendFinished();
    // Takes what the input queued and loads the first recognised dump.
    void processMIDIGlobalInput();

    // Set by the request dialog while it is open: an answer coming in closes it.
    std::function<void()> closeRequestDialog;

    std::array<std::string, receivedBlockCount + 1> receivedBlocks; // 1..20
    int pendingRequest = 0;
    std::string sentStatusText;
    // Told the text a request's end of send shows, for whoever shows it.
    std::function<void(const std::string&)> onSentStatusText;
    int ignoredMessageCount = 0;
    std::int32_t ignoredByteCount = 0;

private:
    void handleMessage();
    void dispatch(std::size_t f, DumpKind kind);
    void loadBank(std::size_t f, DataKind bank);
    void loadItem(std::size_t f, DataKind kind);
    // False when the block's header was refused; the channel is kept either way.
    bool acceptBlock(std::size_t f);
    void holdDump(std::size_t f);
    void extractRequestedBank(int bank);

    ExchangeContext c_;
    LoadCycle& cycle_;
    HeldDump& held_;
    LargeDumpServices& largeDump_;
    std::unique_ptr<MIDIInput>& in_;
    std::unique_ptr<MIDIOutput>& out_;
};

} // namespace tw
