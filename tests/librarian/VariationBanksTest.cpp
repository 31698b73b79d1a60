/*
 * Checks how a bank of 128 variations is made from one start patch, either by random draws or by
 * an even spread. The settings tick groups of parameters and give each a percentage, which sets
 * the width of a window around the start value; varyPatch applies the groups to one patch, and
 * makeVariationBank packs 128 of them into a bank. runVariationBankCommand puts the settings check
 * and the choice of bank in front of that. A scripted number source makes the draws predictable
 * and counts them, so tests can tell which rows were touched.
 */
#include "librarian/VariationBanks.h"

#include "ScriptedUi.h"
#include "SequenceSource.h"
#include "editor/Intensities.h"
#include "model/BankRecords.h"
#include "model/DataBuffers.h"
#include "model/LoadState.h"
#include "model/Packing.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "startup/SystemSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tw {
namespace {

using test::SequenceSource;

struct Model {
    ModelTables tables;
    ValueSets values;
};

// Builds the tables once, on the first call, and then hands out the same const object. A test that
// needs other values must change a copy, as the fixture does with the patch defaults.
const Model& model() {
    static const std::unique_ptr<Model> m = [] {
        auto built = std::make_unique<Model>();
        doInitTables(built->tables, built->values);
        return built;
    }();
    return *m;
}

// The value a row holds in a packed patch image.
int rowValue(const ModelTables& t, const PatchImage& image, int row) {
    const ParamDef& def = t.patchParams[static_cast<std::size_t>(row)];
    // The bits are taken from a single byte. A negative value comes back as its unsigned pattern,
    // so anything above the row's maximum is brought down by 256: -4 in a row of -12..12 reads as
    // 252, and 252 - 256 = -4.
    int v = getBits(image[static_cast<std::size_t>(def.StartB / 8)], def.StartB % 8, def.EndB % 8);
    if (v > def.Max) {
        v -= 256;
    }
    return v;
}

struct RandomCase {
    int min, max, start, percent;
    float r;
    int expected;
};

class RandomValue : public ::testing::TestWithParam<RandomCase> {};

// With -12..12 at 30 % the window is 7.2 wide and starts at -3.6, which rounds to -4. From 20 in
// -99..99 at 100 % it would run to 119, so it is moved down to start at -99.
TEST_P(RandomValue, DrawsFromTheWindowAroundTheStart) {
    const RandomCase& c = GetParam();
    EXPECT_EQ(randomVariationValue(c.min, c.max, c.start, c.percent, c.r), c.expected);
}

// Range 0..99 at 50 %: the window is 49.5 wide. From 40 it starts at 15 and
// reaches 65; from 95 it would pass 99, so it starts at CInt(49.5) = 50 and the
// top draw is held to 99.
INSTANTIATE_TEST_SUITE_P(
    Windows, RandomValue,
    ::testing::Values(RandomCase{0, 99, 40, 50, 0.0f, 15}, RandomCase{0, 99, 40, 50, 0.5f, 40},
                      RandomCase{0, 99, 40, 50, 0.999f, 65}, RandomCase{0, 99, 95, 50, 0.0f, 50},
                      RandomCase{0, 99, 95, 50, 0.999f, 99}, RandomCase{0, 99, 50, 100, 0.0f, 0},
                      RandomCase{0, 99, 50, 100, 0.999f, 99}, RandomCase{-12, 12, 0, 30, 0.0f, -4},
                      RandomCase{-12, 12, 0, 30, 0.99f, 4}, RandomCase{-99, 99, 20, 100, 0.0f, -99},
                      // A window of no width keeps the value.
                      RandomCase{0, 99, 40, 0, 0.7f, 40}, RandomCase{0, 99, 99, 0, 0.9f, 99}));

struct SpreadCase {
    int min, max, start, percent, c, expected;
};

class SpreadValue : public ::testing::TestWithParam<SpreadCase> {};

// CInt rounds a half to the even neighbour, which is why 0.5 becomes 0 and 99.5 becomes 100. At 0
// % the start value stays, whatever the patch number c.
TEST_P(SpreadValue, SweepsTheWindowFromFirstToLastPatch) {
    const SpreadCase& s = GetParam();
    EXPECT_EQ(spreadVariationValue(s.min, s.max, s.start, s.percent, s.c), s.expected);
}

// 0..99 from 50 at 100 %: CInt(0.5) = 0 first, 50 in the middle, CInt(99.5) =
// 100 held to 99 last. From 40 at 50 %: 15.25 -> 15 first, 64.75 -> 65 last.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, SpreadValue,
    ::testing::Values(SpreadCase{0, 99, 50, 100, 0, 0}, SpreadCase{0, 99, 50, 100, 64, 50},
                      SpreadCase{0, 99, 50, 100, 127, 99}, SpreadCase{0, 99, 40, 50, 0, 15},
                      SpreadCase{0, 99, 40, 50, 127, 65}, SpreadCase{0, 99, 50, 0, 77, 50},
                      SpreadCase{-99, 99, -90, 100, 0, -99}));

class VariationBanks : public ::testing::Test {
protected:
    void SetUp() override {
        start = model().values.patchDefaults;
        // A source on for the Sub OSC's first modulation intensity.
        start[209] = 1;
        start[203] = 0;
        start[210] = 20;
        // Has to run after the source in row 209 is switched on, or it would clear the 20 just put
        // in row 210. It also comes before the two lines below, so that the start values, the
        // current patch and the packed image agree.
        zeroIntensity(t(), start);
        patchCurrent = start;
        PATCHtoDATA(t(), start, buffers.patchData);
    }
    const ModelTables& t() const { return model().tables; }
    // What the generator writes through this lands in the fixture's own buffers and state, where
    // the tests look for it.
    VariationTarget target() { return {t(), patchCurrent, buffers, state}; }

    PatchValues start{};
    PatchValues patchCurrent{};
    DataBuffers buffers;
    LoadState state;
    ShownSubsection none;
};

// A source set to 0 clears only the intensities that belong to it: row 45 owns 46 to 49, whereas
// row 22 owns none, so 23 keeps its 64.
TEST_F(VariationBanks, ZeroIntensityClearsTheIntensitiesOfSourcesThatAreOff) {
    PatchValues v = start;
    v[45] = 0; // EG1 node time source: four intensities follow
    for (int j = 46; j <= 49; ++j) {
        v[static_cast<std::size_t>(j)] = 33;
    }
    v[22] = 0; // no intensity follows
    v[23] = 64;
    v[209] = 0;
    v[210] = 20;
    v[211] = 3; // source on: its intensity stays
    v[212] = 17;
    zeroIntensity(t(), v);
    for (int j = 46; j <= 49; ++j) {
        EXPECT_EQ(v[static_cast<std::size_t>(j)], 0) << j;
    }
    EXPECT_EQ(v[23], 64);
    EXPECT_EQ(v[210], 0);
    EXPECT_EQ(v[212], 17);
}

TEST_F(VariationBanks, SettingsCheckNeedsAGroupThatReallyVaries) {
    VariationSettings s;
    EXPECT_FALSE(checkVariationSettings(t(), start, s, none));
    s.egOn[2] = true; // ticked at 0 %
    EXPECT_FALSE(checkVariationSettings(t(), start, s, none));

    VariationSettings subOsc;
    // Entry 3 of oscOn is the Sub OSC, which takes its percentage from subOscNoisePercent. With
    // that at 0, an oscPercent of 30 does not count for it.
    subOsc.oscOn[3] = true;
    subOsc.subOscNoisePercent = 30;
    EXPECT_TRUE(checkVariationSettings(t(), start, subOsc, none));
    subOsc.subOscNoisePercent = 0;
    subOsc.oscPercent = 30;
    EXPECT_FALSE(checkVariationSettings(t(), start, subOsc, none));

    VariationSettings current;
    current.currentSubsectionOn = true;
    current.currentSubsectionPercent = 10;
    // Ticking the current subsection is not enough; a subsection with rows must be on view as
    // well.
    EXPECT_FALSE(checkVariationSettings(t(), start, current, none));
    EXPECT_TRUE(checkVariationSettings(t(), start, current, {5, 200, 210}));

    VariationSettings mod;
    mod.modIntOn = true;
    mod.modIntPercent = 50;
    mod.modIntSource = 47;
    PatchValues v = start;
    // Takes source 47 away from each chooser that uses it, so that there is no intensity left to
    // vary. Giving it back to row 209 alone is then enough to pass.
    for (int r = 1; r <= patchParamCount; ++r) {
        if (isModSourceChooser(t(), r) && v[static_cast<std::size_t>(r)] == 47) {
            v[static_cast<std::size_t>(r)] = 0;
        }
    }
    EXPECT_FALSE(checkVariationSettings(t(), v, mod, none));
    v[209] = 47;
    EXPECT_TRUE(checkVariationSettings(t(), v, mod, none));
}

TEST_F(VariationBanks, SubOscOnlyVariesTheSubOscSectionWithinItsWindow) {
    VariationSettings s;
    s.oscOn[3] = true;
    s.oscPercent = 0;
    s.subOscNoisePercent = 30;
    SequenceSource lowest({0.0f});
    ASSERT_TRUE(makeVariationBank(VariationKind::random, kindBankB, target(), s, none, lowest));

    const SectionDef& subOsc = t().patchSections[13];
    std::size_t varied = 0;
    for (int j = subOsc.FirstParam; j <= subOsc.LastParam; ++j) {
        // Firm rows are fixed and take no draw. The others take one draw per patch, so the total
        // proves that no row outside the section was varied.
        varied += t().patchFirm[static_cast<std::size_t>(j)] ? 0 : 1;
    }
    EXPECT_EQ(lowest.draws, varied * patchesPerBank);

    for (int c = 0; c < patchesPerBank; ++c) {
        const auto image = getBankPatch(buffers, kindBankB, c);
        ASSERT_TRUE(image);
        // -12..12 at 30 %: window 7.2 from -4; -99..99 from 20: window 59.4 from -10.
        EXPECT_EQ(rowValue(t(), *image, 203), -4) << c;
        EXPECT_EQ(rowValue(t(), *image, 210), -10) << c;
        // Outside the section nothing moves.
        EXPECT_EQ(rowValue(t(), *image, 27), start[27]) << c;
        EXPECT_EQ(rowValue(t(), *image, 46), start[46]) << c;
    }
}

TEST_F(VariationBanks, SpreadSweepsEachRowAcrossTheBank) {
    VariationSettings s;
    s.oscOn[3] = true;
    s.subOscNoisePercent = 100;
    SequenceSource unused({0.5f});
    ASSERT_TRUE(makeVariationBank(VariationKind::spread, kindBankA, target(), s, none, unused));
    EXPECT_EQ(unused.draws, 0u);
    // Semi Tone -12..12 from 0 at 100 %: the window 24 wide from -12 to 12.
    const std::vector<std::pair<int, int>> expected{{0, -12}, {64, 0}, {127, 12}};
    // Patch 64 is just past the middle: -12 + 24 * 64 / 127 is about 0.09, which rounds to 0.
    for (const auto& [c, value] : expected) {
        const auto image = getBankPatch(buffers, kindBankA, c);
        ASSERT_TRUE(image);
        EXPECT_EQ(rowValue(t(), *image, 203), value) << c;
    }
}

TEST_F(VariationBanks, ARowInTwoGroupsTakesTheLaterGroupsValue) {
    const SectionDef& ampEg = t().patchSections[22];
    VariationSettings s;
    s.ampEgOn = true;
    s.ampEgPercent = 100;
    // The current subsection is applied after the amp EG group and covers the same rows. Its
    // window has no width, so it puts back the start value; that works only because each group
    // reckons from start and not from what an earlier group left in working. Both groups still
    // draw, hence twice the count.
    s.currentSubsectionOn = true;
    s.currentSubsectionPercent = 0;
    const ShownSubsection shown{1, ampEg.FirstParam, ampEg.LastParam};
    std::size_t varied = 0;
    for (int j = ampEg.FirstParam; j <= ampEg.LastParam; ++j) {
        varied += t().patchFirm[static_cast<std::size_t>(j)] ? 0 : 1;
    }
    ASSERT_GT(varied, 0u);
    PatchValues working = start;
    SequenceSource highest({0.999f});
    varyPatch(VariationKind::random, t(), working, start, s, shown, 0, highest);
    EXPECT_EQ(highest.draws, 2 * varied);
    for (int j = ampEg.FirstParam; j <= ampEg.LastParam; ++j) {
        EXPECT_EQ(working[static_cast<std::size_t>(j)], start[static_cast<std::size_t>(j)]) << j;
    }
}

TEST_F(VariationBanks, OscillatorGroupFollowsTheSelectedModel) {
    VariationSettings s;
    s.oscOn[1] = true;
    s.oscPercent = 50;
    for (int type : {0, 3}) {
        // Row 174 selects the oscillator model, and the model's rows are in section 33 plus that
        // number. The draw count shows that the sections of the other models are left alone.
        start[174] = static_cast<std::int16_t>(type);
        const SectionDef& model = t().patchSections[static_cast<std::size_t>(33 + type)];
        std::size_t varied = 0;
        for (int j = model.FirstParam; j <= model.LastParam; ++j) {
            varied += t().patchFirm[static_cast<std::size_t>(j)] ? 0 : 1;
        }
        PatchValues working = start;
        SequenceSource source({0.25f});
        varyPatch(VariationKind::random, t(), working, start, s, none, 0, source);
        EXPECT_EQ(source.draws, varied) << type;
    }
}

TEST_F(VariationBanks, OnlyTheChosenSourcesIntensitiesVary) {
    VariationSettings s;
    s.modIntOn = true;
    s.modIntPercent = 100;
    s.modIntSource = 5;
    // Moves any chooser that already uses source 5 to source 1, so that row 209 is the only one
    // left on 5. Row 210 is then the only row expected to vary, with one draw for each of the
    // three patches.
    for (int r = 1; r <= patchParamCount; ++r) {
        if (isModSourceChooser(t(), r) && start[static_cast<std::size_t>(r)] == 5) {
            start[static_cast<std::size_t>(r)] = 1;
        }
    }
    start[209] = 5;
    PatchValues working = start;
    SequenceSource lowest({0.0f});
    for (int c = 0; c < 3; ++c) {
        varyPatch(VariationKind::random, t(), working, start, s, none, c, lowest);
        // 20 in -99..99 at 100 %: the window passes 99, so it starts at -99.
        EXPECT_EQ(working[210], -99);
        // Starts at 17 because rows 1 to 16 hold the patch name.
        for (int j = 17; j <= patchParamCount; ++j) {
            if (j != 210) {
                EXPECT_EQ(working[static_cast<std::size_t>(j)], start[static_cast<std::size_t>(j)])
                    << j;
            }
        }
    }
    EXPECT_EQ(lowest.draws, 3u);
}

TEST_F(VariationBanks, FirmRowsNeverChangeAndValuesStayInRange) {
    VariationSettings s;
    // Groups are numbered from 1, so element 0 stays false. With everything on at 100 % and the
    // subsection covering all rows, many rows are varied by more than one group, and the limits
    // must hold after the last of them.
    s.egOn = {false, true, true, true, true};
    s.lfoOn = {false, true, true, true, true};
    s.oscOn = {false, true, true, true, true};
    s.fxOn = {false, true, true};
    s.filterOn = {false, true, true};
    s.modIntOn = s.ampEgOn = s.currentSubsectionOn = true;
    s.egPercent = s.lfoPercent = s.oscPercent = s.subOscNoisePercent = 100;
    s.fxPercent = s.filterPercent = s.modIntPercent = s.ampEgPercent = 100;
    s.currentSubsectionPercent = 100;
    s.modIntSource = 1;
    const ShownSubsection everything{1, 1, patchParamCount};

    for (VariationKind kind : {VariationKind::random, VariationKind::spread}) {
        PatchValues working = start;
        SequenceSource mixed({0.0f, 0.999f, 0.5f, 0.25f, 0.75f, 0.125f});
        for (int c = 0; c < patchesPerBank; ++c) {
            varyPatch(kind, t(), working, start, s, everything, c, mixed);
            for (int j = 17; j <= patchParamCount; ++j) {
                const auto row = static_cast<std::size_t>(j);
                const ParamDef& def = t().patchParams[row];
                if (t().patchFirm[row]) {
                    ASSERT_EQ(working[row], start[row]) << j << " patch " << c;
                } else if (def.Min <= def.Max) {
                    ASSERT_GE(working[row], def.Min) << j << " patch " << c;
                    ASSERT_LE(working[row], def.Max) << j << " patch " << c;
                }
            }
        }
    }
}

TEST_F(VariationBanks, GeneratedBankIsLoadedChangedAndInNoFile) {
    // Gives bank A a file and a saved flag and puts bank B on view, so that the checks below prove
    // the generator resets all three.
    state.bankAFilePath = "old bank.syx";
    state.savedFlags[kindBankA] = true;
    buffers.currentBank = kindBankB;
    for (int i = 1; i <= 16; ++i) {
        patchCurrent[static_cast<std::size_t>(i)] = static_cast<std::int16_t>('A' + i - 1);
    }
    start = patchCurrent;
    PATCHtoDATA(t(), start, buffers.patchData);
    const PatchImage editedImage = buffers.patchData;

    VariationSettings s;
    s.ampEgOn = true;
    s.ampEgPercent = 40;
    SequenceSource mixed({0.3f, 0.8f});
    ASSERT_TRUE(makeVariationBank(VariationKind::random, kindBankA, target(), s, none, mixed));

    EXPECT_TRUE(state.loadedFlags[kindBankA]);
    EXPECT_TRUE(state.changedFlags[kindBankA]);
    EXPECT_FALSE(state.savedFlags[kindBankA]);
    EXPECT_TRUE(state.bankAFilePath.empty());
    EXPECT_EQ(buffers.currentBank, kindBankA);
    EXPECT_FALSE(state.loadedFlags[kindBankB]);
    EXPECT_EQ(patchCurrent, start);
    EXPECT_EQ(buffers.patchData, editedImage);
    // The last five of the 16 name characters are replaced by a blank, R or S for the kind, and
    // the patch number in three digits, so 11 letters of the start name remain.
    EXPECT_EQ(getBankPatchName(buffers, state, kindBankA, 7), "ABCDEFGHIJK R007");
    EXPECT_EQ(getBankPatchName(buffers, state, kindBankA, 127), "ABCDEFGHIJK R127");

    ASSERT_TRUE(makeVariationBank(VariationKind::spread, kindBankB, target(), s, none, mixed));
    EXPECT_EQ(getBankPatchName(buffers, state, kindBankB, 127), "ABCDEFGHIJK S127");
    EXPECT_EQ(getBankPatchName(buffers, state, kindBankB, 0), "ABCDEFGHIJK S000");
    EXPECT_FALSE(
        makeVariationBank(VariationKind::spread, kindMultiBankA, target(), s, none, mixed));
}

// Records the calls in place of the real dialogs. The default answer of -1 stands for a dialog
// closed without a choice.
class FakeBankServices : public VariationBankServices {
public:
    void clearStatusMessages() override { ++cleared; }
    int chooseBank(int dialogMode) override {
        modes.push_back(dialogMode);
        return answer;
    }
    void showGeneratedBank(int bank) override { shown.push_back(bank); }
    int answer = -1;
    int cleared = 0;
    std::vector<int> modes;
    std::vector<int> shown;
};

TEST_F(VariationBanks, CommandRefusesSettingsThatVaryNothing) {
    test::ScriptedUi ui;
    FakeBankServices services;
    SequenceSource source({0.5f});
    VariationSettings s;
    s.lfoOn[1] = true;
    EXPECT_FALSE(
        runVariationBankCommand(VariationKind::spread, target(), s, none, ui, services, source));
    ASSERT_EQ(ui.boxes().size(), 1u);
    const MessageBoxSpec box = ui.boxes()[0];
    EXPECT_EQ(box.title, "New Bank - 128 Spread Patches");
    EXPECT_EQ(box.text,
              "Please check settings. Tonewright thinks all spread patches will be the same");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.helpContext, 150);
    // The settings are checked first: a refusal neither clears the status messages nor opens the
    // bank dialog.
    EXPECT_TRUE(services.modes.empty());
    EXPECT_EQ(services.cleared, 0);
    EXPECT_FALSE(state.loadedFlags[kindBankA] || state.loadedFlags[kindBankB]);
}

TEST_F(VariationBanks, CommandAsksForTheBankAndShowsIt) {
    test::ScriptedUi ui;
    FakeBankServices services;
    SequenceSource source({0.5f});
    VariationSettings s;
    s.filterOn[2] = true;
    s.filterPercent = 20;

    // With the default answer the dialog is opened in mode 2, but the command returns false and
    // generates nothing.
    EXPECT_FALSE(
        runVariationBankCommand(VariationKind::random, target(), s, none, ui, services, source));
    EXPECT_EQ(services.modes, std::vector<int>{2});
    EXPECT_EQ(services.cleared, 1);
    EXPECT_TRUE(services.shown.empty());
    EXPECT_FALSE(state.loadedFlags[kindBankA] || state.loadedFlags[kindBankB]);

    services.answer = kindBankB;
    EXPECT_TRUE(
        runVariationBankCommand(VariationKind::random, target(), s, none, ui, services, source));
    EXPECT_EQ(services.shown, std::vector<int>{kindBankB});
    EXPECT_TRUE(state.loadedFlags[kindBankB]);
    EXPECT_TRUE(ui.boxes().empty());
    // The variations are worked out apart from the patch being edited, so it is unchanged after a
    // bank has been made.
    EXPECT_EQ(patchCurrent, start);
}

} // namespace
} // namespace tw
