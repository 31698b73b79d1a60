/*
 * Reads the number at the start of a text and rounds it to 16 bits. readValueText rewrites the
 * number in the form from_chars accepts, noting its order of magnitude on the way, and passes the
 * result to roundToInteger, which does the saturating.
 */
#include "platform/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tw {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::int16_t roundToInteger(double value) {
    // NaN goes first: it would pass both range checks below, and converting it to an integer is
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 32767.0) {
        return std::numeric_limits<std::int16_t>::max();
    }
    if (value <= -32768.0) {
        return std::numeric_limits<std::int16_t>::min();
    }
    double down = std::floor(value);
    double rest = value - down;
    // The parity of the floor decides a tie: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3,
    // which is odd, so it becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) {
        down += 1.0;
    }
    return static_cast<std::int16_t>(down);
}

std::int16_t readValueText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    // The number is copied into its plain form (no '+', 'e' for the exponent)
    // so that from_chars, which ignores the locale, can read it.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            number += '-';
        }
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        size_t start = number.size();
        number += '.';
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            digits = true;
        }
        if (number.size() == start + 1) {
            number.pop_back(); // "5." reads as 5
        }
    }
    // A bare sign or point ends here, so the number is not empty below.
    if (!digits) {
        return 0;
    }
    // Where the number's first significant digit stands (1 = units, 2 = tens,
    // 0 = tenths...), to tell a too large number from a too small one.
    long long magnitude = 0;
    {
        size_t k = number[0] == '-' ? 1 : 0;
        long long intDigits = 0;
        bool seen = false;
        for (; k < number.size() && number[k] != '.'; ++k) {
            seen = seen || number[k] != '0';
            intDigits += seen ? 1 : 0;
        }
        if (intDigits > 0) {
            magnitude = intDigits;
        } else {
            // Each zero after the point lowers the magnitude by one: 0.001 gives -2.
            for (++k; k < number.size() && number[k] == '0'; ++k) {
                --magnitude;
            }
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            if (text[j] == '-') {
                exponent += '-';
            }
            ++j;
        }
        // An exponent letter without digits is ignored, so "5E" reads as 5.
        if (j < text.size() && isDigit(text[j])) {
            long long e = 0;
            while (j < text.size() && isDigit(text[j])) {
                // The cap keeps a long run of exponent digits from overflowing e; the exponent
                // text still gets each digit.
                e = std::min(e * 10 + (text[j] - '0'), 1000000000LL);
                exponent += text[j++];
            }
            magnitude += exponent.size() > 1 && exponent[1] == '-' ? -e : e;
            number += exponent;
        }
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // "9E999" has magnitude 1 + 999 = 1000 and saturates, while "1E-999" has 1 - 999 = -998 and
    // reads as 0.
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double.
        if (magnitude <= 0) {
            return 0;
        }
        return number[0] == '-' ? std::numeric_limits<std::int16_t>::min()
                                : std::numeric_limits<std::int16_t>::max();
    }
    if (ec != std::errc()) {
        return 0;
    }
    return roundToInteger(value);
}

} // namespace tw
