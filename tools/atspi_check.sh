#!/bin/bash
# Checks the names a screen reader gets from the window, in a private D-Bus session of its own:
#     tools/atspi_check.sh build/dev/app/velmora
# Exits 77 (skipped) when D-Bus, AT-SPI or Python's pyatspi are not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -eq 1 ]] || { echo "usage: $0 PATH-TO-WINDOW-PROGRAM" >&2; exit 2; }
for tool in dbus-run-session dbus-daemon xvfb-run timeout; do
    command -v "$tool" >/dev/null || { echo "atspi_check: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null ||
    { echo "atspi_check: python3-pyatspi is not installed"; exit 77; }

# The accessibility bus puts its socket in the runtime folder: a private one keeps runs that
# happen at the same time apart.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime timeout -k 10 150 \
    dbus-run-session -- /usr/bin/python3 "$here/atspi_check.py" "$1" 2> >(grep -v "fd limit" >&2)
