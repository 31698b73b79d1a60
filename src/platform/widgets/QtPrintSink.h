#pragma once
// Prints monospaced lines on a QPrinter: a real printer or a PDF file.

#include "platform/PrintSink.h"

#include <QFont>
#include <QPainter>
#include <memory>

class QPrinter;

namespace tw {

class QtPrintSink : public PrintSink {
public:
    // The printer as the printer dialog left it. Margins are set so that the
    // widest printouts (90 characters of 10-point Courier, the modulation
    // sources' rows) fit A4 and Letter.
    explicit QtPrintSink(std::unique_ptr<QPrinter> printer);
    ~QtPrintSink() override;

    bool setFont(const std::string& family, int pointSize, bool bold) override;
    bool lineFits() override;
    int charsPerLine() override;
    bool printLine(const std::string& text) override;
    bool newPage() override;
    bool end() override;
    int copiesToPrint() const override { return copies_; }
    std::string targetName() const override;

    QPrinter& printer() { return *printer_; }

private:
    bool begin();
    double lineSpacing() const;

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    double y_ = 0;
    int copies_ = 1;
    bool failed_ = false;
    bool ended_ = false;
};

} // namespace tw
