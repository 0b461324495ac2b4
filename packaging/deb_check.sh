#!/usr/bin/env bash
# The Debian package of a build: CPack makes it; it depends on Debian's Qt and holds the programs
# with their manual pages, the launcher, the AppStream data and the icons, and lintian finds no
# error and no warning in it. As root with debootstrap, it is then installed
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
            /usr/share/icons/hicolor/48x48/apps/velmora.png /usr/share/man/man1/velmora.1.gz \
            /usr/share/man/man1/velmora-cli.1.gz /usr/share/bash-completion/completions/velmora-cli \
            /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.Debian.gz; do
    grep -qx "$file" "$work/files" || { echo "not in the package: $file"; exit 1; }
done
# The Python module, where the build made one, where Debian's Python finds it, with what it needs.
if grep -q '/_velmora' "$work/files"; then
    grep -q '^/usr/lib/python3/dist-packages/velmora/_velmora.*\.so$' "$work/files" ||
        { echo "the Python module is not in /usr/lib/python3/dist-packages"; exit 1; }
    [[ "$depends" == *python3-numpy* ]] || { echo "the package does not depend on numpy: $depends"; exit 1; }
fi

# Debian's own checks of a package. A hardened build (the release preset's) must also show no
# sign of missing hardening, which lintian counts among its notes.
if ! command -v lintian >/dev/null; then
    echo "built and read $(basename "$deb"); lintian is not installed to check it"
    exit 77
fi
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; echo "lintian finds errors or warnings in the package"; exit 1; }
if grep -q '^VELMORA_HARDENING:BOOL=ON' "$build/CMakeCache.txt"; then
    notes=$(lintian -I --tags hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-relro "$deb" 2>/dev/null)
    [[ -z "$notes" ]] || { echo "$notes"; exit 1; }
fi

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
