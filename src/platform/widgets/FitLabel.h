#pragma once
// A label whose one line of plain text stays readable when it is wider than
// the label: the font is made smaller, down to three quarters of its size,
// and what still does not fit is cut at the end with an ellipsis. The label
// keeps its size and its whole text (text() and the tooltip callers set are
// unchanged); only the painting differs. Item and parameter names are longer
// in some fonts than the fixed label widths allow.

#include <QFont>
#include <QLabel>

namespace tw {

// The font and text a line is shown with in `width` pixels: `font` itself
// and the whole text when it fits, else a smaller font (not below 3/4 of the
// size) and, when even that is too wide, the text cut at the end.
struct FittedLine {
    QFont font;
    QString text;
};
FittedLine fitLine(const QString& text, const QFont& font, int width);

class FitLabel : public QLabel {
    Q_OBJECT
public:
    explicit FitLabel(QWidget* parent = nullptr);
    FitLabel(const QString& text, QWidget* parent);

    // The width the text has inside the frame, margin and indent.
    int textWidth() const;
    // What is painted: the font and the text as they fit textWidth().
    FittedLine shownLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    bool isPlainLine() const;
};

} // namespace tw
