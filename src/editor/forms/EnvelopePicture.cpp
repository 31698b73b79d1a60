/*
 * Paints the envelope from a graph it only reads, and hands the mouse back as signals in the
 * graph's own units. There is no hit testing or dragging here: what a press or a move means is
 * left to whoever receives the signals, and each paint reads the points afresh. The graph is held
 * by reference, so it must outlive the widget.
 */
#include "editor/forms/EnvelopePicture.h"

#include "editor/EnvelopeGraph.h"

#include <QMouseEvent>
#include <QPainter>

namespace tw {

namespace {
// The hex forms hold blue, green and red from the high byte down: 80 C0 FF is blue 128, green 192,
// red 255.
const QColor background(255, 192, 128); // &H80C0FF
const QColor slopeColour(0, 0, 128);    // &H800000
constexpr int zeroLineEnd = 3850;
constexpr int handleSize = 100;
constexpr int startHandleSize = 105;
} // namespace

EnvelopePicture::EnvelopePicture(const EnvelopeGraph& graph, QWidget* parent)
    : QWidget(parent), graph_(graph) {
    setObjectName(QStringLiteral("picFrame"));
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    // Moves without a button held reach the graph too: they end a drag whose
    // release went astray.
    setMouseTracking(true);
    // Qt does not clear the widget before a paint, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    borders_.fill(Qt::red);
    borders_[egKeyOff] = Qt::black;
}

void EnvelopePicture::setHandleBorder(int i, QColor colour) {
    // Other numbers are ignored. The colour is only stored and shows at the next paint.
    if (i >= 0 && i < envelopePointCount) {
        borders_[static_cast<std::size_t>(i)] = colour;
    }
}

// Fractions are kept: 100 twips become 6.67 pixels, not 6.
QPointF EnvelopePicture::toPixels(double xTwips, double yTwips) {
    return {xTwips / twipsPerPixel, yTwips / twipsPerPixel};
}

void EnvelopePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background);
    // Exact colours, no blending: the handles and lines stay the colours they are.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen zero(Qt::black, 1, Qt::DotLine);
    p.setPen(zero);
    p.drawLine(toPixels(0, graph_.egZeroY), toPixels(zeroLineEnd, graph_.egZeroY));
    if (!pointsShown_) {
        return;
    }
    p.setPen(QPen(slopeColour, 1));
    for (std::size_t i = 0; i + 1 < envelopePointCount; ++i) {
        p.drawLine(toPixels(graph_.egPointX[i], graph_.egPointY[i]),
                   toPixels(graph_.egPointX[i + 1], graph_.egPointY[i + 1]));
    }
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < envelopePointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double size = i == egStart ? startHandleSize : handleSize;
        const QPointF topLeft =
            toPixels(graph_.egPointX[k] - handleSize / 2.0, graph_.egPointY[k] - handleSize / 2.0);
        const QRectF box(topLeft, QSizeF(size / twipsPerPixel, size / twipsPerPixel));
        p.setPen(QPen(borders_[k], 1));
        if (i == egKeyOff) {
            p.drawRect(box);
        } else {
            p.drawEllipse(box);
        }
    }
}

void EnvelopePicture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // The inverse of toPixels: pixel 20 is reported as 300 twips.
    emit pressed(at.x() * twipsPerPixel, at.y() * twipsPerPixel);
}

void EnvelopePicture::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // buttons() is the set held during the move; button() is always NoButton in a move event.
    emit moved(event->buttons(), at.x() * twipsPerPixel, at.y() * twipsPerPixel);
}

void EnvelopePicture::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit released(at.x() * twipsPerPixel, at.y() * twipsPerPixel);
}

} // namespace tw
