/*
 * Checks how item names become file names, from the single character up to the full path. Names
 * hold one byte per character, padded with blanks. They are first made fit for a path and then
 * joined with folder, prefix, an optional tag from the patch data and the extension. The patch
 * tests share one image whose bytes give each tag a different number, so a tag read from the wrong
 * place shows.
 */
#include "exchange/FileNames.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// A byte from 0x80 up is split into its top two and lower six bits: 0xE9 becomes 0xC0 + 3 and 0x80
// + 0x29, which is C3 A9. ASCII passes unchanged.
TEST(Latin1ToUtf8, HighBytesBecomeTwoByteSequences) {
    EXPECT_EQ(latin1ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(latin1ToUtf8("\xFF\x80 x"), "\xC3\xBF\xC2\x80 x");
    EXPECT_EQ(latin1ToUtf8("plain"), "plain");
}

// Padding is cut before the forbidden characters turn into blanks. That is why "Lead*" keeps one
// blank at its end, and why leading blanks stay. A name with nothing left becomes "Untitled".
TEST(FileSafeName, Cases) {
    struct Case {
        std::string name, safe;
    };
    const Case cases[] = {
        {"AC/DC Lead*     ", "AC DC Lead "},
        {"                ", "Untitled"},
        {"", "Untitled"},
        {"a\"b*c/d:e;f<g>h?", "a b c d e f g h "},
        {"x\\y|z           ", "x y z"},
        {"  Brass 1       ", "  Brass 1"},
        {"Caf\xE9 Pad", "Caf\xE9 Pad"},
        // Control characters would cut or garble the path.
        {std::string("A\0B", 3), "A B"},
        {"\x01\x1F\x7F\r\nX", "     X"},
        {std::string("Pad\0\0", 5), "Pad  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileSafeName(c.name), c.safe) << c.name;
    }
}

struct PatchFileNameTest : ::testing::Test {
    PatchImage data{};
    void SetUp() override {
        data[17] = 3;   // category
        data[18] = 12;  // user group
        data[155] = 5;  // OSC1 type
        data[411] = 7;  // FX1 type
        data[484] = 19; // linked arpeggio pattern
    }
};

TEST_F(PatchFileNameTest, EveryFormat) {
    // Slot 17 of bank A gives the tag a017 in format 6. Formats 7 to 9 join two of the tags in
    // front of the name.
    PatchNameSource src{data, "P-", kindBankA, 17};
    const std::filesystem::path folder = "/home/me/syx";
    const char* expected[] = {
        "/home/me/syx/P-Brass 1.syx",        "/home/me/syx/P-p03 Brass 1.syx",
        "/home/me/syx/P-u12 Brass 1.syx",    "/home/me/syx/P-o05 Brass 1.syx",
        "/home/me/syx/P-f07 Brass 1.syx",    "/home/me/syx/P-l19 Brass 1.syx",
        "/home/me/syx/P-a017 Brass 1.syx",   "/home/me/syx/P-p03u12 Brass 1.syx",
        "/home/me/syx/P-p03o05 Brass 1.syx", "/home/me/syx/P-u12o05 Brass 1.syx",
    };
    for (int format = 0; format <= 9; ++format) {
        EXPECT_EQ(suggestPatchFileName(folder, "Brass 1", format, src), expected[format])
            << "format " << format;
    }
    // A format outside 0 to 9 gives an empty path, not a name without a tag.
    EXPECT_EQ(suggestPatchFileName(folder, "Brass 1", 10, src), "");
    EXPECT_EQ(suggestPatchFileName(folder, "Brass 1", -1, src), "");
}

// Bank B counts from slot 128, so 130 becomes b002. A slot outside its bank falls back to 000, as
// 130 does in bank A and 100 in bank B.
TEST_F(PatchFileNameTest, BankTagFollowsTheCurrentBank) {
    const std::filesystem::path folder = "/f";
    struct Case {
        int bank, slot;
        const char* file;
    };
    const Case cases[] = {
        {kindBankB, 130, "/f/b002 X.syx"}, {kindBankA, 130, "/f/a000 X.syx"},
        {kindBankA, 127, "/f/a127 X.syx"}, {kindBankB, 100, "/f/b000 X.syx"},
        {0, 5, "/f/a000 X.syx"},           {kindBankA, -3, "/f/a000 X.syx"},
    };
    for (const Case& c : cases) {
        PatchNameSource src{data, "", c.bank, c.slot};
        EXPECT_EQ(suggestPatchFileName(folder, "X", 6, src), c.file) << c.bank << " " << c.slot;
    }
}

TEST_F(PatchFileNameTest, UnsafeNamesAndTheBlankBeforeTheExtension) {
    PatchNameSource src{data, "", kindBankA, 0};
    // A patch name never ends in a blank before ".syx"; a multiset's may.
    EXPECT_EQ(suggestPatchFileName("/f", "AC/DC Lead*", 0, src), "/f/AC DC Lead.syx");
    EXPECT_EQ(suggestPatchFileName("/f", "AC/DC Lead*", 1, src), "/f/p03 AC DC Lead.syx");
    EXPECT_EQ(suggestItemFileName("/f", "M-", "AC/DC Lead*"), "/f/M-AC DC Lead .syx");
    EXPECT_EQ(suggestItemFileName("/f", "M-", "                "), "/f/M-Untitled.syx");
}

} // namespace
} // namespace tw
