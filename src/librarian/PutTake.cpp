/*
 * Copies one item at a time between an editor and a slot of a loaded bank. A put runs from a menu
 * handler, which checks that there is something to store and asks for a slot, to a function that
 * packs the edited values into the item's image buffer, writes that image over the bank's record
 * and reports both names. A take goes the other way: the bank's record is placed in the same image
 * buffer and then decoded into the editor by the load cycle. Both directions end by remembering
 * the slot in the screen state, so the two must number slots alike.
 */
#include "librarian/PutTake.h"

#include "exchange/FileNames.h"
#include "exchange/ItemCodec.h"
#include "exchange/LoadCycle.h"
#include "librarian/SlotChooser.h"
#include "model/BankRecords.h"
#include "model/ValueSets.h"

#include <cstdio>
#include <memory>

namespace tw {

namespace {

// Pads with leading zeros up to width, so digits(7, 3) gives "007"; a longer number is not cut to
// the width.
std::string digits(int n, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, n);
    return text;
}

void refuse(Ui& ui, const char* title, const std::string& text, int help) {
    ui.messageBox(makeBox(title, text, MsgIcon::Information, MsgButtons::OK, help));
}

void showResult(Ui& ui, const std::string& text) {
    ui.setStatus(text, colourResult);
    ui.setMessage("");
    ui.refresh();
}

// Items and banks are kinds of one numbering, so the same flag array answers for an edited patch
// and for a whole bank.
bool loaded(const LoadState& load, int kind) {
    return load.loadedFlags[static_cast<std::size_t>(kind)];
}

// The first two steps of every put command: something to put and a bank to
// put it in.
struct PutCommand {
    int itemKind;
    // The two banks that can take the item; both fields hold the same kind where there is a single
    // bank, as for patterns.
    int firstBank;
    int lastBank;
    const char* noItem;
    const char* noBank;
    const char* title;
    int help;
};

constexpr PutCommand putPatch{kindPatch,        kindBankA,           kindBankB,   "No patch loaded",
                              "No bank loaded", "Put patch in bank", helpPutPatch};
constexpr PutCommand putMultiset{kindMultiset,          kindMultiBankA,
                                 kindMultiBankB,        "No multiset loaded",
                                 "No multibank loaded", "Put Multiset in Multi Bank",
                                 helpPutMultiset};
constexpr PutCommand putPattern{kindArpPattern,
                                kindArpBank,
                                kindArpBank,
                                "No arpeggiator pattern loaded",
                                "No arpeggiator bank loaded",
                                "Put Pattern in Arpeggiator Bank",
                                helpPutPattern};

// Tests the item before the bank, so with both absent the user is told about the item. One loaded
// bank of the two is enough here because the slot is not chosen yet; the put function checks the
// bank that the slot falls in.
bool putRefused(PutTakeContext& c, const PutCommand& command) {
    if (!loaded(c.load, command.itemKind)) {
        refuse(c.ui, command.title, command.noItem, command.help);
        return true;
    }
    if (!loaded(c.load, command.firstBank) && !loaded(c.load, command.lastBank)) {
        refuse(c.ui, command.title, command.noBank, command.help);
        return true;
    }
    return false;
}

} // namespace

bool mnuPutPatchInBankClick(PutTakeContext& c) {
    if (putRefused(c, putPatch)) {
        return false;
    }
    c.loadCycle.clearStatusMessages();
    const int slot = c.screens.chooseSlot(dialogPutPatch);
    // Slot 0 is a valid choice, so Cancel is told apart by its sign; the put is then skipped and
    // the result is false.
    return slot >= 0 && putPatchInBank(c, slot);
}

bool mnuPutMultiInBankClick(PutTakeContext& c) {
    if (putRefused(c, putMultiset)) {
        return false;
    }
    const int slot = c.screens.chooseSlot(dialogPutMultiset);
    return slot >= 0 && putMultisetInBank(c, slot);
}

bool mnuPutArpInBankClick(PutTakeContext& c) {
    if (putRefused(c, putPattern)) {
        return false;
    }
    c.loadCycle.clearStatusMessages();
    const int pattern = c.screens.chooseSlot(dialogPutPattern);
    return pattern >= 0 && putPatternInBank(c, pattern);
}

bool putPatchInBank(PutTakeContext& c, int slot) {
    if (slot < 0 || slot >= bankSlotCount) {
        return false;
    }
    const int bank = bankOfSlot(slot);
    const int n = positionOfSlot(slot);
    const std::string letter = bank == kindBankB ? "B" : "A";
    // The menu check passes when either bank is loaded, so the chosen slot can still lie in the
    // one that is not.
    if (!loaded(c.load, bank)) {
        refuse(c.ui, putPatch.title, "Bank " + letter + " is not loaded", helpPutPatch);
        return false;
    }
    // The old name has to be read before the record is overwritten, since the status line names it
    // afterwards. A record without a readable name gives an empty text.
    const std::string old = trimRight(getBankPatchName(c.buffers, c.load, bank, n).value_or(""));
    // Packing brings the image buffer up to date with the edited values; without it the bank would
    // get the image of an earlier pack or load.
    packItem(c.tables, c.values, c.buffers, kindPatch);
    setBankPatch(c.buffers, c.load, bank, n, c.buffers.patchData);
    c.views.fraBankSetUp();
    // The one grid shows the current bank: a bank not shown only loses its
    // selection, so the cells never name patches of the other bank.
    if (bank == c.buffers.currentBank) {
        c.views.fraBankLabelsSetUp(bank, 0);
    } else {
        c.librarian.selection.clear(bank);
    }
    // Read back from the bank, not from the editor, so the message shows the name as it is now
    // stored.
    const std::string now = trimRight(getBankPatchName(c.buffers, c.load, bank, n).value_or(""));
    showResult(c.ui, now + " has replaced " + letter + digits(n, 3) + " " + old +
                         " in loaded Bank " + letter);
    // Set after the record is stored, so a refused put leaves the remembered slot as it was.
    c.screen.currentPatchSlot = slot;
    return true;
}

bool putMultisetInBank(PutTakeContext& c, int slot) {
    if (slot < 0 || slot >= 2 * multisPerBank) {
        return false;
    }
    // Slots run through bank A and then bank B with 16 multisets each: slot 18 is not below 16, so
    // it is bank B, position 18 % 16 = 2, reported as "B02".
    const int bank = slot >= multisPerBank ? kindMultiBankB : kindMultiBankA;
    const int n = slot % multisPerBank;
    const std::string letter = bank == kindMultiBankB ? "B" : "A";
    if (!loaded(c.load, bank)) {
        refuse(c.ui, "Put Multi in Multi Bank", "Multi Bank " + letter + " is not loaded",
               helpPutMultiset);
        return false;
    }
    const std::string old = trimRight(getBankMultiName(c.buffers, c.load, bank, n).value_or(""));
    packItem(c.tables, c.values, c.buffers, kindMultiset);
    setBankMulti(c.buffers, c.load, bank, n, c.buffers.multiData);
    // The combo lists the names of the bank's multisets, so it is filled again once the record has
    // changed.
    c.screens.fillMultiBankCombo(bank);
    const std::string now = trimRight(getBankMultiName(c.buffers, c.load, bank, n).value_or(""));
    showResult(c.ui, now + " has replaced " + letter + digits(n, 2) + " " + old +
                         " in loaded multibank " + letter);
    c.screen.currentMultisetSlot = slot;
    return true;
}

bool putPatternInBank(PutTakeContext& c, int pattern) {
    // The presets are never overwritten.
    if (pattern < firstUserPattern || pattern > lastUserPattern) {
        return false;
    }
    if (!loaded(c.load, kindArpBank)) {
        refuse(c.ui, putPattern.title, putPattern.noBank, helpPutPattern);
        return false;
    }
    const std::string old = trimRight(getBankPatternName(c.buffers, c.load, pattern).value_or(""));
    packItem(c.tables, c.values, c.buffers, kindArpPattern);
    setBankPattern(c.buffers, c.load, pattern, c.buffers.arpData);
    c.screens.fillArpBankList();
    const std::string now = trimRight(getBankPatternName(c.buffers, c.load, pattern).value_or(""));
    // The entry text counts from the first user pattern: pattern 5 is entry 0 and pattern 19 is
    // entry 14.
    showResult(c.ui, now + " has replaced " + patternEntryText(pattern - firstUserPattern) + " " +
                         old + " in loaded Arp Bank (All Patterns)");
    c.screen.currentPatternSlot = pattern;
    return true;
}

namespace {

// Steps 1 of every take: "Save ... first?" may cancel it.
bool preLoadAccepted(PutTakeContext& c, int kind) {
    // Cleared first, so that a cancel left over from an earlier load does not stop this take.
    c.load.loadCancelled = false;
    c.loadCycle.doPreLoad(kind);
    return !c.load.loadCancelled;
}

// The last steps of every take: decoded over the defaults, loaded, held.
void takeIntoEditor(PutTakeContext& c, int kind) {
    // The image buffer must already hold the record when this is called. The defaults are set
    // before doPostLoad because the decoding builds on them, and the loaded and last values are
    // recorded after it so that they match the new item.
    c.values.updateCurrentDefaults(kind);
    c.loadCycle.doPostLoad(kind);
    c.values.updateLoaded(kind);
    c.values.updateLast(kind);
    // The editor now equals the bank's record, so nothing is unsaved, and the item belongs to no
    // file, so the path of the previous one is dropped.
    c.load.savedFlags[static_cast<std::size_t>(kind)] = true;
    c.load.filePath(static_cast<DataKind>(kind)).clear();
}

// A take of a bank item into its editor: nothing is asked for a slot out of
// range. The take runs as one replacement, like a load, so a dump arriving
// while "Save ... first?" is open waits until the take has ended instead of
// replacing the bank under it; the record is read once the question is
// answered, so the editor gets the bank as it is then and the remembered slot
// names that same record. True when the take ran now and put the item in.
template <class Read, class Place>
bool takeFromBank(PutTakeContext& c, int kind, Read read, Place place) {
    // This first read is a probe whose record is thrown away; it keeps the question from being
    // asked for a slot that has nothing to give.
    if (!read()) {
        return false;
    }
    // The guard may hold the lambda back until another replacement has ended, after this function
    // has returned. The flag is therefore shared, and read and place are copied in; c is held by
    // reference and must outlive the wait. A take held back returns false here even if it succeeds
    // later.
    auto taken = std::make_shared<bool>(false);
    c.loadCycle.guard.run([&c, kind, read, place, taken] {
        if (!preLoadAccepted(c, kind)) {
            return;
        }
        // The bank may have changed since the probe; if the slot gives no record any more, the
        // editor keeps its item.
        const auto record = read();
        if (!record) {
            return;
        }
        // place fills the image buffer that takeIntoEditor decodes, so it has to run first.
        place(*record);
        takeIntoEditor(c, kind);
        *taken = true;
    });
    return *taken;
}

} // namespace

bool loadMultisetFromBank(PutTakeContext& c, int multiBank, int n) {
    // Multiset 3 of bank B is remembered as slot 3 + 16 = 19, the number putMultisetInBank would
    // take for it.
    return takeFromBank(
        c, kindMultiset, [&c, multiBank, n] { return getBankMulti(c.buffers, multiBank, n); },
        [&c, multiBank, n](const MultiImage& record) {
            c.buffers.currentMultiBank = static_cast<DataKind>(multiBank);
            c.screen.currentMultisetSlot = multiBank == kindMultiBankB ? n + multisPerBank : n;
            c.buffers.multiData = record;
        });
}

bool loadPatternFromBank(PutTakeContext& c, int n) {
    return takeFromBank(
        c, kindArpPattern, [&c, n] { return getBankPattern(c.buffers, n); },
        [&c, n](const ArpImage& record) {
            c.screen.currentPatternSlot = n;
            c.buffers.arpData = record;
        });
}

bool loadPatchFromBank(PutTakeContext& c, int n) {
    // currentBank is looked up when the lambdas run, not when the take is requested, so a take
    // that had to wait uses the bank current at that time for both the record and the remembered
    // slot.
    return takeFromBank(
        c, kindPatch, [&c, n] { return getBankPatch(c.buffers, c.buffers.currentBank, n); },
        [&c, n](const PatchImage& record) {
            c.views.selectAnchorPatch(0);
            c.screen.currentPatchSlot = bankSlot(c.buffers.currentBank, n);
            c.buffers.patchData = record;
        });
}

} // namespace tw
