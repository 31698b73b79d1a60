/*
 * Turns a scheme code into two Qt colours and puts them into the control's own palette, leaving
 * its other roles as they were.
 */
#include "editor/forms/setColourScheme.h"

#include "model/ColourScheme.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tw {

namespace {
// System colours are read from the application palette at each call. Others are unpacked with red
// in the lowest byte, so 0x0000FF gives red and 0xFF0000 blue.
QColor toQt(const SchemeColour& c) {
    switch (c.kind) {
    case SchemeColour::buttonFace:
        return QApplication::palette().color(QPalette::Button);
    case SchemeColour::buttonText:
        return QApplication::palette().color(QPalette::ButtonText);
    default:
        return QColor(static_cast<int>(c.vb & 0xFF), static_cast<int>((c.vb >> 8) & 0xFF),
                      static_cast<int>((c.vb >> 16) & 0xFF));
    }
}
} // namespace

void setColourScheme(QWidget* control, int scheme) {
    const auto colours = schemeColours(scheme);
    if (!control || !colours) {
        return;
    }
    const QColor background = toQt(colours->background);
    const QColor text = toQt(colours->text);
    QPalette pal = control->palette();
    // Labels paint Window/WindowText, text boxes Base/Text.
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    // Without this a plain label would not paint its Window colour.
    control->setAutoFillBackground(true);
    control->setPalette(pal);
}

} // namespace tw
