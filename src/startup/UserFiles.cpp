/*
 * Reads and writes text files with one whole number per parameter row, and asks the user before
 * one is replaced. Two internal workers do all the reading and writing; the public functions only
 * choose the path, the template, the value arrays and the parameter table for patch or multiset.
 * Element 0 of the arrays is unused, so the first value in a file belongs to row 1. The command
 * class puts its questions in front of the writers and shares the value sets and the file number
 * with its owner by reference.
 */
#include "startup/UserFiles.h"

#include "platform/Files.h"
#include "platform/PathText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tw {

namespace {

// The file number is the index; userPatchFilePath checks the range before it uses it.
constexpr const char* userPatchFileNames[] = {"Z1usr0.dat", "Z1usr1.dat", "Z1usr2.dat",
                                              "Z1usr3.dat", "Z1usr4.dat", "Z1usr5.dat"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns the first position from `i` on that holds no digit, or the end of the text. An unchanged
// `i` tells the caller that no digit was there.
std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) {
        ++i;
    }
    return i;
}

void showReadFailure(Ui& ui, const std::filesystem::path& path) {
    ui.messageBox(
        makeBox("Problem reading user settings",
                "Please check that file " + pathText(path.string()) + " is in Tonewright directory",
                MsgIcon::Exclamation));
}

void showWriteFailure(Ui& ui, const std::filesystem::path& path) {
    ui.messageBox(makeBox("Problem saving user settings",
                          "Please check that file " + pathText(path.string()) + " is write enabled",
                          MsgIcon::Exclamation));
}

// Rows 1..n of `values` (element 0 unused) from the file, each held to its row's range.
bool readUserValues(const Folders& folders, Ui& ui, const std::filesystem::path& path,
                    const char* templateName, std::span<std::int16_t> values,
                    std::span<const ParamDef> rows) {
    // An empty path comes from a file number outside 0..5, so it is reported before any file is
    // looked for.
    if (path.empty()) {
        showReadFailure(ui, path);
        return false;
    }
    if (!fileExists(path) &&
        !restoreFromTemplate(folders, path.filename().string(), templateName)) {
        showReadFailure(ui, path);
        return false;
    }
    auto reader = TextReader::open(path);
    if (!reader) {
        showReadFailure(ui, path);
        return false;
    }
    // The same index runs through `values` and `rows`, so the table must have at least as many
    // elements as the value array.
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (reader->atEnd()) {
            showReadFailure(ui, path);
            return false;
        }
        auto value = parseUserValue(reader->readField());
        if (!value) {
            showReadFailure(ui, path);
            return false;
        }
        // A value beyond its row's range would index past a display or section table.
        const ParamDef& row = rows[i];
        // std::clamp needs Min <= Max, so a row whose limits are the other way round keeps the
        // value as read. With limits 0..99 a stored 120 becomes 99.
        values[i] = row.Min <= row.Max ? std::clamp(*value, row.Min, row.Max) : *value;
    }
    return true;
}

bool writeUserValues(Ui& ui, const std::filesystem::path& path, int mode,
                     std::span<std::int16_t> user, std::span<const std::int16_t> defaults,
                     std::span<const std::int16_t> current) {
    // This test comes before the user values are filled, so a refused path or a file that stays
    // read-only leaves them unchanged. A failure in the write further down does not.
    if (path.empty() || (fileExists(path) && !clearReadOnly(path))) {
        showWriteFailure(ui, path);
        return false;
    }
    // Both copies include the unused element 0, and the source must not be longer than `user`.
    // With another mode the values are written as they stand.
    if (mode == userFileFromDefaults) {
        std::copy(defaults.begin(), defaults.end(), user.begin());
    } else if (mode == userFileFromCurrent) {
        std::copy(current.begin(), current.end(), user.begin());
    }
    if (!writeFileAtomic(path, std::string_view(userValuesText(user)))) {
        showWriteFailure(ui, path);
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path userPatchFilePath(const Folders& folders, int fileNumber) {
    // The check guards the array index; the empty path then makes the reader or writer report a
    // failure.
    if (fileNumber < 0 || fileNumber > userPatchFileLast) {
        return {};
    }
    return folders.programFile(userPatchFileNames[fileNumber]);
}

std::filesystem::path userMultiFilePath(const Folders& folders) {
    return folders.programFile(userMultiFileName);
}

// Scans the leading number by hand and passes a tidied copy to from_chars. For " -12.5abc" the
// sign is noted, "12.5" is converted, and -12.5 rounds to -12.
std::optional<std::int16_t> parseUserValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    // The sign is kept apart from the digits because from_chars does not accept a leading plus.
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    i = skipDigits(field, i);
    std::size_t digits = i - start;
    // The point counts only with a digit after it: "7." is read as 7, while ".5" is a number
    // without a whole part.
    if (i < field.size() && field[i] == '.') {
        std::size_t end = skipDigits(field, i + 1);
        if (end > i + 1) {
            digits += end - i - 1;
            i = end;
        }
    }
    // A blank field or a lone sign thus gives 0 and is not treated as a failure.
    if (digits == 0) {
        return std::int16_t{0};
    }
    std::string number(field.substr(start, i - start));
    // The letter d is accepted as an exponent mark and rewritten as e, so "2D+3" becomes "2e+3",
    // which is 2000. Without digits after it the letter is ignored, and "3e" is 3.
    if (i < field.size() &&
        (field[i] == 'e' || field[i] == 'E' || field[i] == 'd' || field[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < field.size() && (field[j] == '-' || field[j] == '+')) {
            ++j;
        }
        std::size_t end = skipDigits(field, j);
        if (end > j) {
            number += 'e';
            number += field.substr(i + 1, end - i - 1);
        }
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An exponent too large for a double, as in "1e999", ends here.
    if (ec != std::errc()) {
        return std::nullopt;
    }
    // Halves go to the even neighbour.
    double rounded = std::nearbyint(negative ? -value : value);
    // The limits are tested after rounding, so 32767.4 fits and 32767.5 does not. The test must
    // precede the cast, which is undefined for a value outside the type's range.
    if (rounded < -32768.0 || rounded > 32767.0) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::string userValuesText(std::span<const std::int16_t> rowsFromOne) {
    TextWriter writer;
    // Starting at 1 mirrors the reader, so each row returns to its own element.
    for (std::size_t i = 1; i < rowsFromOne.size(); ++i) {
        writer.line(std::to_string(rowsFromOne[i]));
    }
    return writer.contents();
}

bool readUserPatchFile(const Folders& folders, Ui& ui, const ModelTables& tables, int fileNumber,
                       ValueSets& values) {
    return readUserValues(folders, ui, userPatchFilePath(folders, fileNumber),
                          userPatchTemplateName, values.patchUser, tables.patchParams);
}

bool readUserMultiFile(const Folders& folders, Ui& ui, const ModelTables& tables,
                       ValueSets& values) {
    return readUserValues(folders, ui, userMultiFilePath(folders), userMultiTemplateName,
                          values.multiUser, tables.multiParams);
}

bool writeUserPatchFile(const Folders& folders, Ui& ui, int fileNumber, int mode,
                        ValueSets& values) {
    return writeUserValues(ui, userPatchFilePath(folders, fileNumber), mode, values.patchUser,
                           values.patchDefaults, values.patchCurrent);
}

bool writeUserMultiFile(const Folders& folders, Ui& ui, int mode, ValueSets& values) {
    return writeUserValues(ui, userMultiFilePath(folders), mode, values.multiUser,
                           values.multiDefaults, values.multiCurrent);
}

bool UserFileCommands::confirm(const std::string& title, const std::string& question,
                               int helpContext) {
    return ui_.messageBox(makeBox(title, question, MsgIcon::Question, MsgButtons::YesNo,
                                  helpContext)) == resultYes;
}

// Tells the user why nothing happens when no multiset is loaded; the caller then leaves out its
// question.
bool UserFileCommands::multisetLoaded(const std::string& title, int helpContext) {
    if (loadState_.loadedFlags[kindMultiset]) {
        return true;
    }
    ui_.messageBox(
        makeBox(title, "No multiset loaded", MsgIcon::Information, MsgButtons::OK, helpContext));
    return false;
}

// The file number is a reference, so a number chosen in the settings later applies here without a
// new object. The writer shows its own failure box, which is why its result is not used.
void UserFileCommands::patchCommand(const std::string& title, const std::string& question,
                                    int mode) {
    constexpr int help = 345;
    if (confirm(title, question, help)) {
        writeUserPatchFile(folders_, ui_, userFileNumber_, mode, values_);
    }
}

void UserFileCommands::multiCommand(const std::string& title, const std::string& question,
                                    int helpContext, int mode) {
    // The order matters: the load check runs first, and the question appears only if it passes.
    // This holds for the reset as well, though it writes the defaults and not the current values.
    if (multisetLoaded(title, helpContext) && confirm(title, question, helpContext)) {
        writeUserMultiFile(folders_, ui_, mode, values_);
    }
}

void UserFileCommands::createUserPatchFile() {
    patchCommand("Create User Patch File",
                 "Generate all settings in User File " + std::to_string(userFileNumber_) +
                     " using current patch. Are you sure?",
                 userFileFromCurrent);
}

void UserFileCommands::resetUserPatchFile() {
    patchCommand("Reset User Patch File",
                 "Change all settings in User File " + std::to_string(userFileNumber_) +
                     " back to defaults. Are you sure?",
                 userFileFromDefaults);
}

void UserFileCommands::createUserMultiFile() {
    multiCommand(
        "Create User Multi File",
        "Generate all settings in User Multiset File using current multiset. Are you sure?", 350,
        userFileFromCurrent);
}

void UserFileCommands::resetUserMultiFile() {
    multiCommand("Reset User Multi File",
                 "Change all settings in User Multi File back to defaults. Are you sure?", 355,
                 userFileFromDefaults);
}

} // namespace tw
