/*
 * Finds the folder or file to use by trying candidates in order, and copies shipped files into the
 * program folder. Template lookups prefer the program folder, so a user's own copy wins over the
 * shipped one. The two copying functions create the program folder first and drop that call's
 * error, so their result is the copy's alone.
 */
#include "platform/Folders.h"

#include "platform/Files.h"

#include <fstream>
#include <unistd.h>

namespace tw {
namespace fs = std::filesystem;

fs::path Folders::userStartFolder() const {
    std::error_code ec;
    for (const fs::path* folder : {&music, &home}) {
        // With an error code, a folder that cannot be examined counts as absent instead of
        // throwing.
        if (!folder->empty() && fs::is_directory(*folder, ec)) {
            return *folder;
        }
    }
    return program;
}

fs::path Folders::templateFile(const std::string& name) const {
    fs::path own = program / name;
    if (fileExists(own)) {
        return own;
    }
    return data / name;
}

bool ensureProgramCopy(const Folders& folders, const std::string& name) {
    fs::path target = folders.program / name;
    if (fileExists(target)) {
        return true;
    }
    std::error_code ec;
    fs::create_directories(folders.program, ec);
    return copyFileAtomic(folders.data / name, target);
}

// Unlike ensureProgramCopy, this does not stop when the target already exists.
bool restoreFromTemplate(const Folders& folders, const std::string& fileName,
                         const std::string& templateName) {
    std::error_code ec;
    fs::create_directories(folders.program, ec);
    fs::path target = folders.program / fileName;
    clearReadOnly(target);
    return copyFileAtomic(folders.templateFile(templateName), target);
}

fs::path shippedDataFolder() {
    // An installed program finds its data beside its binary (../share/tonewright);
    // a program run from the build tree reads the source tree's data folder.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parent steps drop the file name and its folder: /opt/x/bin/app gives
        // /opt/x/share/tonewright.
        fs::path installed = exe.parent_path().parent_path() / "share" / "tonewright";
        if (fs::is_directory(installed, ec) && installed != fs::path(TONEWRIGHT_SOURCE_DATA_DIR)) {
            return installed;
        }
    }
    if (fs::is_directory(TONEWRIGHT_SOURCE_DATA_DIR, ec)) {
        return TONEWRIGHT_SOURCE_DATA_DIR;
    }
    return TONEWRIGHT_INSTALL_DATA_DIR;
}

} // namespace tw
