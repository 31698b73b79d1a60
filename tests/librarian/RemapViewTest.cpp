// The remap view: what it reads, the four listings and their lines.

#include "librarian/RemapView.h"

#include "MapsFixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::MapsFixture;
using test::name16;

// Writes small remap and bank map files, loads the remap view from them and compares its printed
// listings line by line. The fixture gives each test four readable maps and a remap that sends old
// slot 3 to new slot 138 and leaves the other slots without a target. Slots run from 0 to 255
// across both banks, so B010 is 128 + 10 = 138. A test that needs other input changes the files on
// disk before it loads. Failed loads are judged by the message box and by the new bank names left
// in the program state.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // After the loop, at stands just past the last CR LF, so an unfinished last line fails the
    // check below: "a\r\nb" stops at 3 while the size is 4. Empty text gives no lines and passes.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         at = end + 2, end = text.find("\r\n", at)) {
        lines.push_back(text.substr(at, end - at));
    }
    EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
    return lines;
}

struct RemapViewTest : MapsFixture {
    // Kept after the constructor so that a test can compare it with the table the loader stored,
    // or write the remap file again after damaging it.
    RemapTable table;

    RemapViewTest() {
        table.fill(-1);
        // Old A003 "Lead" now stands in B010.
        table[3] = 138;
        writeMaps();
        writeText(programFile("Z1rmp.dat"), formatRemapFile(table));
    }

    void writeMaps() {
        std::string oldA = mapText('A', "X");
        const std::string lead = "\"A003\",\"" + name16("Lead") + "\"\r\n";
        // A record is 8 + 16 + 3 = 27 characters, so the fourth one starts at 81. The replacement
        // has the same length, which keeps the later records in place.
        oldA.replace(3 * lead.size(), lead.size(), lead);
        writeText(programFile("oldA.txt"), oldA);
        writeText(programFile("oldB.txt"), mapText('B', "Y"));
        writeText(programFile("newA.txt"), mapText('A', "N"));
        std::string newB = mapText('B', "M");
        const std::string moved = "\"B010\",\"" + name16("Lead") + "\"\r\n";
        newB.replace(10 * moved.size(), moved.size(), moved);
        writeText(programFile("newB.txt"), newB);
    }

    // Works on the program's own map state, so a test can see what a load changed there even when
    // it returned nothing.
    std::optional<RemapViewData> load() { return loadRemapView(p.bankMaps, p.bankMapState, ui); }
};

TEST_F(RemapViewTest, OldSideShowsWherePatchesWent) {
    const auto data = load();
    ASSERT_TRUE(data);
    const auto lines = linesOf(showRemapTable(*data, sortByOldNumber));
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[3], "A003\t" + name16("Lead") + "\tB010");
    EXPECT_EQ(lines[0], "A000\t" + name16("X 0") + "\t----\t[not present]");
    EXPECT_EQ(lines[255], "B127\t" + name16("Y 127") + "\t----\t[not present]");
    EXPECT_EQ(p.bankMapState.remapTable, table);
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
}

TEST_F(RemapViewTest, NewSideShowsWherePatchesCameFrom) {
    const auto data = load();
    ASSERT_TRUE(data);
    const auto lines = linesOf(showRemapTable(*data, sortByNewNumber));
    // The new side is indexed by new slot. The old number comes from the inverse of the remap, and
    // the old name column is left blank because the patch's name stands in the new column.
    EXPECT_EQ(lines[138], "A003\t" + std::string(16, ' ') + "\tB010\t" + name16("Lead"));
    EXPECT_EQ(lines[0], "----\t[not present]   \tA000\t" + name16("N 0"));
}

TEST_F(RemapViewTest, NamesSortByCharacterCodesAndNumbersGoBackToSlotOrder) {
    std::string oldA = mapText('A', "X");
    const std::size_t record = 27;
    oldA.replace(0, record, "\"A000\",\"" + name16("apple") + "\"\r\n");
    oldA.replace(record, record, "\"A001\",\"" + name16("Zebra") + "\"\r\n");
    oldA.replace(2 * record, record, "\"A002\",\"" + name16("apple") + "\"\r\n");
    writeText(programFile("oldA.txt"), oldA);
    const auto data = load();
    ASSERT_TRUE(data);
    const auto byName = linesOf(showRemapTable(*data, sortByOldName));
    // Upper case before lower case; equal names in slot order.
    const auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < byName.size(); ++i) {
            if (byName[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_EQ(at("A001"), 253); // "Zebra" after "Y ..." and "X ..."
    EXPECT_EQ(at("A000"), 254);
    EXPECT_EQ(at("A002"), 255);
    EXPECT_EQ(byName[0].substr(0, 4), "A010"); // "X 10": the blank after "X 1" sorts first
    const auto bySlot = linesOf(showRemapTable(*data, sortByOldNumber));
    EXPECT_EQ(bySlot[1].substr(0, 4), "A001");
    const auto byNewName = linesOf(showRemapTable(*data, sortByNewName));
    // "Lead" comes before the other new names, which start with M or N.
    EXPECT_EQ(byNewName[0], "A003\t" + std::string(16, ' ') + "\tB010\t" + name16("Lead"));
}

TEST(InverseRemap, TheHighestOldSlotWins) {
    RemapTable table;
    table.fill(-1);
    table[5] = 20;
    table[9] = 20;
    table[200] = 0;
    const auto inverse = inverseRemapOf(table);
    // Old slots 5 and 9 both claim new slot 20, and the later one is kept. A new slot that no old
    // slot claims stays -1.
    EXPECT_EQ(inverse[20], 9);
    EXPECT_EQ(inverse[0], 200);
    EXPECT_EQ(inverse[1], -1);
}

TEST_F(RemapViewTest, WhatIsMissingOrDamagedIsSaidAndTheViewStaysClosed) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string box;
    };
    const Case cases[] = {
        {"no remap", [&] { std::filesystem::remove(programFile("Z1rmp.dat")); },
         "Show Remap: No remap created. Could not find file Z1rmp.dat"},
        {"damaged remap", [&] { writeText(programFile("Z1rmp.dat"), "1\r\n2\r\n"); },
         "Show Remap: Problem reading remap file Z1rmp.dat"},
        {"no new B map", [&] { std::filesystem::remove(programFile("newB.txt")); },
         "Show Remap: Missing remap text files"},
        {"damaged old map", [&] { writeText(programFile("oldB.txt"), "\"B000\""); },
         "Open Bank Map: Problem reading file"},
        // The missing map is what the view says; the damaged one adds no box.
        {"no old A map and a damaged new A map",
         [&] {
             std::filesystem::remove(programFile("oldA.txt"));
             writeText(programFile("newA.txt"), "x");
         },
         "Show Remap: Missing remap text files"},
    };
    for (const Case& c : cases) {
        // Each case starts from whole files and an empty box list, so damage from the case before
        // can't decide the result.
        ui.clear();
        writeMaps();
        writeText(programFile("Z1rmp.dat"), formatRemapFile(table));
        c.damage();
        EXPECT_FALSE(load()) << c.what;
        EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{c.box}) << c.what;
        EXPECT_EQ(ui.boxes().at(0).helpContext, 221) << c.what;
        EXPECT_EQ(ui.boxes().at(0).icon, MsgIcon::Exclamation) << c.what;
    }
}

TEST_F(RemapViewTest, AMissingOldMapKeepsTheNewNamesKnown) {
    std::filesystem::remove(programFile("oldA.txt"));
    // Set to the opposite of the expected value, so the check shows that the failed load itself
    // read the new maps and marked the names as known.
    p.bankMapState.newBankNamesKnown = false;
    EXPECT_FALSE(load());
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
    EXPECT_EQ(p.bankMapState.newBankNames[138], name16("Lead"));
}

TEST_F(RemapViewTest, ADamagedNewMapMakesTheNewNamesUnknown) {
    for (const bool oldMapMissing : {false, true}) {
        writeMaps();
        writeText(programFile("newA.txt"), "x");
        if (oldMapMissing) {
            std::filesystem::remove(programFile("oldB.txt"));
        }
        // The flag starts out true, so it must be cleared by the load, whether or not an old map
        // is missing as well.
        p.bankMapState.newBankNamesKnown = true;
        EXPECT_FALSE(load());
        EXPECT_FALSE(p.bankMapState.newBankNamesKnown) << oldMapMissing;
    }
}

} // namespace
} // namespace tw
