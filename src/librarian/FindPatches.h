#pragma once
// Finding patches of a bank: by name (five kinds of text test) or by one
// characteristic value of the patch (category, group, oscillator, effect or
// filter type, linked pattern, or the patch number). A search gives the new
// selection flags of the bank's 128 patches; it replaces the selection, keeps
// only the selected matches, or adds the matches to it.
//
// The find dialog's remembered state (options, last text and the last ten texts)
// lives in FindSettings from start-up to exit and is never written to a file.

#include "model/DataBuffers.h"
#include "model/Kinds.h"
#include "model/LoadState.h"
#include "platform/Ui.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The help topic of the find dialog and of its refusals.
constexpr int helpFindPatches = 166;

// What a search looks for: the name tests 0..4, the type searches
// findTypeBase + type option (10..20).
enum FindKind : int {
    findNameContains = 0,
    findNameStartsWith = 1,
    findAnyPartStartsWith = 2,
    findLastPartStartsWith = 3,
    findNameNotContains = 4,
};
constexpr int findTypeBase = 10;

// The type search options (list index of the type kinds).
enum FindTypeOption : int {
    typeBankNum = 0,
    typePatchCat = 1,
    typeUserGroup = 2,
    typeOsc1 = 3,
    typeOsc2 = 4,
    typeFx1 = 5,
    typeFx2 = 6,
    typeMfx = 7,
    typeFilt1 = 8,
    typeFilt2 = 9,
    typeLinkArp = 10,
};

constexpr int findHistoryMax = 10;
constexpr int nameFindKindCount = 5;
constexpr int typeFindOptionCount = 11;

struct FindSettings {
    // The texts offered in the text box, newest first: entries 0..findHistoryCount-1.
    std::array<std::string, findHistoryMax> textHistory{};
    int findHistoryCount = 0;
    // The name search kind (0..4) and the type search kind (0..10).
    int textOption = 0;
    // The last search text, in lower case, blanks kept.
    std::string lastText;
    int typeOption = 0;
    // The list index of the value a type search looks for.
    int typeValue = 0;
};

// One flag per patch 0..127 of a bank: true = selected.
using PatchFlags = std::array<bool, patchesPerBank>;

// The captions of the name search kinds and of the type search kinds, in list order.
const std::vector<std::string>& findTextOptionCaptions();
const std::vector<std::string>& findTypeOptionCaptions();

// The values offered for a type search option, in list order; empty for an
// option outside 0..10. The linked-pattern list names the user patterns from
// the arpeggiator bank when it is loaded.
std::vector<std::string> findTypeValues(int typeOption, const DataBuffers& buffers,
                                        const LoadState& state);

// The value of patch slot of bank that a type search compares with the list
// index; nullopt for the patch number option, an option outside 1..10 or a
// refused bank or slot.
std::optional<int> findComparedValue(const DataBuffers& buffers, int bank, int slot,
                                     int typeOption);

// The bytes with A..Z turned to a..z; every other byte kept.
std::string lowerCaseBytes(std::string_view text);

// Whether name (already in lower case, trailing blanks removed) passes the name
// test kind (0..4) for text (in lower case). False for any other kind.
bool nameMatchesFind(int kind, std::string_view name, std::string_view text);

// How a search combines with the selection there is.
struct FindMode {
    bool addToSelection = false;  // "F >": matches are added
    bool withinSelection = false; // "< F": only selected patches are tested
};

// The new selection of bank after a search of kind, or nullopt when the search
// changes nothing (a name search with an empty text, an unknown kind, a bank
// that is not a patch bank). Name searches use settings.lastText, type searches
// settings.typeValue.
std::optional<PatchFlags> findPatches(const DataBuffers& buffers, const LoadState& state, int bank,
                                      const PatchFlags& selection, const FindSettings& settings,
                                      int kind, FindMode mode);

// Every flag reversed ("Switch").
PatchFlags invertSelection(const PatchFlags& selection);

// What the dialog shows when it opens: the kinds to select, the texts of the
// history and the text in the box. Preparing it also makes the shown text the
// last text and starts the name kind over at "Name contains" for this opening.
struct FindOpening {
    int textOptionShown = 0;
    int typeOptionShown = 0;
    std::vector<std::string> history;
    std::string boxText;
};
FindOpening openFindSettings(FindSettings& settings);

// Stores a typed search text: lastText becomes its lower case; a text not among
// the first ten entries of the box's list goes in as the new first entry, and
// the first ten entries become the stored history. An empty text changes only
// lastText.
void rememberFindText(FindSettings& settings, std::vector<std::string>& entries,
                      std::string_view boxText);

// Bank > Find Patches: whether the dialog may open and for which bank.
enum class FindOpeningCheck {
    noBankLoaded,  // neither patch bank loaded: refused
    selectBank,    // both loaded, no bank screen shown: refused
    showBankFirst, // not on a bank screen: switch to the one loaded bank first
    open,          // on a bank screen
};
struct FindOpeningDecision {
    FindOpeningCheck check = FindOpeningCheck::noBankLoaded;
    // The bank screen to show (screenBankA/screenBankB) for showBankFirst.
    int bank = 0;
};
FindOpeningDecision checkFindOpening(const LoadState& state, int currentScreen);

// Shows the refusal box of a refused opening; false when the dialog may open.
bool refuseFindOpening(Ui& ui, const FindOpeningDecision& decision);

} // namespace tw
