/*
 * Checks how SysEx files are recognised by their length and how a message of a sought size is
 * found in them, with files built in memory. framed makes a single message, and container puts
 * messages behind a header, a count and a table of lengths. The searches answer with an outcome,
 * an offset and a size, and keep a damaged container apart from one that merely lacks the message.
 * findMessage stands above both searches and picks one by the file's length, or tries the
 * container after the plain search fails.
 */
#include "exchange/SysExFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A framed message of n bytes: F0, n - 2 bytes of fill, F7.
Bytes framed(std::size_t n, std::uint8_t fill = 0x11) {
    // n must be at least 2 to hold both marks; with 0, front() and back() would be undefined.
    Bytes m(n, fill);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
}

void append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Low byte first: 300 (12Ch) is stored as 2C 01. Higher bits are dropped, so a 32-bit length takes
// two calls.
void put16(Bytes& to, std::uint32_t v) {
    to.push_back(static_cast<std::uint8_t>(v & 0xFF));
    to.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// A container: 114 header bytes, the count, the lengths, then the messages.
Bytes container(const std::vector<Bytes>& messages, std::uint32_t count,
                const std::vector<std::uint32_t>& lengths) {
    // Count and lengths are written as given and not compared with the messages, which lets a test
    // build a table that contradicts its file.
    Bytes file(containerHeaderSize, 0x20);
    put16(file, count);
    for (std::uint32_t length : lengths) {
        // The low half goes first: 245 + 65536 is written as F5 00 01 00.
        put16(file, length & 0xFFFF);
        put16(file, length >> 16);
    }
    for (const Bytes& m : messages) {
        append(file, m);
    }
    return file;
}

Bytes container(const std::vector<Bytes>& messages) {
    std::vector<std::uint32_t> lengths;
    for (const Bytes& m : messages) {
        // Takes the lengths from the messages themselves, so this form builds a consistent
        // container.
        lengths.push_back(static_cast<std::uint32_t>(m.size()));
    }
    return container(messages, static_cast<std::uint32_t>(messages.size()), lengths);
}

const std::vector<std::size_t> patchSizes{666, 668};
const std::vector<std::size_t> multiSizes{245, 248};

TEST(SysExFileTest, LengthsAreRecognisedAtTheEdgesOfEveryRange) {
    using K = SysExFileKind;
    struct Case {
        std::int64_t length;
        K kind;
    };
    // Each range is tried at both ends and one step outside. The multiset has two ranges, 245 to
    // 297 and 365 to 448, with the pattern's 300 to 364 between them; 298 and 299 belong to
    // neither.
    const Case cases[] = {
        {-1, K::notRecognised},    {0, K::notRecognised},      {244, K::notRecognised},
        {245, K::multiset},        {297, K::multiset},         {298, K::notRecognised},
        {299, K::notRecognised},   {300, K::arpPattern},       {364, K::arpPattern},
        {365, K::multiset},        {448, K::multiset},         {449, K::notRecognised},
        {482, K::notRecognised},   {483, K::globalOrMidi},     {663, K::globalOrMidi},
        {664, K::notRecognised},   {665, K::notRecognised},    {666, K::patch},
        {866, K::patch},           {867, K::notRecognised},    {965, K::notRecognised},
        {966, K::globalAndMidi},   {1166, K::globalAndMidi},   {1167, K::notRecognised},
        {3813, K::notRecognised},  {3814, K::multiBank},       {4014, K::multiBank},
        {4015, K::notRecognised},  {5859, K::notRecognised},   {5860, K::arpBank},
        {6060, K::arpBank},        {6061, K::notRecognised},   {7616, K::notRecognised},
        {7617, K::allMulti},       {7817, K::allMulti},        {7818, K::notRecognised},
        {84269, K::notRecognised}, {84270, K::patchBank},      {84470, K::patchBank},
        {84471, K::notRecognised}, {168530, K::notRecognised}, {168531, K::allProgram},
        {168731, K::allProgram},   {168732, K::notRecognised}, {182938, K::notRecognised},
        {182939, K::allData},      {183139, K::allData},       {183140, K::notRecognised},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recogniseFileLength(c.length), c.kind) << c.length;
    }
}

TEST(SysExFileTest, PlainSearchFindsTheSpanOfASoughtSizeAnywhere) {
    struct Case {
        const char* what;
        Bytes file;
        FindOutcome outcome;
        std::size_t offset;
        std::size_t size;
    };
    Bytes padded(32, 0x00);
    append(padded, framed(668));
    Bytes trailing = framed(666);
    append(trailing, Bytes(34, 0x7F));
    // A 300-byte message of another size comes first and is passed over.
    Bytes otherFirst = framed(300);
    append(otherFirst, framed(666));
    // A second F0 before the F7 starts the span again.
    Bytes restarted{0xF0, 0x01, 0x02};
    // Measured from the second F0 the span is 666 bytes at offset 3; from the first it would be
    // 669 and match no sought size.
    append(restarted, framed(666));
    // An F7 where a message of the size would end, without an F0 before it.
    Bytes noStart(700, 0x00);
    // Index 665 is the 666th byte, so a search that only counted bytes up to F7 would wrongly
    // accept this file.
    noStart[665] = 0xF7;
    const Case cases[] = {
        {"whole file", framed(666), FindOutcome::found, 0, 666},
        {"bytes before", padded, FindOutcome::found, 32, 668},
        {"bytes after", trailing, FindOutcome::found, 0, 666},
        {"other size first", otherFirst, FindOutcome::found, 300, 666},
        {"second F0", restarted, FindOutcome::found, 3, 666},
        {"no F0", noStart, FindOutcome::notFound, 0, 0},
        {"too short", framed(665), FindOutcome::notFound, 0, 0},
        {"empty", Bytes{}, FindOutcome::notFound, 0, 0},
    };
    for (const Case& c : cases) {
        const FoundMessage found = findPlainMessage(c.file, patchSizes);
        EXPECT_EQ(found.outcome, c.outcome) << c.what;
        // Offset and size are compared only for a hit, so the zeros in the other rows are not a
        // promise about a failed search.
        if (c.outcome == FindOutcome::found) {
            EXPECT_EQ(found.offset, c.offset) << c.what;
            EXPECT_EQ(found.size, c.size) << c.what;
        }
    }
}

TEST(SysExFileTest, ContainerGivesTheLastMessageOfASoughtSize) {
    // 114 + 2 + 2 * 4 = 124 bytes before the messages.
    const Bytes twoMessages = container({framed(30), framed(245)});
    ASSERT_EQ(twoMessages.size(), 399u); // in the multiset's container lengths
    FoundMessage found = readContainerMessage(twoMessages, multiSizes, 32767);
    EXPECT_EQ(found.outcome, FindOutcome::found);
    EXPECT_EQ(found.offset, 124u + 30u);
    EXPECT_EQ(found.size, 245u);

    const Bytes lastWins = container({framed(248, 0x01), framed(10), framed(245, 0x02)});
    // The 248-byte message is of a sought size too, but the later one wins. Three lengths take 12
    // bytes, so the messages start at 128 and the last at 128 + 248 + 10 = 386.
    found = readContainerMessage(lastWins, multiSizes, 32767);
    EXPECT_EQ(found.outcome, FindOutcome::found);
    EXPECT_EQ(found.offset, 114u + 2u + 12u + 248u + 10u);
    EXPECT_EQ(found.size, 245u);

    // Ten messages are the most a container holds.
    std::vector<Bytes> ten(9, framed(3));
    ten.push_back(framed(245));
    found = readContainerMessage(container(ten), multiSizes, 32767);
    EXPECT_EQ(found.outcome, FindOutcome::found);
    EXPECT_EQ(found.size, 245u);

    // Nothing of a sought size, and an empty table.
    EXPECT_EQ(readContainerMessage(container({framed(30)}), multiSizes, 32767).outcome,
              FindOutcome::notFound);
    // An empty table is a valid container without a match, hence notFound and not damaged.
    EXPECT_EQ(readContainerMessage(container({}), multiSizes, 32767).outcome,
              FindOutcome::notFound);
}

TEST(SysExFileTest, DamagedContainersAreRefused) {
    struct Case {
        const char* what;
        Bytes file;
        std::uint32_t limit;
    };
    std::vector<Bytes> eleven(10, framed(3));
    eleven.push_back(framed(245));
    Bytes tableCut = container({}, 10, {});
    // Ten lengths need 40 bytes and would end at 156, but the file stops at 130.
    tableCut.resize(130, 0x00); // room for 3.5 lengths of the ten
    // The row with 65536 lifts the limit, so only the check against the file's end can refuse it;
    // reading just the low half would give a plausible 245. In the row after it the first message
    // is intact, yet one bad entry spoils the whole container. The 115-byte file has room for only
    // half of the count.
    const Case cases[] = {
        {"eleven messages", container(eleven), 32767},
        {"length above the limit", container({framed(245)}, 1, {40000}), 32767},
        {"length beyond the file", container({framed(245)}, 1, {246}), 32767},
        {"high half beyond the file", container({framed(245)}, 1, {245 + 65536}), 0xFFFFFFFF},
        {"later message beyond the file", container({framed(245)}, 2, {245, 5}), 32767},
        {"table beyond the file", tableCut, 32767},
        {"no count", Bytes(115, 0x00), 32767},
        {"empty", Bytes{}, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readContainerMessage(c.file, multiSizes, c.limit).outcome, FindOutcome::damaged)
            << c.what;
    }
}

TEST(SysExFileTest, EachLengthRangeIsSearchedItsOwnWay) {
    // One patch in a container takes at least 114 + 2 + 4 + 666 = 786 bytes, which is why the
    // plain range ends at 785 and the container range starts right after it.
    MessageSearch patch;
    patch.sizes = patchSizes;
    patch.plainFirst = 666;
    patch.plainLast = 785;
    patch.containerFirst = 786;
    patch.containerLast = 866;
    // A plain 785-byte file is searched; an 800-byte one is read as a
    // container, whose count (bytes 114 and 115, here message bytes 11 11h)
    // is far above ten.
    Bytes plain = framed(666);
    plain.resize(785, 0x00);
    EXPECT_EQ(findMessage(plain, patch).outcome, FindOutcome::found);
    Bytes notContainer = framed(666);
    // The file starts with a good patch, but at 800 bytes the plain search is not tried. The count
    // reads as 1111h, or 4369, so the outcome is damaged.
    notContainer.resize(800, 0x00);
    EXPECT_EQ(findMessage(notContainer, patch).outcome, FindOutcome::damaged);
    const Bytes inContainer = container({framed(666)});
    ASSERT_EQ(inContainer.size(), 786u);
    EXPECT_EQ(findMessage(inContainer, patch).outcome, FindOutcome::found);

    // The large dumps try the container whenever the plain search fails.
    MessageSearch misc;
    misc.sizes = {483};
    misc.containerWhenPlainFails = true;
    Bytes wrapped = container({framed(483)});
    FoundMessage found = findMessage(wrapped, misc);
    EXPECT_EQ(found.outcome, FindOutcome::found);
    // The header, the count and one length come first: 114 + 2 + 4 = 120.
    EXPECT_EQ(found.offset, 120u);
}

} // namespace
} // namespace tw
