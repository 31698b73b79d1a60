#pragma once
// Puts the shipped templates of the program's own files into a test's data
// folder, so that start-up can restore every missing file from them.

#include <filesystem>

namespace tw::test {

void shipStartupTemplates(const std::filesystem::path& dataFolder);

} // namespace tw::test
