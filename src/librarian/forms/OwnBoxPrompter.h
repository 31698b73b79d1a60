#pragma once
// The Create Remap wizard's questions in the program's own message box.

#include "librarian/BankMaps.h"

#include <functional>

class QWidget;

namespace tw {

class OwnBoxPrompter : public RemapPrompter {
public:
    // `help` shows a help topic by context number; the boxes open over parent.
    OwnBoxPrompter(std::function<void(int)> help, QWidget* parent)
        : help_(std::move(help)), parent_(parent) {}
    int showMessageBox(const std::string& text, int mode, const std::string& title) override;

private:
    std::function<void(int)> help_;
    QWidget* parent_;
};

} // namespace tw
