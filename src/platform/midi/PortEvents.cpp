/*
 * A queue guarded by a mutex: post() adds an event, wakes threads blocked in waitForEvent() and
 * calls the notifier, and takeAll() empties the queue in posting order.
 */
#include "platform/midi/PortEvents.h"

namespace tw::midi {

void PortEvents::setNotifier(std::function<void()> notifier) {
    std::lock_guard lock(mutex_);
    notifier_ = std::move(notifier);
}

void PortEvents::post(PortEvent event) {
    std::function<void()> notifier;
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        // Copied to be called after the unlock; a notifier that called takeAll() under the lock
        // would deadlock.
        notifier = notifier_;
    }
    posted_.notify_all();
    if (notifier) {
        notifier();
    }
}

std::vector<PortEvent> PortEvents::takeAll() {
    std::lock_guard lock(mutex_);
    std::vector<PortEvent> all(std::make_move_iterator(events_.begin()),
                               std::make_move_iterator(events_.end()));
    events_.clear();
    return all;
}

bool PortEvents::waitForEvent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !events_.empty(); });
}

} // namespace tw::midi
