/*
 * Acts as one ALSA sequencer client with a single port that both sends and receives, and moves
 * SysEx bytes in and out as sequencer events. The constructor opens the client in non-blocking
 * mode, so the send and receive loops wait by sleeping or polling, under fixed overall limits.
 * Callers look up a peer with `ports()` and `findPort`, subscribe to it, then transfer data. Both
 * receive methods draw on `nextSysEx`, which yields one event's bytes at a time, and assemble the
 * result themselves.
 */
#include "VmSequencer.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

// The match is a case-sensitive substring test, so a caller wanting one device among several must
// pass a distinctive part such as "VirMIDI 0-0".
std::optional<VmPort> findPort(const std::vector<VmPort>& ports, const std::string& part) {
    for (const VmPort& p : ports)
        if (p.clientName.find(part) != std::string::npos ||
            p.portName.find(part) != std::string::npos)
            return p;
    return std::nullopt;
}

VmSequencer::VmSequencer(const std::string& clientName) {
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) {
        seq_ = nullptr;
        return;
    }
    snd_seq_set_client_name(seq_, clientName.c_str());
    // A failure leaves a negative error code in `port_`, which makes `ok()` false while the
    // destructor still closes the handle.
    port_ =
        snd_seq_create_simple_port(seq_, "io",
                                   SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ |
                                       SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // Nothing here may block: a full receiver is waited for with a limit.
    snd_seq_nonblock(seq_, 1);
    // The largest input pool the kernel allows, so a burst is absorbed.
    snd_seq_set_client_pool_input(seq_, 2000);
}

VmSequencer::~VmSequencer() {
    if (seq_ != nullptr)
        snd_seq_close(seq_);
}

int VmSequencer::client() const {
    return seq_ != nullptr ? snd_seq_client_id(seq_) : -1;
}

std::vector<VmPort> VmSequencer::ports() const {
    std::vector<VmPort> out;
    if (seq_ == nullptr)
        return out;
    snd_seq_client_info_t* ci = nullptr;
    snd_seq_port_info_t* pi = nullptr;
    snd_seq_client_info_alloca(&ci);
    snd_seq_port_info_alloca(&pi);
    // The query returns the client after the given one, so -1 starts the walk before client 0.
    snd_seq_client_info_set_client(ci, -1);
    while (snd_seq_query_next_client(seq_, ci) >= 0) {
        const int c = snd_seq_client_info_get_client(ci);
        // Skipping ourselves keeps a name search from picking our own port as the peer.
        if (c == client())
            continue;
        snd_seq_port_info_set_client(pi, c);
        // Reset for each client, or the walk would carry on from the previous client's last port
        // number.
        snd_seq_port_info_set_port(pi, -1);
        while (snd_seq_query_next_port(seq_, pi) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(pi);
            out.push_back({c, snd_seq_port_info_get_port(pi), snd_seq_client_info_get_name(ci),
                           snd_seq_port_info_get_name(pi), (caps & SND_SEQ_PORT_CAP_WRITE) != 0,
                           snd_seq_port_info_get_type(pi)});
        }
    }
    return out;
}

bool VmSequencer::connectBothWays(const VmPort& other) {
    return ok() && snd_seq_connect_to(seq_, port_, other.client, other.port) >= 0 &&
           snd_seq_connect_from(seq_, port_, other.client, other.port) >= 0;
}

bool VmSequencer::listenTo(const VmPort& other) {
    return ok() && snd_seq_connect_from(seq_, port_, other.client, other.port) >= 0;
}

bool VmSequencer::talkTo(const VmPort& other) {
    return ok() && snd_seq_connect_to(seq_, port_, other.client, other.port) >= 0;
}

// Events first gather in alsa-lib's output buffer, enlarged to 1 MiB, and reach the kernel only in
// the drain loop. Queuing never drains by itself, so bytes that outgrow the buffer, event headers
// included, make the call return false.
bool VmSequencer::sendBurst(const std::vector<uint8_t>& bytes) {
    if (!ok() || snd_seq_set_output_buffer_size(seq_, 1024 * 1024) < 0)
        return false;
    constexpr size_t piece = 256;
    for (size_t at = 0; at < bytes.size(); at += piece) {
        const size_t n = std::min(piece, bytes.size() - at);
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        snd_seq_ev_set_source(&ev, port_);
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(n), const_cast<uint8_t*>(&bytes[at]));
        if (snd_seq_event_output_buffer(seq_, &ev) < 0)
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Zero means the buffer is empty. Whatever was not accepted stays buffered, so another
        // call carries on where this one stopped.
        const int r = snd_seq_drain_output(seq_);
        if (r == 0)
            return true;
        if ((r > 0 || r == -EAGAIN) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        std::fprintf(stderr, "sendBurst: %s\n", snd_strerror(r));
        // Discards the unsent rest, so that a later send does not start with the tail of this one.
        snd_seq_drop_output(seq_);
        return false;
    }
}

// `piece` must be above zero, or `at` would never advance. With the default, 600 bytes leave as
// events of 256, 256 and 88 bytes.
bool VmSequencer::sendSysEx(const std::vector<uint8_t>& bytes, std::optional<VmPort> to,
                            size_t piece) {
    if (!ok())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = std::min(piece, bytes.size() - at);
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        snd_seq_ev_set_source(&ev, port_);
        if (to)
            snd_seq_ev_set_dest(&ev, to->client, to->port);
        else
            snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(n), const_cast<uint8_t*>(&bytes[at]));
        // Bypasses the library's output buffer. On -EAGAIN `at` has not moved, so the same piece
        // is tried again.
        const int r = snd_seq_event_output_direct(seq_, &ev);
        if (r >= 0) {
            at += n;
            // A pace the receiver keeps up with: a refused event has already
            // cost it its whole input queue.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        // Our own pool is full: the kernel hands it on while we wait.
        if (r == -EAGAIN && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        std::fprintf(stderr, "sendSysEx: %s at byte %zu\n", snd_strerror(r), at);
        return false;
    }
    return true;
}

bool VmSequencer::nextSysEx(int timeoutMs, std::span<const uint8_t>& bytes) {
    if (!ok())
        return false;
    const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
    std::vector<pollfd> fds(static_cast<size_t>(std::max(count, 1)));
    snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned>(fds.size()), POLLIN);
    for (;;) {
        // Events already fetched into the library's buffer no longer wake `poll`, so they are
        // checked for first. Other event types are skipped, and each one restarts the quiet
        // period.
        if (snd_seq_event_input_pending(seq_, 1) == 0 &&
            poll(fds.data(), fds.size(), timeoutMs) <= 0)
            return false;
        snd_seq_event_t* ev = nullptr;
        const int r = snd_seq_event_input(seq_, &ev);
        if (r == -EAGAIN)
            continue;
        if (r < 0 || ev == nullptr) {
            std::fprintf(stderr, "receiving: %s\n", snd_strerror(r));
            return false;
        }
        if (ev->type == SND_SEQ_EVENT_SYSEX) {
            bytes = {static_cast<const uint8_t*>(ev->data.ext.ptr), ev->data.ext.len};
            return true;
        }
    }
}

// An F0 discards what was collected before it, so 01 02 F0 42 F7 gives F0 42 F7. Bytes following
// F7 in the same event are not kept for the next call.
std::vector<uint8_t> VmSequencer::receiveSysEx(int timeoutMs) {
    std::vector<uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::span<const uint8_t> bytes;
    // `timeoutMs` limits each silence, while the deadline, checked between events, limits a stream
    // that keeps coming without an F7.
    while (std::chrono::steady_clock::now() < deadline && nextSysEx(timeoutMs, bytes)) {
        for (const uint8_t b : bytes) {
            if (b == 0xF0)
                got.clear();
            got.push_back(b);
            if (b == 0xF7)
                return got;
        }
    }
    std::fprintf(stderr, "receiveSysEx: no whole message (%zu bytes)\n", got.size());
    return {};
}

// Does no framing: consecutive messages are joined in arrival order, and an incomplete one is
// returned as it stands.
std::vector<uint8_t> VmSequencer::receiveAll(int timeoutMs) {
    std::vector<uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::span<const uint8_t> bytes;
    while (std::chrono::steady_clock::now() < deadline && nextSysEx(timeoutMs, bytes))
        got.insert(got.end(), bytes.begin(), bytes.end());
    return got;
}

// Sizes below 2 give just F0 F7. The mask keeps body bytes under 0x80, so none can pass for a
// start or end byte: with seed 3, index 1 gives 10, and index 18 gives 129, masked to 1.
std::vector<uint8_t> makeSysEx(size_t size, uint8_t seed) {
    std::vector<uint8_t> m(std::max<size_t>(size, 2));
    m.front() = 0xF0;
    for (size_t i = 1; i + 1 < m.size(); ++i)
        m[i] = static_cast<uint8_t>((i * 7 + seed) & 0x7F);
    m.back() = 0xF7;
    return m;
}
