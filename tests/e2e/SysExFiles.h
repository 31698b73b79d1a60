#pragma once
// The files the end-to-end paths open, made from the model as the instrument
// would dump them, and a reader of the files the program saves that unpacks
// the 7-bit form by its own rule.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tw::e2e {

// One patch's 576 bytes, numbered from 1 as the parameter table numbers them.
struct PatchBytes {
    std::uint8_t* first;
    std::uint8_t& at(int byte) { return first[byte - 1]; }
    void setName(const std::string& name);
};

// 128 patches made from the default values, each then shaped by `shape`.
std::vector<std::uint8_t> patchBankImage(const std::function<void(int, PatchBytes&)>& shape);
// A bank dump: bankByte 10h for bank A, 11h for bank B.
std::vector<std::uint8_t> bankDumpFile(const std::vector<std::uint8_t>& image,
                                       std::uint8_t bankByte);

// A pattern made from the default values, `length` steps long, each step
// playing tone 0.
std::vector<std::uint8_t> patternImage(int length);
std::vector<std::uint8_t> patternDumpFile(const std::vector<std::uint8_t>& image);

// The 8-bit image of the 7-bit data that start at `offset` in a dump: groups
// of a leading byte, whose bit b is bit 7 of the group's byte b + 1, and up
// to seven bytes.
std::vector<std::uint8_t> unpackSevenBit(const std::vector<std::uint8_t>& file, std::size_t offset,
                                         std::size_t size);

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

} // namespace tw::e2e
