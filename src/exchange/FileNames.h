#pragma once
// The file names the program suggests for the items it saves.

#include "model/Images.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// The file dialogs' filter for .syx files.
inline constexpr const char* syxFileFilter = "SysEx files (*.syx)|*.syx";

// A name made safe for a file name: trailing blanks removed ("Untitled" when
// nothing is left), then each of " * / : ; < > ? \ | and every control
// character (00h-1Fh, 7Fh) replaced by a blank. The result is not trimmed
// again.
std::string fileSafeName(const std::string& name);

// Every control character (00h-1Fh, 7Fh) of a name replaced by a blank, for
// the files that keep names in lines: a name then holds no line end.
std::string blankControlCharacters(std::string name);

// Latin-1 bytes (an item's name) as UTF-8, the file system's text.
std::string latin1ToUtf8(std::string_view text);

// Trailing blanks removed.
std::string trimRight(const std::string& text);

// What the patch file name is built from besides its name and folder.
struct PatchNameSource {
    const PatchImage& patchData; // bytes 17, 18, 155, 411 and 484 give the tags
    std::string prefix;          // the file name prefix for patches
    int currentBank = 0;         // 2 bank A, 3 bank B
    int currentPatchSlot = 0;    // 0..255 over both banks
};

// The suggested file name of a patch in one of the ten formats (0 the name
// alone; 1..9 with category, user group, oscillator, effect, arpeggio or bank
// tags); "" for any other format.
std::string suggestPatchFileName(const std::filesystem::path& folder, const std::string& name,
                                 int format, const PatchNameSource& source);

// folder / (prefix + fileSafeName(name) + ".syx"): the multiset and pattern
// names, which carry no blank between prefix and name.
std::string suggestItemFileName(const std::filesystem::path& folder, const std::string& prefix,
                                const std::string& name);

} // namespace tw
