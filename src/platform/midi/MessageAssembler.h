#pragma once
// Turns a byte stream from a MIDI transport into whole messages: a SysEx
// message from F0h to F7h whatever pieces it arrives in, channel and common
// messages by their length (with running status), and each real-time byte
// (F8h..FFh) as a message of its own, also when it arrives inside a SysEx
// message, which then goes on undisturbed.

#include "platform/midi/MidiBackend.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace tw::midi {

class MessageAssembler {
public:
    using MessageHandler = std::function<void(Bytes message)>;
    using ProblemHandler = std::function<void(const std::string& text)>;

    MessageAssembler(MessageHandler onMessage, ProblemHandler onProblem);

    // Longest message kept, in bytes from F0h to F7h; a longer one is dropped
    // whole and reported. 0 means no limit.
    void setLimit(std::size_t bytes) { limit_ = bytes; }
    std::size_t limit() const { return limit_; }

    void feed(std::span<const std::uint8_t> bytes);
    // Forgets a message under way (the port was closed or reopened).
    void reset();

    // The data bytes that follow a status byte (running status aside).
    static int dataBytesOf(std::uint8_t status);

private:
    void feedByte(std::uint8_t b);
    void endSysEx(bool complete);

    MessageHandler onMessage_;
    ProblemHandler onProblem_;
    std::size_t limit_ = 0;
    bool inSysEx_ = false;
    bool overflow_ = false;
    std::size_t sysExLength_ = 0;
    Bytes message_;
    std::uint8_t runningStatus_ = 0;
    int needed_ = 0;
};

} // namespace tw::midi
