#pragma once
// File > Print: what the current screen works on, as plain monospaced lines -
// the subsection in the active frame of the patch or multiset editor, a bank's
// patch list, a multi bank with the patches its timbres play, the arpeggiator
// bank, or the pattern's header and current step.

#include "model/ScreenState.h"
#include "platform/Ui.h"
#include "tools/Listings.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tw {

constexpr int helpPrint = 80;
constexpr int printLinesPerPage = 60;
inline constexpr const char* printBoxTitle = "Send to printer";

// A row of a printout: the name as stored, cut or padded to 20, a blank, the
// value right-aligned in 3 (wider when needed), four blanks, the display text.
std::string printRowLine(const std::string& name, int value, const std::string& text);
// The name field, a blank and the value, nothing after it.
std::string printRowValueLine(const std::string& name, int value);

// The frame of the patch or multiset editor a printout reads.
struct PrintedFrame {
    int subsect = 0; // 0: no subsection shown
    int firstParam = 0;
    int lastParam = 0;
    std::string frameCaption;   // fraParams(f): the section
    std::string subsectCaption; // lblSubsect(f): the subsection
};

// What a printout reads of the main window at the moment of the command.
class PrintedScreens {
public:
    virtual ~PrintedScreens() = default;
    // lblLoaded(kind) for the patch, the multiset and the pattern.
    virtual std::string loadedCaption(int kind) const = 0;
    // The active frame of the patch editor (multi = false) or the multi screen.
    virtual PrintedFrame activeFrame(bool multi) const = 0;
    // The pattern row shown in step editor row 1..13, and the step box's text.
    virtual int arpRowParam(int row) const = 0;
    virtual std::string stepNumText() const = 0;
};

// The lines of each screen.
ListLines subsectionPrintLines(const std::string& title, const PrintedFrame& frame,
                               std::span<const ParamDef> params,
                               std::span<const std::int16_t> values);
ListLines bankPrintLines(const DataBuffers& buffers, const LoadState& load, int bank);
ListLines multiBankPrintLines(const ListingSources& s, int bank);
ListLines arpBankPrintLines(const DataBuffers& buffers, const LoadState& load);
ListLines patternPrintLines(const ListingSources& s, const PrintedScreens& screens);

class Printing {
public:
    Printing(ListingSources sources, const ScreenState& screen, Ui& ui)
        : s_(std::move(sources)), screen_(screen), ui_(ui) {}

    // File > Print: refuses what is not there, asks about a pattern, then the
    // printer dialog; a printer that fails is reported, Cancel is silent.
    void printCurrent(const PrintedScreens& screens);

    // The lines the current screen prints; empty when it refuses (its box has
    // been shown) or the pattern question was not answered Yes.
    ListLines currentLines(const PrintedScreens& screens);

private:
    bool refuse(const std::string& text);

    ListingSources s_;
    const ScreenState& screen_;
    Ui& ui_;
};

// Sends the lines to the printer the user picks, paged every linesPerPage
// lines; a failure after the dialog, or a job the print system refused, shows
// "Problem printing" with the printer or file name. False when nothing was
// printed (Cancel or a failure).
bool printWithDialog(Ui& ui, const ListLines& lines, int linesPerPage, int helpContext);

} // namespace tw
