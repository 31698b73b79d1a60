#pragma once
// Text listings of the items and banks: File > Save List (the current patch,
// multiset or pattern grouped by subsection with display texts, or the bank
// on screen by slot) and System > Dump Current Params (every non-zero value of
// the item in the editor, into the "Param" folder).
//
// The *Lines functions only format a listing, so that a printout can use the
// same lines; the Listings commands choose the file and write it.

#include "exchange/LoadCycle.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Folders.h"
#include "platform/Ui.h"
#include "startup/PerfEditNames.h"
#include "startup/StoredPaths.h"
#include "tools/TimbrePatchText.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// What a parameter listing is for.
enum ListMode : int {
    listDump = 1, // the "Param" folder, file name from the item's name
    listSave = 2, // a file the user chooses in the list save dialog
};

constexpr int helpListFiles = 75;
constexpr int helpDumpParams = 400;
inline constexpr const char* listFileFilter = "Text files (*.txt)|*.txt";

using ListLines = std::vector<std::string>;

// Everything the listings read. The names are the trimmed item names.
struct ListingSources {
    const ModelTables& tables;
    const ValueSets& values;
    const DataBuffers& buffers;
    const LoadState& load;
    const std::string& patchName;
    const std::string& multisetName;
    const std::string& arpPatternName;
    // The display text of a performance-edit destination value.
    std::function<std::string(int)> peParamText;
    const BankSlotNames* newBankNames = nullptr;
};

// A dump line: "Param no ", row in 4, " = ", value in 3 (wider when needed),
// " [", the name, "]".
std::string dumpLine(int row, int value, const std::string& name);
// A save-list row line: the name cut or padded to 27, a blank, the value in 3
// and two blanks, blanks to column 42, the display text from column 43.
std::string listRowLine(const std::string& name, int value, const std::string& text);

// The bank listings (bank kind 2/3, 6/7, and the arpeggiator bank).
ListLines bankPatchListLines(const DataBuffers& buffers, const LoadState& load, int bank);
ListLines multiBankListLines(const ListingSources& s, int bank);
ListLines arpBankListLines(const DataBuffers& buffers, const LoadState& load);

// The parameter listings of the item in the editor, by ListMode.
ListLines patchParamListLines(const ListingSources& s, int mode);
ListLines multisetParamListLines(const ListingSources& s, int mode);
ListLines patternParamListLines(const ListingSources& s, int mode);

// The commands and the file writing around them.
class Listings {
public:
    Listings(ListingSources sources, const ScreenState& screen, StoredPaths& paths,
             const Folders& folders, Ui& ui)
        : s_(std::move(sources)), screen_(screen), paths_(paths), folders_(folders), ui_(ui) {}

    // The list save dialog: offers defaultName in listFolder (with fallbacks
    // when that folder is gone) and makes the chosen file's folder the new
    // listFolder. std::nullopt when the user cancelled.
    std::optional<std::filesystem::path> listSaveDialog(const std::string& defaultName,
                                                        const std::string& title);

    void saveBankPatchList();      // the bank of currentScreen
    void saveMultiBankPatchList(); // the multi bank of multiScreenItem
    void saveArpBankPatternList();

    void savePatchParamList(int mode);
    void saveMultisetParamList(int mode);
    void savePatternParamList(int mode);

    // File > Save List and System > Dump Current Params.
    void mnuSaveListClick();
    void mnuDumpParamListClick();

private:
    void saveBankList(const std::string& defaultName, const std::string& title,
                      const ListLines& lines);
    void saveParamList(int mode, const std::string& name, const std::string& suffix,
                       const std::string& dialogTitle, const std::string& failureTitle,
                       const std::function<ListLines()>& lines);
    bool writeLines(const std::filesystem::path& path, const ListLines& lines,
                    const std::string& failureTitle);
    void problemWriting(const std::string& title);
    // True when the kind is loaded; otherwise the information box that names
    // what is missing.
    bool isLoadedOrRefuse(int kind, const std::string& text, const std::string& title,
                          int helpContext);

    ListingSources s_;
    const ScreenState& screen_;
    StoredPaths& paths_;
    const Folders& folders_;
    Ui& ui_;
};

} // namespace tw
