#!/usr/bin/env bash
# Installs the build into a staging folder and checks what a desktop finds there.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in bin/velmora bin/velmora-cli share/applications/velmora.desktop \
            share/metainfo/org.quillary.velmora.metainfo.xml \
            share/icons/hicolor/scalable/apps/velmora.svg \
            share/icons/hicolor/48x48/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png; do
    [[ -e "$stage/usr/$file" ]] || { echo "missing after install: $file"; exit 1; }
done
[[ -x "$stage/usr/bin/velmora-cli" ]] || { echo "velmora-cli is not executable"; exit 1; }
"$stage/usr/bin/velmora-cli" info >/dev/null
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$stage/usr/share/applications/velmora.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/org.quillary.velmora.metainfo.xml" >/dev/null ||
        { appstreamcli validate --no-net "$stage/usr/share/metainfo/org.quillary.velmora.metainfo.xml"; exit 1; }
fi
