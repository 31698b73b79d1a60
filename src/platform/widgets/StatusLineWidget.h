#pragma once
// The main window's status line: what is happening on the left (lblStatus),
// byte counts and ignored messages on the right (lblMessage). Neither hides
// the other: the right text keeps the width it needs, the left one takes the
// rest and wraps onto more lines when that is too narrow, and its full text
// is also its tooltip.

#include "platform/widgets/QtUi.h"

#include <QWidget>

class QLabel;

namespace tw {

class StatusLineWidget : public QWidget, public StatusLine {
public:
    explicit StatusLineWidget(QWidget* parent = nullptr);

    void showStatus(const std::string& text, VbColour colour) override;
    void showMessage(const std::string& text) override;
    void clear();

    QLabel* lblStatus = nullptr;
    QLabel* lblMessage = nullptr;

    // The height follows the width through fitHeight, not through Qt's
    // height-for-width, which sizes the left text at its hint width of nothing.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height the wrapped left text needs at the present width.
    void fitHeight();
    int height_ = 0;
};

} // namespace tw
