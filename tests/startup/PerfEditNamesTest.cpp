/*
 * Checks the lookup of names in a file of fixed-length records: how the file is opened or restored
 * from its template, and what a record number gives when there is no such record. Small files
 * written by the tests cover opening, short files and failures. The last two tests open the
 * shipped template and compare its names with the numbering by group and type, and with the
 * section table of the model. A file has to be opened before its names can be looked up, and a
 * failed open leaves the names empty rather than raising errors at each lookup.
 */
#include "startup/PerfEditNames.h"
#include "model/Tables.h"
#include "model/ValueSets.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

using test::StartupFixture;

// Fills a name with spaces to the length of one record. The text must not be longer than a record,
// because the fill count is an unsigned difference.
std::string padded(const std::string& text) {
    return text + std::string(perfEditRecordLength - text.size(), ' ');
}

struct PerfEditNamesTest : StartupFixture {
    PerfEditNames names;
};

TEST_F(PerfEditNamesTest, MissingFileIsRestoredFromItsTemplateAndReadByRecord) {
    writeText(folders.data / "Z1pe.bkp", padded("First") + padded("Second"));
    // Goes through the free function; the other tests call the open method directly.
    ASSERT_TRUE(openPerfEditNames(names, folders, ui));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(names.isOpen());
    EXPECT_TRUE(fileExists(folders.programFile("Z1pe.dat")));
    EXPECT_EQ(names.record(1), padded("First"));
    EXPECT_EQ(names.record(2), padded("Second"));
    // Past the end of a short file: an empty name, never an error.
    EXPECT_EQ(names.record(3), "");
    EXPECT_EQ(names.record(952), "");
    // Records count from 1, so 0 is out of range and gives an empty name like a number past the
    // end.
    EXPECT_EQ(names.record(0), "");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(PerfEditNamesTest, AnExistingFileIsUsedAsItIs) {
    writeText(folders.data / "Z1pe.bkp", padded("Template"));
    // One whole record and five characters of a second, with a template beside it that must not be
    // copied over the file.
    writeText(folders.programFile("Z1pe.dat"), padded("Own") + "short");
    ASSERT_TRUE(names.open(folders, ui));
    EXPECT_EQ(names.record(1), padded("Own"));
    // A trailing part record is not a record.
    EXPECT_EQ(names.record(2), "");
}

TEST_F(PerfEditNamesTest, MissingFileAndTemplateIsReportedAndEveryNameIsEmpty) {
    // The temporary folder is new for each test, so neither the file nor its template is there.
    EXPECT_FALSE(names.open(folders, ui));
    ASSERT_EQ(ui.boxes().size(), 1u);
    const auto box = ui.boxes()[0];
    EXPECT_EQ(box.title, "Problem reading user settings");
    EXPECT_EQ(box.text, "Please check that Z1pe.dat is in Tonewright directory");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_FALSE(names.isOpen());
    EXPECT_EQ(names.record(1), "");
}

TEST_F(PerfEditNamesTest, AnExistingFileThatCannotBeReadIsReported) {
    // A file every read of which fails with an I/O error, also for root.
    const std::filesystem::path unreadable = "/proc/self/mem";
    if (!fileExists(unreadable)) {
        GTEST_SKIP() << "no file here that exists and cannot be read";
    }
    // With a template at hand, the warning shows that restoring is for missing files only: a file
    // that exists but can't be read is reported, not replaced.
    writeText(folders.data / "Z1pe.bkp", padded("Template"));
    std::filesystem::create_directories(folders.program);
    // The link makes the file exist under its usual name while reads go to the unreadable target.
    std::filesystem::create_symlink(unreadable, folders.programFile("Z1pe.dat"));
    EXPECT_FALSE(names.open(folders, ui));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Problem reading user settings");
    EXPECT_EQ(ui.boxes()[0].text, "Please check that Z1pe.dat is in Tonewright directory");
    EXPECT_FALSE(names.isOpen());
    EXPECT_EQ(names.record(1), "");
}

TEST_F(PerfEditNamesTest, ShippedTemplateNamesEveryDestinationByGroupAndType) {
    Folders shipped = folders;
    // Only the data folder is changed, so the restored copy still goes into the temporary program
    // folder.
    shipped.data = shippedDataFolder();
    ASSERT_TRUE(names.open(shipped, ui));
    // The file is nothing but records, with no header or line ends, which is what lets a record
    // number give its position.
    EXPECT_EQ(fileLength(shipped.data / "Z1pe.bkp"),
              static_cast<std::int64_t>(perfEditRecordCount * perfEditRecordLength));
    // 157 common destinations, then 21 per OSC1 model (13), 21 per OSC2 model
    // (9), 12 per FX1 type (15), 12 per FX2 type (11), 7 per master effect (3).
    EXPECT_EQ(157 + 21 * 13 + 21 * 9 + 12 * 15 + 12 * 11 + 7 * 3, perfEditRecordCount);
    // First and last records around the group borders. OSC1 starts after the 157 common ones at
    // 158 and has 13 * 21 = 273 records, so it ends at 430 and OSC2 starts at 431.
    const std::pair<int, std::string> cases[] = {
        {1, "Common: destination 1"},
        {157, "Common: destination 157"},
        {158, "OSC1 Standard OSC: destination 1"},
        {178, "OSC1 Standard OSC: destination 21"},
        {179, "OSC1 Comb Filter OSC: destination 1"},
        {430, "OSC1 Bowed String Model: destination 21"},
        {431, "OSC2 Standard OSC: destination 1"},
        {619, "OSC2 E. Piano Model: destination 21"},
        {620, "FX1 Over Drive: destination 1"},
        {799, "FX1 Rotary Speaker: destination 12"},
        {800, "FX2 Over Drive: destination 1"},
        {931, "FX2 Delay: destination 12"},
        {932, "Master FX Stereo Delay: destination 1"},
        {952, "Master FX Reverb-Room: destination 7"},
    };
    for (const auto& [record, name] : cases) {
        EXPECT_EQ(names.record(record), padded(name)) << record;
    }
    EXPECT_EQ(names.record(953), "");
}

TEST_F(PerfEditNamesTest, ShippedTemplateNamesTheTypesAsTheSectionTableDoes) {
    auto tables = std::make_unique<ModelTables>();
    auto values = std::make_unique<ValueSets>();
    // Fills the section names that the loop below reads.
    doInitTables(*tables, *values);
    Folders shipped = folders;
    shipped.data = shippedDataFolder();
    ASSERT_TRUE(names.open(shipped, ui));
    struct Group {
        std::string name;
        int types;
        int perType;
        int firstSection; // the section position of type 0
    };
    // The groups stand in record order, which is not the order of the sections. By position the
    // sections run OSC1 from 33, FX1 from 46, Master FX from 61, OSC2 from 64 and FX2 from 73, so
    // each group needs its own start.
    const Group groups[] = {{"OSC1", 13, 21, 33},
                            {"OSC2", 9, 21, 64},
                            {"FX1", 15, 12, 46},
                            {"FX2", 11, 12, 73},
                            {"Master FX", 3, 7, 61}};
    // The common destinations belong to no section and are passed over. The counter is raised
    // before use, so the first name compared is the one after them.
    int record = perfEditCommonCount;
    for (const auto& g : groups) {
        for (int type = 0; type < g.types; ++type) {
            const std::string& section =
                tables->patchSections[static_cast<std::size_t>(g.firstSection + type)].Name;
            for (int k = 1; k <= g.perType; ++k) {
                ++record;
                EXPECT_EQ(names.record(record),
                          padded(g.name + " " + section + ": destination " + std::to_string(k)))
                    << record;
            }
        }
    }
    // Ending exactly on the last record shows that the group sizes leave no gap and no unnamed
    // rest.
    EXPECT_EQ(record, perfEditRecordCount);
}

} // namespace
} // namespace tw
