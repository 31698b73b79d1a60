#pragma once
// The floating slider of a parameter row: 1400 x 265 twips, its track from
// x 150 (Min) to x 1200 (Max) of its own width. The toolkit's slider would
// run its thumb across the whole widget, so this one draws the groove and the
// thumb inside the track alone: the thumb then sits where the value formula
// puts the value, under the pointer that drags it.

#include <QRect>
#include <QSlider>

class QPaintEvent;

namespace tw {

class FloatingSlider : public QSlider {
    Q_OBJECT
public:
    explicit FloatingSlider(QWidget* parent);

    // Where the groove is drawn: the track widened by half a thumb on either
    // side, so that the thumb's centre runs from the track's start to its end.
    QRect grooveRect() const;
    // Where the thumb for the current value is drawn.
    QRect thumbRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tw
