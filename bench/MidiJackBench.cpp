// Dumps sent and received over a JACK server of the benchmark's own, at the
// pacing the JACK backend uses toward software ports. Skips itself when jackd
// cannot be started.

#include "../tests/support/JackServer.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/MidiPorts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Sends generated SysEx dumps from one JACK client to another and checks that they arrive whole.
// Each run starts its own server, opens the receiver before looking for its port among the
// sender's devices, and then repeats one transfer per iteration. Both ends are served from the
// benchmark's own loop, and the callbacks only count what has arrived and what has been sent.
tw::Bytes makeDump(std::size_t size) {
    tw::Bytes d{0xF0, 0x42, 0x30, 0x46};
    // The + 1 leaves room for the closing F7, so a size of 5 or more is met exactly. The mask
    // keeps data bytes below 80 hex: at index 4, 4 * 37 = 148 becomes 20.
    while (d.size() + 1 < size) {
        d.push_back(static_cast<std::uint8_t>((d.size() * 37) & 0x7F));
    }
    d.push_back(0xF7);
    return d;
}

void BM_JackDumpRoundTrip(benchmark::State& state) {
    tw::test::JackServer server;
    if (!server.ready()) {
        state.SkipWithError("jackd could not be started");
        return;
    }
    // The receiving side is a separate client with a port of its own.
    auto receiverSystem =
        std::make_shared<tw::MidiSystem>(std::vector<std::shared_ptr<tw::midi::Backend>>{
            std::make_shared<tw::midi::JackBackend>("Receiver", false)});
    auto senderSystem = std::make_shared<tw::MidiSystem>(
        std::vector<std::shared_ptr<tw::midi::Backend>>{std::make_shared<tw::midi::JackBackend>()});
    tw::MIDIInput in(receiverSystem);
    tw::MIDIOutput out(senderSystem);
    int queued = 0;
    int finished = 0;
    in.MessageQueued = [&] { ++queued; };
    out.SendFinished = [&] { ++finished; };
    in.setDeviceNumber(-1);
    in.setReceiveBufferSize(200000);
    if (!in.OpenPort()) {
        state.SkipWithError("no receiving port");
        return;
    }
    in.StartReceiving();
    // Stays -1 when no device has the receiver's name, which ends the benchmark below.
    int device = -1;
    for (int i = 0, n = out.DeviceCount(); i < n; ++i) {
        out.setDeviceNumber(i);
        if (out.DeviceName() == "Receiver in:in") {
            device = i;
        }
    }
    out.setDeviceNumber(device);
    if (device < 0 || !out.OpenPort()) {
        state.SkipWithError("no sending port");
        return;
    }

    const tw::Bytes dump = makeDump(static_cast<std::size_t>(state.range(0)));
    const std::string expected(dump.begin(), dump.end());
    std::int64_t intact = 0;
    for (auto _ : state) {
        queued = 0;
        finished = 0;
        out.setStatusByte(0xF0);
        // The dump is appended in pieces of at most 1000 bytes and sent as one: 84270 bytes make
        // 85 pieces, the last of 270.
        for (std::size_t s = 0; s < dump.size(); s += 1000) {
            const std::size_t e = std::min(s + 1000, dump.size());
            out.setSysExText(std::string(dump.begin() + static_cast<std::ptrdiff_t>(s),
                                         dump.begin() + static_cast<std::ptrdiff_t>(e)));
            out.AppendSysEx();
        }
        out.SendAppended();
        // A lost dump ends the round after 30 seconds instead of hanging; it is then not counted
        // as intact, so "intact" falls below "transfers".
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while ((queued < 1 || finished < 1) && std::chrono::steady_clock::now() < deadline) {
            in.waitForEvents(5ms);
            in.processEvents();
            out.processEvents();
        }
        if (queued == 1 && finished == 1 && in.OldestMessage() == expected) {
            ++intact;
        }
        // Emptied so that OldestMessage in the next round is that round's own dump.
        while (in.QueuedCount() > 0) {
            in.DropOldest();
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["intact"] = static_cast<double>(intact);
    state.counters["transfers"] = static_cast<double>(state.iterations());
}

// A bank and an all-data dump.
BENCHMARK(BM_JackDumpRoundTrip)
    ->Arg(84270)
    ->Arg(182939)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
