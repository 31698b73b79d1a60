// File > Print and Patch > Modulation Sources from the running main window.

#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"

#include "../../platform/widgets/ModalDriver.h"
#include "ScreensFixture.h"

#include <QLabel>
#include <QPushButton>

namespace tw {
namespace {

// Triggers the main window's print and modulation source commands and checks what the scripted UI
// recorded or which screen and frames result. Each test begins with the fixture's started-up
// window and cleared message boxes. Printed output is read back from ui.printed, which
// printedLines reduces to its text lines. A handler for a modal dialog has to be registered before
// the command that opens it, because that command returns only once the dialog closes.
struct PrintAndModSources : test::ScreensFixture {
    std::vector<std::string> printedLines() const {
        std::vector<std::string> out;
        for (const std::string& e : ui.printed) {
            // Searching back from position 0 matches a prefix only. Cutting 5 characters keeps the
            // margin: "line    Name" gives "   Name".
            if (e.rfind("line ", 0) == 0) {
                out.push_back(e.substr(5));
            }
        }
        return out;
    }
};

TEST_F(PrintAndModSources, PrintWithNoSubsectionRefusesAndWithOnePrintsItsRows) {
    ASSERT_TRUE(action("mnuPrint")->isEnabled());
    action("mnuPrint")->trigger();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "No current subsection to print");

    // Patch Common into the frame the frame mode gives, then print it.
    ui.clear();
    int sect = 0;
    int sub = 1;
    window->patchPage->frames->fraPatchHeaders(window->fnFrame(screenPatch), sect, sub);
    ui.answerPrinter(test::PrinterScript{});
    action("mnuPrint")->trigger();
    EXPECT_TRUE(ui.boxes().empty());
    const std::vector<std::string> lines = printedLines();
    const int f = program.editor.activeFrame;
    const ParamFrame* frame = window->patchPage->frames->frame(f);
    // Ten heading lines, indexes 0 to 9, precede the rows; a shorter printout stops here, before
    // 5, 7 and 8 are read.
    ASSERT_GE(lines.size(), 5u + 5);
    EXPECT_EQ(lines[5], "   " + loaded(kindPatch)->text().toStdString());
    EXPECT_EQ(lines[7], "   " + frame->title().toStdString());
    EXPECT_EQ(lines[8], "   " + frame->lblSubsect->text().toStdString());
    // The subsection's rows 17..30, one line each, after an empty line.
    EXPECT_EQ(lines.size(), 5u + 5 + 14);
    // Index 10 is the first row: a 3-space margin, then the 14-letter name padded to 20, 23
    // characters together.
    EXPECT_EQ(lines[10].substr(0, 23), "   Patch Category      ");
}

TEST_F(PrintAndModSources, TheDialogOpensFromTheMenuAndTheToolbarAndGoesToASource) {
    ASSERT_TRUE(action("mnuPatchModSources")->isEnabled());
    std::string title;
    test::whenModal([&](QWidget* modal) {
        title = modal->windowTitle().toStdString();
        modal->findChild<QPushButton*>(QStringLiteral("cmdDone"))->click();
    });
    action("mnuPatchModSources")->trigger();
    // Names are padded with spaces to 16 characters, hence the trim.
    EXPECT_EQ(title,
              "Modulation sources [" + loaded(kindPatch)->text().trimmed().toStdString() + "]");

    // From the multi screen, going to EG1's level source shows the patch
    // editor with EG1 in a frame.
    click(QStringLiteral("lblLoaded(4)"));
    // Without this, the later check for the patch screen could pass with no switch made.
    ASSERT_EQ(program.screen.currentScreen, screenMulti);
    program.settings.systemSettings.showSelectedModulators = false;
    test::whenModal([&](QWidget* modal) {
        test::click(modal->findChild<QLabel*>(QStringLiteral("lblSubsect(1)")));
    });
    window->tlbMainButtonClick("mod");
    EXPECT_EQ(program.screen.currentScreen, screenPatch);
    const auto& shown = program.editor.frameSubsect;
    // Subsection 2 is EG1; either frame will do.
    EXPECT_TRUE(shown[1] == 2 || shown[2] == 2);
}

TEST_F(PrintAndModSources, WithNoPatchTheDialogRefuses) {
    // Start-up leaves a patch loaded, so the flag is cleared by hand.
    program.load.loadedFlags[kindPatch] = false;
    action("mnuPatchModSources")->trigger();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Edit patch modulation sources");
}

} // namespace
} // namespace tw
