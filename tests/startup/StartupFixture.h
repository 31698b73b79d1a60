#pragma once
// A program folder and a shipped data folder in a temporary folder, a scripted
// Ui, and small file helpers for the settings tests.

#include "platform/Files.h"
#include "platform/Folders.h"

#include "ScriptedUi.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tw::test {

struct StartupFixture : ::testing::Test {
    TempDir dir;
    ScriptedUi ui;
    Folders folders{dir / "program", dir / "data", dir / "music", dir / "docs"};

    StartupFixture() {
        std::filesystem::create_directories(folders.program);
        std::filesystem::create_directories(folders.data);
    }

    static std::string readText(const std::filesystem::path& path) {
        auto bytes = readFileBytes(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
    }
    static void writeText(const std::filesystem::path& path, const std::string& text) {
        ASSERT_TRUE(writeFileAtomic(path, std::string_view(text)));
    }
    // The texts of the boxes shown so far, "title: text" each.
    std::vector<std::string> boxTexts() const { return ui.boxTexts(); }
};

} // namespace tw::test
