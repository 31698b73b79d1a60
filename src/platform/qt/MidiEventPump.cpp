#include "platform/qt/MidiEventPump.h"

#include "platform/midi/MidiPorts.h"

#include <QMetaObject>

#include <mutex>

namespace tw {

// A notifier may run on a backend thread while the pump is being destroyed:
// it posts only under the lock, and the destructor clears the pump under it.
struct MidiEventPump::Link {
    std::mutex mutex;
    MidiEventPump* pump = nullptr;
};

MidiEventPump::MidiEventPump(MidiPort& input, MidiPort& output, QObject* parent)
    : QObject(parent), input_(input), output_(output), link_(std::make_shared<Link>()) {
    link_->pump = this;
    attach(input_);
    attach(output_);
}

MidiEventPump::~MidiEventPump() {
    input_.setNotifier(nullptr);
    output_.setNotifier(nullptr);
    std::lock_guard lock(link_->mutex);
    link_->pump = nullptr;
}

void MidiEventPump::attach(MidiPort& port) {
    MidiPort* target = &port;
    const auto post = [link = link_, target] {
        std::lock_guard lock(link->mutex);
        if (link->pump != nullptr) {
            // Runs in the pump's thread; Qt drops it if the pump goes first.
            QMetaObject::invokeMethod(
                link->pump, [target] { target->processEvents(); }, Qt::QueuedConnection);
        }
    };
    port.setNotifier(post);
    // Events posted before the pump existed are raised on the first turn of the loop.
    post();
}

} // namespace tw
