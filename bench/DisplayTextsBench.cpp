// Decoding display texts the way a listing does: many values of many tables.
#include "model/DisplayTexts.h"

#include <benchmark/benchmark.h>

namespace {

// Every table with the values -128..255, the span of an 8-bit field either way.
void BM_DecodeEveryTable(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t length = 0;
        for (std::int16_t table = 0; table <= 108; ++table) {
            for (std::int16_t value = -128; value <= 255; ++value) {
                length += tw::decodeValue(table, value).size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * 109 * 384);
}
BENCHMARK(BM_DecodeEveryTable)->Unit(benchmark::kMicrosecond);

// One table over its whole range: lists, formulas and the frequency sweeps.
void BM_DecodeTable(benchmark::State& state) {
    const auto table = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        for (std::int16_t value = 0; value <= 255; ++value) {
            benchmark::DoNotOptimize(tw::decodeValue(table, value));
        }
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_DecodeTable)->Arg(14)->Arg(31)->Arg(63)->Arg(69)->Arg(91);

} // namespace
