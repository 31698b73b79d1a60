#!/bin/sh
# Builds the help file data/Harrowby.hlp from the topics in data/help: a binary
# Qt resource file that the help window registers at run time. Run it after
# editing a topic and commit both; a test checks that they agree.
#   scripts/build-help-file.sh        (RCC=/path/to/rcc to choose the compiler)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
rcc=${RCC:-}
if [ -z "$rcc" ]; then
    for candidate in /usr/lib/qt6/libexec/rcc /usr/lib/x86_64-linux-gnu/qt6/libexec/rcc rcc; do
        if command -v "$candidate" >/dev/null 2>&1; then
            rcc=$candidate
            break
        fi
    done
fi
[ -n "$rcc" ] || { echo "rcc (the Qt 6 resource compiler) not found; set RCC" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
{
    echo '<RCC><qresource prefix="/">'
    for f in $(cd "$root/data/help" && ls | LC_ALL=C sort); do
        echo "<file alias=\"$f\">$root/data/help/$f</file>"
    done
    echo '</qresource></RCC>'
} > "$tmp/help.qrc"
# Format 1 without compression: no time stamps, so the same topics always give
# the same bytes, and the topics stay readable in the file.
"$rcc" --binary --no-compress --format-version 1 -o "$tmp/Harrowby.hlp" "$tmp/help.qrc"
mv "$tmp/Harrowby.hlp" "$root/data/Harrowby.hlp"
echo "wrote $root/data/Harrowby.hlp"
