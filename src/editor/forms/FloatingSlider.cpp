/*
 * Draws a slider whose thumb travels along a fixed track inside the widget. Painting and thumbRect
 * share grooveRect, so the reported thumb is the drawn one.
 */
#include "editor/forms/FloatingSlider.h"

#include "editor/FrameRules.h"
#include "platform/widgets/Twips.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tw {

FloatingSlider::FloatingSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

QRect FloatingSlider::grooveRect() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const int thumb = style()->pixelMetric(QStyle::PM_SliderLength, &opt, this);
    const int start = twipsToPixels(sliderTrackLeft);
    const int end = twipsToPixels(sliderTrackLeft + sliderTrackLength);
    // With the track at pixels 10 to 80 and a thumb 11 wide, the groove starts at 5 and is 81
    // wide, leaving the thumb's centre 70 pixels of travel.
    return {start - thumb / 2, 0, end - start + thumb, height()};
}

QRect FloatingSlider::thumbRect() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.rect = grooveRect();
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

void FloatingSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.rect = grooveRect();
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
}

} // namespace tw
