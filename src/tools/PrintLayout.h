#pragma once
// The page layout of every printout: the title in 12-point bold under five
// empty lines, then the other lines in 10-point regular, each behind three
// blanks, a new page (again under five empty lines) after a fixed number of
// lines or as soon as the next line no longer fits. A line too wide for the
// paper goes on in the next printed line.

#include "platform/PrintSink.h"

#include <string>
#include <vector>

namespace tw {

inline constexpr const char* printFontFamily = "Courier";
constexpr int printTitlePointSize = 12;
constexpr int printLinePointSize = 10;
constexpr int printTopEmptyLines = 5;
inline constexpr const char* printIndent = "   ";

// The name a printout's job carries: its title without trailing blanks.
std::string printJobName(const std::vector<std::string>& lines);

// Prints the lines (the first one is the title, which also names the job) as
// one document, as many times as the sink asks for copies, and ends it. False
// as soon as the sink fails; the document is then not ended.
bool printDocument(PrintSink& sink, const std::vector<std::string>& lines, int linesPerPage);

} // namespace tw
