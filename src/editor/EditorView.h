#pragma once
// What the editor's commands (navigation, the Subsection menu, Copy and Paste
// Special) need of the main window's editor screens: which screen and frame
// work, what each parameter frame shows, and the window's own ways of showing
// a subsection again. The main window implements it over its frames; tests
// fake it.

#include <string>

namespace tw {

// The keys held during a mouse or key event, as a sum of these.
constexpr int shiftKeyMask = 1;
constexpr int ctrlKeyMask = 2;
constexpr int altKeyMask = 4;

// Rows 1..16 of a patch or multiset hold its name; no frame shows them.
constexpr int itemNameRows = 16;

// The subsection a parameter frame shows: its position in the subsection table
// (0 = none), its parameter rows, and the rows in the frame's fifteen-row
// window.
struct ShownSubsection {
    int subsect = 0;
    int firstParam = 0;
    int lastParam = 0;
    int firstShown = 0;
    int lastShown = 0;
};

class EditorView {
public:
    virtual ~EditorView() = default;

    // The screen shown (ScreenCode) and the frame that works (1 or 2).
    virtual int currentScreen() const = 0;
    virtual int activeFrame() const = 0;
    // What frame 1 or 2 of the patch editor or of the multi screen shows now.
    virtual ShownSubsection patchFrame(int frame) const = 0;
    virtual ShownSubsection multiFrame(int frame) const = 0;
    // The caption of a patch frame's subsection label (lblSubsect).
    virtual std::string subsectCaption(int frame) const = 0;

    // The frame for the next subsection, after making room for it as the frame
    // mode requires (1 patch editor, 4 multi screen).
    virtual int fnFrame(int whichMode) = 0;
    // Rebuilds the screen from the current values, and its Send menu.
    virtual void setUpScreen(int screen) = 0;
    virtual void setUpSendMenu(int kind) = 0;
    // The single multiset was changed on the multi screen: it becomes what
    // the screen works on, so the highlight, Send's caption and what Send and
    // Save take are that item and not a multi bank.
    virtual void chooseSingleMultiset() = 0;
    // Shows a subsection (or a section's default one) in a frame, captions and
    // rows anew; the rows of a type-dependent subsection follow the type.
    virtual void fraPatchHeaders(int frame, int sect, int subsect) = 0;
    virtual void fraMultiHeaders(int frame, int sect, int subsect) = 0;
    // Fills a frame's rows with parameters first..last, headers unchanged.
    virtual void fillPatchParamRows(int frame, int first, int last) = 0;
    virtual void fillMultiParamRows(int frame, int first, int last) = 0;
    // Decides whether the envelope graph stands beside the frame.
    virtual void updateEnvelopeView(int frame, int subsect) = 0;
};

} // namespace tw
