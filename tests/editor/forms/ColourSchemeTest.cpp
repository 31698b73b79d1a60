/*
 * Checks the table that turns a scheme code into a background and text colour, by applying codes
 * to fresh widgets and reading their palettes back. Labels carry the pair in the Window and
 * WindowText roles, line edits in Base and Text.
 */
#include "model/ColourScheme.h"
#include "editor/forms/setColourScheme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace tw {
namespace {

QColor bg(QWidget& w) {
    return w.palette().color(QPalette::Window);
}
QColor fg(QWidget& w) {
    return w.palette().color(QPalette::WindowText);
}

TEST(ColourScheme, EveryCodeGivesItsPair) {
    struct Case {
        int code;
        QColor background, text;
    };
    const Case cases[] = {
        {1, QColor(0, 192, 192), QColor(0, 0, 0)},
        {2, QColor(0, 0, 128), QColor(255, 192, 128)},
        {3, QColor(255, 192, 128), QColor(0, 0, 128)},
        {4, QColor(255, 255, 255), QColor(0, 0, 0)},
        {5, QColor(255, 192, 128), QColor(128, 0, 0)},
        {6, QColor(192, 192, 0), QColor(0, 0, 0)},
        {7, QColor(128, 128, 128), QColor(0, 0, 0)},
        {8, QColor(0, 0, 0), QColor(255, 255, 255)},
        {9, QColor(128, 0, 0), QColor(255, 255, 0)},
        {12, QColor(192, 192, 0), QColor(0, 0, 0)},
        {13, QColor(255, 255, 0), QColor(128, 0, 0)},
    };
    for (const Case& c : cases) {
        QLabel label;
        setColourScheme(&label, c.code);
        EXPECT_EQ(bg(label), c.background) << c.code;
        EXPECT_EQ(fg(label), c.text) << c.code;
    }
    // The neutral scheme has no fixed colours. It takes the application's button pair, so the
    // expected values are read at run time.
    QLabel neutral;
    setColourScheme(&neutral, schemeNeutral);
    EXPECT_EQ(bg(neutral), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(fg(neutral), QApplication::palette().color(QPalette::ButtonText));
}

TEST(ColourScheme, UnknownCodesLeaveTheControlAndTheLastCodeWins) {
    QLabel label;
    setColourScheme(&label, schemeLoaded);
    // A code outside the table must not reset anything: the label keeps the dark red and yellow
    // set before the loop.
    for (int code : {0, 11, 14, -1, 300}) {
        setColourScheme(&label, code);
        EXPECT_EQ(bg(label), QColor(128, 0, 0)) << code;
        EXPECT_EQ(fg(label), QColor(255, 255, 0)) << code;
    }
    setColourScheme(&label, schemeNotLoaded);
    EXPECT_EQ(bg(label), QColor(128, 128, 128));
    // A line edit paints its field with Base, so setting Window alone would not colour it.
    QLineEdit box;
    setColourScheme(&box, schemeValue);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0, 0, 0));
}

} // namespace
} // namespace tw
