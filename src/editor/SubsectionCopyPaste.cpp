/*
 * Copies the active frame's rows into a buffer and later writes them into a frame whose subsection
 * accepts them. The copy stores the values with a source number, which says patch or multi by its
 * size and, for a typed subsection, names the type section instead of the subsection. The paste
 * turns that number back, asks the fit functions about the target, converts values on a working
 * copy if needed, and hands them to one template that serves both value sets. Nothing is written
 * to the current values until the origin, fit, size and range checks have passed.
 */
#include "editor/SubsectionCopyPaste.h"

#include "editor/FrameRefresh.h"
#include "editor/TypedSubsections.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Ui.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tw {

namespace {

// One kind of subsection: its members (0 = unused place) fit one another.
using Members = std::array<int, 6>;
struct PasteKind {
    // Shorter lists in the tables below leave the remaining places at 0 through aggregate
    // initialisation.
    Members members;
    const char* name;
};

// Subsections 13, 16, 38 and 40 are in no list because patchPartner and the type sections decide
// their fit. The Amp EG is a kind of its own, so the table alone refuses a paste between it and an
// EG; patchPasteFit then allows that pair with a conversion.
const PasteKind patchKinds[] = {
    {{1}, "Patch Common"},
    {{2, 3, 4, 5}, "EG"},
    {{6, 7, 8, 9}, "LFO"},
    {{10}, "OSC Common"},
    {{11, 14}, "OSC Type"},
    {{12, 15}, "OSC Pitch"},
    {{17}, "Sub OSC"},
    {{18}, "Noise Generator"},
    {{20, 21, 22, 23, 25}, "Mixer Output"},
    {{26}, "Mixer SW"},
    {{27}, "Filter Routing"},
    {{28, 30}, "Filter"},
    {{29, 31}, "Filter B"},
    {{32, 33}, "Amp"},
    {{34}, "Amp EG"},
    {{35}, "Output"},
    {{36}, "FX"},
    {{37, 39}, "FX Type"},
    {{41}, "Master FX Type"},
    {{43}, "2 Band EQ"},
    {{44}, "Controller"},
    {{45}, "Link Arpeggio"},
    {{46, 47, 48, 49, 50}, "PE Knob"},
};

// Subsections 3 and 5 are absent because multiPartner covers them. From 11 to 22 the two kinds
// alternate, so a copy from 11 fits 13 but not 12.
const PasteKind multiKinds[] = {
    {{1}, "Multi Common"},
    {{2, 4}, "FX Type"},
    {{6}, "Master FX Type"},
    {{8}, "Multi 2 Band EQ"},
    {{9}, "Multi Controller"},
    {{10}, "Multi Link Arpeggio"},
    {{11, 13, 15, 17, 19, 21}, "Pitch-Mix-Zone"},
    {{12, 14, 16, 18, 20, 22}, "MIDI"},
};

constexpr int ampEg = 34;

// Must name the same subsections as the "EG" list in patchKinds: the list lets EGs be pasted into
// one another unchanged, this test opens the conversion to and from the Amp EG.
bool isEg(int s) {
    return s >= 2 && s <= 5;
}

// The test v > 0 is needed because unused places hold 0; without it, 0 would be found in the first
// list that has a free place.
bool contains(const Members& list, int v) {
    return v > 0 && std::find(list.begin(), list.end(), v) != list.end();
}

// The result points into one of the constant tables. A number in no list, such as patch subsection
// 19, gives nullptr, which fitFor turns into a refusal.
const PasteKind* kindOf(std::span<const PasteKind> kinds, int s) {
    for (const PasteKind& k : kinds) {
        if (contains(k.members, s)) {
            return &k;
        }
    }
    return nullptr;
}

template <class Row, std::size_t N>
std::string nameAt(const std::array<Row, N>& rows, int position) {
    // Positions count from 1, so index 0 is refused like one past the end, and the refusal box
    // then shows an empty name.
    if (position < 1 || position >= static_cast<int>(N)) {
        return {};
    }
    return rows[static_cast<std::size_t>(position)].Name;
}

// The typed subsection that holds the same types as s in the other oscillator
// or effect, with the distance between their type sections; 0 for none.
struct Partner {
    int subsect = 0;
    int offset = 0;
};
// The offsets of a pair are equal with opposite signs, so a copy can go either way. They are added
// to the target's section to find the source that would match it.
Partner patchPartner(int s) {
    switch (s) {
    case 13:
        return {16, 31};
    case 16:
        return {13, -31};
    case 38:
        return {40, 27};
    case 40:
        return {38, -27};
    default:
        return {};
    }
}
Partner multiPartner(int s) {
    switch (s) {
    case 3:
        return {5, 18};
    case 5:
        return {3, -18};
    default:
        return {};
    }
}

// A typed source fits a typed target when it is the target's type section e,
// or the same type in the partner: e + offset, which must be one of the
// partner's own type sections (OSC1 types 9 to 12 have no OSC2 twin, and
// e + 31 there would be an FX2 type section).
struct TypedTarget {
    int e = 0; // the target's type section under the type selected now
    Partner partner;
    int partnerBase = 0;                   // where the partner's type sections begin
    const ParamDef* partnerType = nullptr; // the partner's type parameter
};

// As an example with the multi pair, if target 5 has type section 40, it accepts source 40, and
// also 40 - 18 = 22 provided 22 lies between the partner's base plus Min and base plus Max.
bool typedFits(int source, const TypedTarget& t) {
    if (source == t.e) {
        return true;
    }
    if (t.partner.subsect == 0 || t.partnerType == nullptr || source != t.e + t.partner.offset) {
        return false;
    }
    return source >= t.partnerBase + t.partnerType->Min &&
           source <= t.partnerBase + t.partnerType->Max;
}

} // namespace

namespace {

// The fit by one editor's tables. A plain source never fits a typed target
// (named by its subsection) and a typed source never a plain one (named by
// its type section); typed ones fit by their sections, plain ones by kind.
template <class Subs, class Sects>
PasteFit fitFor(const Subs& subsections, const Sects& sections, std::span<const PasteKind> kinds,
                int source, bool sourceTyped, int target, bool targetTyped,
                const TypedTarget& typed) {
    PasteFit fit;
    if (sourceTyped != targetTyped) {
        // The source number means a section when typed and a subsection when plain, so the name
        // has to come from the matching table.
        fit.name = sourceTyped ? nameAt(sections, source) : nameAt(subsections, source);
        return fit;
    }
    if (targetTyped) {
        fit.fits = typedFits(source, typed);
        if (!fit.fits) {
            fit.name = nameAt(sections, source);
        }
        return fit;
    }
    // The kind is looked up from the source, so a refusal names what was copied and not what the
    // target would take.
    const PasteKind* kind = kindOf(kinds, source);
    if (kind == nullptr) {
        fit.name = nameAt(subsections, source);
        return fit;
    }
    fit.fits = contains(kind->members, target);
    if (!fit.fits) {
        fit.name = kind->name;
    }
    return fit;
}

} // namespace

PasteFit patchPasteFit(const ModelTables& t, const PatchValues& patchCurrent, int source,
                       bool sourceTyped, int target) {
    const bool targetTyped = isTypedPatchSubsect(target);
    TypedTarget typed;
    if (targetTyped) {
        const Partner p = patchPartner(target);
        // The target's section follows the type selected in the current patch, so the same copy
        // can fit before a type change and be refused after it.
        typed = {getPatchSubsectSect(t, patchCurrent, target), p, patchTypeSectionBase(p.subsect),
                 &t.patchParams[static_cast<std::size_t>(patchTypeParamOf(p.subsect))]};
    }
    PasteFit fit = fitFor(t.patchSubsections, t.patchSections, patchKinds, source, sourceTyped,
                          target, targetTyped, typed);
    // Both sides must be plain here. A typed source is a section position, and one that happened
    // to be 34 or 2 to 5 would otherwise be taken for an envelope.
    if (!fit.fits && !sourceTyped && !targetTyped) {
        // Between the four EGs and the Amp EG, with a conversion.
        if (isEg(source) && target == ampEg) {
            fit = {true, "", EgConversion::egToAmpEg};
        } else if (source == ampEg && isEg(target)) {
            fit = {true, "", EgConversion::ampEgToEg};
        }
    }
    return fit;
}

PasteFit multiPasteFit(const ModelTables& t, const MultiValues& multiCurrent, int source,
                       bool sourceTyped, int target) {
    const bool targetTyped = isTypedMultiSubsect(target);
    TypedTarget typed;
    if (targetTyped) {
        const Partner p = multiPartner(target);
        typed = {getMultiSubsectSect(t, multiCurrent, target), p, multiTypeSectionBase(p.subsect),
                 &t.multiParams[static_cast<std::size_t>(multiTypeParamOf(p.subsect))]};
    }
    return fitFor(t.multiSubsections, t.multiSections, multiKinds, source, sourceTyped, target,
                  targetTyped, typed);
}

// On another screen or with no subsection in the frame it returns before touching the buffer, so
// an earlier copy stays usable.
void doCopySpecial(EditorCommandContext& c, CopySpecialBuffer& buffer) {
    const int screen = c.view.currentScreen();
    if (screen != screenPatch && screen != screenMulti) {
        return;
    }
    const bool patch = screen == screenPatch;
    const int f = c.view.activeFrame();
    const ShownSubsection shown = patch ? c.view.patchFrame(f) : c.view.multiFrame(f);
    const int s = shown.subsect;
    if (s < 1) {
        return;
    }
    const bool typed = patch ? isTypedPatchSubsect(s) : isTypedMultiSubsect(s);
    buffer.copyTyped = typed;
    buffer.copySubsect = s;
    if (typed) {
        buffer.copySubsect = patch ? getPatchSubsectSect(c.tables, c.values.patchCurrent, s)
                                   : getMultiSubsectSect(c.tables, c.values.multiCurrent, s);
    }
    // Subsection 11 of the multi screen is stored as 111, and doPasteSpecial takes the 100 off
    // again after using it to tell the origin.
    if (!patch) {
        buffer.copySubsect += multiCopyOffset;
    }
    const int count = patch ? patchParamCount : multiParamCount;
    // The name rows are left out and the end is held to the size of the value set. If no row
    // remains, copyCount stays 0 and pasteSpecial reports that nothing has been copied.
    const int first = std::max(shown.firstParam, itemNameRows + 1);
    const int last = std::min(shown.lastParam, count);
    buffer.copyCount = 0;
    for (int k = first; k <= last && buffer.copyCount < copySpecialMax; ++k) {
        // Counting up before the store makes the first value land at index 1; the limit of 50
        // keeps the index inside the 51 places.
        ++buffer.copyCount;
        buffer.copyValues[static_cast<std::size_t>(buffer.copyCount)] =
            patch ? c.values.patchCurrent[static_cast<std::size_t>(k)]
                  : c.values.multiCurrent[static_cast<std::size_t>(k)];
    }
}

namespace {

void warn(Ui& ui, const std::string& text) {
    ui.messageBox(
        makeBox(pasteSpecialTitle, text, MsgIcon::Exclamation, MsgButtons::OK, helpPasteSpecial));
}

// The paste into one editor's values, after the source was found to fit.
template <class Values>
bool pasteRows(Ui& ui, const std::array<ParamDef, std::tuple_size_v<Values>>& params,
               const std::array<bool, std::tuple_size_v<Values>>& hard, Values& current,
               Values& last, const ShownSubsection& target, const std::vector<int>& pasted) {
    const int n = target.lastParam - target.firstParam + 1;
    if (n != static_cast<int>(pasted.size())) {
        warn(ui, "Copy and paste sections are different sizes");
        return false;
    }
    // A value the row cannot hold (an OSC1 type beyond OSC2's types, say) would
    // be changed into another value by the next fill: refuse the whole paste.
    for (int i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(target.firstParam + i);
        const ParamDef& def = params[j];
        const int v = pasted[static_cast<std::size_t>(i)];
        // Hard rows are exempt because the second loop does not write them, so their copied value
        // cannot block the paste.
        if (!hard[j] && (v < def.Min || v > def.Max)) {
            warn(ui, "Cannot paste. Copied value " + std::to_string(v) +
                         " is outside the range of " + def.Name);
            return false;
        }
    }
    // Writing waits for a second loop so that a value refused in a late row leaves the earlier
    // rows unchanged too.
    for (int i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(target.firstParam + i);
        if (hard[j]) {
            continue; // its copied value is passed over
        }
        // The old value must be saved before it is overwritten. A second paste into the same rows
        // therefore saves the values of the first.
        last[j] = current[j];
        current[j] = static_cast<std::int16_t>(pasted[static_cast<std::size_t>(i)]);
    }
    return true;
}

} // namespace

void pasteSpecial(EditorCommandContext& c, const CopySpecialBuffer& buffer) {
    // doPasteSpecial does not test for an empty buffer itself. Without this check an unused
    // buffer, with source 0, would be reported on the multi screen as copied from a patch.
    if (buffer.copyCount == 0) {
        c.ui.messageBox(makeBox(pasteSpecialTitle, "Nothing has been copied", MsgIcon::Information,
                                MsgButtons::OK, helpPasteSpecial));
        return;
    }
    doPasteSpecial(c, buffer);
}

// Another screen or an empty frame gives false without a message; the other refusals show a box,
// and answering anything but Yes to the conversion question also ends the paste.
bool doPasteSpecial(EditorCommandContext& c, const CopySpecialBuffer& buffer) {
    const int screen = c.view.currentScreen();
    int source = buffer.copySubsect;
    if (screen == screenMulti) {
        if (source < multiCopyOffset) {
            warn(c.ui, "Cannot paste. Copied parameters are from patch");
            return false;
        }
        source -= multiCopyOffset;
    } else if (screen == screenPatch) {
        if (source > multiCopyOffset) {
            warn(c.ui, "Cannot paste. Copied parameters are from multiset");
            return false;
        }
    } else {
        return false;
    }
    const bool patch = screen == screenPatch;
    const int f = c.view.activeFrame();
    const ShownSubsection target = patch ? c.view.patchFrame(f) : c.view.multiFrame(f);
    if (target.subsect < 1) {
        return false;
    }
    const PasteFit fit = patch ? patchPasteFit(c.tables, c.values.patchCurrent, source,
                                               buffer.copyTyped, target.subsect)
                               : multiPasteFit(c.tables, c.values.multiCurrent, source,
                                               buffer.copyTyped, target.subsect);
    if (!fit.fits) {
        warn(c.ui, "Cannot paste. Copied parameters are type: " + fit.name);
        return false;
    }

    // The conversions work on a copy: the buffer stays as copied for later pastes.
    const int count = std::clamp(buffer.copyCount, 0, copySpecialMax);
    // Index 0 of the buffer is unused, so pasted[0] is copyValues[1] and belongs to the target's
    // first row. The clamped count keeps the end of the range inside the array.
    std::vector<int> pasted(buffer.copyValues.begin() + 1, buffer.copyValues.begin() + 1 + count);
    if (fit.conversion == EgConversion::ampEgToEg) {
        // These are the first and ninth rows of the subsection. Their zeros still pass through the
        // range check in pasteRows.
        for (std::size_t i : {std::size_t{0}, std::size_t{8}}) {
            if (i < pasted.size()) {
                pasted[i] = 0;
            }
        }
    } else if (fit.conversion == EgConversion::egToAmpEg) {
        // Only the first nine values are examined and changed, or fewer if the copy is shorter.
        // Copied values -20, 35 become 0, 35 after a Yes; without a negative among the nine no
        // question is asked.
        const auto levels = pasted.begin() + std::min<std::ptrdiff_t>(9, std::ssize(pasted));
        if (std::any_of(pasted.begin(), levels, [](int v) { return v < 0; })) {
            const int answer = c.ui.messageBox(makeBox(
                pasteSpecialTitle,
                "Negative values in copied EG will be changed to zero in Amp EG. Ok to proceed?",
                MsgIcon::Question, MsgButtons::YesNo, helpPasteSpecial));
            if (answer != resultYes) {
                return false;
            }
            std::for_each(pasted.begin(), levels, [](int& v) { v = std::max(v, 0); });
        }
    }

    const bool done =
        patch ? pasteRows<PatchValues>(c.ui, c.tables.patchParams, c.tables.patchHard,
                                       c.values.patchCurrent, c.values.patchLast, target, pasted)
              : pasteRows<MultiValues>(c.ui, c.tables.multiParams, c.tables.multiHard,
                                       c.values.multiCurrent, c.values.multiLast, target, pasted);
    if (!done) {
        return false;
    }
    // The frames are refreshed only after a complete paste, since they have to show values that
    // are already in the current set.
    if (patch) {
        refreshPatchFrames(c.view, target, ActiveRefresh::rows);
    } else {
        refreshMultiFrames(c.view, target, ActiveRefresh::rows);
        c.view.chooseSingleMultiset();
    }
    return true;
}

} // namespace tw
