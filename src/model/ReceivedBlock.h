#pragma once
// Taking a block received from the instrument into the 7-bit buffer of its item
// or bank: recognised by its exact length, header checked, data copied.

#include "model/DataBuffers.h"
#include "model/Kinds.h"
#include "platform/Ui.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tw {

enum class BlockOutcome {
    accepted,      // the data is in the target's 7-bit buffer
    wrongLength,   // not the length of an item or bank dump: nothing changed
    headerRefused, // not the header or function code of that length: nothing changed
    noTarget,      // the chosen bank code is not a bank of that kind: nothing changed
};

struct BlockAcceptance {
    BlockOutcome outcome = BlockOutcome::wrongLength;
    // The instrument's MIDI channel (1..16) from byte 3 of a block of a known
    // length, also when its header is then refused; the caller keeps it as the
    // MIDI input channel. Empty when byte 3 carries no channel.
    std::optional<int> channel;
    // The kind whose 7-bit buffer was filled (kindNone unless accepted).
    DataKind kind = kindNone;
};

// Accepts a whole received message (F0 to F7) of one of the lengths 245, 248,
// 300, 666, 668, 3814, 5860 and 84270: copies its bytes after the header, the
// closing F7 included, into the 7-bit buffer of the multiset, pattern, patch,
// multi bank currentMultiBank, arpeggiator bank or patch bank currentBank.
// Bank blocks show their progress on the status line; a refused header shows
// the "Problem with SysEx header" box.
BlockAcceptance STRINGtoMIDI(std::span<const std::uint8_t> block, DataBuffers& buffers, Ui& ui);

// True for a whole large dump of the instrument: one of the lengths 483 and
// 966 (function code 51h), 7617 (4Dh), 168531 (4Ch) and 182939 (50h), with the
// header F0 42 3n 46 and that length's function code, ending in F7. Another
// maker's or model's message of such a length is none.
bool isLargeDump(std::span<const std::uint8_t> message);

} // namespace tw
