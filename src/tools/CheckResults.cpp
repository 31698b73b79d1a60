/*
 * Writes the corrections logged by a load to a text file chosen by the kind of item. The log is
 * only read here, so it must be filled before the call.
 */
#include "tools/CheckResults.h"

#include "model/Kinds.h"
#include "platform/Files.h"

namespace tw {

std::string CheckResultsFiles::checkFileName(int kind) {
    switch (kind) {
    case kindPatch:
        return "Z1ChkPch.txt";
    case kindMultiset:
        return "Z1ChkMlt.txt";
    case kindArpPattern:
        return "Z1ChkArp.txt";
    default:
        return {};
    }
}

void CheckResultsFiles::saveCheckResults(int kind, const std::string& itemName) {
    // The folder is made first, whatever the kind and the count.
    const std::filesystem::path folder = folders_.program / "Param";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string name = checkFileName(kind);
    // Returning before the read-only mark is cleared leaves an earlier check file untouched when
    // the kind has no file or the load needed no corrections.
    if (name.empty() || log_.checkMessageCount <= 0) {
        return;
    }
    const std::filesystem::path file = folder / name;
    clearReadOnly(file);

    TextWriter out;
    out.line(itemName);
    out.line();
    // Kept messages are numbered from 1, so the last index is keptCount() itself.
    for (int i = 1; i <= log_.keptCount(); ++i) {
        out.line(log_.checkMessages[static_cast<std::size_t>(i)]);
    }
    if (!out.save(file)) {
        ui_.messageBox(makeBox("Problem saving check results",
                               "Please check " + name + " in Param folder is write enabled",
                               MsgIcon::Exclamation));
    }
}

} // namespace tw
