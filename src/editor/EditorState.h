#pragma once
// What the editor screens remember between events: which frame works, what
// each parameter frame of the patch editor and of the multi screen shows, the
// parameter in each row, and the patch groups that start-up sets once.
// Plain data; the Program owns one.

#include <array>
#include <string>

namespace tw {

constexpr int frameCount = 2;
constexpr int rowsPerFrame = 15;
constexpr int rowCount = 2 * rowsPerFrame; // rows 0..14 in frame 1, 15..29 in frame 2
constexpr int patchGroupCount = 10;        // groups 0..9; 9 is the type slots
constexpr int patchShownSubsections = 50;  // the patch subsections the editor shows

// The patch groups of the group pane, which the bank merges copy one at a
// time too: each group's caption and its first and last subsection position
// (group 9, "Type", holds the type slots 1..5).
struct PatchGroupDef {
    const char* name;
    int firstSubsect;
    int lastSubsect;
};
inline constexpr std::array<PatchGroupDef, patchGroupCount> patchGroupTable{{{"Common", 1, 1},
                                                                             {"EG", 2, 5},
                                                                             {"LFO", 6, 9},
                                                                             {"OSC", 10, 18},
                                                                             {"Mixer", 19, 26},
                                                                             {"Filter", 27, 31},
                                                                             {"Amplitude", 32, 35},
                                                                             {"FX", 36, 43},
                                                                             {"Controls", 44, 50},
                                                                             {"Type", 1, 5}}};

// Indexed by frame 1 or 2; element 0 is not used.
using PerFrame = std::array<int, frameCount + 1>;

struct EditorState {
    // The frame the Subsection menu, Copy/Paste Special, printing and the
    // history work on: 2 exactly when the frame mode is 3.
    int activeFrame = 1;

    // The patch editor's frames. frameSubsect is the position in
    // patchSubsections of the subsection shown (0 none); First/LastParam its
    // rows (the first never below 17, past the name characters); First/LastShown
    // the rows in the fifteen-row window.
    PerFrame frameSubsect{};
    PerFrame frameFirstParam{};
    PerFrame frameLastParam{};
    PerFrame frameFirstShown{};
    PerFrame frameLastShown{};

    // The same for the multi screen, over the multiset tables.
    PerFrame multiFrameSubsect{};
    PerFrame multiFrameFirstParam{};
    PerFrame multiFrameLastParam{};
    PerFrame multiFrameFirstShown{};
    PerFrame multiFrameLastShown{};

    // True once a frame's rows have their colours (the first fill colours them);
    // the patch editor's frames and the multi screen's.
    std::array<bool, frameCount + 1> frameRowsColoured{};
    std::array<bool, frameCount + 1> multiFrameRowsColoured{};

    // The parameter in each row of the patch editor's frames, and of the multi
    // screen's: each screen has its own pair of frames, so each keeps its own.
    std::array<int, rowCount> rowParam{};
    std::array<int, rowCount> multiRowParam{};

    // Above 0 while rows are being filled: the fill shows and stores a hard
    // row's current value instead of refusing it. The tables' hard flags stay
    // read-only; FillDepthGuard gives the depth back however a fill ends.
    int fillDepth = 0;

    // The patch groups, set once at start-up by setUpGroups: the captions of
    // groups 0..8 and each group's first and last subsection position
    // (group 9, "Type", holds the type slots 1..5).
    std::array<std::string, patchGroupCount - 1> groupNames{};
    std::array<int, patchGroupCount> groupFirstSubsect{};
    std::array<int, patchGroupCount> groupLastSubsect{};
    // The Names of patch subsections 1..50 (element 0 not used).
    std::array<std::string, patchShownSubsections + 1> subsectNames{};

    // What start-up resets before the screens are first shown: frame 1 works
    // and neither screen's frames show a subsection.
    void resetFrames() {
        activeFrame = 1;
        frameSubsect = {};
        multiFrameSubsect = {};
    }
};

// Holds a fill's depth for as long as it lives.
class FillDepthGuard {
public:
    explicit FillDepthGuard(EditorState& state) : state_(state) { ++state_.fillDepth; }
    ~FillDepthGuard() { --state_.fillDepth; }
    FillDepthGuard(const FillDepthGuard&) = delete;
    FillDepthGuard& operator=(const FillDepthGuard&) = delete;

private:
    EditorState& state_;
};

} // namespace tw
