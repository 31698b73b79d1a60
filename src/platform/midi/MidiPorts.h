#pragma once
// The MIDI input and output controls: device numbers, counts and names, the
// port state, open, close and stop, the input's status filter, receive buffer
// and queue of received messages, the output's short messages and appended
// SysEx, and the events MessageQueued, SendFinished and PortReport.
//
// Messages are texts of one character per byte; every value 00h..FFh passes
// unchanged. The backends run on threads of their own; the events are raised
// by processEvents() on the thread that owns the control: the Qt adapter
// (platform/qt/MidiEventPump.h) calls it on the GUI thread, a plain program
// calls waitForEvents() and processEvents() itself.

#include "platform/midi/MessageAssembler.h"
#include "platform/midi/MidiSystem.h"
#include "platform/midi/PortEvents.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace tw {

// The codes of PortReport. 0 and 8 are never used: the program ignores them.
enum PortReportCode : int {
    reportOpenFailed = 1,
    reportNotOpen = 2,
    reportSendFailed = 3,
    reportReceiveProblem = 4,
};

// What the two controls share: the device, the port state and the events.
class MidiPort {
public:
    explicit MidiPort(std::shared_ptr<MidiSystem> system);
    virtual ~MidiPort();
    MidiPort(const MidiPort&) = delete;
    MidiPort& operator=(const MidiPort&) = delete;

    // The number of devices; reading it lists the ports afresh.
    int DeviceCount();
    // Device for the next OpenPort: -1 our own port "Tonewright", otherwise
    // 0 to DeviceCount - 1. A number beyond the list fails only at OpenPort.
    int DeviceNumber() const { return deviceNumber_; }
    void setDeviceNumber(int number);
    // The name of the device last set in DeviceNumber; "" for none.
    std::string DeviceName();

    // 0 closed, 1 open and idle, 2 open and busy (receiving, or sending).
    virtual int PortState() const = 0;

    // Raised on the owner's thread: a code (never 0 or 8) and a text.
    std::function<void(int code, const std::string& text)> PortReport;

    // Event delivery: the notifier is called from any thread whenever an event
    // is waiting; processEvents raises the waiting events here and now.
    void setNotifier(std::function<void()> notifier) { events_.setNotifier(std::move(notifier)); }
    bool waitForEvents(std::chrono::milliseconds timeout) { return events_.waitForEvent(timeout); }
    virtual void processEvents() = 0;

protected:
    virtual std::vector<MidiSystem::Device> listDevices() = 0;
    // The backend and port for DeviceNumber, or false with a text.
    bool resolveDevice(midi::Backend*& backend, const midi::PortInfo*& port,
                       midi::PortInfo& storage, std::string& error);
    // Opens DeviceNumber's port through open(backend, port, error); a failure
    // is reported with the text after `what`.
    template <typename Endpoint, typename Open>
    bool openEndpoint(std::unique_ptr<Endpoint>& endpoint, const char* what, Open open) {
        midi::Backend* backend = nullptr;
        const midi::PortInfo* port = nullptr;
        midi::PortInfo storage;
        std::string error;
        if (resolveDevice(backend, port, storage, error)) {
            endpoint = open(*backend, port, error);
        }
        if (!endpoint) {
            postReport(reportOpenFailed, what + error);
            return false;
        }
        return true;
    }
    void postReport(int code, const std::string& text);
    void raiseReport(const midi::PortEvent& event);

    std::shared_ptr<MidiSystem> system_;
    midi::PortEvents events_;
    std::atomic<std::uint64_t> generation_{1};

private:
    const std::vector<MidiSystem::Device>& devices();
    int deviceNumber_ = -1;
    bool listed_ = false;
    std::vector<MidiSystem::Device> devices_;
};

class MIDIInput : public MidiPort, private midi::InputSink {
public:
    explicit MIDIInput(std::shared_ptr<MidiSystem> system);
    ~MIDIInput() override;

    int PortState() const override;
    // False (with a PortReport) when the device cannot be opened.
    bool OpenPort();
    void ClosePort();
    // Stops receiving; the port stays open.
    void StopPort();

    // While on, messages whose status byte is `status` are not queued.
    void setStatusFilter(int status, bool on);
    bool StatusFilter(int status) const;
    // The longest message kept, in bytes; a longer one is dropped with a PortReport.
    void setReceiveBufferSize(long bytes);
    long ReceiveBufferSize() const { return receiveBufferSize_; }
    // From now on each complete received message is queued as one entry.
    void StartReceiving();

    int QueuedCount() const { return static_cast<int>(queue_.size()); }
    // The oldest entry, one character per byte; "" when nothing is queued.
    std::string OldestMessage() const;
    void DropOldest();

    // Raised once for each message queued.
    std::function<void()> MessageQueued;

    void processEvents() override;

protected:
    std::vector<MidiSystem::Device> listDevices() override;

private:
    void received(std::span<const std::uint8_t> bytes) override;
    void failed(const std::string& text) override;

    std::unique_ptr<midi::InputEndpoint> endpoint_;
    bool receivingState_ = false;
    std::atomic<bool> receiving_{false};
    long receiveBufferSize_ = 200000;
    bool filter_[256] = {};
    std::deque<std::string> queue_;
    std::mutex assemblerMutex_;
    midi::MessageAssembler assembler_;
};

class MIDIOutput : public MidiPort, private midi::OutputSink {
public:
    explicit MIDIOutput(std::shared_ptr<MidiSystem> system);
    ~MIDIOutput() override;

    int PortState() const override;
    bool OpenPort();
    void ClosePort();
    // Drops whatever has not gone out yet; no SendFinished follows for it.
    void StopPort();

    // One channel message: StatusByte, then DataByte1 and DataByte2 as the
    // status needs them.
    int StatusByte() const { return statusByte_; }
    void setStatusByte(int value) { statusByte_ = value & 0xFF; }
    int DataByte1() const { return dataByte1_; }
    void setDataByte1(int value) { dataByte1_ = value & 0xFF; }
    int DataByte2() const { return dataByte2_; }
    void setDataByte2(int value) { dataByte2_ = value & 0xFF; }
    void SendShortMessage();

    // Texts appended to the send buffer, one character per byte; SendAppended
    // sends the buffer as one message and empties it.
    const std::string& SysExText() const { return sysExText_; }
    void setSysExText(std::string text) { sysExText_ = std::move(text); }
    void AppendSysEx();
    void SendAppended();

    // Raised once per SendAppended, after every byte was accepted; never after a
    // failure, which is a PortReport.
    std::function<void()> SendFinished;

    void processEvents() override;

protected:
    std::vector<MidiSystem::Device> listDevices() override;

private:
    void sent(std::uint64_t ticket) override;
    void failed(const std::string& text) override;

    std::unique_ptr<midi::OutputEndpoint> endpoint_;
    int statusByte_ = 0;
    int dataByte1_ = 0;
    int dataByte2_ = 0;
    std::string sysExText_;
    Bytes buffer_;
    std::uint64_t nextTicket_ = 1;
    std::set<std::uint64_t> pending_;
};

} // namespace tw
