#pragma once
// Choosing what the parameter frames show: the section tree's nodes, the
// patch groups and multi sections with their steppers, the frame that takes
// the next subsection, and the toolbar's frame and section-view modes.

#include "editor/EditorState.h"

#include <array>
#include <string>
#include <vector>

namespace tw {

struct ModelTables;

constexpr int multiSectCount = 11; // lblMultiSect(0..10); 5..10 are the six timbres
constexpr int firstTimbreSect = 5;

// The steppers' memory, kept for the life of the main window (all 0 at start).
struct NavigationState {
    int lastGroup = 0;
    std::array<int, patchGroupCount> groupLastShown{};
    int lastMultiSect = 0;
    std::array<int, multiSectCount> multiSectLastShown{};
    // The first and last multiset subsection of each multi section
    // (setUpMultiSections fills them).
    std::array<int, multiSectCount> multiSectFirstSubsect{};
    std::array<int, multiSectCount> multiSectLastSubsect{};
};

// The design captions of lblMultiSect(0..10).
extern const std::array<const char*, multiSectCount> multiSectCaptions;

// Fills the subsection ranges of the eleven multi sections.
void setUpMultiSections(NavigationState& nav);

// The patch subsection the Type group's slot 1..5 stands for.
int typeSlotSubsection(int slot);
constexpr int typeGroup = 9;

// Group stepping: group -1 is the last group used (replaced by it); step -1,
// 0 or 1 walks the group's subsections with wrap-around, the first visit
// showing its first. Returns the patch subsection to show (the Type group's
// slot mapped to its subsection); 0 for a group outside 0..9.
int showGroupStep(const EditorState& editor, NavigationState& nav, int& group, int step);

// The same for multi section 0..10 (-1 the last used). Stepping a timbre's
// section moves all six timbres to the same one of their two subsections.
// Returns the multiset subsection to show; 0 for a section outside 0..10.
int showMultiSectStep(NavigationState& nav, int& section, int step);

// The caption of lblMultiSectSel for a clicked section: its design caption
// for 0..4, "Patch " and the timbre number for 5..10.
std::string multiSectSelCaption(int section);

// One node of the section tree: its key, text and the key of its parent
// (empty for a root node).
struct SectionTreeNode {
    std::string key;
    std::string text;
    std::string parentKey;
};
// The nodes in the order they are added: the 32 editor sections ("S" and the
// section position), then each patch subsection of positions 1..50 that has
// rows of its own apart from its section's default, or depends on a type
// ("SS" and the subsection position), under its section.
std::vector<SectionTreeNode> sectionTreeNodes(const ModelTables& tables);

// What a tree node's key shows: a subsection (key "SS<n>", any letter case)
// or a section's default subsection (key "S<n>").
struct TreeNodeTarget {
    int sect = 0;
    int subsect = 0;
};
TreeNodeTarget treeNodeTarget(const std::string& key);

// The frame that takes the next subsection under the frame mode (3: frame 2,
// else frame 1), and in mode 1 the subsection that first moves from frame 1 to
// frame 2 (0: nothing moves). whichMode is 1 (patch editor) or 4 (multi screen).
struct FrameChoice {
    int frame = 1;
    int moveToFrame2 = 0;
};
FrameChoice chooseFrame(int frameMode, int whichMode, const EditorState& editor);

// The active frame of a frame mode: 2 exactly for mode 3.
constexpr int activeFrameFor(int frameMode) {
    return frameMode == 3 ? 2 : 1;
}

// The toolbar keys of the frame modes 1..3 and section views 1..2; "" outside.
std::string frameModeKey(int frameMode);
std::string sectionViewKey(int view);

} // namespace tw
