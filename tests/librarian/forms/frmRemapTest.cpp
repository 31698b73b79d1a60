// The remap view's dialog on the offscreen platform, its controls found by name.

#include "librarian/forms/frmRemap.h"

#include "../MapsFixture.h"
#include "UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::MapsFixture;
using test::name16;

// Writes old and new maps whose banks have swapped places: the "X" names go from old A to new B
// and the "y" names from old B to new A. The remap file agrees with that swap except at entry 0,
// so each test starts with one old program that has no new place and one new place that has no old
// program.
struct frmRemapTest : MapsFixture {
    frmRemapTest() {
        writeText(programFile("oldA.txt"), mapText('A', "X"));
        writeText(programFile("oldB.txt"), mapText('B', "y"));
        writeText(programFile("newA.txt"), mapText('A', "y"));
        writeText(programFile("newB.txt"), mapText('B', "X"));
        RemapTable table;
        for (int s = 0; s < 256; ++s) {
            // Moves each number to the same slot of the other bank: 1 (A001) becomes 129 (B001),
            // and 128 (B000) wraps round to 0 (A000).
            table[static_cast<std::size_t>(s)] = (s + 128) % 256;
        }
        // Old A000 now leads nowhere. As it was the one entry giving 128, new B000 is left without
        // an old number, which the "----" lines below rely on.
        table[0] = -1;
        writeText(programFile("Z1rmp.dat"), formatRemapFile(table));
    }

    template <typename T> static T* child(QWidget& w, const char* name) {
        auto* found = w.findChild<T*>(QString::fromLatin1(name));
        // ASSERT_NE can't be used in a function that returns a value, so a missing control is
        // recorded by name and the null still goes to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget& w, const char* name) { test::click(child<QPushButton>(w, name)); }
    static QStringList lines(QWidget& w) {
        // Empty parts are kept, so a text that ends in a line break gives an empty last entry.
        return child<QPlainTextEdit>(w, "txtShowRemap")->toPlainText().split(QLatin1Char('\n'));
    }
};

TEST_F(frmRemapTest, OpensOnTheOldNumbersAndSortsByEachButton) {
    frmRemap dialog(p.bankMaps, p.bankMapState, ui);
    dialog.doSetup();
    // Stops here if the remap did not load, since the checks below index into its lines.
    ASSERT_TRUE(dialog.loadCheckRemap);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bank Remap"));
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "txtShowRemap")->isReadOnly());
    EXPECT_EQ(lines(dialog).at(0),
              QString::fromLatin1("A000\tX 0             \t----\t[not present]"));
    EXPECT_EQ(lines(dialog).at(1), QString::fromLatin1("A001\tX 1             \tB001"));
    click(dialog, "cmdSortByOldName");
    // "X" (58h) sorts before "y" (79h): old bank A first, A000 "X 0" leads.
    EXPECT_TRUE(lines(dialog).at(0).startsWith(QStringLiteral("A000")));
    EXPECT_TRUE(lines(dialog).at(128).startsWith(QStringLiteral("B000")));
    click(dialog, "cmdSortByNewNum");
    // Index 128 is new B000, the place that lost its source through entry 0.
    EXPECT_EQ(lines(dialog).at(128),
              QString::fromLatin1("----\t[not present]   \tB000\tX 0             "));
    // Old B001 and new A001 are both named "y 1"; the old name's column is expected as 16 blanks.
    EXPECT_EQ(lines(dialog).at(1),
              QString::fromLatin1("B001\t                \tA001\ty 1             "));
    click(dialog, "cmdSortByNewName");
    EXPECT_TRUE(lines(dialog).at(0).contains(QStringLiteral("\tB000\tX 0")));
    click(dialog, "cmdSortByOldNum");
    EXPECT_TRUE(lines(dialog).at(5).startsWith(QStringLiteral("A005")));
    click(dialog, "cmdHelp");
    EXPECT_EQ(ui.helpShown(), std::vector<int>{221});
}

TEST_F(frmRemapTest, CopyTakesTheSelectionOrEverything) {
    frmRemap dialog(p.bankMaps, p.bankMapState, ui);
    dialog.doSetup();
    auto* text = child<QPlainTextEdit>(dialog, "txtShowRemap");
    // Nothing is selected yet, so this click must come before the cursor is set.
    click(dialog, "cmdCopy");
    const QString all = QGuiApplication::clipboard()->text();
    EXPECT_EQ(all.split(QLatin1Char('\n')).size(), 257); // 256 lines and the last line end
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(5);
    // Positions 0 to 3 hold "A000" and 4 the tab, so 5 up to 9 covers "X 0 ".
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    // textCursor() returned a copy; the selection reaches the control only when it is set back.
    text->setTextCursor(cursor);
    click(dialog, "cmdCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("X 0 "));
    EXPECT_EQ(text->textCursor().selectionStart(), 5);
    EXPECT_EQ(text->textCursor().selectionEnd(), 9);
}

TEST_F(frmRemapTest, DoneClosesAndAMissingRemapKeepsItClosed) {
    frmRemap dialog(p.bankMaps, p.bankMapState, ui);
    dialog.doSetup();
    // Shown first, so that being invisible afterwards proves that the button closed it.
    dialog.show();
    click(dialog, "cmdDone");
    EXPECT_FALSE(dialog.isVisible());
    std::filesystem::remove(programFile("Z1rmp.dat"));
    mnuShowRemapClick(p.bankMaps, p.bankMapState, ui, nullptr);
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{
                                 "Show Remap: No remap created. Could not find file Z1rmp.dat"});
}

} // namespace
} // namespace tw
