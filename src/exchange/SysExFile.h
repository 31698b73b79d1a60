#pragma once
// Recognising a .syx file by its length, and finding the one SysEx message of a
// sought size in it: by scanning a plain file for an F0 .. F7 span, or by
// reading the table of a container file (a 114-byte header, a 16-bit count and
// that many 32-bit lengths, all little-endian, then the messages back to back).
// Every count and length read from the file is checked against the file's real
// size before anything is taken from it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tw {

// What a file's length says it holds, in the order the lengths are tested.
enum class SysExFileKind {
    notRecognised,
    allData,       // 182939..183139
    allProgram,    // 168531..168731
    patchBank,     // 84270..84470
    patch,         // 666..866
    allMulti,      // 7617..7817
    multiBank,     // 3814..4014
    multiset,      // 245..297 and 365..448
    arpBank,       // 5860..6060
    arpPattern,    // 300..364
    globalOrMidi,  // 483..663
    globalAndMidi, // 966..1166
};

// The first range of the fixed order that holds the length.
SysExFileKind recogniseFileLength(std::int64_t length);

// The longest file any loader takes (the end of the all-data range).
constexpr std::int64_t longestSysExFile = 183139;

// The room a container reserves before its table, and the most messages read.
constexpr std::size_t containerHeaderSize = 114;
constexpr std::uint32_t containerMaxMessages = 10;

enum class FindOutcome {
    found,
    notFound, // no message of a sought size
    damaged,  // a container whose table does not fit the file or its reader
};

struct FoundMessage {
    FindOutcome outcome = FindOutcome::notFound;
    std::size_t offset = 0; // from the start of the file
    std::size_t size = 0;
};

// The first F0 .. F7 span whose length is one of the sizes: the last F0 and the
// last F7 seen are kept, and the span between them is measured at every byte.
// A span needs an F0 of its own; a message of another size is passed over.
FoundMessage findPlainMessage(std::span<const std::uint8_t> file,
                              std::span<const std::size_t> sizes);

// The last message of the container whose length is one of the sizes. Damaged
// when the count exceeds ten, a length exceeds lengthLimit, or the table or any
// message reaches past the end of the file.
FoundMessage readContainerMessage(std::span<const std::uint8_t> file,
                                  std::span<const std::size_t> sizes, std::uint32_t lengthLimit);

// How a loader looks for its message.
struct MessageSearch {
    std::vector<std::size_t> sizes;
    std::int64_t plainFirst = 0, plainLast = -1;         // file lengths searched as plain
    std::int64_t containerFirst = 0, containerLast = -1; // file lengths read as a container
    std::uint32_t lengthLimit = 0xFFFFFFFFu;             // the longest length the loader holds
    bool containerWhenPlainFails = false;                // any length: container after plain
};

// Plain search for a length in the plain range; when that finds nothing, the
// container reading for a length in the container range (or always, when
// containerWhenPlainFails).
FoundMessage findMessage(std::span<const std::uint8_t> file, const MessageSearch& search);

} // namespace tw
