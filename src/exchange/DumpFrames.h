#pragma once
// The frame of every single-item and bank dump: F0 42 3n 46, the function code
// and the bytes that tell the item, the 7-bit data, F7. Files carry channel
// nibble 0; dumps sent to the instrument carry the output channel.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tw {

struct DataBuffers;

// A MIDI channel 1..16; a stored value outside that range is taken as the
// nearest end, so no header or status byte can leave its range.
constexpr int validChannel(int channel) {
    return channel < 1 ? 1 : channel > 16 ? 16 : channel;
}

// The header of the dump of a DataKind 1..8 on a channel (1..16, others taken
// as the nearest end); empty for any other kind.
std::vector<std::uint8_t> dumpHeader(int kind, int channel);

// The whole dump of a kind from its 7-bit buffer: header, data, F7. The caller
// has packed the data first. Empty for any other kind.
std::vector<std::uint8_t> dumpMessage(const DataBuffers& buffers, int kind, int channel);

// The data bytes a piece of a dump sent in pieces carries.
constexpr std::size_t sendPieceSize = 1000;

// A dump as the pieces it is handed to the output in, one character per byte:
// data bytes 1..1000, 1001..2000 and so on, the first piece led by the header,
// the last one closed by F7.
std::vector<std::string> dumpPieces(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> data);

} // namespace tw
