/*
 * Shows a loaded remap as a text listing that can be re-sorted and copied. doSetup loads the view
 * data into data_ once, and each sort button has the whole listing built again from it, so
 * changing the order reads nothing anew. Copying works from the text box instead of data_, so it
 * takes the order on screen. doSetup has to come before exec, because without data_ sorting does
 * nothing; mnuShowRemapClick keeps that order and drops the dialog when loading fails.
 */
#include "librarian/forms/frmRemap.h"

#include "platform/widgets/FormControls.h"
#include "tools/Help.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>

#include <cmath>

namespace tw {

namespace {

constexpr int tabWidth = 8;
constexpr int widestLine = 56;

// The listing's lines end with CR LF; the text box shows plain line ends.
QString shownText(const std::string& listing) {
    // Latin-1 turns each byte into exactly one character, so no name byte can fail to decode or
    // shift the columns after it.
    QString text = QString::fromLatin1(listing.data(), static_cast<qsizetype>(listing.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// The maps, state and ui are held by reference and must outlive the dialog. The child widgets
// belong to their Qt parents and are deleted with them.
frmRemap::frmRemap(BankMaps& maps, BankMapState& state, Ui& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), maps_(maps),
      state_(state), ui_(ui) {
    setObjectName(QStringLiteral("frmRemap"));
    setWindowTitle(QStringLiteral("Bank Remap"));
    txtShowRemap = new QPlainTextEdit(this);
    txtShowRemap->setObjectName(QStringLiteral("txtShowRemap"));
    txtShowRemap->setReadOnly(true);
    txtShowRemap->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtShowRemap->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSizeF(9.75);
    txtShowRemap->setFont(courier);
    // Tab stops every eight characters line the codes and names up in
    // columns; the widest line ends at character 56.
    const qreal charWidth = QFontMetricsF(courier).horizontalAdvance(QLatin1Char(' '));
    txtShowRemap->setTabStopDistance(charWidth * tabWidth);
    // The box has a fixed width, so all that takes room beside the text is added: the scroll bar,
    // which is always on, the frame on both sides and 12 spare pixels. At 8 pixels a character the
    // text alone takes 448.
    const int textWidth = static_cast<int>(std::ceil(charWidth * widestLine)) +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * txtShowRemap->frameWidth() + 12;
    txtShowRemap->setGeometry(8, 8, textWidth, 424);

    // The frame's buttons sit 8 pixels inside it and the lower ones at right + 8, so both groups
    // share one left edge.
    const int right = 8 + textWidth + 12;
    auto* fraSortBy = makeFrame(this, "fraSortBy", {right, 4, 112, 168}, "Sort by");
    cmdSortByOldNum = makeButton(fraSortBy, "cmdSortByOldNum", "Old Number", {8, 24, 96, 28});
    cmdSortByOldName = makeButton(fraSortBy, "cmdSortByOldName", "Old Name", {8, 60, 96, 28});
    cmdSortByNewNum = makeButton(fraSortBy, "cmdSortByNewNum", "New Number", {8, 96, 96, 28});
    cmdSortByNewName = makeButton(fraSortBy, "cmdSortByNewName", "New Name", {8, 132, 96, 28});

    cmdCopy = makeButton(this, "cmdCopy", "Copy", {right + 8, 324, 96, 28});
    cmdDone = makeButton(this, "cmdDone", "Done", {right + 8, 364, 96, 28});
    cmdHelp = makeButton(this, "cmdHelp", "Help", {right + 8, 404, 96, 28});
    setFixedSize(right + 112 + 8, 440);

    connect(cmdSortByOldNum, &QPushButton::clicked, this,
            [this] { showRemapTable(sortByOldNumber); });
    connect(cmdSortByOldName, &QPushButton::clicked, this,
            [this] { showRemapTable(sortByOldName); });
    connect(cmdSortByNewNum, &QPushButton::clicked, this,
            [this] { showRemapTable(sortByNewNumber); });
    connect(cmdSortByNewName, &QPushButton::clicked, this,
            [this] { showRemapTable(sortByNewName); });
    connect(cmdCopy, &QPushButton::clicked, this, &frmRemap::copyRemapToClipboard);
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { doHelpShowThis(ui_, helpShowRemap); });
}

// An empty result means the remap or its maps could not be read; loadCheckRemap passes that on to
// the caller and no listing is built.
void frmRemap::doSetup() {
    data_ = loadRemapView(maps_, state_, ui_);
    loadCheckRemap = data_.has_value();
    if (loadCheckRemap) {
        showRemapTable(sortByOldNumber);
    }
}

void frmRemap::showRemapTable(int key) {
    if (!data_) {
        return;
    }
    // The tw:: is needed: inside the class the plain name finds this one-argument method and hides
    // the free function that builds the listing.
    txtShowRemap->setPlainText(shownText(tw::showRemapTable(*data_, key)));
}

void frmRemap::copyRemapToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // This is a copy of the box's cursor, so it still holds the selection when it is set back
    // below.
    QTextCursor cursor = txtShowRemap->textCursor();
    clipboard->clear();
    if (cursor.hasSelection()) {
        // The text box marks its line ends as paragraph separators.
        QString selected = cursor.selectedText();
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        clipboard->setText(selected);
        txtShowRemap->setFocus();
        txtShowRemap->setTextCursor(cursor);
        return;
    }
    // With nothing selected the whole listing is copied, with the plain line ends of the box and
    // not the CR LF of the source text.
    clipboard->setText(txtShowRemap->toPlainText());
}

// exec blocks until the dialog closes, so the references it holds need to last only for this call.
void mnuShowRemapClick(BankMaps& maps, BankMapState& state, Ui& ui, QWidget* parent) {
    frmRemap dialog(maps, state, ui, parent);
    dialog.doSetup();
    if (dialog.loadCheckRemap) {
        dialog.exec();
    }
}

} // namespace tw
