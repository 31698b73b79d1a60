#pragma once
// "Z1pe.dat": the display names of the performance-edit destinations, one
// record of 60 bytes per destination, read by record number. Opened at start-up
// and kept open until exit.

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Ui.h"

#include <cstdint>
#include <string>

namespace tw {

inline constexpr const char* perfEditFileName = "Z1pe.dat";
inline constexpr const char* perfEditTemplateName = "Z1pe.bkp";
constexpr std::size_t perfEditRecordLength = 60;

// The record numbering: the common destinations first, then one run per
// selectable type of each group.
constexpr int perfEditCommonCount = 157;
constexpr int perfEditOsc1PerType = 21;
constexpr int perfEditOsc2PerType = 21;
constexpr int perfEditFx1PerType = 12;
constexpr int perfEditFx2PerType = 12;
constexpr int perfEditMasterFxPerType = 7;
constexpr int perfEditRecordCount = 952;

class PerfEditNames {
public:
    // Opens "Z1pe.dat", restoring a missing file from "Z1pe.bkp" first. A
    // failure is reported; the file then stays closed and every name is "".
    bool open(const Folders& folders, Ui& ui);
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    // Record n (from 1) as its 60 bytes; "" past the end of the file, for a
    // closed file or a number outside the file.
    std::string record(std::int64_t number) const { return file_.record(number); }

private:
    RecordFile file_;
};

// Opens the destination-name file at start-up.
inline bool openPerfEditNames(PerfEditNames& names, const Folders& folders, Ui& ui) {
    return names.open(folders, ui);
}

} // namespace tw
