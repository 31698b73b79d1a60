// Display texts of parameter values. The list tables live in
// DisplayTextLists.cpp; the rule tables are described here as ranges of a
// linear formula, plus a few shapes of their own (notes, pan, frequency sweeps).

#include "model/DisplayTexts.h"

#include "model/DisplayTextLists.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

namespace tw {
namespace {

// A piece of a rule: for lo <= v <= hi the number shown is
// (v + shift) * factor / divisor + base, either as an integer in decimal or,
// held in single precision, with a fixed number of decimals.
constexpr int inDecimal = -1;

struct Piece {
    int lo;
    int hi;
    double shift = 0;
    double factor = 1;
    double divisor = 1;
    double base = 0;
    int decimals = inDecimal;
};

// A value with a text of its own beside the pieces.
struct Special {
    int value;
    std::string_view text;
};

struct Rule {
    std::span<const Piece> pieces;
    std::string_view prefix;
    std::string_view unit;
    bool plusSign = false; // positive numbers are written with "+"
    std::span<const Special> specials = {};
};

// Fixed-point text of a value held in single precision, rounded to the
// nearest. to_chars keeps the decimal point "." whatever the C locale is.
std::string fixedText(float number, int decimals) {
    number += 0.0f; // -0 shows as 0
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string pieceText(const Piece& piece, int v) {
    const double number = (v + piece.shift) * piece.factor / piece.divisor + piece.base;
    if (piece.decimals == inDecimal) {
        return std::to_string(std::lrint(number)); // whole numbers; halves would go to even
    }
    return fixedText(static_cast<float>(number), piece.decimals);
}

std::string ruleText(const Rule& rule, int v) {
    for (const Special& special : rule.specials) {
        if (special.value == v) {
            return std::string(special.text);
        }
    }
    for (const Piece& piece : rule.pieces) {
        if (v >= piece.lo && v <= piece.hi) {
            std::string text(rule.prefix);
            if (rule.plusSign && v > 0) {
                text += '+';
            }
            text += pieceText(piece, v);
            text += rule.unit;
            return text;
        }
    }
    return {};
}

// The rules that are ranges of a formula. Each piece array is named after its table.
constexpr Piece p0[] = {{-32768, 32767}};
constexpr Piece p11[] = {{0, 230}};
constexpr Piece p18[] = {{-50, 99}};
constexpr Piece p19[] = {{0, 100}};
constexpr Piece p20[] = {{0, 15, 1}};
constexpr Piece p22[] = {{-50, 100, 0, 0.02, 1, 0, 2}};
constexpr Piece p23[] = {{-100, 100, 0, 0.1, 1, 0, 1}};
constexpr Piece p25[] = {{-36, 36, 0, 0.5, 1, 0, 1}};
constexpr Piece p26[] = {{0, 255, 30}};
constexpr Piece p35[] = {{0, 15, 1}};
constexpr Piece p51[] = {{0, 200}};
constexpr Piece p52[] = {{0, 50}, {51, 175, 0, 2, 1, -50}, {176, 251, 0, 5, 1, -575}};
constexpr Piece p53[] = {{0, 100, 0, 1, 10, 0, 1}, {101, 140, -90, 1, 1, 0, 1}};
constexpr Piece p54[] = {{1, 100, 0, 1, 10, 0, 1}};
constexpr Piece p55[] = {{1, 30, 0, 1, 10, 0, 1}};
constexpr Piece p56[] = {{0, 95, 0, 1, 10, 0.5, 1}};
constexpr Piece p57[] = {{1, 16}};
constexpr Piece p58[] = {{1, 50, 0, 1, 25, 0, 2},
                         {51, 80, -50, 1, 10, 2, 2},
                         {81, 105, -80, 1, 5, 5, 2},
                         {106, 115, -95, 1, 1, 0, 2}};
constexpr Piece p59[] = {{5, 120, 0, 1, 5, 0, 1}};
constexpr Piece p61[] = {{-18, 18}};
constexpr Piece p63[] = {{-115, -105, 95, 1, 1, 0, 2}, {-104, -80, 80, 1, 5, -5, 2},
                         {-79, -50, 50, 1, 10, -2, 2}, {-49, 50, 0, 1, 25, 0, 2},
                         {51, 79, -50, 1, 10, 2, 2},   {80, 104, -80, 1, 5, 5, 2},
                         {105, 115, -95, 1, 1, 0, 2}};
constexpr Piece p66[] = {{-120, 120, 0, 1, 5, 0, 1}};
constexpr Piece p67[] = {{4, 24}};
constexpr Piece p78[] = {{0, 99}};
constexpr Piece p91[] = {{0, 0},
                         {1, 49, 1, 0.02, 1, 0, 2},
                         {50, 69, -49, 0.05, 1, 1, 2},
                         {70, 148, -69, 0.1, 1, 2, 2},
                         {149, 199, -139, 1, 1, 0, 1}};
constexpr Piece p94[] = {{1, 12}};
constexpr Piece p98[] = {{0, 127}};
constexpr Piece p99[] = {{0, 100}};
constexpr Piece p100[] = {{0, 15, 1}};
constexpr Piece p101[] = {{-50, 50}};
constexpr Piece p102[] = {{1, 127}};
constexpr Piece p103[] = {{0, 100}};
constexpr Piece p108[] = {{1, 100}};

constexpr Special s57[] = {{0, "0.5"}};
constexpr Special s78[] = {{-1, "OFF"}};
constexpr Special s94[] = {{0, "OFF"}};
constexpr Special s98[] = {{128, "PRG"}};
constexpr Special s99[] = {{101, "PRG"}};
constexpr Special s100[] = {{16, "GLB"}};
constexpr Special s102[] = {{128, "KEY"}, {129, "STEP"}};
constexpr Special s103[] = {{101, "STEP"}};
constexpr Special s107[] = {{128, "KEY"}};
constexpr Special s108[] = {{0, "OFF"}, {101, "LGAT"}};

struct NumberedRule {
    int table;
    Rule rule;
};

constexpr NumberedRule formulaRules[] = {
    {0, {p0, "", ""}},
    {11, {p11, "PE no ", ""}},
    {18, {p18, "", " cent", true}},
    {19, {p19, "", " %"}},
    {20, {p20, "", ""}},
    {22, {p22, "", ""}},
    {23, {p23, "", ""}},
    {25, {p25, "", " dB"}},
    {26, {p26, "", ""}},
    {35, {p35, "GROUP", ""}},
    {51, {p51, "", " msec"}},
    {52, {p52, "", " msec"}},
    {53, {p53, "", " msec"}},
    {54, {p54, "", " msec"}},
    {55, {p55, "", " msec"}},
    {56, {p56, "", ""}},
    {57, {p57, "", "", false, s57}},
    {58, {p58, "", " Hz"}},
    {59, {p59, "", " kHz"}},
    {61, {p61, "", " dB"}},
    {63, {p63, "", " Hz"}},
    {66, {p66, "", " kHz"}},
    {67, {p67, "", " bit"}},
    {78, {p78, "", "", false, s78}},
    {91, {p91, "", " Hz"}},
    {94, {p94, "", "", false, s94}},
    {98, {p98, "", "", false, s98}},
    {99, {p99, "", "", false, s99}},
    {100, {p100, "", "", false, s100}},
    {101, {p101, "", " cent", true}},
    {102, {p102, "", "", false, s102}},
    {103, {p103, "", "%", false, s103}},
    {104, {p101, "", "%", true}},       // the same range as table 101
    {107, {p102, "", "", false, s107}}, // the same range as table 102
    {108, {p108, "", "%", false, s108}},
};

const Rule* formulaRule(int table) {
    for (const NumberedRule& entry : formulaRules) {
        if (entry.table == table) {
            return &entry.rule;
        }
    }
    return nullptr;
}

std::string listText(TextList list, int v) {
    const int index = v - list.first;
    if (index < 0 || index >= static_cast<int>(list.texts.size())) {
        return {};
    }
    return std::string(list.texts[static_cast<std::size_t>(index)]);
}

constexpr int keyTable = 30;
constexpr int modSourceTable = 14;

// Table 15: the modulation sources of table 14 that are not envelopes, LFOs or
// effect switches, with a shorter text for the breath controller.
std::string controllerText(int v) {
    if (v == 40) {
        return "MIDI B Ctrl";
    }
    if (v == 0 || (v >= 11 && v <= 45)) {
        return listText(textList(modSourceTable), v);
    }
    return {};
}

// Note name and octave; the octave number changes between G# and A.
std::string noteText(int v) {
    if (v < 0 || v > 127) {
        return {};
    }
    const int key = v % 12;
    const int octave = key >= 9 ? v / 12 : v / 12 - 1;
    return listText(textList(keyTable), key) + std::to_string(octave);
}

std::string panText(int v) {
    if (v >= 0 && v <= 63) {
        return "LEFT " + std::to_string(64 - v);
    }
    if (v == 64) {
        return "CENTRE";
    }
    if (v >= 65 && v <= 127) {
        return "RIGHT " + std::to_string(v - 64);
    }
    return {};
}

// f = base * 2^(v / steps) for v 0..49, in Hz below 1000 and in kHz from there.
std::string sweepText(int v, double base, double steps) {
    if (v < 0 || v > 49) {
        return {};
    }
    const float hertz = static_cast<float>(base * std::pow(2.0, v / steps));
    if (hertz < 1000.0f) {
        return fixedText(hertz, 2) + " Hz";
    }
    return fixedText(hertz / 1000.0f, 2) + " kHz";
}

std::string highFreqText(int v) {
    if (v < 0 || v > 49) {
        return {};
    }
    return fixedText(static_cast<float>(std::pow(2.0, v / 10.0)), 2) + " kHz";
}

std::string patchNumberText(int v) {
    if (v < 0 || v > 127) {
        return {};
    }
    std::string text = std::to_string(v);
    return std::string(3 - text.size(), '0') + text;
}

} // namespace

std::string decodeValue(std::int16_t table, std::int16_t value) {
    const int v = value;
    const TextList list = textList(table);
    if (!list.texts.empty()) {
        return listText(list, v);
    }
    if (const Rule* rule = formulaRule(table)) {
        return ruleText(*rule, v);
    }
    switch (table) {
    case 15:
        return controllerText(v);
    case 16:
        return v >= 32 && v <= 127 ? std::string(1, static_cast<char>(v)) : std::string();
    case 28:
        return highFreqText(v);
    case 29:
    case 62:
    case 64:
        return sweepText(v, 20, 8);
    case 31:
        return noteText(v);
    case 38:
        return panText(v);
    case 65:
        return sweepText(v, 200, 8);
    case 68:
        return sweepText(v, 50, 6);
    case 69:
        return sweepText(v, 500, 9);
    case 93:
        return patchNumberText(v);
    default:
        return {};
    }
}

} // namespace tw
