#pragma once
// The simulated instrument as a JACK client of its own: an input port
// "<name> in:in" that the program sends to and an output port "<name>:out"
// that it sends from.

#include "platform/midi/JackBackend.h"
#include "sim/SimulatedZ1.h"

#include <atomic>
#include <memory>

namespace tw::test {

class JackSimulatedZ1 : private midi::InputSink, private midi::OutputSink {
public:
    JackSimulatedZ1(SimulatedZ1& sim, std::string name = "Z1sim")
        : sim_(sim), name_(name), backend_(std::move(name), false) {}
    ~JackSimulatedZ1() override { close(); }

    bool open(std::string& error) {
        in_ = backend_.openInput(nullptr, static_cast<midi::InputSink&>(*this), error);
        if (!in_) {
            return false;
        }
        out_ = backend_.openOutput(nullptr, static_cast<midi::OutputSink&>(*this), error);
        if (!out_) {
            return false;
        }
        sim_.setTransmit([this](const Bytes& m) { out_->send(++ticket_, m); });
        return true;
    }
    // The input goes first: closing it deactivates its client and waits for a
    // running callback, which may be answering through the output. Only then
    // can nothing use the output any more.
    void close() {
        in_.reset();
        sim_.setTransmit(nullptr);
        out_.reset();
    }

    // The names the program's device lists show.
    std::string inputPortName() const { return name_ + " in:in"; }
    std::string outputPortName() const { return name_ + ":out"; }
    std::uint64_t sentCount() const { return sent_; }

private:
    void received(std::span<const std::uint8_t> bytes) override { sim_.receiveBytes(bytes); }
    void sent(std::uint64_t) override { ++sent_; }
    void failed(const std::string&) override {}

    SimulatedZ1& sim_;
    std::string name_;
    midi::JackBackend backend_;
    std::unique_ptr<midi::InputEndpoint> in_;
    std::unique_ptr<midi::OutputEndpoint> out_;
    std::uint64_t ticket_ = 0;
    std::atomic<std::uint64_t> sent_{0};
};

} // namespace tw::test
