// The program's icon: drawn at every size a window or a desktop asks for, and
// named by the desktop entry.

#include "platform/widgets/ProgramIcon.h"
#include "platform/Files.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tw {
namespace {

const std::filesystem::path data = TONEWRIGHT_SOURCE_DATA_DIR;

TEST(ProgramIcon, HasEverySizeFromItsOwnDrawing) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
        // The rounded corners are transparent, the middle is not.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

TEST(ProgramIcon, TheDesktopEntryNamesTheShippedDrawing) {
    EXPECT_TRUE(fileExists(data / "tonewright.svg"));
    const auto entry = readFileBytes(data / "tonewright.desktop");
    ASSERT_TRUE(entry);
    const std::string text(entry->begin(), entry->end());
    EXPECT_NE(text.find("\nIcon=tonewright\n"), std::string::npos);
}

} // namespace
} // namespace tw
