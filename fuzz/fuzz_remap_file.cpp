// A remap file of any bytes: 256 entries of -1..255 or refused whole.
#include "librarian/BankMaps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto table =
        tw::parseRemapFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!table) {
        return 0;
    }
    for (const int entry : *table) {
        if (entry < -1 || entry > 255) {
            std::abort();
        }
    }
    if (tw::parseRemapFile(tw::formatRemapFile(*table)) != table) {
        std::abort();
    }
    // The table indexes multisets' references and the view's inverse.
    tw::MultiImage image{};
    tw::remapMultisetImage(image, *table);
    return 0;
}
