/*
 * Copies four start-up templates from the source data folder into a test's data folder, replacing
 * copies already there; a missing template throws.
 */
#include "ShippedTemplates.h"

namespace tw::test {

void shipStartupTemplates(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    for (const char* name : {"Z1set.bkp", "Z1usr0.bkp", "Z1usrM.bkp", "Z1pe.bkp"}) {
        std::filesystem::copy_file(std::filesystem::path(TONEWRIGHT_SOURCE_DATA_DIR) / name,
                                   dataFolder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace tw::test
