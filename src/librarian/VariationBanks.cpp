/*
 * Fills a patch bank with 128 variations of the edited patch, either drawn at random or swept
 * evenly through a window around each value. runVariationBankCommand checks the settings, asks for
 * the bank and hands over to makeVariationBank, which for each slot varies the patch, packs it and
 * stores it. The edited patch and buffers.patchData serve as work areas meanwhile, so a copy taken
 * at the start supplies the centre values and is put back at the end. The same walk over the
 * switched-on groups serves both kinds.
 */
#include "librarian/VariationBanks.h"

#include "editor/Intensities.h"
#include "model/BankRecords.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/Packing.h"
#include "model/Tables.h"
#include "platform/Ui.h"
#include "startup/SystemSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tw {

namespace {

// Rounds to the nearest integer, halves to even (the default rounding mode).
int roundHalfEven(float x) {
    return static_cast<int>(std::nearbyint(x));
}

// The window width: the product as an integer, the division as a real.
float windowWidth(int min, int max, int percent) {
    // A range of 0 to 127 at 50 % gives 6350 / 100 = 63.5; dividing as integers would lose the
    // half.
    return static_cast<float>((max - min) * percent) / 100.0f;
}

std::int16_t heldToRange(int value, int min, int max) {
    // std::clamp needs its upper bound not to be below the lower one. With max below min, both
    // bounds become min and the result is min.
    return static_cast<std::int16_t>(std::clamp(value, min, std::max(min, max)));
}

// Positions in the section table of the fixed groups.
constexpr int sectionEg1 = 2;
// Groups are addressed as first position + i - 1, so the four EGs must sit at 2 to 5, the four
// LFOs at 6 to 9 and the two filters at 18 and 19.
constexpr int sectionLfo1 = 6;
constexpr int sectionSubOsc = 13;
constexpr int sectionNoise = 14;
constexpr int sectionFilter1 = 18;
constexpr int sectionAmpEg = 22;
// Subsection positions whose rows follow the selected oscillator model or effect.
constexpr int subsectOsc1Setting = 13;
constexpr int subsectOsc2Setting = 16;
constexpr int subsectFx1Setting = 38;
constexpr int subsectFx2Setting = 40;

// Calls vary(row, percent) for every row the settings vary, group by group in
// the order patches are built; each group's rows are found from the working
// values as they stand when the group starts.
template <typename Vary>
void forEachVariedRow(const ModelTables& t, const PatchValues& working, const VariationSettings& s,
                      const ShownSubsection& shown, Vary&& vary) {
    // Ranges are cut to the valid rows, and one whose first row lies after its last calls nothing.
    auto rows = [&](int first, int last, int percent) {
        first = std::max(first, 1);
        last = std::min(last, patchParamCount);
        for (int j = first; j <= last; ++j) {
            vary(j, percent);
        }
    };
    auto section = [&](int position, int percent) {
        const SectionDef& sect = t.patchSections[static_cast<std::size_t>(position)];
        // A section without rows has to be left out here: rows() would raise a first row of 0 to 1
        // and start varying from row 1.
        if (sect.FirstParam > 0) {
            rows(sect.FirstParam, sect.LastParam, percent);
        }
    };
    auto typed = [&](int subsect, int percent) {
        const int first = getPatchSubsectFirst(t, working, subsect);
        if (first > 0) {
            rows(first, getPatchSubsectLast(t, working, subsect), percent);
        }
    };
    for (int i = 1; i <= 4; ++i) {
        if (s.egOn[static_cast<std::size_t>(i)]) {
            section(sectionEg1 + i - 1, s.egPercent);
        }
    }
    for (int i = 1; i <= 4; ++i) {
        if (s.lfoOn[static_cast<std::size_t>(i)]) {
            section(sectionLfo1 + i - 1, s.lfoPercent);
        }
    }
    if (s.oscOn[1]) {
        typed(subsectOsc1Setting, s.oscPercent);
    }
    if (s.oscOn[2]) {
        typed(subsectOsc2Setting, s.oscPercent);
    }
    if (s.oscOn[3]) {
        section(sectionSubOsc, s.subOscNoisePercent);
    }
    if (s.oscOn[4]) {
        section(sectionNoise, s.subOscNoisePercent);
    }
    if (s.fxOn[1]) {
        typed(subsectFx1Setting, s.fxPercent);
    }
    if (s.fxOn[2]) {
        typed(subsectFx2Setting, s.fxPercent);
    }
    for (int i = 1; i <= 2; ++i) {
        if (s.filterOn[static_cast<std::size_t>(i)]) {
            section(sectionFilter1 + i - 1, s.filterPercent);
        }
    }
    if (s.modIntOn) {
        for (int r = 1; r <= patchParamCount; ++r) {
            // Every chooser row set to the wanted source adds its own intensity rows, so one
            // source used in three places varies three ranges. The comparison uses the working
            // values, after the groups above have been varied.
            if (isModSourceChooser(t, r) &&
                working[static_cast<std::size_t>(r)] == s.modIntSource) {
                const RowRange intensities = intensityRowsOf(r);
                rows(intensities.first, intensities.last, s.modIntPercent);
            }
        }
    }
    if (s.ampEgOn) {
        section(sectionAmpEg, s.ampEgPercent);
    }
    // Runs last, so its percentage wins for a row that an earlier group also covers. With a filter
    // at 20 % and this at 50 %, the row is computed again from its start value at 50 %, and the
    // two changes do not add up.
    if (s.currentSubsectionOn && shown.subsect >= 1) {
        rows(shown.firstParam, shown.lastParam, s.currentSubsectionPercent);
    }
}

bool anySourceHolds(const ModelTables& t, const PatchValues& patchCurrent, int source) {
    for (int r = 1; r <= patchParamCount; ++r) {
        if (isModSourceChooser(t, r) && patchCurrent[static_cast<std::size_t>(r)] == source) {
            return true;
        }
    }
    return false;
}

// The switches count from 1 and element 0 is skipped, so the array needs at least count + 1
// elements.
template <std::size_t N> bool anyOn(const std::array<bool, N>& on, std::size_t count) {
    return std::any_of(on.begin() + 1, on.begin() + 1 + static_cast<std::ptrdiff_t>(count),
                       [](bool b) { return b; });
}

// Name characters 12 to 16: a blank, R or S, and the patch number in three digits.
void namePatch(VariationKind kind, PatchValues& working, int c) {
    working[12] = ' ';
    working[13] = kind == VariationKind::random ? 'R' : 'S';
    // The digits are stored as character codes. For c = 127 they are 1, 127 / 10 % 10 = 2 and 7;
    // for c = 7 the name ends in 007.
    working[14] = static_cast<std::int16_t>('0' + c / 100);
    working[15] = static_cast<std::int16_t>('0' + c / 10 % 10);
    working[16] = static_cast<std::int16_t>('0' + c % 10);
}

} // namespace

std::int16_t randomVariationValue(int min, int max, int start, int percent, float r) {
    const float w = windowWidth(min, max, percent);
    // A window of no width leaves the value as it is: a group at 0 % does
    // not vary.
    if (w <= 0.0f) {
        // The caller has already drawn r, so a row at 0 % still uses up one random number and the
        // sequence moves on.
        return heldToRange(start, min, max);
    }
    return randomWindowValue(start, min, max, percent, r);
}

// Sweeps from start - w/2 at c = 0 to start + w/2 at c = 127. With a range of 0 to 127, 50 % and
// start 64, w is 63.5: patch 0 gets 32.25, rounded to 32, and patch 127 gets 95.75, rounded to 96.
// Near an end of the range the sweep is cut off: with start 10, patch 0 comes to -22 and is held
// at 0, as are the next few.
std::int16_t spreadVariationValue(int min, int max, int start, int percent, int c) {
    const float w = windowWidth(min, max, percent);
    const float swept = static_cast<float>(c) * w / 127.0f;
    const int value = roundHalfEven(swept + (static_cast<float>(start) - w / 2.0f));
    return heldToRange(value, min, max);
}

// True as soon as one group is both switched on and above 0 %. It goes by switches and percentages
// and does not compute any values, so its conditions have to follow the groups in
// forEachVariedRow.
bool checkVariationSettings(const ModelTables& t, const PatchValues& patchCurrent,
                            const VariationSettings& s, const ShownSubsection& shown) {
    if (anyOn(s.egOn, 4) && s.egPercent > 0) {
        return true;
    }
    if (anyOn(s.lfoOn, 4) && s.lfoPercent > 0) {
        return true;
    }
    if (((s.oscOn[1] || s.oscOn[2]) && s.oscPercent > 0) ||
        ((s.oscOn[3] || s.oscOn[4]) && s.subOscNoisePercent > 0)) {
        return true;
    }
    if (anyOn(s.filterOn, 2) && s.filterPercent > 0) {
        return true;
    }
    if (anyOn(s.fxOn, 2) && s.fxPercent > 0) {
        return true;
    }
    // The switch alone is not enough: when no chooser row holds the source, there are no intensity
    // rows to vary.
    if (s.modIntOn && s.modIntPercent > 0 && anySourceHolds(t, patchCurrent, s.modIntSource)) {
        return true;
    }
    if (s.ampEgOn && s.ampEgPercent > 0) {
        return true;
    }
    return s.currentSubsectionOn && shown.subsect >= 1 && s.currentSubsectionPercent > 0;
}

void varyPatch(VariationKind kind, const ModelTables& t, PatchValues& working,
               const PatchValues& start, const VariationSettings& settings,
               const ShownSubsection& shown, int c, RandomSource& random) {
    forEachVariedRow(t, working, settings, shown, [&](int j, int percent) {
        const auto row = static_cast<std::size_t>(j);
        // Firm rows leave before a random number is drawn, so they do not shift the sequence for
        // the rows after them.
        if (t.patchFirm[row]) {
            return;
        }
        const ParamDef& def = t.patchParams[row];
        // Each value is computed from start, not from working, so a varied row does not drift
        // further from patch to patch. Only the chosen branch is evaluated, so a spread draws no
        // random numbers.
        working[row] =
            kind == VariationKind::random
                ? randomVariationValue(def.Min, def.Max, start[row], percent, random.next())
                : spreadVariationValue(def.Min, def.Max, start[row], percent, c);
    });
    namePatch(kind, working, c);
    zeroIntensity(t, working);
    // Firm rows keep the edited patch's values, also where clearing the
    // intensities of sources that are off would have reached them.
    for (std::size_t j = 1; j <= patchParamCount; ++j) {
        // Rows 1 to 16 are left out because namePatch has just written the patch number into 12 to
        // 16, and restoring those rows could undo it.
        if (t.patchFirm[j] && j > 16) {
            working[j] = start[j];
        }
    }
}

bool makeVariationBank(VariationKind kind, int bank, VariationTarget target,
                       const VariationSettings& settings, const ShownSubsection& shown,
                       RandomSource& random) {
    // Refused before anything is touched, so the edited patch, the buffers and the flags are
    // unchanged on false.
    if (patchBankIndex(bank) < 0) {
        return false;
    }
    // Has to be a copy made before the loop, since varyPatch overwrites patchCurrent from the
    // first slot on.
    const PatchValues start = target.patchCurrent;
    for (int c = 0; c < patchesPerBank; ++c) {
        varyPatch(kind, target.tables, target.patchCurrent, start, settings, shown, c, random);
        // setBankPatch takes the packed form, so the varied values must be packed into patchData
        // before they are stored.
        PATCHtoDATA(target.tables, target.patchCurrent, target.buffers.patchData);
        setBankPatch(target.buffers, target.state, bank, c, target.buffers.patchData);
    }
    const auto kindOfBank = static_cast<DataKind>(bank);
    target.buffers.currentBank = kindOfBank;
    // The new contents come from no file, so the bank loses its path and is marked below as
    // loaded, changed and not saved.
    target.state.filePath(kindOfBank).clear();
    const auto b = static_cast<std::size_t>(bank);
    target.state.loadedFlags[b] = true;
    target.state.changedFlags[b] = true;
    target.state.savedFlags[b] = false;
    target.patchCurrent = start;
    // Packs the restored patch again; otherwise patchData would still hold variation 127 while
    // patchCurrent holds the edited patch.
    PATCHtoDATA(target.tables, target.patchCurrent, target.buffers.patchData);
    return true;
}

// Returns true only when a bank was filled. The settings are checked before the bank is asked for,
// so a refusal costs the user no choice, and both early returns come before the busy state is set.
bool runVariationBankCommand(VariationKind kind, VariationTarget target,
                             const VariationSettings& settings, const ShownSubsection& shown,
                             Ui& ui, VariationBankServices& services, RandomSource& random) {
    const bool isRandom = kind == VariationKind::random;
    if (!checkVariationSettings(target.tables, target.patchCurrent, settings, shown)) {
        ui.messageBox(makeBox(
            isRandom ? "New Bank - 128 Random Patches" : "New Bank - 128 Spread Patches",
            isRandom ? "Please check settings. Tonewright thinks all random "
                       "patches will be the same"
                     : "Please check settings. Tonewright thinks all spread "
                       "patches will be the same",
            MsgIcon::Exclamation, MsgButtons::OK, isRandom ? helpRandomBank : helpSpreadBank));
        return false;
    }
    services.clearStatusMessages();
    // The arguments 2 and 3 equal dialogRandomBank and dialogSpreadBank. A negative answer ends
    // the command with no bank written.
    const int bank = services.chooseBank(isRandom ? 2 : 3);
    if (bank < 0) {
        return false;
    }
    ui.refresh();
    ui.setBusy(true);
    const bool made = makeVariationBank(kind, bank, target, settings, shown, random);
    // The display is updated while the busy state still holds, and only when the bank was really
    // filled.
    if (made) {
        services.showGeneratedBank(bank);
    }
    ui.setBusy(false);
    return made;
}

} // namespace tw
