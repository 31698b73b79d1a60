#pragma once
// The events of a port control, posted from the backends' threads and handed
// out on the thread that owns the control. The owner is told through the
// notifier (the Qt adapter posts a call to the GUI thread from it) or waits
// for events itself (a plain test program with no event loop).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/midi/MidiBackend.h"

namespace tw::midi {

enum class PortEventKind { Message, SendFinished, Report };

struct PortEvent {
    PortEventKind kind = PortEventKind::Report;
    std::uint64_t generation = 0; // the opening of the port it belongs to
    Bytes message;                // Message
    std::uint64_t ticket = 0;     // SendFinished
    int code = 0;                 // Report
    std::string text;             // Report
};

class PortEvents {
public:
    // Called from any thread after an event was posted; it must not block.
    void setNotifier(std::function<void()> notifier);
    void post(PortEvent event);
    std::vector<PortEvent> takeAll();
    // Waits until an event is pending or the time is up; true when one is.
    bool waitForEvent(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<PortEvent> events_;
    std::function<void()> notifier_;
};

} // namespace tw::midi
