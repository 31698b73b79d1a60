/*
 * Checks that CheckLog stores its first hundred lines from index 1 and goes on counting past them,
 * and that a reset rewinds the count but leaves the old texts.
 */
#include "model/CheckLog.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(CheckLog, KeepsTheFirstHundredLinesAndCountsTheRest) {
    CheckLog log;
    for (int i = 1; i <= 40000; ++i) {
        log.record("line " + std::to_string(i));
    }
    EXPECT_EQ(log.checkMessageCount, 40000); // past a 16-bit count, no wrap
    EXPECT_EQ(log.keptCount(), 100);
    EXPECT_EQ(log.checkMessages[1], "line 1");
    EXPECT_EQ(log.checkMessages[100], "line 100");
}

TEST(CheckLog, ResetClearsOnlyTheCount) {
    CheckLog log;
    log.record("a");
    log.record("b");
    log.reset();
    EXPECT_EQ(log.checkMessageCount, 0);
    EXPECT_EQ(log.keptCount(), 0);
    // Overwrites "a"; "b" stays behind, beyond what keptCount covers.
    log.record("c");
    EXPECT_EQ(log.checkMessages[1], "c");
    EXPECT_EQ(log.checkMessages[2], "b");
    EXPECT_EQ(log.keptCount(), 1);
}

} // namespace
} // namespace tw
