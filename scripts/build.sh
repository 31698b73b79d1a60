#!/bin/sh
# Configures and builds Tonewright in ./build.
set -eu
cd "$(dirname "$0")/.."
werror="${TONEWRIGHT_WERROR:-OFF}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONEWRIGHT_WERROR="$werror" >/dev/null
cmake --build build -j "$(nproc)"
