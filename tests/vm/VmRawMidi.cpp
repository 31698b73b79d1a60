#include "VmRawMidi.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

VmRawMidi::VmRawMidi(const std::string& name) {
    if (snd_rawmidi_open(&in_, &out_, name.c_str(), SND_RAWMIDI_NONBLOCK) < 0) {
        in_ = nullptr;
        out_ = nullptr;
        return;
    }
    // Bytes beyond the input buffer are dropped without a word to the sender,
    // and a reader under emulation can lag: take room for a whole bank.
    snd_rawmidi_params_t* params = nullptr;
    snd_rawmidi_params_alloca(&params);
    if (snd_rawmidi_params_current(in_, params) == 0 &&
        snd_rawmidi_params_set_buffer_size(in_, params, 128 * 1024) == 0)
        snd_rawmidi_params(in_, params);
    // The device hands events to a reader only once it has started reading:
    // start now, so nothing sent before the first read is lost.
    read(0);
}

VmRawMidi::~VmRawMidi() {
    if (in_ != nullptr)
        snd_rawmidi_close(in_);
    if (out_ != nullptr)
        snd_rawmidi_close(out_);
}

bool VmRawMidi::write(const std::vector<uint8_t>& bytes) {
    if (!ok())
        return false;
    constexpr size_t piece = 256;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = std::min(piece, bytes.size() - at);
        const ssize_t r = snd_rawmidi_write(out_, &bytes[at], n);
        if (r > 0) {
            at += static_cast<size_t>(r);
            // The device turns the bytes into events for its readers at once;
            // a reader's full queue would lose them, so give it time to read.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        if ((r == -EAGAIN || r == 0) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        std::fprintf(stderr, "raw MIDI write: %s at byte %zu\n", snd_strerror(static_cast<int>(r)),
                     at);
        return false;
    }
    return true;
}

std::vector<uint8_t> VmRawMidi::read(int timeoutMs) {
    std::vector<uint8_t> got;
    if (!ok())
        return got;
    pollfd fd{};
    if (snd_rawmidi_poll_descriptors(in_, &fd, 1) != 1)
        return got;
    if (poll(&fd, 1, timeoutMs) <= 0)
        return got;
    uint8_t buf[4096];
    for (;;) {
        const ssize_t r = snd_rawmidi_read(in_, buf, sizeof buf);
        if (r <= 0)
            break;
        got.insert(got.end(), buf, buf + r);
    }
    return got;
}

std::vector<uint8_t> VmRawMidi::readSysEx(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto start = std::find(pending_.begin(), pending_.end(), uint8_t{0xF0});
        const auto end = std::find(start, pending_.end(), uint8_t{0xF7});
        if (end != pending_.end()) {
            std::vector<uint8_t> message(start, end + 1);
            pending_.erase(pending_.begin(), end + 1);
            return message;
        }
        const std::vector<uint8_t> more = read(timeoutMs);
        if (more.empty())
            break;
        pending_.insert(pending_.end(), more.begin(), more.end());
    }
    std::fprintf(stderr, "raw MIDI: no whole SysEx (%zu bytes waiting)\n", pending_.size());
    return {};
}
