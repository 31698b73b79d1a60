#pragma once
// Bank maps and the remap of multisets: which patch name stood in which slot
// of the two patch banks before and after the banks were reorganised (four
// text files in the program folder), the slot translation built from them by
// matching names ("Z1rmp.dat"), and applying it to the six timbre patch
// references of the edited multiset or of every multiset of a multi bank.
//
// Every file is read whole and checked before anything is taken from it: a
// damaged map or remap file changes no name and no table entry.

#include "exchange/FileOpener.h"
#include "exchange/LoadCycle.h"
#include "model/Images.h"
#include "platform/Folders.h"
#include "platform/Ui.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tw {

// Patch names by bank slot (0..127 bank A, 128..255 bank B).
using BankSlotNames = std::array<std::string, 256>;
// For each old bank slot the new slot holding the patch of the same name; -1
// when there is none.
using RemapTable = std::array<int, 256>;

constexpr int mapOld = 1;
constexpr int mapNew = 2;

constexpr const char* remapFileName = "Z1rmp.dat";

// The bank maps' and the remap's state for the whole run.
struct BankMapState {
    BankSlotNames oldBankNames;
    BankSlotNames newBankNames;
    // True while newBankNames holds both new maps.
    bool newBankNamesKnown = false;
    RemapTable remapTable{};
    std::filesystem::path remapFilePath;
};

// Help topics of the boxes.
constexpr int helpBankMaps = 215;
constexpr int helpRemapFiles = 220;
constexpr int helpRemapMultiset = 250;
constexpr int helpRemapMultiBank = 255;

// "oldA.txt", "oldB.txt", "newA.txt" or "newB.txt".
std::string bankMapFileName(int bank, int map);

// One record of a bank map: the slot code ("A000".."B127") and the name.
struct BankMapRecord {
    std::string code;
    std::string name;
};
using BankMapRecords = std::array<BankMapRecord, 128>;

// The text of a bank map: 128 lines `"A000","` name `"` CR LF, each control
// character of a name written as a blank, so that parseBankMap takes back
// every name as written.
std::string formatBankMap(int bank, std::span<const std::string> names);
// Reads a bank map by position: a record is `"`, the code, `","`, the name and
// the closing `"` before CR LF, so a name may hold quotes and commas. Anything
// else than exactly 128 such records is refused.
std::optional<BankMapRecords> parseBankMap(std::string_view text);

// The remap file's text: 256 decimal lines, CR LF after each.
std::string formatRemapFile(const RemapTable& table);
// 256 whole numbers, each -1..255, one per line (blanks around them allowed;
// lines after the 256th are not read). Anything else is refused.
std::optional<RemapTable> parseRemapFile(std::string_view text);

// The remap by names: every old slot to the lowest new slot whose name is the
// same, letter case ignored; -1 when there is none.
RemapTable buildRemapTable(const BankSlotNames& oldNames, const BankSlotNames& newNames);

// The six timbre patch references (bytes 17, 33, ..., 97 of a multiset image)
// translated through the table; a slot that maps nowhere becomes 0.
void remapMultisetImage(MultiImage& image, const RemapTable& table);

// The questions of the Create Remap wizard go through the program's own box.
enum RemapPromptMode : int {
    promptOK = 0,
    promptOKCancel = 1,
    promptYesNoCancel = 3,
};

class RemapPrompter {
public:
    virtual ~RemapPrompter() = default;
    // Shows the question; returns resultYes, resultNo, resultOK or resultCancel.
    virtual int showMessageBox(const std::string& text, int mode, const std::string& title) = 0;
};

// What opening a bank file for a wizard step came to.
enum class RemapBankOpen {
    opened,    // loaded into the step's bank
    notOpened, // cancelled, wrong size, failed, or the bank left unloaded
    otherBank, // the file holds the other bank; refused before loading
};

class BankMaps {
public:
    BankMaps(BankMapState& state, const ExchangeContext& context, LoadCycle& cycle,
             FileOpener& opener, const Folders& folders);

    // Start-up: the remap file's path.
    void resetState();

    // Writes the map of a bank (2 or 3) as old (1) or new (2) from the bank
    // data in memory; false after its box when it cannot be written.
    bool saveBankMap(int bank, int map);
    // Reads a map into oldBankNames or newBankNames. A missing file is no
    // failure of its own (nothing read, newBankNamesKnown cleared for a new
    // map); a damaged one shows its box, with this help topic, and takes none
    // of its names.
    enum class MapRead { read, missing, damaged };
    enum class MapProblems { shown, quiet };
    // When records is given, it receives the map's records as read.
    MapRead openBankMap(int bank, int map, int helpContext = helpRemapMultiset,
                        BankMapRecords* records = nullptr,
                        MapProblems problems = MapProblems::shown);
    // Both new maps when both exist; newBankNamesKnown says whether both were
    // read. Quietly: a damaged map shows no box (for a caller that shows its
    // own).
    void loadNewBankMaps(MapProblems problems = MapProblems::shown);

    void buildRemap();
    bool saveRemapFile();
    // False after its box: a missing or damaged file leaves the table unchanged.
    bool loadRemapFile();
    // Kind 0 the multiset in the editor, 6 or 7 multiset n of that multi bank.
    void remapMultiset(int kind, int n);

    // The menu commands.
    void mnuMapOldClick();
    void mnuMapNewClick();
    void mnuCreateRemapClick(RemapPrompter& prompter) { createRemap(prompter); }
    void mnuRemapMultisetClick();
    void mnuRemapMultiBankClick();

    // The Create Remap wizard; true when the remap was built and saved.
    bool createRemap(RemapPrompter& prompter);
    // Lets the user pick a bank file for a wizard step (1..4) and loads it.
    RemapBankOpen openRemapBank(int bank, int step);

    std::filesystem::path mapPath(int bank, int map) const;

private:
    void mapCommand(int map);
    void mapsInfoBox(const std::string& text, const std::string& title, MsgIcon icon);

    BankMapState& s_;
    ExchangeContext c_;
    LoadCycle& cycle_;
    FileOpener& opener_;
    const Folders& folders_;
};

} // namespace tw
