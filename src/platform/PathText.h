#pragma once
// Paths are the file system's strings, UTF-8 here; the program's own texts
// (item names, messages, the status line) are bytes shown as Latin-1. These
// put a path into such a text and count its characters, not its bytes.

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The characters of a UTF-8 text, each as its bytes; a byte that starts no
// well-formed character stands alone.
std::vector<std::string_view> utf8Characters(std::string_view text);

// A path for a text shown as Latin-1: each character that Latin-1 has as its
// byte, "?" for any other (and for a byte that is no UTF-8 character).
std::string pathText(std::string_view path);

} // namespace tw
