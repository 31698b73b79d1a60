#include "platform/widgets/QtPrintSink.h"

#include "platform/widgets/QtUi.h"

#include "tools/PrintLayout.h"
#include "tools/Printing.h"

#include "ModalDriver.h"
#include "ScriptedUi.h"
#include "TempDir.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <climits>
#include <cmath>
#include <dlfcn.h>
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
    explicit CountingSink(PrintSink& inner) : inner(inner) {}
    PrintSink& inner;
    int newPages = 0;
    int printed = 0;
    std::vector<int> printedAtBreak; // lines printed when each new page began
    bool setFont(const std::string& f, int s, bool b) override { return inner.setFont(f, s, b); }
    bool lineFits() override { return inner.lineFits(); }
    int charsPerLine() override { return inner.charsPerLine(); }
    bool printLine(const std::string& t) override {
        ++printed;
        return inner.printLine(t);
    }
    bool newPage() override {
        ++newPages;
        printedAtBreak.push_back(printed);
        return inner.newPage();
    }
    bool end() override { return inner.end(); }
    void setTitle(const std::string& t) override { inner.setTitle(t); }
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

// The pages a printout of the bank-like lines takes, worked out from the
// page's printable height and the two fonts' line spacing: the title page
// holds five empty lines and the title in 12-point, then as many 10-point
// lines as fit, 59 at most (60 with the title); every further page five empty
// 10-point lines and as many lines as fit, 60 at most. Which limit comes first
// depends on the face "Courier" resolves to: with a line spacing above about
// 1.19 em the pages break by fit (near lines 55 and 112 on A4), with DejaVu
// Sans Mono's 1.16 em after lines 60 and 120.
struct ExpectedPages {
    std::vector<int> lastLines; // the line number each page but the last ends with
    int pages = 1;
};
ExpectedPages expectedPages(QPrinter& printer, int lineCount) {
    const double height = printer.pageRect(QPrinter::DevicePixel).height();
    const auto spacing = [&](int points, bool bold) {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSize(points);
        font.setBold(bold);
        return QFontMetricsF(font, &printer).lineSpacing();
    };
    const double title = spacing(12, true);
    const double line = spacing(10, false);
    const int firstPage = std::min(59, static_cast<int>(std::floor((height - 6 * title) / line)));
    const int otherPages = std::min(60, static_cast<int>(std::floor(height / line)) - 5);
    ExpectedPages out;
    int last = 1 + firstPage;
    while (last < lineCount) {
        out.lastLines.push_back(last);
        ++out.pages;
        last += otherPages;
    }
    return out;
}

TEST(QtPrintSink, APdfHasThePagesThatFitItsPaper) {
    test::TempDir dir;
    for (const auto size : {QPageSize::A4, QPageSize::Letter}) {
        const auto file = dir / (size == QPageSize::A4 ? "a4.pdf" : "letter.pdf");
        QtPrintSink sink(pdfPrinter(file, size));
        CountingSink counting(sink);
        ASSERT_TRUE(printDocument(counting, bankLikeLines(131), 60));
        const ExpectedPages expected = expectedPages(sink.printer(), 131);
        EXPECT_EQ(pdfPageCount(file), expected.pages);
        // Each page ends with the line worked out: five empty lines a page
        // and the lines before it were printed when it breaks.
        std::vector<int> lastLines;
        for (std::size_t k = 0; k < counting.printedAtBreak.size(); ++k) {
            lastLines.push_back(counting.printedAtBreak[k] - 5 * static_cast<int>(k + 1));
        }
        EXPECT_EQ(lastLines, expected.lastLines);
        // Every line on paper, nothing wrapped.
        EXPECT_EQ(counting.printed, 131 + 5 * expected.pages);
        if (size == QPageSize::A4) {
            EXPECT_EQ(expected.pages, 3);
        }
    }
}

TEST(QtPrintSink, OnlyTheChosenPagesOfAPdfArePrinted) {
    struct Case {
        QPrinter::PrintRange range;
        QString pages;
        int copies;
        int expected;
    };
    // 131 lines take three A4 pages.
    const Case cases[] = {
        {QPrinter::AllPages, {}, 1, 3},     {QPrinter::PageRange, "2-2", 1, 1},
        {QPrinter::PageRange, "2-3", 1, 2}, {QPrinter::PageRange, "1,3", 1, 2},
        {QPrinter::PageRange, "3-9", 1, 1}, {QPrinter::PageRange, "2-2", 2, 2},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const auto file = dir / "range.pdf";
        auto printer = pdfPrinter(file, QPageSize::A4);
        printer->setPrintRange(c.range);
        printer->setPageRanges(QPageRanges::fromString(c.pages));
        printer->setCopyCount(c.copies);
        {
            QtPrintSink sink(std::move(printer));
            ASSERT_EQ(sink.copiesToPrint(), c.copies) << "the program makes a PDF's copies";
            ASSERT_TRUE(printDocument(sink, bankLikeLines(131), 60));
        }
        EXPECT_EQ(pdfPageCount(file), c.expected) << c.pages.toStdString() << " x" << c.copies;
    }
}

TEST(QtPrintSink, TheProgramPicksPagesOnlyWhenTheDialogHandedItTheRange) {
    const QPageRanges two = QPageRanges::fromString(QStringLiteral("2-2"));
    // The range chosen with the program taking it: for a PDF file and a print
    // queue alike, since the queue is then told no range.
    EXPECT_EQ(pagesToPrint(QPrinter::PageRange, two), two);
    // All pages, or a range the dialog gave the print queue to pick (it then
    // leaves all pages on the printer): every page once, the queue picks.
    EXPECT_TRUE(pagesToPrint(QPrinter::AllPages, {}).isEmpty());
    EXPECT_TRUE(pagesToPrint(QPrinter::AllPages, two).isEmpty());
    EXPECT_TRUE(pagesToPrint(QPrinter::Selection, {}).isEmpty());
}

TEST(QtPrintSink, ThePrinterDialogHandsTheChosenPagesToTheProgram) {
    test::TempDir dir;
    const auto file = dir / "dialog.pdf";
    QtUi ui;
    test::whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        auto* output = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* pages = modal->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = modal->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = modal->findChild<QSpinBox*>(QStringLiteral("to"));
        if (output == nullptr || pages == nullptr || from == nullptr || to == nullptr) {
            ADD_FAILURE() << "the printer dialog's file and page range controls";
            dialog->reject();
            return;
        }
        output->setText(QFile::decodeName(file.c_str()));
        pages->setChecked(true);
        from->setValue(2);
        to->setValue(2);
        dialog->accept();
    });
    std::unique_ptr<PrintSink> sink = ui.printerDialog();
    auto* qtSink = dynamic_cast<QtPrintSink*>(sink.get());
    ASSERT_NE(qtSink, nullptr);
    EXPECT_EQ(qtSink->printer().outputFormat(), QPrinter::PdfFormat);
    ASSERT_TRUE(printDocument(*sink, bankLikeLines(131), 60));
    sink.reset();
    EXPECT_EQ(pdfPageCount(file), 1); // page 2 of 3
}

TEST(QtPrintSink, EachJobIsNamedAfterItsTitle) {
    test::TempDir dir;
    QtPrintSink sink(pdfPrinter(dir / "n.pdf", QPageSize::A4));
    ASSERT_TRUE(printDocument(sink, {"Init Prog       ", "", "a line"}, 60));
    EXPECT_EQ(sink.printer().docName(), QStringLiteral("Init Prog"));
}

// A print engine that takes every page and then, as a print system that
// refuses the job does, ends in the state it is given.
class EndingEngine : public QPaintEngine, public QPrintEngine {
public:
    explicit EndingEngine(QPrinter::PrinterState after)
        : QPaintEngine(QPaintEngine::AllFeatures), after_(after) {
        layout_ = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    int pages = 0;

    bool begin(QPaintDevice*) override {
        state_ = QPrinter::Active;
        pages = 1;
        return true;
    }
    bool end() override {
        state_ = after_;
        return true;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        if (key == PPK_QPageMargins) {
            const auto margins = value.value<std::pair<QMarginsF, QPageLayout::Unit>>();
            layout_.setUnits(margins.second);
            layout_.setMargins(margins.first);
        } else if (key == PPK_QPageLayout) {
            layout_ = value.value<QPageLayout>();
        }
    }
    QVariant property(PrintEnginePropertyKey key) const override {
        switch (key) {
        case PPK_QPageLayout:
            return QVariant::fromValue(layout_);
        case PPK_Resolution:
            return dpi;
        default:
            return {};
        }
    }
    bool newPage() override {
        ++pages;
        return true;
    }
    bool abort() override {
        state_ = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        const QRect page = layout_.fullRectPixels(dpi);
        switch (m) {
        case QPaintDevice::PdmWidth:
            return page.width();
        case QPaintDevice::PdmHeight:
            return page.height();
        case QPaintDevice::PdmWidthMM:
            return 210;
        case QPaintDevice::PdmHeightMM:
            return 297;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return dpi;
        }
    }
    QPrinter::PrinterState printerState() const override { return state_; }

private:
    static constexpr int dpi = 600;
    QPrinter::PrinterState after_;
    QPrinter::PrinterState state_ = QPrinter::Idle;
    QPageLayout layout_;
};

struct EnginePrinter : QPrinter {
    explicit EnginePrinter(EndingEngine& engine) { setEngines(&engine, &engine); }
};

TEST(QtPrintSink, AJobThePrinterEndsInErrorOrAbortedHasFailed) {
    for (const auto state : {QPrinter::Idle, QPrinter::Error, QPrinter::Aborted}) {
        EndingEngine engine(state);
        QtPrintSink sink(std::make_unique<EnginePrinter>(engine));
        EXPECT_EQ(printDocument(sink, bankLikeLines(131), 60), state == QPrinter::Idle) << state;
        EXPECT_EQ(engine.pages, 3);
    }
}

TEST(QtPrintSink, APrintQueueThatRefusesAJobIsSeenInLibcupsLastStatus) {
    QPrinter printer; // loads Qt's print support, and libcups with it
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (cups == nullptr) {
        GTEST_SKIP() << "Qt's print support here does not use libcups";
    }
    using PrintFile = int (*)(const char*, const char*, const char*, int, void*);
    const auto printFile = reinterpret_cast<PrintFile>(dlsym(cups, "cupsPrintFile"));
    ASSERT_NE(printFile, nullptr);
    test::TempDir dir;
    const auto file = dir / "job.pdf";
    ASSERT_TRUE(printDocument(*std::make_unique<QtPrintSink>(pdfPrinter(file, QPageSize::A4)),
                              bankLikeLines(5), 60));
    // As Qt hands a job over: here to a queue that no print service has.
    EXPECT_EQ(printFile("tonewright-no-such-queue", file.c_str(), "Bank A", 0, nullptr), 0);
    EXPECT_TRUE(printQueueRefusedLastJob());
    dlclose(cups);
}

// A Ui whose printer dialog chose a PDF file that the print system then
// refuses to take.
struct RefusingUi : test::ScriptedUi {
    std::filesystem::path file;
    std::unique_ptr<PrintSink> printerDialog() override {
        return std::make_unique<QtPrintSink>(pdfPrinter(file, QPageSize::A4),
                                             [](const QPrinter&) { return true; });
    }
};

TEST(QtPrintSink, AJobThePrintSystemRefusesIsReportedWithItsTarget) {
    test::TempDir dir;
    const auto folder = dir / "Gr\xC3\xB6\xC3\x9F"
                              "e"; // "Größe", as the file system has it
    std::filesystem::create_directory(folder);
    RefusingUi ui;
    ui.file = folder / "out.pdf";
    EXPECT_FALSE(printWithDialog(ui, bankLikeLines(5), 60, 80));
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Send to printer");
    // One Latin-1 byte for each of the two letters, as the box shows its text.
    EXPECT_EQ(boxes[0].text, "Problem printing\r\n" + dir.path().string() +
                                 "/Gr\xF6\xDF"
                                 "e/out.pdf");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes[0].helpContext, 80);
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
