/*
 * Checks how template files are found, restored and copied between the shipped data folder and the
 * program folder, and how a settings store redirected to an ini file keeps its values. The folder
 * tests share one helper that lays out paths inside a temporary directory and creates just the
 * data folder. The store test writes through one instance and reads through a second, so the
 * values have to travel through the file.
 */
#include "platform/Folders.h"
#include "platform/Files.h"
#include "platform/qt/QtUserStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempDir;

// The program folder is named but not created, so the first restore into it has to succeed
// although the folder does not exist yet.
Folders foldersIn(const TempDir& dir) {
    Folders f;
    f.program = dir / "program";
    f.data = dir / "data";
    f.music = dir / "music";
    f.documents = dir / "documents";
    std::filesystem::create_directories(f.data);
    return f;
}

TEST(Folders, TemplatesComeFromTheShippedFolderUnlessTheUserHasOne) {
    TempDir dir;
    Folders f = foldersIn(dir);
    ASSERT_TRUE(writeFileAtomic(f.data / "Z1set.bkp", std::string_view("shipped")));
    EXPECT_EQ(f.templateFile("Z1set.bkp"), f.data / "Z1set.bkp");

    ASSERT_TRUE(restoreFromTemplate(f, "Z1set.dat", "Z1set.bkp"));
    auto restored = readFileBytes(f.program / "Z1set.dat");
    ASSERT_TRUE(restored);
    EXPECT_EQ(std::string(restored->begin(), restored->end()), "shipped");

    // So far the program folder holds just Z1set.dat, so this call makes the first copy of the
    // template. Replacing its content with "own" then lets the last check tell a kept copy from a
    // fresh one.
    ASSERT_TRUE(ensureProgramCopy(f, "Z1set.bkp"));
    ASSERT_TRUE(writeFileAtomic(f.program / "Z1set.bkp", std::string_view("own")));
    EXPECT_EQ(f.templateFile("Z1set.bkp"), f.program / "Z1set.bkp");
    // An existing copy is never overwritten.
    ASSERT_TRUE(ensureProgramCopy(f, "Z1set.bkp"));
    auto own = readFileBytes(f.program / "Z1set.bkp");
    EXPECT_EQ(std::string(own->begin(), own->end()), "own");
}

TEST(Folders, MissingTemplateIsAFailure) {
    TempDir dir;
    Folders f = foldersIn(dir);
    EXPECT_FALSE(restoreFromTemplate(f, "Z1usr0.dat", "Z1usr0.bkp"));
    EXPECT_FALSE(ensureProgramCopy(f, "Z1usr0.bkp"));
    EXPECT_FALSE(fileExists(f.program / "Z1usr0.dat"));
}

TEST(Folders, ShippedDataFolderHoldsTheTemplates) {
    EXPECT_TRUE(std::filesystem::is_directory(shippedDataFolder()));
}

TEST(UserStore, RedirectedStoreKeepsValuesBySectionAndKey) {
    TempDir dir;
    auto ini = dir / "store.ini";
    {
        QtUserStore store(ini);
        EXPECT_EQ(store.value("Recent files", "01", "none"), "none");
        // The byte E9 followed by a dot is not valid UTF-8, so the store has to return the path
        // byte for byte. Key "01" is also used in both sections, which must not mix.
        store.setValue("Recent files", "01", "/home/me/My Music/bank\xE9.syx");
        store.setValue("Folders", "01", "/home/me/syx");
        store.sync();
    }
    ASSERT_TRUE(fileExists(ini));
    QtUserStore again(ini);
    EXPECT_EQ(again.value("Recent files", "01", ""), "/home/me/My Music/bank\xE9.syx");
    EXPECT_EQ(again.value("Folders", "01", ""), "/home/me/syx");
    EXPECT_EQ(again.value("Folders", "02", "dflt"), "dflt");
    again.remove("Folders", "01");
    EXPECT_EQ(again.value("Folders", "01", "gone"), "gone");
}

} // namespace
} // namespace tw
