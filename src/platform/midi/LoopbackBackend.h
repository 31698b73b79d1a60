#pragma once
// An in-memory MIDI system for tests: ports of a far side (a simulated
// instrument) that the program's controls open like any device, and a clock
// the test drives. Nothing moves until the test ticks: each tick carries up to
// bytesPerTick bytes along every path, so messages arrive in pieces and a send
// is under way until enough ticks have passed. Everything runs on the test's
// thread.

#include "platform/midi/MidiBackend.h"

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace tw::midi {

class LoopbackBackend : public Backend {
public:
    // A port of the far side: the program's output sends to it, the program's
    // input receives what it sends.
    class Peer {
    public:
        const std::string& name() const { return name_; }
        // Queues bytes toward every program input connected to this port.
        void send(const Bytes& bytes);
        // Raw bytes from the program, in the pieces the ticks carried.
        std::function<void(std::span<const std::uint8_t>)> onBytes;

    private:
        friend class LoopbackBackend;
        Peer(LoopbackBackend& owner, std::string name, bool hardware)
            : owner_(owner), name_(std::move(name)), hardware_(hardware) {}
        LoopbackBackend& owner_;
        std::string name_;
        bool hardware_;
    };

    LoopbackBackend() = default;
    ~LoopbackBackend() override;

    Peer& addPort(std::string name, bool hardware = false);

    void setBytesPerTick(std::size_t bytes) { bytesPerTick_ = bytes == 0 ? 1 : bytes; }
    void tick(int count = 1);
    // Ticks until nothing is under way in either direction (bounded, so a
    // far side that answers every message with another cannot loop forever).
    void runUntilIdle(int maxTicks = 1000000);
    bool idle() const;

    // Every open output fails on its next tick with this text, as a transport
    // that has gone away; "" makes them work again.
    void failOutputs(std::string text) { failText_ = std::move(text); }
    // Whether our own port (device -1) can be opened.
    void setAvailable(bool available) { available_ = available; }
    // What was sent to our own port, which nothing is connected to here.
    const Bytes& ownPortBytes() const { return ownPortBytes_; }

    std::vector<PortInfo> sources() override;
    std::vector<PortInfo> destinations() override;
    bool available() override { return available_; }
    std::unique_ptr<InputEndpoint> openInput(const PortInfo* port, InputSink& sink,
                                             std::string& error) override;
    std::unique_ptr<OutputEndpoint> openOutput(const PortInfo* port, OutputSink& sink,
                                               std::string& error) override;

private:
    class In;
    class Out;
    friend class In;
    friend class Out;
    // The peer for a port; nullptr for our own port. False when it cannot open.
    bool resolve(const PortInfo* port, Peer*& peer, std::string& error);
    std::vector<PortInfo> ports() const;

    std::list<Peer> peers_;
    std::list<In*> inputs_;
    std::list<Out*> outputs_;
    std::size_t bytesPerTick_ = 256;
    std::string failText_;
    bool available_ = true;
    Bytes ownPortBytes_;
};

} // namespace tw::midi
