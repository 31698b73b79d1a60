#pragma once
// Send: puts what the main window shows into the instrument (the current
// patch, multiset or pattern packed from its values, a bank from its stored
// data), each as one dump with the output channel in its header. Banks replace
// data in the instrument and are confirmed first. The test tone sends the
// current patch and then plays one note on it, stepped by the main timer.
//
// The output is opened by each dump send and only stopped when it reports the
// end of the send; that end shows sentStatusText in green.

#include "exchange/LoadCycle.h"

#include <memory>
#include <string>

namespace tw {

class MIDIInput;
class MIDIOutput;

// The main window's timer that steps the test tone: each tick calls
// Sender::testToneStep. A new interval applies from now, also while it runs.
class ToneTimer {
public:
    virtual ~ToneTimer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual void setEnabled(bool on) = 0;
};

// Short message types the senders use.
enum ShortMessageType : int {
    noteOff = 0x80,
    noteOn = 0x90,
};

class Sender {
public:
    // The ports are the Program's; while either is missing nothing is sent on it.
    Sender(const ExchangeContext& context, LoadCycle& cycle, std::unique_ptr<MIDIInput>& input,
           std::unique_ptr<MIDIOutput>& output)
        : c_(context), cycle_(cycle), in_(input), out_(output) {}

    // The timer of the test tone; without one each command takes one step.
    void setTimer(ToneTimer* timer) { timer_ = timer; }

    // The Send command: the item or bank of the current screen, after its checks
    // and confirmation.
    void sendCurrent();

    // The senders; they rely on the checks of sendCurrent.
    void sendPatch();
    void sendMultiset();
    void sendArpPattern();
    // currentBank (bank A or B).
    void sendBank();
    // The multi bank that multiScreenItem names.
    void sendMultiBank();
    void sendArpBank();

    // The Test Tone command: on the patch screen only.
    void testTone();
    // One step of the test tone: the command and every tick of the timer.
    void testToneStep();

    // One channel message on a channel 1..16 (others taken as the nearest end);
    // theType noteOn or noteOff. The output must already be open.
    void sendMIDIMessage(int theCha, int theType, int data1, int data2);

    // The output's events: the end of a send, and a report of a problem.
    void SendFinished();
    void outputReport(int code, const std::string& text);

    // True while a dump handed to the output has not gone out yet.
    bool sendUnderWay() const;

    // Shown in green when the output reports the end of the send.
    std::string sentStatusText;
    // The test tone's step, 1..4 once it has run; 0 before the first.
    int toneStep = 0;

private:
    void sendItem(int kind, const std::string& name);
    void sendBankKind(int kind, const std::string& sending, const std::string& sent);
    // Asks before a bank replaces the instrument's; true for Yes.
    bool confirm(const std::string& title, const std::string& text);
    void inform(const std::string& title, const std::string& text, int help);
    void byteCountMessage(int total);
    bool MIDIOutOpen();
    void resetGlobalMIDIInput();
    void resetGlobalMIDIOutput();
    void enableTimer(bool on);

    ExchangeContext c_;
    LoadCycle& cycle_;
    std::unique_ptr<MIDIInput>& in_;
    std::unique_ptr<MIDIOutput>& out_;
    ToneTimer* timer_ = nullptr;
    // The note the test tone holds, so that its note off ends that very note
    // even when the settings change while it sounds.
    int toneChannel_ = 1;
    int toneNote_ = 0;
};

} // namespace tw
