// A bank map of any bytes: read by position into its 128 records or refused
// whole. A map that reads is written so that it reads back: its names with
// control characters as blanks, and the same text when it held none.
#include "exchange/FileNames.h"
#include "librarian/BankMaps.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = tw::parseBankMap(text);
    if (!records) {
        return 0;
    }
    // Records whose codes are the ones the program writes come back unchanged.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < records->size(); ++i) {
        names.push_back((*records)[i].name);
        char code[8];
        std::snprintf(code, sizeof code, "A%03zu", i);
        if ((*records)[i].code != code) {
            return 0;
        }
    }
    const std::string written = tw::formatBankMap(tw::kindBankA, names);
    const auto again = tw::parseBankMap(written);
    if (!again) {
        std::abort();
    }
    bool plain = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string blanked = tw::blankControlCharacters(names[i]);
        if ((*again)[i].name != blanked) {
            std::abort();
        }
        plain = plain && blanked == names[i];
    }
    if (plain && written != text) {
        std::abort();
    }
    return 0;
}
