#pragma once
// Hands the MIDI controls' events to the GUI thread: whenever a backend thread
// posts an event, a queued call raises it there (MessageQueued once per
// complete message, SendFinished once per SendAppended, PortReport with its
// text). Destroying the pump detaches the controls again; calls still queued
// for it are dropped with it.

#include <QObject>

#include <memory>

namespace tw {

class MidiPort;

class MidiEventPump : public QObject {
public:
    // The controls must outlive the pump. The pump lives in the thread that
    // creates it (the GUI thread), and the events are raised there.
    MidiEventPump(MidiPort& input, MidiPort& output, QObject* parent = nullptr);
    ~MidiEventPump() override;

private:
    struct Link; // shared with the backend threads' notifiers
    void attach(MidiPort& port);
    MidiPort& input_;
    MidiPort& output_;
    std::shared_ptr<Link> link_;
};

} // namespace tw
