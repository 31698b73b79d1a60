// The thin layer over libjack; the sending decisions live in JackLogic.

#include "platform/midi/JackBackend.h"

#include "platform/midi/JackLogic.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>

namespace tw::midi {

namespace {

void quietJack(const char*) {}

// libjack prints to stderr when no server runs; the backend reports itself.
void quietJackMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(quietJack);
        jack_set_info_function(quietJack);
    });
}

std::string statusText(jack_status_t status) {
    if (status & JackServerFailed) {
        return "no JACK server is running";
    }
    if (status & JackNameNotUnique) {
        return "the JACK client name is taken";
    }
    if (status & JackVersionError) {
        return "the JACK server speaks another protocol version";
    }
    return "the JACK server refused the client (status " +
           std::to_string(static_cast<int>(status)) + ")";
}

// A client registered as our own while it is open.
class Client {
public:
    Client(JackBackend& backend, const std::string& name, std::string& error) : backend_(backend) {
        quietJackMessages();
        jack_status_t status{};
        client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
        if (client_ == nullptr) {
            error = statusText(status);
            return;
        }
        name_ = jack_get_client_name(client_);
        backend_.addOwnClient(name_);
    }
    ~Client() { close(); }
    // Closing the client ends its threads: no callback runs after this.
    void close() {
        if (client_ != nullptr) {
            jack_client_close(client_);
            backend_.removeOwnClient(name_);
            client_ = nullptr;
        }
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    jack_client_t* get() const { return client_; }

private:
    JackBackend& backend_;
    jack_client_t* client_ = nullptr;
    std::string name_;
};

// What both endpoints share: the client, the port, the connection to the chosen
// port (kept as the only one), and word of a server that went away.
class Endpoint {
public:
    virtual ~Endpoint() = default;

protected:
    bool open(JackBackend& backend, const std::string& clientName, bool input,
              const PortInfo* device, std::string& error) {
        client_ = std::make_unique<Client>(backend, clientName, error);
        jack_client_t* c = client_->get();
        if (c == nullptr) {
            return false;
        }
        port_ = jack_port_register(c, input ? "in" : "out", JACK_DEFAULT_MIDI_TYPE,
                                   input ? JackPortIsInput : JackPortIsOutput, 0);
        if (port_ == nullptr) {
            error = "no JACK MIDI port can be made";
            return false;
        }
        jack_on_info_shutdown(c, &Endpoint::onShutdown, this);
        jack_set_process_callback(c, &Endpoint::onProcess, this);
        if (device != nullptr) {
            peer_ = device->address;
            jack_set_port_connect_callback(c, &Endpoint::onConnect, this);
        }
        if (jack_activate(c) != 0) {
            error = "the JACK client cannot be activated";
            return false;
        }
        active_ = true;
        if (device != nullptr) {
            const char* ours = jack_port_name(port_);
            const int rc =
                input ? jack_connect(c, peer_.c_str(), ours) : jack_connect(c, ours, peer_.c_str());
            if (rc != 0 && rc != EEXIST) {
                error = "cannot connect to " + device->name;
                return false;
            }
            waitUntilConnected();
            guard_ = std::thread([this] { guardConnections(); });
        }
        return true;
    }

    void close() {
        {
            std::lock_guard lock(guardMutex_);
            quit_ = true;
        }
        guardWake_.notify_all();
        if (guard_.joinable()) {
            guard_.join();
        }
        if (client_ && client_->get() != nullptr && active_ && !dead_) {
            jack_deactivate(client_->get());
        }
        // The client is closed before it is let go: with a server that went
        // away there was no deactivation, and a callback of ours may still be
        // reading the client until libjack's threads have ended.
        if (client_) {
            client_->close();
        }
        client_.reset();
    }

    jack_port_t* port() const { return port_; }
    jack_client_t* client() const { return client_ ? client_->get() : nullptr; }

    virtual void process(jack_nframes_t frames) = 0;
    virtual void serverGone() = 0;

private:
    // When its server goes away, libjack may cancel its threads at any
    // instruction. Our callbacks run code that cannot be unwound (the standard
    // library's noexcept functions): cancelling there ends the whole program.
    // So a callback holds cancellation off and lets it happen as it returns.
    static int holdCancellation() {
        int old = PTHREAD_CANCEL_ENABLE;
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &old);
        return old;
    }
    static void releaseCancellation(int old) {
        int ignored = 0;
        pthread_setcancelstate(old, &ignored);
    }

    static int onProcess(jack_nframes_t frames, void* self) {
        const int old = holdCancellation();
        auto* e = static_cast<Endpoint*>(self);
        e->cycles_.fetch_add(1, std::memory_order_relaxed);
        e->process(frames);
        releaseCancellation(old);
        return 0;
    }

    // A new connection takes effect in the server's graph at a later cycle:
    // data written before that is lost without a word. Wait (briefly) until the
    // connection is there and two of our cycles have run with it, so the first
    // message after opening a port arrives.
    void waitUntilConnected() {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + milliseconds(1000);
        std::uint64_t seen = 0;
        bool connected = false;
        while (!dead_ && steady_clock::now() < deadline) {
            if (!connected && jack_port_connected_to(port_, peer_.c_str()) != 0) {
                connected = true;
                seen = cycles_.load(std::memory_order_relaxed);
            }
            if (connected && cycles_.load(std::memory_order_relaxed) >= seen + 2) {
                return;
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
    }
    static void onShutdown(jack_status_t, const char*, void* self) {
        const int old = holdCancellation();
        auto* e = static_cast<Endpoint*>(self);
        e->dead_ = true;
        e->serverGone();
        e->guardWake_.notify_all();
        releaseCancellation(old);
    }
    static void onConnect(jack_port_id_t, jack_port_id_t, int connect, void* self) {
        if (connect == 0) {
            return;
        }
        const int old = holdCancellation();
        auto* e = static_cast<Endpoint*>(self);
        {
            std::lock_guard lock(e->guardMutex_);
            e->recheck_ = true;
        }
        e->guardWake_.notify_all();
        releaseCancellation(old);
    }

    // Outside JACK's threads (no server call may be made from a callback):
    // drops every connection of our port but the one to the chosen port, so
    // that another program cannot slip messages in.
    void guardConnections() {
        for (;;) {
            {
                // The connect callback can come before the new connection
                // shows in the graph, so the connections are looked at again
                // a little later as well.
                std::unique_lock lock(guardMutex_);
                guardWake_.wait_for(lock, std::chrono::milliseconds(100),
                                    [this] { return quit_ || recheck_ || dead_; });
                if (quit_ || dead_) {
                    return;
                }
                recheck_ = false;
            }
            const char** names = jack_port_get_all_connections(client(), port_);
            if (names == nullptr) {
                continue;
            }
            for (const char** n = names; *n != nullptr; ++n) {
                if (peer_ != *n) {
                    dropConnection(*n);
                }
            }
            jack_free(names);
        }
    }

    void dropConnection(const char* other) {
        const char* ours = jack_port_name(port_);
        if (jack_port_flags(port_) & JackPortIsInput) {
            jack_disconnect(client(), other, ours);
        } else {
            jack_disconnect(client(), ours, other);
        }
    }

    std::unique_ptr<Client> client_;
    jack_port_t* port_ = nullptr;
    std::string peer_;
    bool active_ = false;
    std::atomic<std::uint64_t> cycles_{0};
    std::atomic<bool> dead_{false};
    std::mutex guardMutex_;
    std::condition_variable guardWake_;
    bool quit_ = false;
    bool recheck_ = false;
    std::thread guard_;
};

class JackOut : public OutputEndpoint, public Endpoint {
public:
    JackOut(OutputSink& sink, jack::CyclePacing pacing, bool ownPort)
        : sink_(sink), sender_(pacing), ownPort_(ownPort) {}
    ~JackOut() override { close(); }

    bool start(JackBackend& backend, const std::string& name, const PortInfo* device,
               std::string& error) {
        return open(backend, name, false, device, error);
    }
    void send(std::uint64_t ticket, Bytes message) override {
        if (gone_) {
            sink_.failed("the JACK server has gone away");
            return;
        }
        std::optional<jack::CyclePacing> pacing;
        if (ownPort_) {
            // Our own port goes at the wire's speed while anything physical is
            // connected to it, and as fast as a software port takes otherwise.
            pacing = jack::pacingFor(anyPhysicalConnection());
        }
        sender_.push(ticket, std::move(message), pacing);
    }
    void stop() override { sender_.clear(); }

private:
    bool anyPhysicalConnection() {
        bool physical = false;
        if (const char** names = jack_port_get_all_connections(client(), port())) {
            for (const char** n = names; *n != nullptr && !physical; ++n) {
                jack_port_t* other = jack_port_by_name(client(), *n);
                physical = other != nullptr && (jack_port_flags(other) & JackPortIsPhysical) != 0;
            }
            jack_free(names);
        }
        return physical;
    }

    void process(jack_nframes_t frames) override {
        void* buffer = jack_port_get_buffer(port(), frames);
        jack_midi_clear_buffer(buffer);
        done_.clear();
        sender_.cycle(
            frames, jack_get_sample_rate(client()), jack_midi_max_event_size(buffer),
            [buffer](std::span<const std::uint8_t> event) {
                return jack_midi_event_write(buffer, 0, event.data(), event.size()) == 0;
            },
            done_);
        for (std::uint64_t ticket : done_) {
            sink_.sent(ticket);
        }
    }
    void serverGone() override {
        gone_ = true;
        sender_.clear();
        sink_.failed("the JACK server has gone away");
    }

    OutputSink& sink_;
    jack::CycleSender sender_;
    std::vector<std::uint64_t> done_;
    bool ownPort_;
    std::atomic<bool> gone_{false};
};

class JackIn : public InputEndpoint, public Endpoint {
public:
    explicit JackIn(InputSink& sink) : sink_(sink) {}
    ~JackIn() override { close(); }

    bool start(JackBackend& backend, const std::string& name, const PortInfo* device,
               std::string& error) {
        return open(backend, name, true, device, error);
    }

private:
    void process(jack_nframes_t frames) override {
        void* buffer = jack_port_get_buffer(port(), frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0) {
                sink_.received(std::span<const std::uint8_t>(event.buffer, event.size));
            }
        }
    }
    void serverGone() override { sink_.failed("the JACK server has gone away"); }

    InputSink& sink_;
};

} // namespace

JackBackend::JackBackend(std::string clientName, bool ownPortAtWireSpeed)
    : clientName_(std::move(clientName)), ownPortAtWireSpeed_(ownPortAtWireSpeed) {}

JackBackend::~JackBackend() = default;

void JackBackend::addOwnClient(const std::string& name) {
    std::lock_guard lock(mutex_);
    ownClients_.insert(name);
}

void JackBackend::removeOwnClient(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = ownClients_.find(name);
    if (it != ownClients_.end()) {
        ownClients_.erase(it);
    }
}

std::vector<PortInfo> JackBackend::list(bool sources) {
    std::string error;
    Client lister(*this, clientName_ + " list", error);
    jack_client_t* c = lister.get();
    if (c == nullptr) {
        return {}; // no server: no devices, and that is not an error
    }
    std::multiset<std::string> own;
    {
        std::lock_guard lock(mutex_);
        own = ownClients_;
    }
    std::vector<PortInfo> ports;
    const char** names = jack_get_ports(c, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                        sources ? JackPortIsOutput : JackPortIsInput);
    if (names == nullptr) {
        return ports;
    }
    for (const char** n = names; *n != nullptr; ++n) {
        const std::string name = *n;
        const std::string clientPart = name.substr(0, name.find(':'));
        if (own.count(clientPart) != 0) {
            continue;
        }
        jack_port_t* p = jack_port_by_name(c, *n);
        const bool physical = p != nullptr && (jack_port_flags(p) & JackPortIsPhysical) != 0;
        ports.push_back({name, name, physical});
    }
    jack_free(names);
    return ports;
}

std::vector<PortInfo> JackBackend::sources() {
    return list(true);
}

std::vector<PortInfo> JackBackend::destinations() {
    return list(false);
}

bool JackBackend::available() {
    std::string error;
    Client probe(*this, clientName_ + " list", error);
    return probe.get() != nullptr;
}

std::unique_ptr<InputEndpoint> JackBackend::openInput(const PortInfo* port, InputSink& sink,
                                                      std::string& error) {
    auto in = std::make_unique<JackIn>(sink);
    if (!in->start(*this, clientName_ + " in", port, error)) {
        return nullptr;
    }
    return in;
}

std::unique_ptr<OutputEndpoint> JackBackend::openOutput(const PortInfo* port, OutputSink& sink,
                                                        std::string& error) {
    const bool wireSpeed = port == nullptr ? ownPortAtWireSpeed_ : port->hardware;
    // Our own port's pacing follows what is connected to it, unless told to be fast.
    auto out = std::make_unique<JackOut>(sink, jack::pacingFor(wireSpeed),
                                         port == nullptr && ownPortAtWireSpeed_);
    if (!out->start(*this, clientName_, port, error)) {
        return nullptr;
    }
    return out;
}

} // namespace tw::midi
