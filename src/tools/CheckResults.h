#pragma once
// The check files in the "Param" folder: the corrections of the last load of a
// patch, multiset or pattern, kept for the user to read.

#include "exchange/Services.h"
#include "model/CheckLog.h"
#include "platform/Folders.h"
#include "platform/Ui.h"

namespace tw {

class CheckResultsFiles : public CheckResultsWriter {
public:
    CheckResultsFiles(const Folders& folders, const CheckLog& log, Ui& ui)
        : folders_(folders), log_(log), ui_(ui) {}

    // Writes "Z1ChkPch.txt", "Z1ChkMlt.txt" or "Z1ChkArp.txt" (kind 1, 4, 5):
    // the item's name, an empty line, then the kept lines of the log. Nothing
    // is written when the log is empty.
    void saveCheckResults(int kind, const std::string& itemName) override;

    // The check file of a kind, "" for kinds without one.
    static std::string checkFileName(int kind);

private:
    const Folders& folders_;
    const CheckLog& log_;
    Ui& ui_;
};

} // namespace tw
