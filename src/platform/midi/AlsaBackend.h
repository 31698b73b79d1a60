#pragma once
// The ALSA sequencer backend: a client named "Tonewright" with one port per open
// endpoint, connected to the chosen device port (or left for the user to
// connect when it is our own port). Where there is no sequencer (no
// /dev/snd/seq) it lists no ports and reports no error.

#include "platform/midi/MidiBackend.h"

#include <mutex>
#include <set>

namespace tw::midi {

class AlsaBackend : public Backend {
public:
    explicit AlsaBackend(std::string clientName = "Tonewright");
    ~AlsaBackend() override;

    std::vector<PortInfo> sources() override;
    std::vector<PortInfo> destinations() override;
    bool available() override;
    std::unique_ptr<InputEndpoint> openInput(const PortInfo* port, InputSink& sink,
                                             std::string& error) override;
    std::unique_ptr<OutputEndpoint> openOutput(const PortInfo* port, OutputSink& sink,
                                               std::string& error) override;

    // Client numbers of our own open endpoints (left out of the device lists).
    void addOwnClient(int client);
    void removeOwnClient(int client);

private:
    std::vector<PortInfo> list(bool inputs);
    std::string clientName_;
    std::mutex mutex_;
    std::set<int> ownClients_;
};

} // namespace tw::midi
