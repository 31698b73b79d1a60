/*
 * Joins the backend's threads to the thread that owns a control. The sink methods turn received
 * messages, finished sends and failures into events stamped with the current generation and post
 * them to events_. On the owner's thread processEvents() takes them, skips those of an earlier
 * generation, updates the message queue or the set of pending sends and calls the handlers.
 * Closing a port counts the generation up, which makes every event still waiting stale. Input
 * needs OpenPort() and then StartReceiving(), as bytes that come before that are discarded.
 */
#include "platform/midi/MidiPorts.h"

#include <algorithm>

namespace tw {

namespace {

std::string toText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// ---- MidiPort ----

MidiPort::MidiPort(std::shared_ptr<MidiSystem> system) : system_(std::move(system)) {}

MidiPort::~MidiPort() = default;

const std::vector<MidiSystem::Device>& MidiPort::devices() {
    // The list is kept between calls, so DeviceName() reads the same list that DeviceCount() last
    // took, until a fresh count or an open renews it.
    if (!listed_) {
        devices_ = listDevices();
        listed_ = true;
    }
    return devices_;
}

int MidiPort::DeviceCount() {
    listed_ = false;
    return static_cast<int>(devices().size());
}

void MidiPort::setDeviceNumber(int number) {
    deviceNumber_ = number;
}

std::string MidiPort::DeviceName() {
    if (deviceNumber_ == -1) {
        return MidiSystem::ownPortName;
    }
    const auto& list = devices();
    if (deviceNumber_ < 0 || static_cast<std::size_t>(deviceNumber_) >= list.size()) {
        return "";
    }
    return list[static_cast<std::size_t>(deviceNumber_)].port.name;
}

bool MidiPort::resolveDevice(midi::Backend*& backend, const midi::PortInfo*& port,
                             midi::PortInfo& storage, std::string& error) {
    if (deviceNumber_ == -1) {
        backend = system_->ownPortBackend();
        port = nullptr;
        if (backend == nullptr) {
            error = "No MIDI system is available (neither the ALSA sequencer nor a JACK server)";
            return false;
        }
        return true;
    }
    // The list is taken afresh: the port may have gone since it was chosen.
    listed_ = false;
    const auto& list = devices();
    if (deviceNumber_ < 0 || static_cast<std::size_t>(deviceNumber_) >= list.size()) {
        error = "MIDI device " + std::to_string(deviceNumber_) + " is not available (" +
                std::to_string(list.size()) + " devices found)";
        return false;
    }
    const auto& device = list[static_cast<std::size_t>(deviceNumber_)];
    backend = device.backend;
    // Copied to the caller's storage so that the port pointer does not point into devices_, which
    // the next listing replaces.
    storage = device.port;
    port = &storage;
    return true;
}

void MidiPort::postReport(int code, const std::string& text) {
    midi::PortEvent event;
    event.kind = midi::PortEventKind::Report;
    // OpenPort() closes first, so the report of a failed open carries the new generation and is
    // still delivered. Errors found on the owner's thread take this way too and reach PortReport
    // only through processEvents().
    event.generation = generation_.load();
    event.code = code;
    event.text = text;
    events_.post(std::move(event));
}

void MidiPort::raiseReport(const midi::PortEvent& event) {
    if (PortReport) {
        PortReport(event.code, event.text);
    }
}

// ---- MIDIInput ----

MIDIInput::MIDIInput(std::shared_ptr<MidiSystem> system)
    : MidiPort(std::move(system)),
      assembler_(
          [this](Bytes message) {
              // Runs inside feed(), on the backend's thread and with assemblerMutex_ held, so it
              // only posts; queue_ and filter_ are left to the owner's thread.
              midi::PortEvent event;
              event.kind = midi::PortEventKind::Message;
              event.generation = generation_.load();
              event.message = std::move(message);
              events_.post(std::move(event));
          },
          [this](const std::string& text) { postReport(reportReceiveProblem, text); }) {
    assembler_.setLimit(static_cast<std::size_t>(receiveBufferSize_));
}

MIDIInput::~MIDIInput() {
    // Members are destroyed in reverse order, which would take the assembler and its mutex before
    // endpoint_. Closing here ends the calls into received() while both still exist.
    endpoint_.reset();
}

std::vector<MidiSystem::Device> MIDIInput::listDevices() {
    return system_->inputs();
}

int MIDIInput::PortState() const {
    if (!endpoint_) {
        return 0;
    }
    return receivingState_ ? 2 : 1;
}

bool MIDIInput::OpenPort() {
    ClosePort();
    return openEndpoint(
        endpoint_, "MIDI input: ",
        [this](midi::Backend& backend, const midi::PortInfo* port, std::string& error) {
            return backend.openInput(port, *this, error);
        });
}

void MIDIInput::ClosePort() {
    // Closing joins the backend's threads, so nothing arrives after it; what
    // they posted before carries the old generation and is dropped.
    endpoint_.reset();
    // Must follow the closing: counted up earlier, a last message posted while the endpoint shuts
    // down would carry the new generation and be queued after the close.
    ++generation_;
    receiving_ = false;
    receivingState_ = false;
    queue_.clear();
    // Locked only after the endpoint is gone. Held during the closing, the lock could block a
    // backend thread in received() that the closing waits for.
    std::lock_guard lock(assemblerMutex_);
    assembler_.reset();
}

void MIDIInput::StopPort() {
    // The atomic flag is for received() on the backend's thread, the plain one for PortState().
    // Messages already queued or posted are kept and still announced.
    receiving_ = false;
    receivingState_ = false;
}

void MIDIInput::setStatusFilter(int status, bool on) {
    // The mask keeps the index within the 256 entries. The whole status byte counts, so filtering
    // 90h leaves 91h alone. The filter is read in processEvents(), so a change also affects
    // messages posted but not yet processed.
    filter_[status & 0xFF] = on;
}

bool MIDIInput::StatusFilter(int status) const {
    return filter_[status & 0xFF];
}

void MIDIInput::setReceiveBufferSize(long bytes) {
    // Always a finite limit: what arrives is outside input.
    receiveBufferSize_ = std::max(1L, bytes);
    std::lock_guard lock(assemblerMutex_);
    assembler_.setLimit(static_cast<std::size_t>(receiveBufferSize_));
}

void MIDIInput::StartReceiving() {
    if (!endpoint_) {
        postReport(reportNotOpen, "MIDI input port is not open");
        return;
    }
    {
        std::lock_guard lock(assemblerMutex_);
        // Drops the half message an earlier StopPort() may have left. It comes before receiving_
        // is set, or the first new bytes could be joined to that half.
        assembler_.reset();
    }
    receiving_ = true;
    receivingState_ = true;
}

std::string MIDIInput::OldestMessage() const {
    return queue_.empty() ? std::string() : queue_.front();
}

void MIDIInput::DropOldest() {
    if (!queue_.empty()) {
        queue_.pop_front();
    }
}

void MIDIInput::received(std::span<const std::uint8_t> bytes) {
    if (!receiving_) {
        return;
    }
    std::lock_guard lock(assemblerMutex_);
    assembler_.feed(bytes);
}

void MIDIInput::failed(const std::string& text) {
    postReport(reportReceiveProblem, "MIDI input: " + text);
    // Bytes were lost (an overrun empties the whole input queue): the message
    // under way has a hole and must not be queued as if whole when its F7h comes.
    std::lock_guard lock(assemblerMutex_);
    // Running status is forgotten too, so the data bytes that follow are skipped until the next
    // status byte.
    assembler_.reset();
}

void MIDIInput::processEvents() {
    std::vector<midi::PortEvent> events = events_.takeAll();
    // Everything that arrived meanwhile is queued first and then announced one
    // event per message, as a queue filled while the owner was busy would be.
    std::vector<const midi::PortEvent*> raised;
    const std::uint64_t generation = generation_.load();
    for (const auto& event : events) {
        if (event.generation != generation) {
            continue;
        }
        if (event.kind == midi::PortEventKind::Message) {
            // The first byte of an assembled message is its status byte. A filtered message is
            // neither queued nor announced.
            if (event.message.empty() || filter_[event.message.front()]) {
                continue;
            }
            queue_.push_back(toText(event.message));
        }
        raised.push_back(&event);
    }
    for (const auto* event : raised) {
        if (event->generation != generation_.load()) {
            continue; // the port was closed by a handler meanwhile
        }
        if (event->kind == midi::PortEventKind::Message) {
            if (MessageQueued) {
                MessageQueued();
            }
        } else {
            raiseReport(*event);
        }
    }
}

// ---- MIDIOutput ----

MIDIOutput::MIDIOutput(std::shared_ptr<MidiSystem> system) : MidiPort(std::move(system)) {}

MIDIOutput::~MIDIOutput() {
    endpoint_.reset();
}

std::vector<MidiSystem::Device> MIDIOutput::listDevices() {
    return system_->outputs();
}

int MIDIOutput::PortState() const {
    if (!endpoint_) {
        return 0;
    }
    // Only sends from SendAppended() count as busy; short messages never enter pending_.
    return pending_.empty() ? 1 : 2;
}

bool MIDIOutput::OpenPort() {
    ClosePort();
    return openEndpoint(
        endpoint_, "MIDI output: ",
        [this](midi::Backend& backend, const midi::PortInfo* port, std::string& error) {
            return backend.openOutput(port, *this, error);
        });
}

void MIDIOutput::ClosePort() {
    endpoint_.reset();
    ++generation_;
    pending_.clear();
}

void MIDIOutput::StopPort() {
    if (endpoint_) {
        // The generation stays, so reports already posted are still raised. Text appended but not
        // yet sent stays in buffer_.
        endpoint_->stop();
    }
    pending_.clear();
}

void MIDIOutput::SendShortMessage() {
    if (!endpoint_) {
        postReport(reportNotOpen, "MIDI output port is not open");
        return;
    }
    Bytes message{static_cast<std::uint8_t>(statusByte_)};
    // The status decides the length: 90h sends three bytes, C0h two and F8h one, whatever the
    // unused data bytes hold.
    const int count = midi::MessageAssembler::dataBytesOf(message.front());
    if (count >= 1) {
        message.push_back(static_cast<std::uint8_t>(dataByte1_));
    }
    if (count >= 2) {
        message.push_back(static_cast<std::uint8_t>(dataByte2_));
    }
    // Ticket 0 marks a send without a SendFinished event; real tickets start at 1.
    endpoint_->send(0, std::move(message));
}

void MIDIOutput::AppendSysEx() {
    // The text itself is kept, so a second call without a new SysExText appends the same bytes
    // again.
    buffer_.insert(buffer_.end(), sysExText_.begin(), sysExText_.end());
}

void MIDIOutput::SendAppended() {
    // Emptied before the port is checked, so a send on a closed port loses the appended text and
    // does not leave it in front of the next message.
    Bytes message = std::move(buffer_);
    buffer_ = Bytes();
    if (!endpoint_) {
        postReport(reportNotOpen, "MIDI output port is not open");
        return;
    }
    const std::uint64_t ticket = nextTicket_++;
    pending_.insert(ticket);
    if (message.empty()) {
        // Posts the same event as a real send, so SendFinished comes from processEvents() and not
        // from inside this call.
        sent(ticket); // nothing to wait for
        return;
    }
    endpoint_->send(ticket, std::move(message));
}

void MIDIOutput::sent(std::uint64_t ticket) {
    if (ticket == 0) {
        return; // a short message: no event
    }
    // pending_ is not touched here, since this may run on a backend thread; processEvents()
    // removes the ticket on the owner's thread.
    midi::PortEvent event;
    event.kind = midi::PortEventKind::SendFinished;
    event.generation = generation_.load();
    event.ticket = ticket;
    events_.post(std::move(event));
}

void MIDIOutput::failed(const std::string& text) {
    postReport(reportSendFailed, "MIDI output: " + text);
}

void MIDIOutput::processEvents() {
    for (const auto& event : events_.takeAll()) {
        // The generation is read again for each event, as a handler called earlier in this loop
        // may have closed the port.
        if (event.generation != generation_.load()) {
            continue;
        }
        if (event.kind == midi::PortEventKind::SendFinished) {
            // A send stopped meanwhile has left the pending set: no event for it.
            if (pending_.erase(event.ticket) == 1 && SendFinished) {
                SendFinished();
            }
        } else if (event.kind == midi::PortEventKind::Report) {
            if (event.code == reportSendFailed) {
                // Cleared before the handler is called, so PortState() no longer says busy inside
                // PortReport. Other reports leave the pending sends alone.
                pending_.clear(); // the endpoint dropped what it held
            }
            raiseReport(event);
        }
    }
}

} // namespace tw
