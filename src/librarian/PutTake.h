#pragma once
// Putting the edited patch, multiset or pattern into a slot of a loaded bank,
// and taking a bank item whole into its editor through the load life cycle.
// A put reports on the status line what it replaced and records no undo
// entry; a take offers to save the edited item first and changes nothing when
// the user cancels there. A take is a replacement like a load: what arrives
// while its question is open is handled after it.

#include "librarian/BankSelection.h"
#include "librarian/LibrarianState.h"

#include <string>

namespace tw {

struct ModelTables;
struct ValueSets;
class LoadCycle;

// What the put and take commands need of the windows around them.
class PutTakeScreens {
public:
    virtual ~PutTakeScreens() = default;
    // The bank slot chooser in a DialogMode (1 patch, 4 multiset, 5 pattern),
    // shown modally: the chosen slot, below 0 for Cancel.
    virtual int chooseSlot(int dialogMode) = 0;
    // The multi screen's combo of a multi bank (6 or 7) and the arpeggiator
    // screen's bank list show the banks' names again.
    virtual void fillMultiBankCombo(int multiBank) = 0;
    virtual void fillArpBankList() = 0;
};

struct PutTakeContext {
    const ModelTables& tables;
    ValueSets& values;
    DataBuffers& buffers;
    LoadState& load;
    ScreenState& screen;
    LoadCycle& loadCycle;
    Ui& ui;
    LibrarianState& librarian;
    BankViews& views;
    PutTakeScreens& screens;
};

// The help topics of the three put commands.
constexpr int helpPutPatch = 140;
constexpr int helpPutMultiset = 245;
constexpr int helpPutPattern = 260;

// Patch > "Patch to Bank", Multi > "Multiset to Multi Bank", Arpeggiator >
// "Pattern to Arpeggiator Bank": refuse when there is nothing to put or no
// bank to put it in, else ask for the slot and put. True when stored.
bool mnuPutPatchInBankClick(PutTakeContext& c);
bool mnuPutMultiInBankClick(PutTakeContext& c);
bool mnuPutArpInBankClick(PutTakeContext& c);

// The edited item into a BankSlot 0..255, a MultiSlot 0..31, a user pattern
// 5..19. False (and nothing changed) when the bank is not loaded or the slot
// is out of range.
bool putPatchInBank(PutTakeContext& c, int slot);
bool putMultisetInBank(PutTakeContext& c, int slot);
bool putPatternInBank(PutTakeContext& c, int pattern);

// A bank item whole into its editor: multiset n (0..15) of multi bank 6 or 7,
// pattern n (0..19), patch n (0..127) of the current bank, read once
// "Save ... first?" is answered. False when the user cancelled there (nothing
// changed), the slot is out of range, or another replacement is under way
// (the take then runs when that one has ended).
bool loadMultisetFromBank(PutTakeContext& c, int multiBank, int n);
bool loadPatternFromBank(PutTakeContext& c, int n);
bool loadPatchFromBank(PutTakeContext& c, int n);

} // namespace tw
