#include "model/SysExCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tw {

namespace {

constexpr std::size_t groupBytes = 7;

// Whether a group's leading bits hold anything that cannot simply be applied:
// a bit for a byte past the end of the data, or one for a byte whose bit 7 is
// already set.
bool groupHasProblem(std::uint8_t high, const std::uint8_t* data, std::size_t count) {
    if ((high >> count) != 0) {
        return true;
    }
    for (std::size_t c = 0; c < count; ++c) {
        if (((high >> c) & 1u) != 0 && data[c] >= 0x80) {
            return true;
        }
    }
    return false;
}

// Logs a group's problems in bit order; leadPosition counts the data from 1.
void logGroupProblems(std::size_t leadPosition, std::uint8_t high, const std::uint8_t* data,
                      std::size_t count, CheckLog& log) {
    for (std::size_t c = 0; c < groupBytes; ++c) {
        if (((high >> c) & 1u) == 0) {
            continue;
        }
        const std::string where = "MIDI byte " + std::to_string(leadPosition + c + 1);
        if (c >= count) {
            log.record(where + " hiBits present (ignored)");
        } else if (data[c] >= 0x80) {
            log.record(where + " high value " + std::to_string(data[c] + 128) + " changed to " +
                       std::to_string(data[c]));
        }
    }
}

// For each set of leading bits 0..6, a word whose byte c (in memory order) has
// bit 7 set when leading bit c is: the seven high bits of a group, in place.
constexpr std::array<std::uint64_t, 128> makeHighBitWords() {
    std::array<std::uint64_t, 128> words{};
    for (unsigned high = 0; high < 128; ++high) {
        for (unsigned c = 0; c < groupBytes; ++c) {
            if (((high >> c) & 1u) != 0) {
                const unsigned byte = std::endian::native == std::endian::little ? c : 7 - c;
                words[high] |= std::uint64_t{0x80} << (8 * byte);
            }
        }
    }
    return words;
}
constexpr std::array<std::uint64_t, 128> highBitWords = makeHighBitWords();

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

int packSevenBit(std::span<const std::uint8_t> image, std::span<std::uint8_t> out) {
    const std::size_t n = image.size();
    const auto needed = static_cast<std::size_t>(sevenBitLength(static_cast<int>(n)));
    if (out.size() < needed) {
        return 0;
    }
    std::size_t o = 0;
    for (std::size_t g = 0; g < n; g += groupBytes) {
        const std::size_t count = std::min(groupBytes, n - g);
        std::uint8_t lead = 0;
        for (std::size_t i = 0; i < count; ++i) {
            lead = static_cast<std::uint8_t>(lead | ((image[g + i] >> 7) << i));
        }
        out[o++] = lead;
        for (std::size_t i = 0; i < count; ++i) {
            out[o++] = image[g + i] & 0x7F;
        }
    }
    return static_cast<int>(o);
}

int unpackSevenBit(std::span<const std::uint8_t> midi, std::span<std::uint8_t> image,
                   CheckLog& log) {
    const std::size_t n = midi.size();
    const std::size_t room = image.size();
    std::size_t out = 0;
    std::size_t lead = 0;
    // Bit 7 of a leading byte carries nothing: it is masked off in both loops.
    // Whole groups: the seven data bytes as one word, their high bits put in
    // with one OR. A data byte that has bit 7 already where its leading bit is
    // set shows in the AND; only then is the group looked at byte by byte.
    // The word's eighth byte is the next leading byte: it is stored too, one
    // past the group, where the next group's first data byte overwrites it, so
    // this runs only while a next group with data and room for it follow.
    for (; lead + groupBytes + 2 < n && out + groupBytes + 1 <= room; lead += groupBytes + 1) {
        const auto high = static_cast<std::uint8_t>(midi[lead] & 0x7F);
        const std::uint8_t* data = midi.data() + lead + 1;
        std::uint64_t word = 0;
        std::memcpy(&word, data, sizeof word);
        const std::uint64_t bits = highBitWords[high];
        if ((word & bits) != 0) {
            logGroupProblems(lead + 1, high, data, groupBytes, log);
        }
        word |= bits;
        std::memcpy(image.data() + out, &word, sizeof word);
        out += groupBytes;
    }
    // The last, shorter group, and whatever does not fit the image.
    for (; lead < n; lead += groupBytes + 1) {
        const auto high = static_cast<std::uint8_t>(midi[lead] & 0x7F);
        const std::uint8_t* data = midi.data() + lead + 1;
        const std::size_t count = std::min(groupBytes, n - lead - 1);
        if (high != 0 && groupHasProblem(high, data, count)) {
            logGroupProblems(lead + 1, high, data, count, log);
        }
        const std::size_t take = std::min(count, room - out);
        for (std::size_t c = 0; c < take; ++c) {
            image[out + c] = static_cast<std::uint8_t>(data[c] | (((high >> c) & 1u) << 7));
        }
        out += take;
    }
    return static_cast<int>(out);
}

int DATAtoMIDI(DataBuffers& buffers, int kind) {
    if (kind < kindPatch || kind > kindArpBank) {
        return 0;
    }
    return packSevenBit(buffers.image(kind), buffers.midiBuffer(kind));
}

int MIDItoDATA(DataBuffers& buffers, int whichType, CheckLog& log) {
    if (whichType < kindPatch || whichType > kindLargeDump) {
        return 0;
    }
    return unpackSevenBit(buffers.midiData(whichType), buffers.image(whichType), log);
}

DumpKind checkSysExHeader(std::span<const std::uint8_t> header) {
    if (header.size() < 5) {
        return dumpNotRecognised;
    }
    if (header[0] != 0xF0 || header[1] != 0x42 || header[2] < 0x30 || header[2] > 0x3F ||
        header[3] != 0x46) {
        return dumpNotRecognised;
    }
    switch (header[4]) {
    case 0x40:
        return dumpPatch;
    case 0x49:
        return dumpSingleMulti;
    case 0x4C:
        return dumpAllProgram;
    case 0x4D:
        return dumpAllMulti;
    case 0x50:
        return dumpAllZ1;
    case 0x51:
        return dumpGlobalOrMidi;
    case 0x69:
        return dumpArpeggiator;
    case 0x6B:
        return dumpSingleArp;
    default:
        return dumpNonZ1;
    }
}

std::string byteToHex(std::uint8_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

std::optional<std::uint16_t> hexLSBMSBtoInteger(std::string_view text) {
    if (text.size() != 4) {
        return std::nullopt;
    }
    int value[4];
    for (std::size_t i = 0; i < 4; ++i) {
        value[i] = hexDigit(text[i]);
        if (value[i] < 0) {
            return std::nullopt;
        }
    }
    const int low = value[0] * 16 + value[1];
    const int high = value[2] * 16 + value[3];
    return static_cast<std::uint16_t>(low + 256 * high);
}

} // namespace tw
