/*
 * Builds what two report dialogs show: the corrections logged by a load, and the parameters that
 * differ from the previous load. The command functions decide whether a dialog may open; the view
 * functions then fill a ReportView from the log or from the value sets. Comparing also writes its
 * lines to a file, so that call changes the disk and may show a box of its own. Nothing is kept
 * here between calls; log, tables, values and folders are passed in.
 */
#include "tools/CheckCompare.h"

#include "model/ColourScheme.h"
#include "model/ScreenState.h"
#include "platform/Files.h"

namespace tw {

std::string checkWord(int screen) {
    return screen == screenPatch ? "loaded patch" : screen == screenMulti ? "loaded multiset" : "";
}

std::string compareWord(int screen) {
    return screen == screenPatch ? "patch" : screen == screenMulti ? "multiset" : "";
}

namespace {

bool reportCommand(Ui& ui, const LoadState& load, int screen, const char* what, const char* title,
                   int help) {
    if (screen != screenPatch && screen != screenMulti) {
        return false;
    }
    const bool patch = screen == screenPatch;
    // The load flags are indexed by kind, not by screen number, so the screen is translated first.
    // A screen number used as the index could test the flag of another item.
    if (!load.loadedFlags[patch ? kindPatch : kindMultiset]) {
        const std::string text =
            std::string("No loaded ") + (patch ? "patch" : "multiset") + " to " + what;
        ui.messageBox(makeBox(title, text, MsgIcon::Information, MsgButtons::OK, help));
        return false;
    }
    return true;
}

std::string changes(long long n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

// Both array lengths are deduced, and the loop stops at the shorter one, so neither the values nor
// the names are read past their end. Row 0 is skipped. With current[5] = 64, previous[5] = 10, the
// word "patch" and the name "Level", the line is "param(5) = 64  last patch 10 [Level]".
template <std::size_t N, std::size_t M>
void addDifferences(std::vector<std::string>& out, const std::array<ParamDef, M>& rows,
                    const std::array<std::int16_t, N>& current,
                    const std::array<std::int16_t, N>& previous, const std::string& word) {
    for (std::size_t n = 1; n < N && n < M; ++n) {
        if (current[n] != previous[n]) {
            out.push_back("param(" + std::to_string(n) + ") = " + std::to_string(current[n]) +
                          "  last " + word + " " + std::to_string(previous[n]) + " [" +
                          rows[n].Name + "]");
        }
    }
}

} // namespace

bool checkLoadCommand(Ui& ui, const LoadState& load, int screen) {
    return reportCommand(ui, load, screen, "check", "Check Load", helpCheckLoad);
}

bool compareLastCommand(Ui& ui, const LoadState& load, int screen) {
    return reportCommand(ui, load, screen, "compare", "Compare Last", helpCompareLast);
}

ReportView showCheckResults(const CheckLog& log, int screen) {
    const std::string word = checkWord(screen);
    ReportView v;
    v.caption = "System changes made to last " + word;
    // Messages sit in slots 1 to keptCount(), so slot 0 is not read. The number in the statement
    // below comes from checkMessageCount, not from the length of this list.
    for (int i = 1; i <= log.keptCount(); ++i) {
        v.lines.push_back(log.checkMessages[static_cast<std::size_t>(i)]);
    }
    if (log.checkMessageCount > 0) {
        v.statement = "System has made " + changes(log.checkMessageCount) + " to " + word;
        v.scheme = schemeNeutral;
        v.showList = true;
    } else {
        v.statement = "The " + word + " is OK - no system changes made";
        v.scheme = schemeLoaded;
    }
    return v;
}

std::vector<std::string> differenceLines(const ModelTables& tables, const ValueSets& values,
                                         int screen) {
    std::vector<std::string> lines;
    if (screen == screenPatch) {
        addDifferences(lines, tables.patchParams, values.patchCurrent, values.patchPrevLoaded,
                       compareWord(screen));
    } else if (screen == screenMulti) {
        addDifferences(lines, tables.multiParams, values.multiCurrent, values.multiPrevLoaded,
                       compareWord(screen));
    }
    return lines;
}

ReportView compareWithLast(const ModelTables& tables, const ValueSets& values, int screen,
                           const std::string& itemName, const Folders& folders, Ui& ui) {
    const std::string word = compareWord(screen);
    ReportView v;
    v.caption = "Compare loaded " + word + " to last loaded";
    v.lines = differenceLines(tables, values, screen);
    // The result of the save is not needed: a failed write has shown its own box, and the view
    // still carries the lines. Without differences nothing is written, and an earlier compare file
    // stays as it is.
    if (!v.lines.empty()) {
        saveCompareResults(folders, ui, screen, itemName, v.lines);
        v.statement =
            "Currently loaded " + word + " has " + changes(static_cast<long long>(v.lines.size()));
        v.scheme = schemeNeutral;
        v.showList = true;
    } else {
        v.statement = "Currently loaded " + word + " is same as last " + word + " loaded";
        v.scheme = schemeLoaded;
    }
    return v;
}

bool saveCompareResults(const Folders& folders, Ui& ui, int screen, const std::string& itemName,
                        const std::vector<std::string>& lines) {
    const std::string name = screen == screenMulti ? "Z1CmpMlt.txt" : "Z1CmpPch.txt";
    const std::filesystem::path folder = folders.program / "Param";
    std::error_code ec;
    // With an error code this call reports failure without throwing. The code is not looked at,
    // because the save below decides whether the write worked.
    std::filesystem::create_directories(folder, ec);
    // The read-only mark has to go before the save, or an earlier file carrying it could not be
    // replaced.
    clearReadOnly(folder / name);
    TextWriter out;
    out.line(itemName);
    out.line();
    for (const std::string& line : lines) {
        out.line(line);
    }
    if (!out.save(folder / name)) {
        ui.messageBox(makeBox("Problem Saving Compare Data",
                              "Please check that " + name + " in Param folder is write enabled",
                              MsgIcon::Exclamation));
        return false;
    }
    return true;
}

} // namespace tw
