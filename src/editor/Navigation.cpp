/*
 * Decides which subsection and frame a navigation control leads to. Groups and multiset sections
 * each remember the subsection last shown, and a step moves that memory on, wrapping at the ends.
 * The section tree is built as text keys that treeNodeTarget reads back into positions. Showing
 * the result is left to the caller.
 */
#include "editor/Navigation.h"

#include "model/Tables.h"

#include <cctype>
#include <cstdlib>

namespace tw {

// The order is shared with the two arrays in setUpMultiSections; an entry moved in one must move
// in all three.
const std::array<const char*, multiSectCount> multiSectCaptions = {
    "Common",  "FX",      "2 Band EQ", "Controller", "Link Arpeggio", "Patch 1",
    "Patch 2", "Patch 3", "Patch 4",   "Patch 5",    "Patch 6"};

void setUpMultiSections(NavigationState& nav) {
    constexpr std::array<int, multiSectCount> first = {1, 2, 8, 9, 10, 11, 13, 15, 17, 19, 21};
    constexpr std::array<int, multiSectCount> last = {1, 7, 8, 9, 10, 12, 14, 16, 18, 20, 22};
    nav.multiSectFirstSubsect = first;
    nav.multiSectLastSubsect = last;
}

// The type group steps through slots 1..5, not through subsection positions, because its
// subsections are not adjacent: slot 3 is subsection 37.
int typeSlotSubsection(int slot) {
    constexpr std::array<int, 6> subsect = {0, 11, 14, 37, 39, 41};
    return slot >= 1 && slot <= 5 ? subsect[static_cast<std::size_t>(slot)] : 0;
}

namespace {

// One step within [first, last], wrapping at both ends; the first visit
// (shown below 1) starts at first.
int stepWithin(int shown, int step, int first, int last) {
    if (shown < 1) {
        shown = first;
    }
    // The step also applies on a first visit: in 2..7, a step of 0 shows 2, a step of 1 shows 3
    // and a step of -1 wraps to 7.
    shown += step;
    if (shown < first) {
        shown = last;
    } else if (shown > last) {
        shown = first;
    }
    return shown;
}

} // namespace

int showGroupStep(const EditorState& editor, NavigationState& nav, int& group, int step) {
    // Here -1 asks for the group used last. It is written back through the reference, so the
    // caller learns which group was meant.
    if (group == -1) {
        group = nav.lastGroup;
    }
    if (group < 0 || group >= patchGroupCount) {
        return 0;
    }
    nav.lastGroup = group;
    const auto g = static_cast<std::size_t>(group);
    int& shown = nav.groupLastShown[g];
    shown = stepWithin(shown, step, editor.groupFirstSubsect[g], editor.groupLastSubsect[g]);
    return group == typeGroup ? typeSlotSubsection(shown) : shown;
}

int showMultiSectStep(NavigationState& nav, int& section, int step) {
    if (section == -1) {
        section = nav.lastMultiSect;
    }
    if (section < 0 || section >= multiSectCount) {
        return 0;
    }
    nav.lastMultiSect = section;
    const auto s = static_cast<std::size_t>(section);
    int& shown = nav.multiSectLastShown[s];
    shown = stepWithin(shown, step, nav.multiSectFirstSubsect[s], nav.multiSectLastSubsect[s]);
    const int subsect = shown;
    // Each timbre section has just two subsections, so first or last is enough to carry the choice
    // over: showing 12 in the first timbre sets the others to 14, 16, 18, 20 and 22.
    if (section >= firstTimbreSect) {
        // The six timbres show the same kind of subsection.
        const bool first = subsect == nav.multiSectFirstSubsect[s];
        for (std::size_t t = firstTimbreSect; t < multiSectCount; ++t) {
            nav.multiSectLastShown[t] =
                first ? nav.multiSectFirstSubsect[t] : nav.multiSectLastSubsect[t];
        }
    }
    return subsect;
}

std::string multiSectSelCaption(int section) {
    if (section >= 0 && section < firstTimbreSect) {
        return multiSectCaptions[static_cast<std::size_t>(section)];
    }
    if (section >= firstTimbreSect && section < multiSectCount) {
        return "Patch " + std::to_string(section - 4);
    }
    return {};
}

std::vector<SectionTreeNode> sectionTreeNodes(const ModelTables& t) {
    constexpr int treeSections = 32;
    std::vector<SectionTreeNode> nodes;
    // Sections go in before any subsection, so a parent's key is already in the list when a child
    // names it.
    for (int pos = 1; pos <= treeSections; ++pos) {
        nodes.push_back(
            {"S" + std::to_string(pos), t.patchSections[static_cast<std::size_t>(pos)].Name, {}});
    }
    for (int n = 1; n <= patchShownSubsections; ++n) {
        const SubsectionDef& sub = t.patchSubsections[static_cast<std::size_t>(n)];
        const bool typed = n == 13 || n == 16 || n == 38 || n == 40 || n == 42;
        const bool inRange = sub.Sect >= 1 && sub.Sect <= treeSections;
        const int sectionNumber =
            inRange ? t.patchSections[static_cast<std::size_t>(sub.Sect)].ID : 0;
        // A subsection numbered like its section gets no node of its own, since the section's node
        // leads to it by default. Typed subsections are listed regardless of number and first row.
        if (inRange && (typed || (sub.ID != sectionNumber && sub.FirstParam != 0))) {
            nodes.push_back({"SS" + std::to_string(n), sub.Name, "S" + std::to_string(sub.Sect)});
        }
    }
    return nodes;
}

// "SS13" gives subsection 13 with section 0, and "S5" gives section 5 with subsection 0, meaning
// its default. Case is ignored, and a key without digits gives 0 for both.
TreeNodeTarget treeNodeTarget(const std::string& key) {
    auto number = [&](std::size_t from) {
        return from < key.size() ? std::atoi(key.c_str() + from) : 0;
    };
    const bool sub = key.size() >= 2 && std::toupper(static_cast<unsigned char>(key[0])) == 'S' &&
                     std::toupper(static_cast<unsigned char>(key[1])) == 'S';
    if (sub) {
        return {0, number(2)};
    }
    return {number(1), 0};
}

FrameChoice chooseFrame(int frameMode, int whichMode, const EditorState& editor) {
    FrameChoice choice;
    choice.frame = activeFrameFor(frameMode);
    // Only frame mode 1 passes the left frame's subsection on to frame 2, and only if that frame
    // shows one on the patch (1) or multiset (4) screen.
    if (frameMode == 1) {
        if (whichMode == 1 && editor.frameSubsect[1] > 0) {
            choice.moveToFrame2 = editor.frameSubsect[1];
        } else if (whichMode == 4 && editor.multiFrameSubsect[1] > 0) {
            choice.moveToFrame2 = editor.multiFrameSubsect[1];
        }
    }
    return choice;
}

std::string frameModeKey(int frameMode) {
    switch (frameMode) {
    case 1:
        return "flr";
    case 2:
        return "fla";
    case 3:
        return "fra";
    default:
        return {};
    }
}

std::string sectionViewKey(int view) {
    return view == 1 ? "spst" : view == 2 ? "spsg" : "";
}

} // namespace tw
