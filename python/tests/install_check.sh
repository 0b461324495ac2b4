#!/usr/bin/env bash
# Installs the build into a staging folder and imports the Python package from Python's site
# folder there, as a user's Python finds it after cmake --install.
set -euo pipefail
build=$1 site_dir=$2 python=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
package="$stage/usr/$site_dir/velmora"
for file in __init__.py sweep.py; do
    [[ -f "$package/$file" ]] || { echo "missing after install: $site_dir/velmora/$file"; exit 1; }
done
ls "$package"/_velmora*.so >/dev/null || { echo "missing after install: the compiled module"; exit 1; }
cd "$stage"
PYTHONPATH="$stage/usr/$site_dir" "$python" -c "
import velmora, sys
assert velmora.__file__.startswith('$stage'), velmora.__file__
assert len(velmora.psth()) == velmora.PSTH_LENGTH
import velmora.sweep
"
