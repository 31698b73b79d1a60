// The main window's screen switch on the offscreen platform: the patch
// editor rebuilt with both frames filled, and the multi screen with its
// timbre labels and frames. Each must stay well inside one 60 Hz frame.
#include "OffscreenBench.h"

#include "editor/forms/frmMain.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// A started program with its main window, made fresh by each benchmark that uses it. Members are
// built in the order they are declared, and that order matters: the application must exist before
// the window, the program takes ui, and the window takes the program. Destruction runs the other
// way round, so the window goes first and the application reference last.
struct StartedWindow {
    QApplication& app = tw::bench::offscreenApplication(); // before any widget
    tw::bench::SilentUi ui;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tonewright-bench-screens";
    tw::Program program{ui, tw::Folders{dir / "program", dir / "data", dir / "music", dir / "docs"},
                        std::make_unique<tw::QtUserStore>(dir / "store.ini")};
    tw::frmMain window{program};

    StartedWindow() {
        for (int kind : {tw::kindArpPattern, tw::kindMultiset, tw::kindPatch}) {
            program.values.updateCurrentDefaults(kind);
            program.values.updateLoaded(kind);
        }
        // Every view mode is set to 1, here and in BM_MainWindowShown, so that the benchmarks all
        // draw from the same setting.
        program.settings.systemSettings.viewModes.fill(1);
        program.startupServices.onSetUpGroups();
        program.startupServices.onSetUpMultiSections();
        program.startupServices.onSectionTreeSetUp();
        window.show();
        // The click comes last, once the groups, sections and tree are set up and the window is
        // shown.
        window.tlbMainButtonClick("flr");
    }
};

// The patch editor set up with both frames filled, switched to from the multi
// screen each time, as a user comes to it; the switch away is not timed.
void BM_SetUpPatchScreenWithTwoFrames(benchmark::State& state) {
    StartedWindow w;
    w.window.setUpScreen(tw::screenPatch);
    w.window.showTreeNode("S1");
    w.window.showTreeNode("SS2");
    if (w.program.editor.frameSubsect[1] < 1 || w.program.editor.frameSubsect[2] < 1) {
        state.SkipWithError("the frames show no subsection");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.window.setUpScreen(tw::screenMulti);
        QApplication::processEvents();
        state.ResumeTiming();
        w.window.setUpScreen(tw::screenPatch);
        QApplication::processEvents();
    }
    if (w.program.screen.currentScreen != tw::screenPatch) {
        state.SkipWithError("the patch editor was not shown");
    }
}
BENCHMARK(BM_SetUpPatchScreenWithTwoFrames)->Unit(benchmark::kMicrosecond);

// The multi screen with its timbre labels and frames, switched to from the
// patch editor each time; the switch away is not timed.
void BM_SetUpMultiScreen(benchmark::State& state) {
    StartedWindow w;
    w.window.setUpScreen(tw::screenMulti);
    w.window.lblMultiSectClick(5);
    w.window.lblMultiSectClick(1);
    if (w.program.editor.multiFrameSubsect[1] < 1 && w.program.editor.multiFrameSubsect[2] < 1) {
        state.SkipWithError("the frames show no subsection");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.window.setUpScreen(tw::screenPatch);
        QApplication::processEvents();
        state.ResumeTiming();
        w.window.setUpScreen(tw::screenMulti);
        QApplication::processEvents();
    }
    if (w.program.screen.currentScreen != tw::screenMulti) {
        state.SkipWithError("the multi screen was not shown");
    }
}
BENCHMARK(BM_SetUpMultiScreen)->Unit(benchmark::kMicrosecond);

// A label click's switch: the patch editor left for the multi screen and back.
void BM_SwitchPatchAndMulti(benchmark::State& state) {
    StartedWindow w;
    w.window.showTreeNode("S1");
    w.window.showTreeNode("SS2");
    // The set-up ends on the multi screen, as each pass does, so the first timed switch to the
    // patch editor is a real change of screen like the later ones.
    w.window.setUpScreen(tw::screenMulti);
    w.window.lblMultiSectClick(5);
    w.window.lblMultiSectClick(1);
    // One pass makes two switches, there and back, so the reported time covers both.
    for (auto _ : state) {
        w.window.setUpScreen(tw::screenPatch);
        QApplication::processEvents();
        w.window.setUpScreen(tw::screenMulti);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchPatchAndMulti)->Unit(benchmark::kMicrosecond);

// The main window made and painted: what start-up adds to the tables' build.
void BM_MainWindowShown(benchmark::State& state) {
    // Called for its effect: Qt needs the application object before the window is constructed.
    QApplication& app = tw::bench::offscreenApplication();
    (void)app;
    tw::bench::SilentUi ui;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "tonewright-bench-screens";
    // The program is built once, outside the loop, so only the window's work is timed.
    tw::Program program{ui, tw::Folders{dir / "program", dir / "data", dir / "music", dir / "docs"},
                        std::make_unique<tw::QtUserStore>(dir / "store.ini")};
    program.settings.systemSettings.viewModes.fill(1);
    for (auto _ : state) {
        // The window lives for one pass, so its destruction is part of the measured time too.
        tw::frmMain window{program};
        program.startupServices.onSetUpGroups();
        program.startupServices.onSetUpMultiSections();
        program.startupServices.onSectionTreeSetUp();
        window.show();
        window.setUpScreen(tw::screenPatch);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
