/*
 * Turns the loaded banks and the current parameter values into lines of text and saves them as
 * files. The menu handlers choose the item from the screen state, refuse it when it is not loaded,
 * and otherwise call a save method that joins a line builder to a path. Saved lists ask the user
 * for the path and share one remembered folder, while dumps go straight to the "Param" folder.
 * Bank lines are built before the dialog opens; parameter lines are built only once the path is
 * settled.
 */
#include "tools/Listings.h"

#include "exchange/FileNames.h"
#include "model/BankRecords.h"
#include "model/DisplayTexts.h"
#include "platform/Files.h"
#include "tools/TextColumns.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <span>
#include <system_error>

namespace tw {

namespace {

// Indexes are kept as int for the row arithmetic and converted here. A negative value would become
// a huge index, so callers must pass zero or more.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Continues at the next print zone (columns 1, 15, 29, 43, ...) after the
// text written so far, the gap filled with blanks.
void padToNextZone(std::string& line) {
    const std::size_t zone = 14;
    // A line that already ends on a zone border gets a whole zone of blanks: length 28 grows to
    // 42, just as length 33 does with 9 blanks. At least one blank therefore separates the two
    // texts.
    line.append(zone - line.size() % zone, ' ');
}

// Letter case and trailing blanks do not matter for the match. The characters pass through
// unsigned char because tolower is undefined for negative values other than EOF.
bool isReserved(const std::string& name) {
    std::string n = trimRight(name);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return n == "reserved";
}

// Lists the rows whose value is not 0, starting at row 1. The table's length is tied to that of
// the values by the type, so one index serves both.
template <class Values>
void addDumpBody(ListLines& out, const std::array<ParamDef, std::tuple_size_v<Values>>& params,
                 const Values& values, bool steps) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) {
            continue;
        }
        std::string name = trimRight(params[i].Name);
        // Pattern rows from 41 on belong to steps, six rows to a step. Rows 41 to 46 give (41 -
        // 35) / 6 = 1 up to (46 - 35) / 6 = 1, and row 47 gives 12 / 6 = 2. This must agree with
        // the row ranges in patternParamListLines.
        if (steps && i >= 41) {
            name = "Step " + std::to_string((static_cast<int>(i) - 35) / 6) + " " + name;
        }
        out.push_back(dumpLine(static_cast<int>(i), v, name));
    }
}

void addHeader(ListLines& out, const std::string& name) {
    out.push_back(name);
    out.emplace_back();
}

// These settings stand at the head of both the dump and the saved list, as plain stored numbers. A
// setting of 0 is shown here, although the dump body leaves out zero rows.
void addPatchModelLines(ListLines& out, const PatchValues& v) {
    out.push_back("OSC1 setting " + std::to_string(v[174]));
    out.push_back("OSC2 setting " + std::to_string(v[188]));
    out.push_back("FX1 setting " + std::to_string(v[359]));
    out.push_back("FX2 setting " + std::to_string(v[360]));
    out.push_back("Master FX setting " + std::to_string(v[361]));
    out.emplace_back();
}

std::string blockHeader(const std::string& section, const std::string& subsection) {
    return "[" + trimRight(section) + "] [" + trimRight(subsection) + "] ";
}

TimbreContext timbreContext(const ListingSources& s) {
    // Without a flag to ask, the new bank names count as known. When the flag says they are not, a
    // null pointer is handed on in place of the names.
    const bool known = s.newBankNamesKnown == nullptr || *s.newBankNamesKnown;
    return TimbreContext{s.buffers, s.load, s.values.multiCurrent,
                         known ? s.newBankNames : nullptr};
}

} // namespace

std::string dumpLine(int row, int value, const std::string& name) {
    return "Param no " + rightAligned(row, 4) + " = " + rightAligned(value, 3) + " [" + name + "]";
}

std::string listRowLine(const std::string& name, int value, const std::string& text) {
    std::string line = trimRight(name);
    // The resize both pads short names and cuts long ones to 27 characters. With the blank, a
    // value of three characters and two more blanks the line is 33 long, so the zone step fills it
    // to 42 and the text starts in column 43.
    line.resize(27, ' ');
    line += ' ';
    line += rightAligned(value, 3) + "  ";
    padToNextZone(line);
    line += text;
    return line;
}

ListLines bankPatchListLines(const DataBuffers& buffers, const LoadState& load, int bank) {
    const std::string letter = bank == kindBankB ? "B" : "A";
    ListLines out{"Bank " + letter, ""};
    for (int n = 0; n < patchesPerBank; ++n) {
        // A slot without a name still gets its line, with the name left empty, so the numbering
        // from 0 stays complete.
        out.push_back(letter + zeroPadded(n, 3) + " " +
                      getBankPatchName(buffers, load, bank, n).value_or(std::string()));
    }
    return out;
}

ListLines multiBankListLines(const ListingSources& s, int bank) {
    const std::string letter = bank == kindMultiBankB ? "B" : "A";
    const TimbreContext timbres = timbreContext(s);
    ListLines out{"Multi Bank " + letter, ""};
    for (int m = 0; m < multisPerBank; ++m) {
        out.push_back(letter + zeroPadded(m, 2) + " " +
                      getBankMultiName(s.buffers, s.load, bank, m).value_or(std::string()));
        // A multi that cannot be read is replaced by an empty record, so its timbres still go
        // through the same filter and the list keeps its shape.
        const MultiImage record = getBankMulti(s.buffers, bank, m).value_or(MultiImage{});
        for (int t = 1; t <= 6; ++t) {
            std::string text = timbrePatchText(timbres, t, timbreFromRecord, record);
            // Timbres that play no patch are left out, so a multi may have fewer than six lines
            // below its name. The test must come before the move, which gives the text away.
            if (!timbrePlaysNoPatch(text)) {
                out.push_back(std::move(text));
            }
        }
        out.emplace_back();
    }
    return out;
}

ListLines arpBankListLines(const DataBuffers& buffers, const LoadState& load) {
    ListLines out{"Arp Bank", ""};
    for (int n = 0; n < patternsPerBank; ++n) {
        const std::string name = getBankPatternName(buffers, load, n).value_or(std::string());
        if (n < 5) {
            out.push_back("PRESET: " + name);
        } else {
            // User patterns are numbered in groups of five after the five presets. Pattern 5
            // becomes U1-1, pattern 9 gives 4 / 5 + 1 and 4 % 5 + 1, so U1-5, and pattern 10
            // starts the next group as U2-1.
            out.push_back("U" + std::to_string((n - 5) / 5 + 1) + "-" +
                          std::to_string((n - 5) % 5 + 1) + " " + name);
        }
    }
    return out;
}

namespace {

// The subsections that show the section of the chosen model or effect type:
// their header names the setting, then the chosen section.
struct SettingHeader {
    int position;
    const char* section;
};
// The positions are subsection numbers counted from 1, as in the loop of addSaveListBlocks. They
// must follow the subsection table if its order changes, or the wrong blocks get these headers.
constexpr SettingHeader patchSettingHeaders[] = {{13, "OSC1 Setting"},
                                                 {16, "OSC2 Setting"},
                                                 {38, "FX1 Setting"},
                                                 {40, "FX2 Setting"},
                                                 {42, "Master FX Setting"}};
constexpr SettingHeader multiSettingHeaders[] = {
    {3, "FX1 Setting"}, {5, "FX2 Setting"}, {7, "Master FX Setting"}};

// The lookups that let patch and multiset lists share one block writer. They receive the current
// values besides the position, so the rows and the section of a subsection can follow the chosen
// setting.
template <class Values> struct SubsectLookups {
    using Lookup = std::int16_t (*)(const ModelTables&, const Values&, int);
    Lookup first;
    Lookup last;
    Lookup sect;
};

// One block per shown subsection with rows: its header line, an empty line,
// its row lines and an empty line.
template <class Values, class Params, class Sections, class Subsections, class Text>
void addSaveListBlocks(ListLines& out, const ModelTables& t, const Values& v, int positions,
                       std::span<const SettingHeader> settings, SubsectLookups<Values> lookups,
                       const Params& params, const Sections& sections, const Subsections& subs,
                       const Text& displayText) {
    for (int pos = 1; pos <= positions; ++pos) {
        const int first = lookups.first(t, v, pos);
        const int last = lookups.last(t, v, pos);
        // A first row of 0 marks a subsection with nothing to show; it gets no header either.
        if (first == 0) {
            continue;
        }
        const SubsectionDef& sub = subs[at(pos)];
        std::string header = blockHeader(sections[at(sub.Sect)].Name, sub.Name);
        for (const SettingHeader& h : settings) {
            if (h.position == pos) {
                // For a setting position the section is looked up from the current values. Patch
                // position 13 is thus headed "[OSC1 Setting]" followed by the name of the section
                // in use, instead of the fixed table names.
                header = blockHeader(h.section, sections[at(lookups.sect(t, v, pos))].Name);
            }
        }
        out.push_back(std::move(header));
        out.emplace_back();
        // The last row belongs to the block. The size test comes before the row is read, so a
        // range from the table cannot run past the values.
        for (int row = first; row <= last && at(row) < v.size(); ++row) {
            const ParamDef& p = params[at(row)];
            out.push_back(listRowLine(p.Name, v[at(row)], displayText(row, p)));
        }
        out.emplace_back();
    }
}

} // namespace

ListLines patchParamListLines(const ListingSources& s, int mode) {
    const ModelTables& t = s.tables;
    const PatchValues& v = s.values.patchCurrent;
    ListLines out;
    addHeader(out, s.patchName);
    addPatchModelLines(out, v);
    // The heading lines above are common to both modes. Any mode other than listDump gives the
    // list with decoded texts.
    if (mode == listDump) {
        addDumpBody(out, t.patchParams, v, false);
        return out;
    }
    addSaveListBlocks(
        out, t, v, 50, patchSettingHeaders,
        SubsectLookups<PatchValues>{getPatchSubsectFirst, getPatchSubsectLast, getPatchSubsectSect},
        t.patchParams, t.patchSections, t.patchSubsections, [&](int row, const ParamDef& p) {
            // Values of table 11 have their own text function, which is optional; it is tested
            // before the call, and without it they are decoded like the others.
            return p.Table == 11 && s.peParamText ? s.peParamText(v[at(row)])
                                                  : trimRight(decodeValue(p.Table, v[at(row)]));
        });
    return out;
}

ListLines multisetParamListLines(const ListingSources& s, int mode) {
    const ModelTables& t = s.tables;
    const MultiValues& v = s.values.multiCurrent;
    ListLines out;
    addHeader(out, s.multisetName);
    if (mode == listDump) {
        addDumpBody(out, t.multiParams, v, false);
        return out;
    }
    const TimbreContext timbres = timbreContext(s);
    addSaveListBlocks(
        out, t, v, 22, multiSettingHeaders,
        SubsectLookups<MultiValues>{getMultiSubsectFirst, getMultiSubsectLast, getMultiSubsectSect},
        t.multiParams, t.multiSections, t.multiSubsections, [&](int row, const ParamDef& p) {
            // Each timbre takes 27 rows, with its patch number row found by counting from row 18:
            // row 18 gives timbre 1, row 45 gives 27 / 27 + 1 = 2 and row 153 gives 6. The clamp
            // keeps the timbre within 1 to 6 for other rows. The text is taken from the current
            // values, so the record passed along is empty.
            if (p.Table == 93) {
                // The "Patch Number" row of a timbre.
                const int timbre = std::clamp((row - 18) / 27 + 1, 1, 6);
                return timbrePatchText(timbres, timbre, timbreFromCurrent, MultiImage{});
            }
            return trimRight(decodeValue(p.Table, v[at(row)]));
        });
    return out;
}

ListLines patternParamListLines(const ListingSources& s, int mode) {
    const ModelTables& t = s.tables;
    const ArpValues& v = s.values.arpCurrent;
    ListLines out;
    addHeader(out, s.arpPatternName);
    // A dump runs over the whole table, so it also covers reserved rows and steps beyond the
    // pattern's length when their values are not 0. The list below leaves both out.
    if (mode == listDump) {
        addDumpBody(out, t.arpParams, v, true);
        return out;
    }
    auto addRow = [&](int row) {
        const ParamDef& p = t.arpParams[at(row)];
        out.push_back(listRowLine(p.Name, v[at(row)], trimRight(decodeValue(p.Table, v[at(row)]))));
    };
    // Rows 1 to 40 describe the pattern as a whole; the step rows begin after them.
    for (int row = 1; row <= 40; ++row) {
        if (!isReserved(t.arpParams[at(row)].Name)) {
            addRow(row);
        }
    }
    // The length comes from outside data; no step beyond the 36 rows there are.
    const int length = std::clamp<int>(v[30], 0, 36);
    for (int step = 1; step <= length; ++step) {
        out.push_back("Step no " + std::to_string(step));
        // Step 1 covers rows 41 to 46, and step 36 covers rows 251 to 256. A length of 0 lists no
        // steps at all.
        for (int row = step * 6 + 35; row <= step * 6 + 40; ++row) {
            addRow(row);
        }
    }
    return out;
}

// Asks for the file to save to and returns nothing when the user cancels. The start folder is
// repaired before the dialog opens, and that repair stays in paths_ even after a cancel.
std::optional<std::filesystem::path> Listings::listSaveDialog(const std::string& defaultName,
                                                              const std::string& title) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto isFolder = [&ec](const std::string& f) {
        return !f.empty() && fs::is_directory(fs::path(f), ec);
    };
    // An empty or vanished list folder is replaced by the first one that fits: the sysex folder,
    // the documents folder, then the program folder, which is taken without a test. The error code
    // keeps the folder tests from throwing; an error counts as no folder.
    if (!isFolder(paths_.listFolder)) {
        if (isFolder(paths_.sysexFolder)) {
            paths_.listFolder = paths_.sysexFolder;
        } else if (!folders_.documents.empty() && fs::is_directory(folders_.documents, ec)) {
            paths_.listFolder = folders_.documents.string();
        } else {
            paths_.listFolder = folders_.program.string();
        }
    }
    FileDialogSpec spec;
    spec.title = title;
    spec.filter = listFileFilter;
    spec.initialDir = fs::path(paths_.listFolder);
    spec.fileName = defaultName;
    auto chosen = ui_.saveFileDialog(spec);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    // Remembered only after a choice was made, so the next list of any kind starts in the same
    // folder.
    paths_.listFolder = chosen->parent_path().string();
    return chosen;
}

void Listings::problemWriting(const std::string& title) {
    ui_.messageBox(makeBox(title, "Problem writing to file", MsgIcon::Exclamation, MsgButtons::OK,
                           helpListFiles));
}

// Shows the failure box itself, which is why its callers here ignore the result.
bool Listings::writeLines(const std::filesystem::path& path, const ListLines& lines,
                          const std::string& failureTitle) {
    TextWriter w;
    for (const std::string& l : lines) {
        w.line(l);
    }
    if (!w.save(path)) {
        problemWriting(failureTitle);
        return false;
    }
    return true;
}

// The title serves twice, for the file dialog and for the box shown when writing fails. The lines
// arrive finished, so a cancel merely drops them.
void Listings::saveBankList(const std::string& defaultName, const std::string& title,
                            const ListLines& lines) {
    if (auto path = listSaveDialog(defaultName, title)) {
        writeLines(*path, lines, title);
    }
}

void Listings::saveBankPatchList() {
    const int bank = shownKind(screen_) == kindBankB ? kindBankB : kindBankA;
    const std::string name = bank == kindBankB ? "Bank B" : "Bank A";
    saveBankList(name + ".txt", "Save Bank Patch List",
                 bankPatchListLines(s_.buffers, s_.load, bank));
}

void Listings::saveMultiBankPatchList() {
    const int bank = shownKind(screen_) == kindMultiBankB ? kindMultiBankB : kindMultiBankA;
    const std::string name = bank == kindMultiBankB ? "Multi Bank B" : "Multi Bank A";
    saveBankList(name + ".txt", "Save Multi Bank Patch List", multiBankListLines(s_, bank));
}

void Listings::saveArpBankPatternList() {
    saveBankList("Arp Bank.txt", "Save Arp Bank Pattern List",
                 arpBankListLines(s_.buffers, s_.load));
}

// Settles the path first and calls the line builder last, so a cancelled dialog or a refused
// folder costs no listing. The suffix keeps a patch, a multiset and a pattern of the same name in
// separate dump files.
void Listings::saveParamList(int mode, const std::string& name, const std::string& suffix,
                             const std::string& dialogTitle, const std::string& failureTitle,
                             const std::function<ListLines()>& lines) {
    namespace fs = std::filesystem;
    const std::string fileName = fileSafeName(name) + suffix;
    fs::path path;
    if (mode == listDump) {
        const fs::path folder = folders_.program / "Param";
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The folder test decides, not the error from creating it: an existing folder is fine,
        // while a plain file of that name ends in the failure box.
        if (!fs::is_directory(folder, ec)) {
            problemWriting(failureTitle);
            return;
        }
        path = folder / fileName;
        // A new file has no mark to clear. For an existing one, failing to clear it stops the dump
        // before any line is built.
        if (fileExists(path) && !clearReadOnly(path)) {
            problemWriting(failureTitle);
            return;
        }
    } else {
        auto chosen = listSaveDialog(fileName, dialogTitle);
        if (!chosen) {
            return;
        }
        path = *chosen;
    }
    writeLines(path, lines(), failureTitle);
}

void Listings::savePatchParamList(int mode) {
    saveParamList(mode, s_.patchName, ".txt", "Save Patch Parameter List",
                  "Save Patch Parameter List", [&] { return patchParamListLines(s_, mode); });
}

void Listings::saveMultisetParamList(int mode) {
    saveParamList(mode, s_.multisetName, "(m).txt", "Save Multiset Parameter List",
                  "Save Multiset Parameter List", [&] { return multisetParamListLines(s_, mode); });
}

void Listings::savePatternParamList(int mode) {
    saveParamList(mode, s_.arpPatternName, "(a).txt", "Save Arp Pattern Parameter List",
                  "Save arpset Parameter List", [&] { return patternParamListLines(s_, mode); });
}

// The gate before each save method: those methods do not look at the load flags themselves, so a
// new caller has to ask here first.
bool Listings::isLoadedOrRefuse(int kind, const std::string& text, const std::string& title,
                                int helpContext) {
    if (s_.load.loadedFlags[at(kind)]) {
        return true;
    }
    ui_.messageBox(makeBox(title, text, MsgIcon::Information, MsgButtons::OK, helpContext));
    return false;
}

void Listings::mnuSaveListClick() {
    const int help = helpListFiles;
    // The kind shown decides, not the screen alone, so a screen that can show a bank or a single
    // item saves the one in view.
    switch (shownKind(screen_)) {
    case kindPatch:
        if (isLoadedOrRefuse(kindPatch, "No patch loaded", "Save Patch Parameter List", help)) {
            savePatchParamList(listSave);
        }
        break;
    case kindBankA:
    case kindBankB:
        // Both banks share this case, so the shown kind is passed on to test the flag of the bank
        // in view rather than that of bank A.
        if (isLoadedOrRefuse(shownKind(screen_), "No bank loaded", "Save Bank Patch List", help)) {
            saveBankPatchList();
        }
        break;
    case kindMultiBankA:
    case kindMultiBankB: {
        const bool bankB = shownKind(screen_) == kindMultiBankB;
        const std::string letter = bankB ? "B" : "A";
        if (isLoadedOrRefuse(shownKind(screen_), "No Multi Bank " + letter + " loaded",
                             "Save Multi Bank " + letter + " List", help)) {
            saveMultiBankPatchList();
        }
        break;
    }
    case kindMultiset:
        if (isLoadedOrRefuse(kindMultiset, "No multiset loaded", "Save Multiset List", help)) {
            saveMultisetParamList(listSave);
        }
        break;
    case kindArpBank:
        if (isLoadedOrRefuse(kindArpBank, "No arpeggiator bank loaded",
                             "Save Arpeggiator Bank List", help)) {
            saveArpBankPatternList();
        }
        break;
    case kindArpPattern:
        if (isLoadedOrRefuse(kindArpPattern, "No arp pattern loaded", "Save Arp Pattern List",
                             help)) {
            savePatternParamList(listSave);
        }
        break;
    default:
        break;
    }
}

void Listings::mnuDumpParamListClick() {
    // On the multi and arpeggiator screens the single item is dumped, whatever
    // the screen shows; the bank views have nothing to dump.
    const int help = helpDumpParams;
    // The screen number is tested here, where the save command asks for the shown kind. Screens
    // without a case are passed over without a box.
    switch (screen_.currentScreen) {
    case screenPatch:
        if (isLoadedOrRefuse(kindPatch, "No patch loaded", "Dump Patch Parameter List", help)) {
            savePatchParamList(listDump);
        }
        break;
    case screenMulti:
        if (isLoadedOrRefuse(kindMultiset, "No multiset loaded", "Dump Multiset Parameter List",
                             help)) {
            saveMultisetParamList(listDump);
        }
        break;
    case screenArp:
        if (isLoadedOrRefuse(kindArpPattern, "No arp pattern loaded",
                             "Dump Arp Pattern Parameter List", help)) {
            savePatternParamList(listDump);
        }
        break;
    default:
        break;
    }
}

} // namespace tw
