#pragma once
// The pattern's 36 x 10 tone boxes (chkTone(0..359)) as one painted grid. Box i
// is the tick box of step i / 10 + 1 and tone 9 - i % 10; each keeps its own
// value and enabled state, and a click on it, or Space on the focused box,
// toggles it. Assistive tools see each box as a check box of its own
// (ToneGridAccessible).

#include <QWidget>
#include <array>

namespace tw {

class ToneGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxCount = 360;
    // The layout of box i in twips from the grid's top left corner.
    static constexpr int columnTwips = 265;
    static constexpr int rowTwips = 220;
    static constexpr int boxWidthTwips = 240;
    static constexpr int boxHeightTwips = 195;

    explicit ToneGrid(QWidget* parent = nullptr);

    bool value(int i) const { return valid(i) && values_[static_cast<std::size_t>(i)]; }
    // Sets a box as the program does; a box whose value changes reports a click,
    // so what the boxes hold is stored as it would be after a user's click.
    void setValue(int i, bool ticked);
    bool isBoxEnabled(int i) const { return valid(i) && enabled_[static_cast<std::size_t>(i)]; }
    void setBoxEnabled(int i, bool enabled);
    const std::array<bool, boxCount>& values() const { return values_; }

    // The box's place in the grid's own pixels.
    static QRect boxRect(int i);
    // The box under a pixel, or -1: exactly the boxRect of each box.
    static int boxAt(QPoint p);
    int focusBox() const { return focus_; }

    QSize sizeHint() const override;

signals:
    // A box's value changed: by the user (mouse or Space) or by the program.
    void clicked(int i);
    // The mouse button went up over the grid after a press on box i.
    void mouseUp(int i);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool valid(int i) { return i >= 0 && i < boxCount; }
    void toggle(int i);
    void moveFocusBox(int i);

    std::array<bool, boxCount> values_{};
    std::array<bool, boxCount> enabled_{};
    int pressed_ = -1;
    int focus_ = 0;
};

} // namespace tw
