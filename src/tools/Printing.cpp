/*
 * Turns what the current screen works on into lines of text and sends them to a printer. The
 * command first builds the lines for the screen; an empty result means that a box was already
 * shown or the user declined, and nothing is printed. Otherwise the lines go through the printer
 * dialog into the page layout, which takes the first line as title and job name. Bank listings
 * shared with the list files are reused under a different title, while the other layouts are built
 * here.
 */
#include "tools/Printing.h"

#include "model/BankRecords.h"
#include "model/DisplayTexts.h"
#include "platform/PathText.h"
#include "tools/PrintLayout.h"
#include "tools/TextColumns.h"

#include <cstdio>

namespace tw {

namespace {

// A listing's lines under the printout's own title and two empty lines.
ListLines underPrintTitle(const std::string& title, const ListLines& listing) {
    // The listing's first two lines give way to these three; its content from the third line on is
    // kept. A listing of two lines or fewer leaves just the title and the blanks.
    ListLines out{title, "", ""};
    if (listing.size() > 2) {
        out.insert(out.end(), listing.begin() + 2, listing.end());
    }
    return out;
}

// Rows count from 1, so index 0 is refused, and the first test keeps a negative row from being
// cast to a huge unsigned number.
bool inRange(int row, std::size_t size) {
    return row >= 1 && static_cast<std::size_t>(row) < size;
}

} // namespace

std::string printRowValueLine(const std::string& name, int value) {
    return fitted(name, 20) + " " + rightAligned(value, 3);
}

// With a value of up to three characters the text starts in column 29: 20 for the name, 1 blank, 3
// for the value, 4 blanks.
std::string printRowLine(const std::string& name, int value, const std::string& text) {
    return printRowValueLine(name, value) + "    " + text;
}

ListLines subsectionPrintLines(const std::string& title, const PrintedFrame& frame,
                               std::span<const ParamDef> params,
                               std::span<const std::int16_t> values) {
    ListLines out{title, "", frame.frameCaption, frame.subsectCaption, ""};
    for (int p = frame.firstParam; p <= frame.lastParam; ++p) {
        // A row must exist in both the definitions and the values; one missing from either is left
        // out and the listing goes on.
        if (!inRange(p, params.size()) || !inRange(p, values.size())) {
            continue;
        }
        const ParamDef& row = params[static_cast<std::size_t>(p)];
        const std::int16_t v = values[static_cast<std::size_t>(p)];
        out.push_back(printRowLine(row.Name, v, decodeValue(row.Table, v)));
    }
    return out;
}

ListLines bankPrintLines(const DataBuffers& buffers, const LoadState& load, int bank) {
    ListLines out{bank == kindBankB ? "Bank B" : "Bank A", "", ""};
    for (int line = 0; line < patchesPerBank / 4; ++line) {
        std::string text;
        for (int n = line * 4; n < line * 4 + 4; ++n) {
            text += zeroPadded(n, 3) + " " +
                    getBankPatchName(buffers, load, bank, n).value_or(std::string()) + " ";
        }
        out.push_back(std::move(text));
    }
    return out;
}

ListLines multiBankPrintLines(const ListingSources& s, int bank) {
    return underPrintTitle(bank == kindMultiBankB ? "Multi Bank B" : "Multi Bank A",
                           multiBankListLines(s, bank));
}

ListLines arpBankPrintLines(const DataBuffers& buffers, const LoadState& load) {
    return underPrintTitle("Arpeggiator Bank", arpBankListLines(buffers, load));
}

ListLines patternPrintLines(const ListingSources& s, const PrintedScreens& screens) {
    const auto& params = s.tables.arpParams;
    const auto& values = s.values.arpCurrent;
    ListLines out{screens.loadedCaption(kindArpPattern), "", "Pattern parameters", "", ""};
    // Looks up which parameter the editor row shows now and adds its line; a row without a valid
    // parameter adds nothing. The flag chooses whether the display text follows the value.
    const auto row = [&](int r, bool full) {
        const int p = screens.arpRowParam(r);
        if (!inRange(p, params.size())) {
            return;
        }
        const ParamDef& def = params[static_cast<std::size_t>(p)];
        const std::int16_t v = values[static_cast<std::size_t>(p)];
        out.push_back(full ? printRowLine(def.Name, v, decodeValue(def.Table, v))
                           : printRowValueLine(def.Name, v));
    };
    // Rows 1 to 9 belong to the pattern as a whole, rows 10 to 13 to the step on show.
    for (int r = 1; r <= 9; ++r) {
        row(r, true);
    }
    out.emplace_back();
    out.push_back(fitted("Step " + screens.stepNumText() + " parameters", 20));
    // These two rows print the bare value, without display text.
    row(10, false);
    row(11, false);
    row(12, true);
    row(13, true);
    return out;
}

// The result is always false; the callers here ignore it and return empty lines themselves.
bool Printing::refuse(const std::string& text) {
    ui_.messageBox(makeBox(printBoxTitle, text, MsgIcon::Exclamation, MsgButtons::OK, helpPrint));
    return false;
}

// Chooses the layout by screen, and on the multi and arpeggiator screens also by the item shown
// there. Every layout starts with a title line, so an empty result can only mean a refusal, a
// declined question or a screen with nothing to print.
ListLines Printing::currentLines(const PrintedScreens& screens) {
    const auto loaded = [this](int kind) { return s_.load.loadedFlags[kind]; };
    const auto subsection = [&](bool multi) -> ListLines {
        const PrintedFrame frame = screens.activeFrame(multi);
        // A subsection number below 1 means the frame shows none, so there are no rows to read.
        if (frame.subsect < 1) {
            refuse("No current subsection to print");
            return {};
        }
        if (multi) {
            return subsectionPrintLines(screens.loadedCaption(kindMultiset), frame,
                                        s_.tables.multiParams, s_.values.multiCurrent);
        }
        return subsectionPrintLines(screens.loadedCaption(kindPatch), frame, s_.tables.patchParams,
                                    s_.values.patchCurrent);
    };
    const auto nothing = [this]() -> ListLines {
        refuse("Nothing to send");
        return {};
    };

    switch (screen_.currentScreen) {
    case screenPatch:
        return subsection(false);
    case screenBankA:
    case screenBankB:
        // The screen number of a patch bank also serves as its kind, both for the loaded flag and
        // for the layout.
        if (!loaded(screen_.currentScreen)) {
            return nothing();
        }
        return bankPrintLines(s_.buffers, s_.load, screen_.currentScreen);
    case screenMulti: {
        if (screen_.multiScreenItem == 0) {
            return subsection(true);
        }
        // Item 0 was the multiset editor; 2 is bank B and any other value bank A.
        const int bank = screen_.multiScreenItem == 2 ? kindMultiBankB : kindMultiBankA;
        if (!loaded(bank)) {
            return nothing();
        }
        return multiBankPrintLines(s_, bank);
    }
    case screenArp: {
        if (screen_.arpScreenItem != 0) {
            if (!loaded(kindArpBank)) {
                return nothing();
            }
            return arpBankPrintLines(s_.buffers, s_.load);
        }
        MessageBoxSpec box = makeBox("Send to Printer: " + screens.loadedCaption(kindArpPattern),
                                     "Text printout only (pattern parameters). OK to proceed?",
                                     MsgIcon::None, MsgButtons::YesNo, helpPrint);
        // Anything but Yes, including a closed box, ends the command without a further message.
        if (ui_.messageBox(box) != resultYes) {
            return {};
        }
        return patternPrintLines(s_, screens);
    }
    default:
        return {};
    }
}

void Printing::printCurrent(const PrintedScreens& screens) {
    const ListLines lines = currentLines(screens);
    if (lines.empty()) {
        return;
    }
    printWithDialog(ui_, lines, printLinesPerPage, helpPrint);
}

bool printWithDialog(Ui& ui, const ListLines& lines, int linesPerPage, int helpContext) {
    // No sink means there is nothing to print to: the busy state is cleared and false returned
    // without a box.
    std::unique_ptr<PrintSink> sink = ui.printerDialog();
    if (!sink) {
        ui.setBusy(false);
        return false;
    }
    ui.setBusy(true);
    const bool printed = printDocument(*sink, lines, linesPerPage);
    // The name is copied while the sink still exists, since the failure box below needs it after
    // the sink is gone.
    const std::string target = sink->targetName();
    // The sink is destroyed before the busy state ends and before any box appears, so the job is
    // released while the user is not yet asked to respond.
    sink.reset();
    ui.setBusy(false);
    if (!printed) {
        ui.messageBox(makeBox(printBoxTitle, "Problem printing\r\n" + pathText(target),
                              MsgIcon::Exclamation, MsgButtons::OK, helpContext));
    }
    return printed;
}

} // namespace tw
