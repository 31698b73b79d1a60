#pragma once
// The decode tables that are plain lists of texts, one text per value from
// the first value on. The rule tables have an empty list here.

#include <span>
#include <string_view>

namespace tw {

constexpr int decodeTableCount = 109; // tables 0..108

struct TextList {
    int first = 0;                           // the value of texts[0]
    std::span<const std::string_view> texts; // empty for a rule table
};

// The list of a decode table; empty for a rule table or a number outside 0..108.
TextList textList(int table);

} // namespace tw
