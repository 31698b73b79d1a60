// The parameter frames on the offscreen platform: refilling a frame's fifteen
// rows, and showing a type-dependent subsection with its captions. Each must
// stay well inside one 60 Hz frame.
#include "editor/forms/ParamFrame.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// A Ui that answers nothing: the frames show no box in these runs.
struct SilentUi : tw::Ui {
    int messageBox(const tw::MessageBoxSpec&) override { return tw::resultOK; }
    void setStatus(const std::string&, tw::VbColour) override {}
    void setMessage(const std::string&) override {}
    void setBusy(bool) override {}
    void refresh() override {}
    std::optional<std::filesystem::path> openFileDialog(const tw::FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> saveFileDialog(const tw::FileDialogSpec&) override {
        return std::nullopt;
    }
    void showHelp(int) override {}
};

QApplication& application() {
    static int argc = 1;
    static char name[] = "tonewright_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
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
