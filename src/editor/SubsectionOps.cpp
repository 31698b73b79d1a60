/*
 * Carries out the Subsection menu and Tidy up on the value sets. doSubsectionOp checks the screen,
 * turns away what cannot run and rebuilds the screen, then hands over to the patch or the multi
 * variant. Each variant binds its own tables and value sets into an Item, so that one template,
 * applyOp, serves both. applyOp changes the current values, or the user values for a save, and
 * then puts the old ones into the last set. The variant finishes by writing the user file after a
 * save and refreshing the frames with the rows applyOp reports.
 */
#include "editor/SubsectionOps.h"

#include "editor/FrameRefresh.h"
#include "editor/Intensities.h"
#include "editor/TypedSubsections.h"
#include "model/ScreenState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Ui.h"
#include "startup/SystemSettings.h"
#include "startup/UserFiles.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

std::string subsectionOpTitle(int op) {
    switch (op) {
    case opRestoreLoaded:
        return "Subsection: Restore Loaded Settings";
    case opRestorePrevious:
        return "Subsection: Restore Previous Settings";
    case opDefault:
        return "Subsection: Apply Default Settings";
    case opZero:
        return "Subsection: Apply Zero Settings";
    case opRandom:
        return "Subsection: Apply Random Settings";
    case opUserApply:
        return "Subsection: Apply User Settings";
    case opUserSave:
        return "Subsection: Save User Settings";
    default:
        return {};
    }
}

namespace {

// The patch or the multiset side of an operation: its tables, value sets and
// the lookups of its typed subsections.
template <class Values> struct Item {
    // The value sets are held by reference: a write through an Item lands in them at once, and an
    // Item must not outlive them.
    const std::array<ParamDef, std::tuple_size_v<Values>>& params;
    const std::array<bool, std::tuple_size_v<Values>>& hard;
    Values& current;
    const Values& loaded;
    Values& last;
    const Values& defaults;
    Values& user;
    // Row of the type parameter, or 0 for a plain subsection; applyOp tests for > 0 before using
    // it as an index.
    int typeParam;
    // The rows of the typed subsection under the type selected now.
    int (*first)(const ModelTables&, const Values&, int);
    int (*lastRow)(const ModelTables&, const Values&, int);
};

// This wrapper and the three after it give the patch and multi lookups one plain signature, so
// that Item can hold them as function pointers.
int patchFirst(const ModelTables& t, const PatchValues& v, int s) {
    return getPatchSubsectFirst(t, v, s);
}
int patchLastRow(const ModelTables& t, const PatchValues& v, int s) {
    return getPatchSubsectLast(t, v, s);
}
int multiFirst(const ModelTables& t, const MultiValues& v, int s) {
    return getMultiSubsectFirst(t, v, s);
}
int multiLastRow(const ModelTables& t, const MultiValues& v, int s) {
    return getMultiSubsectLast(t, v, s);
}

// Holds a value to the row's Min..Max: with 0 and 127, a value of 200 becomes 127. std::clamp
// needs its bounds in order, so the upper one is raised to Min where Max lies below it, and such a
// row yields Min.
template <class Values> std::int16_t heldToRow(const Item<Values>& item, int row, int value) {
    const ParamDef& def = item.params[static_cast<std::size_t>(row)];
    return static_cast<std::int16_t>(
        std::clamp(value, static_cast<int>(def.Min), std::max<int>(def.Min, def.Max)));
}

// The rows of a frame lie within the item and past its name characters.
template <class Values> void holdRows(int& first, int& last) {
    // The highest index of the array, one less than its size. A range wholly outside the limits
    // comes back with first above last, and the loops over it then do nothing.
    constexpr int count = static_cast<int>(std::tuple_size_v<Values>) - 1;
    first = std::max(first, itemNameRows + 1);
    last = std::min(last, count);
}

// Each value passes through heldToRow, so a set holding values outside the table's ranges cannot
// carry them into current.
template <class Values> void copyRows(Item<Values>& item, const Values& from, int first, int last) {
    for (int k = first; k <= last; ++k) {
        item.current[static_cast<std::size_t>(k)] =
            heldToRow(item, k, from[static_cast<std::size_t>(k)]);
    }
}

// Applies op to rows first..last (the shown rows; a restore of a typed
// subsection takes them anew under the restored type) and keeps the old
// values in the last set. Random draws through `randomise`, which only the
// patch editor gives. `rows` comes back with the rows now shown.
template <class Values>
void applyOp(const ModelTables& t, Item<Values>& item, int op, int s, ShownSubsection& rows,
             const std::function<void(int, int)>& randomise = {}) {
    int first = rows.firstParam;
    int last = rows.lastParam;
    holdRows<Values>(first, last);
    // Kept apart from first and last, because a typed restore moves those two while the old values
    // still belong to the rows shown before.
    const int keptFirst = first;
    const int keptLast = last;
    // Saved separately, so that the old type is kept even when its row does not lie within
    // first..last.
    const std::int16_t keptType =
        item.typeParam > 0 ? item.current[static_cast<std::size_t>(item.typeParam)] : 0;
    std::vector<std::int16_t> kept;
    for (int k = first; k <= last; ++k) {
        kept.push_back(item.current[static_cast<std::size_t>(k)]);
    }

    switch (op) {
    case opRestoreLoaded:
    case opRestorePrevious: {
        // Read before the kept values go into the last set below.
        const Values& from = op == opRestoreLoaded ? item.loaded : item.last;
        if (item.typeParam > 0) {
            const auto tp = static_cast<std::size_t>(item.typeParam);
            // The type goes in first because the two lookups below read it from current. In patch
            // subsection 13 the type is row 174 and the section base is 33, so a restored type of
            // 2 selects section 35.
            item.current[tp] = heldToRow(item, item.typeParam, from[tp]);
            first = item.first(t, item.current, s);
            last = item.lastRow(t, item.current, s);
            holdRows<Values>(first, last);
        }
        copyRows(item, from, first, last);
        break;
    }
    case opDefault:
        copyRows(item, item.defaults, first, last);
        break;
    case opZero:
        for (int k = first; k <= last; ++k) {
            // Hard rows keep their value. The zero is held to the row's range, so a row with a Min
            // of 1 ends at 1.
            if (!item.hard[static_cast<std::size_t>(k)]) {
                item.current[static_cast<std::size_t>(k)] = heldToRow(item, k, 0);
            }
        }
        break;
    case opRandom:
        if (randomise) {
            randomise(first, last);
        }
        break;
    case opUserApply:
        copyRows(item, item.user, first, last);
        break;
    case opUserSave:
        for (int k = first; k <= last; ++k) {
            // Stored as it stands; the range is applied when copyRows brings the user values back.
            item.user[static_cast<std::size_t>(k)] = item.current[static_cast<std::size_t>(k)];
        }
        break;
    default:
        break;
    }

    // The last set is written after the switch because Restore Previous reads from it. If a row
    // holds 5 and its last value is 9, the restore leaves 9 in current and 5 in last, so running
    // it again brings the 5 back.
    if (item.typeParam > 0) {
        item.last[static_cast<std::size_t>(item.typeParam)] = keptType;
    }
    for (int k = keptFirst; k <= keptLast; ++k) {
        // kept counts from keptFirst: with keptFirst at 20, row 22 is kept[2].
        item.last[static_cast<std::size_t>(k)] = kept[static_cast<std::size_t>(k - keptFirst)];
    }
    rows.firstParam = first;
    rows.lastParam = last;
}

} // namespace

void SubsectionOps::refuse(int op, const std::string& text, int helpContext) {
    c_.ui.messageBox(
        makeBox(subsectionOpTitle(op), text, MsgIcon::Information, MsgButtons::OK, helpContext));
}

void SubsectionOps::doSubsectionOp(int op) {
    // This range test relies on the op numbers running without a gap from opRestoreLoaded to
    // opUserSave.
    if (op < opRestoreLoaded || op > opUserSave) {
        return;
    }
    EditorView& view = c_.view;
    const int screen = view.currentScreen();
    if (screen != screenPatch && screen != screenMulti) {
        return;
    }
    const bool patch = screen == screenPatch;
    auto shown = [&](int f) { return patch ? view.patchFrame(f) : view.multiFrame(f); };
    // Refuses when neither frame shows a subsection. If just the active frame has none, the call
    // goes on and the variant returns without a message.
    if (shown(1).subsect < 1 && shown(2).subsect < 1) {
        refuse(op, "No current subsection", helpNoCurrentSubsection);
        return;
    }
    if (!patch && op == opRandom) {
        refuse(op, "This function is only available in patch editor", helpPatchEditorOnly);
        return;
    }
    // Done after the refusals, so a refused operation does not rebuild the screen, and before the
    // variants read the frame's rows.
    view.setUpScreen(screen);
    if (patch) {
        view.setUpSendMenu(screen);
    } else {
        // The operation works on the single multiset, whichever item the
        // screen worked on: Send must name and send that one.
        view.chooseSingleMultiset();
    }
    if (patch) {
        doPatchSubsectionOp(op);
    } else {
        doMultiSubsectionOp(op);
    }
}

void SubsectionOps::doPatchSubsectionOp(int op) {
    EditorView& view = c_.view;
    // A copy of the frame's rows: applyOp overwrites it with the rows to show, and the refresh at
    // the end takes it from there.
    ShownSubsection rows = view.patchFrame(view.activeFrame());
    const int s = rows.subsect;
    if (s < 1) {
        return;
    }
    ValueSets& v = c_.values;
    const ModelTables& t = c_.tables;
    Item<PatchValues> item{t.patchParams, t.patchHard,     v.patchCurrent, v.patchLoaded,
                           v.patchLast,   v.patchDefaults, v.patchUser,    patchTypeParamOf(s),
                           patchFirst,    patchLastRow};
    auto randomise = [&](int first, int last) {
        std::unique_ptr<RandomSource> own;
        // Declared outside the if, so that the clock-seeded source lives until the loop ends;
        // random merely points at it.
        RandomSource* random = random_;
        if (random == nullptr) {
            own = std::make_unique<ClockRandomSource>();
            random = own.get();
        }
        const int percent = settings_.randomSettings.resetPercent;
        for (int k = first; k <= last; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // Firm rows keep their value and draw no number, so they use up nothing of a given
            // source's sequence.
            if (!t.patchFirm[i]) {
                const ParamDef& def = t.patchParams[i];
                v.patchCurrent[i] =
                    randomWindowValue(v.patchCurrent[i], def.Min, def.Max, percent, random->next());
            }
        }
        // Intensities anywhere in the patch whose source is off; these are not
        // kept for Restore Previous.
        zeroIntensity(t, v.patchCurrent);
    };
    applyOp(t, item, op, s, rows, randomise);
    // The file writer is handed the value sets, so applyOp must have put the shown values into the
    // user set first.
    if (op == opUserSave) {
        writeUserPatchFile(folders_, c_.ui, settings_.userFileNumber, userFileAsIs, v);
    }
    refreshPatchFrames(view, rows);
}

void SubsectionOps::doMultiSubsectionOp(int op) {
    // Tested here as well as in doSubsectionOp, since this method is public and can be called
    // directly.
    if (op == opRandom) {
        return; // the patch editor's alone
    }
    EditorView& view = c_.view;
    ShownSubsection rows = view.multiFrame(view.activeFrame());
    const int s = rows.subsect;
    if (s < 1) {
        return;
    }
    ValueSets& v = c_.values;
    const ModelTables& t = c_.tables;
    Item<MultiValues> item{t.multiParams, t.multiHard,     v.multiCurrent, v.multiLoaded,
                           v.multiLast,   v.multiDefaults, v.multiUser,    multiTypeParamOf(s),
                           multiFirst,    multiLastRow};
    applyOp(t, item, op, s, rows);
    if (op == opUserSave) {
        writeUserMultiFile(folders_, c_.ui, userFileAsIs, v);
    }
    refreshMultiFrames(view, rows);
}

void SubsectionOps::tidyUpPatch() {
    EditorView& view = c_.view;
    if (view.currentScreen() != screenPatch) {
        return;
    }
    const int answer = c_.ui.messageBox(makeBox(
        "Tidy up patch", "Clear unnecessary intensity values", MsgIcon::None, MsgButtons::YesNo));
    if (answer != resultYes) {
        return;
    }
    // Works on the whole patch, not just on the active subsection. Nothing is put into the last
    // set here.
    zeroIntensity(c_.tables, c_.values.patchCurrent);
    refreshPatchFrames(view, view.patchFrame(view.activeFrame()));
}

} // namespace tw
