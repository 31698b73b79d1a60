/*
 * Prints text lines from the top of the page downwards, using a painter that is started on first
 * need. The private begin() guards the printing calls: it starts the job once and refuses after a
 * failure or after the end. y_ holds the top of the next line in device pixels, grows by the line
 * spacing and returns to 0 on a new page. printLine does not check for room, so the caller asks
 * lineFits and calls newPage. A sink destroyed during a job that was not ended aborts it.
 */
#include "platform/widgets/QtPrintSink.h"

#include "platform/widgets/FormControls.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>

namespace tw {

QtPrintSink::QtPrintSink(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    printer_->setPageMargins(QMarginsF(9, 10, 9, 10), QPageLayout::Millimeter);
    // The copies are made once: by the print system when it can, otherwise
    // the program prints the document again.
    if (!printer_->supportsMultipleCopies()) {
        // With three copies asked for, copies_ becomes 3 and the printer is set to 1; a printer
        // that can repeat by itself keeps its 3 and copies_ stays 1. Doing both would give nine.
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
    }
    return true;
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
    // drawText places the baseline, so the ascent is added to make y_ the top of the line.
    painter_.drawText(QPointF(0, y_ + metrics.ascent()), latin1(text));
    y_ += metrics.lineSpacing();
    return painter_.isActive();
}

bool QtPrintSink::newPage() {
    if (!begin() || !printer_->newPage()) {
        failed_ = true;
        return false;
    }
    y_ = 0;
    return true;
}

bool QtPrintSink::end() {
    // Starts the job if nothing was printed yet; a second call is refused here and returns false.
    if (!begin()) {
        return false;
    }
    ended_ = true;
    return painter_.end();
}

std::string QtPrintSink::targetName() const {
    const QString file = printer_->outputFileName();
    if (!file.isEmpty()) {
        return QFile::encodeName(file).toStdString();
    }
    return printer_->printerName().toLatin1().toStdString();
}

} // namespace tw
