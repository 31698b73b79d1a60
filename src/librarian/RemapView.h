#pragma once
// The remap view: for every slot of the old banks where its patch went in the
// new banks, or for every slot of the new banks where its patch came from, as
// TAB-separated lines. It reads the remap file and the four bank maps afresh
// each time it opens and writes nothing.

#include "librarian/BankMaps.h"

#include <array>
#include <optional>
#include <string>

namespace tw {

enum RemapSortKey : int {
    sortByOldNumber = 0,
    sortByOldName = 1,
    sortByNewNumber = 2,
    sortByNewName = 3,
};

constexpr int helpShowRemap = 221;

// The code shown on the side that has no counterpart.
inline constexpr const char* remapNoCode = "----";

struct RemapViewData {
    std::array<std::string, 256> oldSlotCodes;
    std::array<std::string, 256> oldSlotNames;
    std::array<std::string, 256> newSlotCodes;
    std::array<std::string, 256> newSlotNames;
    RemapTable remapTable{};
    // For each new slot the old slot mapped to it (the highest wins); -1 for none.
    std::array<int, 256> inverseRemap{};
};

std::array<int, 256> inverseRemapOf(const RemapTable& table);

// Reads the remap and the four maps (refreshing remapTable, the map names and
// newBankNamesKnown as it goes); std::nullopt after its box when something is
// missing or damaged.
std::optional<RemapViewData> loadRemapView(BankMaps& maps, BankMapState& state, Ui& ui);

// The listing for a RemapSortKey: 256 lines, each ended by CR LF. Names sort
// by their character codes, equal names in slot order.
std::string showRemapTable(const RemapViewData& data, int key);

} // namespace tw
