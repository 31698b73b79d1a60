#pragma once
// The small steps every form takes to make its controls: texts held as
// Latin-1 bytes, the names of control arrays, and plain buttons, labels and
// frames with their object names and places.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

#include <string>

namespace tw {

// Each byte of the text becomes the character of the same code.
inline QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// The object name of element i of a control array: "name(i)".
inline QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// A push button that leaves Enter to the dialog's default button; an empty
// place leaves the geometry to the layout.
inline QPushButton* makeButton(QWidget* parent, const char* name, const char* caption,
                               const QRect& place = {}) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (!place.isNull()) {
        button->setGeometry(place);
    }
    return button;
}

// The same button with a tooltip; no tip leaves it without one.
inline QPushButton* makeButton(QWidget* parent, const char* name, const char* caption,
                               const char* tip) {
    auto* button = makeButton(parent, name, caption);
    if (tip) {
        button->setToolTip(QString::fromLatin1(tip));
    }
    return button;
}

// A plain label showing a text; an empty place leaves the geometry to the layout.
inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text,
                         const QRect& place = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (!place.isNull()) {
        label->setGeometry(place);
    }
    return label;
}

// A frame grouping controls, with or without a caption.
inline QGroupBox* makeFrame(QWidget* parent, const char* name, const QRect& place,
                            const char* caption = nullptr) {
    auto* frame = new QGroupBox(caption ? QString::fromLatin1(caption) : QString(), parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    return frame;
}

} // namespace tw
