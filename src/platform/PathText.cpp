/*
 * Splits UTF-8 into characters and turns a path into Latin-1 bytes. pathText walks the pieces from
 * utf8Characters, which relies on characterLength to reject malformed sequences, so bad bytes come
 * through as single pieces.
 */
#include "platform/PathText.h"

namespace tw {

namespace {

// The length of the well-formed character at the start of `text`; 0 when none.
std::size_t characterLength(std::string_view text) {
    // The text must not be empty, as its first byte is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned int first = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        first = lead;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        first = lead;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    const unsigned char second = byte(1);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second > 0x9F) ||
        (first == 0xF0 && second < 0x90) || (first == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

} // namespace

std::vector<std::string_view> utf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        // Taking at least one byte keeps the loop moving past malformed input.
        const std::size_t length = std::max<std::size_t>(characterLength(text), 1);
        characters.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

std::string pathText(std::string_view path) {
    std::string text;
    for (const std::string_view c : utf8Characters(path)) {
        const auto lead = static_cast<unsigned char>(c[0]);
        // A lone byte of 0x80 or above is malformed input and ends as "?".
        if (c.size() == 1 && lead < 0x80) {
            text.push_back(c[0]);
        } else if (c.size() == 2 && lead <= 0xC3) {
            // U+0080..U+00FF: Latin-1 holds these as one byte.
            const auto trail = static_cast<unsigned char>(c[1]);
            // For example C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            text.push_back(static_cast<char>(((lead & 0x1F) << 6) | (trail & 0x3F)));
        } else {
            text.push_back('?');
        }
    }
    return text;
}

} // namespace tw
