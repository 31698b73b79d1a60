#pragma once
// Edit > Copy Special and Paste Special: the values of the active frame's
// subsection into a buffer, and from there into a subsection of the same kind,
// in this or a later loaded patch or multiset. Which subsections are of one
// kind is a fixed table; between the four EGs and the Amp EG the values are
// converted. The overwritten values go to the last value set.

#include "editor/SubsectionOps.h"
#include "model/Images.h"

#include <array>
#include <cstdint>
#include <string>

namespace tw {

constexpr int copySpecialMax = 50;
// Added to the source of a copy made on the multi screen.
constexpr int multiCopyOffset = 100;
constexpr int helpPasteSpecial = 95;
inline constexpr const char* pasteSpecialTitle = "Paste Special";

// Emptied at start-up only; each Copy Special replaces it.
struct CopySpecialBuffer {
    std::array<std::int16_t, copySpecialMax + 1> copyValues{}; // 1..copyCount used
    int copyCount = 0;                                         // 0 = nothing copied
    // The patch subsection, or for a typed one its type section's position;
    // on the multi screen the same over the multi tables, + multiCopyOffset.
    int copySubsect = 0;
    bool copyTyped = false;
};

enum class EgConversion {
    none,
    ampEgToEg, // the Amp EG's two reserved rows land on an EG's Start and Release Level: 0
    egToAmpEg, // an EG's negative levels become 0 in the Amp EG
};

// Whether a copy fits a target subsection, and if not the kind to name.
struct PasteFit {
    bool fits = false;
    std::string name;
    EgConversion conversion = EgConversion::none;
};

// The fit of a copied source (copySubsect, without the multi offset, and
// copyTyped) to target subsection t, with the typed target's section as the
// current values select it.
PasteFit patchPasteFit(const ModelTables& t, const PatchValues& patchCurrent, int source,
                       bool sourceTyped, int target);
PasteFit multiPasteFit(const ModelTables& t, const MultiValues& multiCurrent, int source,
                       bool sourceTyped, int target);

// Copy Special on the screen shown; no message.
void doCopySpecial(EditorCommandContext& c, CopySpecialBuffer& buffer);
// Paste Special as the menu runs it: "Nothing has been copied" for an empty
// buffer, else doPasteSpecial.
void pasteSpecial(EditorCommandContext& c, const CopySpecialBuffer& buffer);
// Pastes the buffer into the active frame's subsection, or refuses with a box
// and changes nothing. The buffer stays as copied. True when pasted.
bool doPasteSpecial(EditorCommandContext& c, const CopySpecialBuffer& buffer);

} // namespace tw
