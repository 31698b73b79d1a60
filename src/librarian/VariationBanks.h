#pragma once
// Random 128 and Spread 128: a whole patch bank of variations of the patch in
// the editor. Each varied parameter is drawn at random from a window around
// its value (random) or swept across the window from the first patch to the
// last (spread); the variation settings say which parameters vary and how wide
// the window is. Firm rows never change.

#include "editor/EditorView.h"
#include "editor/RandomWindow.h"
#include "model/Images.h"

#include <cstdint>

namespace tw {

struct ModelTables;
struct DataBuffers;
struct LoadState;
struct VariationSettings;
class Ui;

enum class VariationKind { random, spread };

// The new value of a row with range min..max and starting value start, for a
// window of percent % of the range; r is the random draw, c the patch 0..127.
std::int16_t randomVariationValue(int min, int max, int start, int percent, float r);
std::int16_t spreadVariationValue(int min, int max, int start, int percent, int c);

// True when the settings would make at least one parameter vary.
bool checkVariationSettings(const ModelTables& t, const PatchValues& patchCurrent,
                            const VariationSettings& settings, const ShownSubsection& shown);

// Everything the generation reads and writes.
struct VariationTarget {
    const ModelTables& tables;
    PatchValues& patchCurrent;
    DataBuffers& buffers;
    LoadState& state;
};

// Varies every group of the settings in the working values for patch c
// (rising rows, firm rows left alone), then names the patch and clears the
// intensities of sources that are off. The working values carry over to the
// next patch.
void varyPatch(VariationKind kind, const ModelTables& t, PatchValues& working,
               const PatchValues& start, const VariationSettings& settings,
               const ShownSubsection& shown, int c, RandomSource& random);

// Fills patch bank 2 (A) or 3 (B) with 128 variations and marks it loaded,
// changed and held in no file; it becomes the current bank. The patch in the
// editor keeps its values and its image. False (nothing changed) for any other
// bank code.
bool makeVariationBank(VariationKind kind, int bank, VariationTarget target,
                       const VariationSettings& settings, const ShownSubsection& shown,
                       RandomSource& random);

// What the commands need of the windows around them.
class VariationBankServices {
public:
    virtual ~VariationBankServices() = default;
    // Empties the status line (and restores the pointer).
    virtual void clearStatusMessages() = 0;
    // The bank slot chooser in this dialog mode (2 random, 3 spread), shown
    // modally: the chosen bank 2 or 3, below 0 for Cancel. The chooser's own
    // "Overwrite loaded bank?" question is its business.
    virtual int chooseBank(int dialogMode) = 0;
    // The generated bank is shown: bank grid built and relabelled with its
    // selection cleared, its loaded-item label in the loaded colour, "Import
    // to Bank" enabled, its label highlighted, its screen and Send menu set up.
    virtual void showGeneratedBank(int bank) = 0;
};

// The Patch menu's "Random 128" (random) and "Spread  128" (spread): refuses
// with a warning when the settings would give 128 equal patches, otherwise
// asks for the bank and generates it. True when a bank was generated.
bool runVariationBankCommand(VariationKind kind, VariationTarget target,
                             const VariationSettings& settings, const ShownSubsection& shown,
                             Ui& ui, VariationBankServices& services, RandomSource& random);

// Help topics of the two commands' warnings.
constexpr int helpRandomBank = 145;
constexpr int helpSpreadBank = 150;

} // namespace tw
