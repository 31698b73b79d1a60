#pragma once
// Keeps replacements of an item or bank from running inside each other. While
// one runs (it may be waiting in "Save ... first?" or a save dialog, with MIDI
// events handled in between), another one asked for is held back and carried
// out when the running one has ended, in the order they were asked for.

#include <deque>
#include <functional>

namespace tw {

class ReplacementGuard {
public:
    // Runs the replacement now, or after the running one when one is running.
    // True when it ran at once.
    bool run(std::function<void()> replacement);
    bool busy() const { return busy_; }
    std::size_t deferredCount() const { return deferred_.size(); }

private:
    bool busy_ = false;
    std::deque<std::function<void()>> deferred_;
};

} // namespace tw
