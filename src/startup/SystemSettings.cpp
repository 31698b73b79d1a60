/*
 * Converts the settings record to and from numbered text lines and moves those lines between the
 * program folder and memory. One table, built by layoutOf, lists the fields of each used line in
 * order, each with a pointer into the record; building and parsing both walk it, so the two
 * directions agree on every position. Reading lays down the template's values first and then the
 * user's file over them. Saving composes the lines before it touches the file, and the stored
 * paths go to the user store only once the file is written.
 */
#include "startup/SystemSettings.h"

#include "platform/Files.h"
#include "platform/qt/QtUserStore.h"
#include "startup/StoredPaths.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tw {

namespace {

// With this offset 0 is stored as a blank and 1 as "!", the same characters the flags use. The
// storable range follows from one byte: -32 gives code 0 and 223 gives code 255.
constexpr int numberCodeOffset = 32;
constexpr int lowestStoredNumber = -numberCodeOffset;
constexpr int highestStoredNumber = 255 - numberCodeOffset;
// The layout and the parser both use this constant, because a wrong length on this line is
// repaired and not reported.
constexpr int autoSendLine = 22;

// One position of a line: a flag, a number held to lo..hi, a favourite slot
// (0..138, anything else is a damaged file), or a whole line of text.
struct Field {
    // The kind decides which pointer is set: flagValue for a flag, numberValue for a number or a
    // favourite, textValue for a text. The other pointers stay null.
    enum Kind { flag, number, favourite, text };
    Kind kind = number;
    bool* flagValue = nullptr;
    int* numberValue = nullptr;
    std::string* textValue = nullptr;
    // The range applies to numbers, which are clamped to it, and to favourites, which are rejected
    // outside it.
    int lo = 0;
    int hi = 0;
};

// One used line of the file. Unless it is a text line, each field takes one character, so the
// field count is also the exact length the line must have.
struct LineLayout {
    int line = 0;
    std::vector<Field> fields;
    std::size_t length() const { return fields.size(); }
    // A text line is a single text field and is taken whole at any length. The parser skips a text
    // field that stands among others.
    bool isText() const { return fields.size() == 1 && fields[0].kind == Field::text; }
};

// The field keeps the address of the flag, so the record must outlive the layout built from it.
Field flagField(bool& b) {
    Field f;
    f.kind = Field::flag;
    f.flagValue = &b;
    return f;
}

Field numberField(int& v, int lo, int hi) {
    Field f;
    f.kind = Field::number;
    f.numberValue = &v;
    f.lo = lo;
    f.hi = hi;
    return f;
}

// Adds one generator's two lines: the first has 16 flags and 7 percentages, 23 characters, the
// second 3 flags and 4 numbers, 7 characters. The order of the fields is the file format; moving
// one would read existing files into the wrong settings.
void addVariationLines(std::vector<LineLayout>& layout, int firstLine, int secondLine,
                       VariationSettings& v) {
    constexpr int percentMax = 100;
    constexpr int modSourceMax = 48;
    LineLayout a{firstLine, {}};
    for (auto* group : {&v.egOn, &v.lfoOn, &v.oscOn}) {
        for (int i = 1; i <= 4; ++i) {
            a.fields.push_back(flagField((*group)[i]));
        }
    }
    for (auto* group : {&v.fxOn, &v.filterOn}) {
        for (int i = 1; i <= 2; ++i) {
            a.fields.push_back(flagField((*group)[i]));
        }
    }
    for (int* p : {&v.egPercent, &v.lfoPercent, &v.oscPercent, &v.subOscNoisePercent, &v.fxPercent,
                   &v.filterPercent, &v.resetPercent}) {
        a.fields.push_back(numberField(*p, 0, percentMax));
    }
    layout.push_back(std::move(a));

    LineLayout b{secondLine, {}};
    b.fields = {flagField(v.modIntOn),
                flagField(v.ampEgOn),
                flagField(v.currentSubsectionOn),
                numberField(v.modIntPercent, 0, percentMax),
                numberField(v.ampEgPercent, 0, percentMax),
                numberField(v.currentSubsectionPercent, 0, percentMax),
                numberField(v.modIntSource, 0, modSourceMax)};
    layout.push_back(std::move(b));
}

// The lines that hold something, in file order. The fields point into `s`.
std::vector<LineLayout> layoutOf(SystemSettings& s) {
    std::vector<LineLayout> layout;

    LineLayout line1{1, {}};
    line1.fields = {flagField(s.useStartupLayout), numberField(s.startupFrameMode, 1, 3),
                    numberField(s.frameMode, 1, 3)};
    // Start-up and current modes alternate, so pair i takes characters 2i + 2 and 2i + 3, and the
    // line has 3 + 10 = 13 characters.
    for (int i = 1; i <= 5; ++i) {
        line1.fields.push_back(numberField(s.startupViewModes[i], 1, 2));
        line1.fields.push_back(numberField(s.viewModes[i], 1, 2));
    }
    layout.push_back(std::move(line1));

    LineLayout line2{2, {}};
    for (int& slot : s.favouriteSubsects) {
        Field f = numberField(slot, 0, patchSubsectionCount);
        // The kind is changed after the range is set, so a bad slot is refused. Clamping, as for a
        // number, would turn 200 into 138 and show a subsection the user did not choose.
        f.kind = Field::favourite;
        line2.fields.push_back(f);
    }
    layout.push_back(std::move(line2));

    layout.push_back({3, {flagField(s.suggestFileNames)}});
    layout.push_back({4, {numberField(s.fileNameFormat, 0, 9)}});
    for (int i = 1; i <= fileNamePrefixCount; ++i) {
        Field f;
        f.kind = Field::text;
        f.textValue = &s.fileNamePrefixes[i];
        layout.push_back({4 + i, {f}});
    }
    layout.push_back({13, {numberField(s.userFileNumber, 0, 5)}});
    // The lines of the two generators interleave (15 and 17, 16 and 18), so the table is out of
    // file order until the sort below.
    addVariationLines(layout, 15, 17, s.randomSettings);
    addVariationLines(layout, 16, 18, s.spreadSettings);
    layout.push_back({20,
                      {numberField(s.midiInDevice, lowestStoredNumber, highestStoredNumber),
                       numberField(s.midiOutDevice, lowestStoredNumber, highestStoredNumber),
                       numberField(s.midiInChannel, 1, 16), numberField(s.midiOutChannel, 1, 16)}});
    layout.push_back({21,
                      {numberField(s.toneLengthIndex, 0, 49),
                       numberField(s.toneVelocityIndex, 0, 126), numberField(s.toneNote, 0, 127)}});
    layout.push_back(
        {autoSendLine,
         {numberField(s.autoSendInterval, 3, 30), numberField(s.autoSendArpMode, 0, 2),
          numberField(s.autoSendPattern, 0, 20), numberField(s.autoSendChordSeq, 0, 6)}});
    layout.push_back({25, {flagField(s.graphicEgDisplay), flagField(s.showSelectedModulators)}});
    layout.push_back({30,
                      {numberField(s.recentFilesShown, 0, recentFilesShownLimit),
                       numberField(s.recentFilesMax, 0, recentFilesShownLimit)}});
    // File order matters to the parser: it stops at the first bad line, and the lines before that
    // one have already been applied.
    std::stable_sort(layout.begin(), layout.end(),
                     [](const LineLayout& a, const LineLayout& b) { return a.line < b.line; });
    return layout;
}

void setAutoSendDefaults(SystemSettings& s) {
    s.autoSendInterval = defaultAutoSendInterval;
    s.autoSendArpMode = defaultAutoSendArpMode;
    s.autoSendPattern = defaultAutoSendPattern;
    s.autoSendChordSeq = defaultAutoSendChordSeq;
}

void showReadFailure(Ui& ui) {
    ui.messageBox(makeBox("Problem reading system settings",
                          "Please check that file Z1set.dat is in Tonewright directory",
                          MsgIcon::Exclamation));
}

void showSaveFailure(Ui& ui) {
    ui.messageBox(makeBox("Problem saving system settings",
                          "Please check that file Z1set.dat is write enabled",
                          MsgIcon::Exclamation));
}

} // namespace

char encodeSettingsNumber(int value) {
    // Holding the value first keeps the sum within 0..255; 300 becomes 223 and is stored as code
    // 255.
    int v = std::clamp(value, lowestStoredNumber, highestStoredNumber);
    return static_cast<char>(static_cast<unsigned char>(v + numberCodeOffset));
}

int decodeSettingsNumber(char c) {
    // Where char is signed, code 200 would count as -56 and decode to -88; through unsigned char
    // it gives 168.
    return static_cast<int>(static_cast<unsigned char>(c)) - numberCodeOffset;
}

char encodeSettingsFlag(bool value) {
    return value ? '!' : ' ';
}

bool decodeSettingsFlag(char c) {
    return c == '!';
}

std::string favouriteCaption(const ModelTables& tables, int position) {
    switch (position) {
    case 13:
        return "OSC1 Setting";
    case 16:
        return "OSC2 Setting";
    case 38:
        return "FX1 Setting";
    case 40:
        return "FX2 Setting";
    case 42:
        return "Master FX Setting";
    default:
        break;
    }
    // The check comes before the table is indexed, so an empty slot (0) ends here with no text.
    if (position < 1 || position > patchSubsectionCount) {
        return {};
    }
    return tables.patchSubsections[static_cast<std::size_t>(position)].Name;
}

SettingsLines buildSystemSettings(const SystemSettings& settings) {
    // The layout holds pointers to non-const members, so it is built over a copy, which must live
    // until the loop ends.
    SystemSettings copy = settings;
    // Lines the layout does not name stay empty but keep their place in the array, so the
    // numbering of the others holds.
    SettingsLines lines;
    for (const LineLayout& layout : layoutOf(copy)) {
        std::string& text = lines[static_cast<std::size_t>(layout.line)];
        for (const Field& f : layout.fields) {
            switch (f.kind) {
            case Field::flag:
                text.push_back(encodeSettingsFlag(*f.flagValue));
                break;
            case Field::number:
            case Field::favourite:
                text.push_back(encodeSettingsNumber(*f.numberValue));
                break;
            case Field::text:
                text = *f.textValue;
                break;
            }
        }
    }
    return lines;
}

namespace {

// Parses the lines into the record; boxes go to `ui`, none when it is null.
SettingsParse parseLines(const SettingsLines& lines, SystemSettings& settings, Ui* ui) {
    for (const LineLayout& layout : layoutOf(settings)) {
        const std::string& text = lines[static_cast<std::size_t>(layout.line)];
        if (layout.isText()) {
            *layout.fields[0].textValue = text;
            continue;
        }
        // A line that is too long is refused just like one that is too short.
        if (text.size() != layout.length()) {
            if (layout.line == autoSendLine) {
                setAutoSendDefaults(settings);
                continue;
            }
            if (ui == nullptr) {
                return SettingsParse::wrongLength;
            }
            ui->messageBox(makeBox(
                applicationTitle,
                "Error reading user settings. Line " + std::to_string(layout.line) + " " +
                    std::to_string(text.size()) + " [" + std::to_string(layout.length()) + "]",
                MsgIcon::Exclamation));
            return SettingsParse::wrongLength;
        }
        for (std::size_t k = 0; k < layout.length(); ++k) {
            const Field& f = layout.fields[k];
            char c = text[k];
            switch (f.kind) {
            case Field::flag:
                *f.flagValue = decodeSettingsFlag(c);
                break;
            // An out-of-range number moves to the nearer end: a blank for frameMode decodes to 0
            // and becomes 1.
            case Field::number:
                *f.numberValue = std::clamp(decodeSettingsNumber(c), f.lo, f.hi);
                break;
            case Field::favourite: {
                int v = decodeSettingsNumber(c);
                // Slots before the bad one have already been stored when the parse ends here.
                if (v < f.lo || v > f.hi) {
                    return SettingsParse::favouriteOutOfRange;
                }
                *f.numberValue = v;
                break;
            }
            case Field::text:
                break;
            }
        }
    }
    return SettingsParse::ok;
}

// The 50 lines of a settings file; std::nullopt when it cannot be read or
// has fewer lines.
std::optional<SettingsLines> readSettingsLines(const std::filesystem::path& path) {
    auto reader = TextReader::open(path);
    if (!reader) {
        return std::nullopt;
    }
    SettingsLines lines;
    // Text after the last expected line is ignored.
    for (int n = 1; n <= settingsLineCount; ++n) {
        if (reader->atEnd()) {
            return std::nullopt;
        }
        lines[static_cast<std::size_t>(n)] = reader->readLine();
    }
    return lines;
}

} // namespace

SettingsParse parseSystemSettings(const SettingsLines& lines, SystemSettings& settings, Ui& ui) {
    return parseLines(lines, settings, &ui);
}

bool readSystemSettings(const Folders& folders, Ui& ui, SystemSettings& settings) {
    const auto path = folders.programFile(settingsFileName);
    if (!fileExists(path) &&
        !restoreFromTemplate(folders, settingsFileName, settingsTemplateName)) {
        showReadFailure(ui);
        return false;
    }
    // The settings of a first run come first, so that whatever a damaged
    // file cannot give keeps a value the program works with (a zero record
    // has no file-name prefixes, a 0.1 s test tone and no recent files).
    if (const auto first = readSettingsLines(folders.templateFile(settingsTemplateName))) {
        // The result is dropped and no box is shown: a damaged template just leaves the remaining
        // fields as they were, and the user's own file is still read.
        parseLines(*first, settings, nullptr);
    }
    const auto read = readSettingsLines(path);
    if (!read) {
        showReadFailure(ui);
        return false;
    }
    const SettingsLines& lines = *read;
    switch (parseSystemSettings(lines, settings, ui)) {
    case SettingsParse::ok:
        return true;
    // The parser has already shown its box for a wrong length, while a bad favourite is returned
    // silently and gets its box below.
    case SettingsParse::wrongLength:
        return false;
    case SettingsParse::favouriteOutOfRange:
        showReadFailure(ui);
        return false;
    }
    return false;
}

bool saveSystemSettings(const Folders& folders, Ui& ui, const SystemSettings& settings,
                        const StoredPaths& paths, UserStore& store) {
    const SettingsLines lines = buildSystemSettings(settings);
    const auto path = folders.programFile(settingsFileName);
    // An existing file must be made writable before the save; if that fails, nothing has been
    // written yet.
    if (fileExists(path) && !clearReadOnly(path)) {
        showSaveFailure(ui);
        return false;
    }
    TextWriter writer;
    // Empty lines are written too, because the reader refuses a file with fewer than 50 lines.
    for (int n = 1; n <= settingsLineCount; ++n) {
        writer.line(lines[static_cast<std::size_t>(n)]);
    }
    std::error_code ec;
    // With an error code the call does not throw when the folder cannot be made; the save below
    // then decides whether the user sees a failure.
    std::filesystem::create_directories(folders.program, ec);
    if (!writer.save(path)) {
        showSaveFailure(ui);
        return false;
    }
    // If this step fails, the function returns false although the settings file already holds the
    // new values.
    if (!writeStoredPaths(paths, store)) {
        showSaveFailure(ui);
        return false;
    }
    return true;
}

} // namespace tw
