// The table build that runs at every start: all parameter, section and
// subsection tables, the flags and the default value sets.
#include "model/Tables.h"
#include "model/ValueSets.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_DoInitTables(benchmark::State& state) {
    for (auto _ : state) {
        auto tables = std::make_unique<tw::ModelTables>();
        auto values = std::make_unique<tw::ValueSets>();
        tw::doInitTables(*tables, *values);
        benchmark::DoNotOptimize(tables->patchSections[83].LastParam);
        benchmark::DoNotOptimize(values->arpCurrent[256]);
    }
}
BENCHMARK(BM_DoInitTables)->Unit(benchmark::kMicrosecond);

} // namespace
