#pragma once
// The bank grid: 128 cells lblBkPatch(0)..lblBkPatch(127), eight to a row,
// patch 0 top left, each showing a patch name in the colours of its scheme.
// The cells are made once; every redraw only changes captions and colours.
// Assistive tools see each cell as a label named by its caption.
//
// The grid reports presses, clicks (a release on the pressed cell) and the
// pointer leaving or re-entering the pressed cell; what they mean is the bank
// views' business.

#include "librarian/BankSelection.h"
#include "platform/widgets/FitLabel.h"

#include <QWidget>
#include <array>

namespace tw {

class BankCell;

class BankGrid : public QWidget {
    Q_OBJECT
public:
    explicit BankGrid(QWidget* parent = nullptr);

    // Makes the 128 cells; nothing once they are made.
    void build();
    bool built() const { return cells_[0] != nullptr; }
    QWidget* cell(int index) const;

    // Shows the captions and colours; only cells whose caption or colour
    // differs from what they show are touched.
    void showLabels(const BankLabels& labels);
    QString caption(int index) const;
    // What a cell paints: its caption without the trailing blanks, in a
    // smaller font or cut at the end with an ellipsis when a wide name would
    // not fit the cell in the desktop's font.
    FittedLine shownCaption(int index) const;
    int scheme(int index) const;

    // A cell's place and size in pixels, from its place in twips.
    static QRect cellGeometry(int index);

signals:
    // button and shift as 1 left / 2 right / 4 middle and 1 Shift / 2 Ctrl /
    // 4 Alt.
    void cellPressed(int index, int button, int shift);
    void cellClicked(int index, QPoint globalPosition);
    void cellHover(int index, bool inside);

private:
    friend class BankCell;
    std::array<BankCell*, patchesPerBank> cells_{};
};

} // namespace tw
