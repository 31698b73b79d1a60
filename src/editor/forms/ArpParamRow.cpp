/*
 * Lays out one row from left to right in pixels, each control starting where the one before it
 * ends plus a small gap, and ties the edit field and the up-down together in a ValueBox. The
 * widgets belong to parent; the returned struct only points to them.
 */
#include "editor/forms/ArpParamRow.h"

#include "platform/widgets/FitLabel.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"

#include <QLabel>
#include <QLineEdit>

namespace tw {

namespace {
constexpr int rowHeight = 19;
constexpr int boxWidth = 30;
constexpr int upDownWidth = 15;
constexpr int valueBoxChars = 4;
} // namespace

ArpParamRow ArpParamRow::make(QWidget* parent, int i, int left, int top, int nameWidth,
                              int decodeWidth) {
    ArpParamRow row;
    row.lblArpParamName = new FitLabel(parent);
    row.lblArpParamName->setObjectName(indexed("lblArpParamName", i));
    row.lblArpParamName->setGeometry(left, top, nameWidth, rowHeight);
    row.lblArpParamName->setIndent(2);
    // With left 0 and nameWidth 100 the box starts at 101, the up-down at 131 and the display text
    // at 148.
    int x = left + nameWidth + 1;
    row.txtArpParamVal = new QLineEdit(parent);
    row.txtArpParamVal->setObjectName(indexed("txtArpParamVal", i));
    row.txtArpParamVal->setMaxLength(valueBoxChars);
    row.txtArpParamVal->setGeometry(x, top, boxWidth, rowHeight);
    x += boxWidth;
    row.updArpParamVal = new UpDown(parent);
    row.updArpParamVal->setObjectName(indexed("updArpParamVal", i));
    row.updArpParamVal->setGeometry(x, top, upDownWidth, rowHeight);
    x += upDownWidth + 2;
    row.rule = new ValueBox(row.txtArpParamVal, row.updArpParamVal, parent);
    // On rows 10 and 11 the pointer stays null, so code that uses the display text must test it
    // first.
    if (i != 10 && i != 11) {
        row.lblArpParamDecode = new FitLabel(parent);
        row.lblArpParamDecode->setObjectName(indexed("lblArpParamDecode", i));
        row.lblArpParamDecode->setGeometry(x, top, decodeWidth, rowHeight);
        row.lblArpParamDecode->setIndent(2);
        row.lblArpParamDecode->setToolTip(QStringLiteral("Double click to restore loaded value"));
    }
    return row;
}

} // namespace tw
