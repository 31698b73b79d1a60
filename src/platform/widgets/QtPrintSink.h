#pragma once
// Prints monospaced lines on a QPrinter: a real printer or a PDF file.

#include "platform/PrintSink.h"

#include <QFont>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>

namespace tw {

// The pages of a printout the program puts on paper itself, from what the
// printer dialog left on the printer: the range chosen there when the dialog
// handed it to the program; empty (every page) when it chose all pages or
// gave the range to the print queue to pick.
QPageRanges pagesToPrint(QPrinter::PrintRange range, const QPageRanges& pages);

// A job for a print queue goes out through libcups when Qt ends the document,
// on this thread: true when libcups' last status there is a refusal. The
// library is asked only when Qt's print support has loaded it.
bool printQueueRefusedLastJob();

// True when the print system refused the job that has just ended on the
// printer (a queue that takes no jobs, a queue gone, no print service).
using JobRefusedCheck = std::function<bool(const QPrinter&)>;
// The print system's own word: the printer's state after the job, and for a
// job handed to a print queue the queue's answer to it.
bool printSystemRefusedJob(const QPrinter& printer);

class QtPrintSink : public PrintSink {
public:
    // The printer as the printer dialog left it. Margins are set so that the
    // widest printouts (90 characters of 10-point Courier, the modulation
    // sources' rows) fit A4 and Letter.
    explicit QtPrintSink(std::unique_ptr<QPrinter> printer,
                         JobRefusedCheck refused = printSystemRefusedJob);
    ~QtPrintSink() override;

    void setTitle(const std::string& title) override;
    bool setFont(const std::string& family, int pointSize, bool bold) override;
    bool lineFits() override;
    int charsPerLine() override;
    bool printLine(const std::string& text) override;
    bool newPage() override;
    bool newCopy() override;
    bool end() override;
    int copiesToPrint() const override { return copies_; }
    std::string targetName() const override;

    QPrinter& printer() { return *printer_; }

private:
    bool begin();
    double lineSpacing() const;
    // The layout enters page page_ of the printout: a page of paper for it
    // when it is one of the pages printed.
    bool enterPage();
    bool onPaper() const;

    std::unique_ptr<QPrinter> printer_;
    JobRefusedCheck refused_;
    QPageRanges pages_;
    QPainter painter_;
    QFont font_;
    double y_ = 0;
    int page_ = 1;            // the page of the printout being laid out, per copy
    bool paperInUse_ = false; // the printer's current page holds a page of ours
    int copies_ = 1;
    bool failed_ = false;
    bool ended_ = false;
};

} // namespace tw
