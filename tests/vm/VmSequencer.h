#pragma once
// A plain alsa-lib sequencer client for the tests inside the virtual machine:
// lists ports, connects, sends and receives SysEx without any of our backend's
// code, so the tests can check the backend against an independent peer.
#include <alsa/asoundlib.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct VmPort {
    int client = 0;
    int port = 0;
    std::string clientName;
    std::string portName;
    bool writable = false; // others may send to it
    unsigned type = 0;     // SND_SEQ_PORT_TYPE_... bits
};

// The first port whose client or port name holds `part`.
std::optional<VmPort> findPort(const std::vector<VmPort>& ports, const std::string& part);

class VmSequencer {
public:
    explicit VmSequencer(const std::string& clientName);
    ~VmSequencer();
    VmSequencer(const VmSequencer&) = delete;
    VmSequencer& operator=(const VmSequencer&) = delete;

    bool ok() const { return seq_ != nullptr && port_ >= 0; }
    int client() const;
    int port() const { return port_; }
    snd_seq_t* handle() const { return seq_; }

    // Every port of every other client.
    std::vector<VmPort> ports() const;
    // Subscribes our port to `other` and `other` to our port.
    bool connectBothWays(const VmPort& other);
    // Subscribes our port to what `other` sends.
    bool listenTo(const VmPort& other);
    // Subscribes `other` to what our port sends.
    bool talkTo(const VmPort& other);
    // Sends `bytes` (a whole SysEx message) in events of at most `piece` bytes,
    // to our subscribers or, when `to` is given, straight to that port.
    bool sendSysEx(const std::vector<uint8_t>& bytes, std::optional<VmPort> to = std::nullopt,
                   size_t piece = 256);
    // Sends `bytes` to our subscribers in 256-byte events written all at once,
    // faster than any reader can keep up with; waits out a full receiver.
    bool sendBurst(const std::vector<uint8_t>& bytes);
    // Collects SysEx bytes from F0 to F7; empty when nothing whole came within
    // `timeoutMs` of quiet.
    std::vector<uint8_t> receiveSysEx(int timeoutMs);
    // Every SysEx byte that arrives until `timeoutMs` pass without one.
    std::vector<uint8_t> receiveAll(int timeoutMs);

private:
    // The next SysEx event's bytes (valid until the next read); false when
    // `timeoutMs` pass without one, or on an error.
    bool nextSysEx(int timeoutMs, std::span<const uint8_t>& bytes);

    snd_seq_t* seq_ = nullptr;
    int port_ = -1;
};

// A SysEx message of `size` bytes (F0 ... F7) with a recognisable body.
std::vector<uint8_t> makeSysEx(size_t size, uint8_t seed = 0);
