/*
 * Steps through the selected patches of a bank: each goes out as a SysEx dump, followed by a
 * three-note chord when the arpeggiator mode is On. doSetup turns the selection into a list with
 * positions counted from 1, startShow switches the interval timer on, and nextAutoPatch and
 * playChord do the timed work. Nothing here waits: the code only sets the on flags and intervals
 * of two timers, and the caller must run those two methods when they fall due. Pause, end, new
 * setup and finish share stopChord, which undoes the forced arpeggiator and releases the sounding
 * notes.
 */
#include "exchange/AutoSend.h"

#include "model/BankRecords.h"
#include "model/ColourScheme.h"
#include "model/SysExCodec.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <span>

namespace tw {

namespace {

// The arpeggiator fields of the patch image: "Pattern" is byte 484, "Latch"
// bit 0 and "Auto Run" bit 5 of byte 485.
constexpr int patternByte = 484;
constexpr int arpFlagsByte = 485;
constexpr std::uint8_t latchBit = 0x01;
constexpr std::uint8_t autoRunBit = 0x20;

constexpr int chordVelocity = 100;
constexpr int releaseVelocity = 40;
constexpr int chordDelayMs = 1000;
// Status bytes for channel 1; sendNote adds the channel less one, so a note on for channel 3 goes
// out as 0x92.
constexpr int noteOn = 0x90;
constexpr int noteOff = 0x80;

int clampTo(int value, int low, int high) {
    return std::clamp(value, low, high);
}

int channelOf(int channel) {
    // A channel outside 1..16 (a damaged settings record) would make a header
    // byte the instrument does not take as its own.
    return clampTo(channel, 1, 16);
}

std::function<double()> clockSeeded() {
    // The engine is held by a shared pointer so that copies of the returned function draw from one
    // continuing sequence instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return [engine] { return std::generate_canonical<double, 32>(*engine); };
}

} // namespace

// The selected patch numbers in ascending order, counted from 0; a bank that is no patch bank
// gives an empty list.
std::vector<int> PlainBankSelection::bankSelList(int bank) {
    std::vector<int> list;
    const int b = patchBankIndex(bank);
    if (b < 0) {
        return list;
    }
    for (int p = 0; p < patchesPerBank; ++p) {
        if (bankSelFlags[b][p]) {
            list.push_back(p);
        }
    }
    return list;
}

void PlainBankSelection::reselect(int bank, const std::vector<int>& patches) {
    const int b = patchBankIndex(bank);
    if (b < 0) {
        return;
    }
    // The old selection goes first, so the bank ends up with just the given patches; numbers
    // outside the bank are skipped and duplicates do no harm.
    bankSelFlags[b].fill(false);
    for (int p : patches) {
        if (p >= 0 && p < patchesPerBank) {
            bankSelFlags[b][p] = true;
        }
    }
}

bool PortOutput::ready() {
    if (!port_) {
        return false;
    }
    // The port is opened on first use: a state of 0 leads to an attempt to open it, and a failed
    // attempt is repeated at the next send.
    return port_->PortState() != 0 || port_->OpenPort();
}

bool PortOutput::sendSysEx(const Bytes& message) {
    if (!ready()) {
        return false;
    }
    port_->setStatusByte(0xF0);
    // Building the string from a range keeps zero bytes, which a C string would end at.
    port_->setSysExText(std::string(message.begin(), message.end()));
    port_->AppendSysEx();
    port_->SendAppended();
    return true;
}

void PortOutput::setSentStatusText(const std::string& text) {
    if (sentStatus_) {
        sentStatus_(text);
    }
}

bool PortOutput::sendShort(int status, int data1, int data2) {
    if (!ready()) {
        return false;
    }
    port_->setStatusByte(status);
    port_->setDataByte1(data1);
    port_->setDataByte2(data2);
    port_->SendShortMessage();
    return true;
}

// Row j holds the triads of step j, one column per sequence in the order of autoChordSeqEntries.
// Row 0 stays zero, since playChord counts steps from 1. The remainder by 12 keeps each running
// sum within one octave: the 4ths start on 60, 65 and 58.
ChordTable buildChordTable(const std::function<double()>& random) {
    ChordTable table{};
    auto triad = [](int root, bool minor) {
        return std::array<int, 3>{root, root + (minor ? 3 : 4), root + 7};
    };
    int a2 = 0; // the running sums of the sequences that step by intervals
    int a3 = 0;
    int a4 = 0;
    int a5 = 0;
    for (int j = 1; j <= chordSteps; ++j) {
        const bool even = j % 2 == 0;
        a2 += 5;
        a3 += 7;
        a4 += 5;
        // Going down a minor third and then up a fourth gives each major chord its relative minor.
        // The sums 8, 17, 25 and 34 make the roots 60 major, 57 minor, 53 major and 62 minor.
        a5 += even ? 9 : 8;
        table[j][0] = triad(60, false);
        table[j][1] = triad(j + 55, false);
        table[j][2] = triad(55 + a2 % 12, false);
        table[j][3] = triad(53 + a3 % 12, false);
        table[j][4] = triad(55 + a4 % 12, even);
        table[j][5] = triad(52 + a5 % 12, even);
        int root = 60;
        if (j > 1) {
            // The upper limit keeps a drawn 1.0 from giving a thirteenth root: the result stays
            // within 55..66. The first step uses 60 and draws nothing.
            const double x = std::clamp(random ? random() : 0.0, 0.0, 0.999999);
            root = 54 + static_cast<int>(x * 12 + 1);
        }
        table[j][6] = triad(root, even);
    }
    return table;
}

// Off clears Auto Run whether or not the send is forced, but On changes the image only when
// forced. That difference lets stopChord send the same patch unforced to undo the arpeggiator. In
// the remaining mode the image stays as it is, and a pattern of autoPatternAsPatch keeps the
// patch's own pattern.
void applyAutoArp(PatchImage& patch, int arpMode, int pattern, bool forced) {
    if (arpMode == autoArpOff) {
        patch[arpFlagsByte] &= static_cast<std::uint8_t>(~autoRunBit);
    } else if (arpMode == autoArpOn && forced) {
        patch[arpFlagsByte] |= latchBit | autoRunBit;
        if (pattern >= 0 && pattern < autoPatternAsPatch) {
            patch[patternByte] = static_cast<std::uint8_t>(pattern);
        }
    }
}

Bytes autoPatchDump(const PatchImage& patch, int channel) {
    Bytes dump{0xF0, 0x42, static_cast<std::uint8_t>(0x30 + channelOf(channel) - 1),
               0x46, 0x40, 0x01};
    const std::size_t head = dump.size();
    dump.resize(head + patchMidiSize + 1);
    // The patch data starts at element 1 of the image, so element 0 is not sent. The extra byte in
    // the resize is the place of the closing 0xF7.
    packSevenBit(std::span<const std::uint8_t>(patch.data() + 1, patchDataSize),
                 std::span<std::uint8_t>(dump.data() + head, patchMidiSize));
    dump.back() = 0xF7;
    return dump;
}

std::vector<std::string> autoIntervalEntries() {
    std::vector<std::string> entries;
    for (int s = autoIntervalMin; s <= autoIntervalMax; ++s) {
        entries.push_back(std::to_string(s));
    }
    return entries;
}

std::vector<std::string> autoChordSeqEntries() {
    return {"Fixed",
            "Chromatic",
            "Major 4ths",
            "Major 5ths",
            "Major-minor 4ths",
            "Major-minor relative",
            "Major-minor random"};
}

std::vector<std::string> autoPatternEntries(const DataBuffers& buffers, const LoadState& load) {
    std::vector<std::string> entries{"UP", "DOWN", "ALTERNATE1", "ALTERNATE2", "RANDOM"};
    const bool bankLoaded = load.loadedFlags[kindArpBank];
    for (int pattern = 5; pattern < autoPatternAsPatch; ++pattern) {
        // An entry's index is its pattern number, so the order must not change. User patterns come
        // in groups of five: pattern 5 is U1-1, 9 is U1-5 and 10 is U2-1.
        const int group = (pattern - 5) / 5 + 1;
        std::string text =
            "U" + std::to_string(group) + "-" + std::to_string((pattern - 5) % 5 + 1) + " ";
        text += bankLoaded ? getBankPatternName(buffers, load, pattern).value_or("")
                           : std::string("User pattern");
        entries.push_back(text);
    }
    entries.push_back("As patch");
    return entries;
}

// Without a random source a clock-seeded one is used; passing a fixed source makes the random
// chord sequence repeatable.
AutoSend::AutoSend(const DataBuffers& buffers, const LoadState& load, SystemSettings& settings,
                   BankSelectionAccess& selection, AutoSendOutput& output,
                   std::function<double()> random)
    : buffers_(buffers), load_(load), settings_(settings), selection_(selection), output_(output),
      random_(random ? std::move(random) : clockSeeded()) {}

bool AutoSend::doSetup() {
    const int bank = buffers_.currentBank;
    std::vector<int> list = selection_.bankSelList(bank);
    std::erase_if(list, [](int p) { return p < 0 || p >= patchesPerBank; });
    // An empty selection returns before anything is changed, so a show already set up stays as it
    // was.
    if (list.empty()) {
        return false;
    }
    // The earlier show (Reselect sets a new one up) ends here: its chord is
    // released, and a later Pause or Done must not send its patch again.
    miniTimer_.on = false;
    // This must come before autoBank_ and the last-sent fields are replaced: the repeated send
    // reads the patch from the earlier show's bank.
    stopChord();
    lastSentPatch_ = -1;
    lastSentPosition_ = 0;
    lastSentForced_ = false;
    chordNotes_ = {};

    autoBank_ = bank;
    // Element 0 is a filler so that positions count from 1: patches 3 and 7 give {0, 3, 7}. The
    // mark and sent lists have the same length and use the same index.
    autoList_.assign(1, 0);
    autoList_.insert(autoList_.end(), list.begin(), list.end());
    autoMarks_.assign(autoList_.size(), false);
    wentOut_.assign(autoList_.size(), false);
    autoPosition_ = 0;
    markedCount_ = 0;

    // The lists cannot show a setting outside their range.
    settings_.autoSendInterval =
        clampTo(settings_.autoSendInterval, autoIntervalMin, autoIntervalMax);
    settings_.autoSendArpMode = clampTo(settings_.autoSendArpMode, autoArpOff, autoArpAsPatch);
    settings_.autoSendPattern = clampTo(settings_.autoSendPattern, 0, autoPatternAsPatch);
    settings_.autoSendChordSeq = clampTo(settings_.autoSendChordSeq, 0, chordSequences - 1);
    autoTimer_.intervalMs = settings_.autoSendInterval * 1000;

    paused_ = false;
    reselectEnabled_ = false;
    chordTable_ = buildChordTable(random_);
    return true;
}

// Position 0 means that no patch has been sent yet; the first one goes out at the first
// nextAutoPatch. Marks are kept, while the sent flags start again.
void AutoSend::startShow() {
    autoPosition_ = 0;
    wentOut_.assign(autoList_.size(), false);
    paused_ = false;
    autoTimer_.on = true;
}

void AutoSend::nextAutoPatch() {
    ++autoPosition_;
    // The last patch gets its full interval: with three patches the fourth call ends the show and
    // puts the position back to 3, so the current label still names the last patch.
    if (autoPosition_ > autoCount()) {
        autoTimer_.on = false;
        autoPosition_ = autoCount();
        stopChord();
        return;
    }
    // One chord at a time: the last patch's chord ends before the next patch.
    releaseNotes();
    sendAutoPatch(autoPosition_, true);
}

void AutoSend::sendAutoPatch(int position, bool forced) {
    if (position < 1 || position > autoCount()) {
        return;
    }
    if (sendPatch(autoList_[position], forced)) {
        wentOut_[static_cast<std::size_t>(position)] = true;
    }
    // Position and chord timer are set even when the send failed, so the show keeps its pace; only
    // wentOut_ records success.
    lastSentPosition_ = position;
    if (forced && settings_.autoSendArpMode == autoArpOn) {
        miniTimer_ = {true, chordDelayMs};
    }
}

bool AutoSend::sendPatch(int patch, bool forced) {
    std::optional<PatchImage> data = getBankPatch(buffers_, autoBank_, patch);
    if (!data) {
        return false;
    }
    // The arpeggiator change is made in this local image, so the bank keeps the stored patch.
    applyAutoArp(*data, settings_.autoSendArpMode, settings_.autoSendPattern, forced);
    // The end of a show's send empties the status line: an earlier send's
    // "... has been sent" would name the wrong thing.
    output_.setSentStatusText("");
    if (!output_.sendSysEx(autoPatchDump(*data, settings_.midiOutChannel))) {
        return false;
    }
    lastSentPatch_ = patch;
    // An unforced send that succeeds clears this flag, so stopChord does not repeat it. After a
    // failed send the flag stays set and the next stopChord tries again.
    lastSentForced_ = forced && settings_.autoSendArpMode == autoArpOn;
    return true;
}

bool AutoSend::sendNote(int status, int note, int velocity) {
    return output_.sendShort(status + channelOf(settings_.midiOutChannel) - 1, note, velocity);
}

void AutoSend::releaseNotes() {
    for (int note : sounding_) {
        sendNote(noteOff, note, releaseVelocity);
    }
    sounding_.clear();
}

void AutoSend::playChord() {
    // The chord timer fires once per patch; sendAutoPatch sets it again.
    miniTimer_.on = false;
    if (autoPosition_ < 1) {
        return;
    }
    releaseNotes();
    // Steps wrap round after chordSteps, so the position after the last step uses step 1 again.
    const int step = (autoPosition_ - 1) % chordSteps + 1;
    for (int v = 0; v < 3; ++v) {
        chordNotes_[v] = chordTable_[step][settings_.autoSendChordSeq][v];
        // Only notes that went out are remembered, so releaseNotes sends no note off for one that
        // never began.
        if (sendNote(noteOn, chordNotes_[v], chordVelocity)) {
            sounding_.push_back(chordNotes_[v]);
        }
    }
}

void AutoSend::stopChord() {
    // The patch sent with its arpeggiator forced on goes again as stored,
    // which stops the arpeggiator from running on; once is enough.
    if (lastSentForced_ && lastSentPatch_ >= 0) {
        sendPatch(lastSentPatch_, false);
    }
    // Each note that began ends once, whatever the arpeggiator setting is now.
    releaseNotes();
}

void AutoSend::togglePause() {
    if (!autoTimer_.on) {
        // The chord still sounding is released before the patch goes again,
        // so the patch the instrument keeps is the one just sent.
        stopChord();
        // Resuming sends the current patch again, because pausing may have left it with its
        // arpeggiator no longer forced. At position 0 nothing is sent and only the timer starts.
        sendAutoPatch(autoPosition_, true);
        autoTimer_.on = true;
        paused_ = false;
    } else {
        autoTimer_.on = false;
        // A chord due after the patch just sent would sound on in the pause.
        miniTimer_.on = false;
        paused_ = true;
        stopChord();
    }
}

void AutoSend::markPatch() {
    if (autoPosition_ < 1 || autoPosition_ > autoCount()) {
        return;
    }
    // Marking the same position twice counts once, so markedCount_ equals the number of set marks.
    if (!autoMarks_[autoPosition_]) {
        autoMarks_[autoPosition_] = true;
        ++markedCount_;
    }
    if (markedCount_ == 1) {
        reselectEnabled_ = true;
    }
}

bool AutoSend::reselectMarked() {
    if (markedCount_ == 0) {
        reselectEnabled_ = false;
        return false;
    }
    std::vector<int> patches;
    for (int i = 1; i <= autoCount(); ++i) {
        if (autoMarks_[i]) {
            patches.push_back(autoList_[i]);
        }
    }
    // The patch numbers are collected beforehand because doSetup clears the marks and builds a new
    // list.
    selection_.reselect(autoBank_, patches);
    doSetup();
    return true;
}

void AutoSend::reselect(Ui& ui) {
    MessageBoxSpec box = makeBox("Reselect Patches for Autosend",
                                 "Replace current bank selection with marked patches only?",
                                 MsgIcon::Question, MsgButtons::YesNo, helpAutoSend);
    if (ui.messageBox(box) == resultYes) {
        reselectMarked();
    }
}

void AutoSend::done() {
    autoTimer_.on = false;
    miniTimer_.on = false;
    stopChord();
}

void AutoSend::setInterval(int seconds) {
    settings_.autoSendInterval = clampTo(seconds, autoIntervalMin, autoIntervalMax);
    autoTimer_.intervalMs = settings_.autoSendInterval * 1000;
}

void AutoSend::setArpMode(int mode) {
    settings_.autoSendArpMode = clampTo(mode, autoArpOff, autoArpAsPatch);
}

void AutoSend::setPattern(int pattern) {
    settings_.autoSendPattern = clampTo(pattern, 0, autoPatternAsPatch);
}

void AutoSend::setChordSeq(int sequence) {
    settings_.autoSendChordSeq = clampTo(sequence, 0, chordSequences - 1);
}

int AutoSend::sentCount() const {
    // Counts positions, not sends: a patch sent again after a pause still counts once, and the
    // filler at index 0 is never set.
    return static_cast<int>(std::count(wentOut_.begin(), wentOut_.end(), true));
}

bool AutoSend::marked(int position) const {
    return position >= 1 && position < static_cast<int>(autoMarks_.size()) && autoMarks_[position];
}

std::string AutoSend::positionText(int position) const {
    if (position < 1 || position > autoCount()) {
        return "";
    }
    const int patch = autoList_[position];
    char number[8];
    // Three digits with leading zeros: patch 7 of bank B reads "B007 " followed by its name, or by
    // nothing when no name is found.
    std::snprintf(number, sizeof number, "%03d", patch);
    return std::string(autoBank_ == kindBankB ? "B" : "A") + number + " " +
           getBankPatchName(buffers_, load_, autoBank_, patch).value_or("");
}

AutoSend::Label AutoSend::label(int which) const {
    switch (which) {
    case labelStart:
        return {positionText(1), schemeSelected};
    case labelCurrent:
        // Before the first patch the position is 0, which gives an empty text and the not-loaded
        // colours.
        return {positionText(autoPosition_),
                marked(autoPosition_) ? schemeSelected : schemeNotLoaded};
    case labelEnd:
        return {positionText(autoCount()), schemeSelected};
    case labelSent:
        // Only what went out counts: with an output that cannot open, the
        // show moves on but the instrument has received nothing.
        return {std::to_string(sentCount()),
                sentCount() == autoCount() ? schemeLoaded : schemeNeutral};
    case labelSelected:
        return {std::to_string(autoCount()), 0};
    case labelMarked:
        return {std::to_string(markedCount_), 0};
    default:
        return {};
    }
}

} // namespace tw
