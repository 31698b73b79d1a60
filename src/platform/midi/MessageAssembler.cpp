#include "platform/midi/MessageAssembler.h"

#include <utility>

namespace tw::midi {

MessageAssembler::MessageAssembler(MessageHandler onMessage, ProblemHandler onProblem)
    : onMessage_(std::move(onMessage)), onProblem_(std::move(onProblem)) {}

void MessageAssembler::reset() {
    inSysEx_ = false;
    overflow_ = false;
    sysExLength_ = 0;
    message_.clear();
    runningStatus_ = 0;
    needed_ = 0;
}

void MessageAssembler::feed(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) {
        feedByte(b);
    }
}

int MessageAssembler::dataBytesOf(std::uint8_t status) {
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    case 0xF0:
        break;
    default:
        return 2;
    }
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    default:
        return 0;
    }
}

void MessageAssembler::endSysEx(bool complete) {
    if (!complete) {
        // Another status byte cut the message short: it is not whole, so it is
        // not handed on as if it were.
        onProblem_("Incomplete SysEx message of " + std::to_string(sysExLength_) +
                   " bytes ignored");
    } else if (overflow_) {
        onProblem_("SysEx message of " + std::to_string(sysExLength_) +
                   " bytes is longer than the receive buffer of " + std::to_string(limit_) +
                   " bytes and was dropped");
    } else {
        onMessage_(std::move(message_));
    }
    message_ = Bytes();
    inSysEx_ = false;
    overflow_ = false;
    sysExLength_ = 0;
}

void MessageAssembler::feedByte(std::uint8_t b) {
    if (b >= 0xF8) {
        onMessage_(Bytes{b});
        return;
    }
    if (inSysEx_) {
        if (b < 0x80 || b == 0xF7) {
            ++sysExLength_;
            if (limit_ != 0 && sysExLength_ > limit_) {
                if (!overflow_) {
                    overflow_ = true;
                    message_ = Bytes();
                }
            } else {
                message_.push_back(b);
            }
            if (b == 0xF7) {
                endSysEx(true);
            }
            return;
        }
        endSysEx(false);
    }
    if (b == 0xF0) {
        inSysEx_ = true;
        overflow_ = false;
        sysExLength_ = 1;
        message_ = Bytes{b};
        runningStatus_ = 0;
        needed_ = 0;
        return;
    }
    if (b >= 0x80) {
        // System common messages cancel running status; channel messages set it.
        runningStatus_ = b < 0xF0 ? b : 0;
        needed_ = dataBytesOf(b);
        message_ = Bytes{b};
        if (needed_ == 0) {
            // F6h tune request is whole by itself; a stray F7h and the undefined
            // F4h and F5h carry nothing.
            if (b == 0xF6) {
                onMessage_(std::move(message_));
            }
            message_ = Bytes();
        }
        return;
    }
    // A data byte outside SysEx.
    if (needed_ == 0) {
        if (runningStatus_ == 0) {
            return; // no status to belong to
        }
        message_ = Bytes{runningStatus_};
        needed_ = dataBytesOf(runningStatus_);
    }
    message_.push_back(b);
    if (--needed_ == 0) {
        onMessage_(std::move(message_));
        message_ = Bytes();
    }
}

} // namespace tw::midi
