#pragma once
// The background and text colour pairs that labels and cells take. Every
// window colours its controls through these codes.

#include <cstdint>
#include <optional>

namespace tw {

enum ColourScheme : int {
    schemeGroup = 1,
    schemeHeading = 2,
    schemeCell = 3,
    schemeValue = 4,
    schemeDecode = 5,
    schemeFavourite = 6,
    schemeNotLoaded = 7,
    schemeCorrected = 8,
    schemeLoaded = 9,
    schemeNeutral = 10,
    schemeBankPatch = 12,
    schemeSelected = 13,
};

// One colour of a pair: a fixed &HBBGGRR value, or the system's button face
// or button text colour (which follow the desktop's colour settings).
struct SchemeColour {
    enum Kind { fixed, buttonFace, buttonText };
    Kind kind = fixed;
    std::uint32_t vb = 0; // &HBBGGRR when fixed
};

struct SchemeColours {
    SchemeColour background;
    SchemeColour text;
};

// The pair of a code; std::nullopt for a code that names none (0, 11, 14 and
// up, negative codes), which leaves a control as it is.
constexpr std::optional<SchemeColours> schemeColours(int scheme) {
    auto fixed = [](std::uint32_t bg, std::uint32_t fg) {
        return SchemeColours{{SchemeColour::fixed, bg}, {SchemeColour::fixed, fg}};
    };
    switch (scheme) {
    case schemeGroup:
        return fixed(0xC0C000, 0x0);
    case schemeHeading:
        return fixed(0x800000, 0x80C0FF);
    case schemeCell:
        return fixed(0x80C0FF, 0x800000);
    case schemeValue:
        return fixed(0xFFFFFF, 0x0);
    case schemeDecode:
        return fixed(0x80C0FF, 0x80);
    case schemeFavourite:
        return fixed(0xC0C0, 0x0);
    case schemeNotLoaded:
        return fixed(0x808080, 0x0);
    case schemeCorrected:
        return fixed(0x0, 0xFFFFFF);
    case schemeLoaded:
        return fixed(0x80, 0xFFFF);
    case schemeNeutral:
        return SchemeColours{{SchemeColour::buttonFace, 0}, {SchemeColour::buttonText, 0}};
    case schemeBankPatch:
        return fixed(0xC0C0, 0x0);
    case schemeSelected:
        return fixed(0xFFFF, 0x80);
    default:
        return std::nullopt;
    }
}

} // namespace tw
