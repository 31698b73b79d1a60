#pragma once
// What a MIDI backend (ALSA sequencer, JACK, the in-memory loopback) offers the
// port controls: the ports it can reach and endpoints opened on them. Backends
// are plain C++; their endpoints report from their own threads through the sinks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tw {

using Bytes = std::vector<std::uint8_t>;

namespace midi {

// One port of a backend as a device list shows it.
struct PortInfo {
    std::string name;      // shown to the user; device lists are sorted by it
    std::string address;   // the backend's own address of the port
    bool hardware = false; // a physical port: sent no faster than the MIDI wire
};

// The MIDI wire carries 31,250 bits per second, ten bits a byte.
inline constexpr double wireBytesPerSecond = 3125.0;

// Called from the backend's threads while an input endpoint is open.
class InputSink {
public:
    virtual ~InputSink() = default;
    // Raw bytes as they arrived, in order; messages may be split or joined anyhow.
    virtual void received(std::span<const std::uint8_t> bytes) = 0;
    virtual void failed(const std::string& text) = 0;
};

// Called from the backend's threads while an output endpoint is open.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Every byte of the message sent with this ticket was accepted by the transport.
    virtual void sent(std::uint64_t ticket) = 0;
    // The transport failed; the message under way and those behind it are dropped.
    virtual void failed(const std::string& text) = 0;
};

// Open while it exists; destroying it closes the port and stops its threads,
// after which the sink is no longer called.
class InputEndpoint {
public:
    virtual ~InputEndpoint() = default;
};

class OutputEndpoint {
public:
    virtual ~OutputEndpoint() = default;
    // Queues a whole message (bytes passed unchanged); returns at once.
    virtual void send(std::uint64_t ticket, Bytes message) = 0;
    // Drops what has not gone out yet; no sent() follows for it.
    virtual void stop() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Ports that can be read (input devices) and written (output devices), in any
    // order; an absent MIDI system gives none and no error.
    virtual std::vector<PortInfo> sources() = 0;
    virtual std::vector<PortInfo> destinations() = 0;
    // Whether an own, unconnected port can be opened here now.
    virtual bool available() = 0;
    // port == nullptr opens our own port, which the user connects with the
    // system's patchbay. Returns nullptr and sets `error` when it cannot open.
    virtual std::unique_ptr<InputEndpoint> openInput(const PortInfo* port, InputSink& sink,
                                                     std::string& error) = 0;
    virtual std::unique_ptr<OutputEndpoint> openOutput(const PortInfo* port, OutputSink& sink,
                                                       std::string& error) = 0;
};

} // namespace midi
} // namespace tw
