/*
 * Checks how a destination number is turned into its 60-character text from a file of fixed-size
 * records. Each test writes its own file to a temporary folder, opens it, and then asks for texts
 * under a given set of patch values.
 */
#include "editor/PerfEditText.h"

#include "platform/Files.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tw {
namespace {

TEST(PEParamText, ChoosesTheRecordByTheSelectedTypes) {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    std::filesystem::create_directories(folders.program);
    std::string file;
    // Every record names its own number, so the text returned tells which record was read. The
    // buffer has 61 places for 60 characters and the terminator, which is not appended to the
    // file.
    for (int r = 1; r <= perfEditRecordCount; ++r) {
        char rec[61];
        std::snprintf(rec, sizeof rec, "%-60s", ("Dest " + std::to_string(r)).c_str());
        file += rec;
    }
    ASSERT_TRUE(writeFileAtomic(folders.program / perfEditFileName, file));
    PerfEditNames names;
    ASSERT_TRUE(names.open(folders, ui));
    PatchValues v{};
    // These values select types. Destinations 1 and 157 read the record of their own number, while
    // 158 reads record 200 under this selection.
    v[174] = 2;
    v[188] = 1;
    v[359] = 3;
    v[360] = 0;
    v[361] = 1;
    const std::pair<int, int> cases[] = {{1, 1},     {157, 157}, {158, 200}, {179, 452},
                                         {200, 656}, {212, 800}, {224, 939}};
    for (auto [value, record] : cases) {
        const std::string expected = "Dest " + std::to_string(record);
        // The padding is part of the result; the text is not trimmed.
        EXPECT_EQ(getPEParamText(names, v, value),
                  expected + std::string(60 - expected.size(), ' '))
            << value;
    }
    EXPECT_EQ(getPEParamText(names, v, 0), "Off");
    EXPECT_EQ(getPEParamText(names, v, -3), "Off");
}

TEST(PEParamText, ARecordTheFileLacksGivesNothing) {
    test::TempDir dir;
    test::ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};
    std::filesystem::create_directories(folders.program);
    // Two records only: the type-dependent destinations lie past its end.
    ASSERT_TRUE(writeFileAtomic(folders.program / perfEditFileName, std::string(120, 'x')));
    PerfEditNames names;
    ASSERT_TRUE(names.open(folders, ui));
    PatchValues v{};
    EXPECT_EQ(getPEParamText(names, v, 2), std::string(60, 'x'));
    // The file's 120 bytes hold records 1 and 2, so 3 is the first number past the end.
    EXPECT_EQ(getPEParamText(names, v, 3), "");
    EXPECT_EQ(getPEParamText(names, v, 230), "");
}

} // namespace
} // namespace tw
