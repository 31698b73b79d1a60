#include "platform/widgets/QtPrintSink.h"

#include "platform/widgets/FormControls.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>
#include <dlfcn.h>

namespace tw {

bool printQueueRefusedLastJob() {
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (cups == nullptr) {
        return false;
    }
    using LastError = int (*)();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    const int status = lastError != nullptr ? lastError() : 0;
    dlclose(cups);
    // 0x0400 and above: the request was refused (client errors such as a
    // queue that is gone, server errors such as a queue that takes no jobs or
    // no print service at all).
    constexpr int firstIppError = 0x0400;
    return status >= firstIppError;
}

QPageRanges pagesToPrint(QPrinter::PrintRange range, const QPageRanges& pages) {
    return range == QPrinter::PageRange ? pages : QPageRanges();
}

bool printSystemRefusedJob(const QPrinter& printer) {
    const QPrinter::PrinterState state = printer.printerState();
    if (state == QPrinter::Error || state == QPrinter::Aborted) {
        return true;
    }
    const bool toQueue =
        printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    return toQueue && printQueueRefusedLastJob();
}

QtPrintSink::QtPrintSink(std::unique_ptr<QPrinter> printer, JobRefusedCheck refused)
    : printer_(std::move(printer)), refused_(std::move(refused)),
      pages_(pagesToPrint(printer_->printRange(), printer_->pageRanges())) {
    printer_->setPageMargins(QMarginsF(9, 10, 9, 10), QPageLayout::Millimeter);
    // The copies are made once: by the print system when it can, otherwise
    // the program prints the document again.
    if (!printer_->supportsMultipleCopies()) {
        copies_ = std::max(printer_->copyCount(), 1);
        printer_->setCopyCount(1);
    }
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
}

QtPrintSink::~QtPrintSink() {
    if (painter_.isActive() && !ended_) {
        printer_->abort();
        painter_.end();
    }
}

bool QtPrintSink::begin() {
    if (failed_ || ended_) {
        return false;
    }
    if (!painter_.isActive()) {
        if (!painter_.begin(printer_.get())) {
            failed_ = true;
            return false;
        }
        painter_.setFont(font_);
        y_ = 0;
        page_ = 1;
        paperInUse_ = onPaper();
    }
    return true;
}

bool QtPrintSink::onPaper() const {
    return pages_.isEmpty() || pages_.contains(page_);
}

bool QtPrintSink::enterPage() {
    y_ = 0;
    if (!onPaper()) {
        return true;
    }
    // The printer starts its first sheet by itself; every further page of
    // ours gets one of its own.
    if (paperInUse_ && !printer_->newPage()) {
        failed_ = true;
        return false;
    }
    paperInUse_ = true;
    return true;
}

void QtPrintSink::setTitle(const std::string& title) {
    if (!painter_.isActive()) {
        printer_->setDocName(latin1(title));
    }
}

double QtPrintSink::lineSpacing() const {
    // Measured for the printer's resolution, not the screen's, so that it agrees with what the
    // painter draws.
    return QFontMetricsF(font_, printer_.get()).lineSpacing();
}

bool QtPrintSink::setFont(const std::string& family, int pointSize, bool bold) {
    font_.setFamily(latin1(family));
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
    font_.setPointSize(pointSize);
    font_.setBold(bold);
    if (!begin()) {
        return false;
    }
    painter_.setFont(font_);
    return true;
}

bool QtPrintSink::lineFits() {
    if (!begin()) {
        return false;
    }
    const double height = printer_->pageRect(QPrinter::DevicePixel).height();
    // On a page 1000 high with lines of 40, a line at 960 just fits and one at 961 does not.
    return y_ + lineSpacing() <= height;
}

int QtPrintSink::charsPerLine() {
    const double advance = QFontMetricsF(font_, printer_.get()).horizontalAdvance(QLatin1Char('M'));
    if (advance <= 0) {
        return 0;
    }
    const double width = printer_->pageRect(QPrinter::DevicePixel).width();
    // A width of 5000 and an advance of 60 give 83 whole characters. One letter can stand for all
    // only because the font is meant to be fixed pitch.
    return static_cast<int>(std::floor(width / advance));
}

bool QtPrintSink::printLine(const std::string& text) {
    if (!begin()) {
        return false;
    }
    const QFontMetricsF metrics(font_, printer_.get());
    // A page left off paper is laid out all the same: the pages after it
    // break where they would.
    if (onPaper()) {
        painter_.drawText(QPointF(0, y_ + metrics.ascent()), latin1(text));
    }
    y_ += metrics.lineSpacing();
    return painter_.isActive();
}

bool QtPrintSink::newPage() {
    if (!begin()) {
        return false;
    }
    ++page_;
    return enterPage();
}

bool QtPrintSink::newCopy() {
    if (!begin()) {
        return false;
    }
    page_ = 1;
    return enterPage();
}

bool QtPrintSink::end() {
    if (!begin()) {
        return false;
    }
    ended_ = true;
    if (!painter_.end()) {
        return false;
    }
    // A job the print system refuses ends on the printer like any other.
    return !(refused_ && refused_(*printer_));
}

std::string QtPrintSink::targetName() const {
    const QString file = printer_->outputFileName();
    return QFile::encodeName(file.isEmpty() ? printer_->printerName() : file).toStdString();
}

} // namespace tw
