/*
 * Asks Qt for the user's standard places and falls back on the home folder where Qt names none.
 * Only the program folder is created here.
 */
#include "platform/qt/StandardFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace tw {
namespace fs = std::filesystem;

namespace {
fs::path location(QStandardPaths::StandardLocation where) {
    return fs::path(QStandardPaths::writableLocation(where).toStdString());
}
} // namespace

Folders standardFolders() {
    Folders folders;
    folders.program = location(QStandardPaths::AppDataLocation);
    if (folders.program.empty()) {
        folders.program = fs::path(QDir::homePath().toStdString()) / ".tonewright";
    }
    std::error_code ec;
    // The error_code overload reports a failed creation without throwing, and an existing folder
    // is no error.
    fs::create_directories(folders.program, ec);
    folders.data = shippedDataFolder();
    folders.music = location(QStandardPaths::MusicLocation);
    folders.documents = location(QStandardPaths::DocumentsLocation);
    folders.home = QDir::homePath().toStdString();
    // Needs folders.home, which must therefore be set before this.
    if (folders.music.empty()) {
        folders.music = folders.home;
    }
    if (folders.documents.empty()) {
        folders.documents = QDir::homePath().toStdString();
    }
    return folders;
}

} // namespace tw
