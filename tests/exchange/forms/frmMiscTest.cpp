/*
 * Checks the dialog that offers a large dump for saving, sending or loading into the editor. Most
 * tests place a made-up dump in the program's heldDump and then open the dialog, which reads its
 * kind from there; the last one arrives by opening a file instead. The dump's origin decides
 * whether the main button saves or sends. Modal runs block the test, so the clicks and the
 * scripted answers have to be prepared before the dialog is opened.
 */
#include "exchange/forms/frmMisc.h"

#include "editor/forms/frmMain.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/qt/QtUserStore.h"
#include "program/Program.h"
#include "startup/StoredPaths.h"

#include "../../platform/widgets/ModalDriver.h"
#include "ScriptedUi.h"
#include "TempDir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tw {
namespace {

using Bytes8 = std::vector<std::uint8_t>;

// A dump of the given length: F0, header bytes, data bytes below 80h, F7.
Bytes8 dumpOf(std::size_t length, std::uint8_t byte6 = 0) {
    // The length must leave room for the six leading bytes and the closing F7. The filler 15h
    // stays below 80h and has bits 0, 2 and 4 set, which the extract test uses to see the high
    // bits restored.
    Bytes8 dump(length, 0x15);
    dump[0] = 0xF0;
    dump[1] = 0x42;
    dump[2] = 0x30;
    dump[3] = 0x46;
    // Three of the lengths have a function byte of their own. The others used here, 966 and 483,
    // share 51h.
    dump[4] = length == 7617 ? 0x4D : length == 168531 ? 0x4C : length == 182939 ? 0x50 : 0x51;
    // Tells the two dumps of 483 bytes apart: 1 gives "MIDI" and 0 gives "Global". It is the sixth
    // byte, at index 5.
    dump[5] = byte6;
    dump.back() = 0xF7;
    return dump;
}

struct LargeDumpDialogTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    Program program{ui, folders, std::make_unique<QtUserStore>(dir / "store.ini")};

    // Data, length and origin are separate fields and have to be set together, before a dialog is
    // made, so that they describe the same dump.
    void hold(const Bytes8& dump, int origin) {
        program.heldDump.miscDump = dump;
        program.heldDump.miscDumpLength = static_cast<std::int32_t>(dump.size());
        program.heldDump.miscOrigin = origin;
    }
    template <class T> static T* find(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // The boxes are named by part number, so part 1 is "chkType(1)", the box for Bank B.
    static QCheckBox* box(QWidget* w, int part) {
        return find<QCheckBox>(w, ("chkType(" + std::to_string(part) + ")").c_str());
    }
    static void click(QWidget* w, const char* name) {
        if (auto* b = find<QPushButton>(w, name)) {
            b->click();
        }
    }
};

TEST_F(LargeDumpDialogTest, SetUpShowsTheKindAndTheBanksItHolds) {
    struct Case {
        Bytes8 dump;
        int origin;
        const char* caption;
        bool frame;
        std::array<bool, largeDumpPartCount> boxes;
        const char* saveSend;
    };
    // The kinds cover the frame with five, two and no boxes in use. An empty list of boxes means
    // all false: for the global and MIDI dumps the boxes themselves are hidden as well as the
    // frame around them.
    const std::vector<Case> cases{
        {dumpOf(182939),
         miscFromFile,
         "All Data",
         true,
         {true, true, true, true, true},
         "Send All Data to Z1"},
        {dumpOf(168531),
         miscReceived,
         "All Program",
         true,
         {true, true, false, false, false},
         "Save All Program"},
        {dumpOf(7617),
         miscFromFile,
         "All Multi",
         true,
         {false, false, true, true, false},
         "Send All Multi to Z1"},
        {dumpOf(966), miscReceived, "Global and MIDI", false, {}, "Save Global and MIDI"},
        {dumpOf(483, 1), miscReceived, "MIDI", false, {}, "Save MIDI"},
        {dumpOf(483, 0), miscFromFile, "Global", false, {}, "Send Global to Z1"},
    };
    const char* captions[] = {"Bank A", "Bank B", "Multibank A", "Multibank B", "Pattern bank"};
    for (const Case& c : cases) {
        hold(c.dump, c.origin);
        frmMisc dialog(program);
        dialog.doSetup();
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
        // The dialog is set up but not shown, so isHidden is used: it gives the state set on the
        // control and doesn't depend on its window.
        EXPECT_EQ(!find<QGroupBox>(&dialog, "fraExtract")->isHidden(), c.frame) << c.caption;
        for (int part = 0; part < largeDumpPartCount; ++part) {
            QCheckBox* b = box(&dialog, part);
            EXPECT_EQ(!b->isHidden(), c.boxes[static_cast<std::size_t>(part)]) << c.caption;
            EXPECT_EQ(b->text(), QString::fromLatin1(captions[part]));
            EXPECT_FALSE(b->isChecked());
        }
        EXPECT_EQ(find<QPushButton>(&dialog, "cmdSaveSend")->text(),
                  QString::fromLatin1(c.saveSend));
        EXPECT_EQ(find<QPushButton>(&dialog, "cmdLoad")->text(),
                  QStringLiteral("Extract and Load Selected"));
        EXPECT_EQ(find<QGroupBox>(&dialog, "fraExtract")->title(),
                  QStringLiteral("Load into Editor"));
    }
}

TEST_F(LargeDumpDialogTest, ExtractLoadsTheTickedBankAndTheDialogStays) {
    hold(dumpOf(168531), miscReceived);
    test::whenModal([&](QWidget* modal) {
        // Only part 1 is ticked, so Bank A must stay unloaded although the dump holds both banks.
        box(modal, 1)->setChecked(true);
        click(modal, "cmdLoad");
        EXPECT_TRUE(modal->isVisible());
        click(modal, "cmdDone");
    });
    frmMisc::showLargeDump(program, nullptr);
    EXPECT_TRUE(program.load.loadedFlags[kindBankB]);
    EXPECT_FALSE(program.load.loadedFlags[kindBankA]);
    EXPECT_EQ(program.buffers.currentBank, kindBankB);
    // Every byte 15h: each leading byte 15h sets bit 7 of the first, third and
    // fifth byte of its group. Bank B begins at data position 73729, the fifth
    // byte of a group (73728 = 7 x 10532 + 4).
    EXPECT_EQ(program.buffers.patchBankData[1][1], 0x95);
    // Index 1 is the fifth byte of its group and gets bit 7, 15h + 80h = 95h. Indexes 2 and 3 are
    // the sixth and seventh, whose bits are clear, and index 4 begins the next group, where the
    // bit is set again.
    EXPECT_EQ(program.buffers.patchBankData[1][2], 0x15);
    EXPECT_EQ(program.buffers.patchBankData[1][3], 0x15);
    EXPECT_EQ(program.buffers.patchBankData[1][4], 0x95);
}

TEST_F(LargeDumpDialogTest, SaveOfAReceivedDumpClosesTheDialogEvenWhenCancelled) {
    hold(dumpOf(483, 1), miscReceived);
    // No file name stands for a cancelled file dialog. Nothing clicks Done here, so showLargeDump
    // returns only if the save button closes the dialog by itself.
    ui.answerFile(std::nullopt);
    test::whenModal([&](QWidget* modal) { click(modal, "cmdSaveSend"); });
    frmMisc::showLargeDump(program, nullptr);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.back().file.title, "Save MIDI (sent from Z1)");
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(LargeDumpDialogTest, SaveWritesTheDumpAndCloses) {
    const Bytes8 dump = dumpOf(966);
    hold(dump, miscReceived);
    const auto target = dir / "both.syx";
    ui.answerFile(target);
    test::whenModal([&](QWidget* modal) { click(modal, "cmdSaveSend"); });
    frmMisc::showLargeDump(program, nullptr);
    // The file must hold the whole dump, F0 and F7 included. A file that can't be read counts as
    // empty and fails the comparison.
    EXPECT_EQ(readFileBytes(target).value_or(Bytes8{}), dump);
}

TEST_F(LargeDumpDialogTest, RefusedSendLeavesTheDialogOpenConfirmedSendClosesIt) {
    hold(dumpOf(7617), miscFromFile);
    // The answers are used in order: No for the first click, which leaves the dialog open and the
    // status empty, and Yes for the second, which closes it.
    ui.answer(resultNo);
    ui.answer(resultYes);
    test::whenModal([&](QWidget* modal) {
        click(modal, "cmdSaveSend");
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(ui.status, "");
        click(modal, "cmdSaveSend");
    });
    frmMisc::showLargeDump(program, nullptr);
    EXPECT_EQ(ui.boxes().size(), 2u);
    // The fixture attaches no MIDI backend, so the send is judged by its status text and not by
    // bytes received.
    EXPECT_EQ(ui.status, "Sending All Multi (loaded from file)");
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(LargeDumpDialogTest, HelpShowsItsTopicAndDoneCloses) {
    hold(dumpOf(182939), miscReceived);
    test::whenModal([&](QWidget* modal) {
        click(modal, "cmdHelp");
        EXPECT_TRUE(modal->isVisible());
        click(modal, "cmdDone");
    });
    frmMisc::showLargeDump(program, nullptr);
    EXPECT_EQ(ui.helpShown(), std::vector<int>{66});
    // Done loads nothing by itself, even though this dump holds all five parts.
    EXPECT_FALSE(program.load.loadedFlags[kindBankA]);
}

TEST_F(LargeDumpDialogTest, OpeningALargeDumpFileShowsTheDialog) {
    frmMain w(program);
    const auto file = dir / "multis.syx";
    const Bytes8 dump = dumpOf(7617);
    ASSERT_TRUE(writeFileAtomic(file, std::span<const std::uint8_t>(dump)));
    ui.answerFile(file);
    QString caption;
    QString saveSend;
    // The texts are copied out while the dialog is open and compared after mnuOpen has returned.
    // The dump isn't held by the test, so the "Send" caption shows that the opener marked it as
    // coming from a file.
    test::whenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        saveSend = find<QPushButton>(modal, "cmdSaveSend")->text();
        click(modal, "cmdDone");
    });
    program.fileOpener.mnuOpen();
    EXPECT_EQ(caption, QStringLiteral("All Multi"));
    EXPECT_EQ(saveSend, QStringLiteral("Send All Multi to Z1"));
}

} // namespace
} // namespace tw
