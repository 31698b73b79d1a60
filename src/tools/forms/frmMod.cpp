/*
 * Lets the user view and edit a patch's modulation sources in a window of fifteen rows over a
 * longer table. collectModSources() builds table_ from the current patch values and puts the
 * scroll bar back to the first row; showModRows() then paints the rows from modTopRow_ on, so it
 * has to follow each collect. Widgets belong to visible rows, not to parameters: rowAt()
 * translates between them at the moment of use. Edits go straight into values_.patchCurrent
 * through storeValue(), while the patch editor's frames are refreshed on the way out, by done_()
 * or goToModSubsection().
 */
#include "tools/forms/frmMod.h"

#include "editor/forms/setColourScheme.h"
#include "model/ColourScheme.h"
#include "model/DisplayTexts.h"
#include "platform/widgets/FitLabel.h"
#include "platform/widgets/FormControls.h"
#include "platform/widgets/UpDown.h"
#include "platform/widgets/ValueBox.h"
#include "tools/Printing.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tw {

namespace {

// Names and texts come from the tables: a column is made as wide as its
// widest text, and a label that still gets less room (a small screen) shows
// its text smaller rather than cut.
QLabel* cellLabel(QWidget* parent, const char* name, int i, const char* tip) {
    // Makes one table cell. The parent must be the dialog, because it is also installed as the
    // event filter that turns mouse events on the cell into actions.
    auto* label = new FitLabel(parent);
    label->setObjectName(indexed(name, i));
    // Table texts are shown literally; left to detect the format itself, a QLabel could take a
    // text with angle brackets for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Box);
    // A child label leaves its background unpainted by default, so a palette background colour
    // would not show without this.
    label->setAutoFillBackground(true);
    label->setToolTip(QString::fromLatin1(tip));
    label->installEventFilter(parent);
    return label;
}

// Column heads and the line above the table. They get no event filter, so clicks on them do
// nothing here.
QLabel* headLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = makeLabel(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The tables, the values and ui are held by reference and must outlive the dialog. The hooks are
// moved into hooks_, so the body must use that member and not the emptied parameter.
frmMod::frmMod(const ModelTables& tables, ValueSets& values, bool showSelectedModulators, Ui& ui,
               ModSourcesHooks hooks, QWidget* parent)
    : QDialog(parent), tables_(tables), values_(values), showSelected_(showSelectedModulators),
      ui_(ui), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmMod"));
    // CustomizeWindowHint drops the default window hints, leaving the title bar without a
    // requested close button. A close request that still arrives ends in reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Stands only until collectModSources(), called at the end of this constructor, builds the
    // title from the patch caption.
    setWindowTitle(QStringLiteral("Modulation sources [Init Prog]"));

    auto* outer = new QVBoxLayout(this);
    lblModShowHead = headLabel(this, "lblModShowHead", "");
    outer->addWidget(lblModShowHead);

    auto* tableRow = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    lblSectHead = headLabel(this, "lblSectHead", "Section");
    lblSubsectHead = headLabel(this, "lblSubsectHead", "Subsection");
    lblParamHead = headLabel(this, "lblParamHead", "Parameter");
    lblModHead = headLabel(this, "lblModHead", "Modulator");
    grid->addWidget(lblSectHead, 0, 0);
    grid->addWidget(lblSubsectHead, 0, 1);
    grid->addWidget(lblParamHead, 0, 2);
    // Spans three grid columns: the number box, its up-down and the decoded source text.
    grid->addWidget(lblModHead, 0, 3, 1, 3);

    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // Floors for the four label columns, which fitColumns() may exceed but never go below. With an
    // M of 10 pixels they are 120, 120, 120 and 140.
    minimumCellWidth_ = {charWidth * 12, charWidth * 12, charWidth * 12, charWidth * 14};
    for (int i = 0; i < modVisibleRows; ++i) {
        lblSect[i] = cellLabel(this, "lblSect", i, "Click to go to this section");
        lblSubsect[i] = cellLabel(this, "lblSubsect", i, "Click to go to this subSection");
        lblParamName[i] = cellLabel(this, "lblParamName", i, "Double click for user/default value");
        lblParamDecode[i] =
            cellLabel(this, "lblParamDecode", i, "Double click to restore loaded value");
        const std::array<QLabel*, 4> cells{lblSect[i], lblSubsect[i], lblParamName[i],
                                           lblParamDecode[i]};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            cells[c]->setMinimumWidth(minimumCellWidth_[c]);
        }
        txtParamVal[i] = new QLineEdit(this);
        txtParamVal[i]->setObjectName(indexed("txtParamVal", i));
        // Four characters are enough for a sign and three digits, as in -500, the lowest value of
        // the wide range used in showModRows().
        txtParamVal[i]->setMaxLength(4);
        txtParamVal[i]->setFixedWidth(charWidth * 4 + 8);
        txtParamVal[i]->installEventFilter(this);
        updParamVal[i] = new UpDown(this);
        updParamVal[i]->setObjectName(indexed("updParamVal", i));
        boxes_[i] = new ValueBox(txtParamVal[i], updParamVal[i], this);
        // The handler captures the visible row, not a parameter. storeValue() looks the parameter
        // up when called, so the same box serves whichever row has been scrolled to it.
        boxes_[i]->setStoreHandler([this, i](int v) { storeValue(i, v); });

        // Grid row 0 holds the heads, so visible row i sits in grid row i + 1.
        grid->addWidget(lblSect[i], i + 1, 0);
        grid->addWidget(lblSubsect[i], i + 1, 1);
        grid->addWidget(lblParamName[i], i + 1, 2);
        grid->addWidget(txtParamVal[i], i + 1, 3);
        grid->addWidget(updParamVal[i], i + 1, 4);
        grid->addWidget(lblParamDecode[i], i + 1, 5);
    }
    tableRow->addLayout(grid, 1);
    vsbArrayNo = new QScrollBar(Qt::Vertical, this);
    vsbArrayNo->setObjectName(QStringLiteral("vsbArrayNo"));
    tableRow->addWidget(vsbArrayNo);
    outer->addLayout(tableRow);

    auto* buttons = new QHBoxLayout;
    cmdReset = makeButton(this, "cmdReset", "Reset all");
    cmdPrint = makeButton(this, "cmdPrint", "Print");
    cmdDone = makeButton(this, "cmdDone", "Done");
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    cmdDone->setDefault(true);
    buttons->addStretch();
    for (QPushButton* b : {cmdReset, cmdPrint, cmdDone, cmdHelp}) {
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    // The bar's value is the 1-based number of the table row shown at the top, so it can be taken
    // over unchanged.
    connect(vsbArrayNo, &QScrollBar::valueChanged, this, [this](int value) {
        modTopRow_ = value;
        showModRows();
    });
    // The rows are collected and painted again whatever the answer to the question was, so even
    // after No the view returns to the first row.
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        resetModSources();
        collectModSources();
        showModRows();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printModSources(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done_(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ui_.showHelp(helpModSources); });

    modTopRow_ = 1;
    collectModSources();
    showModRows();
}

frmMod::~frmMod() = default;

// Rebuilds the table and everything derived from it: title, colours, column widths and scroll
// range. Row pointers obtained earlier from rowAt() must not be used after this.
void frmMod::collectModSources() {
    const std::string caption = hooks_.patchCaption ? hooks_.patchCaption() : std::string();
    setWindowTitle(latin1(modSourcesCaption(caption)));
    for (QLabel* head : {lblModShowHead, lblSectHead, lblSubsectHead, lblParamHead, lblModHead}) {
        setColourScheme(head, schemeHeading);
    }
    for (int i = 0; i < modVisibleRows; ++i) {
        for (QLabel* l : {lblSect[i], lblSubsect[i], lblParamName[i], lblParamDecode[i]}) {
            setColourScheme(l, schemeCell);
        }
    }
    // The tw:: is needed: inside the class the plain name finds the member function, which hides
    // the free one.
    table_ = tw::collectModSources(tables_, values_.patchCurrent, showSelected_);
    lblModShowHead->setText(latin1(table_.heading));
    fitColumns();

    const ModScrollBar bar = modScrollBar(static_cast<int>(table_.rows.size()));
    // Setting range and value would otherwise emit valueChanged and repaint the rows halfway
    // through. modTopRow_ is therefore set by hand below, and painting is left to the caller.
    const QSignalBlocker block(vsbArrayNo);
    vsbArrayNo->setRange(bar.minimum, bar.maximum);
    vsbArrayNo->setSingleStep(bar.smallChange);
    vsbArrayNo->setPageStep(bar.largeChange);
    vsbArrayNo->setValue(1);
    vsbArrayNo->setVisible(bar.visible);
    modTopRow_ = 1;
}

void frmMod::fitColumns() {
    std::array<QStringList, 4> texts; // section, subsection, name, source
    for (const ModSourceRow& r : table_.rows) {
        texts[0] << latin1(r.sectionText);
        texts[1] << latin1(r.subsectText);
        texts[2] << latin1(r.paramName);
        // Every source the row's value box can choose.
        for (int v = r.minimum; v <= r.maximum; ++v) {
            // Both bounds are included, so a range of 0 to 3 adds four texts. Measuring them all
            // keeps the column wide enough when the user steps to another source.
            texts[3] << latin1(
                decodeValue(static_cast<std::int16_t>(r.table), static_cast<std::int16_t>(v)));
        }
    }
    const std::array<std::array<QLabel*, modVisibleRows>*, 4> columns{
        &lblSect, &lblSubsect, &lblParamName, &lblParamDecode};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The cast holds because cellLabel() creates each of these cells as a FitLabel. The first
        // cell's font and surround stand for the whole column.
        auto* first = static_cast<FitLabel*>((*columns[c])[0]);
        const QFontMetrics metrics(first->font());
        int widest = 0;
        // Many rows can share a section or source text; each distinct text needs measuring only
        // once.
        texts[c].removeDuplicates();
        for (const QString& text : texts[c]) {
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        // What the label needs besides its text: frame, margin and indent.
        const int around = first->width() - first->textWidth();
        for (QLabel* label : *columns[c]) {
            // With a cell 100 wide that has 90 for text, the surround is 10; a widest text of 130
            // then asks for 140. Starting from the fixed floor, not the last width, lets a
            // column's minimum drop again after a new collect.
            label->setMinimumWidth(std::max(minimumCellWidth_[c], widest + around));
        }
    }
}

// Table row behind a visible row, or nullptr past the end. With modTopRow_ 4, visible row 2 gives
// index 4 - 1 + 2 = 5, the sixth row. The pointer leads into table_ and lasts until the next
// collect.
const ModSourceRow* frmMod::rowAt(int visibleRow) const {
    const std::size_t r = static_cast<std::size_t>(modTopRow_ - 1 + visibleRow);
    return visibleRow >= 0 && r < table_.rows.size() ? &table_.rows[r] : nullptr;
}

void frmMod::showModRows() {
    const int n = std::min<int>(modVisibleRows, static_cast<int>(table_.rows.size()));
    filling_ = true;
    for (int j = 0; j < modVisibleRows; ++j) {
        const ModSourceRow* r = j < n ? rowAt(j) : nullptr;
        const bool shown = r != nullptr;
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblSect[j], lblSubsect[j], lblParamName[j],
                                             txtParamVal[j], updParamVal[j], lblParamDecode[j]}) {
            w->setVisible(shown);
        }
        if (!shown) {
            continue;
        }
        lblSect[j]->setText(latin1(r->sectionText));
        lblSubsect[j]->setText(latin1(r->subsectText));
        lblParamName[j]->setText(latin1(r->paramName));
        // The wide range first, so that the value is never cut by the range
        // of the row shown here before.
        boxes_[j]->setRange(-500, 500);
        // The parameter number is the direct index into the patch values, here and in the user and
        // loaded sets.
        boxes_[j]->setValue(values_.patchCurrent[static_cast<std::size_t>(r->param)]);
        boxes_[j]->setRange(r->minimum, r->maximum);
        lblParamDecode[j]->setText(
            latin1(decodeValue(static_cast<std::int16_t>(r->table),
                               values_.patchCurrent[static_cast<std::size_t>(r->param)])));
    }
    filling_ = false;
}

void frmMod::storeValue(int visibleRow, int value) {
    const ModSourceRow* r = rowAt(visibleRow);
    if (r == nullptr || value < r->minimum || value > r->maximum) {
        return; // the rule writes the bound back and comes here again with it
    }
    // The range check above comes before this narrowing to 16 bits. Only this row's source text is
    // renewed; the patch editor is not told until the dialog closes.
    values_.patchCurrent[static_cast<std::size_t>(r->param)] = static_cast<std::int16_t>(value);
    lblParamDecode[visibleRow]->setText(
        latin1(decodeValue(static_cast<std::int16_t>(r->table), static_cast<std::int16_t>(value))));
}

void frmMod::resetModSources() {
    MessageBoxSpec box = makeBox("Reset modulation sources",
                                 "This will turn off all modulation sources or reset to minimum "
                                 "values. Are you sure?",
                                 MsgIcon::Question, MsgButtons::YesNo, helpModSources);
    if (ui_.messageBox(box) != resultYes) {
        return;
    }
    // Works on the collected rows, including those scrolled out of view, and changes values only;
    // the button's handler repaints the table.
    tw::resetModSources(tables_, table_.rows, values_.patchCurrent);
}

void frmMod::printModSources() {
    const std::string caption = hooks_.patchCaption ? hooks_.patchCaption() : std::string();
    // Prints from the whole collected table, not just the fifteen visible rows, with the values as
    // edited so far.
    printWithDialog(ui_, modSourcesPrintLines(caption, table_, values_.patchCurrent),
                    modLinesPerPage, helpModSources);
}

void frmMod::goToModSubsection(int visibleRow) {
    const ModSourceRow* r = rowAt(visibleRow);
    if (r == nullptr) {
        return;
    }
    const int subsect = modSourceSubsection(tables_, r->param);
    // Both frames show what the dialog changed, not only the one gone to.
    if (hooks_.refreshPatchDisplay) {
        // A hook may be left empty, and calling an empty std::function throws, hence the tests.
        hooks_.refreshPatchDisplay();
    }
    if (hooks_.showSubsection) {
        hooks_.showSubsection(subsect);
    }
    done(Accepted);
}

// Common way out for the Done button and reject(). Since edits are already stored, there is
// nothing to cancel and the result is Accepted in both cases.
void frmMod::done_() {
    if (hooks_.refreshPatchDisplay) {
        hooks_.refreshPatchDisplay();
    }
    done(Accepted);
}

void frmMod::reject() {
    done_();
}

bool frmMod::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Most events, such as paint and mouse move, leave here before the search through the rows.
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
        return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < modVisibleRows; ++i) {
        const ModSourceRow* r = rowAt(i);
        if (r == nullptr) {
            continue;
        }
        const std::size_t p = static_cast<std::size_t>(r->param);
        // Acts on the release, so a single click is enough: it closes the dialog before a second
        // click could count as a double click.
        if (type == QEvent::MouseButtonRelease &&
            (watched == lblSect[i] || watched == lblSubsect[i])) {
            goToModSubsection(i);
            return true;
        }
        if (type != QEvent::MouseButtonDblClick) {
            continue;
        }
        if (watched == lblParamName[i]) {
            // Set through the value box, so that the box's range applies to the value.
            boxes_[i]->setValue(values_.patchUser[p]);
            return true;
        }
        if (watched == lblParamDecode[i]) {
            boxes_[i]->setValue(values_.patchLoaded[p]);
            return true;
        }
        if (watched == txtParamVal[i]) {
            const int v = modValueBoxDoubleClick(boxes_[i]->number(), r->minimum, r->maximum);
            txtParamVal[i]->setText(QString::number(v));
            // Returning true keeps the double click from the line edit, which would otherwise
            // select the word under the mouse.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openModSources(const ModelTables& tables, ValueSets& values, bool patchLoaded,
                    bool showSelectedModulators, Ui& ui, ModSourcesHooks hooks, QWidget* parent) {
    // Checked before the dialog is built, because its constructor already collects rows from the
    // current patch values.
    if (!patchLoaded) {
        ui.messageBox(makeBox("Edit patch modulation sources", "No patch loaded",
                              MsgIcon::Information, MsgButtons::OK, helpModSources));
        return;
    }
    frmMod dialog(tables, values, showSelectedModulators, ui, std::move(hooks), parent);
    // exec() blocks until the dialog closes, so the references it holds need to last only for this
    // call.
    dialog.exec();
}

} // namespace tw
