/*
 * Checks how remembered folders and recent files pass through a key-value store, how an action on
 * the list changes it, and how a path is shortened for the menu. The list itself lives in a
 * StoredPaths, while a SystemSettings holds the most entries to show and the number shown now, so
 * recentFilesUpdate is given both and its returned menu is compared with both. The round-trip
 * tests write through one QtUserStore, let it go out of scope, and read through a second one on
 * the same ini file.
 */
#include "startup/StoredPaths.h"
#include "startup/SystemSettings.h"

#include "platform/qt/QtUserStore.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::StartupFixture;

struct StoredPathsTest : StartupFixture {
    StoredPaths paths;
    SystemSettings settings;

    // Slot 1 is the top of the list, so file1 is the newest entry and the highest number the
    // oldest. Slots above count keep what they held, and index 0 is never touched.
    void fill(int count) {
        for (int n = 1; n <= count; ++n) {
            paths.recentFiles[static_cast<std::size_t>(n)] = "/syx/file" + std::to_string(n);
        }
    }
    // Gives the filled entries from top to bottom. Empty slots are skipped, so a gap in the middle
    // would not show here; tests that care about gaps look at recentFiles directly.
    std::vector<std::string> list() const {
        std::vector<std::string> out;
        for (int n = 1; n <= recentFilesCount; ++n) {
            const auto& e = paths.recentFiles[static_cast<std::size_t>(n)];
            if (!e.empty()) {
                out.push_back(e);
            }
        }
        return out;
    }
    static int visibleCount(const RecentFilesMenu& menu) {
        int count = 0;
        for (int n = 1; n <= recentMenuEntries; ++n) {
            count += menu.visible[static_cast<std::size_t>(n)] ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StoredPathsTest, StoreRedirectedToATemporaryFolderReadsWhatWasWritten) {
    {
        // The inner scope ends the writing store before the second one opens the same ini file, so
        // the values checked below come from the file and not from memory.
        QtUserStore store(dir / "store.ini");
        store.setValue("Recent files", "01", "/home/me/Pads.syx");
        // A lone E9 byte followed by a full stop is not valid UTF-8. Getting it back unchanged
        // shows that paths are kept as bytes and not converted on the way.
        store.setValue("Recent files", "02", "/home/me/Bank \xE9.syx");
        store.setValue("Recent files", "20", "/home/me/Last.syx");
        store.setValue("Folders", "01", "/home/me/syx");
        store.setValue("Folders", "03", "/home/me/lists");
        store.sync();
    }
    QtUserStore store(dir / "store.ini");
    paths = readStoredPaths(store, folders);
    EXPECT_EQ(paths.recentFiles[1], "/home/me/Pads.syx");
    EXPECT_EQ(paths.recentFiles[2], "/home/me/Bank \xE9.syx");
    EXPECT_EQ(paths.recentFiles[3], "");
    EXPECT_EQ(paths.recentFiles[20], "/home/me/Last.syx");
    EXPECT_EQ(paths.sysexFolder, "/home/me/syx");
    // Key 02 was not written, so the extract folder is empty while its neighbours 01 and 03 are
    // filled: a missing key does not shift the others.
    EXPECT_EQ(paths.extractFolder, "");
    EXPECT_EQ(paths.listFolder, "/home/me/lists");
    // No help folder stored: the program folder, with its separator.
    EXPECT_EQ(paths.helpFolder, folders.program.string() + "/");
    EXPECT_EQ(paths.helpFile, folders.program.string() + "/Harrowby.hlp");
}

TEST_F(StoredPathsTest, EmptyStoredHelpFolderIsTheProgramFolder) {
    QtUserStore store(dir / "store.ini");
    // An empty value that is present must act like a missing key, or the help file would be looked
    // for without any folder in front of its name.
    store.setValue("Folders", "04", "");
    EXPECT_EQ(readStoredPaths(store, folders).helpFolder, folders.program.string() + "/");
    store.setValue("Folders", "04", "/usr/share/help/");
    auto p = readStoredPaths(store, folders);
    EXPECT_EQ(p.helpFolder, "/usr/share/help/");
    // The help file follows the folder with no separator added.
    EXPECT_EQ(p.helpFile, "/usr/share/help/Harrowby.hlp");
}

TEST_F(StoredPathsTest, WrittenPathsReadBackWhole) {
    fill(20);
    // Each folder gets its own value, so two keys swapped in the writer or the reader would show.
    // With all 20 slots filled, the last recent file is covered as well.
    paths.sysexFolder = "/a";
    paths.extractFolder = "/b";
    paths.listFolder = "/c";
    paths.helpFolder = "/d/";
    {
        QtUserStore store(dir / "store.ini");
        writeStoredPaths(paths, store);
    }
    QtUserStore store(dir / "store.ini");
    StoredPaths back = readStoredPaths(store, folders);
    EXPECT_EQ(back.recentFiles, paths.recentFiles);
    EXPECT_EQ(back.sysexFolder, "/a");
    EXPECT_EQ(back.extractFolder, "/b");
    EXPECT_EQ(back.listFolder, "/c");
    EXPECT_EQ(back.helpFolder, "/d/");
}

TEST_F(StoredPathsTest, AddingPutsTheFileOnTopAndCountsItShown) {
    settings.recentFilesMax = 4;
    settings.recentFilesShown = 0;
    auto r = recentFilesUpdate(recentAdd, "/syx/a.syx", paths, settings);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(list(), std::vector<std::string>{"/syx/a.syx"});
    EXPECT_EQ(settings.recentFilesShown, 1);
    EXPECT_TRUE(r.menu.separatorVisible);
    EXPECT_EQ(visibleCount(r.menu), 1);
    EXPECT_EQ(r.menu.captions[1], "/syx/a.syx");
    // Four more files make five entries, one above the maximum of 4. The list keeps all five,
    // newest first, and only the number shown stops at 4, so caption 4 is b.syx and a.syx stays
    // stored but hidden.
    for (const char* f : {"/syx/b.syx", "/syx/c.syx", "/syx/d.syx", "/syx/e.syx"}) {
        r = recentFilesUpdate(recentAdd, f, paths, settings);
    }
    EXPECT_EQ(list(), (std::vector<std::string>{"/syx/e.syx", "/syx/d.syx", "/syx/c.syx",
                                                "/syx/b.syx", "/syx/a.syx"}));
    // Never more shown than the most to show.
    EXPECT_EQ(settings.recentFilesShown, 4);
    EXPECT_EQ(visibleCount(r.menu), 4);
    EXPECT_EQ(r.menu.captions[4], "/syx/b.syx");
}

TEST_F(StoredPathsTest, AddingAFileInTheListMovesItToTheTop) {
    fill(5);
    settings.recentFilesMax = 10;
    settings.recentFilesShown = 5;
    // file4 leaves slot 4 and goes to slot 1, files 1 to 3 each move down one, and file5 below the
    // old place stays put. No entry is gained, so the number shown stays 5 although 10 are
    // allowed.
    recentFilesUpdate(recentAdd, "/syx/file4", paths, settings);
    EXPECT_EQ(list(), (std::vector<std::string>{"/syx/file4", "/syx/file1", "/syx/file2",
                                                "/syx/file3", "/syx/file5"}));
    EXPECT_EQ(settings.recentFilesShown, 5);
}

TEST_F(StoredPathsTest, PathsDifferingInLetterCaseAreDifferentFiles) {
    fill(2);
    settings.recentFilesMax = 10;
    settings.recentFilesShown = 2;
    // A match that ignored case would move file2 to the top and leave two entries; here a third
    // one is added.
    recentFilesUpdate(recentAdd, "/SYX/FILE2", paths, settings);
    EXPECT_EQ(list(), (std::vector<std::string>{"/SYX/FILE2", "/syx/file1", "/syx/file2"}));
    // For the same reason this removal finds no match, and the three entries remain.
    recentFilesUpdate(recentRemove, "/syx/FILE1", paths, settings);
    EXPECT_EQ(list().size(), 3u);
}

TEST_F(StoredPathsTest, TwentyFilledEntriesDropTheLastForANewFile) {
    fill(20);
    settings.recentFilesMax = 10;
    settings.recentFilesShown = 10;
    // Every entry moves down one slot, so file19 lands in slot 20 and file20 falls off the end.
    recentFilesUpdate(recentAdd, "/syx/new", paths, settings);
    ASSERT_EQ(list().size(), 20u);
    EXPECT_EQ(paths.recentFiles[1], "/syx/new");
    EXPECT_EQ(paths.recentFiles[20], "/syx/file19");
}

TEST_F(StoredPathsTest, AddingAnEmptyPathChangesNothing) {
    fill(3);
    settings.recentFilesMax = 5;
    settings.recentFilesShown = 2;
    auto before = paths.recentFiles;
    // An empty path would look like an unused slot if it were stored, so the call leaves list and
    // count alone and reports no change.
    auto r = recentFilesUpdate(recentAdd, "", paths, settings);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(paths.recentFiles, before);
    EXPECT_EQ(settings.recentFilesShown, 2);
}

TEST_F(StoredPathsTest, RemovingClosesTheGapAndLowersTheCountShown) {
    fill(3);
    settings.recentFilesMax = 5;
    settings.recentFilesShown = 3;
    auto r = recentFilesUpdate(recentRemove, "/syx/file1", paths, settings);
    EXPECT_EQ(list(), (std::vector<std::string>{"/syx/file2", "/syx/file3"}));
    // Read straight from the slot, because list() skips empty entries and could not tell a closed
    // gap from one left at the top. The old last slot must be emptied, or file3 would stand there
    // twice.
    EXPECT_EQ(paths.recentFiles[3], "");
    EXPECT_EQ(settings.recentFilesShown, 2);
    EXPECT_EQ(visibleCount(r.menu), 2);
    EXPECT_EQ(r.menu.captions[1], "/syx/file2");
}

TEST_F(StoredPathsTest, RemovingAFileNotInTheListOnlyRefreshesTheMenu) {
    fill(3);
    settings.recentFilesMax = 5;
    settings.recentFilesShown = 2;
    auto before = paths.recentFiles;
    auto r = recentFilesUpdate(recentRemove, "/syx/other", paths, settings);
    // The result counts as changed even when no entry matched, so changed does not prove that the
    // list is different.
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(paths.recentFiles, before);
    EXPECT_EQ(settings.recentFilesShown, 2);
    EXPECT_EQ(visibleCount(r.menu), 2);
}

TEST_F(StoredPathsTest, ClearingEmptiesTheListAndHidesTheSeparator) {
    fill(7);
    settings.recentFilesMax = 5;
    // Seven entries are stored but five shown; clearing must also empty the two that the menu did
    // not show.
    settings.recentFilesShown = 5;
    auto r = recentFilesUpdate(recentClear, "", paths, settings);
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(settings.recentFilesShown, 0);
    EXPECT_FALSE(r.menu.separatorVisible);
    EXPECT_EQ(visibleCount(r.menu), 0);
}

TEST_F(StoredPathsTest, ShowAllShowsUpToTheMostButNoMoreThanAreFilled) {
    fill(7);
    settings.recentFilesShown = 1;
    settings.recentFilesMax = 10;
    // The number shown becomes the smaller of the maximum and the filled entries: 10 and 7 give 7,
    // then 4 and 7 give 4. Lowering the maximum hides entries without deleting them, so the list
    // still has seven.
    auto r = recentFilesUpdate(recentShowAll, "", paths, settings);
    EXPECT_EQ(settings.recentFilesShown, 7);
    EXPECT_EQ(visibleCount(r.menu), 7);
    settings.recentFilesMax = 4;
    r = recentFilesUpdate(recentShowAll, "", paths, settings);
    EXPECT_EQ(settings.recentFilesShown, 4);
    EXPECT_EQ(list().size(), 7u);
}

TEST_F(StoredPathsTest, SetupShowsNothingWhenNoneWereShownLastTime) {
    fill(5);
    settings.recentFilesShown = 0;
    settings.recentFilesMax = 8;
    // A stored count of zero keeps the menu empty although five entries are filled and eight
    // allowed. The later add raises the count from 0 to 1, so one entry appears and not all six.
    auto menu = recentFilesSetup(paths, settings);
    EXPECT_FALSE(menu.separatorVisible);
    EXPECT_EQ(visibleCount(menu), 0);
    EXPECT_EQ(settings.recentFilesShown, 0);
    // The next load or save shows one entry.
    auto r = recentFilesUpdate(recentAdd, "/syx/new", paths, settings);
    EXPECT_EQ(visibleCount(r.menu), 1);
}

TEST_F(StoredPathsTest, SetupShowsUpToTheMostAndStopsAtTheFirstEmptyEntry) {
    fill(5);
    settings.recentFilesShown = 2;
    settings.recentFilesMax = 8;
    // A stored count above zero only says that the list is to be shown; its size is worked out
    // again. Here 2 becomes 5, the filled entries below the maximum of 8, and further down 9
    // becomes 3.
    auto menu = recentFilesSetup(paths, settings);
    EXPECT_TRUE(menu.separatorVisible);
    EXPECT_EQ(visibleCount(menu), 5);
    EXPECT_EQ(settings.recentFilesShown, 5);
    EXPECT_EQ(menu.captions[5], "/syx/file5");

    settings.recentFilesShown = 9;
    settings.recentFilesMax = 3;
    menu = recentFilesSetup(paths, settings);
    EXPECT_EQ(visibleCount(menu), 3);
    EXPECT_EQ(settings.recentFilesShown, 3);

    // With no entries at all, a stored count of 3 falls to 0 and the separator goes too.
    StoredPaths none;
    settings.recentFilesShown = 3;
    menu = recentFilesSetup(none, settings);
    EXPECT_FALSE(menu.separatorVisible);
    EXPECT_EQ(settings.recentFilesShown, 0);
}

// A long path becomes its first three characters, two dots and its last 35 characters. If a
// separator stands among the first 19 of those 35, the tail starts at that separator instead, so
// that no half folder name is shown. The 51-character Pads.syx path has a tail beginning with the
// y of Library and then a backslash, so the caption goes on from that backslash.
TEST(ShortenPath, Cases) {
    struct Case {
        std::string path;
        std::string caption;
    };
    const Case cases[] = {
        {"", ""},
        {"C:\\short.syx", "C:\\short.syx"},
        // Exactly 40 characters: whole.
        {"/home/me/syx/abcdefghijklmnopqrstuv.syx", "/home/me/syx/abcdefghijklmnopqrstuv.syx"},
        // The first backslash of the last 35 characters is their second.
        {"D:\\Sounds\\Library\\Synth\\Banks\\Factory\\Set1\\Pads.syx",
         "D:\\..\\Synth\\Banks\\Factory\\Set1\\Pads.syx"},
        // No separator in the last 35 characters.
        {"C:\\abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ.syx",
         "C:\\..pqrstuvwxyz0123456789ABCDEFGHIJ.syx"},
        // The same with this system's separator.
        {"/home/me/Sounds/Library/Synth/Banks/Factory/Pads.syx",
         "/ho../Synth/Banks/Factory/Pads.syx"},
        // The first separator is the 19th of the last 35 characters: still taken.
        {"/home/me/music/abcdefghijklmnopqr/0123456789ab.syx", "/ho../0123456789ab.syx"},
        // The 20th: too late, the last 35 characters are shown whole.
        {"/home/me/music/abcdefghijklmnopqrs/0123456789a.syx",
         "/ho..abcdefghijklmnopqrs/0123456789a.syx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortenPath(c.path), c.caption) << c.path;
    }
}

TEST(RecentFilesMenu, CaptionsCountTheCharactersOfAPathNotItsBytes) {
    const std::string o = "\xC3\xB6"; // o umlaut, two bytes of UTF-8
    const std::string u = "\xC3\xBC"; // u umlaut
    std::string many;
    for (int i = 0; i < 40; ++i) {
        many += u;
    }
    std::string last31;
    for (int i = 0; i < 31; ++i) {
        last31 += u;
    }
    // 40 characters in 42 bytes: whole.
    const std::string forty = "/home/me/Gr" + o + "sse/abcdefghijklmnopqrst.syx";
    EXPECT_EQ(shortenPath(forty), forty);
    // 50 characters: the first three, "..", and the last 35, no character cut.
    EXPECT_EQ(shortenPath("/h" + o + "he/" + many + ".syx"), "/h" + o + ".." + last31 + ".syx");
}

} // namespace
} // namespace tw
