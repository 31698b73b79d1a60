#pragma once
// Small helpers of the MIDI tests.

#include "platform/midi/MidiPorts.h"

#include <string>

namespace tw::test {

// A SysEx message of `size` bytes: F0h, `fill` bytes, F7h.
inline Bytes sysExOf(std::size_t size, std::uint8_t fill = 0x11) {
    Bytes m(size, fill);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
}

// The device number of the port of that name, or -2 when it is not listed.
inline int deviceOf(MidiPort& port, const std::string& name) {
    const int n = port.DeviceCount();
    for (int i = 0; i < n; ++i) {
        port.setDeviceNumber(i);
        if (port.DeviceName() == name) {
            return i;
        }
    }
    return -2;
}

} // namespace tw::test
