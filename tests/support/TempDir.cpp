/*
 * Makes a uniquely named folder and removes it with its contents when the object goes.
 */
#include "TempDir.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace tw::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tonewright-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        std::abort();
    }
    path_ = name.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace tw::test
