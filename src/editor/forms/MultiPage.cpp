/*
 * Builds the page's widgets at fixed positions given in twips and turns their signals into calls
 * of the page's public hooks, so no bank or section data is changed here. Nearly everything
 * happens in the constructor; afterwards the section labels are coloured once and the bank combos
 * are refilled from outside. A hook is looked up when the user acts, so it may be set after
 * construction. The parameter rows beside the left-hand group run in a ParamFrames pair, whose two
 * frames are only moved to this page's coordinates.
 */
#include "editor/forms/MultiPage.h"

#include "editor/Navigation.h"
#include "editor/forms/ClickLabel.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"
#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "model/Kinds.h"
#include "platform/widgets/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace tw {

namespace {

// The length is passed along, so a zero byte inside the text does not end it, and every byte
// yields exactly one character.
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

ClickLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* l = new ClickLabel(text, parent);
    l->setObjectName(name);
    // A QLabel paints no background of its own, so a background colour from its palette would not
    // show without this.
    l->setAutoFillBackground(true);
    l->setGeometry(place);
    return l;
}

QPushButton* arrow(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button is auto-default unless told otherwise and could then take the
    // Enter key.
    b->setAutoDefault(false);
    b->setGeometry(place);
    return b;
}

} // namespace

MultiPage::MultiPage(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
    setObjectName(QStringLiteral("MultiPage"));
    fraMultiSelect = new QGroupBox(this);
    fraMultiSelect->setObjectName(QStringLiteral("fraMultiSelect"));
    // The two parameter frames get the same 960 - pageTopTwips below, which keeps the three top
    // edges level.
    fraMultiSelect->setGeometry(twips(45, 960 - pageTopTwips, 2655, 6015));
    fraMultiSelect->hide();

    fraMultiBank = new QGroupBox(fraMultiSelect);
    fraMultiBank->setObjectName(QStringLiteral("fraMultiBank"));
    fraMultiBank->setGeometry(twips(0, 0, 2655, 1800));
    lblMultiBankA = label(fraMultiBank, QStringLiteral("lblMultiBankA"),
                          QStringLiteral("Multi Bank A"), twips(120, 240, 2415, 255));
    cmbMultiBankA = new QComboBox(fraMultiBank);
    cmbMultiBankA->setObjectName(QStringLiteral("cmbMultiBankA"));
    cmbMultiBankA->setGeometry(twips(120, 540, 2415, 315));
    lblMultiBankB = label(fraMultiBank, QStringLiteral("lblMultiBankB"),
                          QStringLiteral("Multi Bank B"), twips(120, 960, 2415, 255));
    cmbMultiBankB = new QComboBox(fraMultiBank);
    cmbMultiBankB->setObjectName(QStringLiteral("cmbMultiBankB"));
    cmbMultiBankB->setGeometry(twips(120, 1260, 2415, 315));
    connect(lblMultiBankA, &ClickLabel::clicked, this, [this] {
        // Calling an empty std::function throws, so each hook is tested first.
        if (onMultiBankLabel) {
            onMultiBankLabel(kindMultiBankA);
        }
    });
    connect(lblMultiBankB, &ClickLabel::clicked, this, [this] {
        if (onMultiBankLabel) {
            onMultiBankLabel(kindMultiBankB);
        }
    });
    // Returns a handler with kind held by value: each connection keeps its own copy after this
    // local is gone.
    auto pick = [this](int kind) {
        return [this, kind](int entry) {
            if (entry >= 0 && onMultiBankPick) {
                onMultiBankPick(kind, entry);
            }
        };
    };
    // activated comes only from a user's choice, also when the entry already current is chosen
    // again, so refilling a combo never reaches the hook.
    connect(cmbMultiBankA, &QComboBox::activated, this, pick(kindMultiBankA));
    connect(cmbMultiBankB, &QComboBox::activated, this, pick(kindMultiBankB));

    fraMultiSet = new QGroupBox(fraMultiSelect);
    fraMultiSet->setObjectName(QStringLiteral("fraMultiSet"));
    fraMultiSet->setGeometry(twips(0, 1920, 2655, 4095));
    // lblMultiSect has 11 places. With labels 300 twips apart, section 10 starts at 240 + 3000 =
    // 3240 and ends at 3495, just above the stepper at 3600.
    for (int s = 0; s < multiSectCount; ++s) {
        auto* l = label(fraMultiSet, QStringLiteral("lblMultiSect(%1)").arg(s),
                        QString::fromLatin1(multiSectCaptions[static_cast<std::size_t>(s)]),
                        twips(120, 240 + s * 300, 2415, 255));
        l->setFrameShape(QFrame::Box);
        lblMultiSect[static_cast<std::size_t>(s)] = l;
        connect(l, &ClickLabel::clicked, this, [this, s] {
            if (onMultiSectClick) {
                onMultiSectClick(s);
            }
        });
    }
    fraMultiSections = new QWidget(fraMultiSet);
    fraMultiSections->setObjectName(QStringLiteral("fraMultiSections"));
    fraMultiSections->setGeometry(twips(0, 3600, 2655, 375));
    cmdMultiSectDown = arrow(fraMultiSections, "cmdMultiSectDown", "<", twips(120, 0, 375, 375));
    lblMultiSectSel = new FitLabel(fraMultiSections);
    lblMultiSectSel->setObjectName(QStringLiteral("lblMultiSectSel"));
    lblMultiSectSel->setTextFormat(Qt::PlainText);
    lblMultiSectSel->setAlignment(Qt::AlignCenter);
    lblMultiSectSel->setAutoFillBackground(true);
    lblMultiSectSel->setGeometry(twips(540, 45, 1575, 285));
    cmdMultiSectUp = arrow(fraMultiSections, "cmdMultiSectUp", ">", twips(2160, 0, 375, 375));
    fraMultiSections->hide();
    // isHidden reads the group's own flag, not whether the page around it is on display.
    auto step = [this](int direction) {
        if (!fraMultiSelect->isHidden() && onMultiSectStep) {
            onMultiSectStep(direction);
        }
    };
    connect(cmdMultiSectDown, &QPushButton::clicked, this, [step] { step(-1); });
    connect(cmdMultiSectUp, &QPushButton::clicked, this, [step] { step(1); });

    frames = new ParamFrames(program_, FrameScreen::multi, this);
    for (int f = 1; f <= 2; ++f) {
        frames->frame(f)->setGeometry(twips(f == 1 ? 2760 : 6900, 960 - pageTopTwips, 4140, 6015));
    }
}

void MultiPage::setUpMultiSections() {
    setColourScheme(lblMultiSectSel, schemeGroup);
    for (ClickLabel* l : lblMultiSect) {
        setColourScheme(l, schemeGroup);
    }
}

void MultiPage::fillMultiBankCombo(int kind, const std::vector<std::string>& names) {
    QComboBox* combo = kind == kindMultiBankA   ? cmbMultiBankA
                       : kind == kindMultiBankB ? cmbMultiBankB
                                                : nullptr;
    if (!combo) {
        return;
    }
    // The first entry added to an emptied combo becomes current by itself; the blocker keeps that
    // index change from any listener until the function returns.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string& name : names) {
        combo->addItem(latin1(name));
    }
}

} // namespace tw
