/*
 * Covers how the lines of a check log reach a text file named after the kind of data, and how the
 * help commands reach the user interface. The first tests record lines, save them and read the
 * file back from a temporary Param folder. The help tests need no files: they look at the events
 * that the scripted user interface recorded.
 */
#include "tools/CheckResults.h"

#include "model/Kinds.h"
#include "platform/Files.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// files is built from folders, log and ui and so must stay declared after them. It is built before
// a test records a line, yet those lines are expected in the file, so it has to work on this log
// and not on a copy taken at construction.
struct CheckResultsTest : ::testing::Test {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    CheckLog log;
    CheckResultsFiles files{folders, log, ui};

    // The path is built as program folder, Param, name, the same place where the failure test
    // below puts its obstacle.
    std::string read(const std::string& name) {
        auto b = readFileBytes(folders.program / "Param" / name);
        return b ? std::string(b->begin(), b->end()) : "<missing>";
    }
};

TEST_F(CheckResultsTest, WritesTheNameAnEmptyLineAndTheKeptLines) {
    log.record("Start Level (31) value changed from 120 to 99");
    log.record("MIDI byte 12 hiBits present (ignored)");
    files.saveCheckResults(kindPatch, "Brass 1");
    EXPECT_EQ(read("Z1ChkPch.txt"), "Brass 1\r\n\r\nStart Level (31) value changed from 120 to "
                                    "99\r\nMIDI byte 12 hiBits present (ignored)\r\n");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CheckResultsTest, KeepsAtMostAHundredLinesAndNothingForAnEmptyLog) {
    // Saving an empty log must not leave a file with just the name in it, so the first read
    // expects no file.
    files.saveCheckResults(kindMultiset, "Multi");
    EXPECT_EQ(read("Z1ChkMlt.txt"), "<missing>");
    for (int i = 1; i <= 150; ++i) {
        log.record("line " + std::to_string(i));
    }
    files.saveCheckResults(kindMultiset, "Multi");
    std::string text = read("Z1ChkMlt.txt");
    EXPECT_NE(text.find("line 100\r\n"), std::string::npos);
    EXPECT_EQ(text.find("line 101"), std::string::npos);
    files.saveCheckResults(kindBankA, "x"); // banks have no check file
    EXPECT_EQ(CheckResultsFiles::checkFileName(kindBankA), "");
}

TEST_F(CheckResultsTest, AFailedWriteIsReportedWithTheFileName) {
    // One line is needed here: an empty log writes nothing, so the write could not fail.
    log.record("x");
    // A folder where the file should be makes the write fail.
    std::filesystem::create_directories(folders.program / "Param" / "Z1ChkArp.txt");
    files.saveCheckResults(kindArpPattern, "Pattern");
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Problem saving check results");
    EXPECT_EQ(boxes[0].text, "Please check Z1ChkArp.txt in Param folder is write enabled");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes[0].helpContext, 0);
}

} // namespace
} // namespace tw

#include "tools/Help.h"

namespace tw {
namespace {

// The context number has to arrive unchanged in a single Help event.
TEST(Help, ShowsTheTopicOfTheContext) {
    test::ScriptedUi ui;
    doHelpShowThis(ui, 101);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].kind, test::UiEvent::Help);
    EXPECT_EQ(ui.events[0].helpContext, 101);
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST(Help, TopicsAndTheWebPage) {
    test::ScriptedUi ui;
    // Folders takes program, data, music and documents in that order; the help page is expected
    // under the second, the data folder. Nothing is read from these paths, so they need not exist.
    Folders folders{"/p", "/usr/share/tonewright", "/m", "/d"};
    showHelpTopics(ui, 2);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].kind, test::UiEvent::HelpTopics);
    EXPECT_EQ(ui.events[0].helpContext, 2);

    // The size checks expect a single event, so the topics event has to go first.
    ui.clear();
    showWebHelp(ui, folders);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].kind, test::UiEvent::WebPage);
    EXPECT_EQ(ui.events[0].text, "/usr/share/tonewright/faq.html");

    ui.clear();
    // The scripted failure text comes back as the title of the box, while the text of the box is
    // fixed.
    ui.webPageFailure = "No web browser could open the help page";
    showWebHelp(ui, folders);
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error accessing help page");
    EXPECT_EQ(boxes[0].title, "No web browser could open the help page");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
}

} // namespace
} // namespace tw
