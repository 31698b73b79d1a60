#pragma once
// Sends queued messages on a thread of its own as a paced series of chunks:
// a SysEx message is cut into chunks of at most `chunkBytes`, and no more bytes
// leave per second than the pacing allows, so that a slow port or a receiver
// with a small input pool loses nothing. Each message's ticket is reported sent
// once all its chunks were written and drained; a failed write reports the
// failure and drops the rest of the queue.

#include "platform/midi/MidiBackend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace tw::midi {

// The time source of the pacing, replaced by a fake in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::steady_clock::time_point now() = 0;
    // Waits for the duration.
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;
};

class SteadyClock : public Clock {
public:
    std::chrono::steady_clock::time_point now() override {
        return std::chrono::steady_clock::now();
    }
    void sleepFor(std::chrono::nanoseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
};

struct Pacing {
    double bytesPerSecond = wireBytesPerSecond;
    std::size_t chunkBytes = 32;
};

// Where the chunks go: the transport's thin layer.
class ChunkWriter {
public:
    virtual ~ChunkWriter() = default;
    // One chunk of a message; `sysEx` when it belongs to a SysEx message
    // (otherwise it is a whole short message). False on failure, with `error`.
    virtual bool write(std::span<const std::uint8_t> chunk, bool sysEx, std::string& error) = 0;
    // Waits until everything written has been handed to the transport.
    virtual bool drain(std::string& error) = 0;
    // Asked before each message: a pacing for it when the writer knows better
    // now (what our own port is connected to may change at any time).
    virtual std::optional<Pacing> pacingNow() { return std::nullopt; }
};

// Credit-based pacing: bytes may leave once the elapsed time has earned them.
class RatePacer {
public:
    explicit RatePacer(double bytesPerSecond) : rate_(bytesPerSecond) {}
    // How long to wait, from `elapsedSinceStart`, before `bytes` more may leave.
    std::chrono::nanoseconds waitBefore(std::size_t bytes,
                                        std::chrono::nanoseconds elapsedSinceStart) const;
    // How many bytes have been earned, and not spent, by `elapsedSinceStart`.
    std::size_t allowance(std::chrono::nanoseconds elapsedSinceStart) const;
    void spend(std::size_t bytes) { spent_ += bytes; }
    void restart() { spent_ = 0; }

private:
    double rate_;
    std::uint64_t spent_ = 0;
};

// Splits `size` bytes into chunks of at most `chunk` bytes: the length of chunk i.
std::size_t chunkLength(std::size_t size, std::size_t chunk, std::size_t offset);

class PacedSender {
public:
    PacedSender(ChunkWriter& writer, OutputSink& sink, Pacing pacing, Clock& clock);
    ~PacedSender(); // stops and joins the thread
    PacedSender(const PacedSender&) = delete;
    PacedSender& operator=(const PacedSender&) = delete;

    void send(std::uint64_t ticket, Bytes message);
    // Drops what is queued and ends the message under way after its current chunk.
    void stop();

private:
    void run();

    ChunkWriter& writer_;
    OutputSink& sink_;
    Pacing pacing_;
    Clock& clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::uint64_t, Bytes>> queue_;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace tw::midi
