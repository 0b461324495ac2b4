#!/usr/bin/python3
"""Looks at the window as a screen reader does, through AT-SPI, and checks the names it gets.

Run it inside a private D-Bus session, as tools/atspi_check.sh does:

    tools/atspi_check.sh build/dev/app/velmora

It starts the accessibility bus, opens the window under Xvfb, waits for the application to show up
on the accessibility desktop, and looks for the controls a user reaches by name. Every step has a
time limit, and the window is killed at the end whatever happened.

Exit codes: 0 all names found, 1 some are missing, 77 the accessibility stack is not there.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
OVERALL_SECONDS = 90
APPEAR_SECONDS = 40

# (role, name, description or None): what a screen reader must find on any page.
EXPECTED = [
    ("text", "Distance to soma", None),
    ("slider", "Distance to soma", "from 0 to 50"),
    ("push button", "Run experiment", None),
    ("table", "PSTH table", None),
]

# The one picture is named after the page shown; the About page is left out, it keeps the last.
PICTURE_BY_PAGE = {
    "Receptive field": "Receptive field picture",
    "Stimulus": "Stimulus picture",
    "Experiment": "Experiment picture",
    "PSTH": "PSTH picture",
}


def launcher_programs():
    found = {}
    for program in ("at-spi-bus-launcher", "at-spi2-registryd"):
        for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/libexec/at-spi2"):
            path = os.path.join(folder, program)
            if os.access(path, os.X_OK):
                found[program] = path
                break
    return found


def start(command, env=None):
    # A group of its own, so that xvfb-run, Xvfb and the window all end together.
    return subprocess.Popen(command, env=env, start_new_session=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    if process is None or process.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


def expected_names(tree):
    """EXPECTED, and the picture of the page shown. The tabs carry no selected state here; the
    page tab list is named after the tab shown."""
    selected = [name for role, name, _ in tree if role == "page tab list"]
    picture = [(None, PICTURE_BY_PAGE[name], None) for name in selected if name in PICTURE_BY_PAGE]
    return EXPECTED + (picture or [(None, "the picture of the page shown", None)])


def close_window(xvfb_run, window_pid):
    """Ends the window alone first, so that xvfb-run takes its X server down and waits for it;
    the whole group is killed only when that does not happen in time."""
    if window_pid:
        try:
            os.kill(window_pid, signal.SIGTERM)
            xvfb_run.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass
    stop(xvfb_run)


def accessible_tree(root):
    """(role, name, description) of every object under root, breadth first. The cells of a table
    are left out: a screen reader reads them one at a time, and asking for thousands over the
    bus takes minutes."""
    seen = []
    queue = [root]
    while queue:
        node = queue.pop(0)
        try:
            role = node.getRoleName()
            seen.append((role, node.name or "", node.description or ""))
            if role != "table":
                queue.extend(child for child in node if child is not None)
        except Exception:  # an object that went away while we looked
            continue
    return seen


def parent_pid(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def find_application(pyatspi, xvfb_run_pid):
    """The window's application: the child of our xvfb-run (it names itself after the lesson
    program, not after the file)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None:
            continue
        try:
            if parent_pid(application.get_process_id()) == xvfb_run_pid:
                return application
        except Exception:
            continue
    return None


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_check.py PATH-TO-WINDOW-PROGRAM", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("atspi_check: no D-Bus session; run it through atspi_check.sh", file=sys.stderr)
        return SKIP
    helpers = launcher_programs()
    if len(helpers) < 2 or not shutil.which("xvfb-run"):
        print("atspi_check: at-spi2-core or xvfb-run is not installed", file=sys.stderr)
        return SKIP
    # A call into the accessibility bus that never answers must not hang the check.
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(TimeoutError("time is up")))
    signal.alarm(OVERALL_SECONDS)

    bus = window = None
    window_pid = None
    data_home = tempfile.mkdtemp(prefix="velmora-atspi-")
    try:
        # The accessibility bus first: pyatspi would otherwise have D-Bus start it on import.
        bus = start([helpers["at-spi-bus-launcher"], "--launch-immediately"])
        try:
            import pyatspi
        except ImportError:
            print("atspi_check: python3-pyatspi is not installed", file=sys.stderr)
            return SKIP
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   XDG_DATA_HOME=data_home, XDG_CONFIG_HOME=data_home,
                   XDG_CACHE_HOME=data_home)
        env.pop("QT_QPA_PLATFORM", None)
        window = start(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", program], env=env)

        application = None
        tree = []
        deadline = time.monotonic() + APPEAR_SECONDS
        while time.monotonic() < deadline:
            if window.poll() is not None:
                print(f"atspi_check: the window ended early ({window.returncode})")
                return 1
            application = find_application(pyatspi, window.pid)
            if application is not None:
                window_pid = application.get_process_id()
                tree = accessible_tree(application)
                wanted = expected_names(tree)
                if all(any(_matches(entry, want) for entry in tree) for want in wanted):
                    break
            time.sleep(0.5)

        if application is None:
            print("atspi_check: the window never showed up on the accessibility desktop")
            return 1

        wanted = expected_names(tree)
        missing = [want for want in wanted
                   if not any(_matches(entry, want) for entry in tree)]
        for role, name, description in tree:
            if name or description:
                print(f"  {role!r:22} {name!r} {description!r}")
        for role, name, description in missing:
            print(f"atspi_check: missing {role or 'any role'} named {name!r}"
                  + (f" described {description!r}" if description else ""))
        if missing:
            return 1
        print(f"atspi_check: all {len(wanted)} names found among {len(tree)} objects")
        return 0
    except TimeoutError:
        print(f"atspi_check: gave up after {OVERALL_SECONDS} s")
        return 1
    finally:
        signal.alarm(0)
        if window is not None:
            close_window(window, window_pid)
        stop(bus)
        shutil.rmtree(data_home, ignore_errors=True)


def _matches(entry, want):
    role, name, description = entry
    want_role, want_name, want_description = want
    return (name == want_name and (want_role is None or role == want_role)
            and (want_description is None or description == want_description))


if __name__ == "__main__":
    sys.exit(main())
