#pragma once
// The step grid with its markers and tone numbers, the current step's rows
// (10..13), the step number and the step commands.

#include "editor/forms/ArpParamRow.h"

#include <QGroupBox>
#include <array>

class QLabel;
class QLineEdit;

namespace tw {

class ToneGrid;
class UpDown;
class ValueBox;

class fraArpSteps : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int widthTwips = 11000;
    static constexpr int heightTwips = 3255;
    // Where the grid's first box stands, in twips of the frame.
    static constexpr int gridLeftTwips = 1200;
    static constexpr int gridTopTwips = 600;

    explicit fraArpSteps(QWidget* parent = nullptr);

    // Places the strip under the grid after the row names were set.
    void layOutStepRows();

    ToneGrid* chkTone = nullptr;
    std::array<QLabel*, 37> lblStepMarker{}; // 1..36
    std::array<QLabel*, 10> lblToneNum{};
    std::array<ArpParamRow, 14> rows{}; // 10..13

    QLineEdit* txtStepNum = nullptr;
    UpDown* updStepNum = nullptr;
    ValueBox* stepNum = nullptr;
    QLabel* lblArpUndo = nullptr;
    QLabel* lblStepParams = nullptr;
    QLabel* lblStepNum = nullptr;

    QLabel* lblArpCopy = nullptr;
    QLabel* lblArpInsert = nullptr;
    QLabel* lblArpDelete = nullptr;
    QLabel* lblArpClear = nullptr;
    QLineEdit* txtStepCount = nullptr;
    UpDown* updStepCount = nullptr;
    ValueBox* stepCount = nullptr;
};

} // namespace tw
