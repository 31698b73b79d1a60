#pragma once
// An up-down control: two arrow buttons stacked over each other that step a
// value by 1 within Min to Max; without wrapping a step stops at the end, with
// wrapping it goes on from the other end. With a buddy line edit it
// writes every new value into the buddy as decimal text, and before a step it
// takes the buddy's number as its value, so stepping goes on from what was
// typed.
//
// A left press steps once at once and, while the button stays down, goes on
// stepping after a pause. Anything modal that opens meanwhile (a box the new
// value brings up) ends the press: the box takes the mouse, so the release
// would never come here and the steps would run on behind it.

#include <QTimer>
#include <QWidget>

class QLineEdit;

namespace tw {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int value() const { return value_; }
    void setRange(int min, int max);
    bool wrapping() const { return wrap_; }
    void setWrapping(bool wrap);

    // Sets the value (held within the range) and writes it into the buddy.
    void setValue(int value);
    // Sets the value without touching the buddy: the buddy's text was read.
    void syncValue(int value);

    void setBuddy(QLineEdit* buddy) { buddy_ = buddy; }
    QLineEdit* buddy() const { return buddy_; }

    // One step up (+1) or down (-1), as a click on an arrow does.
    void step(int direction);

    QSize sizeHint() const override;

signals:
    // Every new value, set by a step or by the program.
    void valueChanged(int value);
    // Any button pressed over the control; the position is the control's own.
    void mousePressed(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int clamp(int value) const;
    void repeatStep();
    void endPress();

    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    bool wrap_ = false;
    int pressed_ = 0; // +1 up arrow held, -1 down arrow held
    QLineEdit* buddy_ = nullptr;
    QTimer repeat_;
};

} // namespace tw
