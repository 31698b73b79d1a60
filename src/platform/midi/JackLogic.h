#pragma once
// The JACK backend's sending, apart from libjack so that it is tested without
// a server: queued messages are written into the port buffer of successive
// process cycles as events of a bounded size, and no cycle takes more than its
// budget, so that no port buffer overflows and a physical port gets no more
// than the MIDI wire carries.

#include "platform/midi/MidiBackend.h"
#include "platform/midi/PacedSender.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace tw::midi::jack {

struct CyclePacing {
    bool wireSpeed = false;         // a physical port: 3,125 bytes per second
    std::size_t maxEvent = 1024;    // bytes per event
    std::size_t maxPerCycle = 8192; // bytes per cycle toward a software port
};

CyclePacing pacingFor(bool hardware);

class CycleSender {
public:
    using Write = std::function<bool(std::span<const std::uint8_t> event)>;

    explicit CycleSender(CyclePacing pacing) : pacing_(pacing), pacer_(wireBytesPerSecond) {}

    // From any thread. `pacing` replaces the sender's own for this message.
    void push(std::uint64_t ticket, Bytes message,
              std::optional<CyclePacing> pacing = std::nullopt);
    void clear();
    bool idle();

    // From the process callback: `frames` of this cycle at `sampleRate`, `space`
    // the largest event the port buffer takes now. Writes what the cycle's
    // budget allows through `write` (false: the buffer is full) and adds the
    // tickets of the messages whose last byte was written to `done`. When the
    // queue is locked by another thread the cycle is left out.
    void cycle(std::uint32_t frames, std::uint32_t sampleRate, std::size_t space,
               const Write& write, std::vector<std::uint64_t>& done);

private:
    CyclePacing pacing_;
    std::mutex mutex_;
    struct Item {
        std::uint64_t ticket;
        Bytes message;
        CyclePacing pacing;
    };
    std::deque<Item> queue_;
    std::size_t offset_ = 0;
    RatePacer pacer_;
    std::uint64_t framesSinceStart_ = 0;
};

} // namespace tw::midi::jack
