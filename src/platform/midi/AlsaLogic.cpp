/*
 * Turns sequencer records and events into plain values and sink calls. Port records are filtered
 * into a device list, whose address text parseAddress reads back into numbers. The free functions
 * keep no state; the filter holds its connected address and sink.
 */
#include "platform/midi/AlsaLogic.h"

#include <charconv>

namespace tw::midi::alsa {

std::string formatAddress(SeqAddress address) {
    return std::to_string(address.client) + ":" + std::to_string(address.port);
}

std::optional<SeqAddress> parseAddress(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    SeqAddress a;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto r1 = std::from_chars(begin, begin + colon, a.client);
    auto r2 = std::from_chars(begin + colon + 1, end, a.port);
    // Each number must fill its whole side of the colon: "128:0" parses, "128:0x" and "128:" give
    // nullopt. from_chars accepts a minus sign, hence the range check.
    if (r1.ec != std::errc() || r1.ptr != begin + colon || r2.ec != std::errc() || r2.ptr != end ||
        colon == 0 || a.client < 0 || a.port < 0) {
        return std::nullopt;
    }
    return a;
}

std::vector<PortInfo> listPorts(const std::vector<PortRecord>& records, bool inputs,
                                const std::set<int>& ownClients) {
    std::vector<PortInfo> ports;
    for (const auto& r : records) {
        if (r.client == 0 || ownClients.count(r.client) != 0 || r.noExport) {
            continue;
        }
        if (inputs ? !r.readable : !r.writable) {
            continue;
        }
        ports.push_back(
            {r.clientName + ":" + r.portName, formatAddress({r.client, r.port}), r.hardware});
    }
    return ports;
}

Pacing pacingFor(bool hardware) {
    if (hardware) {
        return Pacing{wireBytesPerSecond, 32};
    }
    // 256 bytes at this rate last 2 ms, against about 10 ms for 32 bytes at wire speed.
    return Pacing{128000.0, 256};
}

void InputFilter::handle(const InEvent& event) {
    // Tested before the source filter, so a loss is reported whatever source the event carries.
    if (event.kind == InEvent::Overrun) {
        sink_.failed("MIDI input overrun: received data was lost");
        return;
    }
    if (connected_ && !(event.source == *connected_)) {
        return;
    }
    switch (event.kind) {
    case InEvent::Bytes_:
        if (!event.bytes.empty()) {
            sink_.received(event.bytes);
        }
        break;
    case InEvent::Overrun:
    case InEvent::Other:
        break;
    }
}

} // namespace tw::midi::alsa
