#pragma once
// The 7-bit form in which the instrument's 8-bit images travel over MIDI and lie
// in .syx files, the SysEx header check, and the hexadecimal helpers of the
// container file readers.
//
// In the 7-bit form an image is cut into groups of seven bytes; each group is
// led by one byte whose bit b (0..6) holds bit 7 of the group's byte b + 1, and
// the group's bytes follow with bit 7 cleared.

#include "model/CheckLog.h"
#include "model/DataBuffers.h"
#include "model/Kinds.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

// Packs an 8-bit image into its 7-bit form at the start of out and returns the
// number of bytes written (sevenBitLength of the image's size). When out is too
// small nothing is written and 0 is returned.
int packSevenBit(std::span<const std::uint8_t> image, std::span<std::uint8_t> out);

// Unpacks 7-bit data into image and returns the number of image bytes written.
// Writes only inside image: data beyond its end is dropped. Every high bit that
// cannot be applied is recorded in the log (positions count the data from 1):
// a leading bit of a byte past the end of the data, and a leading bit of a data
// byte that already has bit 7 set.
int unpackSevenBit(std::span<const std::uint8_t> midi, std::span<std::uint8_t> image,
                   CheckLog& log);

// Packs the 8-bit image of a kind 1..8 into its 7-bit buffer (data positions
// 1..N; the F7 slot is left for whoever sends or writes the dump). Returns the
// number of bytes written, 0 for any other kind.
int DATAtoMIDI(DataBuffers& buffers, int kind);

// Unpacks the 7-bit buffer of a kind 1..9 into its image (for a large dump the
// positions 1..miscMidiLength - 1 of miscMidi into miscData), recording high-bit
// problems in the log without resetting it. Returns the number of image bytes
// written, 0 for any other kind.
int MIDItoDATA(DataBuffers& buffers, int whichType, CheckLog& log);

// Classifies a message by its first five bytes: dumpNotRecognised for fewer than
// five bytes or a header other than F0 42 3n 46, otherwise the kind of its
// function code (byte 5), dumpNonZ1 for an unknown code.
DumpKind checkSysExHeader(std::span<const std::uint8_t> header);

// Two capital hexadecimal digits: 0 gives "00", 10 "0A", 255 "FF".
std::string byteToHex(std::uint8_t value);

// Four hexadecimal digits LLMM, low byte first, as L + 256 * M (0..65535);
// std::nullopt for a text that is not four hexadecimal digits.
std::optional<std::uint16_t> hexLSBMSBtoInteger(std::string_view text);

} // namespace tw
