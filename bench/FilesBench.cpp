// Reading and writing a bank-sized .syx file through the byte-file layer.
#include "platform/Files.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Times one 84270-byte file written and read in the system's temporary directory. Both benchmarks
// use the same path, so two processes running them at once would disturb each other. The read
// benchmark writes its own file first and so needs no earlier write run.
constexpr std::size_t bankFileSize = 84270;

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / "tonewright-bench-bank.syx";
}

void BM_WriteBankFileAtomic(benchmark::State& state) {
    tw::Bytes bank(bankFileSize, 0x11);
    // The message is framed with F0 and F7; the fill stays below 80 hex, as SysEx data must.
    bank.front() = 0xF0;
    bank.back() = 0xF7;
    for (auto _ : state) {
        bool ok = tw::writeFileAtomic(benchFile(), std::span<const std::uint8_t>(bank));
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bankFileSize));
}
BENCHMARK(BM_WriteBankFileAtomic)->Unit(benchmark::kMicrosecond);

void BM_ReadBankFile(benchmark::State& state) {
    tw::Bytes bank(bankFileSize, 0x22);
    tw::writeFileAtomic(benchFile(), std::span<const std::uint8_t>(bank));
    for (auto _ : state) {
        auto data = tw::readFileBytes(benchFile());
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bankFileSize));
    std::filesystem::remove(benchFile());
}
BENCHMARK(BM_ReadBankFile)->Unit(benchmark::kMicrosecond);

} // namespace
