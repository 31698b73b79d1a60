/*
 * Allocates the sound data buffers and hands out views of them by kind. The accessors all go
 * through buffersOf, which alone maps a kind to its 8-bit and 7-bit buffers. The spans leave out
 * the unused element 0, so position p is span element p - 1, and they point into the buffers
 * without copying.
 */
#include "model/DataBuffers.h"

#include <algorithm>

namespace tw {

namespace {

// A buffer numbered from 1 seen as positions 1..end (element 0 = position 1).
template <typename Buffer> std::span<std::uint8_t> fromOne(Buffer& buffer) {
    // The buffer must have its element 0, or the size would wrap below zero.
    return std::span<std::uint8_t>(buffer.data() + 1, buffer.size() - 1);
}

std::vector<std::uint8_t> zeroed(int positions) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(positions) + 1, 0);
}

} // namespace

// The bank 7-bit buffers get one position more for the F7: the arpeggiator bank has data at
// 1..5852 and the F7 slot at 5853. The large-dump buffers get none, as miscMidiLength already
// counts the F7.
DataBuffers::DataBuffers()
    : patchBankData{zeroed(patchBankDataSize), zeroed(patchBankDataSize)},
      multiBankData{zeroed(multiBankDataSize), zeroed(multiBankDataSize)},
      arpBankData(zeroed(arpBankDataSize)), patchBankMidi{zeroed(patchBankMidiSize + 1),
                                                          zeroed(patchBankMidiSize + 1)},
      multiBankMidi{zeroed(multiBankMidiSize + 1), zeroed(multiBankMidiSize + 1)},
      arpBankMidi(zeroed(arpBankMidiSize + 1)), miscMidi(zeroed(miscBufferSize)),
      miscData(zeroed(miscBufferSize)) {}

namespace {

// The 8-bit data and the whole 7-bit buffer of one kind.
struct KindBuffers {
    std::span<std::uint8_t> image;
    std::span<std::uint8_t> midi;
};

template <typename Image, typename Midi> KindBuffers pair(Image& image, Midi& midi) {
    return {fromOne(image), fromOne(midi)};
}

KindBuffers buffersOf(DataBuffers& b, int kind) {
    switch (kind) {
    case kindPatch:
        return pair(b.patchData, b.patchMidi);
    case kindBankA:
    case kindBankB: {
        // The case labels admit only the two bank kinds, so the index is 0 or 1 and never -1.
        const auto i = static_cast<std::size_t>(patchBankIndex(kind));
        return pair(b.patchBankData[i], b.patchBankMidi[i]);
    }
    case kindMultiset:
        return pair(b.multiData, b.multiMidi);
    case kindArpPattern:
        return pair(b.arpData, b.arpMidi);
    case kindMultiBankA:
    case kindMultiBankB: {
        const auto i = static_cast<std::size_t>(multiBankIndex(kind));
        return pair(b.multiBankData[i], b.multiBankMidi[i]);
    }
    case kindArpBank:
        return pair(b.arpBankData, b.arpBankMidi);
    case kindLargeDump:
        return pair(b.miscData, b.miscMidi);
    default:
        return {};
    }
}

} // namespace

std::span<std::uint8_t> DataBuffers::image(int kind) {
    return buffersOf(*this, kind).image;
}

std::span<const std::uint8_t> DataBuffers::image(int kind) const {
    // The cast lets both versions share one mapping; buffersOf writes nothing, and the result is
    // narrowed to read-only.
    return buffersOf(const_cast<DataBuffers&>(*this), kind).image;
}

std::span<std::uint8_t> DataBuffers::midiBuffer(int kind) {
    return buffersOf(*this, kind).midi;
}

std::span<const std::uint8_t> DataBuffers::midiData(int kind) const {
    std::span<const std::uint8_t> whole = buffersOf(const_cast<DataBuffers&>(*this), kind).midi;
    // An unknown kind stops here, since size() - 1 below would wrap on an empty span.
    if (whole.empty()) {
        return whole;
    }
    if (kind == kindLargeDump) {
        // The length is set from a received or loaded dump: keep it inside the buffer.
        const std::int64_t wanted = static_cast<std::int64_t>(miscMidiLength) - 1;
        // A length of 101 gives 100 data bytes, without the F7. Length 0 would give -1 and is
        // raised to 0; a length beyond the buffer is cut to its 184000 positions.
        const auto count = static_cast<std::size_t>(
            std::clamp<std::int64_t>(wanted, 0, static_cast<std::int64_t>(whole.size())));
        return whole.first(count);
    }
    // Every other buffer is its data followed by the F7 slot.
    return whole.first(whole.size() - 1);
}

} // namespace tw
