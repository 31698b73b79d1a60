// The editor's painted surfaces under the mouse: one drag move of an envelope
// point with the repaints it causes (the graph and the two labels of the
// point's values), and a whole repaint of the step grid with its markers and
// labels. Both should stay well within a 60 Hz frame.
#include "editor/forms/ArpStepEditor.h"
#include "editor/forms/EnvelopePicture.h"
#include "editor/forms/fraArpSteps.h"
#include "editor/forms/fraEnvelope.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/QtUi.h"
#include "program/Program.h"

#include "OffscreenBench.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using tw::bench::showExposed;

// Times a dragged envelope point and a repainted step grid, each on a program of its own in a
// temporary directory that goes away with it. Widgets are shown and exposed before timing, and
// mouse events are sent straight to them. The main below makes the one QApplication before any
// benchmark runs, since no widget can exist without it.
struct BenchProgram {
    QTemporaryDir dir;
    tw::QtUi ui;
    std::filesystem::path root{dir.path().toStdString()};
    tw::Program program{
        ui, tw::Folders{root / "program", root / "data", root / "music", root / "documents"},
        std::make_unique<tw::QtUserStore>(root / "store.ini")};
};

void sendMove(QWidget* w, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    // sendEvent returns after the widget has handled the move, so the handling falls inside the
    // timed round.
    QApplication::sendEvent(w, &move);
}

void BM_EnvelopeDragMove(benchmark::State& state) {
    BenchProgram b;
    b.program.settings.systemSettings.frameMode = 1;
    b.program.settings.systemSettings.graphicEgDisplay = true;
    tw::fraEnvelope env(b.program);
    env.updateEnvelopeView(1, 2);
    showExposed(env);
    // Press on the attack point, then move it back and forth.
    const QPointF attack = tw::EnvelopePicture::toPixels(env.graph().egPointX[tw::egAttack],
                                                         env.graph().egPointY[tw::egAttack]);
    QMouseEvent press(QEvent::MouseButtonPress, attack, env.picFrame->mapToGlobal(attack),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(env.picFrame, &press);
    if (env.graph().egDragPoint != tw::egAttack) {
        state.SkipWithError("no point picked");
        return;
    }
    if (!env.lblTimeVal->isVisible() || !env.lblLevelVal->isVisible()) {
        state.SkipWithError("the value labels are hidden");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const QPointF at = attack + QPointF(step % 40, step % 30 - 15);
        sendMove(env.picFrame, at, Qt::LeftButton);
        // The move writes the dragged point's time and level into their
        // labels; the window paints them before the next move comes.
        env.lblTimeVal->repaint();
        env.lblLevelVal->repaint();
        ++step;
    }
    if (env.graph().egDragPoint != tw::egAttack) {
        state.SkipWithError("the drag ended");
    }
    benchmark::DoNotOptimize(env.graph().egPointX[5]);
}
BENCHMARK(BM_EnvelopeDragMove)->Unit(benchmark::kMicrosecond);

void BM_StepGridRepaint(benchmark::State& state) {
    BenchProgram b;
    auto& arp = b.program.values.arpCurrent;
    b.program.values.updateCurrentDefaults(tw::kindArpPattern);
    for (int s = 1; s <= 36; ++s) {
        // Each step takes six values, of which two are set: step 1 writes 41 and 42, step 36
        // writes 251 and 252.
        arp[static_cast<std::size_t>(s * 6 + 35)] = static_cast<std::int16_t>(s % 4);
        arp[static_cast<std::size_t>(s * 6 + 36)] = static_cast<std::int16_t>(s * 7 % 256);
    }
    arp[30] = 20;
    QWidget host;
    tw::ArpStepEditor editor(b.program, &host, &host);
    editor.fraArpSetUp();
    editor.showArpStep(0);
    editor.refreshArpGrid(0);
    host.resize(760, 430);
    showExposed(host);
    for (auto _ : state) {
        editor.refreshArpGrid(0);
        // repaint() paints at once, where update() could merge several rounds into one paint.
        editor.steps()->repaint();
    }
}
BENCHMARK(BM_StepGridRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is made, which reads it; a platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt takes its own arguments out of argv first, and the benchmark library then parses the
    // rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
