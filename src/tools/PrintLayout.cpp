/*
 * Lays out lines of text as pages on a print sink, which does the actual output. For each copy a
 * new page writer sets the title font, puts out the empty top lines, prints the title, then
 * switches to the regular font for the rest. Page breaks come either from the writer's line count
 * or from the sink saying that nothing more fits. Any failing sink call is passed straight up as
 * false, so nothing after it is sent.
 */
#include "tools/PrintLayout.h"

#include <algorithm>

namespace tw {

namespace {

class PageWriter {
public:
    PageWriter(PrintSink& sink, int linesPerPage) : sink_(sink), linesPerPage_(linesPerPage) {}

    bool topOfPage() {
        for (int i = 0; i < printTopEmptyLines; ++i) {
            if (!sink_.printLine({})) {
                return false;
            }
        }
        onPage_ = 0;
        return true;
    }

    // The new page gets its top margin at once, which also restarts the count.
    bool pageBreak() { return sink_.newPage() && topOfPage(); }

    // One line of the printout: a new page first when this page holds its
    // count, pieces as wide as the paper allows, each on a page it fits on.
    bool line(const std::string& text) {
        if (onPage_ >= linesPerPage_ && !pageBreak()) {
            return false;
        }
        const std::string full = printIndent + text;
        const int width = sink_.charsPerLine();
        const std::size_t indent = std::char_traits<char>::length(printIndent);
        // Trailing blanks do not show: only what shows has to fit.
        const std::size_t shown = full.find_last_not_of(' ') + 1;
        // Wrapping needs room for more than one character beside the indent; otherwise the line
        // goes out whole, as it would with a width of 0.
        const bool wraps =
            width > static_cast<int>(indent) + 1 && shown > static_cast<std::size_t>(width);
        std::size_t pos = 0;
        bool first = true;
        do {
            std::string piece;
            if (!wraps) {
                piece = full;
                pos = full.size();
            } else if (first) {
                piece = full.substr(0, static_cast<std::size_t>(width));
                pos = piece.size();
            } else {
                // With width 40 and 63 shown characters, indent included, the first piece takes 40
                // and the second the indent plus the remaining 23.
                const std::size_t room =
                    std::min(static_cast<std::size_t>(width) - indent, shown - pos);
                piece = printIndent + full.substr(pos, room);
                pos += room;
            }
            // Checked for each piece, so a long line can continue on the next page.
            if (!sink_.lineFits() && !pageBreak()) {
                return false;
            }
            if (!sink_.printLine(piece)) {
                return false;
            }
            first = false;
        } while (wraps && pos < shown);
        // Counts lines of text, not printed pieces: a line wrapped into three still counts as one.
        ++onPage_;
        return true;
    }

private:
    PrintSink& sink_;
    int linesPerPage_;
    int onPage_ = 0;
};

bool printOnce(PrintSink& sink, const std::vector<std::string>& lines, int linesPerPage) {
    // At least one line a page; with 0 a page break would come before every line, even the title.
    PageWriter page(sink, std::max(linesPerPage, 1));
    if (!sink.setFont(printFontFamily, printTitlePointSize, true) || !page.topOfPage()) {
        return false;
    }
    if (!page.line(lines.empty() ? std::string() : lines.front())) {
        return false;
    }
    if (!sink.setFont(printFontFamily, printLinePointSize, false)) {
        return false;
    }
    for (std::size_t l = 1; l < lines.size(); ++l) {
        if (!page.line(lines[l])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string printJobName(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return {};
    }
    const std::string& title = lines.front();
    const std::size_t shown = title.find_last_not_of(' ');
    return shown == std::string::npos ? std::string() : title.substr(0, shown + 1);
}

bool printDocument(PrintSink& sink, const std::vector<std::string>& lines, int linesPerPage) {
    sink.setTitle(printJobName(lines));
    const int copies = std::max(sink.copiesToPrint(), 1);
    for (int c = 0; c < copies; ++c) {
        // Only the second and later copies are announced to the sink.
        if (c > 0 && !sink.newCopy()) {
            return false;
        }
        if (!printOnce(sink, lines, linesPerPage)) {
            return false;
        }
    }
    return sink.end();
}

} // namespace tw
