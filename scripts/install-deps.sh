#!/bin/sh
# Installs, by Debian package name, what Tonewright needs to build, run and test.
# Only missing packages are installed; nothing is downloaded outside apt.
set -eu

packages="cmake g++ pkg-config ninja-build make qt6-base-dev libgl-dev
libasound2-dev libjack-jackd2-dev jackd2 libgtest-dev libgmock-dev
libbenchmark-dev clang clang-format libclang-rt-14-dev"
if [ "${1:-}" = "--test" ]; then
    # The test run also boots a small virtual machine for the ALSA tests, and
    # drives the program under a virtual X server with X input (xdotool),
    # reading the screen's pixels (imagemagick's import).
    packages="$packages qemu-system-x86 busybox-static cpio xz-utils zstd
xvfb xdotool imagemagick"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
