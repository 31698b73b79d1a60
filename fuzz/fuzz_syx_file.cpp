// A .syx file of any bytes: recognised by its length and taken by its kind's
// loader through the whole load life cycle. When the first byte has its top
// bit set, the rest is padded with zeros to a length inside one of the kinds'
// ranges, so that short inputs reach the bank and large-dump loaders too.
#include "OpenState.h"
#include "exchange/SysExFile.h"

#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tw::fuzz::rangeStarts;
    static tw::fuzz::OpenState state;
    state.cycle.setSavers(&state.savers);
    std::vector<std::uint8_t> file(data, data + size);
    if (size >= 2 && (data[0] & 0x80) != 0) {
        const std::size_t length = rangeStarts[data[0] % rangeStarts.size()] + data[1] % 201;
        file.assign(data + 2, data + size);
        file.resize(length, 0x00);
    }
    state.screen.currentScreen = size > 0 ? 1 + data[size - 1] % 5 : 1;
    tw::recogniseFileLength(static_cast<std::int64_t>(file.size()));
    state.opener.loadFile("fuzz.syx", std::span<const std::uint8_t>(file));
    return 0;
}
