/*
 * Builds small directories of fake tools and checks which path findSystemInfoTool picks from a
 * colon-separated search path, or that it returns an empty string when none qualifies.
 */
#include "tools/SystemInfo.h"

#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tw {
namespace {

void makeProgram(const std::filesystem::path& p, bool executable) {
    // The stream is a temporary, closed at the end of this statement. Calling again for the same
    // file rewrites it and switches its mode.
    std::ofstream(p) << "#!/bin/sh\n";
    ::chmod(p.c_str(), executable ? 0755 : 0644);
}

TEST(SystemInfoTool, FirstKnownToolOnTheSearchPath) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    EXPECT_EQ(findSystemInfoTool(""), "");
    EXPECT_EQ(findSystemInfoTool((dir / "a").string()), "");

    makeProgram(dir / "b" / "gnome-system-monitor", true);
    makeProgram(dir / "a" / "hardinfo", false); // not executable: passed over
    const std::string path = (dir / "a").string() + ":" + (dir / "b").string();
    EXPECT_EQ(findSystemInfoTool(path), (dir / "b" / "gnome-system-monitor").string());

    makeProgram(dir / "a" / "hardinfo", true);
    EXPECT_EQ(findSystemInfoTool(path), (dir / "a" / "hardinfo").string());
    // Relative and empty entries are never searched.
    EXPECT_EQ(findSystemInfoTool("::relative"), "");
}

} // namespace
} // namespace tw
