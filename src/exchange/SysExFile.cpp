/*
 * Sorts dump files by their length alone and locates a message of a wanted size inside them,
 * without copying or changing any bytes. findMessage picks the method: by file length it runs the
 * plain scan, then the container reading if the scan found nothing. Both answer with an outcome,
 * an offset into the same span, counted from 0, and a size. Nothing is kept between calls.
 */
#include "exchange/SysExFile.h"

#include "model/SysExCodec.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tw {

namespace {

struct LengthRange {
    std::int64_t first;
    std::int64_t last;
    SysExFileKind kind;
};

// Each kind from its message size up to 200 bytes more, tested in this order;
// the multiset's second range and the pattern's are narrower.
constexpr std::array<LengthRange, 12> lengthRanges{{
    {182939, 183139, SysExFileKind::allData},
    {168531, 168731, SysExFileKind::allProgram},
    {84270, 84470, SysExFileKind::patchBank},
    {666, 866, SysExFileKind::patch},
    {7617, 7817, SysExFileKind::allMulti},
    {3814, 4014, SysExFileKind::multiBank},
    {245, 297, SysExFileKind::multiset},
    {365, 448, SysExFileKind::multiset},
    {5860, 6060, SysExFileKind::arpBank},
    {300, 364, SysExFileKind::arpPattern},
    {483, 663, SysExFileKind::globalOrMidi},
    {966, 1166, SysExFileKind::globalAndMidi},
}};

bool sought(std::span<const std::size_t> sizes, std::size_t size) {
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

bool within(std::int64_t value, std::int64_t first, std::int64_t last) {
    return value >= first && value <= last;
}

// A 16-bit little-endian number of the container table, read as its two bytes
// in hexadecimal and converted back, as the table has always been read.
std::optional<std::uint32_t> read16(std::span<const std::uint8_t> file, std::size_t at) {
    if (at + 2 > file.size()) {
        return std::nullopt;
    }
    auto value = hexLSBMSBtoInteger(byteToHex(file[at]) + byteToHex(file[at + 1]));
    if (!value) {
        return std::nullopt;
    }
    return *value;
}

} // namespace

// Lengths in the gaps match nothing: 297 is a multiset and 300 an arpPattern, but 298 and 299 give
// notRecognised. The ranges do not overlap, so their order would matter only if one were widened.
SysExFileKind recogniseFileLength(std::int64_t length) {
    for (const LengthRange& range : lengthRanges) {
        if (within(length, range.first, range.last)) {
            return range.kind;
        }
    }
    return SysExFileKind::notRecognised;
}

FoundMessage findPlainMessage(std::span<const std::uint8_t> file,
                              std::span<const std::size_t> sizes) {
    // Positions count from 1; 0 means "not seen yet".
    std::size_t lastF0 = 0;
    std::size_t lastF7 = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const std::size_t position = i + 1;
        if (file[i] == 0xF0) {
            lastF0 = position;
        } else if (file[i] == 0xF7) {
            lastF7 = position;
        }
        // An F7 older than the latest F0 belongs to something earlier, so nothing is measured
        // until a newer F7 turns up. This also keeps the unsigned subtraction below from wrapping.
        if (lastF0 == 0 || lastF7 < lastF0) {
            continue;
        }
        // Both ends count: F0 at offset 10 and F7 at offset 675 are positions 11 and 676, a span
        // of 666.
        const std::size_t span = lastF7 - lastF0 + 1;
        if (sought(sizes, span)) {
            return {FindOutcome::found, lastF0 - 1, span};
        }
    }
    return {};
}

FoundMessage readContainerMessage(std::span<const std::uint8_t> file,
                                  std::span<const std::size_t> sizes, std::uint32_t lengthLimit) {
    const FoundMessage damaged{FindOutcome::damaged, 0, 0};
    const auto count = read16(file, containerHeaderSize);
    if (!count || *count > containerMaxMessages) {
        return damaged;
    }
    std::size_t at = containerHeaderSize + 2;
    std::array<std::uint32_t, containerMaxMessages> lengths{};
    for (std::uint32_t n = 0; n < *count; ++n) {
        const auto low = read16(file, at);
        const auto high = read16(file, at + 2);
        if (!low || !high) {
            return damaged;
        }
        // The low half comes first in the file: low 18734 and high 1 make 65536 + 18734 = 84270.
        lengths[n] = *high * 65536u + *low;
        if (lengths[n] > lengthLimit) {
            return damaged;
        }
        at += 4;
    }
    // The table is behind us and at points to the first message: with two entries, 114 + 2 + 8 =
    // 124.
    FoundMessage found;
    for (std::uint32_t n = 0; n < *count; ++n) {
        // Comparing with the bytes left cannot wrap, because the table reads and this test keep at
        // within the file.
        if (lengths[n] > file.size() - at) {
            return damaged;
        }
        if (sought(sizes, lengths[n])) {
            // A later message of a sought size replaces an earlier one.
            found = {FindOutcome::found, at, lengths[n]};
        }
        at += lengths[n];
    }
    return found;
}

FoundMessage findMessage(std::span<const std::uint8_t> file, const MessageSearch& search) {
    const auto length = static_cast<std::int64_t>(file.size());
    FoundMessage found;
    // The default ranges run from 0 to -1 and hold no length, so a search left at its defaults
    // tries neither method.
    if (search.containerWhenPlainFails || within(length, search.plainFirst, search.plainLast)) {
        found = findPlainMessage(file, search.sizes);
    }
    if (found.outcome == FindOutcome::notFound &&
        (search.containerWhenPlainFails ||
         within(length, search.containerFirst, search.containerLast))) {
        found = readContainerMessage(file, search.sizes, search.lengthLimit);
    }
    return found;
}

} // namespace tw
