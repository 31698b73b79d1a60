/*
 * Turns bank contents into name lists on disk and uses two such lists, old and new, to renumber
 * the patches that multisets refer to. The path runs from a loaded bank through saveBankMap to a
 * map file, through openBankMap into the name arrays of the shared BankMapState, then through
 * buildRemap and saveRemapFile to the remap file, which the remap commands read back before they
 * change a multiset. The menu commands run single parts of this path, while createRemap walks all
 * of it in four steps. Both parsers accept a file whole or not at all, so names and table in the
 * state are replaced only by complete data.
 */
#include "librarian/BankMaps.h"

#include "exchange/FileNames.h"
#include "librarian/FindPatches.h"
#include "model/BankRecords.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/Packing.h"
#include "model/ScreenState.h"
#include "model/ValueSets.h"
#include "platform/Files.h"
#include "startup/StoredPaths.h"

#include <cstdio>
#include <map>

namespace tw {

namespace {

constexpr std::string_view crlf = "\r\n";
// Both ends are included; the range equals the one SysExFileKind gives for a patch bank.
constexpr int firstRemapBankLength = 84270;
constexpr int lastRemapBankLength = 84470;
constexpr const char* wizardTitle = "Create Remap";
constexpr const char* needRemapFirst = "You need to create remap first (Bank menu)";

// Every kind other than bank B yields A, so callers pass patch bank kinds only.
char bankLetter(int bank) {
    return bank == kindBankB ? 'B' : 'A';
}

// The number is padded to three digits: slot 7 of bank B becomes B007.
std::string slotCode(int bank, int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%03d", bankLetter(bank), n);
    return buf;
}

MessageBoxSpec helpBox(const std::string& title, const std::string& text, MsgIcon icon, int help) {
    return makeBox(title, text, icon, MsgButtons::OK, help);
}

} // namespace

std::string bankMapFileName(int bank, int map) {
    return std::string(map == mapOld ? "old" : "new") + bankLetter(bank) + ".txt";
}

// Writes one record for every slot, even when fewer names are given; the missing ones get an empty
// name. parseBankMap counts on this, because it wants a fixed number of records.
std::string formatBankMap(int bank, std::span<const std::string> names) {
    std::string text;
    for (int n = 0; n < patchesPerBank; ++n) {
        text += '"';
        text += slotCode(bank, n);
        text += "\",\"";
        if (static_cast<std::size_t>(n) < names.size()) {
            // Names come from files and may hold any byte: without a line end
            // in it, a name's record ends at the first quote before CR LF.
            text += blankControlCharacters(names[static_cast<std::size_t>(n)]);
        }
        text += '"';
        text += crlf;
    }
    return text;
}

// Reads quoted code and name pairs by position. With a first record of code A000 and name Brass,
// the separator is found at 5, the name starts at 8, its closing quote is at 13 and the next
// record begins at 16. A missing quote, separator or line end gives nullopt for the whole text.
std::optional<BankMapRecords> parseBankMap(std::string_view text) {
    BankMapRecords records;
    std::size_t at = 0;
    for (BankMapRecord& record : records) {
        if (at >= text.size() || text[at] != '"') {
            return std::nullopt;
        }
        const std::size_t comma = text.find("\",\"", at + 1);
        // The end is searched only when a separator was found: npos + 3 would wrap round to 2 and
        // search from the start of the text. Because the closing quote counts only with CR LF
        // behind it, a name may itself contain quotes.
        const std::size_t end = comma == std::string_view::npos ? std::string_view::npos
                                                                : text.find("\"\r\n", comma + 3);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        record.code = std::string(text.substr(at + 1, comma - at - 1));
        record.name = std::string(text.substr(comma + 3, end - comma - 3));
        // A code holds no line end: one that does spans two records.
        if (record.code.find_first_of("\r\n") != std::string::npos) {
            return std::nullopt;
        }
        at = end + 3;
    }
    // Bytes left over after the last record mean the text has more than one bank's records, so it
    // is refused as well.
    if (at != text.size()) {
        return std::nullopt;
    }
    return records;
}

std::string formatRemapFile(const RemapTable& table) {
    std::string text;
    for (const int entry : table) {
        text += std::to_string(entry);
        text += crlf;
    }
    return text;
}

// Reads one number per line, one for each table entry. Too few lines, an empty line, other
// characters or a number outside -1..255 refuse the whole file.
std::optional<RemapTable> parseRemapFile(std::string_view text) {
    TextReader reader{std::string(text)};
    RemapTable table{};
    for (int& entry : table) {
        if (reader.atEnd()) {
            return std::nullopt;
        }
        const std::string line = reader.readLine();
        // The number alone, with blanks around it at most.
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t last = line.find_last_not_of(' ');
        if (first == std::string::npos) {
            return std::nullopt;
        }
        const std::string number = line.substr(first, last - first + 1);
        const std::size_t digitsFrom = number[0] == '-' ? 1 : 0;
        // Four characters leave room for a sign and three digits, and a lone minus is refused.
        // Checking the characters first matters because parseLeadingInteger is meant for a number
        // with other text behind it; -255 passes here and fails the range test below.
        if (number.size() == digitsFrom || number.size() > 4 ||
            number.find_first_not_of("0123456789", digitsFrom) != std::string::npos) {
            return std::nullopt;
        }
        const auto value = parseLeadingInteger(number);
        if (!value || *value < -1 || *value > 255) {
            return std::nullopt;
        }
        entry = static_cast<int>(*value);
    }
    return table;
}

// Gives for each old slot the new slot that holds the same name, or -1 when the name is gone. If
// old slot 5 is called Piano and the new banks have PIANO in slots 3 and 140, entry 5 becomes 3.
RemapTable buildRemapTable(const BankSlotNames& oldNames, const BankSlotNames& newNames) {
    // The first new slot of each name, letter case ignored: the lowest slot wins.
    std::map<std::string, int> firstNewSlot;
    for (int s = 0; s < static_cast<int>(newNames.size()); ++s) {
        // emplace leaves an existing key alone, and slots are visited in rising order; assigning
        // instead would let the highest slot win.
        firstNewSlot.emplace(lowerCaseBytes(newNames[static_cast<std::size_t>(s)]), s);
    }
    RemapTable table{};
    for (std::size_t s = 0; s < oldNames.size(); ++s) {
        const auto found = firstNewSlot.find(lowerCaseBytes(oldNames[s]));
        table[s] = found == firstNewSlot.end() ? -1 : found->second;
    }
    return table;
}

// Rewrites the six slot numbers at bytes 17, 33, 49, 65, 81 and 97 of the image. With table[5]
// equal to 130, a byte of 5 becomes 130; an entry of -1 cannot be stored in a byte and becomes
// slot 0.
void remapMultisetImage(MultiImage& image, const RemapTable& table) {
    for (int t = 1; t <= 6; ++t) {
        std::uint8_t& byte = image[static_cast<std::size_t>(17 + 16 * (t - 1))];
        const int r = table[byte];
        byte = static_cast<std::uint8_t>(r < 0 ? 0 : r);
    }
}

BankMaps::BankMaps(BankMapState& state, const ExchangeContext& context, LoadCycle& cycle,
                   FileOpener& opener, const Folders& folders)
    : s_(state), c_(context), cycle_(cycle), opener_(opener), folders_(folders) {}

// Saving, loading and every check for the remap file use this path, so it must be set before any
// of the commands runs.
void BankMaps::resetState() {
    s_.remapFilePath = folders_.programFile(remapFileName);
}

std::filesystem::path BankMaps::mapPath(int bank, int map) const {
    return folders_.programFile(bankMapFileName(bank, map));
}

// Takes the names from the bank in memory, not from a file; a slot whose name cannot be had is
// written with an empty name. Returns false after telling the user when the write failed.
bool BankMaps::saveBankMap(int bank, int map) {
    std::array<std::string, patchesPerBank> names;
    for (int n = 0; n < patchesPerBank; ++n) {
        names[static_cast<std::size_t>(n)] =
            getBankPatchName(c_.buffers, c_.load, bank, n).value_or("");
    }
    if (!writeFileAtomic(mapPath(bank, map), formatBankMap(bank, names))) {
        c_.ui.messageBox(helpBox("Save Bank Map", "Problem writing to file", MsgIcon::Exclamation,
                                 helpRemapFiles));
        return false;
    }
    return true;
}

// Reads one map into its half of the old or new names. Any failure leaves those names as they
// were, but a failed new map also clears newBankNamesKnown. A missing file is reported only
// through the result, a damaged one also by a message when problems asks for it.
BankMaps::MapRead BankMaps::openBankMap(int bank, int map, int helpContext, BankMapRecords* out,
                                        MapProblems problems) {
    const std::filesystem::path path = mapPath(bank, map);
    if (!fileExists(path)) {
        if (map == mapNew) {
            s_.newBankNamesKnown = false;
        }
        return MapRead::missing;
    }
    const auto bytes = readFileBytes(path);
    // A file that exists but cannot be read takes the same way as one that does not parse: both
    // count as damaged.
    const auto records = bytes ? parseBankMap(std::string_view(
                                     reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                               : std::nullopt;
    if (!records) {
        if (map == mapNew) {
            s_.newBankNamesKnown = false;
        }
        if (problems == MapProblems::shown) {
            c_.ui.messageBox(helpBox("Open Bank Map", "Problem reading file", MsgIcon::Exclamation,
                                     helpContext));
        }
        return MapRead::damaged;
    }
    BankSlotNames& names = map == mapOld ? s_.oldBankNames : s_.newBankNames;
    // Bank B's names follow bank A's in one array: A005 is index 5, B005 is patchesPerBank + 5.
    // Remap table entries use the same numbering.
    const std::size_t first = bank == kindBankB ? patchesPerBank : 0;
    for (std::size_t i = 0; i < records->size(); ++i) {
        names[first + i] = (*records)[i].name;
    }
    if (out != nullptr) {
        *out = *records;
    }
    return MapRead::read;
}

// The new names count as known only when both files exist and both parse.
void BankMaps::loadNewBankMaps(MapProblems problems) {
    s_.newBankNamesKnown = false;
    if (fileExists(mapPath(kindBankA, mapNew)) && fileExists(mapPath(kindBankB, mapNew))) {
        // Set before the reads, since openBankMap only ever clears the flag; setting it afterwards
        // would hide a damaged map.
        s_.newBankNamesKnown = true;
        openBankMap(kindBankA, mapNew, helpRemapMultiset, nullptr, problems);
        openBankMap(kindBankB, mapNew, helpRemapMultiset, nullptr, problems);
    }
}

void BankMaps::buildRemap() {
    c_.ui.setBusy(true);
    s_.remapTable = buildRemapTable(s_.oldBankNames, s_.newBankNames);
    c_.ui.setBusy(false);
}

bool BankMaps::saveRemapFile() {
    // A read-only mark on an existing file is taken off first, so that it does not make the write
    // fail.
    if (fileExists(s_.remapFilePath)) {
        clearReadOnly(s_.remapFilePath);
    }
    if (!writeFileAtomic(s_.remapFilePath, formatRemapFile(s_.remapTable))) {
        c_.ui.messageBox(helpBox("Problem Saving Remap",
                                 "Please check that file Z1rmp.dat is write enabled",
                                 MsgIcon::Exclamation, helpRemapFiles));
        return false;
    }
    return true;
}

// The table in the state is replaced only after the whole file has parsed; on failure the previous
// one stays.
bool BankMaps::loadRemapFile() {
    const auto bytes = readFileBytes(s_.remapFilePath);
    const auto table = bytes ? parseRemapFile(std::string_view(
                                   reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                             : std::nullopt;
    if (!table) {
        c_.ui.messageBox(helpBox("Loading Remap", "Problem reading file Z1rmp.dat",
                                 MsgIcon::Exclamation, helpRemapMultiset));
        return false;
    }
    s_.remapTable = *table;
    return true;
}

// Kind 0 remaps the multiset in the editor and ignores n; any other kind is a multi bank, of which
// multi n is remapped in place. The caller must have loaded the remap table.
void BankMaps::remapMultiset(int kind, int n) {
    if (kind == 0) {
        // The editor's values are packed first, so that edits not yet in the image survive the
        // decoding in doPostLoad.
        MULTItoDATA(c_.tables, c_.values.multiCurrent, c_.buffers.multiData);
        MultiImage copy = c_.buffers.multiData;
        remapMultisetImage(copy, s_.remapTable);
        c_.buffers.multiData = copy;
        cycle_.doPostLoad(kindMultiset);
        // Comes after doPostLoad, which deals with the flags of a load itself; the remapped
        // multiset differs from its file and must not pass as saved.
        c_.load.savedFlags[kindMultiset] = false;
        return;
    }
    auto copy = getBankMulti(c_.buffers, kind, n);
    if (!copy) {
        return;
    }
    remapMultisetImage(*copy, s_.remapTable);
    setBankMulti(c_.buffers, c_.load, kind, n, *copy);
    c_.load.savedFlags[static_cast<std::size_t>(kind)] = false;
}

void BankMaps::mapsInfoBox(const std::string& text, const std::string& title, MsgIcon icon) {
    c_.ui.messageBox(helpBox(title, text, icon, helpBankMaps));
}

// Maps the bank on screen as old or new; a bank must be both shown and loaded.
void BankMaps::mapCommand(int map) {
    const int screen = c_.screen.currentScreen;
    const std::string as = map == mapOld ? "Old" : "New";
    if (screen != screenBankA && screen != screenBankB) {
        mapsInfoBox("Please select bank A or B", "Map Bank As " + as, MsgIcon::Exclamation);
        return;
    }
    // From here the screen code serves as the data kind, as index into the flags and as argument
    // of saveBankMap, so the two enumerations must agree for banks A and B.
    const int bank = screen;
    const std::string letter(1, bankLetter(bank));
    if (!c_.load.loadedFlags[static_cast<std::size_t>(bank)]) {
        const std::string file = bankMapFileName(bank, map);
        // The first four characters drop the extension: oldA.txt is shown as oldA.
        mapsInfoBox("No Bank " + letter + " loaded",
                    "Map Bank " + letter + " As " + as + " (" + file.substr(0, 4) + ")",
                    MsgIcon::Information);
        return;
    }
    // A fresh new map changes the names held in memory, so both new maps are read again; an old
    // map needs no such step here.
    if (saveBankMap(bank, map) && map == mapNew) {
        loadNewBankMaps();
    }
}

void BankMaps::mnuMapOldClick() {
    mapCommand(mapOld);
}

void BankMaps::mnuMapNewClick() {
    mapCommand(mapNew);
}

void BankMaps::mnuRemapMultisetClick() {
    // A missing remap file is reported ahead of a missing multiset, because without it there is
    // nothing to apply.
    const bool haveRemap = fileExists(s_.remapFilePath);
    if (haveRemap && c_.load.loadedFlags[kindMultiset]) {
        if (loadRemapFile()) {
            remapMultiset(0, 0);
        }
        return;
    }
    c_.ui.messageBox(helpBox("Remap Multiset", haveRemap ? "No multiset loaded" : needRemapFirst,
                             MsgIcon::Information, helpRemapMultiset));
}

void BankMaps::mnuRemapMultiBankClick() {
    auto box = [this](const std::string& title, const std::string& text) {
        c_.ui.messageBox(helpBox(title, text, MsgIcon::Information, helpRemapMultiBank));
    };
    if (!fileExists(s_.remapFilePath)) {
        box("Remap Multi Bank", needRemapFirst);
        return;
    }
    const int item = c_.screen.multiScreenItem;
    if (item == 0) {
        box("Remap Multi Bank", "No multi bank selected");
        return;
    }
    if (item != 1 && item != 2) {
        return;
    }
    const int kind = item == 1 ? kindMultiBankA : kindMultiBankB;
    const std::string letter = item == 1 ? "A" : "B";
    const std::string title = "Remap Multi Bank " + letter;
    if (!c_.load.loadedFlags[static_cast<std::size_t>(kind)]) {
        box(title, "Multi bank " + letter + " is not loaded");
        return;
    }
    // The table is read once, before the loop, so an unreadable file leaves all multis of the bank
    // untouched.
    if (!loadRemapFile()) {
        return;
    }
    for (int n = 0; n < multisPerBank; ++n) {
        remapMultiset(kind, n);
    }
    box(title, "Completed");
}

// Lets the user pick the bank file for wizard step 1 to 4; steps 3 and 4 ask for the new bank.
// Only opened means the bank in memory has been replaced.
RemapBankOpen BankMaps::openRemapBank(int bank, int step) {
    const bool isNew = step >= 3;
    FileDialogSpec spec;
    spec.title =
        std::string("Open ") + (isNew ? "New" : "Old") + " Bank " + bankLetter(bank) + " File";
    spec.filter = syxFileFilter;
    std::error_code ec;
    const std::filesystem::path sysex = c_.paths.sysexFolder;
    // The last SysEx folder is offered if it still exists, then the music folder, then the
    // program's own.
    if (!sysex.empty() && std::filesystem::is_directory(sysex, ec)) {
        spec.initialDir = sysex;
    } else if (std::filesystem::is_directory(folders_.music, ec)) {
        spec.initialDir = folders_.music;
    } else {
        spec.initialDir = folders_.program;
    }
    const auto chosen = c_.ui.openFileDialog(spec);
    if (!chosen) {
        return RemapBankOpen::notOpened;
    }
    // Remembered before the file is examined, so the next dialog starts here even when this file
    // is refused.
    c_.paths.sysexFolder = chosen->parent_path().string();
    const std::int64_t length = fileLength(*chosen);
    if (length < firstRemapBankLength || length > lastRemapBankLength) {
        return RemapBankOpen::notOpened;
    }
    const auto bytes = readFileBytes(*chosen);
    if (!bytes) {
        c_.ui.messageBox(makeBox(spec.title, "Problem loading bank file", MsgIcon::Critical,
                                 MsgButtons::OK, helpRemapFiles));
        return RemapBankOpen::notOpened;
    }
    // A file of the other bank would replace that bank and leave the step's
    // bank as it was: the map would not be of the file chosen.
    const auto named = FileOpener::bankNamedInFile(*bytes);
    // A file that names no bank at all is let through to loadBank.
    if (named && *named != bank) {
        return RemapBankOpen::otherBank;
    }
    // A result that tests true means the load failed, so the steps after a load are skipped.
    if (opener_.loadBank(*chosen, *bytes)) {
        return RemapBankOpen::notOpened;
    }
    cycle_.doPostLoad(c_.buffers.currentBank);
    return RemapBankOpen::opened;
}

namespace {

// One step of the wizard: the bank it reads and the map it writes.
struct WizardStep {
    int bank;
    int map;
    const char* heading;
};

// Both old maps come before the new ones, because a new bank is loaded into the same place as the
// old one and would overwrite it before its names were written.
constexpr std::array<WizardStep, 4> wizardSteps{{
    {kindBankA, mapOld, "Step 1: Read Old Bank A"},
    {kindBankB, mapOld, "Step 2: Read Old Bank B"},
    {kindBankA, mapNew, "Step 3: Read New Bank A"},
    {kindBankB, mapNew, "Step 4: Read New Bank B"},
}};

// What a step does once its questions are answered.
enum class StepAction { takeFile, useLoaded, keepMap, stop };

} // namespace

// For each of the four steps the user chooses the bank in memory, a file or a map already on disk;
// then all maps are read back and the remap is built and saved. Cancelling returns false, but maps
// written by earlier steps remain on disk.
bool BankMaps::createRemap(RemapPrompter& prompter) {
    // The bank in memory is the old one: it cannot serve as the new one.
    std::array<bool, 2> holdsOld{false, false};
    for (std::size_t i = 0; i < wizardSteps.size(); ++i) {
        const WizardStep& step = wizardSteps[i];
        const std::string heading = std::string(step.heading) + "\r\n\r\n";
        auto ask = [&](const std::string& question, int mode) {
            return prompter.showMessageBox(heading + question, mode, wizardTitle);
        };
        const bool mapPresent = fileExists(mapPath(step.bank, step.map));
        const bool loaded = c_.load.loadedFlags[static_cast<std::size_t>(step.bank)];
        // If step 1 read old bank A from a file or from memory, step 3 does not offer the loaded
        // bank. If step 1 kept its existing map, the bank in memory may be the new one and is
        // offered.
        const bool mayUseLoaded = !(step.map == mapNew && holdsOld[patchBankIndex(step.bank)]);

        auto useExisting = [&] {
            const int answer = ask("Use existing bank map?", promptYesNoCancel);
            return answer == resultYes  ? StepAction::keepMap
                   : answer == resultNo ? StepAction::takeFile
                                        : StepAction::stop;
        };
        // Starts as stop, so that Cancel at the question about the loaded bank ends the wizard
        // without a branch of its own.
        StepAction action = StepAction::stop;
        if (!loaded && !mapPresent) {
            action = ask("No bank loaded.\r\nYou will need to select from file list",
                         promptOKCancel) == resultOK
                         ? StepAction::takeFile
                         : StepAction::stop;
        } else if (!loaded) {
            action = useExisting();
        } else {
            // When the loaded bank may not be used, the question is skipped and taken as answered
            // with No.
            const int q =
                mayUseLoaded ? ask("Use currently loaded bank?", promptYesNoCancel) : resultNo;
            if (q == resultYes) {
                action = StepAction::useLoaded;
            } else if (q == resultNo) {
                action = mapPresent ? useExisting()
                         : ask("New bank needs to be selected from file list", promptOKCancel) ==
                                 resultOK
                             ? StepAction::takeFile
                             : StepAction::stop;
            }
        }

        if (action == StepAction::stop) {
            return false;
        }
        if (action == StepAction::takeFile) {
            const RemapBankOpen opened = openRemapBank(step.bank, static_cast<int>(i) + 1);
            // The loaded flag is tested as well, because the map below is written from this bank
            // in memory.
            if (opened != RemapBankOpen::opened ||
                !c_.load.loadedFlags[static_cast<std::size_t>(step.bank)]) {
                ask("Expected bank not loaded.\r\nAction aborted", promptOK);
                return false;
            }
        }
        // A file just taken and a bank already loaded are treated alike from here: the map is
        // written from memory. A kept map is not rewritten and says nothing about which bank is in
        // memory.
        if (action != StepAction::keepMap) {
            if (!saveBankMap(step.bank, step.map)) {
                return false;
            }
            if (step.map == mapOld) {
                holdsOld[patchBankIndex(step.bank)] = true;
            }
        }
    }

    // Only whole maps make a remap: any map missing or damaged ends the
    // wizard, and the remap file stays as it was.
    bool allRead = true;
    bool newRead = true;
    // The loop goes on after a failure, so that each bad map is reported in one run.
    for (const WizardStep& step : wizardSteps) {
        const MapRead read = openBankMap(step.bank, step.map, helpRemapMultiset);
        if (read == MapRead::missing) {
            c_.ui.messageBox(helpBox("Open Bank Map", "Problem reading file", MsgIcon::Exclamation,
                                     helpRemapMultiset));
        }
        allRead = allRead && read == MapRead::read;
        newRead = newRead && (step.map == mapOld || read == MapRead::read);
    }
    // Depends on the new maps alone: a damaged old map stops the remap but leaves the new names
    // usable. It is set here because openBankMap never sets it to true.
    s_.newBankNamesKnown = newRead;
    if (!allRead) {
        return false;
    }
    buildRemap();
    if (!saveRemapFile()) {
        return false;
    }
    prompter.showMessageBox("\r\nNew Bank Remap created successfully. It can be applied to "
                            "multisets and multi banks",
                            promptOK, wizardTitle);
    return true;
}

} // namespace tw
