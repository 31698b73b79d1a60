// A single-patch file of any bytes as the import reads it: the patch message
// found in a plain or container file, then unpacked into a patch record. When
// the first byte has its top bit set, the rest is padded with zeros to a
// length of the import's range, so that short inputs reach the container
// reading too.
#include "librarian/ImportExtract.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    if (size >= 2 && (data[0] & 0x80) != 0) {
        file.assign(data + 2, data + size);
        file.resize(static_cast<std::size_t>(tw::firstPatchFileLength) + data[1] % 201, 0x00);
    }
    tw::PatchBlock found = tw::findPatchBlock(std::span<const std::uint8_t>(file));
    if (found.found) {
        tw::PatchImage record{};
        tw::unpackPatchBlock(found.block, record);
    }
    return 0;
}
