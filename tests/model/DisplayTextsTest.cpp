/*
 * Checks decodeValue, which turns a table number and a raw value into a display text and gives an
 * empty string where the table has no text. RuleTexts compares chosen values of the tables that
 * follow a formula or have gaps, and ListTexts walks the plain lists from end to end. Together
 * their cases name each table from 0 to 108. The remaining tests cover table numbers outside that
 * range and texts that two tables share. The tests keep no state, so cases can be added in any
 * order.
 */
#include "model/DisplayTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

// One value of one table with its expected text; an empty text means that the value has none.
struct Case {
    int table;
    int value;
    const char* text;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of Case. A
// failing case is then reported by table and value instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "table " << c.table << " value " << c.value;
}

// Lets the tests use plain int. Both arguments must fit in 16 bits: a larger one would wrap in the
// cast, so table 65536 would quietly test table 0.
std::string decode(int table, int value) {
    return decodeValue(static_cast<std::int16_t>(table), static_cast<std::int16_t>(value));
}

// The rule tables: every range edge, every unit switch, and the values just
// outside. The frequencies were worked out to twelve digits beforehand; the
// comments give the exact value where it lies close to a rounding boundary.
class RuleTexts : public testing::TestWithParam<Case> {};

// decode returns a std::string, so the comparison is by characters and not by pointer.
TEST_P(RuleTexts, GiveTheirText) {
    const Case& c = GetParam();
    EXPECT_EQ(decode(c.table, c.value), c.text);
}

// Many tables change their step on the way, so both sides of each change are listed. Table 52
// counts single msec to 50, then by 2 up to 300 at value 175, then by 5: 300 + 76 * 5 = 680 at
// 251. Table 58 steps by 0.04 Hz to value 50, 0.1 to 80, 0.2 to 105 and 1 to 115. Table 91 also
// drops to one decimal from 10.0 Hz on. In table 31 the octave number rises at A, not at C: value
// 8 is G#-1 and 9 is A0. Table 15 has gaps inside its range.
INSTANTIATE_TEST_SUITE_P(
    DisplayTexts, RuleTexts,
    testing::Values(
        Case{0, -32768, "-32768"}, Case{0, -5, "-5"}, Case{0, 0, "0"}, Case{0, 32767, "32767"},
        Case{11, -1, ""}, Case{11, 0, "PE no 0"}, Case{11, 230, "PE no 230"}, Case{11, 231, ""},
        Case{15, 0, "Off"}, Case{15, 1, ""}, Case{15, 5, ""}, Case{15, 10, ""},
        Case{15, 11, "Note[Line]"}, Case{15, 39, "Sostenuto"}, Case{15, 40, "MIDI B Ctrl"},
        Case{15, 41, "MIDI Volume"}, Case{15, 45, "MIDI Port SW"}, Case{15, 46, ""},
        Case{15, 48, ""}, Case{15, 49, ""}, Case{15, -1, ""}, Case{16, 31, ""}, Case{16, 32, " "},
        Case{16, 65, "A"}, Case{16, 127, "\x7F"}, Case{16, 128, ""}, Case{18, -51, ""},
        Case{18, -50, "-50 cent"}, Case{18, -1, "-1 cent"}, Case{18, 0, "0 cent"},
        Case{18, 1, "+1 cent"}, Case{18, 99, "+99 cent"}, Case{18, 100, ""}, Case{19, -1, ""},
        Case{19, 0, "0 %"}, Case{19, 100, "100 %"}, Case{19, 101, ""}, Case{20, -1, ""},
        Case{20, 0, "1"}, Case{20, 15, "16"}, Case{20, 16, ""}, Case{22, -51, ""},
        Case{22, -50, "-1.00"}, Case{22, -1, "-0.02"}, Case{22, 0, "0.00"}, Case{22, 1, "0.02"},
        Case{22, 33, "0.66"}, Case{22, 100, "2.00"}, Case{22, 101, ""}, Case{23, -101, ""},
        Case{23, -100, "-10.0"}, Case{23, -1, "-0.1"}, Case{23, 0, "0.0"}, Case{23, 7, "0.7"},
        Case{23, 100, "10.0"}, Case{23, 101, ""}, Case{25, -37, ""}, Case{25, -36, "-18.0 dB"},
        Case{25, -1, "-0.5 dB"}, Case{25, 1, "0.5 dB"}, Case{25, 36, "18.0 dB"}, Case{25, 37, ""},
        Case{26, -1, ""}, Case{26, 0, "30"}, Case{26, 255, "285"}, Case{26, 256, ""},
        // 2^(v/10) kHz: v 27 is 6.49802
        Case{28, -1, ""}, Case{28, 0, "1.00 kHz"}, Case{28, 1, "1.07 kHz"},
        Case{28, 10, "2.00 kHz"}, Case{28, 27, "6.50 kHz"}, Case{28, 49, "29.86 kHz"},
        Case{28, 50, ""},
        // 20 * 2^(v/8): v 41 is 697.924949 (just below the half), v 45 987.014928
        Case{29, -1, ""}, Case{29, 0, "20.00 Hz"}, Case{29, 1, "21.81 Hz"},
        Case{29, 41, "697.92 Hz"}, Case{29, 45, "987.01 Hz"}, Case{29, 46, "1.08 kHz"},
        Case{29, 49, "1.40 kHz"}, Case{29, 50, ""}, Case{62, 0, "20.00 Hz"},
        Case{62, 45, "987.01 Hz"}, Case{62, 46, "1.08 kHz"}, Case{62, 50, ""},
        Case{64, 0, "20.00 Hz"}, Case{64, 45, "987.01 Hz"}, Case{64, 46, "1.08 kHz"},
        Case{64, 50, ""}, Case{31, -1, ""}, Case{31, 0, "C-1"}, Case{31, 8, "G#-1"},
        Case{31, 9, "A0"}, Case{31, 11, "B0"}, Case{31, 12, "C0"}, Case{31, 20, "G#0"},
        Case{31, 21, "A1"}, Case{31, 60, "C4"}, Case{31, 69, "A5"}, Case{31, 127, "G9"},
        Case{31, 128, ""}, Case{35, -1, ""}, Case{35, 0, "GROUP1"}, Case{35, 15, "GROUP16"},
        Case{35, 16, ""}, Case{38, -1, ""}, Case{38, 0, "LEFT 64"}, Case{38, 63, "LEFT 1"},
        Case{38, 64, "CENTRE"}, Case{38, 65, "RIGHT 1"}, Case{38, 127, "RIGHT 63"},
        Case{38, 128, ""}, Case{51, -1, ""}, Case{51, 0, "0 msec"}, Case{51, 200, "200 msec"},
        Case{51, 201, ""}, Case{52, -1, ""}, Case{52, 0, "0 msec"}, Case{52, 50, "50 msec"},
        Case{52, 51, "52 msec"}, Case{52, 175, "300 msec"}, Case{52, 176, "305 msec"},
        Case{52, 251, "680 msec"}, Case{52, 252, ""}, Case{53, -1, ""}, Case{53, 0, "0.0 msec"},
        Case{53, 1, "0.1 msec"}, Case{53, 100, "10.0 msec"}, Case{53, 101, "11.0 msec"},
        Case{53, 140, "50.0 msec"}, Case{53, 141, ""}, Case{54, 0, ""}, Case{54, 1, "0.1 msec"},
        Case{54, 100, "10.0 msec"}, Case{54, 101, ""}, Case{55, 0, ""}, Case{55, 1, "0.1 msec"},
        Case{55, 30, "3.0 msec"}, Case{55, 31, ""}, Case{56, -1, ""}, Case{56, 0, "0.5"},
        Case{56, 1, "0.6"}, Case{56, 95, "10.0"}, Case{56, 96, ""}, Case{57, -1, ""},
        Case{57, 0, "0.5"}, Case{57, 1, "1"}, Case{57, 16, "16"}, Case{57, 17, ""}, Case{58, 0, ""},
        Case{58, 1, "0.04 Hz"}, Case{58, 3, "0.12 Hz"}, Case{58, 50, "2.00 Hz"},
        Case{58, 51, "2.10 Hz"}, Case{58, 80, "5.00 Hz"}, Case{58, 81, "5.20 Hz"},
        Case{58, 105, "10.00 Hz"}, Case{58, 106, "11.00 Hz"}, Case{58, 115, "20.00 Hz"},
        Case{58, 116, ""}, Case{59, 4, ""}, Case{59, 5, "1.0 kHz"}, Case{59, 6, "1.2 kHz"},
        Case{59, 120, "24.0 kHz"}, Case{59, 121, ""}, Case{61, -19, ""}, Case{61, -18, "-18 dB"},
        Case{61, 0, "0 dB"}, Case{61, 18, "18 dB"}, Case{61, 19, ""}, Case{63, -116, ""},
        Case{63, -115, "-20.00 Hz"}, Case{63, -106, "-11.00 Hz"}, Case{63, -105, "-10.00 Hz"},
        Case{63, -104, "-9.80 Hz"}, Case{63, -80, "-5.00 Hz"}, Case{63, -79, "-4.90 Hz"},
        Case{63, -50, "-2.00 Hz"}, Case{63, -49, "-1.96 Hz"}, Case{63, -1, "-0.04 Hz"},
        Case{63, 0, "0.00 Hz"}, Case{63, 1, "0.04 Hz"}, Case{63, 50, "2.00 Hz"},
        Case{63, 51, "2.10 Hz"}, Case{63, 79, "4.90 Hz"}, Case{63, 80, "5.00 Hz"},
        Case{63, 81, "5.20 Hz"}, Case{63, 104, "9.80 Hz"}, Case{63, 105, "10.00 Hz"},
        Case{63, 115, "20.00 Hz"}, Case{63, 116, ""},
        // 200 * 2^(v/8): v 18 is 951.365692, v 27 2074.943287 (just below the half)
        Case{65, -1, ""}, Case{65, 0, "200.00 Hz"}, Case{65, 18, "951.37 Hz"},
        Case{65, 19, "1.04 kHz"}, Case{65, 27, "2.07 kHz"}, Case{65, 37, "4.94 kHz"},
        Case{65, 49, "13.96 kHz"}, Case{65, 50, ""}, Case{66, -121, ""},
        Case{66, -120, "-24.0 kHz"}, Case{66, -1, "-0.2 kHz"}, Case{66, 0, "0.0 kHz"},
        Case{66, 1, "0.2 kHz"}, Case{66, 120, "24.0 kHz"}, Case{66, 121, ""}, Case{67, 3, ""},
        Case{67, 4, "4 bit"}, Case{67, 24, "24 bit"}, Case{67, 25, ""},
        // 50 * 2^(v/6): v 25 is 897.969639, v 26 1007.936840
        Case{68, -1, ""}, Case{68, 0, "50.00 Hz"}, Case{68, 1, "56.12 Hz"},
        Case{68, 25, "897.97 Hz"}, Case{68, 26, "1.01 kHz"}, Case{68, 49, "14.37 kHz"},
        Case{68, 50, ""},
        // 500 * 2^(v/9): v 4 is 680.395000087, a hair above the half; v 9 exactly 1000
        Case{69, -1, ""}, Case{69, 0, "500.00 Hz"}, Case{69, 4, "680.40 Hz"},
        Case{69, 8, "925.87 Hz"}, Case{69, 9, "1.00 kHz"}, Case{69, 49, "21.77 kHz"},
        Case{69, 50, ""}, Case{78, -2, ""}, Case{78, -1, "OFF"}, Case{78, 0, "0"},
        Case{78, 99, "99"}, Case{78, 100, ""}, Case{91, -1, ""}, Case{91, 0, "0 Hz"},
        Case{91, 1, "0.04 Hz"}, Case{91, 2, "0.06 Hz"}, Case{91, 49, "1.00 Hz"},
        Case{91, 50, "1.05 Hz"}, Case{91, 69, "2.00 Hz"}, Case{91, 70, "2.10 Hz"},
        Case{91, 100, "5.10 Hz"}, Case{91, 148, "9.90 Hz"}, Case{91, 149, "10.0 Hz"},
        Case{91, 150, "11.0 Hz"}, Case{91, 199, "60.0 Hz"}, Case{91, 200, ""}, Case{93, -1, ""},
        Case{93, 0, "000"}, Case{93, 5, "005"}, Case{93, 42, "042"}, Case{93, 127, "127"},
        Case{93, 128, ""}, Case{94, -1, ""}, Case{94, 0, "OFF"}, Case{94, 1, "1"},
        Case{94, 12, "12"}, Case{94, 13, ""}, Case{98, -1, ""}, Case{98, 0, "0"},
        Case{98, 127, "127"}, Case{98, 128, "PRG"}, Case{98, 129, ""}, Case{99, -1, ""},
        Case{99, 0, "0"}, Case{99, 100, "100"}, Case{99, 101, "PRG"}, Case{99, 102, ""},
        Case{100, -1, ""}, Case{100, 0, "1"}, Case{100, 15, "16"}, Case{100, 16, "GLB"},
        Case{100, 17, ""}, Case{101, -51, ""}, Case{101, -50, "-50 cent"}, Case{101, -1, "-1 cent"},
        Case{101, 0, "0 cent"}, Case{101, 1, "+1 cent"}, Case{101, 50, "+50 cent"},
        Case{101, 51, ""}, Case{102, 0, ""}, Case{102, 1, "1"}, Case{102, 127, "127"},
        Case{102, 128, "KEY"}, Case{102, 129, "STEP"}, Case{102, 130, ""}, Case{103, -1, ""},
        Case{103, 0, "0%"}, Case{103, 100, "100%"}, Case{103, 101, "STEP"}, Case{103, 102, ""},
        Case{104, -51, ""}, Case{104, -50, "-50%"}, Case{104, -1, "-1%"}, Case{104, 0, "0%"},
        Case{104, 1, "+1%"}, Case{104, 50, "+50%"}, Case{104, 51, ""}, Case{107, 0, ""},
        Case{107, 1, "1"}, Case{107, 127, "127"}, Case{107, 128, "KEY"}, Case{107, 129, ""},
        Case{108, -1, ""}, Case{108, 0, "OFF"}, Case{108, 1, "1%"}, Case{108, 100, "100%"},
        Case{108, 101, "LGAT"}, Case{108, 102, ""}));

// Every list table: its first and last text, one from inside where the list
// holds something easy to get wrong, and nothing just outside either end.
struct ListCase {
    int table;
    int first;
    const char* firstText;
    int last;
    const char* lastText;
    // Ignored while innerText is null; that pointer, not the -1, marks a case without an inner
    // check.
    int inner = -1;
    const char* innerText = nullptr;
};

// A separate overload is needed because ListCase is its own type; the value is left out, as one
// case covers a whole table.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << "table " << c.table;
}

class ListTexts : public testing::TestWithParam<ListCase> {};

// Checks both ends, the values next to them, and then that there is no hole in between. A list
// with gaps cannot be tested this way, which is why table 15 stands among the rule cases.
TEST_P(ListTexts, RunFromFirstToLastValue) {
    const ListCase& c = GetParam();
    EXPECT_EQ(decode(c.table, c.first), c.firstText);
    EXPECT_EQ(decode(c.table, c.last), c.lastText);
    // For a list starting at 0 this asks for -1; for table 74, which starts at 6, it asks for 5.
    EXPECT_EQ(decode(c.table, c.first - 1), "");
    EXPECT_EQ(decode(c.table, c.last + 1), "");
    for (int v = c.first; v <= c.last; ++v) {
        // Only asks for some text, since the exact wording is compared at the ends and at the
        // inner value; the message names the value that came back empty.
        EXPECT_FALSE(decode(c.table, v).empty()) << "value " << v;
    }
    if (c.innerText != nullptr) {
        EXPECT_EQ(decode(c.table, c.inner), c.innerText);
    }
}

// Lists need not start at 0: tables 32, 34 and 40 begin at 1, and table 74 holds LFO1 to LFO4 at 6
// to 9. The inner texts pin down small differences between near twins. Value 1 of table 7 is
// "Master FX " with a trailing blank, while table 8 has none, and value 40 of table 14 is "MIDI Br
// Ctrl" where table 15 has "MIDI B Ctrl". Tables 12 and 13 share their last text, but their
// DblReed entries are checked at different values. Such texts must not be tidied up or merged.
INSTANTIATE_TEST_SUITE_P(
    DisplayTexts, ListTexts,
    testing::Values(
        ListCase{1, 0, "Synth-Hard", 17, "SFX/Other", 12, "Reed/Wind"},
        ListCase{2, 0, "Equal Temp", 10, "User Scale2", 5, "Werckmeister"},
        ListCase{3, 0, "Tri '0", 17, "Exp Saw Dn", 9, "Random(S/H)"},
        ListCase{4, 0, "Standard OSC", 12, "Bowed String", 7, "Organ Model"},
        ListCase{5, 0, "Overdrive", 14, "R/Spkr L", 9, "R/Spkr S"},
        ListCase{6, 0, "Stereo Del", 2, "Rvb-Room"},
        ListCase{7, 0, "Mod.SW1", 7, "Unison", 1, "Master FX "},
        ListCase{8, 0, "Mod.SW2", 7, "Unison", 1, "Master FX"},
        ListCase{9, 0, "Foot SW", 12, "Pad Hold", 8, "Oct Down"},
        ListCase{10, 0, "Pedal(CC#4)", 5, "Expression"},
        ListCase{12, 0, "Brass 1", 16, "ReedSynth", 6, "DblReed 2"},
        ListCase{13, 0, "Hard Sax 1", 16, "ReedSynth", 5, "DblReed 1"},
        ListCase{14, 0, "Off", 48, "FX2 OFF/ON", 40, "MIDI Br Ctrl"},
        ListCase{17, 0, "OFF", 1, "ON"}, ListCase{21, 0, "0", 15, "12", 1, "/8"},
        ListCase{24, 0, "16T", 5, "4"}, ListCase{27, 0, "32'", 3, "4'"},
        ListCase{30, 0, "C", 11, "B", 1, "C#"}, ListCase{32, 1, "EG1", 5, "A.EG"},
        ListCase{33, 0, "FIXED", 1, "DYNAMIC"}, ListCase{34, 1, "FLT1", 3, "FLT1+2"},
        ListCase{36, 0, "LAST", 2, "HIGH"}, ListCase{37, 0, "LATCH", 1, "UNLATCH"},
        ListCase{39, 0, "LINE", 3, "SW"}, ListCase{40, 1, "LPF", 5, "2BPF"},
        ListCase{41, 0, "MONO_MULT", 2, "POLY"}, ListCase{42, 0, "NORMAL", 1, "FINGERED"},
        ListCase{43, 0, "SEMIQUAV", 7, "SEMIBREVE", 3, "CROTCHET3"}, ListCase{44, 0, "OFF", 3, "6"},
        ListCase{45, 0, "OFF", 2, "by VOICE"}, ListCase{46, 0, "SAW", 3, "SINE"},
        ListCase{47, 0, "SERIAL1", 2, "PARALLEL"}, ListCase{48, 0, "THRU", 3, "BPF"},
        ListCase{49, 0, "UP", 19, "U3-5", 10, "U2-1"}, ListCase{50, 0, "+", 2, "+-"},
        ListCase{60, 0, "1", 1, "2"}, ListCase{70, 0, "A", 4, "O"},
        ListCase{71, 0, "AUTO", 1, "MOD.SCE"}, ListCase{72, 0, "BPF", 1, "LPF"},
        ListCase{73, 0, "CLIP", 1, "RESO"}, ListCase{74, 6, "LFO1", 9, "LFO4"},
        ListCase{75, 0, "MANUAL", 1, "MOD.SCE"}, ListCase{76, 0, "Normal", 4, "Pan2"},
        ListCase{77, 0, "OD", 1, "DIST"}, ListCase{79, 0, "OSC1(2)", 4, "Filter2"},
        ListCase{80, 0, "PEAKING", 1, "SHELVING"}, ListCase{81, 0, "ROTATE", 1, "STOP"},
        ListCase{82, 0, "SAW", 1, "PULSE"}, ListCase{83, 0, "SAW", 7, "Filter2", 4, "OSC1(2)"},
        ListCase{84, 0, "OSC2(1)+Nse", 5, "Impulse"}, ListCase{85, 0, "SINE1", 3, "TRIANGLE"},
        ListCase{86, 0, "SINGLE", 1, "MULTI"}, ListCase{87, 0, "SLOW", 1, "FAST"},
        ListCase{88, 0, "Smooth", 1, "Jump"}, ListCase{89, 0, "Stereo", 1, "Cross"},
        ListCase{90, 0, "TRIANGLE", 1, "SINE"}, ListCase{92, 0, "A", 1, "B"},
        ListCase{95, 0, "CMN", 1, "PRG"}, ListCase{96, 0, "DIS", 1, "ENA"},
        ListCase{97, 0, "DIS", 2, "PRG"},
        ListCase{105, 0, "As Played", 3, "UP + DOWN", 1, "As Pl.(Fill)"},
        ListCase{106, 0, "UP", 3, "PARALLEL"}));

TEST(DisplayTexts, TablesOutsideTheRangeHaveNoTexts) {
    // The nearest numbers on each side of 0 to 108 and the two ends of the 16-bit range. The
    // values include ones that have a text in many valid tables, so an empty result is due to the
    // table number.
    for (int table : {-32768, -1, 109, 110, 32767}) {
        for (int value : {-32768, -1, 0, 1, 64, 127, 255, 32767}) {
            EXPECT_EQ(decode(table, value), "") << "table " << table << " value " << value;
        }
    }
}

// Guards against a table that was left out altogether; it does not look at what the text says.
TEST(DisplayTexts, EveryTableHasSomeText) {
    for (int table = 0; table <= 108; ++table) {
        bool any = false;
        // Stops at the first text found. Table 0 has one at -128 already, whereas table 74 is
        // searched up to 6. The window has to reach at least one valid value of each table, so a
        // new table whose values all lie outside it would fail here.
        for (int value = -128; value <= 255 && !any; ++value) {
            any = !decode(table, value).empty();
        }
        EXPECT_TRUE(any) << "table " << table;
    }
}

// Tables 14 and 15 number the same sources alike from 11 to 45, so a text changed in one has to be
// changed in the other. Outside that stretch they part: table 15 is empty at 46, while table 14
// goes on to 48.
TEST(DisplayTexts, ControllerSourcesFollowTheModulationSources) {
    for (int v = 11; v <= 45; ++v) {
        // The one value where the two spellings differ; each is checked in its own table's cases.
        if (v != 40) {
            EXPECT_EQ(decode(15, v), decode(14, v)) << "value " << v;
        }
    }
}

// Table 63 is table 58 with a sign: value 51 gives "2.10 Hz" and -51 gives "-2.10 Hz". Any change
// to the steps of one table has to be made in the other too.
TEST(DisplayTexts, LfoDepthMirrorsAroundZero) {
    // Starts at 1 because zero is not shared: table 63 shows "0.00 Hz" there and table 58 has no
    // text. The last value, 115, is 20.00 Hz in both.
    for (int v = 1; v <= 115; ++v) {
        EXPECT_EQ(decode(63, v), decode(58, v)) << "value " << v;
        EXPECT_EQ(decode(63, -v), "-" + decode(58, v)) << "value " << -v;
    }
}

} // namespace
} // namespace tw
