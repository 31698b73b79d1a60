#pragma once
// Which items are loaded, changed since their load, and held in a file; the
// load life cycle changes these, the bank records read and set them.

#include "model/Kinds.h"

#include <array>
#include <filesystem>

namespace tw {

struct LoadState {
    // Indexed by DataKind 0..8.
    std::array<bool, dataKindCount> loadedFlags{};
    std::array<bool, dataKindCount> changedFlags{};
    std::array<bool, dataKindCount> savedFlags{};
    // Set by Cancel at "Save ... first?".
    bool loadCancelled = false;

    // The file each item was loaded from or saved to.
    std::filesystem::path patchFilePath;
    std::filesystem::path bankAFilePath;
    std::filesystem::path bankBFilePath;
    std::filesystem::path multisetFilePath;
    std::filesystem::path arpPatternFilePath;
    std::filesystem::path multiBankAFilePath;
    std::filesystem::path multiBankBFilePath;
    std::filesystem::path arpBankFilePath;

    std::filesystem::path& filePath(DataKind kind);
};

inline std::filesystem::path& LoadState::filePath(DataKind kind) {
    switch (kind) {
    case kindBankA:
        return bankAFilePath;
    case kindBankB:
        return bankBFilePath;
    case kindMultiset:
        return multisetFilePath;
    case kindArpPattern:
        return arpPatternFilePath;
    case kindMultiBankA:
        return multiBankAFilePath;
    case kindMultiBankB:
        return multiBankBFilePath;
    case kindArpBank:
        return arpBankFilePath;
    default:
        return patchFilePath;
    }
}

} // namespace tw
