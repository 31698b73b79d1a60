/*
 * Draws 128 patch names as a grid of child widgets and turns the mouse events on each one into
 * signals of the grid. The cells exist only after build; until then showLabels does nothing and
 * the lookups give empty results. Afterwards showLabels stores caption and scheme in the cells and
 * asks for a repaint where one differs. To paint, a cell calls back to shownCaption, which fits
 * its stored text to its width, so that painting and anyone who asks the grid get the same line.
 */
#include "librarian/forms/BankGrid.h"

#include "editor/forms/setColourScheme.h"
#include "platform/widgets/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace tw {

namespace {

constexpr int cellWidthTwips = 1360;
constexpr int cellHeightTwips = 365;
constexpr int cellLeftTwips = 50;
constexpr int cellTopTwips = 135;
constexpr int cellsPerRow = 8;
// The border and a pixel of air on each side of a cell's caption.
constexpr int cellTextMargin = 4;

// Other buttons give 0; their presses are still reported, with that code.
int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return buttonLeft;
    case Qt::RightButton:
        return buttonRight;
    case Qt::MiddleButton:
        return buttonMiddle;
    default:
        return 0;
    }
}

// The keys add up as bits: Shift with Ctrl gives 1 + 2 = 3.
int shiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? shiftKey : 0) |
           (modifiers & Qt::ControlModifier ? ctrlKey : 0) |
           (modifiers & Qt::AltModifier ? altKey : 0);
}

// A small bold font in which sixteen name characters fit a cell.
QFont cellFont(int width) {
    QFont font;
    font.setFamilies(
        {"Small Fonts", "DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial Narrow"});
    font.setBold(true);
    font.setStretch(QFont::SemiCondensed);
    // Tries 10, 9, 8 and 7 pixels and stops at the first size in which both sample names fit. If
    // none fits, the font stays at 7 and shownCaption deals with what is still too wide.
    for (int pixels = 10; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance("No patch (000)  ") <= width - cellTextMargin &&
            QFontMetrics(font).horizontalAdvance("Synth Brass Pad1") <= width - cellTextMargin) {
            break;
        }
    }
    return font;
}

// Only blanks at the end go: "Pad 1  " becomes "Pad 1", and a name of nothing but blanks becomes
// empty.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

} // namespace

// One cell of the grid. The grid is also its parent widget, so grid_ stays valid as long as the
// cell lives. text and scheme record what is shown now; showLabels compares against them, so they
// must change together with the look of the cell.
class BankCell : public QWidget {
public:
    BankCell(BankGrid* grid, int index) : QWidget(grid), grid_(grid), index_(index) {
        setObjectName(QString("lblBkPatch(%1)").arg(index));
    }

    QString text;
    int scheme = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // A one pixel outline falls one pixel beyond the right and bottom of its rectangle, so the
        // rectangle is made smaller to keep the border inside the cell.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const FittedLine line = grid_->shownCaption(index_);
        painter.setFont(line.font);
        painter.drawText(rect(), Qt::AlignCenter, line.text);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A second button pressed during a hold takes the place of the first, so releasing the
        // first then ends the press without a click.
        pressed_ = event->button();
        inside_ = true;
        emit grid_->cellPressed(index_, buttonCode(event->button()), shiftCode(event->modifiers()));
    }
    // A double click comes as press, release, double click, release. It is
    // not a second press, so its release is no second click either: a patch
    // is toggled once.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        pressed_ = Qt::NoButton;
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // After a double click or a finished press no button counts as held, and moves are not
        // reported.
        if (pressed_ == Qt::NoButton) {
            return;
        }
        // Qt keeps sending moves to the pressed cell while the button is down, also from outside
        // it. Only a change of side is reported, not each move.
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != inside_) {
            inside_ = inside;
            emit grid_->cellHover(index_, inside);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click =
            event->button() == pressed_ && rect().contains(event->position().toPoint());
        // Cleared before the signal goes out, so a handler that runs its own event loop, such as a
        // menu, finds the press already over.
        pressed_ = Qt::NoButton;
        if (click) {
            emit grid_->cellClicked(index_, event->globalPosition().toPoint());
        }
    }

private:
    BankGrid* grid_;
    int index_;
    Qt::MouseButton pressed_ = Qt::NoButton;
    bool inside_ = false;
};

namespace {

// A cell is told to assistive tools as the label it stands for: a piece of
// text named by its caption. The cell has no meta-object of its own, so the
// factory is asked with QWidget's name.
QAccessibleInterface* bankCellFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(QWidget::staticMetaObject.className())) {
        // The name QWidget fits other widgets too, so the cast picks out the cells. For the rest
        // the null result lets Qt go on looking.
        if (auto* cell = dynamic_cast<BankCell*>(object)) {
            return new QAccessibleWidget(cell, QAccessible::StaticText);
        }
    }
    return nullptr;
}

} // namespace

BankGrid::BankGrid(QWidget* parent) : QWidget(parent) {
    // Runs once in the program, at the first grid, and so before any cell exists.
    static const bool cellsAccessible = [] {
        QAccessible::installFactory(bankCellFactory);
        return true;
    }();
    (void)cellsAccessible;
    setObjectName("BankGrid");
    // The last cell is the one furthest right and down, so its corner bounds the grid. QRect's
    // right and bottom are the last pixels inside, hence the + 1.
    const QRect last = cellGeometry(patchesPerBank - 1);
    setMinimumSize(last.right() + 1, last.bottom() + 1);
}

QRect BankGrid::cellGeometry(int index) {
    // Index 10 is column 2 of row 1: left 2 * 1360 + 50 = 2770 and top 1 * 365 + 135 = 500 twips.
    const int left = (index % cellsPerRow) * cellWidthTwips + cellLeftTwips;
    const int top = (index / cellsPerRow) * cellHeightTwips + cellTopTwips;
    return twips(left, top, cellWidthTwips, cellHeightTwips);
}

void BankGrid::build() {
    if (built()) {
        return;
    }
    const QFont font = cellFont(cellGeometry(0).width());
    for (int i = 0; i < patchesPerBank; ++i) {
        auto* cell = new BankCell(this, i);
        cell->setFont(font);
        cell->setGeometry(cellGeometry(i));
        setColourScheme(cell, schemeBankPatch);
        cell->scheme = schemeBankPatch;
        // Needed because Qt does not show a child by itself when it is added to a parent that is
        // already visible.
        cell->show();
        cells_[static_cast<std::size_t>(i)] = cell;
    }
}

QWidget* BankGrid::cell(int index) const {
    return index >= 0 && index < patchesPerBank ? cells_[static_cast<std::size_t>(index)] : nullptr;
}

void BankGrid::showLabels(const BankLabels& labels) {
    if (!built()) {
        return;
    }
    for (int i = 0; i < patchesPerBank; ++i) {
        BankCell* cell = cells_[static_cast<std::size_t>(i)];
        const QString text = QString::fromLatin1(labels.caption[static_cast<std::size_t>(i)]);
        const int scheme = labels.scheme[static_cast<std::size_t>(i)];
        bool changed = false;
        if (cell->text != text) {
            cell->text = text;
            // What a label with this caption would tell a screen reader:
            // the whole name, without the blanks that pad it.
            cell->setAccessibleName(withoutTrailingBlanks(text));
            changed = true;
        }
        // The recorded scheme decides whether the colours are set again, so colours set on a cell
        // by other means would stay until the scheme changes.
        if (cell->scheme != scheme) {
            cell->scheme = scheme;
            setColourScheme(cell, scheme);
            changed = true;
        }
        if (changed) {
            cell->update();
        }
    }
}

QString BankGrid::caption(int index) const {
    const BankCell* c =
        index >= 0 && index < patchesPerBank ? cells_[static_cast<std::size_t>(index)] : nullptr;
    return c ? c->text : QString();
}

FittedLine BankGrid::shownCaption(int index) const {
    const BankCell* c =
        index >= 0 && index < patchesPerBank ? cells_[static_cast<std::size_t>(index)] : nullptr;
    if (!c) {
        return {};
    }
    // The margin is the one cellFont measured with, so captions are fitted to the same width the
    // font was chosen for.
    return fitLine(withoutTrailingBlanks(c->text), c->font(), c->width() - cellTextMargin);
}

int BankGrid::scheme(int index) const {
    const BankCell* c =
        index >= 0 && index < patchesPerBank ? cells_[static_cast<std::size_t>(index)] : nullptr;
    return c ? c->scheme : 0;
}

} // namespace tw
