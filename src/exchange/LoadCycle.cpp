/*
 * Guards unsaved work around each replacement of an item or bank and brings the editor up to date
 * afterwards. Before a load, doPreLoad compares a loaded single item with its loaded values, while
 * a bank relies on a changed flag that is already set; a changed kind leads to the save question,
 * whose outcome travels back through loadCancelled. After a load, doPostLoad decodes the data
 * already in the buffers, then sets names, colours, flags and the screen. The loaded, changed and
 * saved flags in LoadState tie the two halves together: what doPostLoad sets is what the next
 * check reads.
 */
#include "exchange/LoadCycle.h"

#include "exchange/FileNames.h"
#include "exchange/ItemCodec.h"
#include "exchange/Savers.h"
#include "model/CheckLog.h"
#include "model/ColourScheme.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/ScreenState.h"
#include "model/SysExCodec.h"
#include "model/ValueSets.h"
#include "platform/Ui.h"
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include <algorithm>

namespace tw {

namespace {

// These three kinds have current and loaded value sets that can be compared; the other kinds are
// banks, which are tracked by their flags alone.
bool isSingleItem(int kind) {
    return kind == kindPatch || kind == kindMultiset || kind == kindArpPattern;
}

// Relies on kindPatch being the lowest and kindArpBank the highest kind. It keeps out-of-range
// numbers from indexing the flag arrays.
bool isKind(int kind) {
    return kind >= kindPatch && kind <= kindArpBank;
}

// Element 0 is left out because the rows count from 1, so a difference there is not a change. The
// array size is a template parameter since the value sets may differ in length.
template <std::size_t N>
bool differs(const std::array<std::int16_t, N>& a, const std::array<std::int16_t, N>& b) {
    return !std::equal(a.begin() + 1, a.end(), b.begin() + 1);
}

// The 16-character caption from the name rows 1..16 of a value set.
template <std::size_t N> std::string nameCaption(const std::array<std::int16_t, N>& values) {
    std::string caption(16, ' ');
    for (int i = 0; i < 16; ++i) {
        // Row i + 1 supplies character i, so row 1 becomes the first character and row 16 the
        // last. The step through uint8_t keeps just the low byte of the 16-bit value.
        caption[static_cast<std::size_t>(i)] =
            static_cast<char>(static_cast<std::uint8_t>(values[static_cast<std::size_t>(i + 1)]));
    }
    return caption;
}

// The title points at a literal, but the text is an owned string because some questions are built
// from the item's name.
struct PromptText {
    const char* title;
    std::string text;
};

} // namespace

// Can raise the changed flag but never clears it: equal values leave an earlier true standing.
// Clearing is left to a finished load or to the answer No.
void LoadCycle::checkChanged(int kind) {
    // An item whose saved flag is off, such as one just received over MIDI, counts as changed
    // without a comparison, so it is offered for saving even when nobody edited it.
    if (!c_.load.savedFlags[kind]) {
        c_.load.changedFlags[kind] = true;
        return;
    }
    bool changed = false;
    switch (kind) {
    case kindPatch:
        changed = differs(c_.values.patchCurrent, c_.values.patchLoaded);
        break;
    case kindMultiset:
        changed = differs(c_.values.multiCurrent, c_.values.multiLoaded);
        break;
    case kindArpPattern:
        changed = differs(c_.values.arpCurrent, c_.values.arpLoaded);
        break;
    // Banks have no value sets to compare, so their flag stays as it is.
    default:
        return;
    }
    if (changed) {
        c_.load.changedFlags[kind] = true;
    }
}

void LoadCycle::checkPatchChanged() {
    checkChanged(kindPatch);
}
void LoadCycle::checkMultisetChanged() {
    checkChanged(kindMultiset);
}
void LoadCycle::checkArpPatternChanged() {
    checkChanged(kindArpPattern);
}

// For a single item the log is emptied and the flag brought up to date first; the question then
// depends on the flag alone. An item that is not loaded is not compared, though a flag already set
// still leads to the question.
void LoadCycle::doPreLoad(int whichType) {
    if (!isKind(whichType)) {
        return;
    }
    if (isSingleItem(whichType)) {
        c_.log.reset();
        if (c_.load.loadedFlags[whichType]) {
            c_.values.updatePrevLoaded(whichType);
            checkChanged(whichType);
        }
    }
    if (c_.load.changedFlags[whichType]) {
        promptSaveFirst(whichType, 0);
    }
}

void LoadCycle::checkSaveOnExit(int whichType) {
    if (!isKind(whichType)) {
        return;
    }
    // The pattern is judged by its content rather than by its loaded flag: arpHasTones must find a
    // tone before the comparison is made, and it sets the loaded flag when it does.
    if (whichType == kindArpPattern) {
        c_.log.reset();
        if (arpHasTones()) {
            c_.values.updatePrevLoaded(kindArpPattern);
            checkChanged(kindArpPattern);
        }
    } else if (isSingleItem(whichType)) {
        c_.log.reset();
        if (c_.load.loadedFlags[whichType]) {
            c_.values.updatePrevLoaded(whichType);
            checkChanged(whichType);
        }
    }
    if (c_.load.changedFlags[whichType]) {
        promptSaveFirst(whichType, 1);
    }
}

// Yes runs the save and No gives up the changes; both let the caller go on, unless the save fails.
// A kind outside the list returns without asking and leaves loadCancelled alone.
void LoadCycle::promptSaveFirst(int whichType, int occasion) {
    PromptText prompt{};
    switch (whichType) {
    case kindPatch:
        prompt = {"New Patch", "Save " + patchName + " first?"};
        break;
    case kindBankA:
        prompt = {"New Bank", "Save current Bank A first?"};
        break;
    case kindBankB:
        prompt = {"New Bank", "Save current Bank B first?"};
        break;
    case kindMultiset:
        prompt = {"New Multiset", "Save " + multisetName + " first?"};
        break;
    case kindArpPattern:
        prompt = {"New Arp Pattern", "Save " + arpPatternName + " first?"};
        break;
    case kindMultiBankA:
        prompt = {"New Multi Bank", "Save current Multi Bank A first?"};
        break;
    case kindMultiBankB:
        prompt = {"New Multi Bank", "Save current Multi Bank B first?"};
        break;
    case kindArpBank:
        prompt = {"New Arpeggiator Bank", "Save current arpeggiator bank first?"};
        break;
    default:
        return;
    }
    // At exit the title is replaced, while the question still names the item or bank concerned.
    const char* title = occasion == 1 ? "Exit Tonewright" : prompt.title;
    int answer =
        c_.ui.messageBox(makeBox(title, prompt.text, MsgIcon::None, MsgButtons::YesNoCancel));
    switch (answer) {
    case resultYes:
        // Unsaved work is never dropped silently: a cancelled Save As dialog or
        // a failed save stops the replacement (or the exit) as Cancel would.
        if (!savers_ || !savers_->saveKind(whichType, saveModeSaveAs)) {
            c_.load.loadCancelled = true;
        }
        break;
    // Clearing the flag stops the same changes from being asked about again; the data themselves
    // are not touched here.
    case resultNo:
        c_.load.changedFlags[whichType] = false;
        break;
    // Cancel shares this branch with whatever else the box may return, so an unexpected answer
    // stops the replacement.
    default:
        c_.load.loadCancelled = true;
        break;
    }
}

// The shared ending for a patch, multiset or pattern. The screen item is reset to 0 first so that
// setUpScreen shows the single item instead of a bank.
void LoadCycle::postLoadItem(int kind) {
    if (kind == kindMultiset) {
        c_.screen.multiScreenItem = 0;
    } else if (kind == kindArpPattern) {
        c_.screen.arpScreenItem = 0;
    }
    // Decoding has to come first: doLabelFileName reads the name from the current values, and the
    // message count tested below belongs to this decoding.
    decodeItem(c_.tables, c_.buffers, c_.values, c_.log, kind);
    doLabelFileName(kind);
    int state = stateClean;
    // With at least one check message the results are written under the item's new name, which
    // doLabelFileName has just set, and the label takes the corrected colour instead of the loaded
    // one.
    if (c_.log.checkMessageCount > 0) {
        const std::string& name = kind == kindPatch      ? patchName
                                  : kind == kindMultiset ? multisetName
                                                         : arpPatternName;
        c_.checks.saveCheckResults(kind, name);
        state = stateLoaded;
    }
    doLoadedStatusColour(kind, state);
    c_.load.loadedFlags[kind] = true;
    c_.load.changedFlags[kind] = false;
    c_.load.savedFlags[kind] = true;
    c_.editor.showLabelHighlight(kind);
    c_.editor.setUpScreen(kind);
    c_.editor.setUpSendMenu(kind);
    clearStatusMessages();
}

// A multi bank or the arpeggiator bank: the single item's label takes the
// loaded colour too, and the item's screen shows the bank.
void LoadCycle::postLoadItemBank(int bank, int itemKind, int screenCode) {
    c_.ui.setBusy(true);
    MIDItoDATA(c_.buffers, bank, c_.log);
    // The two calls pass different codes yet end in the same colour: stateLoaded means loaded for
    // a bank, whereas for a single item it would mean corrected.
    doLoadedStatusColour(bank, stateLoaded);
    doLoadedStatusColour(itemKind, stateClean);
    c_.load.loadedFlags[bank] = true;
    c_.load.changedFlags[bank] = false;
    c_.load.savedFlags[bank] = true;
    c_.editor.showLabelHighlight(bank);
    c_.editor.setUpScreen(screenCode);
    c_.editor.setUpSendMenu(bank);
    c_.ui.setBusy(false);
    clearStatusMessages();
}

void LoadCycle::doPostLoad(int whichType) {
    switch (whichType) {
    case kindPatch:
    case kindMultiset:
    case kindArpPattern:
        postLoadItem(whichType);
        return;
    case kindBankA:
    case kindBankB: {
        // The bank comes from currentBank, not from whichType, so the caller must have set it
        // before this runs. For multi banks the same holds for currentMultiBank.
        const int b = c_.buffers.currentBank;
        c_.ui.setBusy(true);
        MIDItoDATA(c_.buffers, b, c_.log);
        doLoadedStatusColour(b, stateLoaded);
        c_.load.loadedFlags[b] = true;
        c_.librarian.enableImportToBank();
        c_.load.changedFlags[b] = false;
        c_.load.savedFlags[b] = true;
        c_.editor.showLabelHighlight(b);
        c_.librarian.clearBankSelection(b);
        c_.editor.setUpScreen(b);
        c_.editor.setUpSendMenu(b);
        c_.librarian.updateUndoBankMenu(0);
        c_.ui.setBusy(false);
        clearStatusMessages();
        return;
    }
    case kindMultiBankA:
    case kindMultiBankB: {
        const int m = c_.buffers.currentMultiBank;
        // Must be set before postLoadItemBank, which sets up the screen: 1 selects multi bank A
        // and 2 multi bank B, against 0 for the single multiset.
        c_.screen.multiScreenItem = m == kindMultiBankA ? 1 : 2;
        postLoadItemBank(m, kindMultiset, screenMulti);
        return;
    }
    case kindArpBank:
        c_.screen.arpScreenItem = 1;
        postLoadItemBank(kindArpBank, kindArpPattern, screenArp);
        return;
    default:
        clearStatusMessages();
        return;
    }
}

void LoadCycle::clearStatusMessages() {
    c_.ui.setStatus("", colourBlack);
    c_.ui.setMessage("");
    c_.ui.refresh();
    c_.ui.setBusy(false);
}

// The label gets the full 16 characters, while the stored name and the file name built from it use
// the trimmed form. Banks return in the first switch, so the default of the second one can only be
// the pattern.
void LoadCycle::doLabelFileName(int whichMode) {
    std::string caption;
    switch (whichMode) {
    case kindPatch:
        caption = nameCaption(c_.values.patchCurrent);
        break;
    case kindMultiset:
        caption = nameCaption(c_.values.multiCurrent);
        break;
    case kindArpPattern:
        caption = nameCaption(c_.values.arpCurrent);
        break;
    default:
        return;
    }
    c_.editor.setLoadedCaption(whichMode, caption);
    const std::filesystem::path folder = c_.paths.sysexFolder;
    const auto& prefixes = c_.settings.fileNamePrefixes;
    switch (whichMode) {
    case kindPatch:
        patchName = trimRight(caption);
        suggestDefaultPatchFileName();
        break;
    case kindMultiset:
        multisetName = trimRight(caption);
        defaultMultisetFileName = suggestItemFileName(folder, prefixes[3], multisetName);
        break;
    default:
        arpPatternName = trimRight(caption);
        defaultArpPatternFileName = suggestItemFileName(folder, prefixes[4], arpPatternName);
        break;
    }
}

// Besides the name it passes the patch image, the current bank and the slot, so those should be up
// to date before the call.
void LoadCycle::suggestDefaultPatchFileName() {
    defaultPatchFileName =
        suggestPatchFileName(c_.paths.sysexFolder, patchName, c_.settings.fileNameFormat,
                             {c_.buffers.patchData, c_.settings.fileNamePrefixes[1],
                              c_.buffers.currentBank, c_.screen.currentPatchSlot});
}

// The same code means different things by kind: 1 gives a patch the corrected scheme but a bank
// the loaded one. Combinations without a scheme stay at 0 and leave the label's colour as it was.
void LoadCycle::doLoadedStatusColour(int whichType, int whichMode) {
    int scheme = 0;
    if (isSingleItem(whichType)) {
        scheme = whichMode == stateClean    ? schemeLoaded
                 : whichMode == stateLoaded ? schemeCorrected
                                            : 0;
    } else if (whichType == kindBankA || whichType == kindBankB) {
        scheme = whichMode == stateLoaded      ? schemeLoaded
                 : whichMode == stateNotLoaded ? schemeNotLoaded
                                               : 0;
    } else if (isKind(whichType)) {
        scheme = whichMode == stateLoaded ? schemeLoaded : 0;
    }
    if (scheme != 0) {
        c_.editor.setLoadedScheme(whichType, scheme);
    }
}

bool LoadCycle::arpHasTones() {
    const auto& arp = c_.values.arpCurrent;
    // The step count comes from the pattern itself; it never reaches past step 36.
    const int steps = std::clamp<int>(arp[30], 0, 36);
    for (int step = 1; step <= steps; ++step) {
        // Each step takes six rows, and two of them are tested here: rows 41 and 42 for step 1,
        // rows 251 and 252 for step 36. One nonzero value is enough.
        if (arp[static_cast<std::size_t>(step * 6 + 35)] != 0 ||
            arp[static_cast<std::size_t>(step * 6 + 36)] != 0) {
            c_.load.loadedFlags[kindArpPattern] = true;
            return true;
        }
    }
    return false;
}

} // namespace tw
