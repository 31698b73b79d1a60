/*
 * Copies chosen bytes of a bank patch into the edited patch and keeps track of which group or
 * subsection comes next. A mode or a stored position is first turned into a MergeBytes mask;
 * prepareMerge then packs the edited values into buffers.patchData, and layOver writes the masked
 * bank bytes over that image and has it decoded. prepareMerge has to run before layOver, or the
 * bank bytes would land on an outdated image. The merge counters in LibrarianState move on after
 * the copy, and the name tag comes last because decoding sets the values it edits.
 */
#include "librarian/Merges.h"

#include "exchange/FileNames.h"
#include "exchange/ItemCodec.h"
#include "exchange/LoadCycle.h"
#include "exchange/Services.h"
#include "model/Tables.h"
#include "model/ValueSets.h"

#include <algorithm>
#include <cstdio>

namespace tw {

// The ranges join without gap or overlap from byte 17 to byte 576, so leaving out one group copies
// exactly the other eight. The index of a group also fixes its mode numbers: index 3 is copied by
// mode 14 and left out by mode 4.
const std::array<MergeGroupDef, mergeGroupCount> mergeGroupTable{{
    {"Copy Comm", "Comm", 17, 25},
    {"Copy EG", "EG", 26, 101},
    {"Copy LFO", "LFO", 102, 145},
    {"Copy OSC", "OSC", 146, 280},
    {"Copy Mix", "Mix", 281, 311},
    {"Copy Filt", "Filt", 312, 366},
    {"Copy Amp", "Amp", 367, 407},
    {"Copy FX", "FX", 408, 479},
    {"Copy Ctrls", "Ctrls", 480, 576},
}};

namespace {

constexpr int firstMergedByte = 17; // bytes 1..16 are the name

// The subsections whose rows follow a type parameter: their fixed bytes and
// the type parameter's byte.
struct TypedSubsection {
    int subsect;
    int firstByte;
    int lastByte;
    int typeByte;
};
// The entries come in pairs with the same bytes, so 11 and 13 give the same mask. The type byte
// lies outside the range, as 155 does against 169..206, and so needs its own field.
constexpr std::array<TypedSubsection, 10> typedSubsections{{
    {11, 169, 206, 155},
    {13, 169, 206, 155},
    {14, 221, 258, 207},
    {16, 221, 258, 207},
    {37, 412, 433, 411},
    {38, 412, 433, 411},
    {39, 435, 456, 434},
    {40, 435, 456, 434},
    {41, 458, 475, 457},
    {42, 458, 475, 457},
}};

// Limits the range to 1..patchDataSize, because element 0 of a mask stands for no byte. A range
// that ends before it starts changes nothing.
void setRange(MergeBytes& bytes, int first, int last, bool on) {
    for (int b = std::max(first, 1); b <= std::min(last, patchDataSize); ++b) {
        bytes[static_cast<std::size_t>(b)] = on;
    }
}

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

MergeBytes groupMergeBytes(int g) {
    MergeBytes bytes{};
    if (g >= 0 && g < mergeGroupCount) {
        setRange(bytes, mergeGroupTable[at(g)].firstByte, mergeGroupTable[at(g)].lastByte, true);
    }
    return bytes;
}

MergeBytes subsectionMergeBytes(const ModelTables& tables, int s) {
    MergeBytes bytes{};
    if (s < 1 || s > mergeSubsectCount) {
        return bytes;
    }
    // Rows and type byte travel together: rows copied alone would be read under the edited patch's
    // own type.
    for (const auto& typed : typedSubsections) {
        if (typed.subsect == s) {
            setRange(bytes, typed.firstByte, typed.lastByte, true);
            bytes[at(typed.typeByte)] = true;
            return bytes;
        }
    }
    const SubsectionDef& sub = tables.patchSubsections[at(s)];
    // The parameter numbers are checked before they index patchParams; an empty or impossible
    // range leaves the mask empty, so nothing is copied.
    if (sub.FirstParam < 1 || sub.LastParam < sub.FirstParam || sub.LastParam > patchParamCount) {
        return bytes;
    }
    // Dividing by 8 turns the table's positions into byte numbers: any value from 136 to 143 gives
    // byte 17. The mask knows only whole bytes.
    setRange(bytes, tables.patchParams[at(sub.FirstParam)].StartB / 8,
             tables.patchParams[at(sub.LastParam)].EndB / 8, true);
    return bytes;
}

// Modes 1..10 start from all bytes after the name and clear the excepted ones; modes 11..20 take
// only the named ones. With c = 0, mode 10 excepts nothing and mode 20 copies nothing.
MergeBytes mergeModeBytes(const ModelTables& tables, int mode, int c) {
    MergeBytes bytes{};
    if (mode >= 1 && mode <= 9) {
        setRange(bytes, firstMergedByte, patchDataSize, true);
        const MergeBytes except = groupMergeBytes(mode - 1);
        for (int b = 1; b <= patchDataSize; ++b) {
            bytes[at(b)] = bytes[at(b)] && !except[at(b)];
        }
    } else if (mode == 10) {
        setRange(bytes, firstMergedByte, patchDataSize, true);
        const MergeBytes except = subsectionMergeBytes(tables, c);
        for (int b = 1; b <= patchDataSize; ++b) {
            bytes[at(b)] = bytes[at(b)] && !except[at(b)];
        }
    } else if (mode >= 11 && mode <= 19) {
        bytes = groupMergeBytes(mode - 11);
    } else if (mode == 20) {
        bytes = subsectionMergeBytes(tables, c);
    }
    // The name is the edited patch's own, whatever a table says.
    setRange(bytes, 1, firstMergedByte - 1, false);
    return bytes;
}

std::string mergeSubsectName(const ModelTables& tables, int s) {
    if (s < 1 || s > mergeSubsectCount) {
        return {};
    }
    return tables.patchSubsections[at(s)].Name;
}

namespace {

// Packs the edited patch, lays the chosen bytes of bank patch n over it and
// decodes it back as an edited patch held in no file.
void layOver(MergeContext& c, int n, const MergeBytes& bytes) {
    const int bank = c.buffers.currentBank;
    const auto& data = c.buffers.patchBankData[bank == kindBankB ? 1 : 0];
    for (int b = 1; b <= patchDataSize; ++b) {
        if (bytes[at(b)]) {
            // Bank data counts from 1 like the image: patch 0 fills elements 1..576, patch 1 fills
            // 577..1152.
            c.buffers.patchData[at(b)] = data[at(n * patchDataSize + b)];
        }
    }
    c.loadCycle.doPostLoad(kindPatch);
    // Set after doPostLoad, so that this value is the one that stays.
    c.load.savedFlags[kindPatch] = false;
}

void prepareMerge(MergeContext& c, int n) {
    c.values.updateLast(kindPatch);
    // Brings edits made since the last packing into the image before bank bytes go over it.
    packItem(c.tables, c.values, c.buffers, kindPatch);
    c.screen.currentPatchSlot = bankSlot(c.buffers.currentBank, n);
}

int nextSubsect(int s) {
    return s >= mergeSubsectCount ? 1 : s + 1;
}

bool validPatch(const MergeContext& c, int n) {
    return n >= 0 && n < patchesPerBank && patchBankIndex(c.buffers.currentBank) >= 0;
}

} // namespace

bool mergeBankPatch(MergeContext& c, int n, int mode) {
    if (!validPatch(c, n) || mode < 1 || mode > 20) {
        return false;
    }
    // A callback that was not set counts as no subsection shown.
    const int current = c.currentSubsection ? c.currentSubsection() : 0;
    // A refusal changes nothing: the check comes before the last values, the
    // image and the remembered slot are touched.
    if (mode == 20 && current < 1) {
        c.ui.messageBox(makeBox("Copy to current subsection", "No subsection selected",
                                MsgIcon::Information, MsgButtons::OK, helpCopyCurrentSubsection));
        return false;
    }
    prepareMerge(c, n);
    layOver(c, n, mergeModeBytes(c.tables, mode, current));
    auto& merge = c.librarian.merge;
    if (mode >= 11 && mode <= 19) {
        // Quick Merge continues after the group just copied: mode 11 copied group 0 and leaves 1,
        // mode 19 copied group 8 and wraps to 0. Modes 1..10 leave both counters alone.
        merge.mergeGroup = mode - 10 > mergeGroupCount - 1 ? 0 : mode - 10;
    } else if (mode == 20) {
        merge.mergeSubsect = nextSubsect(current);
    }
    c.views.selectAnchorPatch(-1);
    return true;
}

void mergeBankGroup(MergeContext& c) {
    const int bank = c.buffers.currentBank;
    if (c.librarian.selection.bankSelCount(bank) != 1) {
        c.views.bankSelectSequence();
        return;
    }
    // Read before the merge, which moves mergeGroup on, because the tag names the group just
    // copied. With g = 8 the mode is 19, the tag Q09 and the next group 0.
    const int g = c.librarian.merge.mergeGroup;
    if (mergeBankPatch(c, c.librarian.selection.anchorPatch(bank), g + 11)) {
        tagPatchName(c, "Q", g + 1);
    }
}

void mergeBankSubsection(MergeContext& c) {
    const int bank = c.buffers.currentBank;
    if (c.librarian.selection.bankSelCount(bank) != 1) {
        c.views.bankSelectSequence();
        return;
    }
    auto& merge = c.librarian.merge;
    // The stored subsection counts here, not the one on screen, so this path cannot use mode 20 of
    // mergeBankPatch.
    const int s = merge.mergeSubsect;
    const int n = c.librarian.selection.anchorPatch(bank);
    if (c.screen.currentScreen != screenPatch) {
        c.editor.showLabelHighlight(kindPatch);
        c.editor.setUpSendMenu(kindPatch);
        c.editor.setUpScreen(screenPatch);
    }
    prepareMerge(c, n);
    layOver(c, n, subsectionMergeBytes(c.tables, s));
    merge.mergeSubsect = nextSubsect(s);
    c.views.selectAnchorPatch(-1);
    tagPatchName(c, "S", s);
}

void tagPatchName(MergeContext& c, const std::string& letter, int number) {
    if (letter.empty()) {
        return;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    const std::string tag = (letter + digits).substr(0, 3);
    std::string name;
    for (int i = 1; i <= 12; ++i) {
        name += static_cast<char>(static_cast<std::uint8_t>(c.values.patchCurrent[at(i)]));
    }
    name += ' ';
    name += (tag + "   ").substr(0, 3);
    // The name is exactly 16 characters: twelve kept, a blank and three of the tag, such as S07.
    // Only the values change; patchData is not packed again here.
    for (int i = 0; i < 16; ++i) {
        c.values.patchCurrent[at(i + 1)] = static_cast<std::uint8_t>(name[at(i)]);
    }
    c.editor.setLoadedCaption(kindPatch, name);
    c.loadCycle.patchName = trimRight(name);
    c.loadCycle.suggestDefaultPatchFileName();
}

} // namespace tw
