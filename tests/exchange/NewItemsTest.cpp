/*
 * Checks what doPostNewItem and doPostNewMulti do once a new item's values are in place: label,
 * colour, flags and the calls to services. The checkpoint passed in tells them whether the program
 * is still starting, and during the start a multiset or pattern gets its colour and highlight but
 * no screen.
 */
#include "exchange/NewItems.h"
#include "model/ColourScheme.h"
#include "model/Packing.h"
#include "startup/Startup.h"

#include "ExchangeFixture.h"

namespace tw {
namespace {

struct NewItemsTest : test::ExchangeFixture {};

TEST_F(NewItemsTest, ANewMultisetInARunningProgramShowsItsScreen) {
    setPatchName("Ignored");
    std::fill(values.multiCurrent.begin() + 1, values.multiCurrent.begin() + 17, 'M');
    // A path and a changed flag from before the call: the flag must be cleared, the path must
    // survive.
    load.multisetFilePath = "/syx/kept.syx";
    load.changedFlags[kindMultiset] = true;
    doPostNewMulti(context, cycle, checkpointFinished);

    MultiImage packed{};
    // Packs the same values separately, to show that the buffer was refilled from the current
    // values.
    MULTItoDATA(tables, values.multiCurrent, packed);
    EXPECT_EQ(buffers.multiData, packed);
    EXPECT_EQ(services.captions[kindMultiset], std::string(16, 'M'));
    EXPECT_EQ(cycle.multisetName, std::string(16, 'M'));
    EXPECT_EQ(services.schemes[kindMultiset], schemeLoaded);
    EXPECT_TRUE(load.loadedFlags[kindMultiset]);
    EXPECT_FALSE(load.changedFlags[kindMultiset]);
    EXPECT_TRUE(load.savedFlags[kindMultiset]);
    EXPECT_EQ(load.multisetFilePath, "/syx/kept.syx");
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"scheme 4=9", "highlight 4", "screen 4", "sendmenu 4"}));
}

TEST_F(NewItemsTest, WhileStartingOnlyThePatchShowsItsScreen) {
    struct Case {
        int kind;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {kindArpPattern, {"scheme 5=9", "highlight 5"}},
        {kindMultiset, {"scheme 4=9", "highlight 4"}},
        {kindPatch, {"scheme 1=9", "highlight 1", "screen 1", "sendmenu 1"}},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        doPostNewItem(context, cycle, c.kind, checkpointNewItems);
        EXPECT_EQ(services.calls, c.calls) << c.kind;
        EXPECT_TRUE(load.loadedFlags[c.kind]) << c.kind;
    }
}

TEST_F(NewItemsTest, OtherKindsDoNothing) {
    for (int kind : {kindNone, kindBankA, kindMultiBankB, kindArpBank, kindLargeDump}) {
        doPostNewItem(context, cycle, kind, checkpointFinished);
        EXPECT_TRUE(services.calls.empty()) << kind;
        // Keeps the index inside the flag array, as a kind at or above dataKindCount has no flag.
        if (kind < dataKindCount) {
            EXPECT_FALSE(load.loadedFlags[kind]) << kind;
        }
    }
}

} // namespace
} // namespace tw
