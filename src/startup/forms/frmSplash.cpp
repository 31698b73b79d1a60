/*
 * Shows the start-up splash while the program's main window is prepared. The constructor only
 * builds the widgets, draws the logo and centres the window; load() then fills in the texts,
 * paints them at once, reads the stored paths and starts the main window, in that order. Only if
 * the main window loads does the timer start that later closes the splash; otherwise load()
 * returns false with the timer unstarted.
 */
#include "startup/forms/frmSplash.h"

#include "editor/forms/frmMain.h"
#include "platform/qt/QtUserStore.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/QtUi.h"
#include "program/Lifecycle.h"
#include "program/Program.h"
#include "startup/Startup.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace tw {

namespace {
// 6750 x 4710 twips; the logo 6495 x 1785 twips, 15 twips to the pixel.
constexpr int splashWidth = 450;
constexpr int splashHeight = 314;
constexpr int logoWidth = 433;
constexpr int logoHeight = 119;
constexpr int margin = 8;
// 119 + 16 + 8 = 143 pixels from the top, which leaves a gap below the logo's bottom edge at 127.
constexpr int textTop = logoHeight + 2 * margin + 8;
// The hexadecimal form keeps blue in its high byte, so 80 there is blue 128, not red.
const QColor versionColour(0, 0, 128); // &H800000

} // namespace

// Paints from back to front: sky, white keys, black keys, wave, name. All positions derive from
// the size; at 433 x 119 the keys start at y = 89 and are 12 pixels wide.
QPixmap drawLogo(QSize size) {
    QPixmap pixmap(size);
    const int w = size.width();
    const int h = size.height();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(16, 24, 80));
    sky.setColorAt(1, QColor(48, 72, 150));
    p.fillRect(pixmap.rect(), sky);

    // A row of keys along the bottom.
    const int keyTop = h * 3 / 4;
    // The minimum of 4 also keeps the loops below moving: under 36 pixels of width the division
    // gives 0 and x would never advance.
    const int keyWidth = std::max(4, w / 36);
    p.setPen(QColor(20, 20, 40));
    p.setBrush(QColor(240, 240, 232));
    for (int x = 0; x < w; x += keyWidth) {
        p.drawRect(x, keyTop, keyWidth, h - keyTop);
    }
    // Black keys after C, D, F, G and A.
    p.setBrush(QColor(20, 20, 30));
    for (int x = 0, n = 0; x < w; x += keyWidth, ++n) {
        // Key 0 is a C, so 2 is E and 6 is B, the two without a black key to their right; n = 9
        // gives 2, another E.
        const int inOctave = n % 7;
        if (inOctave != 2 && inOctave != 6) {
            p.drawRect(x + keyWidth * 2 / 3, keyTop, keyWidth * 2 / 3, (h - keyTop) * 3 / 5);
        }
    }

    // A wave that grows richer from left to right.
    QPainterPath wave;
    const double mid = keyTop * 0.62;
    for (int x = 0; x <= w; ++x) {
        // Runs from 0 at the left edge to 1 at the right. It weights the faster sines, so the left
        // starts as a plain sine of about three cycles across the width.
        const double t = double(x) / w;
        const double y =
            mid - (keyTop * 0.22) * (std::sin(t * 18.85) + t * 0.5 * std::sin(t * 56.5) +
                                     t * t * 0.3 * std::sin(t * 113.1));
        if (x == 0) {
            wave.moveTo(x, y);
        } else {
            wave.lineTo(x, y);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 176, 64, 200), 2.5));
    p.drawPath(wave);

    // The name.
    QFont font(QStringLiteral("Serif"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(std::max(8, keyTop * 11 / 20));
    p.setFont(font);
    const QRect nameRect(0, 0, w - margin * 2, keyTop);
    // The translucent shadow goes first, two pixels down and right, so that the white name covers
    // it.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(nameRect.translated(2, 2), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Tonewright"));
    p.setPen(QColor(255, 255, 255));
    p.drawText(nameRect, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Tonewright"));
    return pixmap;
}

frmSplash::frmSplash(Program& program, QtUi* ui, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), program_(program), ui_(ui) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QString::fromLatin1(applicationTitle));
    setFixedSize(splashWidth, splashHeight);

    // The raised edge of a dialog, as the window has no frame of its own.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    edge->setLineWidth(2);
    edge->setGeometry(rect());

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(margin, margin, logoWidth, logoHeight);
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(drawLogo(QSize(logoWidth, logoHeight)));

    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setGeometry(margin + 4, textTop, splashWidth / 2, splashHeight - textTop - 16);
    lblCopyright->setWordWrap(true);
    lblCopyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont font = lblVersion->font();
    font.setPointSize(12);
    font.setBold(true);
    lblVersion->setFont(font);
    QPalette pal = lblVersion->palette();
    pal.setColor(QPalette::WindowText, versionColour);
    lblVersion->setPalette(pal);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may fire up to 5% late: the timed steps keep their intervals.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    // Without a primary screen the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

bool frmSplash::load(frmMain& main) {
    show();
    lblVersion->setText(latin1(versionText(programVersionMajor(), programVersionMinor())));
    // The width depends on the text, so the label is sized before it is moved; its right edge then
    // lands at 450 - 12 = 438.
    lblVersion->adjustSize();
    lblVersion->move(splashWidth - margin - 4 - lblVersion->width(), textTop);
    lblCopyright->setText(latin1(legalNotice()));
    // Paints immediately, since the work that follows runs before control returns to the event
    // loop.
    repaint();
    readStoredPaths();
    return startMainWindow(main);
}

void frmSplash::readStoredPaths() {
    // The qualifier is needed: the member of the same name hides the free function.
    tw::readStoredPaths(program_);
    if (ui_) {
        // Asked afresh each time: the settings may move the help folder.
        ui_->setHelpFileSource([&program = program_] {
            return std::filesystem::path(program.settings.paths.helpFolder + helpFileName);
        });
    }
}

bool frmSplash::startMainWindow(frmMain& main) {
    if (!main.doFormLoadMain()) {
        return false;
    }
    // Started after the main window has loaded, so loading time does not use up the hold.
    holdSplash();
    return true;
}

void frmSplash::holdSplash() {
    // Brings the splash back above the main window if that has covered it.
    raise();
    Timer1->start(holdMilliseconds);
}

void frmSplash::Timer1_Timer() {
    // The timer repeats by default, so it is stopped to make this a single close.
    Timer1->stop();
    close();
}

} // namespace tw
