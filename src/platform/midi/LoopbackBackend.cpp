/*
 * Carries bytes between the opened endpoints and the peers through queues that only tick() drains.
 * Out::send() fills an output's queue and Peer::send() fills the pending bytes of the inputs
 * opened on that peer. Endpoints enter themselves in the backend's lists when built and leave them
 * when destroyed, so the backend must outlive them. Each round serves outputs before inputs, so an
 * answer sent from onBytes can reach its input in the same tick.
 */
#include "platform/midi/LoopbackBackend.h"

#include <algorithm>

namespace tw::midi {

class LoopbackBackend::In : public InputEndpoint {
public:
    In(LoopbackBackend& owner, Peer* source, InputSink& sink)
        : owner_(owner), source_(source), sink_(sink) {
        owner_.inputs_.push_back(this);
    }
    ~In() override { owner_.inputs_.remove(this); }

    bool tick(std::size_t budget) {
        if (pending_.empty()) {
            return false;
        }
        const std::size_t n = std::min(budget, pending_.size());
        // The piece is copied and taken off the queue before the sink is called, and no member is
        // used after the call, so bytes queued from inside received() line up behind it.
        Bytes piece(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
        sink_.received(piece);
        return true;
    }

    LoopbackBackend& owner_;
    Peer* source_;
    InputSink& sink_;
    std::deque<std::uint8_t> pending_;
};

class LoopbackBackend::Out : public OutputEndpoint {
public:
    Out(LoopbackBackend& owner, Peer* destination, OutputSink& sink)
        : owner_(owner), destination_(destination), sink_(sink) {
        owner_.outputs_.push_back(this);
    }
    ~Out() override { owner_.outputs_.remove(this); }

    void send(std::uint64_t ticket, Bytes message) override {
        queue_.push_back({ticket, std::move(message)});
    }
    void stop() override {
        queue_.clear();
        // The offset belongs to the front message. Left at 256 after a partly sent one, it would
        // make the next message start at its byte 256.
        offset_ = 0;
    }

    bool tick(std::size_t budget) {
        if (queue_.empty()) {
            return false;
        }
        // Only an output with something queued gets here, so an idle one reports nothing. The
        // whole queue goes with a single failed() call, however many messages it held.
        if (!owner_.failText_.empty()) {
            queue_.clear();
            offset_ = 0;
            sink_.failed(owner_.failText_);
            return true;
        }
        auto& [ticket, message] = queue_.front();
        // One tick serves one message at most: with 256 bytes per tick, 600 bytes go out as 256,
        // 256 and 88, and sent() follows in the third tick. An empty message gives n = 0 and is
        // finished in its first tick.
        const std::size_t n = std::min(budget, message.size() - offset_);
        std::span<const std::uint8_t> piece(message.data() + offset_, n);
        offset_ += n;
        if (destination_ == nullptr) {
            owner_.ownPortBytes_.insert(owner_.ownPortBytes_.end(), piece.begin(), piece.end());
        } else if (destination_->onBytes) {
            destination_->onBytes(piece);
        }
        if (offset_ >= message.size()) {
            // The ticket is a reference into the queue's front entry, so it is copied before
            // pop_front() destroys that entry.
            const std::uint64_t done = ticket;
            queue_.pop_front();
            offset_ = 0;
            sink_.sent(done);
        }
        return true;
    }

    LoopbackBackend& owner_;
    Peer* destination_;
    OutputSink& sink_;
    std::deque<std::pair<std::uint64_t, Bytes>> queue_;
    std::size_t offset_ = 0;
};

LoopbackBackend::~LoopbackBackend() = default;

void LoopbackBackend::Peer::send(const Bytes& bytes) {
    for (In* in : owner_.inputs_) {
        // An input on our own port has a null source_ and so never matches. With no matching input
        // the bytes are dropped, not kept for a later one.
        if (in->source_ == this) {
            in->pending_.insert(in->pending_.end(), bytes.begin(), bytes.end());
        }
    }
}

LoopbackBackend::Peer& LoopbackBackend::addPort(std::string name, bool hardware) {
    // A std::list never moves its elements, so the reference returned here and the Peer pointers
    // in endpoints stay valid as more ports are added.
    peers_.push_back(Peer(*this, std::move(name), hardware));
    return peers_.back();
}

std::vector<PortInfo> LoopbackBackend::ports() const {
    std::vector<PortInfo> list;
    for (const auto& peer : peers_) {
        // The name doubles as the address, which resolve() searches for; of two ports with the
        // same name it finds the first added.
        list.push_back({peer.name_, peer.name_, peer.hardware_});
    }
    return list;
}

std::vector<PortInfo> LoopbackBackend::sources() {
    return ports();
}

std::vector<PortInfo> LoopbackBackend::destinations() {
    return ports();
}

// Success with a null peer means our own port, so callers must test the result and not the
// pointer.
bool LoopbackBackend::resolve(const PortInfo* port, Peer*& peer, std::string& error) {
    peer = nullptr;
    if (port == nullptr) {
        if (!available_) {
            error = "no loopback port";
        }
        return available_;
    }
    for (auto& p : peers_) {
        if (p.name_ == port->address) {
            peer = &p;
            return true;
        }
    }
    error = "port " + port->name + " has gone";
    return false;
}

std::unique_ptr<InputEndpoint> LoopbackBackend::openInput(const PortInfo* port, InputSink& sink,
                                                          std::string& error) {
    Peer* source = nullptr;
    if (!resolve(port, source, error)) {
        return nullptr;
    }
    return std::make_unique<In>(*this, source, sink);
}

std::unique_ptr<OutputEndpoint> LoopbackBackend::openOutput(const PortInfo* port, OutputSink& sink,
                                                            std::string& error) {
    Peer* destination = nullptr;
    if (!resolve(port, destination, error)) {
        return nullptr;
    }
    return std::make_unique<Out>(*this, destination, sink);
}

void LoopbackBackend::tick(int count) {
    for (int i = 0; i < count; ++i) {
        // Copies: a callback may open or close endpoints.
        const std::vector<Out*> outs(outputs_.begin(), outputs_.end());
        for (Out* out : outs) {
            // Looked up by pointer value before it is used, since an earlier callback in this
            // round may have destroyed the endpoint. An output opened during this pass waits for
            // the next tick.
            if (std::find(outputs_.begin(), outputs_.end(), out) != outputs_.end()) {
                out->tick(bytesPerTick_);
            }
        }
        // Taken after the outputs have run, so an input opened by one of their callbacks is
        // already served in this round.
        const std::vector<In*> ins(inputs_.begin(), inputs_.end());
        for (In* in : ins) {
            if (std::find(inputs_.begin(), inputs_.end(), in) != inputs_.end()) {
                in->tick(bytesPerTick_);
            }
        }
    }
}

bool LoopbackBackend::idle() const {
    for (const Out* out : outputs_) {
        if (!out->queue_.empty()) {
            return false;
        }
    }
    for (const In* in : inputs_) {
        if (!in->pending_.empty()) {
            return false;
        }
    }
    return true;
}

// Can return with bytes still queued when maxTicks runs out; idle() tells the two endings apart.
void LoopbackBackend::runUntilIdle(int maxTicks) {
    for (int i = 0; i < maxTicks && !idle(); ++i) {
        tick();
    }
}

} // namespace tw::midi
