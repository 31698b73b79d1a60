/*
 * Prints through QtPrintSink into PDF files and checks the outcome from both ends: the calls the
 * layout makes and the pages found in the finished file. A forwarding sink placed between the
 * layout and the real sink does the counting. Further tests check the line width on both paper
 * sizes and the failure for a path that cannot be written.
 */
#include "platform/widgets/QtPrintSink.h"

#include "tools/PrintLayout.h"

#include "TempDir.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tw {
namespace {

std::unique_ptr<QPrinter> pdfPrinter(const std::filesystem::path& file,
                                     QPageSize::PageSizeId size) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QFile::decodeName(file.c_str()));
    printer->setPageSize(QPageSize(size));
    return printer;
}

// Passes every call on and counts the pages the layout starts.
struct CountingSink : PrintSink {
    // The inner sink is held by reference, so it must outlive this object. In the initialiser, the
    // name outside the brackets is the member and the one inside is the parameter.
    explicit CountingSink(PrintSink& inner) : inner(inner) {}
    PrintSink& inner;
    int newPages = 0;
    int printed = 0;
    bool setFont(const std::string& f, int s, bool b) override { return inner.setFont(f, s, b); }
    bool lineFits() override { return inner.lineFits(); }
    int charsPerLine() override { return inner.charsPerLine(); }
    bool printLine(const std::string& t) override {
        ++printed;
        return inner.printLine(t);
    }
    bool newPage() override {
        // The first page starts without this call, so a document has newPages + 1 pages.
        ++newPages;
        return inner.newPage();
    }
    bool end() override { return inner.end(); }
    int copiesToPrint() const override { return inner.copiesToPrint(); }
    std::string targetName() const override { return inner.targetName(); }
};

int pdfPageCount(const std::filesystem::path& file) {
    QFile f(QFile::decodeName(file.c_str()));
    if (!f.open(QIODevice::ReadOnly)) {
        // No page count can be negative, so an unreadable file fails the comparison instead of
        // passing for an empty document.
        return -1;
    }
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The lookahead skips "/Type /Pages", the node that groups the pages, which would otherwise be
    // counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 maps every byte to one character, so binary parts of the PDF cannot upset the
    // search.
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

std::vector<std::string> bankLikeLines(int n) {
    // The heading takes three lines, so a smaller n still yields three. The filler is 84
    // characters wide, below the 90 that the width test demands.
    std::vector<std::string> out{"Bank A", "", ""};
    while (static_cast<int>(out.size()) < n) {
        out.push_back(std::string(84, 'W'));
    }
    return out;
}

TEST(QtPrintSink, APdfHasThePagesTheLayoutStarted) {
    test::TempDir dir;
    for (const auto size : {QPageSize::A4, QPageSize::Letter}) {
        const auto file = dir / (size == QPageSize::A4 ? "a4.pdf" : "letter.pdf");
        QtPrintSink sink(pdfPrinter(file, size));
        CountingSink counting(sink);
        ASSERT_TRUE(printDocument(counting, bankLikeLines(131), 60));
        // With 60 lines a page, 131 lines split into 60, 60 and 11: two new pages, three in all,
        // and 131 + 15 = 146 printed lines. The sink is still alive here, so printDocument must
        // already have ended the document for the file to be complete.
        EXPECT_EQ(pdfPageCount(file), counting.newPages + 1);
        // Every line on paper: five empty lines a page, nothing wrapped.
        EXPECT_EQ(counting.printed, 131 + 5 * (counting.newPages + 1));
        if (size == QPageSize::A4) {
            EXPECT_EQ(counting.newPages, 2); // after lines 60 and 120
        }
    }
}

TEST(QtPrintSink, TheWidestLinesFitA4AndLetter) {
    test::TempDir dir;
    for (const auto size : {QPageSize::A4, QPageSize::Letter}) {
        QtPrintSink sink(pdfPrinter(dir / "w.pdf", size));
        ASSERT_TRUE(sink.setFont("Courier", 10, false));
        EXPECT_GE(sink.charsPerLine(), 90);
        ASSERT_TRUE(sink.end());
    }
}

TEST(QtPrintSink, AFileThatCannotBeWrittenFailsAndNamesIt) {
    test::TempDir dir;
    // The parent folder is not created, so the printer cannot open its output file.
    const auto file = dir / "missing folder" / "out.pdf";
    QtPrintSink sink(pdfPrinter(file, QPageSize::A4));
    EXPECT_FALSE(printDocument(sink, bankLikeLines(5), 60));
    EXPECT_EQ(sink.targetName(), file.string());
}

} // namespace
} // namespace tw
