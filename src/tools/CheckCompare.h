#pragma once
// The check-load and compare-last reports: what the dialogs show, and the
// compare files in the "Param" folder.

#include "model/CheckLog.h"
#include "model/LoadState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Folders.h"
#include "platform/Ui.h"

#include <string>
#include <vector>

namespace tw {

constexpr int helpCheckLoad = 390;
constexpr int helpCompareLast = 395;

// What a report dialog shows.
struct ReportView {
    std::string caption;
    std::string statement;
    int scheme = 0; // schemeNeutral with differences, schemeLoaded without
    std::vector<std::string> lines;
    bool showList = false;
};

// The item words of the patch (1) and multi (4) screens; "" on other screens.
std::string checkWord(int screen);
std::string compareWord(int screen);

// The commands: true when the dialog is to be shown. Without a loaded item the
// refusal box is shown; the bank and arpeggiator screens do nothing.
bool checkLoadCommand(Ui& ui, const LoadState& load, int screen);
bool compareLastCommand(Ui& ui, const LoadState& load, int screen);

// The check-load dialog's contents from the load-check log.
ReportView showCheckResults(const CheckLog& log, int screen);

// "param(<n>) = <current>  last <word> <previous> [<name>]" for each parameter
// whose current value differs from the previously loaded one, in row order.
std::vector<std::string> differenceLines(const ModelTables& tables, const ValueSets& values,
                                         int screen);
// The compare-last dialog's contents; with differences they are also written
// to the compare file of the screen's item.
ReportView compareWithLast(const ModelTables& tables, const ValueSets& values, int screen,
                           const std::string& itemName, const Folders& folders, Ui& ui);

// Writes "Z1CmpPch.txt" (screen 1) or "Z1CmpMlt.txt" (screen 4): the item's
// name, an empty line, then the lines. A failure is reported.
bool saveCompareResults(const Folders& folders, Ui& ui, int screen, const std::string& itemName,
                        const std::vector<std::string>& lines);

} // namespace tw
