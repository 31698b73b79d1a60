#!/bin/sh
# Boots a small virtual machine with Debian's own kernel and its sequencer
# modules and runs an ALSA test program inside it, so the ALSA backend meets
# the kernel's real sequencer (snd-seq-dummy's "Midi Through", snd-virmidi's
# raw MIDI devices) on machines without sound hardware.
#
#   run-alsa-vm.sh TEST_PROGRAM WORK_FOLDER CACHE_FOLDER [ARGUMENTS...]
#
# The kernel package is fetched once with apt-get download into CACHE_FOLDER;
# each run builds its initramfs in a folder of its own under WORK_FOLDER.
# Exits 0 only when the program inside the machine reported a pass; a missing
# tool or kernel is a failure with a message, never a silent pass.
#
# TONEWRIGHT_VM_SECONDS: how long the machine may run (150 s).
# TONEWRIGHT_VM_KEEP=1: keep the run's folder (initramfs, serial log).
set -eu

fail() {
    echo "ALSA VM test FAILED: $*" >&2
    exit 1
}

[ $# -ge 3 ] || fail "usage: $0 TEST_PROGRAM WORK_FOLDER CACHE_FOLDER [ARGUMENTS...]"
program=$1
work_base=$2
cache=$3
shift 3

# How long the machine may run, boot included (software emulation takes a
# few seconds to boot; the tests themselves a few more).
vm_seconds=${TONEWRIGHT_VM_SECONDS:-150}
# The tests inside get less, so that a hung test still gives a result line.
test_seconds=$((vm_seconds - 40))

[ -x "$program" ] || fail "test program $program not found"
for tool in qemu-system-x86_64 cpio gzip dpkg-deb apt-get apt-cache ldd timeout flock; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is not installed (run: sh scripts/install-deps.sh --test)"
done
busybox=""
for b in /bin/busybox /usr/bin/busybox; do
    if [ -x "$b" ] && ! ldd "$b" >/dev/null 2>&1; then
        busybox=$b # static: ldd refuses it
        break
    fi
done
[ -n "$busybox" ] || fail "no static busybox (run: sh scripts/install-deps.sh --test)"

# --- The kernel: the image package Debian's linux-image-amd64 depends on ---
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
kernel_package() {
    apt-cache show --no-all-versions linux-image-amd64 2>/dev/null |
        sed -n 's/^Depends:.*\(linux-image-[0-9][^ ,]*\).*/\1/p' | head -n 1
}
fetch_kernel() {
    package=$(kernel_package)
    if [ -z "$package" ] && [ ! -f "$cache/kernel/package" ] && [ "$(id -u)" -eq 0 ]; then
        # A fresh machine may never have read its package lists.
        timeout 300 apt-get update -qq >/dev/null 2>&1 || true
        package=$(kernel_package)
    fi
    if [ -z "$package" ]; then
        # No package lists (apt-get update never ran) or no network: a kernel
        # fetched earlier still serves.
        [ -f "$cache/kernel/package" ] && return 0
        fail "cannot find the kernel package linux-image-amd64 depends on" \
            "(run apt-get update; apt-cache show linux-image-amd64)"
    fi
    if [ -f "$cache/kernel/package" ] && [ "$(cat "$cache/kernel/package")" = "$package" ]; then
        return 0
    fi
    echo "Fetching $package (once, into $cache)"
    rm -rf "$cache/download" "$cache/kernel.new"
    mkdir -p "$cache/download" "$cache/kernel.new"
    (cd "$cache/download" && timeout 600 apt-get download -q "$package") ||
        fail "apt-get download $package failed"
    deb=$(ls "$cache/download"/*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || fail "apt-get download $package left no package"
    dpkg-deb --fsys-tarfile "$deb" |
        tar -x -C "$cache/kernel.new" --wildcards './boot/vmlinuz-*' './lib/modules/*/kernel/sound/*' ||
        fail "unpacking $deb failed"
    # Modules may come compressed; busybox insmod wants them plain.
    find "$cache/kernel.new/lib/modules" -name '*.ko.xz' -exec xz -d -f {} + ||
        fail "decompressing the modules needs xz (run: sh scripts/install-deps.sh --test)"
    find "$cache/kernel.new/lib/modules" -name '*.ko.zst' -exec zstd -q -d --rm -f {} + ||
        fail "decompressing the modules needs zstd (run: sh scripts/install-deps.sh --test)"
    echo "$package" >"$cache/kernel.new/package"
    rm -rf "$cache/kernel" "$cache/download"
    mv "$cache/kernel.new" "$cache/kernel"
}
# One fetch at a time, also when several runs start together.
exec 9>"$cache/lock"
timeout 900 flock 9 || fail "timed out waiting for $cache/lock"
fetch_kernel
flock -u 9
exec 9>&-

vmlinuz=$(ls "$cache"/kernel/boot/vmlinuz-* 2>/dev/null | head -n 1)
[ -n "$vmlinuz" ] || fail "no kernel image in $cache/kernel/boot"
sound=$(ls -d "$cache"/kernel/lib/modules/*/kernel/sound 2>/dev/null | head -n 1)
[ -n "$sound" ] || fail "no sound modules in $cache/kernel/lib/modules"

# --- The initramfs, in this run's own folder ---
mkdir -p "$work_base"
work=$(mktemp -d "$(cd "$work_base" && pwd)/run.XXXXXX")
qemu_pid=""
cleanup() {
    [ -n "$qemu_pid" ] && kill "$qemu_pid" 2>/dev/null
    [ -n "${TONEWRIGHT_VM_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
root=$work/root
mkdir -p "$root/bin" "$root/proc" "$root/sys" "$root/dev" "$root/tmp" "$root/modules" \
    "$root/usr/share/alsa"

cp "$busybox" "$root/bin/busybox"
for applet in $("$busybox" --list); do
    [ "$applet" = busybox ] || ln -s busybox "$root/bin/$applet"
done

# Loaded in this order: each needs the ones before it.
modules="soundcore snd snd-timer snd-hrtimer snd-seq-device snd-rawmidi snd-seq snd-seq-dummy
snd-seq-midi-event snd-seq-virmidi snd-virmidi"
for m in $modules; do
    file=$(find "$sound" -name "$m.ko" | head -n 1)
    [ -n "$file" ] || fail "module $m.ko is not in $sound"
    cp "$file" "$root/modules/$m.ko"
done

# The test program with the shared libraries and the loader it names.
cp "$program" "$root/bin/vmtest"
ldd "$program" | awk '/=> \//{print $3} /^[ \t]*\//{print $1}' | while read -r lib; do
    mkdir -p "$root$(dirname "$lib")"
    cp -L "$lib" "$root$lib"
done
# alsa-lib reads its configuration when it opens the sequencer.
[ -f /usr/share/alsa/alsa.conf ] || fail "/usr/share/alsa/alsa.conf missing (libasound2-data)"
cp /usr/share/alsa/alsa.conf "$root/usr/share/alsa/"

args=""
for a in "$@"; do
    args="$args '$(printf '%s' "$a" | sed "s/'/'\\\\''/g")'"
done
cat >"$root/init" <<EOF
#!/bin/sh
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
for m in $(echo $modules); do
    insmod /modules/\$m.ko || echo "insmod \$m failed"
done
export HOME=/tmp
cd /tmp
timeout $test_seconds /bin/vmtest$args
rc=\$?
echo
if [ \$rc -eq 0 ]; then
    echo "TONEWRIGHT-VM-RESULT: PASS"
else
    echo "TONEWRIGHT-VM-RESULT: FAIL (exit \$rc)"
fi
poweroff -f
EOF
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1 >"$work/initrd.gz") ||
    fail "building the initramfs failed"

# --- Boot ---
# qemu exits 0 whether the tests passed or not: the verdict is the result line.
log=$work/serial.log
timeout -k 5 "$vm_seconds" qemu-system-x86_64 -accel tcg -m 512 -nographic -no-reboot -nic none \
    -kernel "$vmlinuz" -initrd "$work/initrd.gz" \
    -append 'console=ttyS0 quiet panic=-1 mitigations=off' </dev/null >"$log" 2>&1 &
qemu_pid=$!
status=0
wait "$qemu_pid" || status=$?
qemu_pid=""
tr -d '\r' <"$log"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    fail "the virtual machine did not finish within $vm_seconds s"
fi
result=$(tr -d '\r' <"$log" | sed -n 's/^TONEWRIGHT-VM-RESULT: //p' | tail -n 1)
case "$result" in
PASS)
    exit 0
    ;;
"")
    fail "the virtual machine gave no result line (qemu exit $status)"
    ;;
*)
    fail "the tests inside the virtual machine: $result"
    ;;
esac
