#pragma once
// One of the thirteen value rows of the step editor: the parameter's name, its
// value box with up-down, and its display text (rows 10 and 11, plain numbers,
// have none).

class QLabel;
class QLineEdit;
class QWidget;

namespace tw {

class UpDown;
class ValueBox;

struct ArpParamRow {
    QLabel* lblArpParamName = nullptr;
    QLineEdit* txtArpParamVal = nullptr;
    UpDown* updArpParamVal = nullptr;
    ValueBox* rule = nullptr;
    QLabel* lblArpParamDecode = nullptr; // nullptr on rows 10 and 11

    // Builds row i inside parent at (left, top) in pixels; the widths are the
    // name's and the display text's.
    static ArpParamRow make(QWidget* parent, int i, int left, int top, int nameWidth,
                            int decodeWidth);
};

} // namespace tw
