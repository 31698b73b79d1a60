#pragma once
// The column helpers of the text listings and printouts.

#include <cstdio>
#include <string>

namespace tw {

// The text cut or padded with blanks to exactly width characters.
inline std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The number right-aligned in width characters; a wider number takes the room
// it needs.
inline std::string rightAligned(int n, std::size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// The number with leading zeros to the given digits.
inline std::string zeroPadded(int n, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*d", digits, n);
    return buf;
}

} // namespace tw
