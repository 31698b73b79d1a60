/*
 * Searches the patches of one bank and writes the outcome straight into the caller's selection
 * flags. A Find button calls runFind(), which first saves the controls to the shared settings,
 * then sets the add and within flags and calls findPatches() with a kind number. Opening works the
 * other way: doSetup() fills the boxes from those settings, so it has to run before the dialog is
 * shown. Settings and selection are references in c_, so changes reach the caller at once and Done
 * has nothing to commit.
 */
#include "librarian/forms/frmFind.h"

#include "platform/widgets/FitLabel.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace tw {

namespace {

void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(twips(x, y, width, height));
}

QComboBox* makeCombo(QWidget* parent, const char* name, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(editable);
    if (editable) {
        // Typed texts go into the list only when a search remembers them.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    return combo;
}

// The width the box shows its chosen entry in, less a little air.
int shownWidth(const QComboBox* combo) {
    // The style is asked for the edit field with an option filled by hand, since QComboBox keeps
    // its own initStyleOption() protected. The result follows the box's current size, so a box
    // must be placed before it is filled.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
               .width() -
           4;
}

// The boxes keep their widths; when the widest entry does not fit in the
// dialog's font the box takes a smaller one (down to three quarters of it).
void fillCombo(QComboBox* combo, const std::vector<std::string>& entries) {
    // The parent's font is the base because the box's own may already be reduced by an earlier
    // fill. Starting from that one would shrink the text again at each refill.
    const QFont base = combo->parentWidget()->font();
    const QFontMetrics metrics(base);
    // Starts empty with width 0, so an empty list is fitted as an empty line.
    QString widest;
    for (const auto& entry : entries) {
        const QString text = latin1(entry);
        combo->addItem(text);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) {
            widest = text;
        }
    }
    // One font serves the whole list, chosen by its widest entry.
    combo->setFont(fitLine(widest, base, shownWidth(combo)).font);
}

// The find code works on Latin-1 bytes, one for each character; a character outside Latin-1 is
// replaced and not kept.
std::string bytesOf(const QString& text) {
    return text.toLatin1().toStdString();
}

constexpr const char* tipWithin = "Find within previous selection";
constexpr const char* tipAdd = "Find and add to previous selection";

} // namespace

frmFind::frmFind(FindContext context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      c_(std::move(context)) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find Patches"));
    setFixedSize(px(5745), px(2190));

    auto* fraName = new QGroupBox(QStringLiteral("Find by name"), this);
    fraName->setObjectName(QStringLiteral("fraFindName"));
    place(fraName, 120, 120, 5535, 705);
    cmbFindTextOptions = makeCombo(fraName, "cmbFindTextOptions", false);
    place(cmbFindTextOptions, 90, 240, 2055, 315);
    cmbFindText = makeCombo(fraName, "cmbFindText", true);
    place(cmbFindText, 2220, 240, 1365, 315);
    cmdFindTextMinus = makeButton(fraName, "cmdFindTextMinus", "< F", tipWithin);
    place(cmdFindTextMinus, 3690, 210, 375, 375);
    cmdFindText = makeButton(fraName, "cmdFindText", "Find");
    place(cmdFindText, 4170, 210, 735, 375);
    // Enter starts a plain search by name.
    cmdFindText->setDefault(true);
    cmdFindTextPlus = makeButton(fraName, "cmdFindTextPlus", "F >", tipAdd);
    place(cmdFindTextPlus, 5010, 210, 375, 375);

    auto* fraType = new QGroupBox(QStringLiteral("Find by type"), this);
    fraType->setObjectName(QStringLiteral("fraFindType"));
    place(fraType, 120, 810, 5535, 720);
    cmbFindTypeOptions = makeCombo(fraType, "cmbFindTypeOptions", false);
    place(cmbFindTypeOptions, 105, 255, 1215, 315);
    lblIs = new QLabel(QStringLiteral("is"), fraType);
    lblIs->setObjectName(QStringLiteral("lblIs"));
    lblIs->setAlignment(Qt::AlignCenter);
    lblIs->setFrameShape(QFrame::Box);
    place(lblIs, 1350, 285, 255, 255);
    cmbTypeName = makeCombo(fraType, "cmbTypeName", false);
    place(cmbTypeName, 1665, 255, 1935, 315);
    cmdFindTypeMinus = makeButton(fraType, "cmdFindTypeMinus", "< F", tipWithin);
    place(cmdFindTypeMinus, 3705, 225, 375, 375);
    cmdFindType = makeButton(fraType, "cmdFindType", "Find");
    place(cmdFindType, 4185, 225, 735, 375);
    cmdFindTypePlus = makeButton(fraType, "cmdFindTypePlus", "F >", tipAdd);
    place(cmdFindTypePlus, 5025, 225, 375, 375);

    cmdSwitch = makeButton(this, "cmdSwitch", "Switch", "Reverse results of last search");
    place(cmdSwitch, 120, 1680, 1215, 375);
    cmdDone = makeButton(this, "cmdDone", "Done");
    place(cmdDone, 2160, 1680, 1335, 375);
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    place(cmdHelp, 4320, 1680, 1215, 375);

    // The arguments are byName, add and within. The F > buttons set add, the < F buttons set
    // within, and the plain Find buttons set neither.
    connect(cmdFindText, &QPushButton::clicked, this, [this] { runFind(true, false, false); });
    connect(cmdFindTextMinus, &QPushButton::clicked, this, [this] { runFind(true, false, true); });
    connect(cmdFindTextPlus, &QPushButton::clicked, this, [this] { runFind(true, true, false); });
    connect(cmdFindType, &QPushButton::clicked, this, [this] { runFind(false, false, false); });
    connect(cmdFindTypeMinus, &QPushButton::clicked, this, [this] { runFind(false, false, true); });
    connect(cmdFindTypePlus, &QPushButton::clicked, this, [this] { runFind(false, true, false); });
    // activated is raised by the user's choice only, so filling the boxes in doSetup() does not
    // write back to the settings.
    connect(cmbFindTextOptions, &QComboBox::activated, this,
            [this](int index) { c_.settings.textOption = index; });
    connect(cmbFindTypeOptions, &QComboBox::activated, this,
            [this](int index) { typeOptionChosen(index); });
    connect(cmbTypeName, &QComboBox::activated, this,
            [this](int index) { c_.settings.typeValue = index; });
    connect(cmdSwitch, &QPushButton::clicked, this, [this] { invertSelection(); });
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { c_.ui.showHelp(helpFindPatches); });
}

void frmFind::doSetup() {
    const FindOpening opening = openFindSettings(c_.settings);
    {
        // Clearing and filling move the current index through interim values; the blocker keeps
        // those from being signalled. The other lists are refilled the same way.
        const QSignalBlocker block(cmbFindTextOptions);
        cmbFindTextOptions->clear();
        fillCombo(cmbFindTextOptions, findTextOptionCaptions());
        cmbFindTextOptions->setCurrentIndex(opening.textOptionShown);
    }
    {
        const QSignalBlocker block(cmbFindTypeOptions);
        cmbFindTypeOptions->clear();
        fillCombo(cmbFindTypeOptions, findTypeOptionCaptions());
        cmbFindTypeOptions->setCurrentIndex(opening.typeOptionShown);
    }
    fillTypeValues(opening.typeOptionShown);
    {
        const QSignalBlocker block(cmbFindText);
        cmbFindText->clear();
        fillCombo(cmbFindText, opening.history);
        // This follows the fill because adding the first entry to an empty box makes it current
        // and puts it in the edit field. Passing the length keeps any zero byte in the text from
        // ending it early.
        cmbFindText->setEditText(
            QString::fromLatin1(opening.boxText.data(), static_cast<int>(opening.boxText.size())));
    }
    typeFindKind = c_.settings.typeOption + findTypeBase;
}

void frmFind::typeOptionChosen(int index) {
    const int kind = index + findTypeBase;
    c_.settings.typeOption = index;
    // A value index has meaning only within its own type list, so a new type starts at the first
    // value. Choosing the same type again keeps the value.
    if (kind != typeFindKind) {
        c_.settings.typeValue = 0;
    }
    typeFindKind = kind;
    fillTypeValues(index);
}

void frmFind::fillTypeValues(int option) {
    const QSignalBlocker block(cmbTypeName);
    cmbTypeName->clear();
    fillCombo(cmbTypeName, findTypeValues(option, c_.buffers, c_.state));
    // A remembered index past the end of the list selects nothing: with 3 entries, an index of 5
    // becomes -1.
    cmbTypeName->setCurrentIndex(
        c_.settings.typeValue < cmbTypeName->count() ? c_.settings.typeValue : -1);
}

// Copies the controls into the settings so that a search sees what is on screen, then lets
// rememberFindText() work on a copy of the text history.
void frmFind::saveFindControls() {
    c_.settings.textOption = cmbFindTextOptions->currentIndex();
    c_.settings.typeOption = cmbFindTypeOptions->currentIndex();
    typeFindKind = c_.settings.typeOption + findTypeBase;
    c_.settings.typeValue = cmbTypeName->currentIndex();
    std::vector<std::string> entries;
    for (int i = 0; i < cmbFindText->count(); ++i) {
        entries.push_back(bytesOf(cmbFindText->itemText(i)));
    }
    const std::string typed = bytesOf(cmbFindText->currentText());
    const std::size_t before = entries.size();
    rememberFindText(c_.settings, entries, typed);
    // A grown list means the text was new and now stands at the front, so only that entry is put
    // into the box. With no growth the box is left alone.
    if (entries.size() > before) {
        const QSignalBlocker block(cmbFindText);
        const QString text = cmbFindText->currentText();
        cmbFindText->insertItem(0, QString::fromLatin1(entries.front().data(),
                                                       static_cast<int>(entries.front().size())));
        // Inserting can change the edit field, for instance when the list was empty, so the typed
        // text is put back.
        cmbFindText->setEditText(text);
    }
}

// Saving comes first, since the search reads the settings and typeFindKind. A single kind number
// covers both searches: the text option itself for a name, or findTypeBase plus the type option,
// so option 2 gives findTypeBase + 2.
void frmFind::runFind(bool byName, bool add, bool within) {
    saveFindControls();
    addToSelection = add;
    withinSelection = within;
    findPatches(byName ? c_.settings.textOption : typeFindKind);
}

void frmFind::findPatches(int kind) {
    // The tw:: prefix is needed because the member of the same name hides the free function.
    // invertSelection() needs it for the same reason.
    const auto found = tw::findPatches(c_.buffers, c_.state, c_.bank, c_.selection, c_.settings,
                                       kind, FindMode{addToSelection, withinSelection});
    // No result leaves the selection untouched and the callback silent.
    if (!found) {
        return;
    }
    // The selection is stored before the callback runs, so views rebuilt there see the new flags.
    c_.selection = *found;
    if (c_.selectionChanged) {
        c_.selectionChanged();
    }
}

// Flips the present flags, including any changed outside this dialog, and not a stored copy of the
// last search.
void frmFind::invertSelection() {
    c_.selection = tw::invertSelection(c_.selection);
    if (c_.selectionChanged) {
        c_.selectionChanged();
    }
}

} // namespace tw
