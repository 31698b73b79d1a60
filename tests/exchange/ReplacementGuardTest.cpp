/*
 * Checks that ReplacementGuard::run does not nest callbacks: one handed over while another runs is
 * queued and run returns false, and the queue is worked off in order of arrival before the
 * outermost call returns true.
 */
#include "exchange/ReplacementGuard.h"

#include <gtest/gtest.h>
#include <string>

namespace tw {
namespace {

TEST(ReplacementGuard, AReplacementAskedForDuringAnotherRunsAfterIt) {
    ReplacementGuard guard;
    std::string order;
    bool ranAtOnce = guard.run([&] {
        order += "load(";
        // A dump arrives while the question is open: it must wait.
        EXPECT_FALSE(guard.run([&] { order += "dump1"; }));
        EXPECT_FALSE(guard.run([&] { order += "dump2"; }));
        EXPECT_EQ(guard.deferredCount(), 2u);
        order += ")";
    });
    EXPECT_TRUE(ranAtOnce);
    EXPECT_EQ(order, "load()dump1dump2");
    EXPECT_FALSE(guard.busy());
    EXPECT_EQ(guard.deferredCount(), 0u);
}

TEST(ReplacementGuard, ADeferredReplacementMayAskForAnother) {
    ReplacementGuard guard;
    std::string order;
    guard.run([&] {
        guard.run([&] {
            order += "b";
            // Asked for while the queue is already being worked off; it must still run before the
            // outermost call returns.
            guard.run([&] { order += "c"; });
        });
        order += "a";
    });
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(guard.run([&] { order += "d"; }));
    EXPECT_EQ(order, "abcd");
}

} // namespace
} // namespace tw
