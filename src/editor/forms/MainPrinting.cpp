// The main window's printout and modulation sources commands: what the
// printout reads of the screens, and what the modulation sources dialog asks
// of the patch editor.

#include "editor/ArpSteps.h"
#include "editor/forms/ClickLabel.h"
#include "editor/forms/MultiPage.h"
#include "editor/forms/ParamFrame.h"
#include "editor/forms/PatchPage.h"
#include "editor/forms/frmMain.h"
#include "program/Program.h"
#include "tools/Printing.h"
#include "tools/forms/frmMod.h"

#include <QAction>
#include <QLabel>

namespace tw {

namespace {

// Gives one byte for each Latin-1 character, so the text comes out in the same one-byte form that
// latin1() reads in MainScreens.cpp. A character outside Latin-1 does not survive the conversion.
std::string bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// The screens as a printout reads them, at the moment of the command.
class MainWindowScreens : public PrintedScreens {
public:
    MainWindowScreens(frmMain& w, Program& p) : w_(w), p_(p) {}

    std::string loadedCaption(int kind) const override {
        // The kind is used as an index without a range test, so callers must pass a valid slot.
        // buildLoadedLabels fills slots 1 to 5, and a null slot prints as an empty caption.
        const ClickLabel* label = w_.lblLoaded[static_cast<std::size_t>(kind)];
        return label != nullptr ? bytes(label->text()) : std::string();
    }

    PrintedFrame activeFrame(bool multi) const override {
        const EditorState& e = p_.editor;
        const int f = e.activeFrame;
        const std::size_t i = static_cast<std::size_t>(f);
        PrintedFrame out;
        out.subsect = multi ? e.multiFrameSubsect[i] : e.frameSubsect[i];
        out.firstParam = multi ? e.multiFrameFirstParam[i] : e.frameFirstParam[i];
        out.lastParam = multi ? e.multiFrameLastParam[i] : e.frameLastParam[i];
        ParamFrames* frames = multi ? w_.multiPage->frames : w_.patchPage->frames;
        // When the page has no such frame, both captions stay empty while the subsection and
        // parameter numbers above are still returned.
        if (ParamFrame* frame = frames != nullptr ? frames->frame(f) : nullptr) {
            out.frameCaption = bytes(frame->title());
            out.subsectCaption = bytes(frame->lblSubsect->text());
        }
        return out;
    }

    int arpRowParam(int row) const override {
        // Once the arpeggio screen is built its own row table is used. Before that the rows are
        // worked out from the current step number, so a printout does not need the screen to have
        // been opened. Rows count from 1, and a row outside 1..arpRowCount gives parameter 0.
        const auto rows = p_.arpEditor.arpScreenBuilt ? p_.arpEditor.arpRowParam
                                                      : arpRowParams(p_.values.arpStepNum);
        return row >= 1 && row <= arpRowCount ? rows[static_cast<std::size_t>(row)] : 0;
    }

    // The step box shows the step the editor works on.
    std::string stepNumText() const override { return std::to_string(p_.values.arpStepNum); }

private:
    // Held by reference: the window and the program must outlive this object, which printCurrent
    // keeps on its stack for a single call.
    frmMain& w_;
    Program& p_;
};

} // namespace

void frmMain::wirePrintAndModSources() {
    mnuPrint->setEnabled(true);
    connect(mnuPrint, &QAction::triggered, this, [this] { printCurrent(); });
    mnuPatchModSources->setEnabled(true);
    connect(mnuPatchModSources, &QAction::triggered, this, [this] { mnuPatchModSourcesClick(); });
}

void frmMain::printCurrent() {
    const MainWindowScreens screens(*this, program_);
    program_.printing.printCurrent(screens);
}

void frmMain::mnuPatchModSourcesClick() {
    ModSourcesHooks hooks;
    hooks.patchCaption = [this] { return bytes(lblLoaded[kindPatch]->text()); };
    hooks.refreshPatchDisplay = [this] { fraPatchDisplayRefresh(); };
    hooks.showSubsection = [this](int subsect) {
        // From another screen the patch screen is set up first, so that the subsection chosen in
        // the dialog lands in frames that are in view. On the patch screen itself this is skipped
        // and the other frame is not redrawn.
        if (program_.screen.currentScreen != screenPatch) {
            showLabelHighlight(kindPatch);
            setUpSendMenu(kindPatch);
            setUpScreen(screenPatch);
        }
        // fnFrame has to come before the headers call: it may first move a subsection into frame
        // 2, and the frame it returns is the one filled next.
        const int f = fnFrame(screenPatch);
        int sect = 0;
        int sub = subsect;
        patchPage->frames->fraPatchHeaders(f, sect, sub);
    };
    openModSources(program_.tables, program_.values, program_.load.loadedFlags[kindPatch],
                   program_.settings.systemSettings.showSelectedModulators, program_.ui,
                   std::move(hooks), this);
}

} // namespace tw
