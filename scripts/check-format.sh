#!/bin/sh
# Fails when a source file differs from the root .clang-format style.
set -eu
cd "$(dirname "$0")/.."
find src tests app bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
echo "All sources are formatted."
