// The modulation sources table: opening the dialog must show no wait. (A
// printout's three pages are in the forms benchmarks: they need the fonts of
// a Qt application.)

#include "model/Tables.h"
#include "model/ValueSets.h"
#include "tools/ModSources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Built {
    tw::ModelTables tables;
    tw::ValueSets values;
};

const Built& built() {
    static const std::unique_ptr<Built> b = [] {
        auto p = std::make_unique<Built>();
        tw::doInitTables(p->tables, p->values);
        return p;
    }();
    return *b;
}

void BM_CollectModSources(benchmark::State& state) {
    const Built& b = built();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tw::collectModSources(b.tables, b.values.patchDefaults, state.range(0) != 0));
    }
}
BENCHMARK(BM_CollectModSources)->Arg(0)->Arg(1);

} // namespace
