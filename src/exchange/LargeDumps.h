#pragma once
// The large dumps (global or MIDI settings, both, all multisets, all programs,
// all data): which banks each one holds and where, taking chosen banks out of
// the held dump into the bank data, saving a received dump as it came and
// sending one read from a file back to the instrument.

#include "exchange/HeldDump.h"
#include "exchange/LoadCycle.h"
#include "model/Kinds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class MIDIOutput;

// The banks a large dump can hold; each is one check box of the dialog.
enum LargeDumpPart : int {
    partBankA = 0,
    partBankB = 1,
    partMultiBankA = 2,
    partMultiBankB = 3,
    partArpBank = 4,
};
constexpr int largeDumpPartCount = 5;

// The captions of the parts' check boxes.
extern const std::array<const char*, largeDumpPartCount> largeDumpPartCaptions;

// The DataKind a part loads: 2, 3, 6, 7, 8; kindNone for any other number.
DataKind largeDumpPartKind(int part);

// The number of header bytes before the 7-bit data of a dump of this length
// (6, 6, 9, 8, 7); 0 for a length that is none of the five.
int largeDumpHeaderLength(std::int64_t length);

// The kind text of a whole dump: "Global" or "MIDI" (by byte 6) for 483 bytes,
// "Global and MIDI", "All Multi", "All Program", "All Data"; "" for any other
// length.
std::string largeDumpKindText(std::span<const std::uint8_t> dump);

// Where a part lies in the unpacked 8-bit data of a dump of this length:
// positions first..first + size - 1, counted from 1. Nothing for a part the
// dump does not hold.
struct PartPlace {
    int first = 0;
    int size = 0;
};
std::optional<PartPlace> largeDumpPartPlace(std::int64_t length, int part);

// A message cut into pieces of pieceSize bytes, the last one shorter; none
// for a piece size of 0.
std::vector<std::span<const std::uint8_t>> splitIntoPieces(std::span<const std::uint8_t> message,
                                                           std::size_t pieceSize);

// Appends a whole message to the output's send buffer in pieces of at most
// pieceSize bytes, one SysExText and AppendSysEx each; the caller sends it.
void appendInPieces(MIDIOutput& out, std::span<const std::uint8_t> message,
                    std::size_t pieceSize = 1000);

// What sending a large dump needs of the MIDI side.
class DumpSendServices {
public:
    virtual ~DumpSendServices() = default;
    // (Re)opens the output port on the device of the settings; the output to
    // send through, or nullptr when there is no MIDI output at all.
    virtual MIDIOutput* midiOutOpen() = 0;
    // The text the status line shows once the output has sent everything.
    virtual void setSentStatusText(const std::string& text) = 0;
};

// How the large-dump dialog is set up for the held dump.
struct LargeDumpSetup {
    std::string kindText;                         // also the dialog's caption
    bool extractVisible = false;                  // the "Load into Editor" frame
    std::array<bool, largeDumpPartCount> parts{}; // the check boxes shown
    std::string saveSendCaption;                  // "" when neither is offered
    bool offersSave = false;                      // received from the instrument
    bool offersSend = false;                      // loaded from a file
};

class LargeDumps {
public:
    LargeDumps(const ExchangeContext& context, LoadCycle& cycle, HeldDump& held,
               DumpSendServices& sender)
        : c_(context), cycle_(cycle), held_(held), sender_(sender) {}

    // The held dump is whole and of one of the five lengths.
    bool usable() const;

    // What the dialog shows for the held dump.
    LargeDumpSetup doSetup() const;

    // "Extract and Load Selected": each ticked part the dump holds, in order,
    // after its "Save ... first?"; Cancel there skips that part only. Nothing
    // ticked does nothing, not even the unpacking.
    void doProcessLoad(const std::array<bool, largeDumpPartCount>& ticked);

    // The steps of the extraction, also used for an all-program dump that
    // answers a bank request.
    // Unpacks the held dump's 7-bit data into miscData.
    void doMiscData();
    // The load life cycle's preparation for the part's kind; sets the target
    // bank, or clears processMiscOKFlag on Cancel.
    void doLocalPreload(int part);
    // Copies the part from the unpacked data into its bank; only data that
    // doMiscData unpacked from this dump is ever copied.
    void doExtract(int part);
    // Marks the part's bank loaded, unchanged and held, and shows it.
    void doLocalPostLoad(int part);
    // One part of what doMiscData unpacked, after its "Save ... first?":
    // doLocalPreload, then doExtract and doLocalPostLoad unless it was cancelled.
    void extractPart(int part);
    // True while extraction may go on.
    bool processMiscOKFlag = false;

    // Saves a received dump byte for byte under a name the user chooses; true
    // when written. Only a dump received from the instrument is saved.
    bool miscSave();
    // Asks, then sends a dump loaded from a file back to the instrument; true
    // when the user confirmed (unloadDialog is called first). Only a dump read
    // from a file is sent.
    bool miscSend(const std::function<void()>& unloadDialog = {});

private:
    std::span<const std::uint8_t> message() const;
    ExchangeContext c_;
    LoadCycle& cycle_;
    HeldDump& held_;
    DumpSendServices& sender_;
    // How many bytes of miscData the last doMiscData unpacked from the held dump.
    int unpackedSize_ = 0;
};

// Takes a received message as the held dump (the caller sets its origin).
void miscReceive(HeldDump& held, std::string_view block);

} // namespace tw
