// Unpacking the 7-bit form of a whole patch bank and of an "All Data" dump,
// each also as a ratio to a plain memcpy of the same 7-bit bytes in the same run.
#include "model/DataBuffers.h"
#include "model/SysExCodec.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void fillPattern(std::span<std::uint8_t> bytes) {
    std::uint32_t seed = 12345;
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
}

// Times MIDItoDATA of one kind (reported as the benchmark's time) and a memcpy
// of its 7-bit data, and reports their ratio.
void unpackAgainstMemcpy(benchmark::State& state, tw::DataBuffers& buffers, int kind) {
    const auto midi = buffers.midiData(kind);
    std::vector<std::uint8_t> copy(midi.size());
    tw::CheckLog log;
    double unpackSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(tw::MIDItoDATA(buffers, kind, log));
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), midi.data(), midi.size());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double unpack = std::chrono::duration<double>(t1 - t0).count();
        unpackSeconds += unpack;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(unpack);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * midi.size()));
    state.counters["ratio_to_memcpy"] = copySeconds > 0 ? unpackSeconds / copySeconds : 0;
    state.counters["log_lines"] = log.checkMessageCount;
}

void BM_UnpackPatchBank(benchmark::State& state) {
    auto buffers = std::make_unique<tw::DataBuffers>();
    fillPattern(buffers->image(tw::kindBankA));
    tw::DATAtoMIDI(*buffers, tw::kindBankA);
    unpackAgainstMemcpy(state, *buffers, tw::kindBankA);
}
BENCHMARK(BM_UnpackPatchBank)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_UnpackAllDataDump(benchmark::State& state) {
    auto buffers = std::make_unique<tw::DataBuffers>();
    // An "All Data" dump carries 182931 7-bit bytes: 160064 bytes of 8-bit data.
    std::vector<std::uint8_t> image(160064);
    fillPattern(image);
    const int written = tw::packSevenBit(image, buffers->midiBuffer(tw::kindLargeDump));
    buffers->miscMidiLength = written + 1;
    unpackAgainstMemcpy(state, *buffers, tw::kindLargeDump);
}
BENCHMARK(BM_UnpackAllDataDump)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
