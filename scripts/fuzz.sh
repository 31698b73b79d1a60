#!/bin/sh
# Builds the libFuzzer targets with clang and runs each one briefly.
# FUZZ_SECONDS sets how long each target runs (default 10).
set -eu
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTONEWRIGHT_FUZZ=ON -DTONEWRIGHT_TESTS=OFF -DTONEWRIGHT_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all -j "$(nproc)"
for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/$name"
    [ -d "$seeds" ] || seeds=""
    echo "Fuzzing $name for ${seconds}s"
    log="build-fuzz/$name.log"
    if ! "$target" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 \
        "$corpus" $seeds >"$log" 2>&1; then
        cat "$log"
        echo "Fuzz target $name failed."
        exit 1
    fi
    tail -n 1 "$log"
done
echo "Fuzzing finished without a crash."
