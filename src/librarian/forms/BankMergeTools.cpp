/*
 * Keeps two merge choosers, group and subsection, in step with a MergeState owned elsewhere, which
 * must outlive this widget. A change of an up-down writes the number to the state and the matching
 * name to the locked box; showBankMergeTools goes the other way and loads the up-downs from the
 * state. The two buttons only emit signals, so the merge itself is the listener's work.
 */
#include "librarian/forms/BankMergeTools.h"

#include "editor/EditorState.h"
#include "librarian/Merges.h"
#include "platform/widgets/FitLabel.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/UpDown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace tw {

namespace {
// Read-only still lets the box receive the double click that eventFilter waits for.
QLineEdit* lockedBox(QWidget* parent, const char* name, int widthTwips) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFixedWidth(px(widthTwips));
    return box;
}
// The width a locked box shows its text in: inside its frame and the line
// edit's own margin of two pixels a side.
int textWidth(const QLineEdit* box) {
    // initFrom fills in only the general widget state; the style also needs the frame's line width
    // to work out the contents, 0 for a box without a frame.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4;
}
// A line edit scrolled to its end showed the last letters of a name wider
// than the box; the name takes a smaller font and shows from its start.
void showName(QLineEdit* box, const QString& name) {
    // Fitting starts from the parent's font, not the box's own. Otherwise the size reduced for one
    // long name would be the starting size for the next, and short names would never grow back.
    box->setFont(fitLine(name, box->parentWidget()->font(), textWidth(box)).font);
    box->setText(name);
    box->setCursorPosition(0);
}
UpDown* wrappingUpDown(QWidget* parent, const char* name, int min, int max) {
    auto* upDown = new UpDown(parent);
    upDown->setObjectName(name);
    upDown->setRange(min, max);
    upDown->setWrapping(true);
    upDown->setFixedWidth(px(195));
    return upDown;
}
QToolButton* toolButton(QWidget* parent, const char* key, const char* text, const char* tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(key);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}
} // namespace

BankMergeTools::BankMergeTools(MergeState& merge, std::function<std::string(int)> subsectName,
                               QWidget* parent)
    : QWidget(parent), merge_(merge), subsectName_(std::move(subsectName)) {
    setObjectName("BankMergeTools");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bpg = toolButton(this, "bpg", "QM", "Quick Merge: bank patch group to patch editor");
    txtBankPatchSelGroup = lockedBox(this, "txtBankPatchSelGroup", 1000);
    // Groups count from 0 and index patchGroupTable directly; subsections below count from 1.
    updBankPatchSelGroup = wrappingUpDown(this, "updBankPatchSelGroup", 0, mergeGroupCount - 1);
    bps = toolButton(this, "bps", "SM", "Slow Merge: bank patch subsection to patch editor");
    txtBankPatchSelSS = lockedBox(this, "txtBankPatchSelSS", 1500);
    updBankPatchSelSS = wrappingUpDown(this, "updBankPatchSelSS", 1, mergeSubsectCount);
    layout->addWidget(bpg);
    layout->addWidget(txtBankPatchSelGroup);
    layout->addWidget(updBankPatchSelGroup);
    layout->addSpacing(6);
    layout->addWidget(bps);
    layout->addWidget(txtBankPatchSelSS);
    layout->addWidget(updBankPatchSelSS);

    connect(updBankPatchSelGroup, &UpDown::valueChanged, this, [this](int value) {
        merge_.mergeGroup = value;
        showName(txtBankPatchSelGroup,
                 QString::fromLatin1(patchGroupTable[static_cast<std::size_t>(value)].name));
    });
    connect(updBankPatchSelSS, &UpDown::valueChanged, this, [this](int value) {
        merge_.mergeSubsect = value;
        // Without a name function the box is left empty, since calling an empty std::function
        // would throw.
        showName(txtBankPatchSelSS,
                 QString::fromLatin1(subsectName_ ? subsectName_(value) : std::string()));
    });
    connect(bpg, &QToolButton::clicked, this, &BankMergeTools::quickMerge);
    connect(bps, &QToolButton::clicked, this, &BankMergeTools::slowMerge);
    txtBankPatchSelGroup->installEventFilter(this);
    txtBankPatchSelSS->installEventFilter(this);
    hideBankMergeTools();
}

// Returning true keeps the double click from the line edit, which would otherwise select a word.
// The state is reset directly as well, so the reset does not depend on the up-down reporting a
// change.
bool BankMergeTools::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == txtBankPatchSelGroup) {
            merge_.mergeGroup = 0;
            updBankPatchSelGroup->setValue(0);
            return true;
        }
        if (watched == txtBankPatchSelSS) {
            merge_.mergeSubsect = 1;
            updBankPatchSelSS->setValue(1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Goes through the controls one by one because enabling this row would not reach controls that a
// host has taken as its own children.
void BankMergeTools::setToolsEnabled(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{bpg, txtBankPatchSelGroup, updBankPatchSelGroup, bps,
                                         txtBankPatchSelSS, updBankPatchSelSS}) {
        w->setEnabled(enabled);
    }
}

void BankMergeTools::showBankMergeTools() {
    setToolsEnabled(true);
    // The state may have changed while the tools were hidden, so the up-downs are loaded from it
    // on each showing.
    updBankPatchSelGroup->setValue(merge_.mergeGroup);
    updBankPatchSelSS->setValue(merge_.mergeSubsect);
    if (!released_) {
        setVisible(true);
    }
}

void BankMergeTools::hideBankMergeTools() {
    setVisible(false);
    setToolsEnabled(false);
}

// There is no way back: nothing here clears released_. removeWidget only takes a control out of
// the layout; it remains a child of this row, and hidden with it, until the host gives it another
// parent.
void BankMergeTools::releaseControls() {
    released_ = true;
    for (QWidget* w :
         std::initializer_list<QWidget*>{bpg, txtBankPatchSelGroup, updBankPatchSelGroup, bps,
                                         txtBankPatchSelSS, updBankPatchSelSS}) {
        layout()->removeWidget(w);
    }
    setVisible(false);
}

} // namespace tw
