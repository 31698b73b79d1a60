#pragma once
// The device lists over all backends: each backend's ports sorted by name, the
// backends in their given order (ALSA first, then JACK), so that a stored
// device number keeps naming the same port while the set of ports is unchanged.
// Device -1 is a port of our own, on the first backend that can open one.

#include "platform/midi/MidiBackend.h"

#include <memory>
#include <vector>

namespace tw {

class MidiSystem {
public:
    struct Device {
        midi::Backend* backend = nullptr;
        midi::PortInfo port;
    };

    explicit MidiSystem(std::vector<std::shared_ptr<midi::Backend>> backends);

    std::vector<Device> inputs();
    std::vector<Device> outputs();
    // The backend that holds device -1, or nullptr when none can.
    midi::Backend* ownPortBackend();

    // The name device -1 goes by.
    static constexpr const char* ownPortName = "Tonewright";

private:
    std::vector<std::shared_ptr<midi::Backend>> backends_;
};

// The ALSA sequencer, then JACK: the program's own MIDI system.
std::shared_ptr<MidiSystem> makeDefaultMidiSystem();

} // namespace tw
