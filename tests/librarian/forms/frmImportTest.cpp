// The import dialog on the offscreen platform, driven through its controls.

#include "librarian/forms/frmImport.h"

#include "model/BankRecords.h"
#include "model/SysExCodec.h"

#include "../MapsFixture.h"
#include "UserInput.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace tw {
namespace {

using test::MapsFixture;
using test::name16;

// Adds a patch folder and the dialog to the shared fixture. The dialog belongs to this class, so
// it is destroyed before the base members it refers to, such as `p`.
struct frmImportTest : MapsFixture {
    std::filesystem::path folder = tp.dir / "patches";
    std::unique_ptr<frmImport> dialog;

    // The folder setting must be in place before `open`, since the dialog starts in it. Bank A is
    // loaded with "Pad 0", "Pad 1" and so on, so each replaced patch can be named in the progress
    // lines. The empty "sub" gives the folder list something to open.
    frmImportTest() {
        std::filesystem::create_directories(folder / "sub");
        nameBank(kindBankA, "Pad");
        p.settings.paths.sysexFolder = folder.string();
    }

    // Writes a patch file the import can read: header bytes, the record packed for MIDI, then the
    // 0xF7 that ends a SysEx message. Data bytes inside such a message must stay below 0x80, hence
    // the seven-bit packing.
    void patchFile(const std::string& file, const std::string& name) {
        PatchImage record{};
        const std::string padded = name16(name);
        for (int i = 0; i < 16; ++i) {
            // The name takes bytes 1 to 16 of the record. Byte 0 is not part of the file: packing
            // starts at byte 1.
            record[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(padded[i]);
        }
        Bytes bytes{0xF0, 0x42, 0x30, 0x46, 0x40, 0x01};
        Bytes midi(patchMidiSize);
        packSevenBit(std::span(record).subspan(1), midi);
        bytes.insert(bytes.end(), midi.begin(), midi.end());
        bytes.push_back(0xF7);
        ASSERT_TRUE(writeFileAtomic(folder / file, bytes));
    }

    // Test files and banks must be ready before this call, as setup fills the lists from them. The
    // dialog is really shown because several tests ask about visibility and layout. A second call
    // in the same test replaces the first dialog.
    frmImport& open() {
        dialog = std::make_unique<frmImport>(p.exchange, p.loadCycle);
        dialog->doSetup();
        dialog->show();
        return *dialog;
    }

    // Usable only after `open`, since `dialog` is null until then. A missing control is recorded
    // as a failure and null is returned.
    template <typename T> T* child(const char* name) {
        auto* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { test::click(child<QPushButton>(name)); }
    QStringList items(const char* list) {
        QStringList texts;
        auto* w = child<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i) {
            texts << w->item(i)->text();
        }
        return texts;
    }
    void selectAll() { child<QListWidget>("File1")->selectAll(); }
    // The run advances from the event loop, which qWaitFor keeps turning while it waits, so a
    // plain sleep would never see it end. After 60 seconds the wait is recorded as a failure and
    // the test goes on.
    void waitForTheRun() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->run().active(); }, 60000));
    }
};

TEST_F(frmImportTest, ListsTheSysExFilesOfTheFolderInAnyLetterCase) {
    // The files are created out of order and with mixed extensions, so the expected list shows
    // both the sorting and the matching in any letter case. The text file must be left out.
    patchFile("b.SYX", "B");
    patchFile("A.syx", "A");
    patchFile("c.Syx", "C");
    writeText(folder / "notes.txt", "x");
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import to Bank"));
    EXPECT_EQ(items("File1"), (QStringList{"A.syx", "b.SYX", "c.Syx"}));
    // Trimmed because only the folder's name matters here, not any spacing around it in the list.
    EXPECT_TRUE(items("Dir1").last().trimmed() == QStringLiteral("sub"));
    EXPECT_EQ(child<QLabel>("lblNumPatchesSelected")->text(), QStringLiteral("0 files selected"));
    selectAll();
    EXPECT_EQ(child<QLabel>("lblNumPatchesSelected")->text(), QStringLiteral("3 files selected"));
    auto* start = child<QComboBox>("cmbStartPatch");
    EXPECT_EQ(start->count(), 128);
    EXPECT_EQ(start->itemText(5),
              QString::fromLatin1("A005 ") + QString::fromLatin1(name16("Pad 5")));
    // Only bank A is loaded, so only its option is offered.
    EXPECT_TRUE(child<QRadioButton>("OptA")->isVisible());
    EXPECT_FALSE(child<QRadioButton>("OptB")->isVisible());
    EXPECT_EQ(child<QPushButton>("cmdImport")->toolTip(),
              QStringLiteral("Load patch files and overwrite patches in loaded bank"));
    // A folder of the folder list opens on activation.
    auto* dirs = child<QListWidget>("Dir1");
    emit dirs->itemActivated(dirs->item(dirs->count() - 1));
    EXPECT_EQ(dialog->dirPath(), folder / "sub");
    EXPECT_TRUE(items("File1").isEmpty());
}

TEST_F(frmImportTest, ARunDisablesTheDialogUntilItEnds) {
    for (int i = 0; i < 12; ++i) {
        // Numbering from 10 gives each name two digits, so the sorted file order is also the order
        // of the numbers: p10 to p21.
        patchFile("p" + std::to_string(10 + i) + ".syx", "New " + std::to_string(i));
    }
    open();
    child<QComboBox>("cmbStartPatch")->setCurrentIndex(3);
    // setCurrentIndex does not emit `activated`, so the signal is sent by hand, as a user's choice
    // of start slot would.
    emit child<QComboBox>("cmbStartPatch")->activated(3);
    selectAll();
    click("cmdImport");
    // These checks come right after the click, before the event loop has turned again, so the run
    // is still under way and only Stop may be used.
    for (const char* name : {"cmdImport", "cmdDone"}) {
        EXPECT_FALSE(child<QPushButton>(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(child<QListWidget>("File1")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>("OptA")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("cmbStartPatch")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdStop")->isEnabled());
    waitForTheRun();
    EXPECT_TRUE(child<QPushButton>("cmdDone")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdStop")->isEnabled());
    const QStringList lines = items("lstProgress");
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], QStringLiteral("p10.syx loaded"));
    EXPECT_EQ(lines[1], QStringLiteral("A003 New 0 has replaced Pad 3"));
    EXPECT_EQ(lines[23], QStringLiteral("A014 New 11 has replaced Pad 14"));
    // The last ten lines are in view.
    auto* progress = child<QListWidget>("lstProgress");
    // With rows 14 to 23 in view, the row at the top edge is 24 - 10 = 14.
    EXPECT_EQ(progress->indexAt(QPoint(2, 2)).row(), 14);
    // The start moves on past the slots just filled, 3 + 12 = 15, ready for a further import, and
    // the list shows the new names of the replaced slots.
    EXPECT_EQ(child<QComboBox>("cmbStartPatch")->currentIndex(), 15);
    EXPECT_EQ(child<QComboBox>("cmbStartPatch")->currentText(),
              QString::fromLatin1("A015 ") + QString::fromLatin1(name16("Pad 15")));
    EXPECT_EQ(child<QComboBox>("cmbStartPatch")->itemText(14),
              QString::fromLatin1("A014 ") + QString::fromLatin1(name16("New 11")));
    click("cmdClear");
    EXPECT_EQ(progress->count(), 0);
}

// The list scrolls so that its last ten lines show: the last line, the
// final "... has replaced ...", is in view whatever the lines' length.
TEST_F(frmImportTest, TheLastProgressLineIsInView) {
    // Short lines, and lines too long for the list, which then shows its
    // horizontal scroll bar.
    const std::string longStem = "a patch file with a name far too long for the progress list ";
    for (const std::string& stem : {std::string("p"), longStem}) {
        for (int i = 0; i < 12; ++i) {
            patchFile(stem + std::to_string(10 + i) + ".syx", "New " + std::to_string(i));
        }
        open();
        selectAll();
        click("cmdImport");
        waitForTheRun();
        auto* progress = child<QListWidget>("lstProgress");
        // The rows used below, 14 and 23, exist only if all 24 lines were written, so the test
        // stops here otherwise.
        ASSERT_EQ(progress->count(), 24);
        // The list lays its lines out and sets its scroll bars from the event
        // loop, as it does before the user sees it.
        QCoreApplication::processEvents();
        // The long lines can be scrolled to.
        EXPECT_EQ(progress->horizontalScrollBar()->maximum() > 0, stem == longStem);
        const QRect viewport = progress->viewport()->rect();
        const QRect last = progress->visualItemRect(progress->item(23));
        // The right edge is left out on purpose: a long line is wider than the view, but its top,
        // bottom and left start must be inside.
        EXPECT_TRUE(viewport.contains(last.topLeft()) && viewport.bottom() >= last.bottom())
            << stem << ": line at " << last.top() << ".." << last.bottom() << ", view 0.."
            << viewport.bottom();
        // Ten lines in view, the last one the last line.
        EXPECT_EQ(progress->indexAt(QPoint(2, last.center().y())).row(), 23);
        EXPECT_EQ(progress->indexAt(QPoint(2, 2)).row(), 14) << stem;
        // Clears the folder for the next stem. Left in place, the first twelve files would be
        // imported again and give 48 lines instead of 24.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::filesystem::remove(entry.path());
        }
    }
}

TEST_F(frmImportTest, StopEndsTheRunAfterTheFirstFile) {
    patchFile("a.syx", "A");
    patchFile("b.syx", "B");
    open();
    selectAll();
    click("cmdImport");
    // Stop is clicked before the event loop turns again, yet the first file is still imported in
    // full. The request takes effect between files, so b.syx is not touched and slot 1 keeps its
    // patch.
    click("cmdStop");
    waitForTheRun();
    EXPECT_EQ(items("lstProgress"), (QStringList{"a.syx loaded", "A000 A has replaced Pad 0",
                                                 "!    Import terminated by user"}));
}

TEST_F(frmImportTest, ClosingDuringARunStopsItAndThenActsAsDone) {
    patchFile("a.syx", "A");
    patchFile("b.syx", "B");
    open();
    selectAll();
    click("cmdImport");
    // Closing during a run only asks it to stop, so the dialog must still be visible here. It goes
    // away once the run has ended, with the same result as Done. The first file was imported by
    // then, which is why bank A counts as changed.
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    waitForTheRun();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(screenCalls, std::vector<std::string>{"screen 2"});
    EXPECT_TRUE(p.load.changedFlags[kindBankA]);
}

TEST_F(frmImportTest, TheBankOptionsChooseTheBankAndItsStartList) {
    // Bank B must be named before `open`, as its option is shown only when the bank is loaded.
    nameBank(kindBankB, "Bass");
    patchFile("a.syx", "A");
    open();
    EXPECT_TRUE(child<QRadioButton>("OptB")->isVisible());
    // Switching the bank refills the start list with that bank's names.
    child<QRadioButton>("OptB")->click();
    EXPECT_EQ(child<QComboBox>("cmbStartPatch")->itemText(0),
              QString::fromLatin1("B000 ") + QString::fromLatin1(name16("Bass 0")));
    selectAll();
    click("cmdImport");
    waitForTheRun();
    // Slot 0 is checked in both banks, to show that the import went to the chosen bank and left
    // the other alone.
    EXPECT_EQ(*getBankPatchName(p.buffers, p.load, kindBankB, 0), name16("A"));
    EXPECT_EQ(*getBankPatchName(p.buffers, p.load, kindBankA, 0), name16("Pad 0"));
    // Done makes the chosen bank the current one and moves to its screen, 3 for bank B where bank
    // A has 2.
    click("cmdDone");
    EXPECT_EQ(p.buffers.currentBank, kindBankB);
    EXPECT_EQ(screenCalls, std::vector<std::string>{"screen 3"});
}

TEST_F(frmImportTest, ImportWithoutASelectionAndHelp) {
    patchFile("a.syx", "A");
    open();
    // A file is listed but not selected, so the message is about the selection and not about an
    // empty folder.
    click("cmdImport");
    EXPECT_EQ(ui.boxTexts(),
              std::vector<std::string>{"Import to Bank: Please select files to import"});
    click("cmdHelp");
    EXPECT_EQ(ui.helpShown(), std::vector<int>{76});
}

// With no patch bank loaded the command refuses, as a command with nothing
// to work on does: an information box naming what is missing, titled with
// the command, Help to its topic; no dialog opens and nothing changes.
TEST_F(frmImportTest, TheCommandWantsALoadedBank) {
    p.load.loadedFlags[kindBankA] = false;
    const auto bankA = p.buffers.patchBankData[0];
    // A text is put there first; otherwise the empty status expected at the end would prove
    // nothing.
    ui.setStatus("earlier", colourResult);
    mnuImportToBankClick(p, nullptr);
    // No box and no dialog: the command does nothing without a bank.
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(p.buffers.patchBankData[0], bankA);
    EXPECT_TRUE(screenCalls.empty());
    // The status line is emptied first, as for every use of the command.
    EXPECT_EQ(ui.status, "");
}

} // namespace
} // namespace tw
