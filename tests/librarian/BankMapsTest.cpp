// Bank maps, the remap table and file, and the remap of multisets.

#include "librarian/BankMaps.h"

#include "model/BankRecords.h"
#include "model/Packing.h"
#include "program/Lifecycle.h"

#include "MapsFixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::MapsFixture;
using test::name16;

// Checks the path from patch names to remapped multisets: names are saved as map text, read back
// into p.bankMapState, matched into a table by buildRemapTable, and that table goes through
// Z1rmp.dat to the multiset commands. The pure functions are tested with plain TEST, without any
// fixture. The commands run on the fixture's program state p with real files, and are judged by
// the boxes in ui, the flags in p.load and the redraws noted in screenCalls.
struct BankMapsTest : MapsFixture {};

// Quotes and commas inside a name are written as they stand, without doubling or escaping. Every
// name is padded to 16 bytes, so the records of a loaded bank have one length and can be told
// apart by position alone.
TEST_F(BankMapsTest, MapRecordsHoldTheSlotCodeAndTheSixteenNameBytes) {
    nameBank(kindBankA, "Pad", {{0, "Say \"Hi\""}, {1, "A,B\",\"C"}, {2, "Strings"}});
    ASSERT_TRUE(p.bankMaps.saveBankMap(kindBankA, mapOld));
    const std::string text = readText(programFile("oldA.txt"));
    const std::string first = "\"A000\",\"Say \"Hi\"        \"\r\n";
    const std::string second = "\"A001\",\"A,B\",\"C         \"\r\n";
    const std::string third = "\"A002\",\"Strings         \"\r\n";
    EXPECT_EQ(text.substr(0, first.size() + second.size() + third.size()), first + second + third);
    const std::string last = "\"A127\",\"Pad 127         \"\r\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    // The seven bytes besides slot code and name are four quotes, one comma, CR and LF. That makes
    // 27 bytes a record and 128 * 27 = 3456 for the map.
    EXPECT_EQ(text.size(), 128u * (4 + 16 + 7));
}

// Bank B is never named here, so it counts as not loaded, yet the save still succeeds and writes a
// line for each end of the bank.
TEST_F(BankMapsTest, ABankNotLoadedIsMappedAsNoPatch) {
    ASSERT_TRUE(p.bankMaps.saveBankMap(kindBankB, mapNew));
    const std::string text = readText(programFile("newB.txt"));
    // The placeholder has 14 characters and is not padded to 16, so this record takes 25 bytes: 6
    // for the quoted code, 1 for the comma, 16 for the quoted text and 2 for CR LF.
    EXPECT_EQ(text.substr(0, 25), "\"B000\",\"No patch (000)\"\r\n");
    EXPECT_NE(text.find("\"B127\",\"No patch (127)\"\r\n"), std::string::npos);
}

TEST_F(BankMapsTest, NamesComeBackByPositionWithQuotesCommasAndBlanks) {
    // These names hold the very characters that divide the fields, among them the sequence quote,
    // comma, quote. A reader that searched for separators would cut them short, so the names come
    // back whole only when the reader goes by position.
    const std::map<int, std::string> odd{
        {0, "Say \"Hi\""}, {5, "A,B\",\"C"}, {9, "   lead    "}, {127, "\"\"\"\"\"\"\"\""}};
    nameBank(kindBankA, "A", odd);
    nameBank(kindBankB, "B", {{3, "x\",\"y"}});
    ASSERT_TRUE(p.bankMaps.saveBankMap(kindBankA, mapNew));
    ASSERT_TRUE(p.bankMaps.saveBankMap(kindBankB, mapNew));
    p.bankMaps.loadNewBankMaps();
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
    for (const auto& [slot, name] : odd) {
        EXPECT_EQ(p.bankMapState.newBankNames[static_cast<std::size_t>(slot)], name16(name));
    }
    // Both banks share one array of 256 names, with bank B starting at 128, so its patch 3 is
    // found at 131.
    EXPECT_EQ(p.bankMapState.newBankNames[128 + 3], name16("x\",\"y"));
    EXPECT_EQ(p.bankMapState.newBankNames[128 + 4], name16("B 4"));
    EXPECT_TRUE(ui.boxes().empty());
}

// Names come from files and may hold any byte. Slot s holds byte s among
// quotes, commas and CR LF; a map written from them reads back whole, each
// control character a blank.
TEST_F(BankMapsTest, EveryByteOfANameComesBackFromTheMap) {
    // Builds exactly 16 characters, so no padding is added and the last quote stands right before
    // the closing one. The tested byte appears at both ends of the inner quoted part and four
    // times in a row near the end.
    auto nameWith = [](int byte) {
        const char b = static_cast<char>(byte);
        return std::string{b, '"', '\r', '\n', '"', ',', '"', b, '"', '\r', '\n', b, b, b, b, '"'};
    };
    for (const int bank : {kindBankA, kindBankB}) {
        std::map<int, std::string> names;
        for (int n = 0; n < patchesPerBank; ++n) {
            // Bank A takes bytes 0 to 127 and bank B 128 to 255, so in the joined array the slot
            // number equals the byte its name was built from.
            names[n] = nameWith(bank == kindBankB ? n + 128 : n);
        }
        nameBank(bank, "", names);
        ASSERT_TRUE(p.bankMaps.saveBankMap(bank, mapOld));
        EXPECT_EQ(p.bankMaps.openBankMap(bank, mapOld), BankMaps::MapRead::read);
    }
    EXPECT_TRUE(ui.boxes().empty());
    for (int s = 0; s < 256; ++s) {
        std::string expected = nameWith(s);
        for (char& c : expected) {
            // The cast matters where char is signed: a byte such as 0xE9 would be negative,
            // compare below 0x20 and be wrongly expected as a blank. Bytes from 0x80 up must come
            // back unchanged.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                c = ' ';
            }
        }
        EXPECT_EQ(p.bankMapState.oldBankNames[static_cast<std::size_t>(s)], expected)
            << "byte " << s;
    }
}

// A map is taken whole or not at all. Each case spoils one property of a good map, namely its
// record count, line ends, quotes, fields or length, and the 27 used for cutting is the size of
// one record.
TEST_F(BankMapsTest, ADamagedMapTakesNoneOfItsNames) {
    const std::string good = mapText('A', "New");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"127 records", good.substr(0, good.size() - 27)},
        {"129 records", good + "\"A128\",\"Extra           \"\r\n"},
        {"LF line ends",
         [&] {
             std::string t = good;
             // After the CR is erased, the position points at the LF that followed it, so the next
             // search goes on from there and finds the next pair.
             for (std::size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", at))
                 t.erase(at, 1);
             return t;
         }()},
        {"no closing quote", good.substr(0, good.size() - 3) + "\r\n"},
        {"one field", "\"A000\"\r\n" + good.substr(27)},
        {"text after the records", good + "x"},
    };
    for (const auto& c : cases) {
        ui.clear();
        // Names and flag are preset so that a partial load would show. With 127 good records, a
        // reader that stored names as it went would have overwritten entries 0 to 126 before
        // noticing that the last one is missing.
        p.bankMapState.newBankNames.fill("before");
        p.bankMapState.newBankNamesKnown = true;
        writeText(programFile("newA.txt"), c.text);
        EXPECT_EQ(p.bankMaps.openBankMap(kindBankA, mapNew), BankMaps::MapRead::damaged) << c.what;
        EXPECT_EQ(p.bankMapState.newBankNames[0], "before") << c.what;
        EXPECT_EQ(p.bankMapState.newBankNames[126], "before") << c.what;
        // A damaged map also withdraws names that were known before, so no later step can take the
        // old array for a fresh one.
        EXPECT_FALSE(p.bankMapState.newBankNamesKnown) << c.what;
        ASSERT_EQ(ui.boxes().size(), 1u) << c.what;
        EXPECT_EQ(ui.boxes()[0].title, "Open Bank Map");
        EXPECT_EQ(ui.boxes()[0].text, "Problem reading file");
        EXPECT_EQ(ui.boxes()[0].helpContext, 250);
    }
}

// Walks the flag through its states: no file, bank A alone, both banks, then bank B damaged. The
// flag is worked out anew at each load, so it falls back to false after having been true.
TEST_F(BankMapsTest, NewNamesAreKnownOnlyWhenBothNewMapsRead) {
    p.bankMaps.loadNewBankMaps();
    EXPECT_FALSE(p.bankMapState.newBankNamesKnown);
    writeText(programFile("newA.txt"), mapText('A', "NA"));
    p.bankMaps.loadNewBankMaps();
    EXPECT_FALSE(p.bankMapState.newBankNamesKnown);
    writeText(programFile("newB.txt"), mapText('B', "NB"));
    p.bankMaps.loadNewBankMaps();
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
    EXPECT_EQ(p.bankMapState.newBankNames[130], name16("NB 2"));
    writeText(programFile("newB.txt"), "damaged");
    p.bankMaps.loadNewBankMaps();
    EXPECT_FALSE(p.bankMapState.newBankNamesKnown);
}

// The table is indexed by old slot and gives the new slot, or -1 when no new name matches. The
// filler names differ between the two arrays, so a match can come only from the entries changed
// below.
TEST(BuildRemapTable, LowestNewSlotOfTheNameWinsLetterCaseIgnored) {
    BankSlotNames oldNames;
    BankSlotNames newNames;
    for (std::size_t s = 0; s < 256; ++s) {
        oldNames[s] = name16("old " + std::to_string(s));
        newNames[s] = name16("new " + std::to_string(s));
    }
    // Two new slots carry the same name. Old slots 3 and 200 must both go to 10, the lower one,
    // which also shows that several old slots may share one target.
    newNames[10] = name16("Strings");
    newNames[40] = name16("Strings");
    oldNames[3] = name16("strings");
    oldNames[200] = name16("STRINGS");
    oldNames[7] = name16("new 150");
    oldNames[8] = name16("NEW 151");
    newNames[20] = "Strings"; // no trailing blanks: another name
    const RemapTable table = buildRemapTable(oldNames, newNames);
    EXPECT_EQ(table[3], 10);
    EXPECT_EQ(table[200], 10);
    EXPECT_EQ(table[7], 150);
    EXPECT_EQ(table[8], 151);
    EXPECT_EQ(table[0], -1);
    EXPECT_EQ(table[255], -1);
}

// A multiset refers to its patches in bytes 17, 33, 49, 65, 81 and 97, that is 17 + 16 * t for t
// from 0 to 5. Comparing whole images proves that no other byte is touched.
TEST(RemapMultisetImage, OnlyTheSixReferenceBytesChange) {
    RemapTable table;
    for (int s = 0; s < 256; ++s) {
        table[static_cast<std::size_t>(s)] = 255 - s;
    }
    // An entry of -1 cannot be stored in a byte as a slot, so a reference whose patch has no new
    // place is set to 0. Byte 17 holds 5 and takes this way.
    table[5] = -1;
    MultiImage image;
    for (std::size_t b = 0; b < image.size(); ++b) {
        image[b] = static_cast<std::uint8_t>(b);
    }
    image[17] = 5;   // maps nowhere: bank A patch 0
    image[33] = 200; // to 55
    MultiImage expected = image;
    expected[17] = 0;
    expected[33] = 55;
    expected[49] = static_cast<std::uint8_t>(255 - 49);
    expected[65] = static_cast<std::uint8_t>(255 - 65);
    expected[81] = static_cast<std::uint8_t>(255 - 81);
    expected[97] = static_cast<std::uint8_t>(255 - 97);
    remapMultisetImage(image, table);
    EXPECT_EQ(image, expected);
}

TEST(RemapFile, TwoHundredFiftySixDecimalLines) {
    RemapTable table;
    table.fill(-1);
    table[0] = 37;
    table[255] = 200;
    const std::string text = formatRemapFile(table);
    EXPECT_EQ(text.substr(0, 8), "37\r\n-1\r\n");
    EXPECT_EQ(text.substr(text.size() - 5), "200\r\n");
    EXPECT_EQ(text.size(), 4u + 254u * 4u + 5u);
    EXPECT_EQ(parseRemapFile(text), table);
}

// Even entries are their own number and odd ones -1, so the last line, entry 255, is -1 and can be
// cut off or replaced through rfind. The valid range is -1 to 255, and blanks around a number are
// accepted.
TEST(RemapFile, EveryEntryIsCheckedBeforeAnyIsTaken) {
    std::string good;
    for (int i = 0; i < 256; ++i) {
        good += std::to_string(i % 2 ? -1 : i) + "\r\n";
    }
    EXPECT_TRUE(parseRemapFile(good));
    EXPECT_TRUE(parseRemapFile(" 12 \r\n" + good.substr(good.find('\n') + 1)));
    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"255 lines", good.substr(0, good.rfind("-1\r\n"))},
        {"not a number", "abc\r\n" + good.substr(good.find('\n') + 1)},
        {"above 255", good.substr(0, good.rfind("-1\r\n")) + "256\r\n"},
        {"below -1", "-2\r\n" + good.substr(good.find('\n') + 1)},
        {"text after the number", "12x\r\n" + good.substr(good.find('\n') + 1)},
        {"empty line", "\r\n" + good.substr(good.find('\n') + 1)},
        {"empty", ""},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(parseRemapFile(c.text)) << c.what;
    }
}

TEST_F(BankMapsTest, ADamagedRemapFileRemapsNothing) {
    nameBank(kindBankA, "A");
    p.load.loadedFlags[kindMultiset] = true;
    // The table is preset to 7 and the file begins with 200 valid lines of 3. If entries were
    // stored while parsing, entry 0 would be 3 by the time the bad line is met.
    p.bankMapState.remapTable.fill(7);
    const MultiValues before = p.values.multiCurrent;
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "3\r\n";
    }
    writeText(programFile("Z1rmp.dat"), text + "x\r\n");
    p.bankMaps.mnuRemapMultisetClick();
    ASSERT_EQ(ui.boxTexts(),
              std::vector<std::string>{"Loading Remap: Problem reading file Z1rmp.dat"});
    EXPECT_EQ(ui.boxes()[0].helpContext, 250);
    EXPECT_EQ(p.bankMapState.remapTable[0], 7);
    EXPECT_EQ(p.values.multiCurrent, before);
    EXPECT_TRUE(screenCalls.empty());
}

TEST_F(BankMapsTest, RemapMultiBankRewritesEveryMultisetAndSaysCompleted) {
    RemapTable table;
    for (int s = 0; s < 256; ++s) {
        // Shifts every slot up by one, with 255 wrapping to 0, so a reference that was skipped or
        // remapped twice gives a wrong number.
        table[static_cast<std::size_t>(s)] = (s + 1) % 256;
    }
    writeText(programFile("Z1rmp.dat"), formatRemapFile(table));
    p.load.loadedFlags[kindMultiBankA] = true;
    p.load.savedFlags[kindMultiBankA] = true;
    for (int n = 0; n < multisPerBank; ++n) {
        MultiImage m{};
        for (int t = 0; t < 6; ++t) {
            m[static_cast<std::size_t>(17 + 16 * t)] = static_cast<std::uint8_t>(n * 6 + t);
        }
        // Byte 18 lies next to the first reference and must survive the rewrite.
        m[18] = 99;
        setBankMulti(p.buffers, p.load, kindMultiBankA, n, m);
    }
    // Cleared after the bank has been filled, so that the flag found set at the end comes from the
    // command itself.
    p.load.changedFlags[kindMultiBankA] = false;
    // Item 1 selects multi bank A and item 2 bank B, while 0 is the single multiset, for which the
    // bank command refuses.
    p.screen.multiScreenItem = 1;
    p.bankMaps.mnuRemapMultiBankClick();
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Remap Multi Bank A: Completed"});
    EXPECT_EQ(ui.boxes()[0].helpContext, 255);
    for (int n = 0; n < multisPerBank; ++n) {
        const MultiImage m = *getBankMulti(p.buffers, kindMultiBankA, n);
        for (int t = 0; t < 6; ++t) {
            EXPECT_EQ(m[static_cast<std::size_t>(17 + 16 * t)], n * 6 + t + 1);
        }
        EXPECT_EQ(m[18], 99);
    }
    EXPECT_TRUE(p.load.changedFlags[kindMultiBankA]);
    EXPECT_FALSE(p.load.savedFlags[kindMultiBankA]);
}

TEST_F(BankMapsTest, RemapMultisetDecodesTheRemappedImageIntoTheEditor) {
    RemapTable table;
    for (int s = 0; s < 256; ++s) {
        table[static_cast<std::size_t>(s)] = (s + 3) % 256;
    }
    writeText(programFile("Z1rmp.dat"), formatRemapFile(table));
    MultiImage before{};
    // The editor holds decoded values, so they are encoded first to get the image the command has
    // to start from.
    MULTItoDATA(p.tables, p.values.multiCurrent, before);
    p.load.loadedFlags[kindMultiset] = true;
    p.load.savedFlags[kindMultiset] = true;
    p.bankMaps.mnuRemapMultisetClick();
    EXPECT_TRUE(ui.boxes().empty());
    MultiImage expected = before;
    for (int t = 0; t < 6; ++t) {
        const auto b = static_cast<std::size_t>(17 + 16 * t);
        expected[b] = static_cast<std::uint8_t>((before[b] + 3) % 256);
    }
    EXPECT_EQ(p.buffers.multiData, expected);
    // Encoding the editor's values once more shows that the remap reached them as well as the
    // buffer. Without the decoding step the old reference would come back here.
    MultiImage decoded{};
    MULTItoDATA(p.tables, p.values.multiCurrent, decoded);
    EXPECT_EQ(decoded[17], expected[17]);
    EXPECT_FALSE(p.load.savedFlags[kindMultiset]);
    EXPECT_EQ(screenCalls, std::vector<std::string>{"screen 4"});
}

// The cases also fix the order of the checks: with neither a remap file nor a loaded multiset, the
// missing remap is what gets reported. A refused command shows exactly one box and leaves no map
// file behind.
TEST_F(BankMapsTest, CommandsRefuseWithTheirBoxes) {
    struct Case {
        const char* what;
        int screen;
        int multiItem;
        bool remapFile;
        void (BankMaps::*command)();
        std::string box;
        int help;
    };
    const Case cases[] = {
        {"old off the banks", screenPatch, 0, false, &BankMaps::mnuMapOldClick,
         "Map Bank As Old: Please select bank A or B", 215},
        {"new off the banks", screenMulti, 0, false, &BankMaps::mnuMapNewClick,
         "Map Bank As New: Please select bank A or B", 215},
        {"old A", screenBankA, 0, false, &BankMaps::mnuMapOldClick,
         "Map Bank A As Old (oldA): No Bank A loaded", 215},
        {"new B", screenBankB, 0, false, &BankMaps::mnuMapNewClick,
         "Map Bank B As New (newB): No Bank B loaded", 215},
        {"multiset no remap", screenMulti, 0, false, &BankMaps::mnuRemapMultisetClick,
         "Remap Multiset: You need to create remap first (Bank menu)", 250},
        {"multiset not loaded", screenMulti, 0, true, &BankMaps::mnuRemapMultisetClick,
         "Remap Multiset: No multiset loaded", 250},
        {"multi bank no remap", screenMulti, 1, false, &BankMaps::mnuRemapMultiBankClick,
         "Remap Multi Bank: You need to create remap first (Bank menu)", 255},
        {"single multiset shown", screenMulti, 0, true, &BankMaps::mnuRemapMultiBankClick,
         "Remap Multi Bank: No multi bank selected", 255},
        {"multi bank B not loaded", screenMulti, 2, true, &BankMaps::mnuRemapMultiBankClick,
         "Remap Multi Bank B: Multi bank B is not loaded", 255},
    };
    for (const Case& c : cases) {
        ui.clear();
        // Removes the remap file an earlier case may have written, so each case sees only what its
        // own row asks for.
        std::filesystem::remove(programFile("Z1rmp.dat"));
        if (c.remapFile) {
            writeText(programFile("Z1rmp.dat"), formatRemapFile(RemapTable{}));
        }
        p.screen.currentScreen = c.screen;
        p.screen.multiScreenItem = c.multiItem;
        p.load.loadedFlags[kindMultiset] = false;
        (p.bankMaps.*c.command)();
        EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{c.box}) << c.what;
        EXPECT_EQ(ui.boxes().at(0).helpContext, c.help) << c.what;
        for (const char* map : {"oldA.txt", "oldB.txt", "newA.txt", "newB.txt"}) {
            EXPECT_FALSE(fileExists(programFile(map))) << c.what;
        }
    }
}

TEST_F(BankMapsTest, MapNewWritesTheMapAndLoadsTheNewNames) {
    nameBank(kindBankA, "NA");
    // Bank B is not loaded, so its half of the new names has to come from this file. The command
    // writes newA.txt and then loads both maps, which is what makes the names known.
    writeText(programFile("newB.txt"), mapText('B', "NB"));
    p.screen.currentScreen = screenBankA;
    p.bankMaps.mnuMapNewClick();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
    EXPECT_EQ(p.bankMapState.newBankNames[4], name16("NA 4"));
}

TEST_F(BankMapsTest, AFailedMapWriteSaysSoAndKeepsTheOldFile) {
    nameBank(kindBankA, "A");
    // A directory under the file's name makes the write fail for any user, including root, whom a
    // permission bit would not stop.
    std::filesystem::create_directory(programFile("oldA.txt"));
    EXPECT_FALSE(p.bankMaps.saveBankMap(kindBankA, mapOld));
    EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Save Bank Map: Problem writing to file"});
    EXPECT_EQ(ui.boxes()[0].helpContext, 220);
    EXPECT_TRUE(std::filesystem::is_directory(programFile("oldA.txt")));
}

TEST_F(BankMapsTest, TheRemapFileIsWrittenOverAReadOnlyOne) {
    writeText(programFile("Z1rmp.dat"), "old");
    // Without write permission an ordinary user cannot open the file for writing, so the save must
    // get past that and still report success.
    std::filesystem::permissions(programFile("Z1rmp.dat"), std::filesystem::perms::owner_read);
    p.bankMapState.remapTable.fill(-1);
    EXPECT_TRUE(p.bankMaps.saveRemapFile());
    EXPECT_EQ(parseRemapFile(readText(programFile("Z1rmp.dat"))), p.bankMapState.remapTable);
}

TEST_F(BankMapsTest, StartUpSetsTheRemapPathAndReadsTheNewMaps) {
    writeText(programFile("newA.txt"), mapText('A', "NA"));
    writeText(programFile("newB.txt"), mapText('B', "NB"));
    // Emptied first, so the path checked below can only have been set by initMainState.
    p.bankMapState.remapFilePath.clear();
    initMainState(p);
    EXPECT_EQ(p.bankMapState.remapFilePath, programFile("Z1rmp.dat"));
    p.startupServices.onLoadNewBankMaps();
    EXPECT_TRUE(p.bankMapState.newBankNamesKnown);
    EXPECT_EQ(p.bankMapState.newBankNames[129], name16("NB 1"));
}

} // namespace
} // namespace tw
