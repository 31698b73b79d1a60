/*
 * Builds the two pages in two stages. The constructors lay out the fixed controls and put hidden,
 * empty widgets where larger parts will go; the setters later hand such a widget to
 * replacePlaceholder and keep the result in the same field. Until a setter has run, its field
 * points to the empty widget.
 */
#include "editor/forms/ArpPage.h"

#include "editor/forms/ClickLabel.h"
#include "editor/forms/PatchPage.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"

#include <QGroupBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace tw {

namespace {

// Takes a position in twips measured from above the page and moves it up by pageTopTwips, so top
// 960 becomes 960 - pageTopTwips inside the page.
QRect onPage(int left, int top, int width, int height) {
    return twips(left, top - pageTopTwips, width, height);
}

QWidget* placeholder(QWidget* parent, const char* name, QRect place) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    w->hide();
    return w;
}

} // namespace

ArpPage::ArpPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArpPage"));
    fraArpSelect = makeFrame(this, "fraArpSelect", onPage(45, 960, 2595, 2895));
    fraArpSelect->hide();
    lblArpBank = new ClickLabel(QStringLiteral("Arpeggiator Bank"), fraArpSelect);
    lblArpBank->setObjectName(QStringLiteral("lblArpBank"));
    lblArpBank->setAutoFillBackground(true);
    lblArpBank->setGeometry(twips(120, 240, 2355, 255));
    lstArpeggio = new QListWidget(fraArpSelect);
    lstArpeggio->setObjectName(QStringLiteral("lstArpeggio"));
    lstArpeggio->setGeometry(twips(120, 540, 2355, 2235));
    // The callback is looked up at the click, so it may be set after construction or left empty.
    connect(lblArpBank, &ClickLabel::clicked, this, [this] {
        if (onArpBankLabel) {
            onArpBankLabel();
        }
    });
    fraArpParams = placeholder(this, "fraArpParams", onPage(2640, 960, 8415, 2895));
    fraArpSteps = placeholder(this, "fraArpSteps", onPage(45, 3840, 11000, 3255));
}

void ArpPage::setArpParams(QWidget* params) {
    fraArpParams = replacePlaceholder(fraArpParams, params);
}

void ArpPage::setArpSteps(QWidget* steps) {
    fraArpSteps = replacePlaceholder(fraArpSteps, steps);
}

void ArpPage::fillArpBankList(const std::vector<std::string>& names) {
    // Keeps the list silent while it is emptied and refilled. Entry n must stay names[n], because
    // the row number is what identifies a pattern when it is loaded.
    const QSignalBlocker block(lstArpeggio);
    lstArpeggio->clear();
    for (const std::string& name : names) {
        lstArpeggio->addItem(latin1(name));
    }
}

BankScreenPage::BankScreenPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BankPage"));
    fraBank = placeholder(this, "fraBank", onPage(45, 960, 11000, 6015));
}

void BankScreenPage::setBankGrid(QWidget* grid) {
    fraBank = replacePlaceholder(fraBank, grid);
}

} // namespace tw
