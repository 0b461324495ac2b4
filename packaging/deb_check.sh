#!/usr/bin/env bash
# The Debian package of a build: CPack makes it; it depends on Debian's Qt and holds the programs,
# the launcher, the AppStream data and the icons. As root with debootstrap, it is then installed
# with apt into a fresh Debian root (apt pulls Qt from Debian), both programs start there, and
# it is removed without leaving a file behind. Elsewhere that part is skipped (exit 77).
set -euo pipefail
build=$1
work=$(mktemp -d)
root=$work/root
cleanup() {
    mountpoint -q "$root/proc" 2>/dev/null && umount "$root/proc"
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
deb=$(find "$work/package" -maxdepth 1 -name 'velmora_*.deb')
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libqt6widgets6* ]] || { echo "the package does not depend on Qt: $depends"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\.||' > "$work/files"
for file in /usr/bin/velmora /usr/bin/velmora-cli /usr/share/applications/org.quillary.velmora.desktop \
            /usr/share/metainfo/org.quillary.velmora.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/velmora.png; do
    grep -qx "$file" "$work/files" || { echo "not in the package: $file"; exit 1; }
done

if [[ $(id -u) -ne 0 ]] || ! command -v debootstrap >/dev/null; then
    echo "built and read $(basename "$deb"); installing it into a fresh root needs root and debootstrap"
    exit 77
fi
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
# A machine that cannot make a root (no network to the Debian mirror, no right to make device
# nodes) says so and skips: that is the machine, not the package.
if ! debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian \
        >"$work/debootstrap.log" 2>&1; then
    tail -5 "$work/debootstrap.log"
    echo "no fresh $suite root could be made here; the package was built and read"
    exit 77
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" 2>/dev/null || echo "(no /proc in the fresh root)"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$work/apt.log" ||
    { tail -20 "$work/apt.log"; exit 1; }
in_root velmora-cli info | grep -q "RadiusOfReceptiveField: 106" ||
    { echo "velmora-cli does not compute in the fresh root"; exit 1; }
# The window has no way to end by itself: it must still be running after the start (124), not
# have ended with an error.
status=0
in_root timeout 20 env QT_QPA_PLATFORM=offscreen velmora >"$work/window.log" 2>&1 || status=$?
[[ $status -eq 124 ]] || { echo "the window ended with status $status:"; cat "$work/window.log"; exit 1; }

in_root apt-get purge -y -qq velmora >/dev/null
while read -r file; do
    [[ -n "$file" && ! -d "$root$file" && -e "$root$file" ]] && { echo "left after removal: $file"; exit 1; }
done < "$work/files"
echo "$(basename "$deb") installed, started and removed in a fresh $suite root"
