#pragma once
// The codes every part of the program shares for items and SysEx messages.

#include <cstdint>

namespace tw {

// The item code of every flag array, load, save and status call.
enum DataKind : int {
    kindNone = 0,
    kindPatch = 1,
    kindBankA = 2,
    kindBankB = 3,
    kindMultiset = 4,
    kindArpPattern = 5,
    kindMultiBankA = 6,
    kindMultiBankB = 7,
    kindArpBank = 8,
    kindLargeDump = 9, // only for unpacking
};
constexpr int dataKindCount = 9; // flag arrays are indexed 0..8

// The kind of a SysEx message.
enum DumpKind : int {
    dumpNotRecognised = 0,
    dumpAllZ1 = 1,
    dumpAllProgram = 2,
    dumpBank = 3,
    dumpPatch = 4,
    dumpAllMulti = 5,
    dumpMultiBank = 6,
    dumpSingleMulti = 7,
    dumpArpeggiator = 8,
    dumpSingleArp = 9,
    dumpGlobalOrMidi = 10,
    dumpGlobalAndMidi = 11,
    dumpNonZ1 = 12,
};

// Item sizes: parameters, 8-bit image, 7-bit data, single dump.
constexpr int patchParamCount = 1343;
constexpr int multiParamCount = 615;
constexpr int arpParamCount = 256;
constexpr int patchDataSize = 576;
constexpr int multiDataSize = 208;
constexpr int arpDataSize = 256;
constexpr int patchMidiSize = 659;
constexpr int multiMidiSize = 238;
constexpr int arpMidiSize = 293;
constexpr int patchDumpSize = 666;
constexpr int multiDumpSize = 245;
constexpr int arpDumpSize = 300;

// Banks and large dumps as whole SysEx messages.
constexpr int bankDumpSize = 84270;
constexpr int multiBankDumpSize = 3814;
constexpr int arpBankDumpSize = 5860;
constexpr int globalOrMidiDumpSize = 483;
constexpr int globalAndMidiDumpSize = 966;
constexpr int allMultiDumpSize = 7617;
constexpr int allProgramDumpSize = 168531;
constexpr int allDataDumpSize = 182939;

constexpr int patchesPerBank = 128;
constexpr int multisPerBank = 16;
constexpr int patternsPerBank = 20;

} // namespace tw
