#!/bin/sh
# Installs the build into a fresh prefix and checks what lands there: exactly
# the program, the data files it reads at run time, the desktop entry and its
# icons in the places desktops look for them. Then the installed program is
# started with a fresh home and must restore its settings file from the
# installed template, not from the source tree's.
# Usage: check-install.sh <build dir> <source dir>
set -eu
build=$1
source=$2
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

prefix="$work/prefix"
unset DESTDIR
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/tonewright
share/applications/tonewright.desktop
share/icons/hicolor/128x128/apps/tonewright.png
share/icons/hicolor/16x16/apps/tonewright.png
share/icons/hicolor/24x24/apps/tonewright.png
share/icons/hicolor/256x256/apps/tonewright.png
share/icons/hicolor/32x32/apps/tonewright.png
share/icons/hicolor/48x48/apps/tonewright.png
share/icons/hicolor/64x64/apps/tonewright.png
share/icons/hicolor/scalable/apps/tonewright.svg
share/tonewright/Harrowby.hlp
share/tonewright/Z1pe.bkp
share/tonewright/Z1set.bkp
share/tonewright/Z1usr0.bkp
share/tonewright/Z1usrM.bkp
share/tonewright/faq.html"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
    echo "The installed files differ from what is expected (< expected, > installed):"
    printf '%s\n' "$expected" >"$work/expected"
    printf '%s\n' "$installed" >"$work/installed"
    diff "$work/expected" "$work/installed" || true
    exit 1
fi

# Each file as shipped, byte for byte.
check_same() {
    if ! cmp -s "$1" "$2"; then
        echo "$2 is not a copy of $1"
        exit 1
    fi
}
for f in Harrowby.hlp Z1pe.bkp Z1set.bkp Z1usr0.bkp Z1usrM.bkp faq.html; do
    check_same "$source/data/$f" "$prefix/share/tonewright/$f"
done
check_same "$source/data/tonewright.desktop" "$prefix/share/applications/tonewright.desktop"
check_same "$source/data/tonewright.svg" "$prefix/share/icons/hicolor/scalable/apps/tonewright.svg"
for size in 16 24 32 48 64 128 256; do
    check_same "$source/data/icons/tonewright-$size.png" \
        "$prefix/share/icons/hicolor/${size}x$size/apps/tonewright.png"
done

# The installed template gets a file-name prefix of its own ("Pch-" becomes
# "Ins-"), so a settings file restored from it tells where it came from.
template="$prefix/share/tonewright/Z1set.bkp"
sed 's/^Pch-\r$/Ins-\r/' "$template" >"$work/Z1set.bkp"
if cmp -s "$template" "$work/Z1set.bkp"; then
    echo "The settings template has no patch file-name prefix \"Pch-\" to change"
    exit 1
fi
cp "$work/Z1set.bkp" "$template"

home="$work/home"
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen JACK_NO_START_SERVER=1 \
    "$prefix/bin/tonewright" >"$work/output" 2>&1 &
pid=$!
settings="$home/.local/share/tonewright/Z1set.dat"
# Start-up restores the missing settings file first thing; wait for it.
tries=0
while [ ! -f "$settings" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "The installed program ended without restoring its settings file:"
        cat "$work/output"
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
        echo "The installed program wrote no settings file within 60 s"
        exit 1
    fi
    sleep 0.1
done
if ! cmp -s "$template" "$settings"; then
    echo "The settings file was not restored from the installed template:"
    diff "$template" "$settings" || true
    exit 1
fi
echo "Installed as expected; the installed program reads its data from $prefix/share/tonewright"
