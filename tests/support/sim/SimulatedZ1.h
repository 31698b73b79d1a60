#pragma once
// A simulated instrument for the MIDI tests: it holds two patch banks, two multi
// banks, the arpeggiator bank, the edit patch, multiset and pattern, and its
// global and MIDI data as ready dumps (header F0 42 3n 46, 7-bit data, F7),
// answers every dump request on its own channel with the dump of the right size
// and header, sends the large dumps on command as from its panel, checks and
// records every dump it receives, counts notes, and misbehaves on demand.
//
// It talks bytes only: whoever carries them (the loopback, a JACK client) hands
// it what arrived through receiveBytes and sends what it passes to transmit.
// Thread-safe, since a transport may call it from its own thread.

#include "platform/midi/MessageAssembler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tw::test {

class SimulatedZ1 {
public:
    // The dumps it holds and sends, by what they carry.
    enum class Dump {
        Patch,
        Multiset,
        Pattern,
        BankA,
        BankB,
        MultiBankA,
        MultiBankB,
        ArpBank,
        AllData,
        AllProgram,
        AllMulti,
        Global,
        Midi,
        GlobalAndMidi,
    };

    enum class Misbehaviour {
        None,
        NoAnswer,       // the next request goes unanswered
        WrongLength,    // the next answer lacks one data byte
        WrongFunction,  // the next answer carries an unknown function code
        StrayHighBit,   // a data byte in the middle of the next answer has bit 7 set
        RealTimeInside, // FEh and F8h inside the next answer
        TwoDumps,       // the next answer goes out twice, back to back
    };

    struct Received {
        Bytes message;
        bool valid = false;
        std::string problem; // why it is not valid
    };

    // channel 1 to 16: the channel the instrument answers on and expects.
    explicit SimulatedZ1(int channel = 1);

    void setTransmit(std::function<void(const Bytes&)> transmit);
    // Raw bytes from the program, in any pieces.
    void receiveBytes(std::span<const std::uint8_t> bytes);

    // The dump of that kind as it would send it now.
    Bytes dump(Dump kind) const;
    static std::size_t dumpLength(Dump kind);

    // Panel commands: sends the dump at once.
    void send(Dump kind);

    void misbehave(Misbehaviour next);
    // Answer a bank request with an all-program dump, as the instrument may.
    void answerBankWithAllProgram(bool on);

    std::vector<Received> received() const;
    std::vector<Bytes> requests() const;
    int noteOns() const;
    int noteOffs() const;
    // Note offs that ended a sounding note.
    int notePairs() const;
    // The notes sounding now: every note on not yet ended by a note off, a
    // second note on of a sounding note counted again (it takes another voice).
    int sounding() const;

private:
    struct Shape {
        Dump kind;
        std::vector<std::uint8_t> header; // after F0 42 3n 46
        std::size_t length;
    };
    static const std::vector<Shape>& shapes();
    static const Shape& shapeOf(Dump kind);
    static Bytes makeDump(const Shape& shape, int channel, std::uint32_t seed);

    void onMessage(Bytes message);
    // Under the lock: the answer to a request, or nothing.
    std::vector<Bytes> answerLocked(const Bytes& request);
    Received checkDumpLocked(const Bytes& message);
    void transmit(const std::vector<Bytes>& messages);

    const int channel_;
    mutable std::mutex mutex_;
    std::function<void(const Bytes&)> transmit_;
    midi::MessageAssembler assembler_;
    std::vector<Bytes> incoming_; // what the assembler completed, filled under the lock
    std::map<Dump, Bytes> data_;
    Misbehaviour next_ = Misbehaviour::None;
    bool bankAsAllProgram_ = false;
    std::vector<Received> received_;
    std::vector<Bytes> requests_;
    int noteOns_ = 0;
    int noteOffs_ = 0;
    int notePairs_ = 0;
    bool sounding_[128] = {};
    int held_[128] = {}; // note ons per note not yet ended
};

} // namespace tw::test

#include "platform/midi/LoopbackBackend.h"

namespace tw::test {

// Puts the instrument behind a loopback port.
inline void attach(SimulatedZ1& sim, midi::LoopbackBackend::Peer& peer) {
    peer.onBytes = [&sim](std::span<const std::uint8_t> bytes) { sim.receiveBytes(bytes); };
    sim.setTransmit([&peer](const Bytes& message) { peer.send(message); });
}

} // namespace tw::test
