/*
 * Runs a replacement at once, or queues it for the running call, whose loop also takes those
 * queued while it drains.
 */
#include "exchange/ReplacementGuard.h"

namespace tw {

bool ReplacementGuard::run(std::function<void()> replacement) {
    if (busy_) {
        deferred_.push_back(std::move(replacement));
        return false;
    }
    busy_ = true;
    replacement();
    while (!deferred_.empty()) {
        auto next = std::move(deferred_.front());
        deferred_.pop_front();
        next();
    }
    busy_ = false;
    return true;
}

} // namespace tw
