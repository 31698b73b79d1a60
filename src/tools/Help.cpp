/*
 * Opens the questions page from the data folder and reports a failed opening.
 */
#include "tools/Help.h"

namespace tw {

void showWebHelp(Ui& ui, const Folders& folders) {
    std::string error;
    if (!ui.openWebPage((folders.data / faqPageName).string(), error)) {
        ui.messageBox(makeBox(error, "Error accessing help page", MsgIcon::None));
    }
}

} // namespace tw
