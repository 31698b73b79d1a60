#!/bin/sh
# Builds the tests with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in ./build-asan and runs them. Any report fails the run; the only leaks let
# pass are those inside libjack and libdb (scripts/lsan.supp).
# The ALSA tests inside the virtual machine are left to the plain run.
# JOBS sets how many compilers and tests run at once (default: every core).
# Warnings are the plain build's business (-Werror there): clang warns of other
# things than g++, and this run is about what the sanitizers find.
set -eu
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTONEWRIGHT_WERROR=OFF -DTONEWRIGHT_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    >/dev/null
cmake --build build-asan -j "$jobs"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
cd build-asan
ctest --output-on-failure --timeout 300 -j "$jobs" -E '^alsa_vm$'
