#pragma once
// The sound data the program holds besides the value sets: the 8-bit images
// and 7-bit SysEx buffers of the single items, of the five banks and of the
// large dumps, and which bank a bank load goes to.
//
// Every buffer is numbered from 1 (index 0 unused), as the image's bytes and the
// SysEx data are counted from 1. A 7-bit buffer holds its data bytes followed by
// one slot for the closing F7.

#include "model/Images.h"
#include "model/Kinds.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tw {

// The length of the 7-bit form of an n-byte image: each group of up to seven
// bytes is led by one byte holding the group's high bits.
constexpr int sevenBitLength(int n) {
    return n + (n + 6) / 7;
}

static_assert(sevenBitLength(patchDataSize) == patchMidiSize);
static_assert(sevenBitLength(multiDataSize) == multiMidiSize);
static_assert(sevenBitLength(arpDataSize) == arpMidiSize);

// Bank and large-dump sizes: 8-bit data and 7-bit data (without the F7 slot).
constexpr int patchBankDataSize = patchesPerBank * patchDataSize;    // 73728
constexpr int multiBankDataSize = multisPerBank * multiDataSize;     // 3328
constexpr int arpBankDataSize = patternsPerBank * arpDataSize;       // 5120
constexpr int patchBankMidiSize = sevenBitLength(patchBankDataSize); // 84261
constexpr int multiBankMidiSize = sevenBitLength(multiBankDataSize); // 3804
constexpr int arpBankMidiSize = sevenBitLength(arpBankDataSize);     // 5852
// Room of the large-dump buffers; the largest dump is 182939 bytes.
constexpr int miscBufferSize = 184000;

// The 7-bit buffers of the single items: data positions 1..N, F7 slot N + 1.
using PatchMidi = std::array<std::uint8_t, patchMidiSize + 2>;
using MultiMidi = std::array<std::uint8_t, multiMidiSize + 2>;
using ArpMidi = std::array<std::uint8_t, arpMidiSize + 2>;

struct DataBuffers {
    DataBuffers();

    // The single items in the editor.
    PatchImage patchData{};
    MultiImage multiData{};
    ArpImage arpData{};
    PatchMidi patchMidi{};
    MultiMidi multiMidi{};
    ArpMidi arpMidi{};

    // The banks: element 0 is bank A, element 1 bank B (patchBankIndex,
    // multiBankIndex).
    // Patch bank data positions 1..73728, multi bank 1..3328, arpeggiator
    // bank 1..5120; the 7-bit forms 1..N plus the F7 slot.
    std::array<std::vector<std::uint8_t>, 2> patchBankData;
    std::array<std::vector<std::uint8_t>, 2> multiBankData;
    std::vector<std::uint8_t> arpBankData;
    std::array<std::vector<std::uint8_t>, 2> patchBankMidi;
    std::array<std::vector<std::uint8_t>, 2> multiBankMidi;
    std::vector<std::uint8_t> arpBankMidi;

    // A large dump: its 7-bit data after the header with the closing F7
    // (positions 1..miscMidiLength) and the 8-bit data unpacked from it.
    std::vector<std::uint8_t> miscMidi;
    std::int32_t miscMidiLength = 0;
    std::vector<std::uint8_t> miscData;

    // The patch bank (kindBankA or kindBankB) and the multi bank
    // (kindMultiBankA or kindMultiBankB) that a received bank goes to.
    DataKind currentBank = kindBankA;
    DataKind currentMultiBank = kindMultiBankA;

    // The 8-bit data of a kind 1..9, positions 1..size (element 0 of the span
    // is position 1); empty for any other kind.
    std::span<std::uint8_t> image(int kind);
    std::span<const std::uint8_t> image(int kind) const;
    // The whole 7-bit buffer of a kind 1..9, positions 1..N + 1 (data and F7
    // slot; for a large dump the buffer's whole room); empty for any other kind.
    std::span<std::uint8_t> midiBuffer(int kind);
    // The 7-bit data bytes of a kind, positions 1..N: the fixed length for 1..8,
    // for 9 positions 1..miscMidiLength - 1 as far as the buffer reaches.
    std::span<const std::uint8_t> midiData(int kind) const;
};

// 0 for bank A, 1 for bank B of a patch or multi bank kind; -1 for any other code.
constexpr int patchBankIndex(int kind) {
    return kind == kindBankA ? 0 : kind == kindBankB ? 1 : -1;
}
constexpr int multiBankIndex(int kind) {
    return kind == kindMultiBankA ? 0 : kind == kindMultiBankB ? 1 : -1;
}

} // namespace tw
