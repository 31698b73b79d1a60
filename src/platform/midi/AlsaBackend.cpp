// The thin layer over alsa-lib; the decisions live in AlsaLogic and PacedSender.

#include "platform/midi/AlsaBackend.h"

#include "platform/midi/AlsaLogic.h"
#include "platform/midi/PacedSender.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tw::midi {

namespace {

// Replaces alsa-lib's error printer and drops what it is given.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints its own complaints to stderr (for instance that /dev/snd/seq
// is missing); the backend reports what matters itself.
void quietAlsa() {
    // The handler is global to the process, so it is set once however often openSeq runs.
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(quietAlsaErrors); });
}

// Returns an open handle that the caller must close, or nullptr with the reason in error. The
// handler is set first so that a failed open prints nothing.
snd_seq_t* openSeq(int streams, int mode, std::string& error) {
    quietAlsa();
    snd_seq_t* seq = nullptr;
    const int rc = snd_seq_open(&seq, "default", streams, mode);
    if (rc < 0) {
        error = std::string("the ALSA sequencer cannot be opened (") + snd_strerror(rc) + ")";
        return nullptr;
    }
    return seq;
}

// Walks each client of the sequencer and each port of that client, one record per port. The list
// is empty when the query structures cannot be allocated.
std::vector<alsa::PortRecord> portRecords(snd_seq_t* seq) {
    std::vector<alsa::PortRecord> records;
    snd_seq_client_info_t* cinfo = nullptr;
    snd_seq_port_info_t* pinfo = nullptr;
    if (snd_seq_client_info_malloc(&cinfo) < 0) {
        return records;
    }
    if (snd_seq_port_info_malloc(&pinfo) < 0) {
        snd_seq_client_info_free(cinfo);
        return records;
    }
    // Both bits of a pair are required: a port that can be read but not subscribed to is of no use
    // here, because openPort reaches devices through subscriptions.
    const unsigned readCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    const unsigned writeCaps = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    // The queries return the entry after the one set, so -1 starts at the first client, and the
    // port is put back to -1 for each client.
    snd_seq_client_info_set_client(cinfo, -1);
    while (snd_seq_query_next_client(seq, cinfo) >= 0) {
        const int client = snd_seq_client_info_get_client(cinfo);
        snd_seq_port_info_set_client(pinfo, client);
        snd_seq_port_info_set_port(pinfo, -1);
        while (snd_seq_query_next_port(seq, pinfo) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(pinfo);
            const unsigned type = snd_seq_port_info_get_type(pinfo);
            alsa::PortRecord r;
            r.client = client;
            r.port = snd_seq_port_info_get_port(pinfo);
            r.clientName = snd_seq_client_info_get_name(cinfo);
            r.portName = snd_seq_port_info_get_name(pinfo);
            r.readable = (caps & readCaps) == readCaps;
            r.writable = (caps & writeCaps) == writeCaps;
            r.noExport = (caps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0;
            // Kernel software ports such as Midi Through and the virtual raw
            // MIDI devices carry PORT too, but also SOFTWARE: they take data
            // at any speed and must not be paced at the wire's.
            r.hardware =
                (type & SND_SEQ_PORT_TYPE_HARDWARE) != 0 ||
                ((type & SND_SEQ_PORT_TYPE_PORT) != 0 && (type & SND_SEQ_PORT_TYPE_SOFTWARE) == 0);
            records.push_back(std::move(r));
        }
    }
    snd_seq_port_info_free(pinfo);
    snd_seq_client_info_free(cinfo);
    return records;
}

// A sequencer client with one port, registered as our own while it is open.
class SeqClient {
public:
    // Takes over the open handle. The client number is registered with the backend, whose list()
    // passes the registered numbers on to alsa::listPorts.
    SeqClient(AlsaBackend& backend, snd_seq_t* seq) : backend_(backend), seq_(seq) {
        client_ = snd_seq_client_id(seq_);
        backend_.addOwnClient(client_);
    }
    // The client is closed before its number is removed. The other way round, a list() on another
    // thread could find the client still there but no longer marked as our own.
    ~SeqClient() {
        snd_seq_close(seq_);
        backend_.removeOwnClient(client_);
    }
    SeqClient(const SeqClient&) = delete;
    SeqClient& operator=(const SeqClient&) = delete;
    snd_seq_t* seq() const { return seq_; }

private:
    // Used again in the destructor, so the backend must outlive the endpoints it has opened.
    AlsaBackend& backend_;
    snd_seq_t* seq_;
    int client_ = -1;
};

// An output port whose messages go through a PacedSender. The sender calls back through the
// private ChunkWriter side: write() for a chunk, pacingNow() for the speed and drain() to empty
// the buffer.
class AlsaOut : public OutputEndpoint, private ChunkWriter {
public:
    AlsaOut(std::unique_ptr<SeqClient> client, int port, snd_midi_event_t* encoder,
            OutputSink& sink, Pacing pacing, bool ownPort)
        : client_(std::move(client)), port_(port), encoder_(encoder), ownPort_(ownPort) {
        // Made in the constructor's body, when the client, encoder and clock that the callbacks
        // and the sender use are in place.
        sender_ =
            std::make_unique<PacedSender>(static_cast<ChunkWriter&>(*this), sink, pacing, clock_);
    }
    ~AlsaOut() override {
        sender_.reset(); // joins the sending thread before the client goes
        // Freed after the sender is gone, since write() uses the encoder.
        snd_midi_event_free(encoder_);
    }

    void send(std::uint64_t ticket, Bytes message) override {
        sender_->send(ticket, std::move(message));
    }
    void stop() override { sender_->stop(); }

private:
    // Sends one chunk to whatever is subscribed to the port. A SysEx chunk becomes an event that
    // points straight at the chunk's bytes; other messages go through the encoder. The chunk must
    // stay valid for the length of the call.
    bool write(std::span<const std::uint8_t> chunk, bool sysEx, std::string& error) override {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        if (sysEx) {
            snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(chunk.size()),
                                 const_cast<std::uint8_t*>(chunk.data()));
        } else {
            // Each chunk is encoded on its own, so nothing left from an earlier message may carry
            // over.
            snd_midi_event_reset_encode(encoder_);
            const long used =
                snd_midi_event_encode(encoder_, chunk.data(), static_cast<long>(chunk.size()), &ev);
            if (used < 0 || ev.type == SND_SEQ_EVENT_NONE) {
                return true; // not a message the sequencer carries: nothing to send
            }
        }
        snd_seq_ev_set_source(&ev, port_);
        // The event is addressed to the port's subscribers and bypasses the queues, so its timing
        // is that of the call.
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        int rc = snd_seq_event_output(client_->seq(), &ev);
        // Without this the event would wait in alsa-lib's buffer and the pacing between chunks
        // would be lost.
        if (rc >= 0) {
            rc = snd_seq_drain_output(client_->seq());
        }
        return succeeded(rc, error);
    }
    // Our own port goes at the wire's speed while anything physical is
    // connected to it, and as fast as a software port takes otherwise.
    std::optional<Pacing> pacingNow() override {
        // An output opened on a given device had its pacing settled in openOutput, so no new one
        // is offered.
        if (!ownPort_) {
            return std::nullopt;
        }
        return alsa::pacingFor(anyHardwareSubscriber());
    }

    // Asks the sequencer who is subscribed to our port and stops at the first hardware port. When
    // memory for the query runs out the answer is true, which chooses the wire's speed: too slow
    // for a software port, but not too fast for a physical one.
    bool anyHardwareSubscriber() {
        snd_seq_t* seq = client_->seq();
        snd_seq_query_subscribe_t* query = nullptr;
        snd_seq_port_info_t* info = nullptr;
        if (snd_seq_query_subscribe_malloc(&query) < 0) {
            return true;
        }
        if (snd_seq_port_info_malloc(&info) < 0) {
            snd_seq_query_subscribe_free(query);
            return true;
        }
        snd_seq_addr_t root;
        root.client = static_cast<unsigned char>(snd_seq_client_id(seq));
        root.port = static_cast<unsigned char>(port_);
        snd_seq_query_subscribe_set_root(query, &root);
        // The READ side lists the ports that receive from ours; the other side would list senders.
        snd_seq_query_subscribe_set_type(query, SND_SEQ_QUERY_SUBS_READ);
        snd_seq_query_subscribe_set_index(query, 0);
        bool hardware = false;
        while (!hardware && snd_seq_query_port_subscribers(seq, query) >= 0) {
            const snd_seq_addr_t* to = snd_seq_query_subscribe_get_addr(query);
            // A subscriber whose port information cannot be read, for instance because it has just
            // gone, is passed over.
            if (snd_seq_get_any_port_info(seq, to->client, to->port, info) >= 0) {
                hardware = (snd_seq_port_info_get_type(info) & SND_SEQ_PORT_TYPE_HARDWARE) != 0;
            }
            snd_seq_query_subscribe_set_index(query, snd_seq_query_subscribe_get_index(query) + 1);
        }
        snd_seq_port_info_free(info);
        snd_seq_query_subscribe_free(query);
        return hardware;
    }

    // Empties the output buffer. The ALSA call returns a positive count while bytes remain, so it
    // is repeated until it gives 0 or an error.
    bool drain(std::string& error) override {
        int rc = 0;
        while ((rc = snd_seq_drain_output(client_->seq())) > 0) {
        }
        return succeeded(rc, error);
    }
    // A refused event stays in alsa-lib's output buffer and would go out again,
    // a stray piece of the failed message, ahead of the next one: drop it.
    bool succeeded(int rc, std::string& error) {
        if (rc >= 0) {
            return true;
        }
        snd_seq_drop_output(client_->seq());
        error = std::string("sending failed (") + snd_strerror(rc) + ")";
        return false;
    }

    // Members are destroyed in reverse order, so the client is closed last.
    std::unique_ptr<SeqClient> client_;
    int port_;
    snd_midi_event_t* encoder_;
    bool ownPort_;
    SteadyClock clock_;
    std::unique_ptr<PacedSender> sender_;
};

// An input port with a reading thread of its own. The thread waits for sequencer events, turns
// them into bytes and gives them to the InputFilter, which holds the sink; so the filter is called
// on that thread and not on the one that opened the port.
class AlsaIn : public InputEndpoint {
public:
    AlsaIn(std::unique_ptr<SeqClient> client, snd_midi_event_t* decoder, int wakeFd,
           std::optional<alsa::SeqAddress> connected, InputSink& sink)
        : client_(std::move(client)), decoder_(decoder), wakeFd_(wakeFd), filter_(connected, sink) {
        // Started last: run() uses the client, decoder, wake descriptor and filter at once.
        thread_ = std::thread([this] { run(); });
    }
    ~AlsaIn() override {
        // An eventfd takes an 8-byte number, and any nonzero one makes it readable, which ends the
        // endless poll in run().
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
        // The descriptor and the decoder are released only after the join, because the thread may
        // use them until then. The client closes later still, with the members.
        thread_.join();
        ::close(wakeFd_);
        snd_midi_event_free(decoder_);
    }

private:
    void run() {
        snd_seq_t* seq = client_->seq();
        const int count = snd_seq_poll_descriptors_count(seq, POLLIN);
        // One slot more than the sequencer needs; the last one holds the wake descriptor.
        std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
        snd_seq_poll_descriptors(seq, fds.data(), static_cast<unsigned>(count), POLLIN);
        fds.back() = pollfd{wakeFd_, POLLIN, 0};
        for (;;) {
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                // A signal only interrupts the wait; any other poll error ends the thread.
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            // Looked at before the sequencer's descriptors, so closing wins over input that is
            // still waiting.
            if (fds.back().revents != 0) {
                return;
            }
            readAll(seq);
        }
    }

    // Takes events until none is left. This relies on the handle being opened non-blocking in
    // openPort; on a blocking one the thread would stay in here and miss the wake descriptor.
    void readAll(snd_seq_t* seq) {
        for (;;) {
            snd_seq_event_t* ev = nullptr;
            const int rc = snd_seq_event_input(seq, &ev);
            // The sequencer reports that input overflowed and events were lost. The filter is
            // told, and reading goes on, since later events can still be fetched.
            if (rc == -ENOSPC) {
                alsa::InEvent overrun;
                overrun.kind = alsa::InEvent::Overrun;
                filter_.handle(overrun);
                continue;
            }
            if (rc < 0 || ev == nullptr) {
                return; // -EAGAIN: nothing more for now
            }
            alsa::InEvent event;
            event.source = {ev->source.client, ev->source.port};
            if (ev->type == SND_SEQ_EVENT_SYSEX) {
                const auto* data = static_cast<const std::uint8_t*>(ev->data.ext.ptr);
                event.kind = alsa::InEvent::Bytes_;
                // The bytes belong to alsa-lib and last only until the next read, so they are
                // copied. One event may hold just a piece of a long SysEx message.
                event.bytes.assign(data, data + ev->data.ext.len);
            } else {
                unsigned char buffer[16];
                const long n = snd_midi_event_decode(decoder_, buffer, sizeof buffer, ev);
                // An event with no MIDI bytes keeps its default kind and still goes to the filter.
                if (n > 0) {
                    event.kind = alsa::InEvent::Bytes_;
                    event.bytes.assign(buffer, buffer + n);
                }
            }
            filter_.handle(event);
        }
    }

    std::unique_ptr<SeqClient> client_;
    snd_midi_event_t* decoder_;
    int wakeFd_;
    alsa::InputFilter filter_;
    std::thread thread_;
};

// Opens a client with one port of our own and, when a device is given,
// connects it; the caller then makes the endpoint.
struct Opened {
    // Owns the client until an endpoint takes it over; if the caller gives up first, the client
    // closes with this struct.
    std::unique_ptr<SeqClient> client;
    int port = -1;
    std::optional<alsa::SeqAddress> connected;
};

// Without a device the port is left unconnected for other programs to connect to. On false, error
// holds the reason and no client stays open.
bool openPort(AlsaBackend& backend, const std::string& clientName, bool input,
              const PortInfo* device, Opened& opened, std::string& error) {
    std::optional<alsa::SeqAddress> address;
    if (device != nullptr) {
        // Parsed before anything is opened, so a bad address leaves nothing to undo.
        address = alsa::parseAddress(device->address);
        if (!address) {
            error = "no such ALSA port: " + device->name;
            return false;
        }
    }
    // Input must not block, as readAll() ends on -EAGAIN. Output blocks, so a full pool makes the
    // sender wait instead of failing.
    snd_seq_t* seq = openSeq(input ? SND_SEQ_OPEN_INPUT : SND_SEQ_OPEN_OUTPUT,
                             input ? SND_SEQ_NONBLOCK : 0, error);
    if (seq == nullptr) {
        return false;
    }
    // From here the SeqClient owns the handle, and the error paths below close it by resetting the
    // pointer.
    opened.client = std::make_unique<SeqClient>(backend, seq);
    snd_seq_set_client_name(seq, clientName.c_str());
    // The capabilities are seen from the other side: others write to our input port and read from
    // our output port.
    const unsigned caps = input ? (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE)
                                : (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
    opened.port =
        snd_seq_create_simple_port(seq, clientName.c_str(), caps,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (opened.port < 0) {
        error = std::string("no ALSA port can be made (") + snd_strerror(opened.port) + ")";
        opened.client.reset();
        return false;
    }
    if (input) {
        // Room for a burst of SysEx events while the reading thread catches up.
        snd_seq_set_client_pool_input(seq, 2000);
        snd_seq_set_input_buffer_size(seq, 256 * 1024);
    } else {
        // The largest dump fits the output buffer whole, with its event headers.
        snd_seq_set_output_buffer_size(seq, 512 * 1024);
        snd_seq_set_client_pool_output(seq, 2000);
    }
    if (address) {
        const int rc = input
                           ? snd_seq_connect_from(seq, opened.port, address->client, address->port)
                           : snd_seq_connect_to(seq, opened.port, address->client, address->port);
        if (rc < 0) {
            error = "cannot connect to " + device->name + " (" + snd_strerror(rc) + ")";
            opened.client.reset();
            return false;
        }
        opened.connected = address;
    }
    return true;
}

} // namespace

AlsaBackend::AlsaBackend(std::string clientName) : clientName_(std::move(clientName)) {}

AlsaBackend::~AlsaBackend() = default;

void AlsaBackend::addOwnClient(int client) {
    // The set is shared by endpoints being opened or closed and by list(), so each access takes
    // the lock.
    std::lock_guard lock(mutex_);
    ownClients_.insert(client);
}

void AlsaBackend::removeOwnClient(int client) {
    std::lock_guard lock(mutex_);
    ownClients_.erase(client);
}

// Opens a short-lived client to look at the ports and closes it before returning.
std::vector<PortInfo> AlsaBackend::list(bool inputs) {
    std::string error;
    snd_seq_t* seq = openSeq(SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK, error);
    if (seq == nullptr) {
        return {}; // no sequencer: no devices, and that is not an error
    }
    std::set<int> own;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the lock is not held during the sequencer queries.
        own = ownClients_;
    }
    // The client opened for this query is one of ours too.
    own.insert(snd_seq_client_id(seq));
    auto records = portRecords(seq);
    snd_seq_close(seq);
    return alsa::listPorts(records, inputs, own);
}

std::vector<PortInfo> AlsaBackend::sources() {
    return list(true);
}

std::vector<PortInfo> AlsaBackend::destinations() {
    return list(false);
}

// Opening and closing a client is the whole test; no ports are looked at.
bool AlsaBackend::available() {
    std::string error;
    snd_seq_t* seq = openSeq(SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK, error);
    if (seq == nullptr) {
        return false;
    }
    snd_seq_close(seq);
    return true;
}

// Gathers the port, the decoder and the wake descriptor before the endpoint starts its thread. A
// failure frees what was made so far, the client through Opened.
std::unique_ptr<InputEndpoint> AlsaBackend::openInput(const PortInfo* port, InputSink& sink,
                                                      std::string& error) {
    Opened opened;
    if (!openPort(*this, clientName_, true, port, opened, error)) {
        return nullptr;
    }
    snd_midi_event_t* decoder = nullptr;
    if (snd_midi_event_new(16, &decoder) < 0) {
        error = "out of memory";
        return nullptr;
    }
    // Turns running status off, so each decoded message starts with its status byte: a second
    // note-on gives 90 3E 40, not just 3E 40.
    snd_midi_event_no_status(decoder, 1);
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (wakeFd < 0) {
        snd_midi_event_free(decoder);
        error = "no event descriptor for the input thread";
        return nullptr;
    }
    return std::make_unique<AlsaIn>(std::move(opened.client), decoder, wakeFd, opened.connected,
                                    sink);
}

// A null port makes a port of our own that others connect to; otherwise the new port is connected
// to the given device.
std::unique_ptr<OutputEndpoint> AlsaBackend::openOutput(const PortInfo* port, OutputSink& sink,
                                                        std::string& error) {
    Opened opened;
    if (!openPort(*this, clientName_, false, port, opened, error)) {
        return nullptr;
    }
    snd_midi_event_t* encoder = nullptr;
    // Sixteen bytes are enough because write() sends SysEx without the encoder.
    if (snd_midi_event_new(16, &encoder) < 0) {
        error = "out of memory";
        return nullptr;
    }
    // Our own port's pacing follows what is connected to it, message by message.
    const Pacing pacing = alsa::pacingFor(port == nullptr || port->hardware);
    // The endpoint takes over the client and the encoder. The last argument makes pacingNow() look
    // at the subscribers; until then our own port starts at the pacing for hardware.
    return std::make_unique<AlsaOut>(std::move(opened.client), opened.port, encoder, sink, pacing,
                                     port == nullptr);
}

} // namespace tw::midi
