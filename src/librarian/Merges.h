#pragma once
// Merging a bank patch into the patch editor: the bank popup's Copy commands
// lay one section group, everything but one group, the subsection shown in the
// editor or everything but that subsection of a bank patch over the edited
// patch; Quick Merge and Slow Merge do the same one group or one subsection
// at a time and tag the patch name with what came last.
//
// A merge works on the 576-byte image: the edited values are packed, the
// bank patch's bytes laid over them, and the image decoded back. The name
// (bytes 1..16) is never copied.

#include "editor/EditorState.h"
#include "librarian/BankSelection.h"
#include "librarian/LibrarianState.h"

#include <array>
#include <functional>
#include <string>

namespace tw {

struct ModelTables;
struct ValueSets;
class LoadCycle;
class EditorServices;

// The nine section groups of the editor's group pane (patchGroupTable, whose
// names the Quick Merge box shows): the popup items that copy them and their
// bytes of the patch image.
constexpr int mergeGroupCount = patchGroupCount - 1;
constexpr int mergeSubsectCount = patchShownSubsections;
struct MergeGroupDef {
    const char* copyItem;   // "Copy ..." of the popup
    const char* exceptItem; // its item under "Copy All except.."
    int firstByte;
    int lastByte;
};
extern const std::array<MergeGroupDef, mergeGroupCount> mergeGroupTable;

// Which bytes 1..576 of the image a merge copies.
using MergeBytes = std::array<bool, patchDataSize + 1>;

// The bytes of group g (0..8); none for any other value.
MergeBytes groupMergeBytes(int g);
// The bytes of patch subsection s (1..50) with its type byte where its rows
// depend on a type; none for a subsection without rows of its own.
MergeBytes subsectionMergeBytes(const ModelTables& tables, int s);
// The bytes a MergeMode 1..20 copies with subsection c shown (0 none).
MergeBytes mergeModeBytes(const ModelTables& tables, int mode, int c);

// The Slow Merge box's text for subsection s (1..50).
std::string mergeSubsectName(const ModelTables& tables, int s);

// Everything a merge reads and changes.
struct MergeContext {
    const ModelTables& tables;
    ValueSets& values;
    DataBuffers& buffers;
    LoadState& load;
    ScreenState& screen;
    LoadCycle& loadCycle;
    EditorServices& editor;
    Ui& ui;
    LibrarianState& librarian;
    BankViews& views;
    // The subsection shown in the frame the merges read (0 none).
    std::function<int()> currentSubsection;
};

// The help topic of the "No subsection selected" refusal.
constexpr int helpCopyCurrentSubsection = 205;

// Copies the bytes of mode (1..20) from patch n of the current bank into the
// edited patch; then n is the one selected patch of its bank. False when
// "Copy CSS" finds no subsection shown: then nothing has changed.
bool mergeBankPatch(MergeContext& c, int n, int mode);
// Quick Merge and Slow Merge; with not exactly one patch selected they only
// rebuild the selection.
void mergeBankGroup(MergeContext& c);
void mergeBankSubsection(MergeContext& c);
// Name characters 13..16 of the edited patch become a blank and the tag
// (the letter and at least two digits, cut to three characters).
void tagPatchName(MergeContext& c, const std::string& letter, int number);

} // namespace tw
