/*
 * Edits an arpeggiator pattern held as one flat array, in which each step has two tone values
 * followed by four parameters. The free functions convert between a step's tone mask, its stored
 * values and its grid boxes, and work out what the editor should draw or mark. ArpStepOps changes
 * the pattern in place, guided by the current step, copy mode and block order in the editor state,
 * which it reads but does not write. Its commands check step numbers first, because the private
 * helpers that move and empty steps do not.
 */
#include "editor/ArpSteps.h"

#include <algorithm>

namespace tw {

namespace {

// In the first eight entries the caption's second number is block length times blocks, as in 9 * 4
// = 36. The others have 0 blocks, which makes blockCopyArpSteps work out the count from the
// pattern length.
constexpr std::array<ArpBlockButton, arpBlockButtonCount> blockButtons{{
    {"2---8", 2, 4},
    {"3---9", 3, 3},
    {"3---12", 3, 4},
    {"4---16", 4, 4},
    {"8---16", 8, 2},
    {"9---36", 9, 4},
    {"12---36", 12, 3},
    {"16---32", 16, 2},
    {"1---PL", 1, 0},
    {"2---PL", 2, 0},
    {"3---PL", 3, 0},
    {"4---PL", 4, 0},
    {"5---PL", 5, 0},
    {"6---PL", 6, 0},
    {"7---PL", 7, 0},
    {"8---PL", 8, 0},
}};

constexpr int toneMsb = 0; // offsets within a step's six values
constexpr int toneLsb = 1;
constexpr int firstParam = 2;
constexpr int stepValueCount = 6;

bool validStep(int s) {
    return s >= 1 && s <= arpStepCount;
}

} // namespace

std::array<int, arpRowCount + 1> arpRowParams(int s) {
    s = std::clamp(s, 1, arpStepCount);
    const int first = arpStepFirstValue(s);
    // Rows 1 to 9 show the same values for every step, and only rows 10 to 13 follow s: step 1
    // starts at 41, so they show values 43 to 46. Entry 0 is filler, as rows count from 1.
    return {0, 19, 20, 21, 22, 25, 28, 30, 31, 32, first + 2, first + 3, first + 4, first + 5};
}

int arpLength(const ArpValues& arp) {
    return std::clamp<int>(arp[arpLengthRow], 1, arpStepCount);
}

int getStepTones(const ArpValues& arp, int s) {
    if (!validStep(s)) {
        return 0;
    }
    const auto first = static_cast<std::size_t>(arpStepFirstValue(s));
    return arp[first + toneMsb] * 256 + arp[first + toneLsb];
}

void storeStepTones(ArpValues& arp, int s, int mask) {
    if (!validStep(s)) {
        return;
    }
    const auto first = static_cast<std::size_t>(arpStepFirstValue(s));
    // Tones 8 and 9 go in the high value and tones 0 to 7 in the low one. Tones 0 and 9 together
    // make mask 513, stored as 2 and 1.
    arp[first + toneMsb] = static_cast<std::int16_t>((mask & 0x300) / 256);
    arp[first + toneLsb] = static_cast<std::int16_t>(mask & 0xFF);
}

int readStepTones(const std::array<bool, arpToneBoxCount>& boxes, int s) {
    if (!validStep(s)) {
        return 0;
    }
    int mask = 0;
    for (int t = 0; t < arpToneCount; ++t) {
        if (boxes[static_cast<std::size_t>(toneBoxIndex(s, t))]) {
            mask |= 1 << t;
        }
    }
    return mask;
}

ArpGridRedraw arpGridRedraw(int mode, int& arpGridLength, int length) {
    const int l = std::clamp(length, 1, arpStepCount);
    // A grid never drawn counts as drawn at the present length, which sends mode 1 back to step 1
    // below.
    if (arpGridLength == 0) {
        arpGridLength = l;
    }
    int first = mode == 0 ? 1 : arpGridLength + 1;
    // Last drawn at 8 and now 12, mode 1 draws 9 to 12. At 9 or less the start is not below the
    // length, so the whole grid is drawn.
    if (first >= l) {
        first = 1;
    }
    arpGridLength = l;
    return {first, l};
}

void ArpStepOps::copyStep(int a, int b) {
    if (!validStep(a) || !validStep(b)) {
        return;
    }
    const int fa = arpStepFirstValue(a);
    const int fb = arpStepFirstValue(b);
    const int mode = state_.arpStepCopyMode;
    if (mode == copyAll || mode == copyTonesOnly) {
        at(fb + toneMsb) = at(fa + toneMsb);
        at(fb + toneLsb) = at(fa + toneLsb);
    }
    if (mode == copySingleTone) {
        const int bit = 1 << std::clamp(state_.arpSelTone, 0, arpToneCount - 1);
        int mask = getStepTones(arp_, b);
        // Only the chosen tone's bit changes. For tone 3 (bit 8), target mask 5 becomes 13 if the
        // source has the tone, and 13 becomes 5 if it does not.
        mask = (getStepTones(arp_, a) & bit) ? (mask | bit) : (mask & ~bit);
        storeStepTones(arp_, b, mask);
    }
    if (mode == copyAll || mode == copyParamsOnly) {
        for (int k = firstParam; k < stepValueCount; ++k) {
            at(fb + k) = at(fa + k);
        }
    }
    if (mode == copySingleParam) {
        const int row = std::clamp(state_.arpSelParam, 10, 13);
        // Row 10 is the step's third value: for step 2, 2 * 6 + 10 + 27 = 49, which is its first
        // value 47 plus 2.
        at(b * 6 + row + 27) = at(a * 6 + row + 27);
    }
}

// Copies all six values whatever the copy mode, since insert and delete must shift whole steps.
// Both numbers must be within 1 to 36.
void ArpStepOps::moveStep(int to, int from) {
    const int ft = arpStepFirstValue(to);
    const int ff = arpStepFirstValue(from);
    for (int k = 0; k < stepValueCount; ++k) {
        at(ft + k) = at(ff + k);
    }
}

// Tones are cleared to none, while the parameters return to this step's own defaults.
void ArpStepOps::emptyStep(int s) {
    const int f = arpStepFirstValue(s);
    at(f + toneMsb) = 0;
    at(f + toneLsb) = 0;
    for (int k = firstParam; k < stepValueCount; ++k) {
        at(f + k) = defaults_[static_cast<std::size_t>(f + k)];
    }
}

void ArpStepOps::setLength(int length) {
    at(arpLengthRow) = static_cast<std::int16_t>(std::clamp(length, 1, arpStepCount));
}

void ArpStepOps::clearArpStep() {
    const int s = state_.arpCurrentStep;
    if (!validStep(s)) {
        return;
    }
    const int f = arpStepFirstValue(s);
    // The two single modes pass both tests, so they clear the whole step just as copyAll does.
    if (state_.arpStepCopyMode != copyParamsOnly) {
        at(f + toneMsb) = 0;
        at(f + toneLsb) = 0;
    }
    if (state_.arpStepCopyMode != copyTonesOnly) {
        for (int k = firstParam; k < stepValueCount; ++k) {
            at(f + k) = defaults_[static_cast<std::size_t>(f + k)];
        }
    }
}

void ArpStepOps::copyArpStep() {
    const int a = state_.arpCurrentStep;
    const int b = state_.arpCopyToStep;
    if (a == b || !validStep(a) || !validStep(b)) {
        return;
    }
    copyStep(a, b);
    // Copying beyond the end lengthens the pattern to the target. From length 8, a copy to step 12
    // also brings in steps 9 to 11 with whatever they hold.
    if (b > arpLength(arp_)) {
        setLength(b);
    }
}

void ArpStepOps::insertArpStep() {
    const int s = state_.arpCurrentStep;
    if (!validStep(s) || s == arpStepCount) {
        return;
    }
    const int l = arpLength(arp_);
    // Works from the top down so that each step is read before it is overwritten. Inserting at 3
    // in a pattern of 5 moves 5 to 6, 4 to 5 and 3 to 4. At length 36 the old last step is lost.
    for (int i = std::min(l + 1, arpStepCount); i >= s + 1; --i) {
        moveStep(i, i - 1);
    }
    emptyStep(s);
    setLength(l + 1);
}

void ArpStepOps::deleteArpStep(std::int16_t& stepNum) {
    const int s = state_.arpCurrentStep;
    const int l = arpLength(arp_);
    // A current step beyond the length is not a step of the pattern: deleting
    // it must not take the last step away instead.
    if (l == 1 || !validStep(s) || s > l) {
        // A pattern keeps at least one step.
        return;
    }
    // Works upwards, the reverse of insert, for the same reason. Deleting 2 of 5 moves 3, 4 and 5
    // down by one, then empties step 5.
    for (int i = s; i <= l - 1; ++i) {
        moveStep(i, i + 1);
    }
    emptyStep(l);
    if (stepNum >= l) {
        stepNum = static_cast<std::int16_t>(std::max(stepNum - 1, 1));
    }
    setLength(l - 1);
}

void ArpStepOps::blockCopyArpSteps(int blockLength, int blocks) {
    const int b = blockLength;
    if (b < 1 || b > arpStepCount) {
        return;
    }
    const int l = arpLength(arp_);
    // Whole blocks only: length 10 with a block of 4 gives 2, and steps 9 and 10 stay as they are.
    int r = blocks == 0 ? l / b : blocks;
    if (r < 2) {
        return;
    }
    int t = b;
    for (int p = 1; p <= r - 1; ++p) {
        for (int e = 1; e <= b; ++e) {
            int source = e;
            if (state_.arpBlockOrder == blockReverse) {
                // Odd repeats run backwards and even ones forwards: a block of 4 continues 4 3 2
                // 1, then 1 2 3 4.
                source = p % 2 == 1 ? b + 1 - e : e;
            } else if (state_.arpBlockOrder == blockRotate) {
                // Each repeat starts one step earlier in the block: for 4 steps, 4 1 2 3, then 3 4
                // 1 2. Adding b * r keeps the sum positive, and remainder 0 stands for step b.
                source = (b * r + e - p) % b;
                if (source == 0) {
                    source = b;
                }
            }
            // The target number stops at 36; none of the block buttons goes past it.
            if (t < arpStepCount) {
                ++t;
            }
            // The copy mode applies here too, so copyTonesOnly repeats the tones and leaves the
            // targets' parameters alone.
            copyStep(source, t);
        }
    }
    // A block copy can lengthen the pattern but never shortens it.
    if (t > l) {
        setLength(t);
    }
}

const ArpBlockButton& arpBlockButton(int i) {
    // A number outside 0 to 15 gives the nearest button.
    return blockButtons[static_cast<std::size_t>(std::clamp(i, 0, arpBlockButtonCount - 1))];
}

ArpModeMarks arpModeMarks(int mode, int selTone, int selParam) {
    ArpModeMarks marks;
    switch (mode) {
    case copyParamsOnly:
        for (int i = 10; i <= 13; ++i) {
            marks.rowYellow[static_cast<std::size_t>(i)] = true;
        }
        break;
    case copyTonesOnly:
        marks.toneYellow.fill(true);
        break;
    case copySingleParam:
        if (selParam >= 10 && selParam <= 13) {
            marks.rowYellow[static_cast<std::size_t>(selParam)] = true;
        }
        break;
    case copySingleTone:
        if (selTone >= 0 && selTone < arpToneCount) {
            marks.toneYellow[static_cast<std::size_t>(selTone)] = true;
        }
        break;
    // copyAll marks nothing, since no tone or parameter is singled out.
    default:
        break;
    }
    return marks;
}

int stepCountDoubleClick(int shownTarget, int currentStep) {
    const int next = currentStep + 1;
    // Repeated double clicks alternate between the following step and step 1: with step 5 current,
    // 6 is chosen, then 1. With step 36 current the result is 1.
    if (shownTarget != next && next <= arpStepCount) {
        return next;
    }
    return 1;
}

int nextCopyTarget(int shownTarget) {
    return shownTarget < arpStepCount ? shownTarget + 1 : shownTarget;
}

} // namespace tw
