#pragma once
// Saving the item or bank of the current screen as a .syx file of exactly one
// SysEx message, and recording the file as the item's home.

#include "exchange/LoadCycle.h"

#include <filesystem>
#include <vector>

namespace tw {

enum SaveMode : int {
    saveModeSave = 1,   // to the item's own file, without asking
    saveModeSaveAs = 2, // the Save As dialog chooses the file
};

class Savers {
public:
    Savers(const ExchangeContext& context, LoadCycle& cycle) : c_(context), cycle_(cycle) {}

    // Each returns true when the file was written. A cancelled dialog or a
    // failed write changes nothing.
    bool savePatch(int mode);
    bool saveMultiset(int mode);
    bool saveArpPattern(int mode);
    bool saveBank(int whichBank, int mode);      // 2 or 3
    bool saveMultiBank(int whichBank, int mode); // 6 or 7
    bool saveArpBank(int mode);
    // The saver of a DataKind 1..8; false for any other kind.
    bool saveKind(int kind, int mode);

    // File > Save (mode 1) and Save As (mode 2): saves what the current screen shows.
    void saveCommand(int mode);

    // The whole file of a kind as it is written: header, 7-bit data, F7.
    // The caller has packed the data first.
    std::vector<std::uint8_t> fileBytes(int kind) const;

private:
    bool save(int kind, int mode);
    ExchangeContext c_;
    LoadCycle& cycle_;
};

} // namespace tw
