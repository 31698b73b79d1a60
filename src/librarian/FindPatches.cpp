/*
 * Searches one patch bank by name or by a stored type value and returns the resulting selection as
 * flags. checkFindOpening and refuseFindOpening decide whether the search may start,
 * openFindSettings supplies the remembered settings, and rememberFindText stores the typed text in
 * lower case. findPatches relies on that form and lower-cases only the names. For type searches
 * findTypeValues builds the rows offered and findComparedValue turns a patch's byte into a row
 * number, so the two must stay in step.
 */
#include "librarian/FindPatches.h"

#include "model/BankRecords.h"
#include "model/DisplayTexts.h"
#include "model/ScreenState.h"

#include <algorithm>
#include <cstdio>

namespace tw {

namespace {

// The 1-based position of the first occurrence of text in s at or after
// position start; 0 when there is none.
std::size_t positionFrom(std::size_t start, std::string_view s, std::string_view text) {
    // Also covers a search that has run past the end: after a blank in last place the next start
    // is size + 1, and the answer is 0.
    if (start < 1 || start > s.size()) {
        return 0;
    }
    const auto at = s.find(text, start - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

bool startsWith(std::string_view name, std::string_view text) {
    // substr stops at the end of a short name, which then differs from the text; an empty text
    // matches any name.
    return name.substr(0, text.size()) == text;
}

// Each word that follows a single blank is tested; a name that begins with a
// blank only at its start; after two blanks in a row only the word right
// behind them.
bool anyPartStartsWith(std::string_view name, std::string_view text) {
    if (startsWith(name, text)) {
        return true;
    }
    std::size_t start = 1;
    for (;;) {
        const std::size_t p = positionFrom(start, name, " ");
        if (p <= 1) {
            return false;
        }
        // In "big bass" the blank is at 4 and "ba" is found at 5, right behind it, so the part
        // matches.
        if (positionFrom(p, name, text) == p + 1) {
            return true;
        }
        // The blank stands exactly where this round began, so there were two in a row; the word
        // behind them has just been tested.
        if (p <= start) {
            return false;
        }
        start = p + 1;
    }
}

// The last part begins behind the last blank of a run of single blanks; after
// two blanks in a row it begins on the second one.
bool lastPartStartsWith(std::string_view name, std::string_view text) {
    std::size_t start = 1;
    for (;;) {
        const std::size_t p = positionFrom(start, name, " ");
        // Covers both endings: 0 when no blank is left, and a blank at start itself.
        if (p <= start) {
            break;
        }
        start = p + 1;
    }
    // For "warm low pad" start moves to 6 and then to 10, and the text must be found there. A name
    // of a single word leaves start at 1 and does not match.
    return start != 1 && positionFrom(start, name, text) == start;
}

std::string trimTrailingBlanks(std::string text) {
    const auto end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

struct TypeValueSource {
    int table;
    int first;
    int last;
};

// Decode table and value range listed for the options 1..9.
std::optional<TypeValueSource> typeValueSource(int typeOption) {
    switch (typeOption) {
    case typePatchCat:
        return TypeValueSource{1, 0, 17};
    case typeUserGroup:
        return TypeValueSource{35, 0, 15};
    case typeOsc1:
        return TypeValueSource{4, 0, 12};
    case typeOsc2:
        return TypeValueSource{4, 0, 8};
    case typeFx1:
        return TypeValueSource{5, 0, 14};
    case typeFx2:
        return TypeValueSource{5, 0, 10};
    case typeMfx:
        return TypeValueSource{6, 0, 2};
    case typeFilt1:
    case typeFilt2:
        // Values begin at 1, so row 0 of the list stands for the stored value 1; findComparedValue
        // subtracts the same 1.
        return TypeValueSource{40, 1, 5};
    default:
        return std::nullopt;
    }
}

std::string threeDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

constexpr int firstUserPattern = 5;

} // namespace

const std::vector<std::string>& findTextOptionCaptions() {
    static const std::vector<std::string> captions{"Name contains", "Name starts with",
                                                   "Any part starts with", "Last part starts with",
                                                   "Name does not contain"};
    return captions;
}

// The captions stand in the order of the selectors in findComparedValue; a change to one order
// needs the same change in the other.
const std::vector<std::string>& findTypeOptionCaptions() {
    static const std::vector<std::string> captions{"Bank Num", "Patch Cat", "User Group", "OSC1",
                                                   "OSC2",     "FX1",       "FX2",        "MFX",
                                                   "Filt1",    "Filt2",     "Link Arp"};
    return captions;
}

// The row of each value is the number that findPatches compares with settings.typeValue, so the
// order of the rows matters. An option without a source gives an empty list.
std::vector<std::string> findTypeValues(int typeOption, const DataBuffers& buffers,
                                        const LoadState& state) {
    std::vector<std::string> values;
    if (typeOption == typeBankNum) {
        for (int n = 0; n < patchesPerBank; ++n) {
            values.push_back(threeDigits(n));
        }
    } else if (typeOption == typeLinkArp) {
        values = {"UP", "DOWN", "ALTERNATE1", "ALTERNATE2", "RANDOM"};
        for (int p = firstUserPattern; p < patternsPerBank; ++p) {
            const int k = p - firstUserPattern;
            // Five patterns make a group: p = 12 gives k = 7 and the label U2-3.
            std::string label = "U" + std::to_string(k / 5 + 1) + "-" + std::to_string(k % 5 + 1);
            std::string name = "User pattern";
            if (state.loadedFlags[kindArpBank]) {
                name = getBankPatternName(buffers, state, p).value_or("");
            }
            values.push_back(label + " " + name);
        }
    } else if (const auto source = typeValueSource(typeOption)) {
        for (int v = source->first; v <= source->last; ++v) {
            values.push_back(decodeValue(static_cast<std::int16_t>(source->table),
                                         static_cast<std::int16_t>(v)));
        }
    }
    return values;
}

std::optional<int> findComparedValue(const DataBuffers& buffers, int bank, int slot,
                                     int typeOption) {
    static constexpr std::array<int, typeFindOptionCount> selectors{0,
                                                                    selectPatchCategory,
                                                                    selectUserGroup,
                                                                    selectOsc1Type,
                                                                    selectOsc2Type,
                                                                    selectFx1Type,
                                                                    selectFx2Type,
                                                                    selectMasterFxType,
                                                                    selectFilter1Type,
                                                                    selectFilter2Type,
                                                                    selectLinkedPattern};
    // The bank number is a position and not a stored byte, so it is refused here and its 0 in
    // selectors is never read.
    if (typeOption < typePatchCat || typeOption > typeLinkArp) {
        return std::nullopt;
    }
    const auto byte = getBankPatchByte(buffers, bank, slot, selectors[typeOption]);
    if (!byte) {
        return std::nullopt;
    }
    // The filter types are stored from 1; the list starts at the first of them.
    const bool filter = typeOption == typeFilt1 || typeOption == typeFilt2;
    return filter ? *byte - 1 : *byte;
}

std::string lowerCaseBytes(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Only A to Z change; other bytes pass through, whatever the locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool nameMatchesFind(int kind, std::string_view name, std::string_view text) {
    // The comparisons are exact, byte by byte, so the caller must have lower-cased both strings.
    switch (kind) {
    case findNameContains:
        return positionFrom(1, name, text) != 0;
    case findNameStartsWith:
        return startsWith(name, text);
    case findAnyPartStartsWith:
        return anyPartStartsWith(name, text);
    case findLastPartStartsWith:
        return lastPartStartsWith(name, text);
    case findNameNotContains:
        return positionFrom(1, name, text) == 0;
    default:
        return false;
    }
}

std::optional<PatchFlags> findPatches(const DataBuffers& buffers, const LoadState& state, int bank,
                                      const PatchFlags& selection, const FindSettings& settings,
                                      int kind, FindMode mode) {
    // An empty optional means that the search was not run, while flags that are all false mean
    // that it ran and left nothing selected.
    if (patchBankIndex(bank) < 0) {
        return std::nullopt;
    }
    const bool nameSearch = kind >= findNameContains && kind <= findNameNotContains;
    const bool typeSearch =
        kind >= findTypeBase + typeBankNum && kind <= findTypeBase + typeLinkArp;
    if (!nameSearch && !typeSearch) {
        return std::nullopt;
    }
    if (nameSearch && settings.lastText.empty()) {
        return std::nullopt;
    }
    PatchFlags found{};
    const auto tested = [&](int n) { return !mode.withinSelection || selection[n]; };
    if (nameSearch) {
        for (int n = 0; n < patchesPerBank; ++n) {
            if (!tested(n)) {
                continue;
            }
            // A name that cannot be read counts as empty and so matches only "Name does not
            // contain".
            const auto name = getBankPatchName(buffers, state, bank, n).value_or("");
            // Trailing blanks must go, or the last part of a padded name would be empty.
            found[n] =
                nameMatchesFind(kind, trimTrailingBlanks(lowerCaseBytes(name)), settings.lastText);
        }
    } else if (kind == findTypeBase + typeBankNum) {
        // The patch number is found whatever was selected.
        if (settings.typeValue >= 0 && settings.typeValue < patchesPerBank) {
            found[settings.typeValue] = true;
        }
    } else {
        for (int n = 0; n < patchesPerBank; ++n) {
            if (tested(n)) {
                // A missing byte gives an empty optional, which equals no type value.
                found[n] =
                    findComparedValue(buffers, bank, n, kind - findTypeBase) == settings.typeValue;
            }
        }
    }
    // With 3 and 8 selected and 8 and 20 found, adding gives 3, 8 and 20; otherwise the result is
    // 8 and 20.
    PatchFlags result = mode.addToSelection ? selection : PatchFlags{};
    for (int n = 0; n < patchesPerBank; ++n) {
        result[n] = result[n] || found[n];
    }
    return result;
}

PatchFlags invertSelection(const PatchFlags& selection) {
    PatchFlags inverted{};
    for (int n = 0; n < patchesPerBank; ++n) {
        inverted[n] = !selection[n];
    }
    return inverted;
}

FindOpening openFindSettings(FindSettings& settings) {
    FindOpening opening;
    opening.textOptionShown = settings.textOption;
    opening.typeOptionShown = settings.typeOption;
    // Clamped before it becomes an iterator offset, so a stored count out of range cannot reach
    // outside textHistory.
    const int count = std::clamp(settings.findHistoryCount, 0, findHistoryMax);
    opening.history.assign(settings.textHistory.begin(), settings.textHistory.begin() + count);
    if (count > 0) {
        if (settings.lastText.empty()) {
            settings.lastText = settings.textHistory[0];
        }
        opening.boxText = settings.lastText;
    }
    // The name kind is kept for the next opening only when it is chosen or
    // searched with in this one.
    settings.textOption = 0;
    return opening;
}

void rememberFindText(FindSettings& settings, std::vector<std::string>& entries,
                      std::string_view boxText) {
    settings.lastText = lowerCaseBytes(boxText);
    // An empty search clears lastText but leaves the history alone; the next opening then falls
    // back to the first history entry.
    if (settings.lastText.empty()) {
        return;
    }
    const auto firstTen =
        entries.begin() + std::min<std::ptrdiff_t>(entries.size(), findHistoryMax);
    // A text already among the first findHistoryMax entries keeps its place. The iterator is used
    // only before the insertion, which would invalidate it.
    if (std::find(entries.begin(), firstTen, settings.lastText) == firstTen) {
        entries.insert(entries.begin(), settings.lastText);
    }
    settings.findHistoryCount =
        static_cast<int>(std::min<std::size_t>(entries.size(), findHistoryMax));
    // Slots past the count are emptied, so that no older text stays behind in the settings.
    for (int i = 0; i < findHistoryMax; ++i) {
        settings.textHistory[i] = i < settings.findHistoryCount ? entries[i] : std::string{};
    }
}

FindOpeningDecision checkFindOpening(const LoadState& state, int currentScreen) {
    const bool a = state.loadedFlags[kindBankA];
    const bool b = state.loadedFlags[kindBankB];
    if (!a && !b) {
        return {FindOpeningCheck::noBankLoaded, 0};
    }
    // A bank view already on the screen settles the choice, even with both banks loaded.
    if (currentScreen == screenBankA || currentScreen == screenBankB) {
        return {FindOpeningCheck::open, currentScreen};
    }
    if (a && b) {
        return {FindOpeningCheck::selectBank, 0};
    }
    // Exactly one bank is loaded here, so it is the one to show.
    return {FindOpeningCheck::showBankFirst, a ? screenBankA : screenBankB};
}

bool refuseFindOpening(Ui& ui, const FindOpeningDecision& decision) {
    const char* text = nullptr;
    if (decision.check == FindOpeningCheck::noBankLoaded) {
        text = "No bank loaded";
    } else if (decision.check == FindOpeningCheck::selectBank) {
        text = "Please select bank";
    } else {
        // Both open and showBankFirst end here; showing the bank is left to the caller.
        return false;
    }
    MessageBoxSpec box;
    box.title = "Find patch in bank";
    box.text = text;
    box.icon = MsgIcon::Information;
    box.helpContext = helpFindPatches;
    ui.messageBox(box);
    return true;
}

} // namespace tw
