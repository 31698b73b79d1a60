// Packing a patch into its 8-bit image and decoding it back, each also as a
// ratio to copying the image's bytes with memcpy in the same run.
#include "model/Packing.h"
#include "model/Tables.h"
#include "model/ValueSets.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Model {
    tw::ModelTables tables;
    tw::ValueSets values;
};

const Model& model() {
    static const std::unique_ptr<Model> m = [] {
        auto fresh = std::make_unique<Model>();
        tw::doInitTables(fresh->tables, fresh->values);
        return fresh;
    }();
    return *m;
}

// Nanoseconds of one memcpy of n bytes, measured here so the ratio compares
// like with like on this machine.
double memcpyNanoseconds(std::size_t n) {
    std::vector<std::uint8_t> from(n, 0x5A), to(n);
    constexpr int reps = 200000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / reps;
}

void reportRatio(benchmark::State& state, std::chrono::steady_clock::time_point start,
                 std::size_t bytes) {
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double perIteration = took.count() / static_cast<double>(state.iterations());
    state.counters["xMemcpy"] = perIteration / memcpyNanoseconds(bytes);
}

void BM_PackPatch(benchmark::State& state) {
    const Model& m = model();
    tw::PatchImage image{};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tw::PATCHtoDATA(m.tables, m.values.patchDefaults, image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    reportRatio(state, start, image.size());
}
BENCHMARK(BM_PackPatch);

void BM_DecodePatch(benchmark::State& state) {
    const Model& m = model();
    tw::PatchImage image{};
    tw::PATCHtoDATA(m.tables, m.values.patchDefaults, image);
    tw::PatchValues values{};
    tw::CheckLog log;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tw::DATAtoPATCH(m.tables, image, values, log);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    reportRatio(state, start, image.size());
}
BENCHMARK(BM_DecodePatch);

} // namespace
