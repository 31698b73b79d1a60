#include "platform/qt/MidiEventPump.h"

#include "platform/midi/MidiPorts.h"

#include <QMetaObject>

namespace tw {

MidiEventPump::MidiEventPump(MidiPort& input, MidiPort& output, QObject* parent)
    : QObject(parent), input_(input), output_(output) {
    attach(input_);
    attach(output_);
}

MidiEventPump::~MidiEventPump() {
    input_.setNotifier(nullptr);
    output_.setNotifier(nullptr);
}

void MidiEventPump::attach(MidiPort& port) {
    MidiPort* target = &port;
    port.setNotifier([this, target] {
        // From a backend thread: the call runs in the pump's thread, and not at
        // all once the pump is gone.
        QMetaObject::invokeMethod(
            this, [target] { target->processEvents(); }, Qt::QueuedConnection);
    });
    // Events posted before the pump existed are raised on the first turn of the loop.
    QMetaObject::invokeMethod(
        this, [target] { target->processEvents(); }, Qt::QueuedConnection);
}

} // namespace tw
