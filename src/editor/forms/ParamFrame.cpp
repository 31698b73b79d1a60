/*
 * Builds one frame of parameter rows and turns its subsection label into a drag source. The
 * constructor creates the controls under numbered object names, places them in twips, and leaves
 * the rows and the slider hidden and the scroll buttons disabled, since filling and showing them
 * is the work of ParamFrames. Mouse events on the label reach eventFilter, which starts a drag
 * with the data from subsectDragData; subsectDragFrame reads the frame number back out of such
 * data.
 */
#include "editor/forms/ParamFrame.h"

#include "editor/forms/FloatingSlider.h"

#include "editor/EditorState.h"
#include "editor/Favourites.h"
#include "platform/widgets/FitLabel.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace tw {

namespace {

// In twips within the frame: a pitch of 360 and a height of 285 leave 75 between rows. The last of
// the fifteen rows starts at 600 + 14 * 360 = 5640 and ends at 5925, inside the frame's height of
// 6015.
constexpr int rowTop0 = 600;
constexpr int rowPitch = 360;
constexpr int rowHeight = 285;

// The scroll buttons' pictures: one or two small triangles pointing the way
// the rows move.
QIcon arrowIcon(bool up, bool twice) {
    QPixmap pm(13, 13);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QApplication::palette().color(QPalette::ButtonText));
    const qreal tops[2] = {1.5, 6.5};
    // A single arrow runs the loop once, from i = 1, and takes y = 4.0, so it spans 3.5 to 8.5,
    // near the middle of the 13 pixels. A double arrow spans 1 to 6 and 6 to 11.
    for (int i = twice ? 0 : 1; i < 2; ++i) {
        const qreal y = twice ? tops[i] : 4.0;
        QPolygonF tri;
        if (up) {
            tri << QPointF(1.5, y + 4.5) << QPointF(11.5, y + 4.5) << QPointF(6.5, y - 0.5);
        } else {
            tri << QPointF(1.5, y - 0.5) << QPointF(11.5, y - 0.5) << QPointF(6.5, y + 4.5);
        }
        p.drawPolygon(tri);
    }
    return QIcon(pm);
}

QPushButton* scrollButton(QWidget* parent, const QString& name, int left, bool up, bool twice) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(twips(left, 240, 255, 255));
    b->setIcon(arrowIcon(up, twice));
    // Without a focus policy, a click here leaves the keyboard in the value box being edited.
    b->setFocusPolicy(Qt::NoFocus);
    // Stays disabled until ParamFrames::fillRows finds rows to scroll to.
    b->setEnabled(false);
    return b;
}

QLabel* borderedLabel(QWidget* parent, const QString& name, const QRect& place,
                      const QString& tip) {
    auto* l = new FitLabel(parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFrameShape(QFrame::Box);
    l->setTextFormat(Qt::PlainText); // names come from files
    l->setToolTip(tip);
    l->setAutoFillBackground(true);
    l->setIndent(2);
    return l;
}

} // namespace

int subsectDragFrame(const QMimeData* data) {
    if (!data || !data->hasFormat(frameLabelDragType)) {
        return 0;
    }
    // Kept in a local because the string_view made from it points into these bytes.
    const QByteArray bytes = data->data(frameLabelDragType);
    return frameOfDragData(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QMimeData* subsectDragData(int whichFrame) {
    auto* data = new QMimeData;
    data->setData(frameLabelDragType, QByteArray::fromStdString(frameLabelDragData(whichFrame)));
    return data;
}

ParamFrame::ParamFrame(int whichFrame, QWidget* parent) : QGroupBox(parent), frame_(whichFrame) {
    const QString f = QString::number(whichFrame);
    setObjectName("fraParams(" + f + ")");
    // Frame 2 starts where frame 1 ends: 2760 + 4140 = 6900.
    setGeometry(twips(whichFrame == 1 ? 2760 : 6900, 960, 4140, 6015));

    lblSubsect = borderedLabel(this, "lblSubsect(" + f + ")", twips(120, 240, 2055, 255),
                               "Subsection label");
    lblSubsect->installEventFilter(this);
    cmdFastDown = scrollButton(this, "cmdFastDown(" + f + ")", 2520, false, true);
    cmdDown = scrollButton(this, "cmdDown(" + f + ")", 2880, false, false);
    cmdUp = scrollButton(this, "cmdUp(" + f + ")", 3240, true, false);
    cmdFastUp = scrollButton(this, "cmdFastUp(" + f + ")", 3600, true, true);

    for (int j = 0; j < rowsPerFrame; ++j) {
        // Object names count over both frames: the first row of frame 2 is 15, not 0.
        const QString r = QString::number(firstRow() + j);
        const int top = rowTop0 + rowPitch * j;
        Row& row = rows_[static_cast<std::size_t>(j)];
        row.lblParamName =
            borderedLabel(this, "lblParamName(" + r + ")", twips(120, top, 2040, rowHeight),
                          "Parameter name: double click for user/default value");
        row.txtParamVal = new QLineEdit(this);
        row.txtParamVal->setObjectName("txtParamVal(" + r + ")");
        row.txtParamVal->setGeometry(twips(2160, top, 400, rowHeight));
        row.txtParamVal->setMaxLength(4);
        row.txtParamVal->setAutoFillBackground(true);
        row.updParamVal = new UpDown(this);
        row.updParamVal->setObjectName("updParamVal(" + r + ")");
        row.updParamVal->setGeometry(twips(2550, top, 210, rowHeight));
        // Joins the box and the up-down, so both must exist by now.
        row.value = new ValueBox(row.txtParamVal, row.updParamVal, this);
        row.cmdSliderLink = new QPushButton(":", this);
        row.cmdSliderLink->setObjectName("cmdSliderLink(" + r + ")");
        row.cmdSliderLink->setGeometry(twips(2760, top, 165, rowHeight));
        row.cmdSliderLink->setFocusPolicy(Qt::NoFocus);
        row.lblParamDecode =
            borderedLabel(this, "lblParamDecode(" + r + ")", twips(3000, top, 1035, rowHeight),
                          "Decode: double click for loaded value");
        // Hidden one by one, or they would appear together with the frame before a fill has given
        // them a parameter.
        for (QWidget* w :
             {static_cast<QWidget*>(row.lblParamName), static_cast<QWidget*>(row.txtParamVal),
              static_cast<QWidget*>(row.updParamVal), static_cast<QWidget*>(row.cmdSliderLink),
              static_cast<QWidget*>(row.lblParamDecode)}) {
            w->hide();
        }
    }

    sldFloating = new FloatingSlider(this);
    sldFloating->setObjectName("sldFloating(" + f + ")");
    sldFloating->setSingleStep(1);
    sldFloating->setPageStep(1);
    sldFloating->setFocusPolicy(Qt::StrongFocus);
    sldFloating->setAutoFillBackground(true);
    // A move without the button held closes it, so it must see those moves too.
    sldFloating->setMouseTracking(true);
    sldFloating->hide();
}

void ParamFrame::setCaptionBold(bool bold) {
    // The caption alone: the rows keep the regular weight.
    QFont f = font();
    // Children without a font of their own inherit the group box's. So the frame turns bold first,
    // and its direct children are then set to the same font without the bold.
    f.setBold(bold);
    setFont(f);
    QFont regular = f;
    regular.setBold(false);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setFont(regular);
    }
}

// A left press arms the drag, a move of at least the system's drag distance starts it, and a
// release before that disarms it, so a plain click or a small tremble drags nothing.
bool ParamFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblSubsect) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                dragFrom_ = e->position().toPoint();
                dragArmed_ = true;
            }
        } else if (event->type() == QEvent::MouseMove && dragArmed_) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((e->buttons() & Qt::LeftButton) &&
                (e->position().toPoint() - dragFrom_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                // Disarmed before exec, which returns only when the drag is over: the release that
                // ends the drag may not reach the label.
                dragArmed_ = false;
                auto* drag = new QDrag(lblSubsect);
                // The drag takes ownership of the data.
                drag->setMimeData(subsectDragData(frame_));
                drag->exec(Qt::CopyAction);
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragArmed_ = false;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace tw
