/*
 * Builds suggested .syx paths from item names by plain string work, with no shared state and no
 * file access. A name is trimmed and blanked by fileSafeName, then joined to a prefix and, for
 * patches, to short tags read from the patch image or the bank slot. latin1ToUtf8 stands apart: no
 * function here calls it, so cleaned names keep their bytes above 7Fh as they came.
 */
#include "exchange/FileNames.h"

#include <algorithm>
#include <cstdio>

namespace tw {

std::string trimRight(const std::string& text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

namespace {

bool isControlCharacter(char c) {
    // Where char is signed, bytes from 80h up are negative; without the cast they would pass as
    // below 20h and accented letters would be blanked.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

} // namespace

std::string blankControlCharacters(std::string name) {
    std::replace_if(name.begin(), name.end(), isControlCharacter, ' ');
    return name;
}

std::string fileSafeName(const std::string& name) {
    // A NUL would cut the path short, a line end or escape would garble it;
    // names are outside input.
    std::string s = blankControlCharacters(trimRight(name));
    if (s.empty()) {
        s = "Untitled";
    }
    for (char& c : s) {
        switch (c) {
        case '"':
        case '*':
        case '/':
        case ':':
        case ';':
        case '<':
        case '>':
        case '?':
        case '\\':
        case '|':
            c = ' ';
            break;
        default:
            break;
        }
    }
    return s;
}

std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // The top two bits go into the lead byte and the low six into the second: E9h becomes
            // C3h A9h.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

std::string tag(char letter, int value, int digits) {
    char buf[16];
    // The digits are a minimum width, so 5 gives "p05" and 123 gives "p123".
    std::snprintf(buf, sizeof buf, "%c%0*d", letter, digits, value);
    return buf;
}

// Slots count on through both banks: with 128 patches per bank, slot 130 in bank B gives "b002". A
// slot outside the current bank gives number 000 under that bank's letter, any other bank "a000".
std::string bankTag(int currentBank, int slot) {
    char letter = 'a';
    int number = 0;
    if (currentBank == kindBankA) {
        number = slot;
    } else if (currentBank == kindBankB) {
        letter = 'b';
        number = slot - patchesPerBank;
    }
    if (number < 0 || number > patchesPerBank - 1) {
        number = 0;
    }
    return tag(letter, number, 3);
}

} // namespace

std::string suggestPatchFileName(const std::filesystem::path& folder, const std::string& name,
                                 int format, const PatchNameSource& source) {
    // Trimmed again because a replaced last character leaves a blank: "Lead?" becomes "Lead " and
    // then "Lead".
    const std::string s = trimRight(fileSafeName(name));
    const std::string tail = " " + s + ".syx";
    const PatchImage& data = source.patchData;
    const std::string p = tag('p', data[17], 2);
    const std::string u = tag('u', data[18], 2);
    const std::string o = tag('o', data[155], 2);
    const std::string f = tag('f', data[411], 2);
    const std::string l = tag('l', data[484], 2);
    std::string file;
    switch (format) {
    case 0:
        file = s + ".syx";
        break;
    case 1:
        file = p + tail;
        break;
    case 2:
        file = u + tail;
        break;
    case 3:
        file = o + tail;
        break;
    case 4:
        file = f + tail;
        break;
    case 5:
        file = l + tail;
        break;
    case 6:
        file = bankTag(source.currentBank, source.currentPatchSlot) + tail;
        break;
    case 7:
        file = p + u + tail;
        break;
    case 8:
        file = p + o + tail;
        break;
    case 9:
        file = u + o + tail;
        break;
    default:
        // Returns before the join, so an unknown format yields an empty string and not the bare
        // folder.
        return {};
    }
    return (folder / (source.prefix + file)).string();
}

std::string suggestItemFileName(const std::filesystem::path& folder, const std::string& prefix,
                                const std::string& name) {
    // No second trim here, so "Lead?" ends as "Lead .syx".
    return (folder / (prefix + fileSafeName(name) + ".syx")).string();
}

} // namespace tw
