// The line and field reader of the settings and value files, on any bytes.
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    tw::TextReader lines(text);
    while (!lines.atEnd()) {
        lines.readLine();
    }
    tw::TextReader fields(text);
    int guard = 0;
    while (!fields.atEnd() && guard++ < 1000000) {
        std::string f = fields.readField();
        tw::parseLeadingInteger(f);
    }
    return 0;
}
