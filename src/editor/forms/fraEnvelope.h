#pragma once
// The envelope graph frame of the patch editor: the picture with the six
// handles, the value labels shown while a point is dragged, the key-off legend
// and the five "Copy to" buttons. It stands in the place of the parameter frame
// beside the one that shows an EG subsection.

#include "editor/EnvelopeGraph.h"

#include <QGroupBox>
#include <array>
#include <functional>

class QLabel;

namespace tw {

class EnvelopePicture;
class Program;

// What the graph asks of the patch editor's frames; the main window sets them.
// Each one left empty is skipped.
struct EnvelopeFrames {
    // Shows subsection s in parameter frame f anew (which comes back here).
    std::function<void(int f, int sect, int s)> fraPatchHeaders;
    // Shows or hides parameter frame f.
    std::function<void(int f, bool visible)> showParamsFrame;
    // The subsection parameter frame f shows (0 none).
    std::function<int(int f)> frameSubsect;
    // The caption and the left edge (in the parent's pixels) of frame f.
    std::function<QString(int f)> frameCaption;
    std::function<int(int f)> frameLeft;
};

class fraEnvelope : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int widthTwips = 3975;
    static constexpr int heightTwips = 6015;

    explicit fraEnvelope(Program& program, QWidget* parent = nullptr);

    EnvelopeFrames frames;

    // After frame whichFrame showed subsection s: shows the graph in the other
    // frame's place, or hides it.
    void updateEnvelopeView(int whichFrame, int s);
    // After the frame mode changed on the patch editor: the frames holding a
    // subsection shown again and the graph decided for the frame the new mode
    // gives it, so no frame of the new mode stays hidden behind an old graph.
    void frameModeChanged();
    void fraEnvelopeSetUp(int whichFrame, int s);
    void placeEnvelopeHandles();
    void storeEnvelopeDrag();

    // -1 for the parameter frame in whose place the graph stands (1..2).
    std::array<int, 3> frameShowsEG{};
    const EnvelopeGraph& graph() const { return graph_; }
    // The frame and subsection drawn, as "fss".
    QString tag() const;

    EnvelopePicture* picFrame = nullptr;
    QLabel* lblTimeName = nullptr;
    QLabel* lblTimeVal = nullptr;
    QLabel* lblLevelName = nullptr;
    QLabel* lblLevelVal = nullptr;
    QLabel* lblKeyOff = nullptr;
    QWidget* shaSquareLegend = nullptr;
    std::array<QLabel*, 6> lblEG{}; // 1..5

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickPoint(double x, double y);
    void dragPoint(Qt::MouseButtons buttons, double x, double y);
    void releasePoint();
    void copyPressed(int index);
    void showValueLabels(bool shown, bool withTime);
    void showDraggedValues();

    Program& program_;
    EnvelopeGraph graph_;
};

} // namespace tw
