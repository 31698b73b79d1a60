/*
 * Checks copying one subsection's rows into a buffer and pasting them into another subsection, for
 * patches and multisets. Tests set up values and frames, go through copyFrom and pasteInto, then
 * compare the current and last value sets, the message boxes and the recorded view calls. The fit
 * rules are also tested directly, by passing section numbers to patchPasteFit and multiPasteFit
 * without a buffer. Order matters in the helpers' use: copyFrom makes frame 1 active, while
 * pasteInto uses whichever frame is active at that moment.
 */
#include "editor/SubsectionCopyPaste.h"

#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tw::test {
namespace {

struct CopySpecialTest : EditorFixture {
    // Lives as long as one test, since googletest builds the fixture anew for each; one copy can
    // therefore feed several pastes within a test.
    CopySpecialBuffer buffer;

    void copyFrom(int screen, int sub) {
        view.screen = screen;
        // A test that wants to paste in frame 2 has to set view.active after this call, not before
        // it.
        view.active = 1;
        if (screen == screenMulti) {
            view.showMulti(1, sub);
        } else {
            view.showPatch(1, sub);
        }
        doCopySpecial(context, buffer);
    }
    // Shows the target in the active frame and pastes.
    bool pasteInto(int screen, int sub) {
        view.screen = screen;
        if (screen == screenMulti) {
            view.showMulti(view.active, sub);
        } else {
            view.showPatch(view.active, sub);
        }
        // Dropped after the target is shown, so that the calls a test compares later come from the
        // paste alone.
        view.calls.clear();
        return doPasteSpecial(context, buffer);
    }
    void expectOneWarning(const std::string& text) {
        // ASSERT leaves only this helper when it fails, which keeps boxes()[0] from being read on
        // an empty list; the calling test runs on. Boxes add up, so a second use in one test needs
        // ui.clear() first.
        ASSERT_EQ(ui.boxes().size(), 1u);
        const MessageBoxSpec box = ui.boxes()[0];
        EXPECT_EQ(box.title, "Paste Special");
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
        EXPECT_EQ(box.helpContext, 95);
    }
    // Fills rows with rising values held to each row's own range: setRows(50, 68, 1) asks for 1 in
    // row 50 and 19 in row 68. Where a range is narrow, neighbouring rows end up with the same
    // value.
    void setRows(int first, int last, int base) {
        for (int k = first; k <= last; ++k) {
            current(k) = static_cast<std::int16_t>(std::clamp(base + k - first,
                                                              static_cast<int>(patchParam(k).Min),
                                                              static_cast<int>(patchParam(k).Max)));
        }
    }
};

TEST_F(CopySpecialTest, CopyTakesTheActiveFramesRowsInOrder) {
    setRows(50, 68, 1); // EG2
    view.active = 2;
    view.showPatch(2, 3);
    // Frame 1 is shown last but is not active. A copy that followed it would give LFO1, subsection
    // 6 with 14 rows, instead of EG2 with 19.
    view.showPatch(1, 6);
    doCopySpecial(context, buffer);
    EXPECT_EQ(buffer.copyCount, 19);
    EXPECT_EQ(buffer.copySubsect, 3);
    EXPECT_FALSE(buffer.copyTyped);
    for (int i = 1; i <= 19; ++i) {
        // The buffer counts from 1: entry 1 is row 50 and entry 19 is row 68.
        EXPECT_EQ(buffer.copyValues[static_cast<std::size_t>(i)], current(49 + i));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// The number stored for a typed subsection is the section its type selects, not the subsection on
// screen, so 13 under type 0 is kept as 33.
TEST_F(CopySpecialTest, TypedSubsectionsAreCopiedByTheirTypeSection) {
    current(174) = 0; // Standard OSC, section 33, 22 rows
    copyFrom(screenPatch, 13);
    EXPECT_EQ(buffer.copySubsect, 33);
    EXPECT_TRUE(buffer.copyTyped);
    EXPECT_EQ(buffer.copyCount, 22);

    copyFrom(screenMulti, 11);
    // Multiset numbers are stored with 100 added, which keeps multi subsection 11 apart from patch
    // subsection 11.
    EXPECT_EQ(buffer.copySubsect, 111);
    EXPECT_FALSE(buffer.copyTyped);

    multiCurrent(179) = 1; // Compressor: multi section 13
    copyFrom(screenMulti, 3);
    // By the same rule a plain copy of multi subsection 13 would also be 113, so copyTyped has to
    // be read together with the number.
    EXPECT_EQ(buffer.copySubsect, 113);
    EXPECT_TRUE(buffer.copyTyped);
    EXPECT_EQ(buffer.copyCount, 9);
}

TEST_F(CopySpecialTest, ASubsectionWithoutRowsCopiesNothingAndPasteSaysSo) {
    copyFrom(screenPatch, 19); // Mixer OSC
    EXPECT_EQ(buffer.copyCount, 0);
    // Calls pasteSpecial, not the doPasteSpecial behind pasteInto. An empty buffer gives an
    // Information box, whereas refused copies give an Exclamation.
    pasteSpecial(context, buffer);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const MessageBoxSpec box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Paste Special");
    EXPECT_EQ(box.text, "Nothing has been copied");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.helpContext, 95);
}

TEST_F(CopySpecialTest, OtherScreensNeitherCopyNorPaste) {
    // A patch subsection is on show in the active frame, so the screen alone has to stop the copy.
    view.showPatch(1, 2);
    for (int screen : {screenBankA, screenBankB, screenArp}) {
        view.screen = screen;
        doCopySpecial(context, buffer);
        EXPECT_EQ(buffer.copyCount, 0);
    }
    // Fills the buffer first; otherwise an empty buffer could explain why the paste does nothing.
    copyFrom(screenPatch, 2);
    const ValueSets before = values;
    view.screen = screenArp;
    EXPECT_FALSE(doPasteSpecial(context, buffer));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
}

TEST_F(CopySpecialTest, PatchAndMultisetCopiesStayInTheirOwnEditor) {
    copyFrom(screenMulti, 11);
    // One snapshot serves both refusals, because copying changes only the buffer and neither paste
    // may touch the current or last values.
    const ValueSets before = values;
    EXPECT_FALSE(pasteInto(screenPatch, 1));
    expectOneWarning("Cannot paste. Copied parameters are from multiset");
    ui.clear();
    copyFrom(screenPatch, 1);
    EXPECT_FALSE(pasteInto(screenMulti, 11));
    expectOneWarning("Cannot paste. Copied parameters are from patch");
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(values.patchLast, before.patchLast);
    EXPECT_EQ(values.multiCurrent, before.multiCurrent);
    EXPECT_EQ(values.multiLast, before.multiLast);
    EXPECT_TRUE(view.calls.empty());
}

// Which plain patch subsections take a copy of which, and the kind named when
// they do not.
struct FitRow {
    // Each source is tried against every plain target; it must fit exactly those in targets and be
    // refused by the rest.
    std::vector<int> sources;
    std::set<int> targets;
    // The family name used in a refusal, so EG2 is reported as "EG" here.
    std::string name;
};

// Subsections 19 and 24 appear in no row, so as targets they must refuse every source listed. The
// EG and Amp EG rows name each other because those two fit across families, with a conversion. The
// static table is built once, so the returned reference stays valid.
const std::vector<FitRow>& patchFitRows() {
    static const std::vector<FitRow> rows = {
        {{1}, {1}, "Patch Common"},
        {{2, 3, 4, 5}, {2, 3, 4, 5, 34}, "EG"},
        {{6, 7, 8, 9}, {6, 7, 8, 9}, "LFO"},
        {{10}, {10}, "OSC Common"},
        {{11, 14}, {11, 14}, "OSC Type"},
        {{12, 15}, {12, 15}, "OSC Pitch"},
        {{17}, {17}, "Sub OSC"},
        {{18}, {18}, "Noise Generator"},
        {{20, 21, 22, 23, 25}, {20, 21, 22, 23, 25}, "Mixer Output"},
        {{26}, {26}, "Mixer SW"},
        {{27}, {27}, "Filter Routing"},
        {{28, 30}, {28, 30}, "Filter"},
        {{29, 31}, {29, 31}, "Filter B"},
        {{32, 33}, {32, 33}, "Amp"},
        {{34}, {34, 2, 3, 4, 5}, "Amp EG"},
        {{35}, {35}, "Output"},
        {{36}, {36}, "FX"},
        {{37, 39}, {37, 39}, "FX Type"},
        {{41}, {41}, "Master FX Type"},
        {{43}, {43}, "2 Band EQ"},
        {{44}, {44}, "Controller"},
        {{45}, {45}, "Link Arpeggio"},
        {{46, 47, 48, 49, 50}, {46, 47, 48, 49, 50}, "PE Knob"},
    };
    return rows;
}

// Subsections whose rows depend on a type parameter: 13 follows row 174, 16 row 188, 38 row 359,
// 40 row 360 and 42 row 361. They have no fixed row range to compare, so the plain table test
// passes over them.
bool typedPatch(int s) {
    return s == 13 || s == 16 || s == 38 || s == 40 || s == 42;
}

TEST_F(CopySpecialTest, EveryPlainPatchPairFitsByTheTableAndFittingPairsHaveEqualRows) {
    for (const FitRow& row : patchFitRows()) {
        for (int source : row.sources) {
            for (int target = 1; target <= 50; ++target) {
                if (typedPatch(target)) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << source << " -> " << target);
                const PasteFit fit =
                    patchPasteFit(tables, values.patchCurrent, source, false, target);
                const bool expected = row.targets.count(target) > 0;
                EXPECT_EQ(fit.fits, expected);
                EXPECT_EQ(fit.name, expected ? "" : row.name);
                if (expected) {
                    const SubsectionDef& a =
                        tables.patchSubsections[static_cast<std::size_t>(source)];
                    const SubsectionDef& b =
                        tables.patchSubsections[static_cast<std::size_t>(target)];
                    // A paste goes row by row, so both ranges must be equally long: EG1 is 31..49
                    // and the Amp EG 333..351, a difference of 18 in both.
                    EXPECT_EQ(a.LastParam - a.FirstParam, b.LastParam - b.FirstParam);
                }
                // The conversion depends on direction, and only crossing between the families
                // needs one: 34 onto 34 and 2 onto 5 both expect none.
                const bool ampToEg = source == 34 && target >= 2 && target <= 5;
                const bool egToAmp = source >= 2 && source <= 5 && target == 34;
                EXPECT_EQ(fit.conversion, ampToEg   ? EgConversion::ampEgToEg
                                          : egToAmp ? EgConversion::egToAmpEg
                                                    : EgConversion::none);
            }
        }
    }
}

TEST_F(CopySpecialTest, EveryPlainMultiPairFitsByTheTable) {
    const std::vector<FitRow> rows = {
        {{1}, {1}, "Multi Common"},
        {{2, 4}, {2, 4}, "FX Type"},
        {{6}, {6}, "Master FX Type"},
        {{8}, {8}, "Multi 2 Band EQ"},
        {{9}, {9}, "Multi Controller"},
        {{10}, {10}, "Multi Link Arpeggio"},
        {{11, 13, 15, 17, 19, 21}, {11, 13, 15, 17, 19, 21}, "Pitch-Mix-Zone"},
        {{12, 14, 16, 18, 20, 22}, {12, 14, 16, 18, 20, 22}, "MIDI"},
    };
    for (const FitRow& row : rows) {
        for (int source : row.sources) {
            for (int target = 1; target <= 22; ++target) {
                // The multiset's typed subsections, which follow type rows 179, 180 and 181.
                if (target == 3 || target == 5 || target == 7) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << source << " -> " << target);
                const PasteFit fit =
                    multiPasteFit(tables, values.multiCurrent, source, false, target);
                EXPECT_EQ(fit.fits, row.targets.count(target) > 0);
                EXPECT_EQ(fit.name, fit.fits ? "" : row.name);
            }
        }
    }
}

TEST_F(CopySpecialTest, TypedAndPlainNeverMeetAndAreNamedByWhatWasCopied) {
    // A plain copy on a typed target names the copied subsection.
    PasteFit fit = patchPasteFit(tables, values.patchCurrent, 2, false, 13);
    EXPECT_FALSE(fit.fits);
    // With a typed target the copied subsection's own name is expected, "EG1", not the family name
    // "EG" that a plain target gives.
    EXPECT_EQ(fit.name, "EG1");
    // A typed copy on a plain target names its type section.
    fit = patchPasteFit(tables, values.patchCurrent, 34, true, 2);
    // Number 34 means two things: plain it is the Amp EG, which would fit EG1, and typed it is the
    // Comb Filter OSC section. The flag has to be checked before the number is compared.
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.name, "Comb Filter OSC");
    // The fit functions take multiset numbers without the added 100: 12 here, where the buffer
    // would hold 112.
    fit = multiPasteFit(tables, values.multiCurrent, 12, false, 3);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.name, "MIDI");
    fit = multiPasteFit(tables, values.multiCurrent, 13, true, 1);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.name, "Compressor");
}

// A typed copy (its type section) on a typed target under the selected type.
struct TypedCase {
    // Chooses both the value set that receives the type and the fit function that is called.
    bool multi;
    int typeRow; // the target's type parameter
    int type;
    int target;
    int source;
    bool fits;
    // Empty when the copy fits, and also when the source number belongs to no section.
    std::string name;
};

TEST_F(CopySpecialTest, TypedSubsectionsFitTheSameTypeInEitherOscillatorOrEffect) {
    // Sections of the same type lie a fixed distance apart. Standard OSC is 33 for OSC1 and 64 for
    // OSC2, 31 apart; Delay is 56 for FX1 and 83 for FX2, 27 apart; the multiset's type 0 is 12
    // and 30, 18 apart. The distance holds only for types both sides have, so cases just past the
    // shared types check that a number landing in a foreign section, or in none, is refused.
    const TypedCase cases[] = {
        {false, 174, 0, 13, 33, true, ""},                 // OSC1 Standard from OSC1 Standard
        {false, 174, 0, 13, 64, true, ""},                 // ... from OSC2 Standard
        {false, 174, 8, 13, 72, true, ""},                 // E. Piano Model, both oscillators
        {false, 174, 0, 13, 34, false, "Comb Filter OSC"}, // another type
        // OSC1 types 9 to 12 have no OSC2 twin: 42 + 31 is FX2's Over Drive.
        {false, 174, 9, 13, 73, false, "Over Drive"},
        {false, 174, 12, 13, 76, false, "Wah"},
        {false, 188, 0, 16, 33, true, ""}, // OSC2 Standard from OSC1
        {false, 188, 1, 16, 33, false, "Standard OSC"},
        {false, 359, 0, 38, 73, true, ""},   // FX1 Over Drive from FX2
        {false, 359, 10, 38, 83, true, ""},  // Delay
        {false, 359, 11, 38, 84, false, ""}, // no such section
        {false, 360, 10, 40, 56, true, ""},  // FX2 Delay from FX1
        {false, 360, 0, 40, 47, false, "Compressor"},
        {false, 361, 1, 42, 62, true, ""}, // Master FX: only itself
        {false, 361, 1, 42, 61, false, "Stereo Delay"},
        {true, 179, 0, 3, 12, true, ""},
        {true, 179, 0, 3, 30, true, ""},  // FX1 from FX2, same type
        {true, 180, 10, 5, 22, true, ""}, // FX2 Delay from FX1
        {true, 180, 0, 5, 13, false, "Compressor"},
        {true, 181, 2, 7, 29, true, ""},
        {true, 181, 2, 7, 28, false, "Reverb-Hall"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " type " << c.type << " from " << c.source);
        PasteFit fit;
        if (c.multi) {
            // Only the target's type needs setting, since the source is already given as a
            // section. All cases share one fixture, so the type is written anew on each pass.
            multiCurrent(c.typeRow) = static_cast<std::int16_t>(c.type);
            fit = multiPasteFit(tables, values.multiCurrent, c.source, true, c.target);
        } else {
            current(c.typeRow) = static_cast<std::int16_t>(c.type);
            fit = patchPasteFit(tables, values.patchCurrent, c.source, true, c.target);
        }
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_EQ(fit.name, c.name);
    }
}

TEST_F(CopySpecialTest, Osc1SettingPastesOnOsc2SettingOfTheSameTypeOnly) {
    current(174) = 0;
    setRows(464, 485, 3);
    copyFrom(screenPatch, 13);
    current(188) = 1;
    const ValueSets before = values;
    EXPECT_FALSE(pasteInto(screenPatch, 16));
    expectOneWarning("Cannot paste. Copied parameters are type: Standard OSC");
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);

    ui.clear();
    // The same buffer now fits, because the target's section is looked up from its type at paste
    // time and not at copy time.
    current(188) = 0;
    EXPECT_TRUE(pasteInto(screenPatch, 16));
    for (int i = 0; i < 22; ++i) {
        // OSC2's Standard rows start at 1040, so 464 goes to 1040 and 485 to 1061.
        EXPECT_EQ(current(1040 + i), current(464 + i));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CopySpecialTest, Eg2OnEg4PastesAndOnLfo1NamesEg) {
    setRows(50, 68, 2);
    copyFrom(screenPatch, 3);
    const PatchValues before = values.patchCurrent;
    EXPECT_FALSE(pasteInto(screenPatch, 6));
    expectOneWarning("Cannot paste. Copied parameters are type: EG");
    EXPECT_EQ(values.patchCurrent, before);

    ui.clear();
    // Zeroing the last set makes each row the paste saves visible: outside 88..106 it must still
    // be 0.
    values.patchLast.fill(0);
    EXPECT_TRUE(pasteInto(screenPatch, 5));
    for (int k = 1; k <= patchParamCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (k >= 88 && k <= 106) {
            // EG4 lies 38 rows after EG2, so row 88 takes the value of row 50 and row 106 that of
            // row 68.
            EXPECT_EQ(values.patchCurrent[i], before[static_cast<std::size_t>(k - 38)]) << k;
            EXPECT_EQ(values.patchLast[i], before[i]) << k;
        } else {
            ASSERT_EQ(values.patchCurrent[i], before[i]) << k;
            ASSERT_EQ(values.patchLast[i], 0) << k;
        }
    }
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"fillPatchParamRows 1 88 106", "updateEnvelopeView 1 5"}));
}

TEST_F(CopySpecialTest, AmpEgOnEg1ZeroesStartAndReleaseLevel) {
    setRows(333, 351, 10);
    current(333) = 77; // reserved
    // Row 341 is the ninth Amp EG row and lands on EG1's row 39. Like row 333 it gets a value
    // other than zero, so the zeros expected below can only come from the conversion.
    current(341) = 200;
    copyFrom(screenPatch, 34);
    EXPECT_TRUE(pasteInto(screenPatch, 2));
    EXPECT_EQ(current(31), 0);
    EXPECT_EQ(current(39), 0);
    // The two envelopes lie 302 rows apart: 32 takes row 334 and 38 takes row 340.
    for (int k = 32; k <= 38; ++k) {
        EXPECT_EQ(current(k), current(k + 302));
    }
    EXPECT_EQ(current(40), current(342));
    EXPECT_EQ(buffer.copyValues[1], 77); // the buffer stays as copied
    EXPECT_EQ(buffer.copyValues[9], 200);
}

TEST_F(CopySpecialTest, Eg1WithNegativeLevelsOnTheAmpEgAsksAndSkipsTheReservedRows) {
    setRows(31, 49, 0);
    current(31) = -20; // Start Level
    current(33) = -50; // Attack Level
    current(41) = -30; // EG Level Mod Int: past the levels, kept
    copyFrom(screenPatch, 2);
    // Written after the copy, so skipped rows can be told from converted ones: a start level of
    // -20 turned to zero would leave 0 here instead of 5.
    current(333) = 5;
    current(341) = 6;

    const ValueSets before = values;
    ui.answer(resultNo);
    EXPECT_FALSE(pasteInto(screenPatch, 34));
    ASSERT_EQ(ui.boxes().size(), 1u);
    const MessageBoxSpec box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Paste Special");
    EXPECT_EQ(box.text,
              "Negative values in copied EG will be changed to zero in Amp EG. Ok to proceed?");
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.helpContext, 95);
    // Answering No must leave both sets alone, so the question has to come before the first row is
    // written.
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(values.patchLast, before.patchLast);

    ui.answer(resultYes);
    EXPECT_TRUE(pasteInto(screenPatch, 34));
    EXPECT_EQ(current(333), 5); // hard: skipped
    EXPECT_EQ(current(341), 6);
    // A skipped row is not saved to the last set either.
    EXPECT_EQ(values.patchLast[333], before.patchLast[333]);
    EXPECT_EQ(current(335), 0);   // Attack Level -50
    // Row 41 is the eleventh EG row and goes to 343. Only the levels are raised to zero, so this
    // negative value must survive.
    EXPECT_EQ(current(343), -30); // Level Mod Int
    EXPECT_EQ(current(334), current(32));

    // The conversion worked on a copy: the buffer pastes its negative levels
    // into another EG.
    EXPECT_EQ(buffer.copyValues[1], -20);
    EXPECT_EQ(buffer.copyValues[3], -50);
    ui.clear();
    EXPECT_TRUE(pasteInto(screenPatch, 3));
    EXPECT_EQ(current(50), -20);
    EXPECT_EQ(current(52), -50);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CopySpecialTest, SectionsOfOtherSizesAreRefused) {
    copyFrom(screenPatch, 2);
    // The count is forced because fitting pairs have equal row counts, so an ordinary copy would
    // not reach this check: 18 values now meet EG2's 19 rows.
    buffer.copyCount = 18;
    const ValueSets before = values;
    EXPECT_FALSE(pasteInto(screenPatch, 3));
    expectOneWarning("Copy and paste sections are different sizes");
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(values.patchLast, before.patchLast);
}

TEST_F(CopySpecialTest, AValueBeyondTheTargetRowsRangeRefusesThePaste) {
    current(174) = 10; // OSC1 types run 0..12, OSC2 types 0..8
    // OSC1 Type fits OSC2 Type by the table, so this refusal comes from the value itself. The
    // message names the target's row, not the copied one.
    copyFrom(screenPatch, 11);
    const ValueSets before = values;
    EXPECT_FALSE(pasteInto(screenPatch, 14));
    expectOneWarning("Cannot paste. Copied value 10 is outside the range of Oscillator Type");
    EXPECT_EQ(values.patchCurrent, before.patchCurrent);
    EXPECT_EQ(values.patchLast, before.patchLast);

    ui.clear();
    current(359) = 14; // FX1 types 0..14, FX2 0..10
    copyFrom(screenPatch, 37);
    EXPECT_FALSE(pasteInto(screenPatch, 39));
    expectOneWarning("Cannot paste. Copied value 14 is outside the range of FX2 Type");

    ui.clear();
    multiCurrent(179) = 12;
    copyFrom(screenMulti, 2);
    EXPECT_FALSE(pasteInto(screenMulti, 4));
    expectOneWarning("Cannot paste. Copied value 12 is outside the range of Effect2 Select");

    ui.clear();
    // The highest type OSC2 accepts, showing that the upper limit itself is still allowed.
    current(174) = 8;
    copyFrom(screenPatch, 11);
    EXPECT_TRUE(pasteInto(screenPatch, 14));
    EXPECT_EQ(current(188), 8);
}

TEST_F(CopySpecialTest, PasteGoesIntoAPatchLoadedAfterTheCopy) {
    setRows(107, 120, 4);
    copyFrom(screenPatch, 6);
    // Compared through a separate copy of the buffer, so a paste that altered the buffer itself
    // would be noticed.
    const CopySpecialBuffer copied = buffer;
    values.patchCurrent = values.patchDefaults; // another patch arrives
    EXPECT_TRUE(pasteInto(screenPatch, 6));
    for (int i = 1; i <= 14; ++i) {
        EXPECT_EQ(current(106 + i), copied.copyValues[static_cast<std::size_t>(i)]);
    }
}

TEST_F(CopySpecialTest, PastingATypeShowsTheOtherFramesSettingAnewFirst) {
    current(174) = 3;
    copyFrom(screenPatch, 11);
    // Frame 2 has to be shown while the type is 0, so that it starts on the Standard OSC rows and
    // the paste of type 3 really changes what it should display.
    current(174) = 0;
    view.showPatch(2, 13); // OSC1 Setting under Standard OSC
    EXPECT_TRUE(pasteInto(screenPatch, 11));
    // Frame 2 gets its headers built again because its row range follows the pasted type;
    // refilling the old range would keep showing Standard OSC. The active frame comes after it.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"fraPatchHeaders 2 0 13", "fillPatchParamRows 1 174 174",
                                        "updateEnvelopeView 1 11"}));
    EXPECT_EQ(view.patch[2].firstParam, 525); // Resonance OSC now
}

TEST_F(CopySpecialTest, MultisetPasteBetweenTimbresKeepsTheOldValuesInTheLastSet) {
    for (int k = 17; k <= 30; ++k) {
        multiCurrent(k) = multiParam(k).Max;
    }
    copyFrom(screenMulti, 11);
    const MultiValues before = values.multiCurrent;
    view.showMulti(2, 12);
    EXPECT_TRUE(pasteInto(screenMulti, 13)); // timbre 2's Pitch-Mix-Zone, 44..57
    for (int i = 0; i < 14; ++i) {
        const auto j = static_cast<std::size_t>(44 + i);
        // Hard rows are left out of the comparison, as a paste does not write them. The others
        // move by 27, from 17..30 to 44..57.
        if (!tables.multiHard[j]) {
            EXPECT_EQ(values.multiCurrent[j], before[static_cast<std::size_t>(17 + i)]);
            EXPECT_EQ(values.multiLast[j], before[j]);
        }
    }
    // Frame 2 shows timbre 1's MIDI rows, which the paste does not change, yet it is refilled, and
    // before the active frame.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"fillMultiParamRows 2 31 43", "fillMultiParamRows 1 44 57",
                                        "chooseSingleMultiset"}));
}

} // namespace
} // namespace tw::test

namespace tw::test {
namespace {

TEST_F(CopySpecialTest, ATypedTargetsRowsAreFilledAgainAndTheOtherFrameToo) {
    current(359) = 6; // FX1 Chorus, section 52, rows 882..899
    copyFrom(screenPatch, 38);
    // Set after copyFrom, which made frame 1 active; the paste therefore lands in frame 2 and
    // frame 1 becomes the other frame.
    view.active = 2;
    view.showPatch(1, 36); // FX, rows 356..358
    EXPECT_TRUE(pasteInto(screenPatch, 38));
    // The order follows the role and not the frame number: frame 1, now the other one, is filled
    // first, then the active frame 2 with the 18 Chorus rows.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"fillPatchParamRows 1 356 358",
                                                    "fillPatchParamRows 2 882 899",
                                                    "updateEnvelopeView 2 38"}));
}

} // namespace
} // namespace tw::test
