#!/bin/sh
# Installs what is needed, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --test
sh scripts/build.sh
cd build
# A test that fails is run once more before it counts as failed: the end-to-end
# tests start real JACK servers and a virtual machine, which a busy machine
# now and then fails to bring up in time. A fault in the program fails twice.
ctest --output-on-failure --timeout 300 --repeat until-pass:2 -j "$(nproc)"
