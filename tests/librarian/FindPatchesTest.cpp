/*
 * Exercises the search of a patch bank by name or by a stored byte, together with the dialog state
 * around it. The name rules are first tested on plain strings; the fixture tests then write
 * records into an in-memory bank and compare the returned flags with the slots expected. A result
 * is combined with the earlier selection through two mode flags, add and narrow, and an absent
 * result means that the request was refused. The later tests follow the typed text through the
 * history, the opening of the dialog and the value lists whose indexes the byte search takes.
 */
#include "librarian/FindPatches.h"

#include "PatchFlagsOf.h"
#include "ScriptedUi.h"
#include "model/BankRecords.h"
#include "model/ScreenState.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

using test::flagsOf;

// Holds one patch bank marked as loaded and the settings a search reads. Tests change single slots
// with putName and putByte before they search, so an untouched slot keeps the neutral name from
// the constructor.
class FindPatchesTest : public ::testing::Test {
protected:
    std::unique_ptr<DataBuffers> buffers = std::make_unique<DataBuffers>();
    LoadState state;
    FindSettings settings;

    FindPatchesTest() {
        // Without this flag the search would see placeholder names and not the names written
        // below.
        state.loadedFlags[kindBankA] = true;
        // Every slot starts with a name that no test text hits.
        for (int n = 0; n < patchesPerBank; ++n) {
            putName(n, "zzz");
        }
    }

    PatchImage record(int slot) const { return *getBankPatch(*buffers, kindBankA, slot); }
    // Fills bytes 1 to 16 of the record, padding with blanks and cutting a longer name after 16
    // characters. For "pad", bytes 1 to 3 get the letters and bytes 4 to 16 get blanks; byte 0 is
    // left alone.
    void putName(int slot, std::string_view name) {
        // Starting from the stored record keeps the bytes outside the name, so putName and putByte
        // can be used on the same slot in either order.
        auto image = record(slot);
        for (int i = 0; i < 16; ++i) {
            image[1 + i] = i < static_cast<int>(name.size()) ? name[i] : ' ';
        }
        setBankPatch(*buffers, state, kindBankA, slot, image);
    }
    void putByte(int slot, int position, int value) {
        auto image = record(slot);
        image[position] = static_cast<std::uint8_t>(value);
        setBankPatch(*buffers, state, kindBankA, slot, image);
    }
    // Searches bank A with the text exactly as given, skipping the lower-casing of
    // rememberFindText, so callers pass lower-case text. An absent result is turned into an empty
    // set here; tests that must tell the two apart call findPatches themselves.
    PatchFlags search(int kind, std::string text, const PatchFlags& selection = {},
                      FindMode mode = {}) {
        settings.lastText = std::move(text);
        return findPatches(*buffers, state, kindBankA, selection, settings, kind, mode)
            .value_or(flagsOf({}));
    }
};

struct NameCase {
    int kind;
    const char* name;
    const char* text;
    bool passes;
};

TEST(FindNameTest, EachKindTestsTheNameAsDescribed) {
    // The names are lower case and carry no blank padding, since the matcher is called without the
    // steps that prepare a stored name. The last row has an unknown kind and must fail even though
    // its name does begin with the text.
    const NameCase cases[] = {
        {findNameContains, "soft pad", "pad", true},
        {findNameContains, "soft pa", "pad", false},
        {findNameStartsWith, "pad soft", "pad", true},
        {findNameStartsWith, "soft pad", "pad", false},
        {findNameNotContains, "soft pad", "pad", false},
        {findNameNotContains, "soft lead", "pad", true},
        // Any part: the start and every word behind a single blank.
        {findAnyPartStartsWith, "strings", "str", true},
        {findAnyPartStartsWith, "big strings", "str", true},
        {findAnyPartStartsWith, "a big strings", "str", true},
        {findAnyPartStartsWith, "big xstrings", "str", false},
        // A name that begins with a blank is tested only at its start.
        {findAnyPartStartsWith, " big strings", "str", false},
        {findAnyPartStartsWith, " big strings", " bi", true},
        // The word right behind two blanks is tested, none after it.
        {findAnyPartStartsWith, "big  strings", "str", true},
        {findAnyPartStartsWith, "a  big strings", "str", false},
        {findAnyPartStartsWith, "a  big strings", "big", true},
        // Last part: behind the last blank; one word never passes.
        {findLastPartStartsWith, "strings", "str", false},
        {findLastPartStartsWith, "big strings", "str", true},
        {findLastPartStartsWith, "strings big", "str", false},
        {findLastPartStartsWith, "a b strings", "str", true},
        {findLastPartStartsWith, " strings", "str", false},
        // After two blanks in a row the last part starts on the second blank.
        {findLastPartStartsWith, "big  strings", "str", false},
        {findLastPartStartsWith, "big  strings", " str", true},
        {99, "anything", "any", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameMatchesFind(c.kind, c.name, c.text), c.passes)
            << "kind " << c.kind << " name '" << c.name << "' text '" << c.text << "'";
    }
}

// In Latin-1 the two high bytes are capital letters, yet they must come back unchanged: the
// conversion works on bytes and leaves those above 7Fh alone.
TEST(FindNameTest, LowerCaseTurnsOnlyAsciiCapitals) {
    EXPECT_EQ(lowerCaseBytes("Pad ABC xyz 09"), "pad abc xyz 09");
    EXPECT_EQ(lowerCaseBytes("\xC4\xD6"), "\xC4\xD6");
}

// "Warm PAD" is 8 characters followed by 8 blanks in the record. If those blanks counted, nothing
// would follow the last one, and the search for a last part could not find slot 3.
TEST_F(FindPatchesTest, NameSearchIgnoresCaseAndTrailingBlanks) {
    putName(3, "Warm PAD");
    putName(7, "padding");
    // The blank splits the letters, so this slot must stay out of the results below.
    putName(9, "Pa d");
    std::vector<std::string> entries;
    rememberFindText(settings, entries, "Pad");
    EXPECT_EQ(settings.lastText, "pad");
    EXPECT_EQ(search(findNameContains, settings.lastText), flagsOf({3, 7}));
    // Trailing blanks of the 16 name bytes are not part of the name.
    EXPECT_EQ(search(findLastPartStartsWith, "pad"), flagsOf({3}));
    // Slot 3 has the text too, but at its second word.
    EXPECT_EQ(search(findNameStartsWith, "pad"), flagsOf({7}));
    // A blank typed at the end of the text is kept, so it must be in the name.
    EXPECT_EQ(search(findNameContains, "pad "), flagsOf({}));
}

TEST_F(FindPatchesTest, ReplaceNarrowAndAddCombineWithTheSelection) {
    putName(1, "soft pad");
    putName(2, "hard pad");
    putName(5, "lead");
    // Slot 6 still has its name from the constructor, so it stands for a selected patch without
    // the text.
    const PatchFlags selected = flagsOf({2, 5, 6});
    // With both mode flags off the hits replace the selection: 5 and 6 drop out and 1 comes in.
    EXPECT_EQ(search(findNameContains, "pad", selected), flagsOf({1, 2}));
    // The second mode flag narrows: slot 1 matches but was not selected, so 2 alone is left.
    EXPECT_EQ(search(findNameContains, "pad", selected, {false, true}), flagsOf({2}));
    // The first mode flag adds: the hits 1 and 2 join the selected 2, 5 and 6.
    EXPECT_EQ(search(findNameContains, "pad", selected, {true, false}), flagsOf({1, 2, 5, 6}));
    // "Name does not contain" within the selection keeps selected patches without the text.
    EXPECT_EQ(search(findNameNotContains, "pad", selected, {false, true}), flagsOf({5, 6}));
}

// A refused search returns no value at all, which differs from a search that finds nothing. The
// search helper would hide that difference, so findPatches is called directly.
TEST_F(FindPatchesTest, EmptyTextOrUnknownKindChangesNothing) {
    settings.lastText = "";
    EXPECT_FALSE(
        findPatches(*buffers, state, kindBankA, flagsOf({4}), settings, findNameContains, {})
            .has_value());
    // The text must be usable from here on, or the calls below would be refused for the empty text
    // and not for their kind or bank.
    settings.lastText = "zzz";
    EXPECT_FALSE(findPatches(*buffers, state, kindBankA, {}, settings, 5, {}).has_value());
    EXPECT_FALSE(findPatches(*buffers, state, kindBankA, {}, settings, 21, {}).has_value());
    EXPECT_FALSE(findPatches(*buffers, state, kindMultiBankA, {}, settings, 0, {}).has_value());
}

// A bank number names one patch, so narrowing does not apply to it: 12 is found although just 3
// and 4 were selected. Adding still works and keeps slot 3.
TEST_F(FindPatchesTest, BankNumberSelectsThatPatchWhateverWasSelected) {
    settings.typeValue = 12;
    const auto within = findPatches(*buffers, state, kindBankA, flagsOf({3, 4}), settings,
                                    findTypeBase + typeBankNum, {false, true});
    EXPECT_EQ(within, flagsOf({12}));
    const auto added = findPatches(*buffers, state, kindBankA, flagsOf({3}), settings,
                                   findTypeBase + typeBankNum, {true, false});
    EXPECT_EQ(added, flagsOf({3, 12}));
}

// One row of the byte search: the option, the index of its byte in the record, the value stored
// there and the list index searched for. The last two differ for the filters, whose stored values
// start at 1: a stored 5 is list index 4.
struct TypeCase {
    int option;
    int position;
    int stored;
    int listIndex;
};

TEST_F(FindPatchesTest, TypeSearchComparesTheBytesOfEachOption) {
    // The slot under test holds the byte; every other slot holds a value that
    // differs from the list index searched for.
    const TypeCase cases[] = {
        {typePatchCat, 17, 5, 5},   {typeUserGroup, 18, 15, 15}, {typeOsc1, 155, 12, 12},
        {typeOsc2, 207, 3, 3},      {typeFx1, 411, 14, 14},      {typeFx2, 434, 9, 9},
        {typeMfx, 457, 2, 2},       {typeFilt1, 313, 1, 0},      {typeFilt2, 340, 5, 4},
        {typeLinkArp, 484, 19, 19},
    };
    int slot = 20;
    for (const auto& c : cases) {
        // Rewriting the byte in the whole bank leaves exactly one match per row. For the first
        // filter row the tested slot gets 1 and the others 2, while the search asks for index 0,
        // so a search that forgot the shift by one would find nothing.
        for (int n = 0; n < patchesPerBank; ++n) {
            putByte(n, c.position, n == slot ? c.stored : c.stored + 1);
        }
        settings.typeValue = c.listIndex;
        EXPECT_EQ(
            findPatches(*buffers, state, kindBankA, {}, settings, findTypeBase + c.option, {}),
            flagsOf({slot}))
            << "option " << c.option;
        // The ten rows use slots 20 to 29, so a result that stuck to one fixed slot would show up.
        ++slot;
    }
}

// Slot 2 has the byte but is not selected, and slot 9 is selected but lacks the byte, so both must
// be missing from the result.
TEST_F(FindPatchesTest, TypeSearchWithinSelectionTestsOnlySelectedPatches) {
    for (int n : {2, 3, 4}) {
        putByte(n, 17, 7);
    }
    settings.typeValue = 7;
    const auto found = findPatches(*buffers, state, kindBankA, flagsOf({3, 4, 9}), settings,
                                   findTypeBase + typePatchCat, {false, true});
    EXPECT_EQ(found, flagsOf({3, 4}));
}

TEST_F(FindPatchesTest, NotLoadedBankIsSearchedByItsPlaceholderNames) {
    state.loadedFlags[kindBankA] = false;
    // Every slot of a bank that is not loaded is named "No patch (nnn)".
    EXPECT_EQ(search(findNameContains, "(012)"), flagsOf({12}));
    // The names written by the constructor are still in the buffers, but they do not count while
    // the bank is not loaded.
    EXPECT_EQ(search(findNameStartsWith, "zzz"), flagsOf({}));
}

TEST_F(FindPatchesTest, EmptyBankMatchesTypeValueZeroEverywhere) {
    auto empty = std::make_unique<DataBuffers>();
    settings.typeValue = 0;
    const auto found =
        findPatches(*empty, state, kindBankA, {}, settings, findTypeBase + typeUserGroup, {});
    // Inverting an empty selection sets all slots, which is the expected result when each record
    // byte is 0.
    EXPECT_EQ(found, invertSelection({}));
    // A filter type of 0 lies before the first list entry.
    const auto filters =
        findPatches(*empty, state, kindBankA, {}, settings, findTypeBase + typeFilt1, {});
    EXPECT_EQ(filters, flagsOf({}));
}

// The slots 0 and 127 are the two ends of the bank, so an inversion that missed either end would
// fail here.
TEST(FindSwitchTest, SwitchTwiceRestoresTheSelection) {
    const PatchFlags selected = flagsOf({0, 64, 127});
    const PatchFlags once = invertSelection(selected);
    EXPECT_FALSE(once[0]);
    EXPECT_TRUE(once[1]);
    EXPECT_FALSE(once[127]);
    EXPECT_EQ(invertSelection(once), selected);
}

TEST(FindHistoryTest, SameTextAgainAddsNoEntryAndAnEleventhPushesTheOldestOut) {
    FindSettings settings;
    std::vector<std::string> entries;
    rememberFindText(settings, entries, "Pad");
    // Both spellings become "pad", so the second call finds the text already there.
    rememberFindText(settings, entries, "PAD");
    EXPECT_EQ(settings.findHistoryCount, 1);
    EXPECT_EQ(entries, std::vector<std::string>{"pad"});
    for (int i = 1; i <= 10; ++i) {
        rememberFindText(settings, entries, "t" + std::to_string(i));
    }
    // Within one opening the list grows; only the newest ten are kept.
    EXPECT_EQ(entries.size(), 11u);
    EXPECT_EQ(settings.findHistoryCount, 10);
    EXPECT_EQ(settings.textHistory[0], "t10");
    EXPECT_EQ(settings.textHistory[9], "t1");
    // "pad" is now the eleventh entry: typing it again puts it first once more.
    rememberFindText(settings, entries, "pad");
    // The list grows from 11 to 12 because the old "pad" has left the ten kept texts; it is added
    // afresh and pushes out "t1".
    EXPECT_EQ(entries.size(), 12u);
    EXPECT_EQ(settings.textHistory[0], "pad");
    EXPECT_EQ(settings.textHistory[9], "t2");
}

TEST(FindHistoryTest, EmptyTextOnlyClearsTheLastText) {
    FindSettings settings;
    std::vector<std::string> entries{"pad"};
    settings.lastText = "pad";
    rememberFindText(settings, entries, "");
    EXPECT_EQ(settings.lastText, "");
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(settings.findHistoryCount, 0);
}

TEST(FindOpeningTest, OpeningShowsTheHistoryAndStartsTheNameKindOver) {
    FindSettings settings;
    auto first = openFindSettings(settings);
    EXPECT_TRUE(first.history.empty());
    EXPECT_EQ(first.boxText, "");

    std::vector<std::string> entries;
    rememberFindText(settings, entries, "Lead");
    rememberFindText(settings, entries, "Pad");
    settings.textOption = findAnyPartStartsWith;
    settings.typeOption = typeFx1;
    // Clearing the last text forces the opening below to fall back on the history.
    settings.lastText = "";
    // The returned view still shows the kind chosen before, although the same call already resets
    // the kind in the settings.
    const auto second = openFindSettings(settings);
    EXPECT_EQ(second.textOptionShown, findAnyPartStartsWith);
    EXPECT_EQ(second.typeOptionShown, typeFx1);
    EXPECT_EQ(second.history, (std::vector<std::string>{"pad", "lead"}));
    // With no last text the newest history entry is shown and becomes the last text.
    EXPECT_EQ(second.boxText, "pad");
    EXPECT_EQ(settings.lastText, "pad");
    // Closing without choosing a kind makes the next opening start on "Name contains".
    EXPECT_EQ(settings.textOption, findNameContains);
    EXPECT_EQ(openFindSettings(settings).textOptionShown, findNameContains);
}

TEST(FindTypeValuesTest, EachOptionOffersItsListedValues) {
    auto buffers = std::make_unique<DataBuffers>();
    LoadState state;
    // The index is the option number. The loop runs up to typeFindOptionCount, so a new option
    // needs its count added here, or the loop would read past the array.
    const std::size_t counts[] = {128, 18, 16, 13, 9, 15, 11, 3, 5, 5, 20};
    for (int option = 0; option < typeFindOptionCount; ++option) {
        EXPECT_EQ(findTypeValues(option, *buffers, state).size(), counts[option]) << option;
    }
    // Both neighbours of the valid range 0 to 10 give an empty list.
    EXPECT_TRUE(findTypeValues(11, *buffers, state).empty());
    EXPECT_TRUE(findTypeValues(-1, *buffers, state).empty());
    const auto numbers = findTypeValues(typeBankNum, *buffers, state);
    EXPECT_EQ(numbers[0], "000");
    EXPECT_EQ(numbers[12], "012");
    EXPECT_EQ(numbers[127], "127");
    const auto filters = findTypeValues(typeFilt1, *buffers, state);
    // Entry 0 belongs to a stored filter byte of 1, as the byte search above shows.
    EXPECT_EQ(filters[0], "LPF");
    EXPECT_EQ(filters[4], "2BPF");
}

// The 20 entries are five fixed patterns followed by three groups of five user patterns. Index 10
// is user pattern 5 counted from 0, so it becomes group 2, number 1; index 19 is number 14 and
// becomes U3-5.
TEST(FindTypeValuesTest, LinkedPatternsAreNamedFromTheArpeggiatorBankWhenLoaded) {
    auto buffers = std::make_unique<DataBuffers>();
    LoadState state;
    auto values = findTypeValues(typeLinkArp, *buffers, state);
    EXPECT_EQ(values[0], "UP");
    EXPECT_EQ(values[4], "RANDOM");
    EXPECT_EQ(values[5], "U1-1 User pattern");
    EXPECT_EQ(values[10], "U2-1 User pattern");
    EXPECT_EQ(values[19], "U3-5 User pattern");

    state.loadedFlags[kindArpBank] = true;
    ArpImage pattern{};
    const std::string name = "Groove 9        ";
    std::copy(name.begin(), name.end(), pattern.begin() + 1);
    // Bank slot and list index are the same number: slot 6 lies one past the first user pattern at
    // 5, hence U1-2. The name keeps its trailing blanks in the list.
    setBankPattern(*buffers, state, 6, pattern);
    values = findTypeValues(typeLinkArp, *buffers, state);
    EXPECT_EQ(values[6], "U1-2 Groove 9        ");
}

TEST(FindOpeningTest, OpeningNeedsALoadedBankAndABankScreen) {
    LoadState state;
    EXPECT_EQ(checkFindOpening(state, screenBankA).check, FindOpeningCheck::noBankLoaded);
    state.loadedFlags[kindBankB] = true;
    // With a single bank loaded there is nothing to choose, so the answer names the bank screen to
    // show first.
    auto onlyB = checkFindOpening(state, screenPatch);
    EXPECT_EQ(onlyB.check, FindOpeningCheck::showBankFirst);
    EXPECT_EQ(onlyB.bank, screenBankB);
    EXPECT_EQ(checkFindOpening(state, screenBankB).check, FindOpeningCheck::open);
    state.loadedFlags[kindBankA] = true;
    // With both banks loaded, a screen that shows neither gives no hint which one is meant, so the
    // user has to choose.
    EXPECT_EQ(checkFindOpening(state, screenMulti).check, FindOpeningCheck::selectBank);
    const auto onA = checkFindOpening(state, screenBankA);
    EXPECT_EQ(onA.check, FindOpeningCheck::open);
    EXPECT_EQ(onA.bank, screenBankA);
}

// The return value tells whether the opening was refused. The third call is not a refusal and must
// add no box, which is why two boxes are expected after three calls.
TEST(FindOpeningTest, RefusalsShowTheirBox) {
    test::ScriptedUi ui;
    EXPECT_TRUE(refuseFindOpening(ui, {FindOpeningCheck::noBankLoaded, 0}));
    EXPECT_TRUE(refuseFindOpening(ui, {FindOpeningCheck::selectBank, 0}));
    EXPECT_FALSE(refuseFindOpening(ui, {FindOpeningCheck::open, screenBankA}));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].text, "No bank loaded");
    EXPECT_EQ(ui.boxes()[1].text, "Please select bank");
    for (const auto& box : ui.boxes()) {
        EXPECT_EQ(box.title, "Find patch in bank");
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(box.helpContext, helpFindPatches);
    }
}

} // namespace
} // namespace tw
