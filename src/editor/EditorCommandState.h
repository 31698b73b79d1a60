#pragma once
// What the editor's navigation and copy commands keep for the whole run: the
// favourite slots (recorded in the settings), the trail of visited
// subsections and the Copy Special buffer. The Program owns one.

#include "editor/Favourites.h"
#include "editor/History.h"
#include "editor/SubsectionCopyPaste.h"

namespace tw {

struct EditorCommandState {
    EditorCommandState(const ModelTables& tables, std::array<int, favouriteCount>& storedFavourites)
        : favourites(tables, storedFavourites) {}

    FavouriteSlots favourites;
    SubsectionHistory history;
    CopySpecialBuffer copyBuffer;
};

} // namespace tw
