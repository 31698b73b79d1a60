// The real program under a virtual X server, driven by real X input (XTEST):
// a click arrives as the server delivers it, a modal box takes the mouse
// from the window under it, a menu opens from its access key. Each path ends
// in what the program wrote to disk or shows on the screen, checked against
// values worked out here from the parameter tables and the layout.

#include "EndToEndFixture.h"
#include "SysExFiles.h"

namespace tw::e2e {
namespace {

// Patch Common, row "Unison Detune": bits 184 to 191 of the patch image,
// that is the whole of byte 184 / 8 = 23; the frame shows Patch Common from
// row 17 ("Patch Category") on, so it stands in the frame's row 27 - 17.
constexpr int unisonDetuneByte = 184 / 8;
constexpr int unisonDetuneFrameRow = 27 - 17;
// The arpeggiator pattern: row r is byte r; "Pattern Length" is row 30.
constexpr int patternLengthByte = 30;

TEST_F(EndToEnd, APatchTakenFromABankKeepsATypedValueAndItsNameWhenSaved) {
    const std::string name = "Third of the set";
    std::vector<std::uint8_t> bank = patchBankImage([&](int n, PatchBytes& patch) {
        patch.setName(n == 3 ? name : "Bank patch " + std::to_string(n));
        patch.at(unisonDetuneByte) = static_cast<std::uint8_t>(n); // 3 in the one taken
    });
    const auto bankFile = dir / "bank-a.syx";
    writeFile(bankFile, bankDumpFile(bank, 0x10));

    openFile(bankFile);
    ASSERT_TRUE(waitForColour(bankCellPoint(3), olive)) << "the bank's patches are not shown\n"
                                                        << windowsNow();

    // Right click on patch 3: the first context menu; Put in Patch Editor is
    // its first enabled item with nothing selected.
    const Point cell = bankCellPoint(3);
    x.click(cell.x, cell.y, 3);
    ASSERT_TRUE(waitForOtherWindows(1)) << "no context menu\n" << windowsNow();
    x.key("Down Return");
    ASSERT_TRUE(waitForOtherWindows(0)) << windowsNow();

    showGroupPanel();
    const Point common = groupLabelPoint(0);
    x.click(common.x, common.y);
    const Point box = valueBoxPoint(unisonDetuneFrameRow);
    ASSERT_TRUE(waitForColour(box, white)) << "Patch Common is not shown\n" << windowsNow();
    x.click(box.x, box.y);
    x.key("ctrl+a");
    x.type(QStringLiteral("57"));

    const auto saved = dir / "saved patch.syx";
    const std::vector<std::uint8_t> bytes = saveAs("Save Patch", saved, 666);
    ASSERT_EQ(bytes.size(), 666u);
    const std::vector<std::uint8_t> header{0xF0, 0x42, 0x30, 0x46, 0x40, 0x01};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(bytes.back(), 0xF7);
    const std::vector<std::uint8_t> image = unpackSevenBit(bytes, header.size(), 576);
    EXPECT_EQ(image[unisonDetuneByte - 1], 57);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 16), (name + "    ").substr(0, 16));
}

TEST_F(EndToEnd, APressOnAReservedRowsUpArrowGivesOneBoxAndNothingAfterIt) {
    // Amp EG is the third subsection of the Amplitude group (subsections 32
    // to 35); its first row is "reserved", which the editor refuses to change.
    showGroupPanel();
    const Point amplitude = groupLabelPoint(6);
    x.click(amplitude.x, amplitude.y);
    ASSERT_TRUE(waitForColour(valueBoxPoint(0), white)) << windowsNow();
    // Two single clicks on the stepper, apart by more than a double click's
    // distance so that neither is taken for a double click.
    const Geometry up = subsectionStepperUp();
    x.click(up.x + 5, up.y + up.height / 2);
    x.click(up.x + up.width - 6, up.y + up.height / 2);

    const Geometry arrows = upDownGeometry(0);
    x.press(arrows.x + arrows.width / 2, arrows.y + arrows.height / 4);
    ASSERT_TRUE(waitUntil([&] { return !boxes().empty(); })) << "no box for the reserved row\n"
                                                             << windowsNow();
    x.release();
    // Nothing more may come by itself: look for a while.
    QThread::msleep(3000);
    ASSERT_EQ(boxes().size(), 1u) << windowsNow();
    const Window box = boxes().front();

    x.focus(box.id);
    x.key("Return");
    EXPECT_TRUE(waitForOtherWindows(0, std::chrono::seconds(10))) << windowsNow();
    QThread::msleep(3000);
    const std::size_t left = others().size();
    EXPECT_EQ(left, 0u) << left << " windows left besides the main window\n" << windowsNow();
}

TEST_F(EndToEnd, ADoubleClickOnDeleteShortensThePatternByOneAndUndoRestoresIt) {
    const auto patternFile = dir / "pattern.syx";
    writeFile(patternFile, patternDumpFile(patternImage(20)));
    openFile(patternFile);
    const Point del = stepCommandPoint(StepCommand::Delete);
    ASSERT_TRUE(waitForColour(del, navy)) << "the arpeggiator screen is not shown\n"
                                          << windowsNow();

    x.doubleClick(del.x, del.y);
    const std::vector<std::uint8_t> afterDelete =
        saveAs("Save (Single) Arp Pattern", dir / "after delete.syx", 300);
    ASSERT_EQ(afterDelete.size(), 300u);
    EXPECT_EQ(unpackSevenBit(afterDelete, 6, 256)[patternLengthByte - 1], 19)
        << "Pattern Length after one double click on DEL";

    const std::optional<Point> undo = findUndo();
    ASSERT_TRUE(undo) << "UNDO is not shown under the grid";
    x.click(undo->x, undo->y);
    const std::vector<std::uint8_t> afterUndo =
        saveAs("Save (Single) Arp Pattern", dir / "after undo.syx", 300);
    ASSERT_EQ(afterUndo.size(), 300u);
    EXPECT_EQ(unpackSevenBit(afterUndo, 6, 256)[patternLengthByte - 1], 20)
        << "Pattern Length after UNDO";
}

TEST_F(EndToEnd, AltEOpensTheEditMenu) {
    // The menus in menu bar order: File, Edit, Receive, Send. Each one's popup
    // opens under its own title, so a popup's place tells which menu it is.
    std::vector<Geometry> popups;
    x.focus(mainWindow);
    x.key("alt+f");
    ASSERT_TRUE(waitForOtherWindows(1)) << "Alt+F opened no menu\n" << windowsNow();
    QString last = others().front().id;
    popups.push_back(x.geometry(last));
    for (int step = 1; step <= 3; ++step) {
        x.key("Right");
        ASSERT_TRUE(waitUntil([&] {
            const auto w = others();
            return w.size() == 1 && w.front().id != last;
        })) << windowsNow();
        last = others().front().id;
        popups.push_back(x.geometry(last));
    }
    x.key("Escape Escape");
    ASSERT_TRUE(waitForOtherWindows(0)) << windowsNow();
    const Geometry edit = popups[1];
    const Geometry send = popups[3];
    ASSERT_NE(edit.x, send.x);

    x.focus(mainWindow);
    x.key("alt+e");
    ASSERT_TRUE(waitForOtherWindows(1)) << "Alt+E opened no menu\n" << windowsNow();
    const Geometry opened = x.geometry(others().front().id);
    EXPECT_EQ(opened.x, edit.x) << "Alt+E opened the menu at x " << opened.x << "; Edit's is at "
                                << edit.x << ", Send's at " << send.x;
    EXPECT_EQ(opened.width, edit.width);
    EXPECT_EQ(opened.height, edit.height);
    x.key("Escape Escape");
}

} // namespace
} // namespace tw::e2e
