/*
 * Keeps the favourite slots in step with the settings' record while subsections are dropped,
 * cleared and shown. restore fills the slots from the record at start-up; after that, drop and the
 * Shift-click in mouseUp change a slot and copy all numbers back. subsectOf reads a slot's number
 * from its tag and turns one outside 1..50 into 0, so numbers and mouseUp treat it as empty.
 */
#include "editor/Favourites.h"

#include "editor/EditorView.h"
#include "editor/TypedSubsections.h"
#include "platform/ValueText.h"

namespace tw {

namespace {

bool showable(int s) {
    return s >= 1 && s <= favouriteSubsectLast;
}

bool validSlot(int index) {
    return index >= 0 && index < favouriteCount;
}

} // namespace

std::string frameLabelDragData(int frame) {
    return frame == 1 || frame == 2 ? std::to_string(frame) : std::string();
}

int frameOfDragData(std::string_view data) {
    // Only the exact text counts, so "12" or "1 " gives 0.
    if (data == "1") {
        return 1;
    }
    if (data == "2") {
        return 2;
    }
    return 0;
}

void FavouriteSlots::restore() {
    for (int i = 0; i < favouriteCount; ++i) {
        const int n = stored_[static_cast<std::size_t>(i)];
        FavouriteSlot& slot = entries[static_cast<std::size_t>(i)];
        if (showable(n)) {
            slot = {favouriteCaption(tables_, n), std::to_string(n)};
        } else {
            slot = {};
        }
    }
    // Written back only after the loop, which still reads the old numbers from stored_.
    stored_ = numbers();
}

std::array<int, favouriteCount> FavouriteSlots::numbers() const {
    std::array<int, favouriteCount> out{};
    for (int i = 0; i < favouriteCount; ++i) {
        out[static_cast<std::size_t>(i)] = subsectOf(i);
    }
    return out;
}

int FavouriteSlots::subsectOf(int index) const {
    if (!validSlot(index)) {
        return 0;
    }
    const int s = readValueText(entries[static_cast<std::size_t>(index)].tag);
    return showable(s) ? s : 0;
}

void FavouriteSlots::drop(int index, int frame, int frameSubsect,
                          const std::string& subsectCaption) {
    if (!validSlot(index) || (frame != 1 && frame != 2)) {
        return;
    }
    FavouriteSlot& slot = entries[static_cast<std::size_t>(index)];
    if (!showable(frameSubsect)) {
        slot = {"", "0"}; // a frame that shows nothing
    } else if (isTypedPatchSubsect(frameSubsect)) {
        // The label reads the type's section; the slot names the subsection.
        slot = {favouriteCaption(tables_, frameSubsect), std::to_string(frameSubsect)};
    } else {
        slot = {subsectCaption, std::to_string(frameSubsect)};
    }
    stored_ = numbers();
}

void FavouriteSlots::mouseUp(int index, PointerButton button, int keys, EditorView& view) {
    if (button != PointerButton::left || !validSlot(index)) {
        return;
    }
    // The keys must equal Shift exactly; Shift with Ctrl is 3 and shows the subsection instead.
    if (keys == shiftKeyMask) {
        entries[static_cast<std::size_t>(index)] = {};
        // One pass: each empty slot takes the next one's contents.
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            // Subsections 5, 0, 0, 7 in the first four slots become 5, 0, 7, 0: the pass moves 7
            // by one slot only, so a gap of two needs another Shift-click.
            if (entries[i].caption.empty()) {
                entries[i] = entries[i + 1];
                entries[i + 1] = {};
            }
        }
        stored_ = numbers();
        return;
    }
    const int s = subsectOf(index);
    // Returning before fnFrame matters, because that call already makes room for a subsection and
    // an empty slot has none to show.
    if (s < 1) {
        return;
    }
    const int frame = view.fnFrame(1);
    view.fraPatchHeaders(frame, 0, s);
}

} // namespace tw
