#pragma once
// The system information tool the about box starts: the first of the desktops'
// well-known system information programs found on the search path.

#include <string>
#include <string_view>

namespace tw {

// The full path of the tool, or "" when none is installed. `searchPath` is a
// PATH-style list of folders separated by ':'.
std::string findSystemInfoTool(std::string_view searchPath);

} // namespace tw
