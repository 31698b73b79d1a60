/*
 * Shows each question in a modal MessageBox and returns the answer the box stored in returnValue.
 */
#include "librarian/forms/OwnBoxPrompter.h"

#include "tools/forms/MessageBox.h"

namespace tw {

int OwnBoxPrompter::showMessageBox(const std::string& text, int mode, const std::string& title) {
    MessageBox box(help_, parent_);
    box.setUp(text, mode, title);
    box.exec();
    return box.returnValue;
}

} // namespace tw
