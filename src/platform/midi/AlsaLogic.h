#pragma once
// The ALSA sequencer backend's decisions, apart from the alsa-lib calls so that
// they are tested without a sequencer: which ports a device list shows, how
// fast a port is written, and which received events reach the program.

#include "platform/midi/MidiBackend.h"
#include "platform/midi/PacedSender.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tw::midi::alsa {

// One port as the sequencer describes it.
struct PortRecord {
    int client = 0;
    int port = 0;
    std::string clientName;
    std::string portName;
    bool readable = false; // can be read and subscribed to (an input device)
    bool writable = false; // can be written and subscribed to (an output device)
    bool noExport = false; // asks not to be listed
    bool hardware = false; // a hardware port (a MIDI wire behind it)
};

struct SeqAddress {
    int client = 0;
    int port = 0;
    bool operator==(const SeqAddress&) const = default;
};

// "client:port" in numbers, as PortInfo::address keeps it.
std::string formatAddress(SeqAddress address);
std::optional<SeqAddress> parseAddress(const std::string& text);

// The ports a device list shows: readable ones for inputs, writable ones for
// outputs, leaving out the system client (0), our own clients and the ports
// that ask not to be listed. Names are "client:port" by name.
std::vector<PortInfo> listPorts(const std::vector<PortRecord>& records, bool inputs,
                                const std::set<int>& ownClients);

// A physical port gets the MIDI wire's speed; a software port, whose receiver
// drains its input pool as fast as it runs, gets larger chunks at a rate its
// pool keeps up with.
Pacing pacingFor(bool hardware);

// What arrives from the sequencer, reduced to what the input needs.
struct InEvent {
    enum Kind { Bytes_, Other, Overrun };
    Kind kind = Other;
    SeqAddress source;
    Bytes bytes; // the event as MIDI bytes (a SysEx event's data as it came)
};

// Hands the events of the connected port to the sink and drops all others, so
// that another local program cannot slip a dump in. With no connected port
// (our own port, connected by the user) every source is taken.
class InputFilter {
public:
    InputFilter(std::optional<SeqAddress> connected, InputSink& sink)
        : connected_(connected), sink_(sink) {}
    void handle(const InEvent& event);

private:
    std::optional<SeqAddress> connected_;
    InputSink& sink_;
};

} // namespace tw::midi::alsa
