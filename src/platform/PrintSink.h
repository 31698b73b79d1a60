#pragma once
// Where a printout goes: a page of monospaced lines on a printer or into a PDF
// file. The program lays its lines out itself (fonts, empty lines, pages); the
// sink only puts them on paper and says how much room is left.

#include <string>

namespace tw {

class PrintSink {
public:
    virtual ~PrintSink() = default;

    // The job's name in the print system (the title the printout carries);
    // set before anything is printed.
    virtual void setTitle(const std::string& /*title*/) {}

    // The font of the lines printed from now on.
    virtual bool setFont(const std::string& family, int pointSize, bool bold) = 0;
    // True when one more line of the current font fits on the current page.
    virtual bool lineFits() = 0;
    // How many characters of the current font fit on one printed line; 0 when
    // there is no limit.
    virtual int charsPerLine() = 0;
    // Prints one line (no line break inside) below the last one.
    virtual bool printLine(const std::string& text) = 0;
    virtual bool newPage() = 0;
    // The first page of another copy that the program prints itself.
    virtual bool newCopy() { return newPage(); }
    // Ends the document; nothing is printed after it.
    virtual bool end() = 0;

    // How many times the program must print the document itself: the copies
    // chosen in the printer dialog when the print system cannot make them,
    // else 1.
    virtual int copiesToPrint() const { return 1; }
    // The printer or file name (a path is the file system's string), for the
    // box that reports a failure.
    virtual std::string targetName() const = 0;
};

} // namespace tw
