/*
 * Drives the trail of visited subsections through the view that feeds it. Showing a subsection in
 * the active frame adds an entry, and a history step calls back into the same view, so the history
 * must tell its own moves from real visits. The recorded view calls show what a step did on
 * screen, while count, position and items show what it did to the trail.
 */
#include "editor/History.h"

#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::test {
namespace {

// The history is set up before the view gets its pointer, so the first visit already finds an
// empty trail.
struct HistoryTest : EditorFixture {
    SubsectionHistory history;

    HistoryTest() {
        history.historySetup();
        view.history = &history;
    }
    void visit(int s) { view.fraPatchHeaders(view.active, 0, s); }
    // Entries are stored from index 1. With a count of 3 this reads items 1, 2 and 3, wherever the
    // position stands.
    std::vector<int> trail() const {
        return {history.historyItems.begin() + 1,
                history.historyItems.begin() + 1 + history.historyCount};
    }
};

TEST_F(HistoryTest, SetupEmptiesTheTrail) {
    visit(2);
    visit(3);
    // Both fields get values that differ from the expected ones, so a set-up that left them alone
    // would fail.
    history.historyNavigating = true;
    history.historyCapacity = 7;
    history.historySetup();
    EXPECT_EQ(history.historyCount, 0);
    EXPECT_EQ(history.historyPosition, 0);
    EXPECT_EQ(history.historyCapacity, 100);
    EXPECT_FALSE(history.historyNavigating);
}

TEST_F(HistoryTest, The101stVisitDropsTheOldest) {
    std::vector<int> visits;
    for (int i = 1; i <= 101; ++i) {
        // Two equal visits in a row would be recorded once and spoil the count. The numbers stay
        // in 1..50: i = 49 gives 50, i = 50 gives 1.
        visits.push_back(i % 50 + 1); // each differs from the one before
        visit(visits.back());
    }
    EXPECT_EQ(history.historyCount, 100);
    EXPECT_EQ(history.historyPosition, 100);
    EXPECT_EQ(trail(), std::vector<int>(visits.begin() + 1, visits.end()));
}

TEST_F(HistoryTest, AVisitAfterBackStepsIsAppendedAtTheEnd) {
    visit(2);  // A
    visit(6);  // B
    visit(10); // C
    history.historyMove(-1, view);
    history.historyMove(-1, view);
    EXPECT_EQ(view.patch[1].subsect, 2);
    EXPECT_EQ(trail(), (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(history.historyPosition, 1);
    // The position is 1 of 3 here. The entries ahead of it are kept, and the new one becomes
    // number 4.
    visit(34); // D
    EXPECT_EQ(trail(), (std::vector<int>{2, 6, 10, 34}));
    EXPECT_EQ(history.historyPosition, 4);
    view.calls.clear();
    // Back from 34 leads to 10, its neighbour in the trail, not to 2, which was on screen before
    // it.
    history.historyMove(-1, view);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"fnFrame 1", "fraPatchHeaders 1 0 10"}));
    EXPECT_EQ(trail(), (std::vector<int>{2, 6, 10, 34}));
}

TEST_F(HistoryTest, ShowingTheSameSubsectionTwiceRecordsItOnce) {
    visit(2);
    visit(2);
    EXPECT_EQ(trail(), (std::vector<int>{2}));
}

TEST_F(HistoryTest, ReShowingTheSubsectionABackStepReachedAppendsItAgain) {
    visit(2);
    visit(6);
    visit(10);
    history.historyMove(-1, view);
    // The position is on 6 but the trail ends in 10, so matching the entry at the position does
    // not stop the append.
    visit(6); // a refresh of the frame
    EXPECT_EQ(trail(), (std::vector<int>{2, 6, 10, 6}));
}

TEST_F(HistoryTest, TheInactiveFrameIsNeverRecorded) {
    view.fraPatchHeaders(2, 0, 6);
    EXPECT_TRUE(trail().empty());
    view.active = 2;
    view.fraPatchHeaders(1, 0, 2);
    view.fraPatchHeaders(2, 0, 3);
    EXPECT_EQ(trail(), (std::vector<int>{3}));
}

TEST_F(HistoryTest, BackAndForwardStopAtTheEnds) {
    visit(2);
    visit(6);
    view.calls.clear();
    history.historyMove(1, view); // at the last entry
    EXPECT_TRUE(view.calls.empty());
    history.historyMove(-1, view);
    history.historyMove(-1, view); // at the first entry
    EXPECT_EQ(view.calls, (std::vector<std::string>{"fnFrame 1", "fraPatchHeaders 1 0 2"}));
    view.calls.clear();
    // At position 1 of 2, neither a zero step nor a step of two may touch the view.
    history.historyMove(0, view);
    history.historyMove(2, view);
    EXPECT_TRUE(view.calls.empty());
    history.historyMove(1, view);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"fnFrame 1", "fraPatchHeaders 1 0 6"}));
    EXPECT_EQ(history.historyPosition, 2);
    EXPECT_FALSE(history.historyNavigating);
}

TEST_F(HistoryTest, NothingMovesWhileNeitherFrameShowsAPatchSubsection) {
    // The trail is written by hand, because a visit would put a subsection into a frame and undo
    // the condition under test.
    history.historyItems[1] = 2;
    history.historyItems[2] = 6;
    history.historyCount = 2;
    history.historyPosition = 2;
    history.historyMove(-1, view);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(history.historyPosition, 2);
}

TEST_F(HistoryTest, InTheLeftToRightModeTheMoveOfTheLeftFrameIsNotRecorded) {
    view.frameMode = 1;
    visit(2);
    visit(6);
    // The step moves 6 to the right frame and shows 2 in the left one. Neither display may add to
    // the trail.
    history.historyMove(-1, view);
    EXPECT_EQ(view.calls.back(), "fraPatchHeaders 1 0 2");
    EXPECT_EQ(view.patch[2].subsect, 6);
    EXPECT_EQ(view.patch[1].subsect, 2);
    EXPECT_EQ(trail(), (std::vector<int>{2, 6}));
    EXPECT_EQ(history.historyPosition, 1);
    EXPECT_FALSE(history.historyNavigating);
}

} // namespace
} // namespace tw::test
