#pragma once
// The pattern's own rows (1..9) and, beside them, the step copy mode, the block
// order and the sixteen step block copy buttons.

#include "editor/forms/ArpParamRow.h"

#include <QGroupBox>
#include <array>

class QComboBox;
class QLabel;

namespace tw {

class fraArpParams : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int widthTwips = 8415;
    static constexpr int heightTwips = 2895;

    explicit fraArpParams(QWidget* parent = nullptr);

    std::array<ArpParamRow, 10> rows{}; // 1..9
    QComboBox* cmbStepCopyMode = nullptr;
    QComboBox* cmbBlockOptions = nullptr;
    std::array<QLabel*, 16> lblArpStepBlockCopy{};
};

} // namespace tw
