/*
 * Checks the conversion between 8-bit item images and the 7-bit form that MIDI dumps carry, then
 * the recognition of dump headers and two hex helpers. Seven image bytes become a leading byte,
 * which holds their high bits from bit 0 up, and seven bytes below 80h; a shorter last group still
 * gets a leading byte. Some tests pack and unpack plain vectors counted from 0, others fill a
 * DataBuffers, convert it by kind and look at positions counted from 1. Problems met while
 * unpacking do not stop it but go to a CheckLog, whose count and lines are compared.
 */
#include "model/SysExCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A repeatable spread of byte values with and without bit 7.
void fillPattern(std::span<std::uint8_t> bytes, std::uint32_t seed) {
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps without error, so the same seed gives the same bytes on every
        // run.
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the lowest bits of such a generator repeat after very
        // few steps; bit 0 would merely alternate.
        b = static_cast<std::uint8_t>(seed >> 16);
    }
}

TEST(SevenBit, LengthsOfEveryItemAndBank) {
    // n plus one leading byte per started group of seven.
    EXPECT_EQ(sevenBitLength(576), 659);
    // 208 bytes are 29 groups of seven and 5 bytes over, so 30 leading bytes are added.
    EXPECT_EQ(sevenBitLength(208), 238);
    EXPECT_EQ(sevenBitLength(256), 293);
    EXPECT_EQ(sevenBitLength(73728), 84261);
    EXPECT_EQ(sevenBitLength(3328), 3804);
    EXPECT_EQ(sevenBitLength(5120), 5852);
    // A bank dump is its header, the 7-bit data and F7.
    EXPECT_EQ(8 + patchBankMidiSize + 1, bankDumpSize);
    // The header length differs by dump: 8 bytes for a patch bank, 9 for a multi bank and 7 for
    // the arpeggio bank.
    EXPECT_EQ(9 + multiBankMidiSize + 1, multiBankDumpSize);
    EXPECT_EQ(7 + arpBankMidiSize + 1, arpBankDumpSize);
}

TEST(SevenBit, PacksAndUnpacksOneHandWorkedImage) {
    // Eight bytes make one full group and a second group of one byte, 55h, whose leading byte is
    // 00h because its high bit is clear.
    const Bytes image{0x80, 0x01, 0xFF, 0x7F, 0x00, 0x81, 0xFE, 0x55};
    // High bits of the first group at bits 0, 2, 5, 6: 01h + 04h + 20h + 40h.
    const Bytes expected{0x65, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x01, 0x7E, 0x00, 0x55};
    // The EEh filler makes any position that packing failed to write stand out in the comparison.
    Bytes out(10, 0xEE);
    EXPECT_EQ(packSevenBit(image, out), 10);
    EXPECT_EQ(out, expected);

    Bytes back(8, 0);
    CheckLog log;
    EXPECT_EQ(unpackSevenBit(expected, back, log), 8);
    EXPECT_EQ(back, image);
    EXPECT_EQ(log.checkMessageCount, 0);
}

TEST(SevenBit, PackingRefusesTooSmallAnOutput) {
    // Eight bytes need 10 positions, so 9 are one too few. The refusal must come before the first
    // write: the result is 0 and the filler is still whole.
    const Bytes image(8, 0x90);
    Bytes out(9, 0xEE);
    EXPECT_EQ(packSevenBit(image, out), 0);
    EXPECT_EQ(out, Bytes(9, 0xEE));
}

TEST(DataToMidi, FirstByteOfAPatch) {
    auto buffers = std::make_unique<DataBuffers>();
    // C1h is 41h with bit 7 set, so the group's leading byte at position 1 gets bit 0 and position
    // 2 gets 41h.
    buffers->patchData[1] = 0xC1;
    buffers->patchMidi[660] = 0xAB;
    EXPECT_EQ(DATAtoMIDI(*buffers, kindPatch), 659);
    EXPECT_EQ(buffers->patchMidi[1], 0x01);
    EXPECT_EQ(buffers->patchMidi[2], 0x41);
    EXPECT_EQ(buffers->patchMidi[660], 0xAB); // the F7 slot is the sender's

    CheckLog log;
    // Clearing the byte first proves that C1h comes back out of the MIDI buffer and was not simply
    // left there.
    buffers->patchData[1] = 0;
    EXPECT_EQ(MIDItoDATA(*buffers, kindPatch, log), 576);
    EXPECT_EQ(buffers->patchData[1], 0xC1);
    EXPECT_EQ(log.checkMessageCount, 0);
}

struct KindSizes {
    int kind;
    int imageBytes;
    // Counts the leading bytes but not the closing F7, so the MIDI buffer of a kind is one byte
    // longer than this.
    int midiBytes;
};

const KindSizes kindSizes[] = {
    {kindPatch, 576, 659},        {kindBankA, 73728, 84261},  {kindBankB, 73728, 84261},
    {kindMultiset, 208, 238},     {kindArpPattern, 256, 293}, {kindMultiBankA, 3328, 3804},
    {kindMultiBankB, 3328, 3804}, {kindArpBank, 5120, 5852},
};

TEST(DataToMidi, EveryKindRoundTripsAndLeavesTheF7Slot) {
    auto buffers = std::make_unique<DataBuffers>();
    // One DataBuffers serves every kind in turn; each round fills its own image and marks its own
    // F7 slot before converting.
    for (const KindSizes& k : kindSizes) {
        SCOPED_TRACE(k.kind);
        ASSERT_EQ(buffers->image(k.kind).size(), static_cast<std::size_t>(k.imageBytes));
        ASSERT_EQ(buffers->midiBuffer(k.kind).size(), static_cast<std::size_t>(k.midiBytes + 1));
        // Seeding with the kind number gives each kind a different pattern, so a conversion that
        // used another kind's buffer would not match.
        fillPattern(buffers->image(k.kind), static_cast<std::uint32_t>(k.kind));
        const Bytes original(buffers->image(k.kind).begin(), buffers->image(k.kind).end());
        buffers->midiBuffer(k.kind).back() = 0xAB;

        EXPECT_EQ(DATAtoMIDI(*buffers, k.kind), k.midiBytes);
        const auto midi = buffers->midiBuffer(k.kind);
        EXPECT_EQ(midi.back(), 0xAB);
        // A data byte of 80h or more would be read as a status byte in a MIDI stream, so none may
        // appear before the F7 slot.
        for (int p = 0; p < k.midiBytes; ++p) {
            ASSERT_LT(midi[static_cast<std::size_t>(p)], 0x80) << "position " << p + 1;
        }

        // The image is wiped so that the comparison below can succeed only with bytes decoded from
        // the MIDI buffer.
        std::fill(buffers->image(k.kind).begin(), buffers->image(k.kind).end(), 0);
        CheckLog log;
        EXPECT_EQ(MIDItoDATA(*buffers, k.kind, log), k.imageBytes);
        EXPECT_TRUE(std::equal(original.begin(), original.end(), buffers->image(k.kind).begin()));
        EXPECT_EQ(log.checkMessageCount, 0);
    }
}

TEST(DataToMidi, OtherKindsDoNothing) {
    auto buffers = std::make_unique<DataBuffers>();
    CheckLog log;
    EXPECT_EQ(DATAtoMIDI(*buffers, kindNone), 0);
    // A large dump is only ever decoded here: packing refuses the kind, while MIDItoDATA accepts
    // it.
    EXPECT_EQ(DATAtoMIDI(*buffers, kindLargeDump), 0);
    EXPECT_EQ(DATAtoMIDI(*buffers, 10), 0);
    EXPECT_EQ(MIDItoDATA(*buffers, kindNone, log), 0);
    EXPECT_EQ(MIDItoDATA(*buffers, 10, log), 0);
}

TEST(MidiToData, HighBitOnAByteThatHasItAlready) {
    auto buffers = std::make_unique<DataBuffers>();
    buffers->patchMidi[1] = 0x01;
    // The leading bit adds 128 to a byte that is already C1h, or 193. The sum 321 does not fit, so
    // the byte stays 193 and the log gets a line with both numbers.
    buffers->patchMidi[2] = 0xC1;
    CheckLog log;
    MIDItoDATA(*buffers, kindPatch, log);
    EXPECT_EQ(buffers->patchData[1], 0xC1);
    ASSERT_EQ(log.checkMessageCount, 1);
    EXPECT_EQ(log.checkMessages[1], "MIDI byte 2 high value 321 changed to 193");
}

TEST(MidiToData, HighBitPastTheEndOfAPatch) {
    auto buffers = std::make_unique<DataBuffers>();
    // The last group leads at 657 with data at 658 and 659; bit 2 points past them.
    buffers->patchMidi[657] = 0x07;
    // 659 positions are 82 groups of eight and a rest of three. The 82 full groups give 574 image
    // bytes, so these two land at 575 and 576, and bits 0 and 1 raise them to 81h and 82h.
    buffers->patchMidi[658] = 0x01;
    buffers->patchMidi[659] = 0x02;
    CheckLog log;
    MIDItoDATA(*buffers, kindPatch, log);
    EXPECT_EQ(buffers->patchData[575], 0x81);
    EXPECT_EQ(buffers->patchData[576], 0x82);
    ASSERT_EQ(log.checkMessageCount, 1);
    EXPECT_EQ(log.checkMessages[1], "MIDI byte 660 hiBits present (ignored)");
}

TEST(MidiToData, QuietCasesAndTheLogIsNotReset) {
    auto buffers = std::make_unique<DataBuffers>();
    buffers->multiMidi[1] = 0x80; // bit 7 of a leading byte carries nothing
    buffers->multiMidi[2] = 0x05;
    buffers->multiMidi[3] = 0x90; // high already, leading bit clear: copied as it is
    buffers->multiMidi[9] = 0x02; // second group: bit 1 for position 11
    buffers->multiMidi[11] = 0x85;
    CheckLog log;
    // A line recorded beforehand shows that decoding appends to the log; a caller that wants a
    // fresh count has to start with a fresh log.
    log.record("earlier line");
    MIDItoDATA(*buffers, kindMultiset, log);
    EXPECT_EQ(buffers->multiData[1], 0x05);
    EXPECT_EQ(buffers->multiData[2], 0x90);
    // Position 11 is the second data byte of the second group, so it follows the seven bytes of
    // the first group as image byte 9. 85h is 133, and with 128 added the log shows 261.
    EXPECT_EQ(buffers->multiData[9], 0x85);
    ASSERT_EQ(log.checkMessageCount, 2);
    EXPECT_EQ(log.checkMessages[1], "earlier line");
    EXPECT_EQ(log.checkMessages[2], "MIDI byte 11 high value 261 changed to 133");
}

TEST(MidiToData, AllDataDumpFullOfHighBitsCountsEveryProblem) {
    auto buffers = std::make_unique<DataBuffers>();
    // An "All Data" dump: 182939 bytes less a 7-byte header is 182932 with F7,
    // so 182931 data bytes: 22866 full groups and a last one of a lead and two.
    buffers->miscMidiLength = 182932;
    // Position 0 is not used and the end is exclusive, so positions 1 to 182931 are filled and the
    // F7 position is left alone.
    std::fill(buffers->miscMidi.begin() + 1, buffers->miscMidi.begin() + 182932, 0xFF);
    CheckLog log;
    EXPECT_EQ(MIDItoDATA(*buffers, kindLargeDump, log), 22866 * 7 + 2);
    // Seven problems a group: 22866 * 7, then two high values and five bits past the end.
    EXPECT_EQ(log.checkMessageCount, 22866 * 7 + 7);
    // The count goes on past 100 but only the first 100 lines are kept, so the count must not be
    // used as an index into the lines.
    EXPECT_EQ(log.keptCount(), 100);
    EXPECT_EQ(log.checkMessages[1], "MIDI byte 2 high value 383 changed to 255");
    // Line 100 is the second problem of group 15, which leads at position 113.
    EXPECT_EQ(log.checkMessages[100], "MIDI byte 115 high value 383 changed to 255");
    EXPECT_EQ(buffers->miscData[1], 0xFF);
    EXPECT_EQ(buffers->miscData[160064], 0xFF);
    // The byte after the last decoded one keeps its zero, since bits that point past the end write
    // nothing.
    EXPECT_EQ(buffers->miscData[160065], 0x00);
}

TEST(MidiToData, AllProgramDumpFillsTwoBanks) {
    auto buffers = std::make_unique<DataBuffers>();
    // 168531 less an 8-byte header: 168523 with F7.
    buffers->miscMidiLength = 168523;
    CheckLog log;
    EXPECT_EQ(MIDItoDATA(*buffers, kindLargeDump, log), 2 * 73728);
}

TEST(MidiToData, ALargeDumpLengthBeyondTheBufferStaysInside) {
    auto buffers = std::make_unique<DataBuffers>();
    CheckLog log;
    // Whatever the length claims, only the buffer's 184000 positions are read:
    // 23000 groups of eight give 161000 bytes.
    buffers->miscMidiLength = 1 << 30;
    EXPECT_EQ(MIDItoDATA(*buffers, kindLargeDump, log), 161000);
    // A negative length counts as an empty dump, just as zero does.
    buffers->miscMidiLength = -5;
    EXPECT_EQ(MIDItoDATA(*buffers, kindLargeDump, log), 0);
    buffers->miscMidiLength = 0;
    EXPECT_EQ(MIDItoDATA(*buffers, kindLargeDump, log), 0);
}

TEST(SevenBit, UnpackingWritesOnlyInsideItsTarget) {
    const Bytes midi{0x7F, 1, 2, 3, 4, 5, 6, 7, 0x7F, 8, 9, 10, 11, 12, 13, 14};
    Bytes image(12, 0xEE);
    CheckLog log;
    // The target is the middle ten bytes of the twelve, so image[0] and image[11] act as guards on
    // both sides.
    const std::span<std::uint8_t> target(image.data() + 1, 10);
    EXPECT_EQ(unpackSevenBit(midi, target, log), 10);
    EXPECT_EQ(image[0], 0xEE);
    EXPECT_EQ(image[1], 0x81);
    // The tenth data byte is 10, and its leading bit makes it 8Ah. The last four of the 14 bytes
    // do not fit and are dropped without a log line.
    EXPECT_EQ(image[10], 0x8A);
    EXPECT_EQ(image[11], 0xEE);
    EXPECT_EQ(log.checkMessageCount, 0);
}

TEST(SevenBit, ALeadingByteWithNothingAfterIt) {
    // Two whole groups and a lone leading byte at position 17 whose bit 0
    // points at position 18, past the end.
    Bytes midi(17, 0x00);
    // Bit 6 belongs to the seventh data byte of the group, so 11h at midi[7] becomes 91h in
    // image[6].
    midi[0] = 0x40;
    midi[7] = 0x11;
    midi[8] = 0x01;
    midi[9] = 0x22;
    midi[16] = 0x01;
    Bytes image(16, 0xEE);
    CheckLog log;
    // The lone leading byte yields no image byte, so the count stays at two groups of seven and
    // image[14] keeps its filler.
    EXPECT_EQ(unpackSevenBit(midi, image, log), 14);
    EXPECT_EQ(image[6], 0x91);
    EXPECT_EQ(image[7], 0xA2);
    EXPECT_EQ(image[13], 0x00);
    EXPECT_EQ(image[14], 0xEE);
    EXPECT_EQ(image[15], 0xEE);
    ASSERT_EQ(log.checkMessageCount, 1);
    EXPECT_EQ(log.checkMessages[1], "MIDI byte 18 hiBits present (ignored)");
}

TEST(SysExHeader, EveryFunctionCode) {
    const std::map<int, DumpKind> known{
        {0x40, dumpPatch}, {0x49, dumpSingleMulti},  {0x4C, dumpAllProgram},  {0x4D, dumpAllMulti},
        {0x50, dumpAllZ1}, {0x51, dumpGlobalOrMidi}, {0x69, dumpArpeggiator}, {0x6B, dumpSingleArp},
    };
    for (int code = 0; code < 256; ++code) {
        const Bytes header{0xF0, 0x42, 0x37, 0x46, static_cast<std::uint8_t>(code)};
        const auto found = known.find(code);
        // With the first four bytes right, a function code that is not in the map gives dumpNonZ1,
        // which is a different answer from dumpNotRecognised for a wrong prefix.
        EXPECT_EQ(checkSysExHeader(header), found == known.end() ? dumpNonZ1 : found->second)
            << "code " << code;
    }
}

TEST(SysExHeader, ForeignOrShortHeaders) {
    struct Case {
        Bytes header;
        DumpKind kind;
    };
    // The third byte may be anything from 30h to 3Fh, shown by its two ends and by 2Fh and 40h
    // just outside. Fewer than five bytes are not recognised, and bytes after the fifth are
    // ignored.
    const Case cases[] = {
        {{0xF0, 0x42, 0x30, 0x46, 0x4E}, dumpNonZ1},
        {{0xF0, 0x42, 0x30, 0x46, 0x40}, dumpPatch},
        {{0xF0, 0x42, 0x3F, 0x46, 0x40}, dumpPatch},
        {{0xF0, 0x42, 0x40, 0x46, 0x40}, dumpNotRecognised},
        {{0xF0, 0x42, 0x2F, 0x46, 0x40}, dumpNotRecognised},
        {{0xF7, 0x42, 0x30, 0x46, 0x40}, dumpNotRecognised},
        {{0xF0, 0x41, 0x30, 0x46, 0x40}, dumpNotRecognised},
        {{0xF0, 0x42, 0x30, 0x45, 0x40}, dumpNotRecognised},
        {{0xF0, 0x42, 0x30, 0x46}, dumpNotRecognised},
        {{}, dumpNotRecognised},
        {{0xF0, 0x42, 0x30, 0x46, 0x4C, 0x00, 0x01}, dumpAllProgram},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkSysExHeader(c.header), c.kind) << ::testing::PrintToString(c.header);
    }
}

TEST(Hex, ByteToHex) {
    EXPECT_EQ(byteToHex(0), "00");
    EXPECT_EQ(byteToHex(10), "0A");
    EXPECT_EQ(byteToHex(16), "10");
    EXPECT_EQ(byteToHex(0xA5), "A5");
    EXPECT_EQ(byteToHex(255), "FF");
}

TEST(Hex, LowByteFirstToInteger) {
    // The first pair is the low byte: 2Eh + 256 * 49h = 46 + 18688 = 18734.
    EXPECT_EQ(hexLSBMSBtoInteger("2E49"), 18734);
    EXPECT_EQ(hexLSBMSBtoInteger("9BCA"), 51867);
    EXPECT_EQ(hexLSBMSBtoInteger("9bca"), 51867);
    EXPECT_EQ(hexLSBMSBtoInteger("FFFF"), 65535);
    EXPECT_EQ(hexLSBMSBtoInteger("0000"), 0);
    // A file's byte pair b1 b2 reads as b1 + 256 * b2.
    EXPECT_EQ(hexLSBMSBtoInteger(byteToHex(0x34) + byteToHex(0x82)), 0x34 + 256 * 0x82);
    // Exactly four hex digits are required, so a leading space is refused even though it makes up
    // the length. The empty result keeps bad text apart from a valid 0.
    for (const char* bad : {"", "123", "12345", "12G4", " 123"}) {
        EXPECT_EQ(hexLSBMSBtoInteger(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace tw
