/*
 * Builds SysEx dumps from the model's default values and turns saved dumps back into 8-bit bytes.
 * An image function lays out the data, the matching dump function passes it through dumpFile,
 * which packs it between a header and the end byte, and writeFile puts it on disk. unpackSevenBit
 * does its own decoding instead of calling the model's, so a packing error is not hidden by its
 * mirror image.
 */
#include "SysExFiles.h"

#include "../model/BuiltModel.h"
#include "model/DataBuffers.h"
#include "model/Packing.h"
#include "model/SysExCodec.h"

#include <fstream>
#include <iterator>

namespace tw::e2e {

namespace {

std::vector<std::uint8_t> dumpFile(std::vector<std::uint8_t> header,
                                   const std::vector<std::uint8_t>& image) {
    // packSevenBit fills a vector that already has its full size. A 576-byte image needs 83
    // leading bytes, 659 in all; six header bytes and F7 make 666.
    std::vector<std::uint8_t> midi(sevenBitLength(static_cast<int>(image.size())));
    packSevenBit(image, midi);
    header.insert(header.end(), midi.begin(), midi.end());
    header.push_back(0xF7);
    return header;
}

} // namespace

void PatchBytes::setName(const std::string& name) {
    const std::string padded = (name + std::string(16, ' ')).substr(0, 16);
    for (int i = 0; i < 16; ++i) {
        at(i + 1) = static_cast<std::uint8_t>(padded[static_cast<std::size_t>(i)]);
    }
}

std::vector<std::uint8_t> patchBankImage(const std::function<void(int, PatchBytes&)>& shape) {
    const test::BuiltModel& model = test::builtModel();
    PatchImage defaults{};
    PATCHtoDATA(model.tables, model.values.patchDefaults, defaults);
    std::vector<std::uint8_t> bank;
    bank.reserve(patchBankDataSize);
    for (int n = 0; n < patchesPerBank; ++n) {
        const std::size_t start = bank.size();
        bank.insert(bank.end(), defaults.begin() + 1, defaults.end());
        // The pointer leads into the bank's own storage, so it is good for this call of shape
        // only; shape must not keep it.
        PatchBytes patch{bank.data() + start};
        shape(n, patch);
    }
    return bank;
}

std::vector<std::uint8_t> bankDumpFile(const std::vector<std::uint8_t>& image,
                                       std::uint8_t bankByte) {
    return dumpFile({0xF0, 0x42, 0x30, 0x46, 0x4C, bankByte, 0x00, 0x00}, image);
}

std::vector<std::uint8_t> patternImage(int length) {
    const test::BuiltModel& model = test::builtModel();
    ArpImage image{};
    ARPtoDATA(model.tables, model.values.arpDefaults, image);
    std::vector<std::uint8_t> bytes(image.begin() + 1, image.end());
    auto at = [&](int byte) -> std::uint8_t& { return bytes[static_cast<std::size_t>(byte - 1)]; };
    const std::string name = "End to end      ";
    for (int i = 0; i < 16; ++i) {
        at(i + 1) = static_cast<std::uint8_t>(name[static_cast<std::size_t>(i)]);
    }
    at(30) = static_cast<std::uint8_t>(length); // Pattern Length
    // Step 1 has its tone bits in bytes 41 and 42, step 20 in bytes 155 and 156.
    for (int s = 1; s <= length; ++s) {
        at(s * 6 + 35) = 0; // Tone MSB: tones 8 and 9 off
        at(s * 6 + 36) = 1; // Tone LSB: tone 0 on
    }
    return bytes;
}

std::vector<std::uint8_t> patternDumpFile(const std::vector<std::uint8_t>& image) {
    return dumpFile({0xF0, 0x42, 0x30, 0x46, 0x6B, 0x00}, image);
}

std::vector<std::uint8_t> unpackSevenBit(const std::vector<std::uint8_t>& file, std::size_t offset,
                                         std::size_t size) {
    std::vector<std::uint8_t> image;
    std::size_t p = offset;
    while (image.size() < size && p < file.size()) {
        const std::uint8_t lead = file[p++];
        // Bit b of the leading byte becomes bit 7 of data byte b: a lead of 02h before 01h 05h
        // gives 01h 85h. The last group may be shorter than seven.
        for (int b = 0; b < 7 && image.size() < size && p < file.size(); ++b, ++p) {
            image.push_back(static_cast<std::uint8_t>(file[p] | (((lead >> b) & 1) << 7)));
        }
    }
    // A file that ends early still gives size bytes, the rest zero, so callers check the file's
    // length first.
    image.resize(size);
    return image;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tw::e2e
