/*
 * Checks which bytes of a bank patch each kind of merge copies into the edited patch, and what the
 * merge leaves behind in names, flags, selection and counters. The fixture packs the edited patch
 * beforehand and stores a donor that differs from it in each byte, so the image after a merge
 * shows exactly which bytes came from where. Expected images are built from byte ranges written
 * out in the tests or taken from the merge tables. A test that merges again, or renames the edited
 * patch, has to call repack first, because the expected image starts from the last packed one.
 */
#include "librarian/Merges.h"

#include "LibrarianProgram.h"
#include "model/Tables.h"

#include <utility>

namespace tw {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Both ends of a range are included and bytes are numbered from 1, as in the patch image: {26, 44}
// marks 19 bytes. An empty list marks none.
MergeBytes bytesOf(const Ranges& ranges) {
    MergeBytes bytes{};
    for (const auto& [first, last] : ranges) {
        for (int b = first; b <= last; ++b) {
            bytes[static_cast<std::size_t>(b)] = true;
        }
    }
    return bytes;
}

// The constructor's order matters: the edited patch is packed first, the donor is derived from
// that image, and only then is the donor stored in bank A.
class MergesTest : public test::LibrarianProgram {
protected:
    static constexpr int donor = 5;
    PatchImage packedBefore{};
    PatchImage donorImage{};
    int shownSubsect = 0;
    std::vector<int> screensSetUp;

    MergesTest() {
        p.services.onFrameSubsect = [this](int frame) {
            // Answers for one frame only, frame 2 in frame mode 3 and frame 1 otherwise. A merge
            // that asks about the wrong frame gets 0, which stands for no subsection shown.
            const int expectedFrame = p.settings.systemSettings.frameMode == 3 ? 2 : 1;
            return frame == expectedFrame ? shownSubsect : 0;
        };
        p.services.onSetUpScreen = [this](int s) { screensSetUp.push_back(s); };
        repack();
        // Every byte of the donor differs from the edited patch's image.
        for (int b = 1; b <= patchDataSize; ++b) {
            // XOR with a nonzero constant changes each byte, so a copied byte can't pass for a
            // kept one. This covers the name bytes too, so the donor is no longer called A5.
            donorImage[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(packedBefore[static_cast<std::size_t>(b)] ^ 0x5A);
        }
        setBankPatch(p.buffers, p.load, kindBankA, donor, donorImage);
    }

    // The edited patch as the merge packs it: into the image as it stands,
    // whose bits outside every field stay as they are.
    void repack() {
        // Packing goes into a copy, so the program's own image is still untouched when the merge
        // under test runs.
        auto scratch = std::make_unique<DataBuffers>(p.buffers);
        packItem(p.tables, p.values, *scratch, kindPatch);
        packedBefore = scratch->patchData;
    }

    // The image a merge should leave: the packed edited patch with the
    // donor's bytes where the merge copies.
    PatchImage expectedImage(const MergeBytes& copied) const {
        PatchImage image = packedBefore;
        for (int b = 1; b <= patchDataSize; ++b) {
            if (copied[static_cast<std::size_t>(b)]) {
                image[static_cast<std::size_t>(b)] = donorImage[static_cast<std::size_t>(b)];
            }
        }
        return image;
    }

    // The last four of the 16 characters, where a merge puts its tag: a blank, a letter and two
    // digits, such as " Q01".
    std::string tag() const { return nameOf(p.values.patchCurrent).substr(12); }
};

TEST(MergeBytesTest, SubsectionBytes) {
    static const auto model = [] {
        auto m = std::make_unique<std::pair<ModelTables, ValueSets>>();
        doInitTables(m->first, m->second);
        return m;
    }();
    const ModelTables& tables = model->first;
    EXPECT_EQ(subsectionMergeBytes(tables, 2), bytesOf({{26, 44}}));    // EG1
    EXPECT_EQ(subsectionMergeBytes(tables, 50), bytesOf({{561, 576}})); // PE Knob5
    // Subsections 13 and 11 give the same bytes, and these are not one run: byte 155 stands apart
    // from 169 to 206.
    EXPECT_EQ(subsectionMergeBytes(tables, 13), bytesOf({{155, 155}, {169, 206}}));
    EXPECT_EQ(subsectionMergeBytes(tables, 11), bytesOf({{155, 155}, {169, 206}}));
    EXPECT_EQ(subsectionMergeBytes(tables, 16), bytesOf({{207, 207}, {221, 258}}));
    EXPECT_EQ(subsectionMergeBytes(tables, 38), bytesOf({{411, 433}}));
    EXPECT_EQ(subsectionMergeBytes(tables, 40), bytesOf({{434, 456}}));
    EXPECT_EQ(subsectionMergeBytes(tables, 42), bytesOf({{457, 475}}));
    // Subsections 19 and 24 exist, and 19 has a name, but they own no bytes to merge. Numbers 0
    // and 51 lie outside the range 1 to 50 and give an empty set as well.
    EXPECT_EQ(subsectionMergeBytes(tables, 19), MergeBytes{}); // Mixer OSC
    EXPECT_EQ(subsectionMergeBytes(tables, 24), MergeBytes{}); // Mixer FB/SW
    EXPECT_EQ(subsectionMergeBytes(tables, 0), MergeBytes{});
    EXPECT_EQ(subsectionMergeBytes(tables, 51), MergeBytes{});
    EXPECT_EQ(groupMergeBytes(0), bytesOf({{17, 25}}));
    EXPECT_EQ(groupMergeBytes(8), bytesOf({{480, 576}}));
    EXPECT_EQ(mergeSubsectName(tables, 13), "OSC1 Setting");
    EXPECT_EQ(mergeSubsectName(tables, 19), "Mixer OSC");
}

// One merge mode with the bytes it should copy and the two counters it should leave. The test
// starts the counters at group 4 and subsection 9, so a 4 or 9 in the last columns can mean that
// the mode left that counter alone.
struct MergeCase {
    const char* what;
    int mode;
    int frameMode;
    int subsect;
    Ranges copied;
    int groupAfter;
    int subsectAfter;
};

// GoogleTest finds this through the parameter's namespace and prints the label in place of the
// struct's raw bytes.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.what;
}

class MergeModeTest : public MergesTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeModeTest, CopiesTheModesBytesAndNeverTheName) {
    const MergeCase& c = GetParam();
    p.settings.systemSettings.frameMode = c.frameMode;
    shownSubsect = c.subsect;
    p.librarian.merge.mergeGroup = 4;
    // Start values for the counters: modes 1 to 10 should leave both, a group copy should move
    // only the first and a subsection copy only the second.
    p.librarian.merge.mergeSubsect = 9;
    // The popup opened on the donor: it is the anchor.
    p.bankViews.lblBkPatchMouseDown(donor, buttonRight, 0);
    ASSERT_EQ(p.bankViews.lblBkPatchClick(donor).menu, popupAnchor);
    ASSERT_TRUE(mergeBankPatch(p.merges, donor, c.mode));
    // No listed range starts below byte 17, so the name in bytes 1 to 16 has to come from the
    // edited patch.
    EXPECT_EQ(p.buffers.patchData, expectedImage(bytesOf(c.copied)));
    EXPECT_EQ(p.librarian.merge.mergeGroup, c.groupAfter);
    EXPECT_EQ(p.librarian.merge.mergeSubsect, c.subsectAfter);
    EXPECT_EQ(nameOf(p.values.patchCurrent), padded("Edited"));
    EXPECT_EQ(nameOf(p.values.patchLast), padded("Edited"));
    EXPECT_FALSE(p.load.savedFlags[kindPatch]);
    EXPECT_EQ(p.screen.currentPatchSlot, donor);
    EXPECT_EQ(selected(kindBankA), std::set<int>{donor});
    EXPECT_TRUE(p.librarian.view.mergeToolsShown);
    EXPECT_EQ(screensSetUp, std::vector<int>{screenPatch});
}

// Modes 11 to 19 copy groups 0 to 8 and leave the counter on the next group: mode 11 leaves 1, and
// mode 19, the last group, wraps to 0. Mode 20 copies the shown subsection and moves on likewise,
// 13 to 14 and 50 back to 1. Mode 10 copies bytes 17 to 576 without that subsection: for 13,
// taking out 155 and 169 to 206 leaves 17 to 154, 156 to 168 and 207 to 576.
INSTANTIATE_TEST_SUITE_P(
    Modes, MergeModeTest,
    ::testing::Values(
        MergeCase{"all except Comm", 1, 1, 0, {{26, 576}}, 4, 9},
        MergeCase{"all except EG", 2, 1, 0, {{17, 25}, {102, 576}}, 4, 9},
        MergeCase{"all except Ctrls", 9, 1, 0, {{17, 479}}, 4, 9},
        MergeCase{"all ex CSS, EG1 shown", 10, 1, 2, {{17, 25}, {45, 576}}, 4, 9},
        MergeCase{"all ex CSS, none shown", 10, 1, 0, {{17, 576}}, 4, 9},
        MergeCase{"all ex CSS, OSC1 Setting", 10, 2, 13, {{17, 154}, {156, 168}, {207, 576}}, 4, 9},
        MergeCase{"all ex CSS, Mixer OSC", 10, 1, 19, {{17, 576}}, 4, 9},
        MergeCase{"Copy Comm", 11, 1, 0, {{17, 25}}, 1, 9},
        MergeCase{"Copy OSC", 14, 1, 0, {{146, 280}}, 4, 9},
        MergeCase{"Copy FX", 18, 1, 0, {{408, 479}}, 8, 9},
        MergeCase{"Copy Ctrls", 19, 1, 0, {{480, 576}}, 0, 9},
        MergeCase{"Copy CSS, OSC1 Setting", 20, 1, 13, {{155, 155}, {169, 206}}, 4, 14},
        MergeCase{"Copy CSS, frame 2 in frame mode 3", 20, 3, 2, {{26, 44}}, 4, 3},
        MergeCase{"Copy CSS, Mixer OSC", 20, 1, 19, {}, 4, 20},
        MergeCase{"Copy CSS, PE Knob5", 20, 1, 50, {{561, 576}}, 4, 1}));

TEST_F(MergesTest, CopyCssWithNoSubsectionRefusesAndChangesNothing) {
    shownSubsect = 0;
    // Planted before the snapshots are taken, so that the refusal has a patchLast value and a slot
    // to disturb. A merge that goes through would set the slot to the donor, 5.
    p.values.patchLast[30] = 77;
    p.screen.currentPatchSlot = 200;
    const ValueSets values = p.values;
    const PatchImage image = p.buffers.patchData;
    t.ui.answer(resultOK);
    EXPECT_FALSE(mergeBankPatch(p.merges, donor, 20));
    ASSERT_EQ(t.ui.boxes().size(), 1u);
    const MessageBoxSpec box = t.ui.boxes()[0];
    EXPECT_EQ(box.title, "Copy to current subsection");
    EXPECT_EQ(box.text, "No subsection selected");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.helpContext, 205);
    EXPECT_EQ(p.values.patchLast, values.patchLast);
    EXPECT_EQ(p.values.patchCurrent, values.patchCurrent);
    EXPECT_EQ(p.buffers.patchData, image);
    EXPECT_EQ(p.screen.currentPatchSlot, 200);
    EXPECT_TRUE(p.load.savedFlags[kindPatch]);
}

TEST_F(MergesTest, NineQuickMergesCopyEveryGroupAndTheTenthStartsOver) {
    select(kindBankA, {donor});
    for (int g = 0; g < mergeGroupCount; ++g) {
        ASSERT_EQ(p.librarian.merge.mergeGroup, g);
        // The round before changed both the values and the name tag, so the starting image is
        // packed afresh.
        repack();
        mergeBankGroup(p.merges);
        // The image still carries the name as it was before this round's tag, which is why
        // packedBefore fits without adjustment. The new tag shows up in patchCurrent.
        EXPECT_EQ(p.buffers.patchData, expectedImage(groupMergeBytes(g))) << "group " << g;
        EXPECT_EQ(selected(kindBankA), std::set<int>{donor});
    }
    // The tag counts from 1 while mergeGroup counts from 0, so group 8 writes Q09. The first 12
    // characters of the name are kept, here "Edited" and six blanks.
    EXPECT_EQ(nameOf(p.values.patchCurrent), "Edited       Q09");
    EXPECT_EQ(p.librarian.merge.mergeGroup, 0);
    repack();
    mergeBankGroup(p.merges);
    EXPECT_EQ(p.buffers.patchData, expectedImage(groupMergeBytes(0)));
    EXPECT_EQ(tag(), " Q01");
    EXPECT_EQ(p.loadCycle.patchName, "Edited       Q01");
    EXPECT_EQ(p.librarian.merge.mergeGroup, 1);
}

TEST_F(MergesTest, QuickAndSlowMergeNeedOneSelectedPatch) {
    select(kindBankA, {1, 2});
    const PatchImage image = p.buffers.patchData;
    // Switched on by hand, so that the later check proves the merge calls hide the tools when two
    // patches are selected.
    p.librarian.view.mergeToolsShown = true;
    mergeBankGroup(p.merges);
    mergeBankSubsection(p.merges);
    EXPECT_EQ(p.buffers.patchData, image);
    EXPECT_FALSE(p.librarian.view.mergeToolsShown);
    // Both counters keep their start values: groups begin at 0, subsections at 1.
    EXPECT_EQ(p.librarian.merge.mergeGroup, 0);
    EXPECT_EQ(p.librarian.merge.mergeSubsect, 1);
}

// rowsOfTable tells two kinds of empty list apart: for subsection 7 the bytes are worked out from
// the parameter table, while for 19 and 24 nothing at all should be copied.
struct SlowCase {
    int subsect;
    Ranges copied; // empty: the bytes of the subsection's own rows
    bool rowsOfTable;
    const char* tag;
    int next;
};

void PrintTo(const SlowCase& c, std::ostream* os) {
    *os << "subsection " << c.subsect;
}

class SlowMergeTest : public MergesTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(SlowMergeTest, CopiesOneSubsectionAndTagsIt) {
    const SlowCase& c = GetParam();
    // Sixteen characters with no blank at the end, so the tag has to overwrite WXYZ: "Twelve
    // charsWXYZ" becomes "Twelve chars S07". The image is packed again because it contains the
    // name.
    setPatchName("Twelve charsWXYZ");
    p.values.updateLoaded(kindPatch);
    repack();
    select(kindBankA, {donor});
    p.librarian.merge.mergeSubsect = c.subsect;
    mergeBankSubsection(p.merges);
    Ranges copied = c.copied;
    if (c.rowsOfTable) {
        // From the first row's first bit to the last row's last bit.
        const SubsectionDef& sub = p.tables.patchSubsections[static_cast<std::size_t>(c.subsect)];
        // Bit numbers divided by 8 give byte numbers directly: bits 208 to 215 fall in byte 26.
        copied = {{p.tables.patchParams[static_cast<std::size_t>(sub.FirstParam)].StartB / 8,
                   p.tables.patchParams[static_cast<std::size_t>(sub.LastParam)].EndB / 8}};
    }
    EXPECT_EQ(p.buffers.patchData, expectedImage(bytesOf(copied)));
    EXPECT_EQ(nameOf(p.values.patchCurrent), std::string("Twelve chars ") + c.tag);
    // The counter moves on and the patch counts as unsaved even for subsections 19 and 24, where
    // no bytes are copied but the name is still tagged.
    EXPECT_EQ(p.librarian.merge.mergeSubsect, c.next);
    EXPECT_FALSE(p.load.savedFlags[kindPatch]);
    // Coming from the bank view, the patch editor is shown first.
    ASSERT_FALSE(screensSetUp.empty());
    EXPECT_EQ(screensSetUp.front(), screenPatch);
    EXPECT_EQ(selected(kindBankA), std::set<int>{donor});
}

INSTANTIATE_TEST_SUITE_P(Subsections, SlowMergeTest,
                         ::testing::Values(SlowCase{7, {}, true, "S07", 8},
                                           SlowCase{2, {{26, 44}}, false, "S02", 3},
                                           SlowCase{19, {}, false, "S19", 20},
                                           SlowCase{24, {}, false, "S24", 25},
                                           SlowCase{50, {{561, 576}}, false, "S50", 1}));

// Without a letter the name stays as it is. Otherwise the first 12 characters are kept and a
// four-character tag follows: 9 is filled out to " Q09", and 123 is cut to " S12" so that the name
// stays at 16 characters. The name held by loadCycle follows along.
TEST_F(MergesTest, TagPatchName) {
    setPatchName("Strings 12345678");
    tagPatchName(p.merges, "", 3);
    EXPECT_EQ(nameOf(p.values.patchCurrent), "Strings 12345678");
    tagPatchName(p.merges, "Q", 9);
    EXPECT_EQ(nameOf(p.values.patchCurrent), "Strings 1234 Q09");
    tagPatchName(p.merges, "S", 123);
    EXPECT_EQ(nameOf(p.values.patchCurrent), "Strings 1234 S12");
    EXPECT_EQ(p.loadCycle.patchName, "Strings 1234 S12");
}

} // namespace
} // namespace tw
