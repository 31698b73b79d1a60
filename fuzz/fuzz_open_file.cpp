// Opening a .syx file from disk, as File > Open and the recent files do: the
// length check, the read and the loaders. The input is the file's start;
// when its first byte is 80h to BFh, the next three bytes choose the file's
// length (a sparse file: a hole of zeros after the input), from the kinds'
// ranges up to sizes far beyond any of them, which must be refused unread.
#include "OpenState.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The file of this run, in the temporary folder; removed after each input.
std::string fuzzFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/tonewright-fuzz-" +
           std::to_string(::getpid()) + ".syx";
}

std::int64_t chosenLength(const std::uint8_t* data, std::size_t size) {
    // 80h..BFh: never a SysEx file's first byte (F0h).
    if (size < 4 || (data[0] & 0xC0) != 0x80) {
        return -1;
    }
    const unsigned offset = data[2] | (data[3] << 8);
    switch (data[1] % 4) {
    case 0: // inside or just beside one of the kinds' ranges
        return static_cast<std::int64_t>(tw::fuzz::rangeStarts[data[0] % 12]) + offset % 402 - 100;
    case 1: // a little longer than the longest
        return 183139 + offset;
    case 2: // megabytes
        return static_cast<std::int64_t>(offset) << 10;
    default: // gigabytes
        return static_cast<std::int64_t>(offset % 64 + 1) << 30;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tw::fuzz::OpenState state;
    static const std::string path = fuzzFile();
    state.cycle.setSavers(&state.savers);
    const std::int64_t length = chosenLength(data, size);
    const std::uint8_t* contents = length >= 0 ? data + 4 : data;
    const std::size_t count = length >= 0 ? size - 4 : size;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        std::abort();
    }
    if (count > 0 && ::write(fd, contents, count) != static_cast<ssize_t>(count)) {
        std::abort();
    }
    if (length >= 0 && ::ftruncate(fd, std::max<std::int64_t>(length, 0)) != 0) {
        std::abort();
    }
    ::close(fd);
    state.screen.currentScreen = size > 0 ? 1 + data[size - 1] % 5 : 1;
    state.paths.recentFiles[1] = path;
    state.opener.openSysExFile(1);
    ::unlink(path.c_str());
    return 0;
}
