// A printout of three pages, the most any screen prints (a multi bank of 131
// lines), laid out and written through QPrinter into a PDF file as File >
// Print does once the printer dialog has closed.
#include "platform/widgets/QtPrintSink.h"
#include "tools/PrintLayout.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

void BM_LayoutThreePages(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tonewright-bench-print.pdf";
    const std::vector<std::string> lines(131, std::string(84, 'x'));
    for (auto _ : state) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QFile::decodeName(file.c_str()));
        printer->setPageSize(QPageSize(QPageSize::A4));
        tw::QtPrintSink sink(std::move(printer));
        if (!tw::printDocument(sink, lines, 60)) {
            state.SkipWithError("the PDF could not be written");
            break;
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LayoutThreePages)->Unit(benchmark::kMillisecond);

} // namespace
