#pragma once
// The user value files: "Z1usr0.dat" to "Z1usr5.dat" (one value per patch
// row, the setting userFileNumber picks one) and "Z1usrM.dat" (one per
// multiset row), in the program folder. All six patch files are restored from
// "Z1usr0.bkp", the multiset file from "Z1usrM.bkp". They are written only on
// the user's command, never at exit.

#include "model/LoadState.h"
#include "model/Tables.h"
#include "model/ValueSets.h"
#include "platform/Folders.h"
#include "platform/Ui.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

inline constexpr const char* userPatchTemplateName = "Z1usr0.bkp";
inline constexpr const char* userMultiFileName = "Z1usrM.dat";
inline constexpr const char* userMultiTemplateName = "Z1usrM.bkp";
constexpr int userPatchFileLast = 5;

// What a writer puts into the user values before it writes them.
enum UserFileMode : int {
    userFileAsIs = 0,         // the user values as they are ("Save Setting")
    userFileFromDefaults = 5, // reset to the defaults
    userFileFromCurrent = 6,  // taken from the current item
};

// "Z1usr<n>.dat" for n = 0..5; an empty path for any other number.
std::filesystem::path userPatchFilePath(const Folders& folders, int fileNumber);
std::filesystem::path userMultiFilePath(const Folders& folders);

// The number a value field starts with (sign, digits, a fraction, an
// exponent), rounded to the nearest whole number with halves to the even one;
// 0 when the field holds no number. std::nullopt when it does not fit 16 bits.
std::optional<std::int16_t> parseUserValue(std::string_view field);

// Reads the file into rows 1..n of the user values, restoring a missing file
// from its template first, and holds each value to its row's Min..Max. A
// failure (no file, fewer values than rows, a value beyond 16 bits) is
// reported; the values read before it stay, the others keep their old values.
bool readUserPatchFile(const Folders& folders, Ui& ui, const ModelTables& tables, int fileNumber,
                       ValueSets& values);
bool readUserMultiFile(const Folders& folders, Ui& ui, const ModelTables& tables,
                       ValueSets& values);

// Fills the user values by mode (UserFileMode), then writes them, one decimal
// value per line. A failure is reported; the filled values stay in memory.
bool writeUserPatchFile(const Folders& folders, Ui& ui, int fileNumber, int mode,
                        ValueSets& values);
bool writeUserMultiFile(const Folders& folders, Ui& ui, int mode, ValueSets& values);

// The file's text for these values: rows 1..n, one per line, CR LF.
std::string userValuesText(std::span<const std::int16_t> rowsFromOne);

// The Settings menu's four commands: each asks first and acts only on Yes; the
// multiset ones need a loaded multiset.
class UserFileCommands {
public:
    UserFileCommands(const Folders& folders, Ui& ui, const int& userFileNumber, ValueSets& values,
                     const LoadState& loadState)
        : folders_(folders), ui_(ui), userFileNumber_(userFileNumber), values_(values),
          loadState_(loadState) {}

    void createUserPatchFile();
    void resetUserPatchFile();
    void createUserMultiFile();
    void resetUserMultiFile();

private:
    bool confirm(const std::string& title, const std::string& question, int helpContext);
    bool multisetLoaded(const std::string& title, int helpContext);
    void patchCommand(const std::string& title, const std::string& question, int mode);
    void multiCommand(const std::string& title, const std::string& question, int helpContext,
                      int mode);

    const Folders& folders_;
    Ui& ui_;
    const int& userFileNumber_;
    ValueSets& values_;
    const LoadState& loadState_;
};

} // namespace tw
