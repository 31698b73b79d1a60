/*
 * Loads and saves the recent files and working folders, edits the recent list, and builds the File
 * menu's entries from it. readStoredPaths fills the record, recentFilesSetup works out the first
 * menu, and recentFilesUpdate changes the list in place afterwards. Both leave the number of
 * entries shown in settings.recentFilesShown, which menuOf turns into visible flags and shortened
 * captions. Entry 0 carries no file, so list elements, store keys and menu elements share one
 * numbering. Counting stops at the first empty entry, so a gap in the list would hide everything
 * after it.
 */
#include "startup/StoredPaths.h"

#include "platform/PathText.h"
#include "startup/SystemSettings.h"

#include <algorithm>
#include <cstdio>

namespace tw {

namespace {

constexpr const char* recentSection = "Recent files";
constexpr const char* foldersSection = "Folders";
constexpr const char* sysexKey = "01";
constexpr const char* extractKey = "02";
constexpr const char* listKey = "03";
constexpr const char* helpKey = "04";

std::string twoDigits(int n) {
    char key[8];
    // The zero padding gives entry 3 the key "03"; reading and writing both use it, so they agree
    // on the keys.
    std::snprintf(key, sizeof key, "%02d", n);
    return key;
}

int filledEntries(const StoredPaths& paths) {
    int b = 0;
    // The bound is tested first, so the highest element looked at is 20, the last in the array.
    while (b < recentFilesCount && !paths.recentFiles[static_cast<std::size_t>(b + 1)].empty()) {
        ++b;
    }
    return b;
}

// The first entry from `start` on that equals the file leaves the list.
void removeFirst(StoredPaths& paths, const std::string& file, int start) {
    auto& list = paths.recentFiles;
    for (int n = start; n <= recentFilesCount; ++n) {
        if (list[static_cast<std::size_t>(n)] == file) {
            // Closes the gap by moving the later entries down one. The last element would then
            // remain as a second copy, so it is cleared; when n is 20 nothing moves and the
            // clearing alone removes the file.
            std::move(list.begin() + n + 1, list.end(), list.begin() + n);
            list[recentFilesCount].clear();
            return;
        }
    }
}

RecentFilesMenu menuOf(const StoredPaths& paths, int shown) {
    RecentFilesMenu menu;
    for (int n = 1; n <= recentMenuEntries; ++n) {
        menu.visible[static_cast<std::size_t>(n)] = n <= shown;
    }
    if (shown <= 0) {
        return menu;
    }
    menu.separatorVisible = true;
    for (int n = 1; n <= shown && n <= recentMenuEntries; ++n) {
        menu.captions[static_cast<std::size_t>(n)] =
            shortenPath(paths.recentFiles[static_cast<std::size_t>(n)]);
    }
    return menu;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

std::string programFolderText(const Folders& folders) {
    std::string text = folders.program.string();
    if (text.empty() || !isSeparator(text.back())) {
        text.push_back(static_cast<char>(std::filesystem::path::preferred_separator));
    }
    return text;
}

StoredPaths readStoredPaths(const UserStore& store, const Folders& folders) {
    StoredPaths paths;
    for (int n = 1; n <= recentFilesCount; ++n) {
        paths.recentFiles[static_cast<std::size_t>(n)] =
            store.value(recentSection, twoDigits(n), "");
    }
    paths.sysexFolder = store.value(foldersSection, sysexKey, "");
    paths.extractFolder = store.value(foldersSection, extractKey, "");
    paths.listFolder = store.value(foldersSection, listKey, "");
    paths.helpFolder = store.value(foldersSection, helpKey, "");
    if (paths.helpFolder.empty()) {
        paths.helpFolder = programFolderText(folders);
    }
    // Plain joining needs a folder that ends with a separator, which programFolderText provides
    // for the default.
    paths.helpFile = paths.helpFolder + helpFileName;
    return paths;
}

bool writeStoredPaths(const StoredPaths& paths, UserStore& store) {
    // Empty entries are written too, so a shortened list also replaces the keys of a longer one.
    for (int n = 1; n <= recentFilesCount; ++n) {
        store.setValue(recentSection, twoDigits(n), paths.recentFiles[static_cast<std::size_t>(n)]);
    }
    store.setValue(foldersSection, sysexKey, paths.sysexFolder);
    store.setValue(foldersSection, extractKey, paths.extractFolder);
    store.setValue(foldersSection, listKey, paths.listFolder);
    store.setValue(foldersSection, helpKey, paths.helpFolder);
    return store.sync();
}

RecentFilesMenu recentFilesSetup(const StoredPaths& paths, SystemSettings& settings) {
    if (settings.recentFilesShown == 0) {
        return RecentFilesMenu{};
    }
    // Holding the limit to 0..10 keeps the count within the menu's elements, whatever maximum the
    // record holds.
    const int limit = std::clamp(settings.recentFilesMax, 0, recentMenuEntries);
    int shown = 0;
    while (shown < limit && !paths.recentFiles[static_cast<std::size_t>(shown + 1)].empty()) {
        ++shown;
    }
    settings.recentFilesShown = shown;
    return menuOf(paths, shown);
}

RecentFilesResult recentFilesUpdate(int whichMode, const std::string& whichFile, StoredPaths& paths,
                                    SystemSettings& settings) {
    auto& list = paths.recentFiles;
    // Modes 0 and 3 search for nothing.
    bool search = true;
    // Adding puts the file at entry 1 before the search, so the search begins at 2 to spare the
    // new entry and remove only an older copy. Removing looks from 1.
    int start = 2;
    switch (whichMode) {
    case recentClear:
        std::fill(list.begin(), list.end(), std::string());
        settings.recentFilesShown = 0;
        search = false;
        break;
    case recentAdd:
        if (whichFile.empty()) {
            return RecentFilesResult{false, {}};
        }
        // Moves entries 1..19 to 2..20, dropping the oldest. The ranges overlap upwards, so the
        // copy has to run from the back. Adding C to A, B, C gives C, A, B, C, and the search
        // below then removes the last C.
        std::move_backward(list.begin() + 1, list.end() - 1, list.end());
        list[1] = whichFile;
        // Counts one more even if the file was already listed; the limit to the filled entries at
        // the end takes that back.
        settings.recentFilesShown =
            std::min(settings.recentFilesShown + 1, settings.recentFilesMax);
        break;
    case recentRemove:
        start = 1;
        break;
    case recentShowAll:
        settings.recentFilesShown = settings.recentFilesMax;
        search = false;
        break;
    default:
        break;
    }
    if (search) {
        removeFirst(paths, whichFile, start);
    }
    // Runs after the list has its final form, since the count depends on it: a maximum of 8 with 3
    // files shows 3, and no count exceeds the menu's 10 entries.
    settings.recentFilesShown =
        std::clamp(std::min(settings.recentFilesShown, filledEntries(paths)), 0, recentMenuEntries);
    return RecentFilesResult{true, menuOf(paths, settings.recentFilesShown)};
}

std::string shortenPath(const std::string& text) {
    constexpr std::size_t wholeLimit = 40;
    constexpr std::size_t tailLength = 35;
    constexpr std::size_t headLength = 3;
    constexpr std::size_t latestSeparator = 19;
    // Counted in characters: a path's "ö" is two bytes, and must not be cut.
    const std::vector<std::string_view> chars = utf8Characters(text);
    if (chars.size() <= wholeLimit) {
        return text;
    }
    auto join = [](auto first, auto last) {
        std::string joined;
        for (auto c = first; c != last; ++c) {
            joined += *c;
        }
        return joined;
    };
    // The early return above guarantees more than 40 characters, so stepping back 35 stays inside
    // the path.
    const auto tail = chars.end() - static_cast<std::ptrdiff_t>(tailLength);
    const auto p = std::find_if(
        tail, chars.end(), [](std::string_view c) { return c.size() == 1 && isSeparator(c[0]); });
    const std::string head = join(chars.begin(), chars.begin() + headLength) + "..";
    // Position 18 of the tail is the 19th character and still counts: the caption is then 3 + 2 +
    // 17 = 22 characters. With a later separator or none, the whole tail is kept, giving 3 + 2 +
    // 35 = 40, the same length as the longest uncut path.
    if (p != chars.end() && static_cast<std::size_t>(p - tail) + 1 <= latestSeparator) {
        return head + join(p, chars.end());
    }
    return head + join(tail, chars.end());
}

} // namespace tw
