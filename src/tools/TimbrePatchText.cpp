/*
 * Builds the short text that names the patch a multiset timbre refers to, and recognizes the text
 * of a timbre without one. timbrePatchText reads the bank, number and reserved voices from the
 * record or from the current values, then formats them the same way for both sources.
 * timbrePlaysNoPatch works from the finished text alone.
 */
#include "tools/TimbrePatchText.h"

#include "model/BankRecords.h"

#include <cctype>
#include <cstdio>

namespace tw {

std::string timbrePatchText(const TimbreContext& c, int timbre, int source,
                            const MultiImage& record) {
    if (timbre < 1 || timbre > 6) {
        return std::string();
    }
    bool bankB = false;
    int number = 0;
    int reserved = 0;
    if (source == timbreFromRecord) {
        // Timbre 2 reads byte 33 for bank and number and byte 34 for the reserved voices; 0x85 in
        // byte 33 means bank B, number 5.
        const int at = (timbre - 1) * 16 + 17;
        bankB = (record[static_cast<std::size_t>(at)] & 0x80) != 0;
        number = record[static_cast<std::size_t>(at)] & 0x7F;
        reserved = record[static_cast<std::size_t>(at + 1)];
    } else {
        const int base = (timbre - 1) * 27 + 17;
        bankB = c.multiCurrent[static_cast<std::size_t>(base)] != 0;
        number = c.multiCurrent[static_cast<std::size_t>(base + 1)];
        reserved = c.multiCurrent[static_cast<std::size_t>(base + 2)];
    }
    if (reserved == 0) {
        return "Patch " + std::to_string(timbre);
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    std::string text = std::string(bankB ? "B" : "A") + digits;
    const int kind = bankB ? kindBankB : kindBankA;
    if (c.load.loadedFlags[static_cast<std::size_t>(kind)]) {
        text += ' ';
        text += getBankPatchName(c.buffers, c.load, kind, number).value_or(std::string());
    } else if (c.newBankNames != nullptr && number >= 0 && number < 128) {
        text += ' ';
        // Bank A has entries 0 to 127 and bank B those from 128, so B005 takes entry 133.
        text += (*c.newBankNames)[static_cast<std::size_t>(number + (bankB ? 128 : 0))];
    }
    return text;
}

bool timbrePlaysNoPatch(const std::string& text) {
    if (text.size() < 5) {
        return false;
    }
    static const char patch[] = "patch";
    for (int i = 0; i < 5; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[static_cast<std::size_t>(i)])) !=
            patch[i]) {
            return false;
        }
    }
    return true;
}

} // namespace tw
