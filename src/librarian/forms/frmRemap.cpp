#include "librarian/forms/frmRemap.h"

#include "tools/Help.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace tw {

namespace {

// Places and sizes are laid out in twips; 15 twips make one pixel.
constexpr int px(int twips) {
    return twips / 15;
}

void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(px(x), px(y), px(width), px(height));
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The listing's lines end with CR LF; the text box shows plain line ends.
QString shownText(const std::string& listing) {
    QString text = QString::fromLatin1(listing.data(), static_cast<qsizetype>(listing.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

frmRemap::frmRemap(BankMaps& maps, BankMapState& state, Ui& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), maps_(maps),
      state_(state), ui_(ui) {
    setObjectName(QStringLiteral("frmRemap"));
    setWindowTitle(QStringLiteral("Bank Remap"));
    setFixedSize(px(8400), px(6600));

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
    // Tab stops every eight characters: the codes, the names and the codes
    // line up in columns.
    txtShowRemap->setTabStopDistance(QFontMetricsF(courier).horizontalAdvance(QLatin1Char(' ')) *
                                     8);
    place(txtShowRemap, 120, 120, 6300, 6360);

    auto* fraSortBy = new QGroupBox(QStringLiteral("Sort by"), this);
    fraSortBy->setObjectName(QStringLiteral("fraSortBy"));
    place(fraSortBy, 6600, 60, 1680, 2520);
    cmdSortByOldNum = makeButton(fraSortBy, "cmdSortByOldNum", "Old Number");
    place(cmdSortByOldNum, 120, 300, 1440, 435);
    cmdSortByOldName = makeButton(fraSortBy, "cmdSortByOldName", "Old Name");
    place(cmdSortByOldName, 120, 840, 1440, 435);
    cmdSortByNewNum = makeButton(fraSortBy, "cmdSortByNewNum", "New Number");
    place(cmdSortByNewNum, 120, 1380, 1440, 435);
    cmdSortByNewName = makeButton(fraSortBy, "cmdSortByNewName", "New Name");
    place(cmdSortByNewName, 120, 1920, 1440, 435);

    cmdCopy = makeButton(this, "cmdCopy", "Copy");
    place(cmdCopy, 6720, 4680, 1440, 435);
    cmdDone = makeButton(this, "cmdDone", "Done");
    place(cmdDone, 6720, 5280, 1440, 435);
    cmdHelp = makeButton(this, "cmdHelp", "Help");
    place(cmdHelp, 6720, 5880, 1440, 435);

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
    txtShowRemap->setPlainText(shownText(tw::showRemapTable(*data_, key)));
}

void frmRemap::copyRemapToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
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
    clipboard->setText(txtShowRemap->toPlainText());
}

void mnuShowRemapClick(BankMaps& maps, BankMapState& state, Ui& ui, QWidget* parent) {
    frmRemap dialog(maps, state, ui, parent);
    dialog.doSetup();
    if (dialog.loadCheckRemap) {
        dialog.exec();
    }
}

} // namespace tw
