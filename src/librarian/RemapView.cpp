/*
 * Builds the text of the remap listing in two stages. loadRemapView gathers the remap table and
 * the codes and names of four bank maps into one RemapViewData, adding the inverse table at the
 * end; showRemapTable then turns that data into lines without touching files or state, so the view
 * can be sorted anew without another load. Along the way the loading also updates the shared
 * BankMapState, even on some paths that return no data.
 */
#include "librarian/RemapView.h"

#include "platform/Files.h"

#include <algorithm>
#include <numeric>

namespace tw {

namespace {

constexpr const char* viewTitle = "Show Remap";

void viewBox(Ui& ui, const std::string& text) {
    ui.messageBox(makeBox(viewTitle, text, MsgIcon::Exclamation, MsgButtons::OK, helpShowRemap));
}

} // namespace

// Slots nothing maps to stay at -1, and table entries outside 0..255 are skipped. The loop runs
// upwards and overwrites: if old slots 3 and 7 both map to new slot 10, inverse[10] ends as 7.
std::array<int, 256> inverseRemapOf(const RemapTable& table) {
    std::array<int, 256> inverse;
    inverse.fill(-1);
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const int r = table[static_cast<std::size_t>(i)];
        if (r >= 0 && r < static_cast<int>(inverse.size())) {
            inverse[static_cast<std::size_t>(r)] = i;
        }
    }
    return inverse;
}

std::optional<RemapViewData> loadRemapView(BankMaps& maps, BankMapState& state, Ui& ui) {
    if (!fileExists(state.remapFilePath)) {
        viewBox(ui, "No remap created. Could not find file Z1rmp.dat");
        return std::nullopt;
    }
    // A file that cannot be read and one that cannot be parsed both end as an empty table and
    // share one box.
    const auto bytes = readFileBytes(state.remapFilePath);
    const auto table = bytes ? parseRemapFile(std::string_view(
                                   reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                             : std::nullopt;
    if (!table) {
        viewBox(ui, "Problem reading remap file Z1rmp.dat");
        return std::nullopt;
    }
    // Stored before the maps are looked at, so the shared table is fresh even when the view then
    // fails to open.
    state.remapTable = *table;

    struct MapOfView {
        int bank;
        int map;
    };
    constexpr std::array<MapOfView, 4> order{
        {{kindBankA, mapOld}, {kindBankB, mapOld}, {kindBankA, mapNew}, {kindBankB, mapNew}}};
    const bool allPresent = std::all_of(order.begin(), order.end(), [&](const MapOfView& m) {
        return fileExists(maps.mapPath(m.bank, m.map));
    });
    if (!allPresent) {
        // The new names stay as start-up and Map New keep them: known while
        // both new maps can be read. The view's own box says what is wrong;
        // a damaged new map adds none of its own.
        maps.loadNewBankMaps(BankMaps::MapProblems::quiet);
        viewBox(ui, "Missing remap text files");
        return std::nullopt;
    }

    auto data = std::make_optional<RemapViewData>();
    data->remapTable = *table;
    // A failed map does not end the loop, because newRead must reflect both new maps: a damaged
    // old map clears allRead alone, a damaged new map clears both.
    bool allRead = true;
    bool newRead = true;
    for (const MapOfView& m : order) {
        BankMapRecords records;
        if (maps.openBankMap(m.bank, m.map, helpShowRemap, &records) != BankMaps::MapRead::read) {
            allRead = false;
            newRead = newRead && m.map == mapOld;
            continue;
        }
        auto& codes = m.map == mapOld ? data->oldSlotCodes : data->newSlotCodes;
        auto& names = m.map == mapOld ? data->oldSlotNames : data->newSlotNames;
        // Both banks share one array of 256: bank A fills 0..127 and bank B follows, so record 5
        // of bank B lands at 133.
        const std::size_t first = m.bank == kindBankB ? patchesPerBank : 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            codes[first + i] = records[i].code;
            names[first + i] = records[i].name;
        }
    }
    // Must come before the early return, so that the flag is also right when an old map failed.
    state.newBankNamesKnown = newRead;
    if (!allRead) {
        return std::nullopt;
    }
    data->inverseRemap = inverseRemapOf(data->remapTable);
    return data;
}

std::string showRemapTable(const RemapViewData& d, int key) {
    // Sorts slot numbers instead of the names, so codes, names and remap entries stay matched by
    // index. The two number keys keep the order 0..255.
    std::array<int, 256> order;
    std::iota(order.begin(), order.end(), 0);
    if (key == sortByOldName || key == sortByNewName) {
        const auto& names = key == sortByOldName ? d.oldSlotNames : d.newSlotNames;
        // std::string compares bytes as unsigned characters: upper case first.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return names[static_cast<std::size_t>(a)] < names[static_cast<std::size_t>(b)];
        });
    }
    const bool oldSide = key == sortByOldNumber || key == sortByOldName;
    std::string text;
    for (const int s : order) {
        const auto i = static_cast<std::size_t>(s);
        if (oldSide) {
            text += d.oldSlotCodes[i] + '\t' + d.oldSlotNames[i] + '\t';
            const int r = d.remapTable[i];
            text += r >= 0 ? d.newSlotCodes[static_cast<std::size_t>(r)]
                           : std::string(remapNoCode) + "\t[not present]";
        } else {
            const int from = d.inverseRemap[i];
            // The old name column is 16 characters wide either way, as 16 blanks or as the 13 of
            // "[not present]" and three blanks, which keeps the columns after it aligned.
            text += from >= 0 ? d.oldSlotCodes[static_cast<std::size_t>(from)] + '\t' +
                                    std::string(16, ' ')
                              : std::string(remapNoCode) + "\t[not present]   ";
            text += '\t' + d.newSlotCodes[i] + '\t' + d.newSlotNames[i];
        }
        text += "\r\n";
    }
    return text;
}

} // namespace tw
