#include "platform/midi/JackLogic.h"

#include <algorithm>

namespace tw::midi::jack {

CyclePacing pacingFor(bool hardware) {
    CyclePacing p;
    p.wireSpeed = hardware;
    if (hardware) {
        p.maxEvent = 32;
    }
    return p;
}

void CycleSender::push(std::uint64_t ticket, Bytes message, std::optional<CyclePacing> pacing) {
    std::lock_guard lock(mutex_);
    queue_.push_back({ticket, std::move(message), pacing.value_or(pacing_)});
}

void CycleSender::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    offset_ = 0;
}

bool CycleSender::idle() {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

void CycleSender::cycle(std::uint32_t frames, std::uint32_t sampleRate, std::size_t space,
                        const Write& write, std::vector<std::uint64_t>& done) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        return;
    }
    if (queue_.empty()) {
        // An idle port earns no credit for later.
        pacer_.restart();
        framesSinceStart_ = 0;
        return;
    }
    // The pacing of the message under way decides the cycle's budget.
    const CyclePacing& pacing = queue_.front().pacing;
    std::size_t budget = 0;
    if (pacing.wireSpeed) {
        framesSinceStart_ += frames;
        const auto elapsed = std::chrono::nanoseconds(
            sampleRate == 0
                ? 0
                : static_cast<std::int64_t>(framesSinceStart_ * 1000000000ull / sampleRate));
        budget = pacer_.allowance(elapsed);
    } else {
        // Half the buffer at most, so that the receiving side's buffer of the
        // same size holds a cycle's worth with room to spare.
        budget = std::min(pacing.maxPerCycle, space / 2);
        pacer_.restart();
        framesSinceStart_ = 0;
    }
    while (budget > 0 && !queue_.empty()) {
        Item& item = queue_.front();
        const Bytes& message = item.message;
        const std::size_t n = std::min({item.pacing.maxEvent, budget, message.size() - offset_});
        if (n > 0) {
            if (!write(std::span<const std::uint8_t>(message.data() + offset_, n))) {
                break; // the buffer is full: the rest waits for the next cycle
            }
            offset_ += n;
            budget -= n;
            pacer_.spend(n);
        }
        if (offset_ >= message.size()) {
            done.push_back(item.ticket);
            const bool samePacing =
                queue_.size() < 2 || queue_[1].pacing.wireSpeed == item.pacing.wireSpeed;
            queue_.pop_front();
            offset_ = 0;
            if (!samePacing) {
                break; // the next message's budget starts with the next cycle
            }
        }
    }
}

} // namespace tw::midi::jack
