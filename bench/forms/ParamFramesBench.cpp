// The parameter frames on the offscreen platform: refilling a frame's fifteen
// rows, and showing a type-dependent subsection with its captions. Each must
// stay well inside one 60 Hz frame.
#include "editor/forms/ParamFrame.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "OffscreenBench.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using tw::bench::SilentUi;

QApplication& application() {
    return tw::bench::offscreenApplication();
}

struct FramesOnAPage {
    QApplication& app = application(); // before any widget
    SilentUi ui;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tonewright-bench-frames";
    tw::Program program{ui, tw::Folders{dir / "program", dir / "data", dir / "music", dir / "docs"},
                        std::make_unique<tw::QtUserStore>(dir / "store.ini")};
    QWidget page;
    tw::ParamFrames frames{program, tw::FrameScreen::patch, &page};

    FramesOnAPage() {
        program.values.updateCurrentDefaults(1);
        program.values.updateLoaded(1);
        program.values.patchCurrent[174] = 10; // Reed Model: forty rows
        page.resize(760, 500);
        page.show();
    }
    void show(int frame, int subsect) {
        int sect = 0;
        frames.fraPatchHeaders(frame, sect, subsect);
    }
};

void BM_FrameRefill(benchmark::State& state) {
    FramesOnAPage p;
    p.show(1, 13);
    for (auto _ : state) {
        p.frames.refillFrame(1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FrameRefill)->Unit(benchmark::kMicrosecond);

void BM_FraPatchHeadersOfATypeSubsection(benchmark::State& state) {
    FramesOnAPage p;
    p.show(1, 11);
    p.show(2, 13);
    int type = 0;
    for (auto _ : state) {
        // A new model each time: other rows, other captions.
        p.program.values.patchCurrent[174] = static_cast<std::int16_t>(type);
        type = (type + 1) % 13;
        p.show(2, 13);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FraPatchHeadersOfATypeSubsection)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Start-up builds a pair for each of the two screens.
void BM_ParamFramesConstruction(benchmark::State& state) {
    FramesOnAPage p;
    for (auto _ : state) {
        QWidget page;
        tw::ParamFrames frames(p.program, tw::FrameScreen::multi, &page);
        benchmark::DoNotOptimize(frames.frame(2));
    }
}
BENCHMARK(BM_ParamFramesConstruction)->Unit(benchmark::kMicrosecond);

} // namespace
