#pragma once
// The envelope graph's drawing surface (picFrame): the zero line, the five
// segments and the six handles, painted from the graph's points. Positions are
// the graph's twips; 15 twips are one pixel.

#include "platform/widgets/Twips.h"

#include <QColor>
#include <QWidget>
#include <array>

namespace tw {

struct EnvelopeGraph;

class EnvelopePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int widthTwips = 3950;
    static constexpr int heightTwips = 5655;

    explicit EnvelopePicture(const EnvelopeGraph& graph, QWidget* parent = nullptr);

    // The border colour of handle i (shaCircle(i)).
    void setHandleBorder(int i, QColor colour);
    QColor handleBorder(int i) const { return borders_[static_cast<std::size_t>(i)]; }
    // Whether the points are drawn (a graph set up for an EG).
    void setPointsShown(bool shown) { pointsShown_ = shown; }

    // The pixel position of a twips position, and back.
    static QPointF toPixels(double xTwips, double yTwips);

signals:
    // The mouse over the picture, in twips; buttons as the event holds them.
    void pressed(double x, double y);
    void moved(Qt::MouseButtons buttons, double x, double y);
    void released(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const EnvelopeGraph& graph_;
    std::array<QColor, 6> borders_;
    bool pointsShown_ = false;
};

} // namespace tw
