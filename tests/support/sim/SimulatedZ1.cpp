/*
 * Plays the instrument's side of a MIDI conversation in memory. Incoming bytes are assembled into
 * messages; notes are counted, requests are answered from stored dumps, and other SysEx messages
 * are checked as dumps and, when valid, replace the stored ones. Answers leave through the
 * transmit function the test has set. One mutex guards the shared state, but it is released before
 * anything is transmitted.
 */
#include "sim/SimulatedZ1.h"

#include <algorithm>

namespace tw::test {

namespace {

constexpr std::uint8_t korg = 0x42;
constexpr std::uint8_t z1 = 0x46;

} // namespace

// One row per dump: its kind, the header bytes that follow the four lead bytes, and the length of
// the whole message with F0h and F7h. A Patch is 4 lead bytes, 2 header bytes, 659 data bytes and
// F7h, 666 in all. The order of the rows decides the seeds of the initial contents.
const std::vector<SimulatedZ1::Shape>& SimulatedZ1::shapes() {
    static const std::vector<Shape> all = {
        {Dump::Patch, {0x40, 0x01}, 666},
        {Dump::Multiset, {0x49, 0x00}, 245},
        {Dump::Pattern, {0x6B, 0x00}, 300},
        {Dump::BankA, {0x4C, 0x10, 0x00, 0x00}, 84270},
        {Dump::BankB, {0x4C, 0x11, 0x00, 0x00}, 84270},
        {Dump::MultiBankA, {0x4D, 0x00, 0x10, 0x00, 0x00}, 3814},
        {Dump::MultiBankB, {0x4D, 0x00, 0x11, 0x00, 0x00}, 3814},
        {Dump::ArpBank, {0x69, 0x10, 0x00}, 5860},
        {Dump::AllData, {0x50, 0x00, 0x00}, 182939},
        {Dump::AllProgram, {0x4C, 0x00, 0x00, 0x00}, 168531},
        {Dump::AllMulti, {0x4D, 0x00, 0x00, 0x00, 0x00}, 7617},
        {Dump::Global, {0x51, 0x00}, 483},
        {Dump::Midi, {0x51, 0x01}, 483},
        {Dump::GlobalAndMidi, {0x51, 0x02}, 966},
    };
    return all;
}

// A kind without a row gets the first one. The reference stays valid because the table is static.
const SimulatedZ1::Shape& SimulatedZ1::shapeOf(Dump kind) {
    for (const auto& shape : shapes()) {
        if (shape.kind == kind) {
            return shape;
        }
    }
    return shapes().front();
}

std::size_t SimulatedZ1::dumpLength(Dump kind) {
    return shapeOf(kind).length;
}

Bytes SimulatedZ1::makeDump(const Shape& shape, int channel, std::uint32_t seed) {
    Bytes d;
    d.reserve(shape.length);
    // The third byte carries the channel: 30h for channel 1 up to 3Fh for channel 16.
    for (std::uint8_t b :
         {std::uint8_t{0xF0}, korg, static_cast<std::uint8_t>(0x30 + channel - 1), z1}) {
        d.push_back(b);
    }
    for (std::uint8_t b : shape.header) {
        d.push_back(b);
    }
    // Seeded 7-bit data (xorshift), different for every dump.
    std::uint32_t x = seed * 2654435761u + 1;
    // Stops one byte short to leave room for F7h: for 666 the loop ends at 665 bytes.
    while (d.size() + 1 < shape.length) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        d.push_back(static_cast<std::uint8_t>(x & 0x7F));
    }
    d.push_back(0xF7);
    return d;
}

SimulatedZ1::SimulatedZ1(int channel)
    : channel_(std::clamp(channel, 1, 16)),
      assembler_([this](Bytes m) { incoming_.push_back(std::move(m)); },
                 [](const std::string&) {}) {
    // Fixed seeds give the same contents in every run.
    std::uint32_t seed = 1;
    for (const auto& shape : shapes()) {
        data_[shape.kind] = makeDump(shape, channel_, seed++);
    }
}

void SimulatedZ1::setTransmit(std::function<void(const Bytes&)> transmit) {
    std::lock_guard lock(mutex_);
    transmit_ = std::move(transmit);
}

void SimulatedZ1::receiveBytes(std::span<const std::uint8_t> bytes) {
    // One call may complete no message or several. They are swapped out under the lock, so each is
    // handled once, and handled unlocked because onMessage takes the mutex itself.
    std::vector<Bytes> messages;
    {
        std::lock_guard lock(mutex_);
        assembler_.feed(bytes);
        messages.swap(incoming_);
    }
    for (auto& m : messages) {
        onMessage(std::move(m));
    }
}

Bytes SimulatedZ1::dump(Dump kind) const {
    std::lock_guard lock(mutex_);
    return data_.at(kind);
}

// Sends a dump nobody asked for. A pending misbehaviour neither alters it nor is used up by it.
void SimulatedZ1::send(Dump kind) {
    transmit({dump(kind)});
}

void SimulatedZ1::misbehave(Misbehaviour next) {
    std::lock_guard lock(mutex_);
    next_ = next;
}

// Stays in force until it is switched off, whereas misbehave() covers a single answer.
void SimulatedZ1::answerBankWithAllProgram(bool on) {
    std::lock_guard lock(mutex_);
    bankAsAllProgram_ = on;
}

std::vector<SimulatedZ1::Received> SimulatedZ1::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<Bytes> SimulatedZ1::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int SimulatedZ1::noteOns() const {
    std::lock_guard lock(mutex_);
    return noteOns_;
}

int SimulatedZ1::noteOffs() const {
    std::lock_guard lock(mutex_);
    return noteOffs_;
}

int SimulatedZ1::notePairs() const {
    std::lock_guard lock(mutex_);
    return notePairs_;
}

// Counts strikes not yet released, so a note struck twice and released once still counts as one.
int SimulatedZ1::sounding() const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (int held : held_) {
        count += held;
    }
    return count;
}

void SimulatedZ1::transmit(const std::vector<Bytes>& messages) {
    std::function<void(const Bytes&)> out;
    {
        std::lock_guard lock(mutex_);
        // The function is copied and then called unlocked, so it may call back into this object. A
        // copy taken just before setTransmit(nullptr) can still run, which is why
        // JackSimulatedZ1::close() shuts its input first.
        out = transmit_;
    }
    if (!out) {
        return;
    }
    for (const auto& m : messages) {
        out(m);
    }
}

void SimulatedZ1::onMessage(Bytes message) {
    std::vector<Bytes> answer;
    {
        std::lock_guard lock(mutex_);
        const std::uint8_t status = message.front();
        const int kind = status & 0xF0;
        // The mask drops the channel, so notes of every channel are counted.
        if ((kind == 0x90 || kind == 0x80) && message.size() == 3) {
            const int note = message[1] & 0x7F;
            // A note-on with velocity 0 is a note-off in MIDI.
            if (kind == 0x90 && message[2] != 0) {
                ++noteOns_;
                sounding_[note] = true;
                ++held_[note];
            } else {
                ++noteOffs_;
                // A note-off without a matching note-on is counted, but does not take the held
                // count below 0.
                if (held_[note] > 0) {
                    --held_[note];
                }
                // A pair needs a fresh note-on: on, on, off, off of one note gives 2 note-ons, 2
                // note-offs and 1 pair.
                if (sounding_[note]) {
                    ++notePairs_;
                    sounding_[note] = false;
                }
            }
            return;
        }
        if (status != 0xF0) {
            return; // other channel and real-time messages mean nothing here
        }
        // Length separates requests from dumps, the shortest of which has 245 bytes. A request for
        // another channel is recorded too, though it gets no answer.
        const bool request =
            message.size() >= 7 && message.size() <= 9 && message[1] == korg && message[3] == z1;
        if (request) {
            requests_.push_back(message);
            answer = answerLocked(message);
        } else {
            received_.push_back(checkDumpLocked(message));
        }
    }
    // Must stay outside the locked block, as transmit() locks the mutex again. After a dump the
    // answer is empty and nothing goes out.
    transmit(answer);
}

// The caller holds mutex_. An empty result means no answer.
std::vector<Bytes> SimulatedZ1::answerLocked(const Bytes& r) {
    if (r[2] != 0x30 + channel_ - 1 || r.back() != 0xF7) {
        return {}; // not for us
    }
    const std::size_t n = r.size();
    const std::uint8_t fn = r[4];
    std::optional<Dump> kind;
    if (fn == 0x10 && n == 7) {
        kind = Dump::Patch;
    } else if (fn == 0x19 && n == 7) {
        kind = Dump::Multiset;
    } else if (fn == 0x36 && n == 7) {
        kind = Dump::Pattern;
    } else if (fn == 0x34 && n == 8) {
        kind = Dump::ArpBank;
    } else if (fn == 0x1C && n == 9 && (r[5] == 0x10 || r[5] == 0x11)) {
        kind = bankAsAllProgram_ ? Dump::AllProgram : (r[5] == 0x10 ? Dump::BankA : Dump::BankB);
    } else if (fn == 0x1D && n == 9 && (r[5] == 0x10 || r[5] == 0x11)) {
        kind = r[5] == 0x10 ? Dump::MultiBankA : Dump::MultiBankB;
    }
    // Returns before next_ is read, so an unknown request leaves a pending misbehaviour for the
    // next one that can be answered.
    if (!kind) {
        return {};
    }
    // A copy, so the damage done below does not reach the stored dump.
    Bytes d = data_.at(*kind);
    const Misbehaviour how = next_;
    next_ = Misbehaviour::None;
    switch (how) {
    case Misbehaviour::None:
        return {d};
    case Misbehaviour::NoAnswer:
        return {};
    case Misbehaviour::WrongLength:
        // Removes the last data byte and keeps F7h: a Patch arrives well framed but with 665
        // bytes.
        d.erase(d.end() - 2);
        return {d};
    case Misbehaviour::WrongFunction:
        // Overwrites the function code with one that no row of shapes() has.
        d[4] = 0x41;
        return {d};
    case Misbehaviour::StrayHighBit:
        d[d.size() / 2] |= 0x80;
        return {d};
    case Misbehaviour::RealTimeInside:
        // MIDI allows real-time bytes inside a SysEx message, so the dump is intact once they are
        // taken out. In a Patch of 666 bytes, FEh goes to index 222; the size is then 667 and F8h
        // goes to index 444.
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(d.size() / 3), 0xFE);
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(2 * d.size() / 3), 0xF8);
        return {d};
    case Misbehaviour::TwoDumps:
        return {d, d};
    }
    return {d};
}

// The caller holds mutex_. The first check that fails names the problem, and a message with a
// problem leaves the stored data alone.
SimulatedZ1::Received SimulatedZ1::checkDumpLocked(const Bytes& m) {
    Received r;
    r.message = m;
    if (m.size() < 7 || m.front() != 0xF0 || m.back() != 0xF7) {
        r.problem = "framing";
        return r;
    }
    if (m[1] != korg || m[3] != z1) {
        r.problem = "header";
        return r;
    }
    if (m[2] != 0x30 + channel_ - 1) {
        r.problem = "channel";
        return r;
    }
    for (std::size_t i = 1; i + 1 < m.size(); ++i) {
        if (m[i] >= 0x80) {
            // The position counts from 1 with F0h as byte 1, so index 1 is reported as byte 2.
            r.problem = "data byte " + std::to_string(i + 1) + " has bit 7 set";
            return r;
        }
    }
    for (const auto& shape : shapes()) {
        const bool headerMatches =
            m.size() >= 4 + shape.header.size() &&
            std::equal(shape.header.begin(), shape.header.end(), m.begin() + 4);
        // Both tests are needed: Global and Midi are both 483 bytes long and differ only in the
        // header.
        if (headerMatches && m.size() == shape.length) {
            r.valid = true;
            data_[shape.kind] = m; // the instrument keeps what it was sent
            return r;
        }
    }
    // Reached for a known header with the wrong length and for an unknown function code alike.
    r.problem = "length " + std::to_string(m.size()) + " does not fit its function code";
    return r;
}

} // namespace tw::test
