#pragma once
// Showing both parameter frames again after values changed under them. A
// subsection operation, Tidy up or a paste changes values the other frame may
// show too: intensities are cleared anywhere, a restored type changes which
// rows a setting subsection has, and one subsection can stand in both frames.
// So the other frame is refreshed as well (anew, captions and rows, when its
// rows follow a type), before the active one, so that the envelope graph beside
// the active frame is decided last.

#include "editor/EditorView.h"

#include <vector>

namespace tw {

struct FrameRefreshStep {
    int frame = 0;
    // Captions and rows anew (the subsection's rows follow a type); otherwise
    // the rows first..last are filled again.
    bool headersAnew = false;
    int subsect = 0;
    int first = 0;
    int last = 0;

    bool operator==(const FrameRefreshStep&) const = default;
};

struct FrameRefreshPlan {
    std::vector<FrameRefreshStep> steps;
    // The frame whose envelope graph is decided at the end; 0 for none (the
    // multi screen, or an active frame that shows nothing).
    int envelopeFrame = 0;
    int envelopeSubsect = 0;
};

// How the active frame is shown again: a subsection operation may have
// changed its type, so it shows a typed subsection anew; a paste never writes
// a type parameter into a typed subsection's rows, so it fills the rows.
enum class ActiveRefresh { anewWhenTyped, rows };

// The plan after values changed: `active` is what the active frame shows, its
// first and last parameter as the change left them; the other frame keeps its
// window of rows. Frames that show nothing are left alone.
FrameRefreshPlan planPatchRefresh(int activeFrame, const ShownSubsection& active,
                                  const ShownSubsection& other,
                                  ActiveRefresh how = ActiveRefresh::anewWhenTyped);
FrameRefreshPlan planMultiRefresh(int activeFrame, const ShownSubsection& active,
                                  const ShownSubsection& other,
                                  ActiveRefresh how = ActiveRefresh::anewWhenTyped);

// Carries the plan out on the patch editor's or the multi screen's frames.
void runPatchRefresh(EditorView& view, const FrameRefreshPlan& plan);
void runMultiRefresh(EditorView& view, const FrameRefreshPlan& plan);

// Plans and runs the refresh of both frames of the screen, the active frame
// showing `active`.
void refreshPatchFrames(EditorView& view, const ShownSubsection& active,
                        ActiveRefresh how = ActiveRefresh::anewWhenTyped);
void refreshMultiFrames(EditorView& view, const ShownSubsection& active,
                        ActiveRefresh how = ActiveRefresh::anewWhenTyped);

constexpr int otherFrameOf(int frame) {
    return frame == 1 ? 2 : 1;
}

} // namespace tw
