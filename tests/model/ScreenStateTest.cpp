#include "model/ScreenState.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

struct ShownKindCase {
    int screen;
    int multiItem;
    int arpItem;
    int kind;
};

class ShownKindTest : public ::testing::TestWithParam<ShownKindCase> {};

TEST_P(ShownKindTest, NamesTheItemTheScreenWorksOn) {
    const ShownKindCase c = GetParam();
    ScreenState s;
    s.currentScreen = c.screen;
    s.multiScreenItem = c.multiItem;
    s.arpScreenItem = c.arpItem;
    EXPECT_EQ(shownKind(s), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShownKindTest,
    ::testing::Values(
        // The patch and bank screens name their own item, whatever the others hold.
        ShownKindCase{screenPatch, 2, 1, kindPatch}, ShownKindCase{screenBankA, 1, 1, kindBankA},
        ShownKindCase{screenBankB, 0, 0, kindBankB},
        // The multi screen: the single multiset or one of the multi banks.
        ShownKindCase{screenMulti, 0, 1, kindMultiset},
        ShownKindCase{screenMulti, 1, 0, kindMultiBankA},
        ShownKindCase{screenMulti, 2, 0, kindMultiBankB},
        ShownKindCase{screenMulti, 3, 0, kindNone}, ShownKindCase{screenMulti, -1, 0, kindNone},
        // The arpeggiator screen: the single pattern or the bank.
        ShownKindCase{screenArp, 2, 0, kindArpPattern}, ShownKindCase{screenArp, 0, 1, kindArpBank},
        ShownKindCase{screenArp, 0, 2, kindNone},
        // No screen at all.
        ShownKindCase{0, 0, 0, kindNone}, ShownKindCase{6, 0, 0, kindNone}));

} // namespace
} // namespace tw
