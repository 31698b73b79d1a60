/*
 * Checks how typed characters become a stored name and which captions go with each screen. A name
 * is filtered to the codes 32..127, cut or padded with spaces to 16, and replaced by a default
 * when nothing is left.
 */
#include "editor/NameEdit.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Going through unsigned char keeps bytes above 127 from turning negative.
std::vector<int> chars(const std::string& s) {
    std::vector<int> v;
    for (unsigned char c : s) {
        v.push_back(c);
    }
    return v;
}

// The text must hold at least 16 characters, which is why the expected names are padded with
// spaces.
std::array<int, 16> codesOf(const std::string& sixteen) {
    std::array<int, 16> a{};
    for (std::size_t i = 0; i < 16; ++i) {
        a[i] = static_cast<unsigned char>(sixteen[i]);
    }
    return a;
}

struct NameCase {
    std::vector<int> typed;
    const char* stored; // the 16 characters of values 1..16
    bool tooLong;
};

class NameRuleTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRuleTest, StoredAsSixteenCodesOfTheNameRange) {
    const NameCase c = GetParam();
    const EditedName name = editedName(c.typed);
    EXPECT_EQ(name.codes, codesOf(c.stored));
    EXPECT_EQ(name.tooLong, c.tooLong);
}

// Seventeen typed characters lose the last one and set the flag. In the 0x7F case, 31 and 0x20AC
// are dropped but 127, the upper limit, stays.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRuleTest,
    ::testing::Values(NameCase{{}, "Unnamed         ", false},
                      NameCase{chars("Abc"), "Abc             ", false},
                      NameCase{chars("Sixteen letters!"), "Sixteen letters!", false},
                      NameCase{chars("Seventeen letters"), "Seventeen letter", true},
                      // Characters outside 32..127 have no place in a name: left out.
                      NameCase{{'a', 233, ' ', 'b'}, "a b             ", false},
                      NameCase{{31, 'x', 127, 0x20AC}, "x\x7F              ", false},
                      // Nothing left after that reads as an empty name.
                      NameCase{{233, 10}, "Unnamed         ", false}));

// Caption and title differ for screens 4 and 5, and a screen without a name dialog gives an empty
// caption.
TEST(NameRule, CaptionsAndTitlesByScreen) {
    EXPECT_EQ(nameDialogCaption(1), "Edit Patch Name");
    EXPECT_EQ(nameDialogCaption(4), "Edit (Single) Multiset Name");
    EXPECT_EQ(nameDialogCaption(5), "Edit (Single) Arpeggio Pattern Name");
    EXPECT_EQ(nameDialogCaption(2), "");
    EXPECT_EQ(nameMessageTitle(1), "Edit Patch Name");
    EXPECT_EQ(nameMessageTitle(4), "Edit Multiset Name");
    EXPECT_EQ(nameMessageTitle(5), "Edit Arpeggiator Pattern Name");
}

} // namespace
} // namespace tw
