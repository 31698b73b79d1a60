#!/bin/sh
# Installs what is needed, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --test
sh scripts/build.sh
cd build
# Every test runs once and counts: a retry would hide a test that fails now and
# then, and such a test points at a fault.
ctest --output-on-failure --timeout 300 -j "$(nproc)"
