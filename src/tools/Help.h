#pragma once
// Help topics by context number; every dialog's Help button comes here.

#include "platform/Ui.h"

namespace tw {

// Shows that topic of the help file.
inline void doHelpShowThis(Ui& ui, int thisHelp) {
    ui.showHelp(thisHelp);
}

} // namespace tw
