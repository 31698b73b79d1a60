/*
 * Callers queue messages under a mutex, and one worker thread takes them out in order, waits until
 * the byte rate has earned each chunk, and writes it. stop() and the destructor raise a generation
 * counter, which the worker compares before each write with the value it read when it took the
 * message. The pacer lives on the worker's stack and needs no lock.
 */
#include "platform/midi/PacedSender.h"

#include <algorithm>

namespace tw::midi {

std::chrono::nanoseconds RatePacer::waitBefore(std::size_t bytes,
                                               std::chrono::nanoseconds elapsed) const {
    // At 1000 bytes per second with 100 spent, 50 more are earned at 0.15 s; asked at 0.1 s, the
    // wait is 50 ms.
    const double earnedAt = static_cast<double>(spent_ + bytes) / rate_; // seconds
    const double now = std::chrono::duration<double>(elapsed).count();
    if (earnedAt <= now) {
        return std::chrono::nanoseconds(0);
    }
    return std::chrono::nanoseconds(static_cast<std::int64_t>((earnedAt - now) * 1e9));
}

std::size_t RatePacer::allowance(std::chrono::nanoseconds elapsed) const {
    const double earned = rate_ * std::chrono::duration<double>(elapsed).count();
    const auto whole = static_cast<std::uint64_t>(earned);
    return whole > spent_ ? static_cast<std::size_t>(whole - spent_) : 0;
}

std::size_t chunkLength(std::size_t size, std::size_t chunk, std::size_t offset) {
    if (offset >= size) {
        return 0;
    }
    // A chunk of 0 means no splitting. Size 70 with chunk 32 gives 32, 32 and 6 at offsets 0, 32
    // and 64.
    return std::min(chunk == 0 ? size : chunk, size - offset);
}

PacedSender::PacedSender(ChunkWriter& writer, OutputSink& sink, Pacing pacing, Clock& clock)
    : writer_(writer), sink_(sink), pacing_(pacing), clock_(clock) {
    // Started in the body, when every member is initialised, because run() uses them at once.
    thread_ = std::thread([this] { run(); });
}

PacedSender::~PacedSender() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++generation_;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PacedSender::send(std::uint64_t ticket, Bytes message) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(ticket, std::move(message));
    }
    wake_.notify_all();
}

void PacedSender::stop() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    // Clearing the queue cannot reach a message the worker has already taken; the new generation
    // ends that one.
    ++generation_;
}

void PacedSender::run() {
    RatePacer pacer(pacing_.bytesPerSecond);
    auto start = clock_.now();
    for (;;) {
        std::pair<std::uint64_t, Bytes> item;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            if (quit_) {
                return;
            }
            item = std::move(queue_.front());
            queue_.pop_front();
            // Read under the same lock as the pop, so that a stop() coming after it is noticed.
            generation = generation_;
        }
        if (auto chosen = writer_.pacingNow();
            chosen && (chosen->bytesPerSecond != pacing_.bytesPerSecond ||
                       chosen->chunkBytes != pacing_.chunkBytes)) {
            pacing_ = *chosen;
            pacer = RatePacer(pacing_.bytesPerSecond);
            // The spent count and the start time belong together; resetting only one would give
            // false credit or a false wait.
            start = clock_.now();
        }
        // An idle line earns no credit for later: the pacing starts afresh.
        if (pacer.waitBefore(0, clock_.now() - start).count() == 0) {
            pacer.restart();
            start = clock_.now();
        }
        std::string error;
        bool ok = true;
        const Bytes& message = item.second;
        const bool sysEx = !message.empty() && message.front() == 0xF0;
        std::size_t offset = 0;
        bool stopped = false;
        while (ok && offset < message.size()) {
            const std::size_t n =
                sysEx ? chunkLength(message.size(), pacing_.chunkBytes, offset) : message.size();
            auto wait = pacer.waitBefore(n, clock_.now() - start);
            if (wait.count() > 0) {
                clock_.sleepFor(wait);
            }
            {
                std::lock_guard lock(mutex_);
                // Checked after the sleep, since a stop() may have come during it; the sleep
                // itself is not cut short.
                if (quit_ || generation != generation_) {
                    stopped = true;
                    break;
                }
            }
            ok = writer_.write(std::span(message).subspan(offset, n), sysEx, error);
            pacer.spend(n);
            offset += n;
        }
        if (stopped) {
            // A stopped message is reported neither as sent nor as failed.
            continue;
        }
        if (ok) {
            ok = writer_.drain(error);
        }
        if (!ok) {
            {
                std::lock_guard lock(mutex_);
                queue_.clear();
            }
            // Called with the mutex released, so that the sink can call send() without a deadlock.
            sink_.failed(error);
            continue;
        }
        sink_.sent(item.first);
    }
}

} // namespace tw::midi
