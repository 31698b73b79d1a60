#pragma once
// Selection flags of a bank with the given patches selected.

#include "librarian/FindPatches.h"

#include <initializer_list>

namespace tw::test {

inline PatchFlags flagsOf(std::initializer_list<int> chosen) {
    PatchFlags flags{};
    for (int n : chosen) {
        flags[n] = true;
    }
    return flags;
}

} // namespace tw::test
