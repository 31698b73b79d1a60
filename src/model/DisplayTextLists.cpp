// The texts of the decode tables that are plain lists, by value.
// Every text is kept byte for byte, trailing blanks included.

#include "model/DisplayTextLists.h"

#include <array>

namespace tw {
namespace {

// Holds the value-to-text lists and hands them out by table number. The named arrays hold the
// texts, textLists places each one at the index equal to its table number together with the value
// its first text stands for, and textList checks the number and returns that entry. decodeValue
// asks textList first: a non-empty list settles the text through listText, at index value minus
// first, while an empty one sends the value on to the formula rules and the special shapes. Order
// is therefore data: moving a text inside an array changes which value shows it. Nothing here
// changes at run time, so calls can come in any order.
constexpr std::array<std::string_view, 18> list1 = {
    "Synth-Hard", "Synth-Soft", "Synth-Lead", "Synth-Motn", "Synth-Bass", "E.Piano",
    "Organ",      "Keyboard",   "Bell",       "Strings",    "Choir",      "Brass",
    "Reed/Wind",  "Gtr/Pluck",  "Bass",       "Percussive", "Arpeggio",   "SFX/Other",
};

// The written size and the entries must be changed together. Too many entries do not compile, but
// too few compile quietly, and the places left over at the end become empty texts.
constexpr std::array<std::string_view, 11> list2 = {
    "Equal Temp", "Pure Major", "Pure Minor", "Arabic Temp", "Pythagorean", "Werckmeister",
    "Kirnberger", "Slendro",    "Pelog",      "User Scale1", "User Scale2",
};

constexpr std::array<std::string_view, 18> list3 = {
    "Tri '0",    "Tri '90",     "Tri Random", "Sin",         "Saw Up '0",    "Saw Up '180",
    "Saw Dn '0", "Saw Dn '180", "Square",     "Random(S/H)", "Random(Vect)", "Step Tri4",
    "Step Tri6", "Step Saw4",   "Step Saw6",  "Exp Tri",     "Exp Saw Up",   "Exp Saw Dn",
};

constexpr std::array<std::string_view, 13> list4 = {
    "Standard OSC", "Comb Filter",  "VPM OSC",      "Resonance",  "Ring Mod",
    "Cross Mod",    "Sync OSC",     "Organ Model",  "Elec Piano", "Brass Model",
    "Reed Model",   "Pluck String", "Bowed String",
};

constexpr std::array<std::string_view, 15> list5 = {
    "Overdrive",  "Compressor",  "4 Band PEQ", "Wah",      "Exciter",
    "Decimator",  "Chorus",      "Flanger",    "Phaser",   "R/Spkr S",
    "Delay-mono", "Talking Mod", "MultiT Del", "Ensemble", "R/Spkr L",
};

constexpr std::array<std::string_view, 3> list6 = {
    "Stereo Del",
    "Rvb-Hall",
    "Rvb-Room",
};

// The blank at the end of the second text belongs to it. list8 shows the same value 1 without the
// blank and shortens the octave texts, so the two lists cannot share one array.
constexpr std::array<std::string_view, 8> list7 = {
    "Mod.SW1",   "Master FX ", "FX1 OFF/ON", "FX2 OFF/ON",
    "Octave Up", "Octave Dn",  "Mono SW",    "Unison",
};

constexpr std::array<std::string_view, 8> list8 = {
    "Mod.SW2", "Master FX", "FX1 OFF/ON", "FX2 OFF/ON", "Oct Up", "Oct Dn", "Mono SW", "Unison",
};

// Positions differ from list7 and list8: the master effect text is value 4 here and value 1 there,
// so a value has meaning only together with its table number.
constexpr std::array<std::string_view, 13> list9 = {
    "Foot SW", "MIDI Damp", "MIDI Port", "MIDI Sost", "Master FX", "FX1 OFF/ON", "FX2 OFF/ON",
    "Oct Up",  "Oct Down",  "Mono SW",   "Unison",    "Arpeggio",  "Pad Hold",
};

constexpr std::array<std::string_view, 6> list10 = {
    "Pedal(CC#4)", "Breath Ctrl", "Porta Time", "Volume", "Panpot", "Expression",
};

constexpr std::array<std::string_view, 17> list12 = {
    "Brass 1",   "Brass 2",    "Brass 3",     "Horn 1",      "Horn 2",    "ReedBrass",
    "DblReed 2", "Bassoon",    "Clarinet",    "Flute 1",     "Flute 2",   "PanFlute",
    "Ocarina",   "Shakuhachi", "Harmonica 1", "Harmonica 2", "ReedSynth",
};

// Values 6 to 16 show the same texts as in list12; only values 0 to 5 differ. A change to a shared
// text has to be made in both lists.
constexpr std::array<std::string_view, 17> list13 = {
    "Hard Sax 1", "Hard Sax 2", "Hard Sax 3",  "Soft Sax 1",  "Soft Sax 2", "DblReed 1",
    "DblReed 2",  "Bassoon",    "Clarinet",    "Flute 1",     "Flute 2",    "PanFlute",
    "Ocarina",    "Shakuhachi", "Harmonica 1", "Harmonica 2", "ReedSynth",
};

// Table 15 borrows from this list as well: controllerText looks up value 0 and values 11 to 45
// here and replaces value 40 with a shorter text. Inserting or removing an entry would shift those
// fixed numbers, for example 11, which is "Note[Line]", and 45, which is "MIDI Port SW". The last
// entry is value 48.
constexpr std::array<std::string_view, 49> list14 = {
    "Off",         "EG1",         "EG2",         "EG3",          "EG4",          "Amp EG",
    "LFO1",        "LFO2",        "LFO3",        "LFO4",         "Portamento",   "Note[Line]",
    "Note[Exp]",   "Note Spl Hi", "Note Spl Lo", "Vel[Soft]",    "Vel[Medium]",  "Vel[Hard]",
    "Pitch Bend",  "After Touch", "Mod Wheel",   "AT+ModW",      "ATHalf+ModW",  "X[+/-]",
    "X[+]",        "X[-]",        "Y[+/-]",      "Y[+]",         "Y[-]",         "Knob1",
    "Knob2",       "Knob3",       "Knob4",       "Knob5",        "Mod.SW1",      "Mod.SW2",
    "Foot SW",     "Foot Pedal",  "Damper",      "Sostenuto",    "MIDI Br Ctrl", "MIDI Volume",
    "MIDI Panpot", "MIDI Expr",   "MIDI Port T", "MIDI Port SW", "Master FX",    "FX1 OFF/ON",
    "FX2 OFF/ON",
};

constexpr std::array<std::string_view, 2> list17 = {
    "OFF",
    "ON",
};

// The text is not the value itself: from value 4 on the number shown is the value minus 3, so 4
// shows "1" and 15 shows "12".
constexpr std::array<std::string_view, 16> list21 = {
    "0", "/8", "/4", "/2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
};

constexpr std::array<std::string_view, 6> list24 = {
    "16T", "16", "8T", "8", "4T", "4",
};

constexpr std::array<std::string_view, 4> list27 = {
    "32'",
    "16'",
    "8'",
    "4'",
};

// noteText also reads this list, with the note number modulo 12, so it needs all twelve names in
// this order, starting at C. Note 60 gives key 0 and "C4"; note 69 gives key 9 and "A5", because
// the octave number steps up at A.
constexpr std::array<std::string_view, 12> list30 = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B",
};

// Counted from 1 by its entry in textLists: value 1 shows "EG1" and value 5 shows "A.EG". Value 0
// gives index -1 in listText and so an empty text.
constexpr std::array<std::string_view, 5> list32 = {
    "EG1", "EG2", "EG3", "EG4", "A.EG",
};

constexpr std::array<std::string_view, 2> list33 = {
    "FIXED",
    "DYNAMIC",
};

constexpr std::array<std::string_view, 3> list34 = {
    "FLT1",
    "FLT2",
    "FLT1+2",
};

constexpr std::array<std::string_view, 3> list36 = {
    "LAST",
    "LOW",
    "HIGH",
};

constexpr std::array<std::string_view, 2> list37 = {
    "LATCH",
    "UNLATCH",
};

constexpr std::array<std::string_view, 4> list39 = {
    "LINE",
    "EXPO",
    "LOG",
    "SW",
};

// Also counted from 1, so "LPF" is value 1 and "2BPF" is value 5.
constexpr std::array<std::string_view, 5> list40 = {
    "LPF", "HPF", "BPF", "BRF", "2BPF",
};

constexpr std::array<std::string_view, 3> list41 = {
    "MONO_MULT",
    "MONO_SING",
    "POLY",
};

constexpr std::array<std::string_view, 2> list42 = {
    "NORMAL",
    "FINGERED",
};

constexpr std::array<std::string_view, 8> list43 = {
    "SEMIQUAV", "QUAVER3", "QUAVER", "CROTCHET3", "CROTCHET", "MINIM3", "MINIM", "SEMIBREVE",
};

// The digits are texts, not values: value 1 shows "2" and value 3 shows "6".
constexpr std::array<std::string_view, 4> list44 = {
    "OFF",
    "2",
    "3",
    "6",
};

constexpr std::array<std::string_view, 3> list45 = {
    "OFF",
    "by TIMBRE",
    "by VOICE",
};

constexpr std::array<std::string_view, 4> list46 = {
    "SAW",
    "SQUARE",
    "TRIANGLE",
    "SINE",
};

constexpr std::array<std::string_view, 3> list47 = {
    "SERIAL1",
    "SERIAL2",
    "PARALLEL",
};

// Values 1 to 3 show the same texts as in table 40, whose list starts at 1; here value 0 is taken
// by "THRU".
constexpr std::array<std::string_view, 4> list48 = {
    "THRU",
    "LPF",
    "HPF",
    "BPF",
};

// After the five named entries come three groups of five. "Ug-n" stands at 5 + 5 * (g - 1) + (n -
// 1), so "U2-3" is value 12 and "U3-5" is value 19.
constexpr std::array<std::string_view, 20> list49 = {
    "UP",   "DOWN", "ALT1", "ALT2", "RANDOM", "U1-1", "U1-2", "U1-3", "U1-4", "U1-5",
    "U2-1", "U2-2", "U2-3", "U2-4", "U2-5",   "U3-1", "U3-2", "U3-3", "U3-4", "U3-5",
};

constexpr std::array<std::string_view, 3> list50 = {
    "+",
    "-",
    "+-",
};

constexpr std::array<std::string_view, 2> list60 = {
    "1",
    "2",
};

constexpr std::array<std::string_view, 5> list70 = {
    "A", "I", "U", "E", "O",
};

constexpr std::array<std::string_view, 2> list71 = {
    "AUTO",
    "MOD.SCE",
};

constexpr std::array<std::string_view, 2> list72 = {
    "BPF",
    "LPF",
};

constexpr std::array<std::string_view, 2> list73 = {
    "CLIP",
    "RESO",
};

// Its entry in textLists starts at 6, so values 6 to 9 show these texts, the same numbers under
// which list14 holds them. Value 5 or 10 gives an empty text.
constexpr std::array<std::string_view, 4> list74 = {
    "LFO1",
    "LFO2",
    "LFO3",
    "LFO4",
};

constexpr std::array<std::string_view, 2> list75 = {
    "MANUAL",
    "MOD.SCE",
};

constexpr std::array<std::string_view, 5> list76 = {
    "Normal", "Cross1", "Cross2", "Pan1", "Pan2",
};

constexpr std::array<std::string_view, 2> list77 = {
    "OD",
    "DIST",
};

constexpr std::array<std::string_view, 5> list79 = {
    "OSC1(2)", "Sub OSC", "Noise", "Filter1", "Filter2",
};

constexpr std::array<std::string_view, 2> list80 = {
    "PEAKING",
    "SHELVING",
};

constexpr std::array<std::string_view, 2> list81 = {
    "ROTATE",
    "STOP",
};

constexpr std::array<std::string_view, 2> list82 = {
    "SAW",
    "PULSE",
};

// Values 0 to 3 match list46; the further sources follow from value 4.
constexpr std::array<std::string_view, 8> list83 = {
    "SAW", "SQUARE", "TRIANGLE", "SINE", "OSC1(2)", "Sub OSC", "Filter1", "Filter2",
};

constexpr std::array<std::string_view, 6> list84 = {
    "OSC2(1)+Nse", "SubOSC+Nse", "Filt1+Nse", "Filt2+Nse", "Pulse Noise", "Impulse",
};

constexpr std::array<std::string_view, 4> list85 = {
    "SINE1",
    "SINE2",
    "SINE3",
    "TRIANGLE",
};

constexpr std::array<std::string_view, 2> list86 = {
    "SINGLE",
    "MULTI",
};

constexpr std::array<std::string_view, 2> list87 = {
    "SLOW",
    "FAST",
};

constexpr std::array<std::string_view, 2> list88 = {
    "Smooth",
    "Jump",
};

constexpr std::array<std::string_view, 2> list89 = {
    "Stereo",
    "Cross",
};

constexpr std::array<std::string_view, 2> list90 = {
    "TRIANGLE",
    "SINE",
};

constexpr std::array<std::string_view, 2> list92 = {
    "A",
    "B",
};

constexpr std::array<std::string_view, 2> list95 = {
    "CMN",
    "PRG",
};

constexpr std::array<std::string_view, 2> list96 = {
    "DIS",
    "ENA",
};

// "CMN" and "PRG" are values 1 and 2 here but 0 and 1 in list95, because "DIS" comes first.
constexpr std::array<std::string_view, 3> list97 = {
    "DIS",
    "CMN",
    "PRG",
};

constexpr std::array<std::string_view, 4> list105 = {
    "As Played",
    "As Pl.(Fill)",
    "Running UP",
    "UP + DOWN",
};

constexpr std::array<std::string_view, 4> list106 = {
    "UP",
    "DOWN",
    "BOTH",
    "PARALLEL",
};

// The position in the array is the table number; the numbers in the row comments are not checked
// by anything. Dropping a row would still compile: later tables would move down by one and the
// last place would be filled with an empty list. The start value of an empty row is not used,
// since decodeValue looks only at whether the list is empty. The outer double braces are needed
// because the elements are themselves written in braces.
constexpr std::array<TextList, decodeTableCount> textLists = {{
    {0, {}},      // 0: a rule
    {0, list1},   // 1
    {0, list2},   // 2
    {0, list3},   // 3
    {0, list4},   // 4
    {0, list5},   // 5
    {0, list6},   // 6
    {0, list7},   // 7
    {0, list8},   // 8
    {0, list9},   // 9
    {0, list10},  // 10
    {0, {}},      // 11: a rule
    {0, list12},  // 12
    {0, list13},  // 13
    {0, list14},  // 14
    {0, {}},      // 15: a rule
    {0, {}},      // 16: a rule
    {0, list17},  // 17
    {0, {}},      // 18: a rule
    {0, {}},      // 19: a rule
    {0, {}},      // 20: a rule
    {0, list21},  // 21
    {0, {}},      // 22: a rule
    {0, {}},      // 23: a rule
    {0, list24},  // 24
    {0, {}},      // 25: a rule
    {0, {}},      // 26: a rule
    {0, list27},  // 27
    {0, {}},      // 28: a rule
    {0, {}},      // 29: a rule
    {0, list30},  // 30
    {0, {}},      // 31: a rule
    {1, list32},  // 32
    {0, list33},  // 33
    {1, list34},  // 34
    {0, {}},      // 35: a rule
    {0, list36},  // 36
    {0, list37},  // 37
    {0, {}},      // 38: a rule
    {0, list39},  // 39
    {1, list40},  // 40
    {0, list41},  // 41
    {0, list42},  // 42
    {0, list43},  // 43
    {0, list44},  // 44
    {0, list45},  // 45
    {0, list46},  // 46
    {0, list47},  // 47
    {0, list48},  // 48
    {0, list49},  // 49
    {0, list50},  // 50
    {0, {}},      // 51: a rule
    {0, {}},      // 52: a rule
    {0, {}},      // 53: a rule
    {0, {}},      // 54: a rule
    {0, {}},      // 55: a rule
    {0, {}},      // 56: a rule
    {0, {}},      // 57: a rule
    {0, {}},      // 58: a rule
    {0, {}},      // 59: a rule
    {0, list60},  // 60
    {0, {}},      // 61: a rule
    {0, {}},      // 62: a rule
    {0, {}},      // 63: a rule
    {0, {}},      // 64: a rule
    {0, {}},      // 65: a rule
    {0, {}},      // 66: a rule
    {0, {}},      // 67: a rule
    {0, {}},      // 68: a rule
    {0, {}},      // 69: a rule
    {0, list70},  // 70
    {0, list71},  // 71
    {0, list72},  // 72
    {0, list73},  // 73
    {6, list74},  // 74
    {0, list75},  // 75
    {0, list76},  // 76
    {0, list77},  // 77
    {0, {}},      // 78: a rule
    {0, list79},  // 79
    {0, list80},  // 80
    {0, list81},  // 81
    {0, list82},  // 82
    {0, list83},  // 83
    {0, list84},  // 84
    {0, list85},  // 85
    {0, list86},  // 86
    {0, list87},  // 87
    {0, list88},  // 88
    {0, list89},  // 89
    {0, list90},  // 90
    {0, {}},      // 91: a rule
    {0, list92},  // 92
    {0, {}},      // 93: a rule
    {0, {}},      // 94: a rule
    {0, list95},  // 95
    {0, list96},  // 96
    {0, list97},  // 97
    {0, {}},      // 98: a rule
    {0, {}},      // 99: a rule
    {0, {}},      // 100: a rule
    {0, {}},      // 101: a rule
    {0, {}},      // 102: a rule
    {0, {}},      // 103: a rule
    {0, {}},      // 104: a rule
    {0, list105}, // 105
    {0, list106}, // 106
    {0, {}},      // 107: a rule
    {0, {}},      // 108: a rule
}};

} // namespace

// Returns a small copy, the start value and a span; the texts are not copied. The span refers to
// arrays that live as long as the program, so a caller may keep it.
TextList textList(int table) {
    // Both ends are tested while the number is still signed: -1 turned into std::size_t would be a
    // huge index. The default result has an empty list, just like a rule table, so a caller cannot
    // tell the two apart here; decodeValue then finds no rule for the number either and ends with
    // an empty text.
    if (table < 0 || table >= decodeTableCount) {
        return {};
    }
    // operator[] does not check its index, so this line relies on the test above. Table 108 is the
    // last one to reach it.
    return textLists[static_cast<std::size_t>(table)];
}

} // namespace tw
