// The modulation sources table and a printout's layout: opening the dialog,
// paging it and laying out three pages must show no wait.

#include "model/Tables.h"
#include "model/ValueSets.h"
#include "tools/ModSources.h"
#include "tools/PrintLayout.h"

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

// A sink that keeps nothing: the layout's own cost.
struct NullSink : tw::PrintSink {
    int lines = 0;
    bool setFont(const std::string&, int, bool) override { return true; }
    bool lineFits() override { return lines < 70; }
    int charsPerLine() override { return 90; }
    bool printLine(const std::string&) override {
        ++lines;
        return true;
    }
    bool newPage() override {
        lines = 0;
        return true;
    }
    bool end() override { return true; }
    std::string targetName() const override { return "null"; }
};

void BM_CollectModSources(benchmark::State& state) {
    const Built& b = built();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tw::collectModSources(b.tables, b.values.patchDefaults, state.range(0) != 0));
    }
}
BENCHMARK(BM_CollectModSources)->Arg(0)->Arg(1);

void BM_LayoutThreePages(benchmark::State& state) {
    std::vector<std::string> lines(131, std::string(84, 'x'));
    for (auto _ : state) {
        NullSink sink;
        benchmark::DoNotOptimize(tw::printDocument(sink, lines, 60));
    }
}
BENCHMARK(BM_LayoutThreePages);

} // namespace
