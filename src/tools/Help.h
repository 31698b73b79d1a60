#pragma once
// Help: topics by context number (every dialog's Help button comes here), the
// help file's contents and index, and the page of frequently asked questions.

#include "platform/Folders.h"
#include "platform/Ui.h"

#include <string>

namespace tw {

// The page of frequently asked questions, shipped beside the help file.
inline constexpr const char* faqPageName = "faq.html";

// Shows that topic of the help file.
inline void doHelpShowThis(Ui& ui, int thisHelp) {
    ui.showHelp(thisHelp);
}

// 1 the contents, 2 the index of the help file; any other value does nothing.
inline void showHelpTopics(Ui& ui, int which) {
    ui.showHelpTopics(which);
}

// Opens the page of frequently asked questions in the user's browser; a
// failure shows "Error accessing help page" titled with what went wrong.
void showWebHelp(Ui& ui, const Folders& folders);

} // namespace tw
