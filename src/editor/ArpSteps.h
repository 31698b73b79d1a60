#pragma once
// The arpeggiator pattern as the step editor sees it: 36 steps of six values,
// the ten-tone mask of a step, the grid's box numbering and redraw ranges, the
// rows the thirteen value boxes show, and the step operations (clear, copy,
// insert, delete, block copy) by copy mode. No window.

#include "model/Images.h"

#include <array>

namespace tw {

constexpr int arpStepCount = 36;
constexpr int arpToneCount = 10;
constexpr int arpToneBoxCount = arpStepCount * arpToneCount;
constexpr int arpRowCount = 13;
constexpr int arpLengthRow = 30; // "Pattern Length"
constexpr int arpLengthEditorRow = 7;

// The first of step s's six values: "Tone MSB", "Tone LSB", "Pitch Offset",
// "Flam", "Velocity", "Gate".
constexpr int arpStepFirstValue(int s) {
    return s * 6 + 35;
}

// What a step copy or block copy takes from its source.
enum ArpCopyMode : int {
    copyAll = 0,
    copyParamsOnly = 1,
    copyTonesOnly = 2,
    copySingleParam = 3,
    copySingleTone = 4,
};

// The order in which a block copy repeats the first steps.
enum ArpBlockOrder : int {
    blockNormal = 0,
    blockReverse = 1,
    blockRotate = 2,
};

// The step editor's own state; the step number shown (updStepNum) is
// ValueSets::arpStepNum, which the undo snapshot saves with the pattern.
struct ArpEditorState {
    int arpCurrentStep = 0; // 1..36; 0 before the step screen is first built
    std::array<int, arpRowCount + 1> arpRowParam{}; // rows 1..13
    bool arpScreenBuilt = false;
    int arpGridLength = 0; // the length the grid was last drawn for; 0 never
    int arpStepCopyMode = copyAll;
    int arpBlockOrder = blockNormal;
    int arpCopyToStep = 2;
    int arpSelTone = 0;   // 0..9
    int arpSelParam = 10; // 10..13
};

// The value each of the thirteen rows shows with step s current.
std::array<int, arpRowCount + 1> arpRowParams(int s);

// Box i of the grid belongs to step i / 10 + 1 and tone 9 - i % 10 (tone 9 on top).
constexpr int toneBoxIndex(int s, int t) {
    return s * 10 - t - 1;
}
constexpr int getToneBoxStep(int i) {
    return i / 10 + 1;
}
constexpr int toneBoxTone(int i) {
    return 9 - i % 10;
}

// The pattern length held within 1..36, as the grid and the operations take it.
int arpLength(const ArpValues& arp);

int getStepTones(const ArpValues& arp, int s);
void storeStepTones(ArpValues& arp, int s, int mask);
// The mask of step s as its ten boxes show it (boxes[i] true when ticked).
int readStepTones(const std::array<bool, arpToneBoxCount>& boxes, int s);

// The steps a grid redraw draws: firstEnabled..length enabled, length+1..36
// disabled; steps before firstEnabled are left as they are.
struct ArpGridRedraw {
    int firstEnabled = 1;
    int length = 1;
};
// mode 0 draws from step 1, mode 1 from the step after the length last drawn
// (the whole grid unless it grew by two or more). Updates arpGridLength.
ArpGridRedraw arpGridRedraw(int mode, int& arpGridLength, int length);

// The step operations over the pattern's values, as the state's copy mode says.
class ArpStepOps {
public:
    ArpStepOps(ArpValues& arp, const ArpValues& defaults, const ArpEditorState& state)
        : arp_(arp), defaults_(defaults), state_(state) {}

    // Copies step a to step b by the copy mode.
    void copyStep(int a, int b);
    void clearArpStep();
    void copyArpStep();
    void insertArpStep();
    // stepNum is the step number shown; it follows a delete of the last step.
    void deleteArpStep(std::int16_t& stepNum);
    // Repeats steps 1..B after themselves R - 1 times (R 0: as often as the
    // length holds whole blocks).
    void blockCopyArpSteps(int blockLength, int blocks);

private:
    std::int16_t& at(int v) { return arp_[static_cast<std::size_t>(v)]; }
    void moveStep(int to, int from);
    void emptyStep(int s);
    void setLength(int length);

    ArpValues& arp_;
    const ArpValues& defaults_;
    const ArpEditorState& state_;
};

// The block length and number of blocks of block copy button i (0..15).
struct ArpBlockButton {
    const char* caption;
    int blockLength;
    int blocks; // 0: as many as fit the length
};
const ArpBlockButton& arpBlockButton(int i);
constexpr int arpBlockButtonCount = 16;

// The copy modes' marks: which tone labels and step parameter names are yellow.
struct ArpModeMarks {
    std::array<bool, arpToneCount> toneYellow{};   // lblToneNum(0..9); else button face
    std::array<bool, arpRowCount + 1> rowYellow{}; // lblArpParamName(10..13); else light orange
};
ArpModeMarks arpModeMarks(int mode, int selTone, int selParam);

// The target a double click on the copy target box chooses.
int stepCountDoubleClick(int shownTarget, int currentStep);
// The target after COPY: the following step, up to 36.
int nextCopyTarget(int shownTarget);

} // namespace tw
