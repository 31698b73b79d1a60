#pragma once
// The eight favourite slots of the group panel. A frame's subsection label
// dropped on a slot stores that frame's subsection; a left click shows it, a
// Shift-click empties the slot and closes one gap. The slots go to the
// settings at exit and come back at start-up.

#include "editor/EditorView.h"
#include "startup/SystemSettings.h"

#include <array>
#include <string>
#include <string_view>

namespace tw {

struct ModelTables;

enum class PointerButton { left, right, middle };

// The drag of a frame's subsection label carries its frame, "1" or "2", as
// data of this type: the labels' captions cannot tell the frames apart.
inline constexpr const char* frameLabelDragType = "application/x-tonewright-frame-label";
std::string frameLabelDragData(int frame);
// The frame that a drag's data names; 0 for anything else (a drag from
// another program), which a slot ignores.
int frameOfDragData(std::string_view data);

// The caption shown and the patch subsection as decimal text; empty when the
// tag is "" or "0" (the caption is then empty too).
struct FavouriteSlot {
    std::string caption;
    std::string tag;

    bool operator==(const FavouriteSlot&) const = default;
};

// The subsections a favourite can name: those the editor shows.
constexpr int favouriteSubsectLast = 50;

class FavouriteSlots {
public:
    // `stored` is the settings' record of the slots: every change is written
    // into it, so the settings take the slots back at exit.
    FavouriteSlots(const ModelTables& tables, std::array<int, favouriteCount>& stored)
        : tables_(tables), stored_(stored) {}

    // The slots 0..7 (not "slots": Qt takes that word for itself).
    std::array<FavouriteSlot, favouriteCount> entries;

    // The slots from the settings' record (start-up, once the settings file
    // has been read); a number the editor cannot show (a damaged file lets
    // 51..138 through) leaves its slot empty, and the record then says so.
    void restore();
    // The slots' numbers: an empty slot is 0.
    std::array<int, favouriteCount> numbers() const;

    // A frame's subsection label dropped on slot `index`. `frame` is the frame
    // the drag came from (carried by the drag itself: the captions of two
    // frames can be equal); the frame's subsection and the caption of its
    // label. Any frame but 1 or 2, or a slot outside 0..7, is ignored.
    void drop(int index, int frame, int frameSubsect, const std::string& subsectCaption);

    // The mouse released over slot `index`: only the left button counts. With
    // Shift alone the slot is emptied and one pass closes a gap; otherwise
    // the slot's subsection is shown in the frame the frame mode gives.
    void mouseUp(int index, PointerButton button, int keys, EditorView& view);

    // The subsection a slot names, 0 for none.
    int subsectOf(int index) const;

private:
    const ModelTables& tables_;
    std::array<int, favouriteCount>& stored_;
};

} // namespace tw
