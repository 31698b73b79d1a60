#pragma once
// The name of the patch, multiset or pattern as the name dialog writes it:
// values 1..16 of the item's current set, one character code each.

#include <array>
#include <string>
#include <vector>

namespace tw {

class LoadCycle;
struct ValueSets;

constexpr int nameLength = 16;
// The codes a name character may have: the range of the name rows.
constexpr int nameCodeMin = 32;
constexpr int nameCodeMax = 127;
constexpr bool isNameCode(int code) {
    return code >= nameCodeMin && code <= nameCodeMax;
}

// The dialog's title and its messages' title for screen 1, 4 or 5; "" else.
std::string nameDialogCaption(int screen);
std::string nameMessageTitle(int screen);

// The name an edit gives: characters outside 32..127 are left out (they have
// no place in a name the instrument shows); empty gives "Unnamed"; more than
// 16 characters are cut to 16 (tooLong tells it); then padded with blanks.
struct EditedName {
    std::array<int, nameLength> codes{};
    bool tooLong = false;
};
EditedName editedName(const std::vector<int>& characters);

// Writes the name into the current set of screen 1, 4 or 5 (other screens:
// nothing) and shows it: the pattern's label turns loaded, and the label,
// name variable and suggested file name follow.
void applyEditedName(ValueSets& values, LoadCycle& cycle, int screen, const EditedName& name);

} // namespace tw
