/*
 * Opens the destination-name file for the run, restoring it from its template when missing; a
 * failure at either step leaves it closed and is told to the user in one message box.
 */
#include "startup/PerfEditNames.h"

namespace tw {

bool PerfEditNames::open(const Folders& folders, Ui& ui) {
    close();
    const auto path = folders.programFile(perfEditFileName);
    bool ok =
        fileExists(path) || restoreFromTemplate(folders, perfEditFileName, perfEditTemplateName);
    ok = ok && file_.open(path, perfEditRecordLength);
    if (!ok) {
        file_.close();
        ui.messageBox(makeBox("Problem reading user settings",
                              "Please check that Z1pe.dat is in Tonewright directory",
                              MsgIcon::Exclamation));
    }
    return ok;
}

} // namespace tw
