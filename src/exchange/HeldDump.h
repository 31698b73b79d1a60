#pragma once
// The one large dump the program holds whole (global or MIDI settings, both,
// all multisets, all programs, all data): received from the instrument or
// read from a file, and handed to the large-dump dialog.

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

enum MiscOrigin : int {
    miscReceived = 1, // from the instrument: the dialog offers Save
    miscFromFile = 3, // from a file: the dialog offers Send
};

struct HeldDump {
    // The whole message, F0 to F7 (element 0 is byte 1).
    std::vector<std::uint8_t> miscDump;
    // Its length: 483, 966, 7617, 168531 or 182939; 0 while nothing is held.
    std::int32_t miscDumpLength = 0;
    int miscOrigin = 0;
    // "Global", "MIDI", "Global and MIDI", "All Multi", "All Program", "All Data".
    std::string miscDumpName;
};

} // namespace tw
