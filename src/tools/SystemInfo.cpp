/*
 * Looks through a list of folders for the first program of a fixed list that exists and may be
 * executed. The order of the programs counts before the order of the folders: hardinfo in the last
 * folder wins over lxtask in the first.
 */
#include "tools/SystemInfo.h"

#include <filesystem>
#include <unistd.h>

namespace tw {

std::string findSystemInfoTool(std::string_view searchPath) {
    // Fixed names only: nothing from outside decides what is started.
    static const char* const tools[] = {
        "hardinfo", "gnome-system-monitor", "plasma-systemmonitor", "xfce4-taskmanager",
        "lxtask",   "mate-system-monitor"};
    for (const char* tool : tools) {
        std::size_t start = 0;
        // Using <= lets the entry after a trailing colon be visited, and start passes the size
        // after the last entry, which ends the loop.
        while (start <= searchPath.size()) {
            std::size_t end = searchPath.find(':', start);
            if (end == std::string_view::npos) {
                end = searchPath.size();
            }
            std::string_view folder = searchPath.substr(start, end - start);
            // An empty entry would mean the working folder: never searched.
            if (!folder.empty() && folder.front() == '/') {
                std::filesystem::path candidate = std::filesystem::path(folder) / tool;
                std::error_code ec;
                // The error_code form does not throw, so a folder that cannot be examined just
                // counts as no match.
                if (std::filesystem::is_regular_file(candidate, ec) &&
                    ::access(candidate.c_str(), X_OK) == 0) {
                    return candidate.string();
                }
            }
            start = end + 1;
        }
    }
    return {};
}

} // namespace tw
