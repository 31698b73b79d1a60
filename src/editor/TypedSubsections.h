#pragma once
// The subsections whose rows follow a type: the patch's OSC1, OSC2, FX1, FX2
// and Master FX Setting, the multiset's FX1, FX2 and Master FX Setting. Each
// shows the rows of the type section its type parameter selects now.

namespace tw {

// The type parameter of a patch subsection position, 0 for a plain one.
constexpr int patchTypeParamOf(int subsect) {
    switch (subsect) {
    case 13:
        return 174; // OSC1 Setting: the oscillator type
    case 16:
        return 188; // OSC2 Setting
    case 38:
        return 359; // FX1 Setting: the effect type
    case 40:
        return 360; // FX2 Setting
    case 42:
        return 361; // Master FX Setting
    default:
        return 0;
    }
}

// The type parameter of a multi subsection position, 0 for a plain one.
constexpr int multiTypeParamOf(int subsect) {
    switch (subsect) {
    case 3:
        return 179; // FX1 Setting: Effect1 Select
    case 5:
        return 180; // FX2 Setting: Effect2 Select
    case 7:
        return 181; // Master FX Setting: Master Effect Select
    default:
        return 0;
    }
}

// Where the type sections of a typed subsection begin: its section position is
// this base + the type parameter's value (0 for a plain subsection).
constexpr int patchTypeSectionBase(int subsect) {
    switch (subsect) {
    case 13:
        return 33;
    case 16:
        return 64;
    case 38:
        return 46;
    case 40:
        return 73;
    case 42:
        return 61;
    default:
        return 0;
    }
}
constexpr int multiTypeSectionBase(int subsect) {
    switch (subsect) {
    case 3:
        return 12;
    case 5:
        return 30;
    case 7:
        return 27;
    default:
        return 0;
    }
}

constexpr bool isTypedPatchSubsect(int subsect) {
    return patchTypeParamOf(subsect) != 0;
}
constexpr bool isTypedMultiSubsect(int subsect) {
    return multiTypeParamOf(subsect) != 0;
}

} // namespace tw
