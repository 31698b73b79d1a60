#pragma once
// The JACK backend (JACK itself, and PipeWire's JACK): each open endpoint is a
// client of its own with one MIDI port, connected to the chosen port alone.
// It never starts a server: with none running it lists no ports and reports
// no error.

#include "platform/midi/MidiBackend.h"

#include <mutex>
#include <set>

namespace tw::midi {

class JackBackend : public Backend {
public:
    // Output clients are named `clientName`, input clients `clientName` + " in".
    // Our own output port (opened with no device) is sent to at the MIDI wire's
    // speed while a physical port is connected to it, since the user may connect
    // it to a slow instrument; with `ownPortAtWireSpeed` false it is always fast.
    explicit JackBackend(std::string clientName = "Tonewright", bool ownPortAtWireSpeed = true);
    ~JackBackend() override;

    std::vector<PortInfo> sources() override;
    std::vector<PortInfo> destinations() override;
    bool available() override;
    std::unique_ptr<InputEndpoint> openInput(const PortInfo* port, InputSink& sink,
                                             std::string& error) override;
    std::unique_ptr<OutputEndpoint> openOutput(const PortInfo* port, OutputSink& sink,
                                               std::string& error) override;

    // The names of our own open clients, whose ports the lists leave out.
    void addOwnClient(const std::string& name);
    void removeOwnClient(const std::string& name);

private:
    std::vector<PortInfo> list(bool sources);
    std::string clientName_;
    bool ownPortAtWireSpeed_;
    std::mutex mutex_;
    std::multiset<std::string> ownClients_;
};

} // namespace tw::midi
