/*
 * Exercises the check and compare commands for a loaded patch or multiset, from the load flag that
 * gates them to the report they build. Each test works on its own temporary folder and on a
 * scripted user interface that records message boxes, so a refusal is judged by the recorded box
 * as well as by the return value. The comparison reads the current and the previously loaded
 * values, returns the report and writes the same lines to a text file in the Param folder.
 */
#include "tools/CheckCompare.h"

#include "model/ColourScheme.h"
#include "model/ScreenState.h"
#include "platform/Files.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

// The constructor body runs after the member initialisers, so tables already points to a
// ModelTables when doInitTables fills it. dir has to stay declared before folders, whose paths are
// built from it.
struct CheckCompareTest : ::testing::Test {
    CheckCompareTest() { doInitTables(*tables, values); }
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    std::unique_ptr<ModelTables> tables = std::make_unique<ModelTables>();
    ValueSets values;
    LoadState load;
    CheckLog log;

    // An absent file gives "<missing>" and an empty one gives "", so a test can tell "nothing was
    // written" from "an empty file was written".
    std::string read(const char* name) {
        auto b = readFileBytes(folders.program / "Param" / name);
        return b ? std::string(b->begin(), b->end()) : "<missing>";
    }
};

TEST_F(CheckCompareTest, CommandsRefuseWhatIsNotLoadedAndIgnoreOtherScreens) {
    EXPECT_FALSE(checkLoadCommand(ui, load, screenPatch));
    EXPECT_FALSE(compareLastCommand(ui, load, screenMulti));
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Check Load");
    EXPECT_EQ(boxes[0].text, "No loaded patch to check");
    EXPECT_EQ(boxes[0].helpContext, 390);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[1].title, "Compare Last");
    EXPECT_EQ(boxes[1].text, "No loaded multiset to compare");
    EXPECT_EQ(boxes[1].helpContext, 395);

    // Without this the two refusals above would still be recorded and the check for no boxes would
    // fail.
    ui.clear();
    for (int screen : {screenBankA, screenBankB, screenArp}) {
        EXPECT_FALSE(checkLoadCommand(ui, load, screen));
        EXPECT_FALSE(compareLastCommand(ui, load, screen));
    }
    EXPECT_TRUE(ui.boxes().empty());
    // The patch flag alone is enough: the command returns true although no check line was
    // recorded.
    load.loadedFlags[kindPatch] = true;
    EXPECT_TRUE(checkLoadCommand(ui, load, screenPatch));
}

TEST_F(CheckCompareTest, CheckStatementsCountEveryChangeAndListTheFirstHundred) {
    ReportView clean = showCheckResults(log, screenPatch);
    EXPECT_EQ(clean.caption, "System changes made to last loaded patch");
    EXPECT_EQ(clean.statement, "The loaded patch is OK - no system changes made");
    EXPECT_EQ(clean.scheme, schemeLoaded);
    EXPECT_FALSE(clean.showList);

    // The log keeps bare text lines without a kind, so the same log serves both views; the screen
    // passed in picks the words "patch" or "multiset".
    log.record("Start Level (31) value changed from 120 to 99");
    ReportView one = showCheckResults(log, screenMulti);
    EXPECT_EQ(one.statement, "System has made 1 change to loaded multiset");
    EXPECT_EQ(one.scheme, schemeNeutral);
    EXPECT_TRUE(one.showList);

    for (int i = 2; i <= 140; ++i) {
        log.record("line " + std::to_string(i));
    }
    ReportView many = showCheckResults(log, screenPatch);
    EXPECT_EQ(many.statement, "System has made 140 changes to loaded patch");
    ASSERT_EQ(many.lines.size(), 100u);
    EXPECT_EQ(many.lines[0], "Start Level (31) value changed from 120 to 99");
    EXPECT_EQ(many.lines[99], "line 100");
}

TEST_F(CheckCompareTest, DifferenceLinesAndTheCompareFile) {
    // Starting from equal sets makes the two rows changed below the only differences, whatever
    // defaults the tables gave.
    values.patchPrevLoaded = values.patchCurrent;
    values.patchCurrent[27] = 12;
    values.patchPrevLoaded[27] = 0;
    values.patchCurrent[31] = -5;
    values.patchPrevLoaded[31] = 10;
    // The names come from the filled tables, so the expected lines follow the tables if a
    // parameter is renamed.
    const std::string n27 = tables->patchParams[27].Name;
    const std::string n31 = tables->patchParams[31].Name;
    ReportView v = compareWithLast(*tables, values, screenPatch, "Brass 1", folders, ui);
    EXPECT_EQ(v.caption, "Compare loaded patch to last loaded");
    ASSERT_EQ(v.lines.size(), 2u);
    EXPECT_EQ(v.lines[0], "param(27) = 12  last patch 0 [" + n27 + "]");
    EXPECT_EQ(v.lines[1], "param(31) = -5  last patch 10 [" + n31 + "]");
    EXPECT_EQ(v.statement, "Currently loaded patch has 2 changes");
    // The file holds the name, an empty line, then the report's lines, with CR LF after the last
    // one too.
    EXPECT_EQ(read("Z1CmpPch.txt"), "Brass 1\r\n\r\n" + v.lines[0] + "\r\n" + v.lines[1] + "\r\n");

    values.multiPrevLoaded = values.multiCurrent;
    ReportView same = compareWithLast(*tables, values, screenMulti, "Split", folders, ui);
    EXPECT_EQ(same.statement, "Currently loaded multiset is same as last multiset loaded");
    EXPECT_EQ(same.scheme, schemeLoaded);
    EXPECT_EQ(read("Z1CmpMlt.txt"), "<missing>"); // nothing to write
    // Adding 1 to the value already there makes exactly one row differ from the copy taken above,
    // which brings out the singular "1 change".
    values.multiCurrent[20] = static_cast<std::int16_t>(values.multiCurrent[20] + 1);
    EXPECT_EQ(compareWithLast(*tables, values, screenMulti, "Split", folders, ui).statement,
              "Currently loaded multiset has 1 change");
}

TEST_F(CheckCompareTest, AFailedCompareWriteIsReported) {
    // A folder under the file's own name blocks the write without relying on permissions, and
    // creating it makes the Param folder above it as well.
    std::filesystem::create_directories(folders.program / "Param" / "Z1CmpMlt.txt");
    EXPECT_FALSE(saveCompareResults(folders, ui, screenMulti, "Split", {"x"}));
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Problem Saving Compare Data");
    EXPECT_EQ(boxes[0].text, "Please check that Z1CmpMlt.txt in Param folder is write enabled");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OK);
}

} // namespace
} // namespace tw
