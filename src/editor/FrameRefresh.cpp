/*
 * Brings both parameter frames up to date after values change, first as a plan and then as calls
 * on the view. The refresh functions read the other frame from the view, take the active frame's
 * contents from the caller, and pass both to a shared planner. The run functions then carry out
 * the steps in order, rebuilding headers and rows or only refilling rows. The patch and multi
 * paths differ in their test for typed subsections, and only the patch path decides on the
 * envelope graph.
 */
#include "editor/FrameRefresh.h"

#include "editor/TypedSubsections.h"

namespace tw {

namespace {

FrameRefreshStep stepFor(int frame, const ShownSubsection& shown, bool typed, bool keepWindow) {
    FrameRefreshStep step;
    step.frame = frame;
    step.headersAnew = typed;
    step.subsect = shown.subsect;
    // The other frame keeps the rows it has scrolled to; the active frame shows
    // its subsection from the top, as after any change made through it.
    const bool window = keepWindow && shown.firstShown > 0;
    step.first = window ? shown.firstShown : shown.firstParam;
    step.last = window ? shown.lastShown : shown.lastParam;
    return step;
}

FrameRefreshPlan plan(int activeFrame, const ShownSubsection& active, const ShownSubsection& other,
                      ActiveRefresh how, bool (*typed)(int), bool envelope) {
    FrameRefreshPlan p;
    if (other.subsect > 0) {
        // A typed subsection in the other frame is always shown anew; the caller's choice in how
        // applies to the active frame only.
        p.steps.push_back(stepFor(otherFrameOf(activeFrame), other, typed(other.subsect), true));
    }
    if (active.subsect > 0) {
        const bool anew = how == ActiveRefresh::anewWhenTyped && typed(active.subsect);
        p.steps.push_back(stepFor(activeFrame, active, anew, false));
        // Stays unset when the active frame is empty, and runPatchRefresh then leaves the envelope
        // view alone.
        if (envelope) {
            p.envelopeFrame = activeFrame;
            p.envelopeSubsect = active.subsect;
        }
    }
    return p;
}

bool typedPatch(int s) {
    return isTypedPatchSubsect(s);
}
bool typedMulti(int s) {
    return isTypedMultiSubsect(s);
}

} // namespace

FrameRefreshPlan planPatchRefresh(int activeFrame, const ShownSubsection& active,
                                  const ShownSubsection& other, ActiveRefresh how) {
    return plan(activeFrame, active, other, how, typedPatch, true);
}

FrameRefreshPlan planMultiRefresh(int activeFrame, const ShownSubsection& active,
                                  const ShownSubsection& other, ActiveRefresh how) {
    return plan(activeFrame, active, other, how, typedMulti, false);
}

void runPatchRefresh(EditorView& view, const FrameRefreshPlan& plan) {
    for (const FrameRefreshStep& s : plan.steps) {
        if (s.headersAnew) {
            // The view works out the rows itself here, so the step's first and last are not used.
            // Section 0 goes with an explicit subsection.
            view.fraPatchHeaders(s.frame, 0, s.subsect);
        } else {
            view.fillPatchParamRows(s.frame, s.first, s.last);
        }
    }
    // Runs after both frames have been refreshed, so the choice between graph and frame comes
    // last.
    if (plan.envelopeFrame > 0) {
        view.updateEnvelopeView(plan.envelopeFrame, plan.envelopeSubsect);
    }
}

void runMultiRefresh(EditorView& view, const FrameRefreshPlan& plan) {
    for (const FrameRefreshStep& s : plan.steps) {
        if (s.headersAnew) {
            view.fraMultiHeaders(s.frame, 0, s.subsect);
        } else {
            view.fillMultiParamRows(s.frame, s.first, s.last);
        }
    }
}

void refreshPatchFrames(EditorView& view, const ShownSubsection& active, ActiveRefresh how) {
    const int f = view.activeFrame();
    // The active contents come from the caller and are not read again, so they must describe the
    // frame that activeFrame returns now.
    runPatchRefresh(view, planPatchRefresh(f, active, view.patchFrame(otherFrameOf(f)), how));
}

void refreshMultiFrames(EditorView& view, const ShownSubsection& active, ActiveRefresh how) {
    const int f = view.activeFrame();
    runMultiRefresh(view, planMultiRefresh(f, active, view.multiFrame(otherFrameOf(f)), how));
}

} // namespace tw
