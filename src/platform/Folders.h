#pragma once
// Where the program's files live.
//  program: the per-user data folder; the settings file, the user value files,
//           the remap file, the bank maps and the "Param" folder live here.
//  data:    the shipped data folder (data/ in a build tree, the installed one
//           otherwise); the ".bkp" templates and the help file are copied from
//           here on first need.
//  music, documents: the user's folders, the defaults for .syx files and listings.
//  home:    the user's home folder, where the file dialogs start when there is
//           no music folder (the program folder is hidden from the user).

#include <filesystem>
#include <string>

namespace tw {

// The help file, kept in the help folder.
inline constexpr const char* helpFileName = "Harrowby.hlp";

struct Folders {
    std::filesystem::path program;
    std::filesystem::path data;
    std::filesystem::path music;
    std::filesystem::path documents;
    std::filesystem::path home{}; // last and defaulted: the other four may be given alone

    // A file of the program folder.
    std::filesystem::path programFile(const std::string& name) const { return program / name; }

    // Where a file dialog starts when no folder of the user's is known: the
    // music folder, else the home folder, else the program folder.
    std::filesystem::path userStartFolder() const;

    // The template of that name: the program folder's copy when the user has
    // one there, otherwise the shipped one.
    std::filesystem::path templateFile(const std::string& name) const;
};

// Copies the shipped file `name` into the program folder unless it is there
// already. False when it is missing in both places or cannot be copied.
bool ensureProgramCopy(const Folders& folders, const std::string& name);

// Restores a missing program file from its template: `fileName` is written from
// `templateName` (the program folder's copy, else the shipped one). False when
// no template can be read or the copy fails.
bool restoreFromTemplate(const Folders& folders, const std::string& fileName,
                         const std::string& templateName);

// The shipped data folder as the build or the installation has it.
std::filesystem::path shippedDataFolder();

} // namespace tw
