// Import to Bank over a folder of 1,000 single-patch files: the file list
// filled from the folder and painted, and a run over the first 128 files (the
// most one run takes) with its progress list painted as the lines come,
// through the dialog's own controls, the dialog shown as the user sees it.
#include "librarian/forms/frmImport.h"
#include "model/BankRecords.h"
#include "platform/Files.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"

#include "OffscreenBench.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

using tw::bench::showExposed;
using tw::bench::SilentUi;

// Times the import dialog over generated files, working its own list and button. The first call of
// bench() writes the files and builds the program, and both benchmarks share them, each with a
// dialog of its own. The files are removed when that shared object is destroyed.
constexpr int fileCount = 1000;

// One folder of files and one program for every benchmark of this file.
struct ImportBench {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "tonewright-bench-import";
    std::filesystem::path folder = root / "patches";
    SilentUi ui;
    std::unique_ptr<tw::Program> program;

    ImportBench() {
        // Files left by an interrupted run would otherwise add to the count checked below.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(folder);
        tw::Bytes message{0xF0, 0x42, 0x30, 0x46, 0x40, 0x01};
        // One byte short, so that the closing F7 brings the message to exactly patchDumpSize.
        message.resize(tw::patchDumpSize - 1, 0x20);
        message.push_back(0xF7);
        for (int i = 0; i < fileCount; ++i) {
            message[7] = static_cast<std::uint8_t>('A' + i % 26);
            // Numbers run from 1000 to 1999, all four digits, so sorting by name keeps the order
            // of creation.
            tw::writeFileAtomic(folder / ("Patch " + std::to_string(1000 + i) + ".syx"),
                                std::span<const std::uint8_t>(message));
        }
        program = std::make_unique<tw::Program>(
            ui, tw::Folders{root / "program", root / "data", root / "music", root / "documents"},
            std::make_unique<tw::QtUserStore>(root / "store.ini"));
        program->load.loadedFlags[tw::kindBankA] = true;
        program->settings.paths.sysexFolder = folder.string();
    }
    ~ImportBench() {
        // Released before its folder is deleted; as a member it would otherwise outlive this body.
        program.reset();
        std::filesystem::remove_all(root);
    }
};

ImportBench& bench() {
    static ImportBench b;
    return b;
}

void BM_File1ListsAThousandFiles(benchmark::State& state) {
    ImportBench& b = bench();
    tw::frmImport dialog(b.program->exchange, b.program->loadCycle);
    showExposed(dialog);
    for (auto _ : state) {
        dialog.setDirPath(b.folder);
        // The lists as the user then sees them: repaint() paints at once.
        dialog.repaint();
        if (dialog.File1->count() != fileCount) {
            state.SkipWithError("not every file listed");
        }
    }
}
BENCHMARK(BM_File1ListsAThousandFiles)->Unit(benchmark::kMillisecond);

void BM_ImportRunOverTheFirst128(benchmark::State& state) {
    ImportBench& b = bench();
    tw::frmImport dialog(b.program->exchange, b.program->loadCycle);
    showExposed(dialog);
    for (auto _ : state) {
        state.PauseTiming();
        dialog.doSetup();
        dialog.lstProgress->clear();
        dialog.File1->selectAll();
        dialog.repaint();
        state.ResumeTiming();
        dialog.cmdImport->click();
        // The event loop between two files paints what changed, as in the
        // program; the last lines are painted before the run counts as done.
        while (dialog.run().active()) {
            QCoreApplication::processEvents();
        }
        dialog.repaint();
        if (dialog.run().importedCount != tw::patchesPerBank) {
            state.SkipWithError("the run did not import 128 patches");
        }
    }
}
BENCHMARK(BM_ImportRunOverTheFirst128)->Unit(benchmark::kMillisecond);

} // namespace
