/*
 * Puts two labels in a row and works out the height itself, because the left text wraps. Each
 * change of text or width ends in fitHeight, which measures the labels at their present width and
 * stores the result in height_. The size hints report that value, and updateGeometry makes the
 * surrounding layout ask for them again. A resize that follows calls fitHeight once more, but an
 * unchanged height ends the round.
 */
#include "platform/widgets/StatusLineWidget.h"

#include "platform/widgets/FormControls.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tw {

StatusLineWidget::StatusLineWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);
    // With its width hint ignored, a long status text does not widen the window but wraps in the
    // room it gets.
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    // Never narrower than its text.
    lblMessage->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lblStatus, 1);
    layout->addWidget(lblMessage, 0);
}

void StatusLineWidget::showStatus(const std::string& text, VbColour colour) {
    const QString shown = latin1(text);
    lblStatus->setText(shown);
    lblStatus->setToolTip(shown);
    QPalette pal = lblStatus->palette();
    pal.setColor(QPalette::WindowText, QColor(vbRed(colour), vbGreen(colour), vbBlue(colour)));
    lblStatus->setPalette(pal);
    fitHeight();
}

void StatusLineWidget::showMessage(const std::string& text) {
    lblMessage->setText(latin1(text));
    // The left text's room changes with the right one's width.
    layout()->activate();
    fitHeight();
}

void StatusLineWidget::clear() {
    lblStatus->clear();
    lblStatus->setToolTip(QString());
    lblMessage->clear();
    fitHeight();
}

void StatusLineWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

QSize StatusLineWidget::sizeHint() const {
    return {QWidget::sizeHint().width(), std::max(height_, minimumSizeHint().height())};
}

// Only the right text counts towards the least width; the left label may shrink to nothing.
QSize StatusLineWidget::minimumSizeHint() const {
    const QMargins m = layout()->contentsMargins();
    return {lblMessage->sizeHint().width() + m.left() + m.right(),
            std::max(height_, lblMessage->sizeHint().height() + m.top() + m.bottom())};
}

void StatusLineWidget::fitHeight() {
    const QMargins m = layout()->contentsMargins();
    const int room = lblStatus->width();
    int needed = lblMessage->sizeHint().height();
    // Before the first layout the label may have no width to wrap in, so only the right label
    // counts then. With 16 needed on the right and 48 on the left, the margins of 2 above and
    // below make the height 52.
    if (!lblStatus->text().isEmpty() && room > 0) {
        needed = std::max(needed, lblStatus->heightForWidth(room));
    }
    const int height = needed + m.top() + m.bottom();
    if (height != height_) {
        height_ = height;
        updateGeometry();
    }
}

} // namespace tw
