#pragma once
// Auto send, the timed audition of a patch bank: the selected patches of the
// bank on screen go to the instrument one by one as single-patch dumps, one per
// tick of the show's timer, each with its arpeggiator switched off, forced on
// with a chosen pattern (then a chord plays on it a second later), or left as
// stored. Patches marked while listening can become the bank's new selection.
//
// The logic owns no timer: it says whether each of its two timers should run
// and at which interval (autoTimer, miniTimer), and whoever drives it calls
// nextAutoPatch and playChord on their ticks: the dialog through QTimers, the
// tests directly.

#include "model/DataBuffers.h"
#include "model/Images.h"
#include "model/LoadState.h"
#include "platform/Ui.h"
#include "platform/midi/MidiPorts.h"
#include "startup/SystemSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tw {

// The help topic of the auto send dialog and its question.
constexpr int helpAutoSend = 173;

// The selection of a patch bank (kindBankA or kindBankB) as auto send reads and
// rewrites it. The bank librarian owns the selection; this is what auto send
// needs of it.
class BankSelectionAccess {
public:
    virtual ~BankSelectionAccess() = default;
    // The selected patch numbers (0..127), ascending.
    virtual std::vector<int> bankSelList(int bank) = 0;
    // Makes exactly these patches the bank's selection, then rebuilds its
    // count and list and recolours the bank's labels by the new selection.
    virtual void reselect(int bank, const std::vector<int>& patches) = 0;
};

// A selection kept as plain flags, for a program without the bank screen and
// for tests.
struct PlainBankSelection : BankSelectionAccess {
    std::array<std::array<bool, patchesPerBank>, 2> bankSelFlags{};
    std::vector<int> bankSelList(int bank) override;
    void reselect(int bank, const std::vector<int>& patches) override;
};

// Where auto send's messages go. midiOutChannel is applied by the caller.
// Each send says whether the message went out (was handed to an open port):
// the show counts only patches that went out, and ends only notes that began.
class AutoSendOutput {
public:
    virtual ~AutoSendOutput() = default;
    virtual bool sendSysEx(const Bytes& message) = 0;
    virtual bool sendShort(int status, int data1, int data2) = 0;
    // The text the status line shows once the output has sent everything.
    virtual void setSentStatusText(const std::string& /*text*/) {}
};

// The output over the MIDI output control: opens the port when it is closed,
// then sends. An output that cannot open reports that through its PortReport;
// nothing is sent then. With no control (no MIDI system) nothing is sent.
class PortOutput : public AutoSendOutput {
public:
    // sentStatus takes the text shown when a send has gone (the program's
    // sentStatusText); without one that text is left alone.
    explicit PortOutput(MIDIOutput* port, std::function<void(const std::string&)> sentStatus = {})
        : port_(port), sentStatus_(std::move(sentStatus)) {}
    bool sendSysEx(const Bytes& message) override;
    bool sendShort(int status, int data1, int data2) override;
    void setSentStatusText(const std::string& text) override;

private:
    bool ready();
    MIDIOutput* port_;
    std::function<void(const std::string&)> sentStatus_;
};

// The arpeggiator settings of the show.
enum AutoSendArpMode : int { autoArpOff = 0, autoArpOn = 1, autoArpAsPatch = 2 };
constexpr int autoPatternAsPatch = 20;
constexpr int autoIntervalMin = 3;
constexpr int autoIntervalMax = 30;
constexpr int chordSteps = 24;
constexpr int chordSequences = 7;

// The chords of the seven sequences: note numbers by step 1..24 (element 0
// unused), sequence 0..6 and voice 0..2. `random` gives numbers from 0 up to
// but not including 1, one per step of the random sequence.
using ChordTable = std::array<std::array<std::array<int, 3>, chordSequences>, chordSteps + 1>;
ChordTable buildChordTable(const std::function<double()>& random);

// The arpeggiator bytes of a patch image (positions 1..576) as the show sends
// it: `forced` is true for a send that applies the arpeggiator setting.
void applyAutoArp(PatchImage& patch, int arpMode, int pattern, bool forced);

// The single-patch dump of an 8-bit patch image on a channel 1..16:
// F0 42 3n 46 40 01, the 659 bytes of its 7-bit form, F7 (666 bytes).
Bytes autoPatchDump(const PatchImage& patch, int channel);

// The entries of the interval, chord sequence and pattern lists.
std::vector<std::string> autoIntervalEntries();
std::vector<std::string> autoChordSeqEntries();
std::vector<std::string> autoPatternEntries(const DataBuffers& buffers, const LoadState& load);

class AutoSend {
public:
    struct Timer {
        bool on = false;
        int intervalMs = 0;
    };
    // What a label of the dialog shows, and in which colour scheme.
    struct Label {
        std::string text;
        int scheme = 0;
    };
    enum LabelId : int {
        labelStart = 1,
        labelCurrent = 2,
        labelEnd = 3,
        labelSent = 4,
        labelSelected = 5,
        labelMarked = 6,
    };

    AutoSend(const DataBuffers& buffers, const LoadState& load, SystemSettings& settings,
             BankSelectionAccess& selection, AutoSendOutput& output,
             std::function<double()> random = {});

    // Reads the selection of the current bank and sets the show up at its
    // start; false (and nothing changed) when no patch is selected. A chord
    // still sounding from an earlier show is released first, and what that
    // show sent is forgotten: nothing of it goes out again.
    bool doSetup();

    // Start: the show begins again; the first patch goes out at the first
    // tick, one interval later.
    void startShow();
    // A tick of autoTimer: the next patch, after the chord still sounding
    // has been released, or the end of the show.
    void nextAutoPatch();
    // A tick of miniTimer: the chord on the patch just sent.
    void playChord();
    // Stops what the show left running: the patch last sent with its
    // arpeggiator forced on goes again as stored, then every note still
    // sounding gets its note off. Nothing when nothing is left running.
    void stopChord();
    // Pause: stops the show (a chord not yet played is not played), or goes
    // on from the current patch.
    void togglePause();
    // Mark: the current patch goes into the new selection.
    void markPatch();
    // Makes the marked patches the bank's selection and sets up a show over
    // them; false when nothing is marked.
    bool reselectMarked();
    // Reselect: asks first, and reselects on Yes.
    void reselect(Ui& ui);
    // Done: the show stops and its chord is released.
    void done();

    // The settings, changed at once.
    void setInterval(int seconds);
    void setArpMode(int mode);
    void setPattern(int pattern);
    void setChordSeq(int sequence);

    Label label(int which) const;
    // "A005 " and the patch's 16-character name, for a list position 1..count.
    std::string positionText(int position) const;

    const Timer& autoTimer() const { return autoTimer_; }
    const Timer& miniTimer() const { return miniTimer_; }
    bool paused() const { return paused_; }
    bool reselectEnabled() const { return reselectEnabled_; }
    // The sound show note shows while the arpeggiator is forced on.
    bool soundShowShown() const { return settings_.autoSendArpMode == autoArpOn; }

    int autoBank() const { return autoBank_; }
    int autoCount() const { return static_cast<int>(autoList_.size()) - 1; }
    int autoPosition() const { return autoPosition_; }
    // The patches of this run of the show that went out to the instrument.
    int sentCount() const;
    int markedCount() const { return markedCount_; }
    bool marked(int position) const;
    const std::array<int, 3>& chordNotes() const { return chordNotes_; }
    // The notes whose note on went out and whose note off has not.
    const std::vector<int>& soundingNotes() const { return sounding_; }
    const ChordTable& chordTable() const { return chordTable_; }

private:
    void sendAutoPatch(int position, bool forced);
    bool sendPatch(int patch, bool forced);
    bool sendNote(int status, int note, int velocity);
    // A note off for every note still sounding.
    void releaseNotes();

    const DataBuffers& buffers_;
    const LoadState& load_;
    SystemSettings& settings_;
    BankSelectionAccess& selection_;
    AutoSendOutput& output_;
    std::function<double()> random_;

    int autoBank_ = kindBankA;
    std::vector<int> autoList_{0}; // positions 1..count; element 0 unused
    std::vector<bool> autoMarks_{false};
    int autoPosition_ = 0;
    int markedCount_ = 0;
    int lastSentPosition_ = 0;
    int lastSentPatch_ = -1;           // the bank slot sent last, which a release sends again
    bool lastSentForced_ = false;      // it went with the arpeggiator forced on
    std::vector<bool> wentOut_{false}; // per position: its patch went out in this run
    std::array<int, 3> chordNotes_{};
    std::vector<int> sounding_;
    ChordTable chordTable_{};
    Timer autoTimer_;
    Timer miniTimer_;
    bool paused_ = false;
    bool reselectEnabled_ = false;
};

} // namespace tw
