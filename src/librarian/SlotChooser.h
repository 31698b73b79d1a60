#pragma once
// The bank slot chooser's rules: what each use of the chooser is called, which
// slot it opens on, what its result means and which names it shows. The
// chooser's window (librarian/forms/Dialog) holds the controls; everything it
// decides is here.

#include <optional>
#include <string>

namespace tw {

struct DataBuffers;
struct LoadState;

// The uses of the chooser.
enum DialogMode : int {
    dialogPutPatch = 1,    // a BankSlot 0..255 (number + 128 for bank B)
    dialogRandomBank = 2,  // the patch bank to fill: 2 (A) or 3 (B)
    dialogSpreadBank = 3,  // as dialogRandomBank
    dialogPutMultiset = 4, // a MultiSlot 0..31 (number + 16 for multi bank B)
    dialogPutPattern = 5,  // a user pattern 5..19 of the arpeggiator bank
};

// The window title of a mode; "" for any other value.
std::string dialogCaption(int mode);
// The help topic of a mode's Help button; 0 (none) for any other value.
int dialogHelpContext(int mode);

// The user patterns the chooser offers: entry 0..14 is pattern entry + 5,
// "U1-1" to "U3-5". The presets 0..4 are never offered.
inline constexpr int patternEntryCount = 15;
inline constexpr int firstUserPattern = 5;
inline constexpr int lastUserPattern = 19;
std::string patternEntryText(int entry);

// What the slots of the editors' items are now, for the opening choice.
struct SlotChooserStart {
    int currentPatchSlot = 0;    // BankSlot 0..255
    int currentMultisetSlot = 0; // MultiSlot 0..31
    int currentPatternSlot = 5;  // pattern 0..19
};

// The choice as the controls hold it.
struct SlotChoice {
    bool bankB = false; // option A or B
    int number = 0;     // the number box (modes 1 and 4)
    int listIndex = -1; // the pattern list's entry (mode 5); -1 none
};

// The number box's largest value: 127 in mode 1, 15 in mode 4, 0 otherwise.
int slotNumberMaximum(int mode);

// The choice the chooser opens on. A stored slot out of its range is held to
// it, so the chooser always opens on a slot it can offer.
SlotChoice initialChoice(int mode, const SlotChooserStart& start, const LoadState& load);

// The result of a choice in the encoding of the mode; std::nullopt for a value
// that is no mode. The number is held to the mode's range first.
std::optional<int> slotResult(int mode, const SlotChoice& choice);

// The name now in the chosen slot (patch, multiset or pattern), as the bank's
// name function gives it; std::nullopt in the bank modes and any other value.
std::optional<std::string> chosenSlotName(int mode, const SlotChoice& choice,
                                          const DataBuffers& buffers, const LoadState& load);

// The question the bank modes show under the choice: "Overwrite loaded bank?"
// when the patch bank (2 or 3) is loaded, else "".
std::string overwriteQuestion(int bank, const LoadState& load);

} // namespace tw
