/*
 * Builds the step frame's child widgets and places them. The grid, its markers and tone numbers
 * are laid out in twips and converted, while the command frame and the strip under the grid use
 * pixels directly. The constructor creates the strip's widgets with provisional left edges, then
 * layOutStepRows moves them side by side according to their texts. That function can be run again
 * whenever the texts change. The widgets are handed out through the public members; no signals are
 * connected here.
 */
#include "editor/forms/fraArpSteps.h"

#include "platform/widgets/FitLabel.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"

#include "editor/forms/ToneGrid.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace tw {

namespace {
// In pixels. The grid starts at 40 and is 145 high, so it ends at 185 and the strip follows 5
// pixels lower; with rowHeight it ends at 209, inside the frame's 217.
constexpr int rowTop = 190; // the strip under the grid
constexpr int rowHeight = 19;
constexpr int nameWidth = 66;
constexpr int decodeWidth = 44;
constexpr int commandWidth = 40;

// The commands are labels, not buttons, all of one size. The left and top are relative to the
// given parent.
QLabel* makeCommand(QWidget* parent, const char* name, const char* text, int left, int top) {
    QLabel* l = makeLabel(parent, QString::fromLatin1(name), QString::fromLatin1(text),
                          QRect(left, top, commandWidth, 17));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A value box and its up-down side by side.
ValueBox* makeBox(QWidget* parent, const char* box, const char* upDown, int left, int top,
                  QLineEdit*& edit, UpDown*& arrows) {
    // edit and arrows are references to the caller's pointers, so this fills the frame's members
    // as well as returning the ValueBox. The widgets are children of parent, which deletes them.
    edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(box));
    edit->setGeometry(left, top, 26, rowHeight);
    arrows = new UpDown(parent);
    arrows->setObjectName(QString::fromLatin1(upDown));
    // The arrows touch the edit's right side, so the pair is 26 + 15 = 41 pixels wide.
    arrows->setGeometry(left + 26, top, 15, rowHeight);
    // Both uses, the step number and the step count, share the range of the grid's 36 steps.
    arrows->setRange(1, 36);
    return new ValueBox(edit, arrows, parent);
}
} // namespace

fraArpSteps::fraArpSteps(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("fraArpSteps"));
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));

    chkTone = new ToneGrid(this);
    chkTone->move(twipsToPixels(gridLeftTwips), twipsToPixels(gridTopTwips));
    for (int s = 1; s <= 36; ++s) {
        // A two-digit number fits the marker's 200 twips in a smaller font.
        auto* l = new FitLabel(QString::number(s), this);
        l->setObjectName(indexed("lblStepMarker", s));
        // Puts marker s over grid column s - 1: s = 1 gives 1200 twips, the grid's left edge, and
        // s = 36 gives 10475, which is 1200 + 35 * 265. A change to the grid's left edge or column
        // width has to be repeated in these numbers.
        l->setGeometry(twipsToPixels(s * 265 + 935), twipsToPixels(300), twipsToPixels(200),
                       twipsToPixels(200));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        // Indexed by step number, so entry 0 stays null and loops over the markers must start at
        // 1.
        lblStepMarker[static_cast<std::size_t>(s)] = l;
    }
    for (int t = 0; t <= 9; ++t) {
        // Tones count upwards while grid rows count downwards: tone 9 stands at 580 twips beside
        // row 0 and tone 0 at 2560 beside row 9, each 20 twips above its row's top.
        QLabel* l = makeLabel(this, indexed("lblToneNum", t), QString::number(t),
                              QRect(twipsToPixels(1000), twipsToPixels(2560 - t * 220),
                                    twipsToPixels(200), twipsToPixels(200)));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        lblToneNum[static_cast<std::size_t>(t)] = l;
    }

    // The step commands in the frame "Current", left of the grid.
    auto* current = new QGroupBox(QStringLiteral("Current"), this);
    // Reaches from pixel 2 to 64, just short of the tone numbers at 67. The places given to its
    // children below are relative to this frame.
    current->setGeometry(2, twipsToPixels(gridTopTwips) - 8, 62, 152);
    lblArpCopy = makeCommand(current, "lblArpCopy", "COPY", 11, 18);
    makeLabel(current, QStringLiteral("lblStepCountTo"), QStringLiteral("to"),
              QRect(3, 40, 12, rowHeight));
    stepCount =
        makeBox(current, "txtStepCount", "updStepCount", 16, 40, txtStepCount, updStepCount);
    lblArpInsert = makeCommand(current, "lblArpInsert", "INS", 11, 68);
    lblArpDelete = makeCommand(current, "lblArpDelete", "DEL", 11, 92);
    lblArpClear = makeCommand(current, "lblArpClear", "CLR", 11, 116);

    // The current step's own rows, the step number and UNDO under the grid.
    lblStepParams = makeLabel(this, QStringLiteral("lblArpStepParams"),
                              QStringLiteral("Parameters:"), QRect(4, rowTop, 64, rowHeight));
    // Array places match the parameter numbers, so entries 0 to 9 stay unfilled here. The left
    // edge 0 is provisional; only the top, height and widths carry over into the layout.
    for (int i = 10; i <= 13; ++i) {
        rows[static_cast<std::size_t>(i)] =
            ArpParamRow::make(this, i, 0, rowTop, nameWidth, decodeWidth);
    }
    lblStepNum = makeLabel(this, QStringLiteral("lblStepNum"), QStringLiteral("Step"),
                           QRect(0, rowTop, 26, rowHeight));
    stepNum = makeBox(this, "txtStepNum", "updStepNum", 0, rowTop, txtStepNum, updStepNum);
    lblArpUndo = makeCommand(this, "lblArpUndo", "UNDO", 0, rowTop + 1);
    // Must come last, since the layout uses the labels, rows and step number box created above.
    layOutStepRows();
}

// Starts again from the left edge on each call and derives label widths from the current texts, so
// repeated calls do not drift. Tops and heights are kept as they were created.
void fraArpSteps::layOutStepRows() {
    // Each label as wide as its text, so the strip holds them all.
    auto fit = [](QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 6; };
    // x is taken by reference and moves on by the width, so after each call it is the left edge
    // for the next widget.
    auto place = [](QWidget* w, int& x, int width) {
        w->setGeometry(x, w->y(), width, w->height());
        x += width;
    };
    int x = 4;
    place(lblStepParams, x, fit(lblStepParams));
    x += 2;
    for (int i = 10; i <= 13; ++i) {
        ArpParamRow& r = rows[static_cast<std::size_t>(i)];
        // A very short name still gets 24 pixels.
        place(r.lblArpParamName, x, std::max(fit(r.lblArpParamName), 24));
        x += 1;
        place(r.txtArpParamVal, x, r.txtArpParamVal->width());
        place(r.updArpParamVal, x, r.updArpParamVal->width());
        x += 2;
        // A row may have no decode label. The next row then starts 2 + 4 = 6 pixels after the
        // arrows, instead of 2 + 44 + 4 = 50 with one.
        if (r.lblArpParamDecode) {
            place(r.lblArpParamDecode, x, decodeWidth);
        }
        x += 4;
    }
    place(lblStepNum, x, fit(lblStepNum));
    place(txtStepNum, x, txtStepNum->width());
    place(updStepNum, x, updStepNum->width());
    x += 4;
    // Never narrower than the other commands, but wider if the font needs it.
    place(lblArpUndo, x, std::max(fit(lblArpUndo), commandWidth));
}

} // namespace tw
