/*
 * Sends the item or bank on the current screen to the instrument as a SysEx dump, and steps a test
 * tone that sends the patch and then plays one note. sendCurrent makes the checks and asks about
 * banks; the senders then meet in sendItem or sendBankKind, which convert the data, reopen the
 * output and queue the dump. The call returns before the dump has gone out: SendFinished later
 * shows sentStatusText and ends the busy state, or outputReport shows a problem instead. So
 * sentStatusText has to be set before the send starts.
 */
#include "exchange/Sender.h"

#include "exchange/DumpFrames.h"
#include "exchange/ItemCodec.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/SysExCodec.h"
#include "platform/Ui.h"
#include "platform/midi/MidiPorts.h"
#include "startup/SystemSettings.h"

#include <algorithm>

namespace tw {

namespace {

constexpr int helpSend = 110;
constexpr int helpTestTone = 115;
constexpr long receiveBufferBytes = 200000;
constexpr int noteOffVelocity = 40;

// A new dump would cut the one still going out short, and the instrument
// would take the rest of the new one for the old.
constexpr const char* stillSending = "Still sending - please wait until the last send has finished";

} // namespace

// The port states as used here: 0 is closed, 1 is open and idle, anything above 1 is open with
// work still going on. Without a port nothing can be under way.
bool Sender::sendUnderWay() const {
    return out_ && out_->PortState() > 1;
}

void Sender::inform(const std::string& title, const std::string& text, int help) {
    c_.ui.messageBox(makeBox(title, text, MsgIcon::Information, MsgButtons::OK, help));
}

bool Sender::confirm(const std::string& title, const std::string& text) {
    return c_.ui.messageBox(makeBox(title, text, MsgIcon::Question, MsgButtons::YesNo, helpSend)) ==
           resultYes;
}

void Sender::sendCurrent() {
    if (sendUnderWay()) {
        inform("Send", stillSending, helpSend);
        return;
    }
    cycle_.clearStatusMessages();
    // Emptied so that the text of an earlier send cannot be shown as the result of this one.
    sentStatusText.clear();
    const auto& loaded = c_.load.loadedFlags;
    auto sendIfLoaded = [&](int kind, const char* title, const std::string& missing, auto send) {
        if (loaded[kind]) {
            resetGlobalMIDIInput();
            send();
        } else {
            inform(title, missing, helpSend);
        }
    };
    // A bank replaces the instrument's own: it is asked about first.
    auto sendBankIfLoaded = [&](int kind, const std::string& title, const std::string& missing,
                                const std::string& question, auto send) {
        if (!loaded[kind]) {
            inform(title, missing, helpSend);
            return;
        }
        // The input is closed before the question is put, so it stays closed even when the answer
        // is No.
        resetGlobalMIDIInput();
        if (confirm(title, question)) {
            send();
        }
    };
    switch (shownKind(c_.screen)) {
    case kindPatch:
        sendIfLoaded(kindPatch, "Send patch", "No patch loaded", [this] { sendPatch(); });
        break;
    case kindBankA:
    case kindBankB: {
        const int bank = shownKind(c_.screen);
        const std::string letter = bank == kindBankA ? "A" : "B";
        sendBankIfLoaded(bank, "Send bank " + letter, "No bank " + letter + " loaded",
                         "Replace bank " + letter + " in Korg Z1. Are you sure?", [this, bank] {
                             // The bank confirmed is the bank sent, whatever bank was
                             // loaded last.
                             c_.buffers.currentBank = static_cast<DataKind>(bank);
                             sendBank();
                         });
        break;
    }
    case kindMultiset:
        sendIfLoaded(kindMultiset, "Send Multiset", "No multiset loaded",
                     [this] { sendMultiset(); });
        break;
    case kindMultiBankA:
    case kindMultiBankB: {
        const int bank = shownKind(c_.screen);
        const std::string letter = bank == kindMultiBankA ? "A" : "B";
        sendBankIfLoaded(bank, "Send Multi Bank " + letter, "No multibank " + letter + " loaded",
                         "Replace multibank " + letter + " in Korg Z1. Are you sure?",
                         [this] { sendMultiBank(); });
        break;
    }
    case kindArpPattern:
        // The test is for tones, not for a loaded flag, and a pattern without any is refused
        // outright, where saving one only asks.
        if (cycle_.arpHasTones()) {
            resetGlobalMIDIInput();
            sendArpPattern();
        } else {
            inform("Send Single Pattern", "Pattern has no tones selected. Korg Z1 will not play it",
                   helpSend);
        }
        break;
    case kindArpBank:
        sendBankIfLoaded(kindArpBank, "Send Arpeggiator Bank", "No arpeggiator bank loaded",
                         "Replace all arpeggiator patterns in Korg Z1. Are you sure?",
                         [this] { sendArpBank(); });
        break;
    default:
        break;
    }
}

void Sender::byteCountMessage(int total) {
    c_.ui.setMessage(std::to_string(total) + " bytes on MIDI channel " +
                     std::to_string(validChannel(c_.settings.midiOutChannel)));
    c_.ui.refresh();
}

void Sender::sendItem(int kind, const std::string& name) {
    const int channel = c_.settings.midiOutChannel;
    c_.ui.setStatus("Sending " + name, colourWaiting);
    sentStatusText = name + " has been sent";
    c_.ui.refresh();
    // The order matters: the values go into the buffers, the buffers into 7-bit data, and only
    // then is the dump framed. Framed earlier, it would carry the data from before the latest
    // edits.
    packItem(c_.tables, c_.values, c_.buffers, kind);
    DATAtoMIDI(c_.buffers, kind);
    const std::vector<std::uint8_t> dump = dumpMessage(c_.buffers, kind, channel);
    byteCountMessage(static_cast<int>(dump.size()));
    if (!MIDIOutOpen()) {
        return;
    }
    out_->setStatusByte(0xF0);
    // Built from a pair of iterators, so the string keeps its full length even though the dump may
    // contain zero bytes.
    out_->setSysExText(std::string(dump.begin(), dump.end()));
    out_->AppendSysEx();
    out_->SendAppended();
}

void Sender::sendPatch() {
    sendItem(kindPatch, cycle_.patchName);
}

void Sender::sendMultiset() {
    sendItem(kindMultiset, cycle_.multisetName);
}

void Sender::sendArpPattern() {
    sendItem(kindArpPattern, cycle_.arpPatternName);
}

void Sender::sendBankKind(int kind, const std::string& sending, const std::string& sent) {
    // The hourglass stays until the output reports the end of the send.
    c_.ui.setBusy(true);
    c_.ui.setStatus(sending, colourWaiting);
    sentStatusText = sent;
    const std::vector<std::uint8_t> header = dumpHeader(kind, c_.settings.midiOutChannel);
    // The extra 1 is the closing F7: a header of 6 bytes and 1000 data bytes would be shown as
    // 1007.
    byteCountMessage(static_cast<int>(header.size() + c_.buffers.midiData(kind).size() + 1));
    DATAtoMIDI(c_.buffers, kind);
    if (!MIDIOutOpen()) {
        // Nothing was handed over, so no end of send will come to clear the busy state; it has to
        // be cleared here.
        c_.ui.setBusy(false);
        return;
    }
    out_->setStatusByte(0xF0);
    // All pieces are queued in order before SendAppended starts the output, so that they leave as
    // one continuous message.
    for (std::string& piece : dumpPieces(header, c_.buffers.midiData(kind))) {
        out_->setSysExText(std::move(piece));
        out_->AppendSysEx();
    }
    out_->SendAppended();
}

void Sender::sendBank() {
    const int bank = c_.buffers.currentBank;
    // sendCurrent sets currentBank just before it calls this. For a caller that has not, any value
    // other than bank A or B sends nothing.
    if (bank != kindBankA && bank != kindBankB) {
        return;
    }
    const std::string letter = bank == kindBankA ? "A" : "B";
    sendBankKind(bank, "Sending Bank " + letter + " - see progress bar on Z1",
                 "Bank " + letter + " has been sent");
}

void Sender::sendMultiBank() {
    if (c_.screen.multiScreenItem != 1 && c_.screen.multiScreenItem != 2) {
        return;
    }
    // multiScreenItem 1 gives multi bank A and 2 gives B; other values have already returned
    // above.
    c_.buffers.currentMultiBank = c_.screen.multiScreenItem == 1 ? kindMultiBankA : kindMultiBankB;
    const std::string letter = c_.buffers.currentMultiBank == kindMultiBankA ? "A" : "B";
    sendBankKind(c_.buffers.currentMultiBank, "Sending multibank " + letter + " (please wait)",
                 "Multibank " + letter + " has been sent");
}

void Sender::sendArpBank() {
    sendBankKind(kindArpBank, "Sending Arpeggiator Bank (please wait)",
                 "Arpeggiator Bank has been sent");
}

void Sender::testTone() {
    if (c_.screen.currentScreen != screenPatch) {
        inform("Send test tone", "Patch mode only", helpTestTone);
        return;
    }
    cycle_.clearStatusMessages();
    // The first step is taken directly and switches the timer on; the timer's ticks then take the
    // remaining three.
    testToneStep();
}

void Sender::enableTimer(bool on) {
    if (timer_) {
        timer_->setEnabled(on);
    }
}

// One step of a cycle of four: 1 starts the timer, 2 sends the patch, 3 sends the note on, and 4
// sends the note off and stops the timer. Each of the first three sets the interval until the
// next.
void Sender::testToneStep() {
    if (!c_.load.loadedFlags[kindPatch]) {
        inform("Test tone", "No patch loaded", helpTestTone);
        enableTimer(false);
        return;
    }
    // Counts 0, 1, 2, 3, 4 and then back to 1, so a command given after a finished tone starts a
    // new one.
    const int next = toneStep >= 4 ? 1 : toneStep + 1;
    // The tone's own dump would cut short one that is still going out.
    if (next <= 2 && sendUnderWay()) {
        inform("Test tone", stillSending, helpTestTone);
        enableTimer(false);
        toneStep = 0;
        return;
    }
    toneStep = next;
    const SystemSettings& s = c_.settings;
    switch (toneStep) {
    case 1:
        if (timer_) {
            timer_->setInterval(100);
        }
        enableTimer(true);
        break;
    case 2:
        cycle_.clearStatusMessages();
        resetGlobalMIDIInput();
        resetGlobalMIDIOutput();
        sendPatch();
        if (timer_) {
            // The patch gets one second to reach the instrument before the note on follows.
            timer_->setInterval(1000);
        }
        break;
    case 3:
        if (timer_) {
            // Index 0 holds the note for 100 ms, 9 for 1000 ms and 49, the highest, for 5000 ms.
            timer_->setInterval((std::clamp(s.toneLengthIndex, 0, 49) + 1) * 100);
        }
        c_.ui.setStatus("Sending tone", colourResult);
        sentStatusText = "Tone has been sent";
        c_.ui.refresh();
        toneChannel_ = validChannel(s.midiOutChannel);
        toneNote_ = std::clamp(s.toneNote, 0, 127);
        // The velocity is the index plus 1, so 0 gives 1 and 126 gives 127. It cannot become 0,
        // which MIDI treats as a note off.
        sendMIDIMessage(toneChannel_, noteOn, toneNote_,
                        std::clamp(s.toneVelocityIndex, 0, 126) + 1);
        break;
    default:
        c_.ui.setStatus("Tone has been sent", colourResult);
        // Six bytes are the note on and the note off together, three bytes each.
        c_.ui.setMessage("6 bytes on MIDI channel " + std::to_string(toneChannel_));
        c_.ui.refresh();
        enableTimer(false);
        sendMIDIMessage(toneChannel_, noteOff, toneNote_, noteOffVelocity);
        break;
    }
}

// The status byte joins type and channel: noteOn (0x90) on channel 3 gives 0x92. The port is not
// opened here, so a dump send or another opener must have come first.
void Sender::sendMIDIMessage(int theCha, int theType, int data1, int data2) {
    if (!out_) {
        return;
    }
    // Data bytes above 7Fh would be read as status bytes.
    out_->setStatusByte(theType + validChannel(theCha) - 1);
    out_->setDataByte1(std::clamp(data1, 0, 127));
    out_->setDataByte2(std::clamp(data2, 0, 127));
    out_->SendShortMessage();
}

void Sender::SendFinished() {
    // The finished send has nothing left to stop, and the port stays open: a
    // stop here would throw away what was queued behind it (the note offs that
    // end a chord, the next patch).
    c_.ui.setStatus(sentStatusText, colourResult);
    c_.ui.refresh();
    // Ends the busy state that sendBankKind leaves on; sendItem does not set it.
    c_.ui.setBusy(false);
}

void Sender::outputReport(int code, const std::string& text) {
    // Codes 0 and 8 leave the status line and the busy state as they are.
    if (code == 0 || code == 8) {
        return;
    }
    c_.ui.setStatus(text, colourReport);
    c_.ui.refresh();
    // Nothing that was handed over will report its end now.
    c_.ui.setBusy(false);
}

// An open port is closed and opened again, so that a device changed in the settings takes effect.
// This also happens in the middle of a send, which is why callers test sendUnderWay first. False
// without a port or when the device does not open.
bool Sender::MIDIOutOpen() {
    if (!out_) {
        return false;
    }
    if (out_->PortState() > 0) {
        out_->ClosePort();
    }
    out_->setDeviceNumber(c_.settings.midiOutDevice);
    return out_->OpenPort();
}

void Sender::resetGlobalMIDIOutput() {
    if (out_ && out_->PortState() != 0) {
        // A port that is still working is stopped before it is closed; an idle one is closed
        // directly.
        if (out_->PortState() != 1) {
            out_->StopPort();
        }
        out_->ClosePort();
    }
}

void Sender::resetGlobalMIDIInput() {
    if (!in_) {
        return;
    }
    // Set on every reset, even when the port is already closed.
    in_->setReceiveBufferSize(receiveBufferBytes);
    if (in_->PortState() != 0) {
        if (in_->PortState() != 1) {
            in_->StopPort();
        }
        in_->ClosePort();
    }
}

} // namespace tw
