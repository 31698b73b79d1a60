/*
 * Builds the byte frames of dumps from a kind, a channel and 7-bit data. dumpMessage puts the
 * buffer's bytes between the header from dumpHeader and a closing F7, while dumpPieces cuts a
 * frame of the same shape into strings. An unknown kind gives an empty header, which dumpMessage
 * takes as its sign to return nothing.
 */
#include "exchange/DumpFrames.h"

#include "model/DataBuffers.h"
#include "model/Kinds.h"

#include <algorithm>

namespace tw {

std::vector<std::uint8_t> dumpHeader(int kind, int channel) {
    std::vector<std::uint8_t> item;
    switch (kind) {
    case kindPatch:
        item = {0x40, 0x01};
        break;
    case kindBankA:
        item = {0x4C, 0x10, 0x00, 0x00};
        break;
    case kindBankB:
        item = {0x4C, 0x11, 0x00, 0x00};
        break;
    case kindMultiset:
        item = {0x49, 0x00};
        break;
    case kindArpPattern:
        item = {0x6B, 0x00};
        break;
    case kindMultiBankA:
        item = {0x4D, 0x00, 0x10, 0x00, 0x00};
        break;
    case kindMultiBankB:
        item = {0x4D, 0x00, 0x11, 0x00, 0x00};
        break;
    case kindArpBank:
        item = {0x69, 0x10, 0x00};
        break;
    default:
        return {};
    }
    // The low nibble carries the channel less one: channel 1 gives 30h, channel 16 gives 3Fh.
    // Without validChannel, 17 would give 40h.
    std::vector<std::uint8_t> header{
        0xF0, 0x42, static_cast<std::uint8_t>(0x30 + validChannel(channel) - 1), 0x46};
    header.insert(header.end(), item.begin(), item.end());
    return header;
}

std::vector<std::uint8_t> dumpMessage(const DataBuffers& buffers, int kind, int channel) {
    std::vector<std::uint8_t> bytes = dumpHeader(kind, channel);
    if (bytes.empty()) {
        return {};
    }
    auto data = buffers.midiData(kind);
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.push_back(0xF7);
    return bytes;
}

std::vector<std::string> dumpPieces(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> data) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The body runs once even for empty data, so header and F7 still make one piece. 2500 data
    // bytes give pieces of 1000, 1000 and 500; exactly 1000 give a single piece that also carries
    // the F7.
    do {
        const std::size_t end = std::min(start + sendPieceSize, data.size());
        std::string piece;
        if (start == 0) {
            piece.assign(header.begin(), header.end());
        }
        piece.append(data.begin() + static_cast<std::ptrdiff_t>(start),
                     data.begin() + static_cast<std::ptrdiff_t>(end));
        if (end == data.size()) {
            piece.push_back(static_cast<char>(0xF7));
        }
        pieces.push_back(std::move(piece));
        start = end;
    } while (start < data.size());
    return pieces;
}

} // namespace tw
