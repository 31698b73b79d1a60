/*
 * Shows one envelope as a graph and lets the user drag its points or copy it to another envelope.
 * updateEnvelopeView decides whether the graph is shown, and fraEnvelopeSetUp loads graph_ from
 * the current patch. Picture events go through pickPoint, dragPoint and releasePoint, and the
 * patch is written only on release. After a write, the fraPatchHeaders callback shows the
 * parameter rows anew and leads back to the graph. graph_ is shared by all these steps, so values
 * needed after a callback are copied out first.
 */
#include "editor/forms/fraEnvelope.h"

#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"

#include "editor/forms/EnvelopePicture.h"
#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "program/Program.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace tw {

namespace {

constexpr int copyToAmpHelp = 35;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height) {
    // Positions here are in twips, while the shared helper takes a rectangle in pixels: 240 twips
    // become 16 pixels.
    return tw::makeLabel(parent, QString::fromLatin1(name), text,
                         QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                               twipsToPixels(height)));
}

void setPressed(QLabel* l, bool pressed) {
    l->setFrameStyle(pressed ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

} // namespace

fraEnvelope::fraEnvelope(Program& program, QWidget* parent)
    : QGroupBox(QStringLiteral("EG"), parent), program_(program) {
    setObjectName(QStringLiteral("fraEnvelope"));
    setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    picFrame = new EnvelopePicture(graph_, this);
    // The picture sits at the bottom, so the frame's fixed size must be set before height() is
    // read.
    picFrame->move(1, height() - picFrame->height() - 2);

    lblTimeName = makeLabel(picFrame, "lblTimeName", {}, 240, 240, 1150, 285);
    lblTimeVal = makeLabel(picFrame, "lblTimeVal", {}, 1440, 240, 600, 285);
    lblLevelName = makeLabel(picFrame, "lblLevelName", {}, 240, 600, 1150, 285);
    lblLevelVal = makeLabel(picFrame, "lblLevelVal", {}, 1440, 600, 600, 285);
    for (QLabel* l : {lblTimeName, lblTimeVal, lblLevelName, lblLevelVal}) {
        setColourScheme(l, schemeHeading);
        l->hide();
    }

    auto* legend = new QFrame(picFrame);
    legend->setObjectName(QStringLiteral("shaSquareLegend"));
    legend->setGeometry(twipsToPixels(240), twipsToPixels(4530), twipsToPixels(100),
                        twipsToPixels(100));
    legend->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette legendColours = legend->palette();
    // Black matches the border that fraEnvelopeSetUp gives the key-off handle.
    legendColours.setColor(QPalette::WindowText, Qt::black);
    legend->setPalette(legendColours);
    shaSquareLegend = legend;
    lblKeyOff = makeLabel(picFrame, "lblKeyOff", QStringLiteral("= key-off"), 420, 4440, 1200, 285);

    // The empty first caption makes the index equal the button number, as in lblEG.
    const char* captions[] = {
        "", "Copy to EG1", "Copy to EG2", "Copy to EG3", "Copy to EG4", "Copy to A EG"};
    for (int i = 1; i <= 5; ++i) {
        // Two rows along the bottom: EG1..EG3, then EG4 and the Amp EG.
        const int left = 120 + ((i - 1) % 3) * 1260;
        const int top = i <= 3 ? 4860 : 5220;
        QLabel* l = makeLabel(picFrame, "", QString::fromLatin1(captions[i]), left, top, 1200, 300);
        l->setObjectName(indexed("lblEG", i));
        l->setAlignment(Qt::AlignCenter);
        QPalette pal = l->palette();
        // &HC0 while it can copy; the disabled one (the EG shown) keeps the
        // style's greyed text.
        pal.setColor(QPalette::Active, QPalette::WindowText, QColor(192, 0, 0));
        pal.setColor(QPalette::Inactive, QPalette::WindowText, QColor(192, 0, 0));
        l->setPalette(pal);
        // A QLabel has no click signal, so eventFilter catches the presses.
        l->installEventFilter(this);
        lblEG[static_cast<std::size_t>(i)] = l;
    }

    connect(picFrame, &EnvelopePicture::pressed, this, &fraEnvelope::pickPoint);
    connect(picFrame, &EnvelopePicture::moved, this, &fraEnvelope::dragPoint);
    // The release position is dropped: what is stored is where the last drag step left the point.
    connect(picFrame, &EnvelopePicture::released, this, [this](double, double) { releasePoint(); });
    hide();
}

QString fraEnvelope::tag() const {
    // The subsection is padded to two digits: frame 2 with subsection 7 gives "207".
    return QStringLiteral("%1%2").arg(graph_.frame).arg(graph_.subsect, 2, 10, QLatin1Char('0'));
}

void fraEnvelope::updateEnvelopeView(int whichFrame, int s) {
    // Both marks are cleared before the plan is made, so they stay 0 unless the graph is really
    // shown below.
    frameShowsEG[1] = 0;
    frameShowsEG[2] = 0;
    const SystemSettings& settings = program_.settings.systemSettings;
    const int other = whichFrame == 1 ? 2 : 1;
    // Without the callback the other frame counts as showing nothing.
    const int otherSubsect = frames.frameSubsect ? frames.frameSubsect(other) : 0;
    const EnvelopeView view = envelopeViewPlan(whichFrame, s, settings.frameMode,
                                               settings.graphicEgDisplay, otherSubsect);
    if (!view.decided) {
        return;
    }
    if (view.showGraph) {
        if (frames.showParamsFrame) {
            frames.showParamsFrame(view.otherFrame, false);
        }
        // The graph is filled and moved before it is shown, so the old envelope does not appear
        // first.
        fraEnvelopeSetUp(whichFrame, s);
        show();
        frameShowsEG[static_cast<std::size_t>(view.otherFrame)] = -1;
        return;
    }
    hide();
    if (view.showOther && frames.showParamsFrame) {
        frames.showParamsFrame(view.otherFrame, true);
    }
}

void fraEnvelope::frameModeChanged() {
    const int s1 = frames.frameSubsect ? frames.frameSubsect(1) : 0;
    const int s2 = frames.frameSubsect ? frames.frameSubsect(2) : 0;
    const FrameModeChange plan =
        frameModeChangePlan(program_.settings.systemSettings.frameMode, s1, s2);
    hide();
    frameShowsEG[1] = 0;
    frameShowsEG[2] = 0;
    // The parameter frames come back before the graph is decided, because updateEnvelopeView may
    // hide one of them again to stand in its place.
    for (int f = 1; f <= 2; ++f) {
        if (plan.showFrame[static_cast<std::size_t>(f)] && frames.showParamsFrame) {
            frames.showParamsFrame(f, true);
        }
    }
    updateEnvelopeView(plan.viewFrame, plan.viewSubsect);
}

void fraEnvelope::fraEnvelopeSetUp(int whichFrame, int s) {
    // Everything in the graph is taken anew from the patch, so handle positions that were not
    // stored are lost.
    graph_.setUp(program_.tables, program_.values.patchCurrent, whichFrame, s);
    for (QLabel* l : {lblLevelName, lblLevelVal, lblTimeName, lblTimeVal}) {
        setColourScheme(l, schemeHeading);
    }
    for (int i = 0; i < envelopePointCount; ++i) {
        picFrame->setHandleBorder(i, i == egKeyOff ? Qt::black : Qt::red);
    }
    picFrame->setPointsShown(isEnvelopeSubsect(s));
    placeEnvelopeHandles();
    for (int i = 1; i <= 5; ++i) {
        // The button for the envelope on show is greyed, as it would copy onto itself.
        lblEG[static_cast<std::size_t>(i)]->setEnabled(i != envelopeCopyButton(s));
    }
    // The title comes from the frame that shows the subsection, but the position from the other
    // one, whose place the graph takes.
    const int other = whichFrame == 1 ? 2 : 1;
    if (frames.frameCaption) {
        setTitle(frames.frameCaption(whichFrame));
    }
    if (frames.frameLeft) {
        move(frames.frameLeft(other), y());
    }
}

void fraEnvelope::placeEnvelopeHandles() {
    graph_.placeHandles();
    // repaint draws at once rather than queueing as update would, so the handle keeps up with the
    // mouse.
    picFrame->repaint();
}

void fraEnvelope::showValueLabels(bool shown, bool withTime) {
    lblLevelName->setVisible(shown);
    lblLevelVal->setVisible(shown);
    lblTimeName->setVisible(shown && withTime);
    lblTimeVal->setVisible(shown && withTime);
}

void fraEnvelope::showDraggedValues() {
    // Needs a picked point, since egDragPoint is used as an array index and -1 would run outside
    // it. The texts are worked out from the handle's position, not from the patch, which still
    // holds the old values during a drag.
    const int i = graph_.egDragPoint;
    const auto k = static_cast<std::size_t>(i);
    if (i != egStart) {
        lblTimeVal->setText(QString::number(graph_.envelopeTimeAt(i, graph_.egPointX[k])));
    }
    lblLevelVal->setText(QString::number(graph_.envelopeLevelAt(graph_.egPointY[k])));
}

void fraEnvelope::pickPoint(double x, double y) {
    const int i = graph_.pick(x, y);
    // A press that hits no handle changes nothing.
    if (i < 0) {
        return;
    }
    picFrame->setHandleBorder(i, Qt::yellow);
    lblLevelName->setText(QString::fromLatin1(envelopeLevelCaption(i)));
    lblTimeName->setText(QString::fromLatin1(envelopeTimeCaption(i)));
    showDraggedValues();
    // The start point has a level but no time, so its time labels stay hidden.
    showValueLabels(true, i != egStart);
    picFrame->repaint();
}

void fraEnvelope::dragPoint(Qt::MouseButtons buttons, double x, double y) {
    // The test is for the left button alone: with a second button held as well, drag is told
    // false.
    switch (graph_.drag(buttons == Qt::LeftButton, x, y)) {
    case DragMove::none:
        return;
    case DragMove::cancelled:
        // The drag ended without a release: nothing is stored, and the graph
        // shows the values again rather than the half-dragged handle.
        showValueLabels(false, false);
        fraEnvelopeSetUp(graph_.frame, graph_.subsect);
        return;
    case DragMove::moved:
        placeEnvelopeHandles();
        showDraggedValues();
        return;
    }
}

void fraEnvelope::releasePoint() {
    // A release with no point picked must not store anything.
    if (graph_.egDragPoint < 0) {
        return;
    }
    // Red is set before the store, because the rebuild that follows the store gives the key-off
    // handle its black border again.
    picFrame->setHandleBorder(graph_.egDragPoint, Qt::red);
    storeEnvelopeDrag();
    showValueLabels(false, false);
    // The point is given up only now, so it is still known while the store runs.
    graph_.egDragPoint = -1;
    picFrame->repaint();
}

void fraEnvelope::storeEnvelopeDrag() {
    const auto writes = graph_.storePlan(program_.tables);
    for (const auto& [row, value] : writes) {
        program_.values.patchCurrent[static_cast<std::size_t>(row)] =
            static_cast<std::int16_t>(value);
    }
    // Copied because the callback can set graph_ up anew while it runs.
    const int f = graph_.frame;
    const int s = graph_.subsect;
    if (frames.fraPatchHeaders) {
        // The callback also renews the parameter rows; without it only the graph is redrawn from
        // the patch.
        frames.fraPatchHeaders(f, 0, s);
    } else {
        fraEnvelopeSetUp(f, s);
    }
}

void fraEnvelope::copyPressed(int index) {
    QLabel* button = lblEG[static_cast<std::size_t>(index)];
    const int source = graph_.subsect;
    setPressed(button, true);
    const int target = envelopeCopyTarget(index);
    // Only a copy to the Amp EG asks first, and only if a point is negative; every other copy runs
    // straight away.
    if (target == ampEgSubsect && graph_.hasNegativePoint()) {
        MessageBoxSpec box = makeBox("Copy EG to Amp EG",
                                     "Negative values in this EG will be changed to zero "
                                     "in Amp EG. Ok to proceed?",
                                     MsgIcon::Question, MsgButtons::YesNo, copyToAmpHelp);
        const int answer = program_.ui.messageBox(box);
        // The mouse release can go to the message box instead of the button, so the pressed look
        // is taken off here. Without a box, eventFilter does it on release.
        setPressed(button, false);
        // Any answer but Yes leaves the patch as it was.
        if (answer != resultYes) {
            return;
        }
    }
    copyEnvelope(program_.tables, program_.values.patchCurrent, source, target);
    // The frame behind the graph may show the target: its rows are shown anew,
    // then the graph takes its place again.
    const int graphFrame = graph_.frame;
    // With graph_.frame at 1 the graph covers frame 2, so frame 2 is the hidden one.
    const int hidden = graphFrame == 1 ? 2 : 1;
    const int hiddenSubsect = frames.frameSubsect ? frames.frameSubsect(hidden) : 0;
    if (frames.fraPatchHeaders) {
        for (const auto& [f, s] :
             envelopeCopyRefreshPlan(graphFrame, source, hidden, hiddenSubsect, target)) {
            frames.fraPatchHeaders(f, 0, s);
        }
    }
}

bool fraEnvelope::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 1; i <= 5; ++i) {
        QLabel* l = lblEG[static_cast<std::size_t>(i)];
        // The pointer is compared first, so isEnabled is called only on the label that got the
        // event. A disabled button's events go on to the base class.
        if (watched != l || !l->isEnabled()) {
            continue;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            copyPressed(i);
            // Returning true ends the event here, so the label itself never sees it.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            setPressed(l, false);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace tw
