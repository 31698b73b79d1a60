// The bank grid: relabelling all 128 cells from the other bank and repainting,
// and a left press dragged across the cells of a row. Each should take well
// under a frame (16 ms).
#include "librarian/forms/BankGrid.h"
#include "librarian/forms/BankPage.h"
#include "model/BankRecords.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "OffscreenBench.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using tw::bench::SilentUi;

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not stop the paint.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Members are built in the order written: the program needs the Ui and the folder, and the page
// needs the program. Destruction runs the other way, so keep this order.
struct Bench {
    SilentUi ui;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tonewright-grid-bench";
    tw::Program program{ui, tw::Folders{dir / "p", dir / "d", dir / "m", dir / "o"},
                        std::make_unique<tw::QtUserStore>(dir / "store.ini")};
    tw::BankPage page{program};
    // Paints every cell as the screen would: repaint() paints at once.

    Bench() {
        for (const int bank : {tw::kindBankA, tw::kindBankB}) {
            for (int n = 0; n < tw::patchesPerBank; ++n) {
                tw::PatchImage patch{};
                std::string name = (bank == tw::kindBankA ? "Alpha " : "Beta ") + std::to_string(n);
                // Names fill exactly 16 characters from byte 1 of the image: "Alpha 7" gets nine
                // spaces after it.
                name.resize(16, ' ');
                std::copy(name.begin(), name.end(), patch.begin() + 1);
                tw::setBankPatch(program.buffers, program.load, bank, n, patch);
            }
            program.load.loadedFlags[static_cast<std::size_t>(bank)] = true;
        }
        show(tw::kindBankA);
        page.resize(page.minimumSize());
        page.show();
        // Painting starts once the window is exposed.
        for (int i = 0; i < 100 && !(page.windowHandle() && page.windowHandle()->isExposed());
             ++i) {
            // Exposure arrives as an event, so events must run for the condition to change; after
            // 100 rounds the wait gives up.
            QApplication::processEvents();
        }
        QApplication::processEvents();
    }
    // showCurrentBank takes no bank, so the current bank and screen are both set before it is
    // called.
    void show(int bank) {
        program.buffers.currentBank = static_cast<tw::DataKind>(bank);
        program.screen.currentScreen = bank;
        page.showCurrentBank();
    }
};

void BM_RelabelAllCellsAndRepaint(benchmark::State& state) {
    Bench b;
    // A hidden page or an empty caption would give a time for work that was not done.
    if (!b.page.isVisible() || b.page.grid->caption(0).isEmpty()) {
        state.SkipWithError("the page is not shown");
        return;
    }
    int bank = tw::kindBankA;
    // Declared after the page, so it is destroyed first; Qt then drops the filter by itself.
    PaintCounter counter;
    b.page.grid->cell(127)->installEventFilter(&counter);
    for (auto _ : state) {
        // The page starts on bank A, so the first round shows B, and each later round changes the
        // bank again.
        bank = bank == tw::kindBankA ? tw::kindBankB : tw::kindBankA;
        b.show(bank);
        b.page.grid->repaint();
        benchmark::DoNotOptimize(b.page.grid->caption(127));
    }
    // Averaged over the iterations: a value of 1 means that the last cell was painted once per
    // round.
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RelabelAllCellsAndRepaint)->Unit(benchmark::kMillisecond);

void BM_PressDraggedAcrossCells(benchmark::State& state) {
    Bench b;
    QWidget* first = b.page.grid->cell(8);
    const int step = first->width();
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          first->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(first, &press);
        b.page.grid->repaint();
        // Moves a quarter of a cell at a time: cells 80 pixels wide give x = 5, 25 and so on to
        // 625, which is 32 moves. A cell must be at least 4 pixels wide, or x would not advance.
        for (int x = 5; x < 8 * step; x += step / 4) {
            const QPointF at(x, 5);
            QMouseEvent move(QEvent::MouseMove, at, first->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            // Each move goes to the pressed cell even when x lies past its right edge, as Qt
            // delivers moves to the widget that took the press.
            QApplication::sendEvent(first, &move);
            b.page.grid->repaint();
        }
        const QPointF end(8 * step - 5, 5);
        QMouseEvent release(QEvent::MouseButtonRelease, end, first->mapToGlobal(end),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(first, &release);
    }
}
BENCHMARK(BM_PressDraggedAcrossCells)->Unit(benchmark::kMillisecond);

} // namespace
