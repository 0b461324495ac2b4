"""What can be checked of the Flatpak manifest without downloading a runtime: it names the
program as the AppStream data and the desktop file do, builds the repository at the tag of this
version (as Flathub takes a source: from git, never a folder of a machine) with CMake, out of
the source tree, without the Python module and the tests, starts the window, and asks for no
more of the user's machine than a window needs. Where flatpak-builder is installed, it must read
the manifest too."""

import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

packaging = pathlib.Path(__file__).resolve().parent
root = packaging.parent
manifest_path = packaging / "org.quillary.velmora.json"
manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
metainfo = ElementTree.parse(root / "data" / "org.quillary.velmora.metainfo.xml").getroot()
desktop = (root / "data" / "org.quillary.velmora.desktop").read_text(encoding="utf-8")
desktop_keys = dict(line.split("=", 1) for line in desktop.splitlines() if "=" in line)

problems = []
def check(condition, problem):
    if not condition:
        problems.append(problem)

check(manifest["id"] == metainfo.findtext("id"), "the id differs from the AppStream id")
check((root / "data" / (manifest["id"] + ".desktop")).is_file(),
      "no desktop file named after the id")
check(manifest["command"] == desktop_keys.get("Exec"), "the command is not the desktop file's")
check(manifest.get("rename-icon") == desktop_keys.get("Icon"),
      "the icon the desktop file names is not renamed after the id")
check(manifest["runtime"] == "org.kde.Platform" and manifest["sdk"] == "org.kde.Sdk",
      "not the KDE runtime and SDK")
module = manifest["modules"][-1]
check(module["buildsystem"] in ("cmake", "cmake-ninja"), "the program is not built with CMake")
for option in ("-DVELMORA_PYTHON=OFF", "-DBUILD_TESTING=OFF"):
    check(option in module.get("config-opts", []), f"{option} is not among the options")
check(module.get("builddir") is True, "the module is not built in a folder of its own")
check(not module.get("run-tests", False), "the module runs the tests")
version = re.search(r"project\(Velmora VERSION ([0-9.]+)",
                    (root / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)
sources = module["sources"]
check(len(sources) == 1 and sources[0]["type"] == "git", "the source is not one git repository")
check(sources[0].get("url", "").startswith("https://"), "the repository is not fetched by https")
check(sources[0].get("tag") == "v" + version or "commit" in sources[0],
      f"the source is neither the tag v{version} nor a commit")
for argument in manifest.get("finish-args", []):
    check(not argument.startswith(("--filesystem=host", "--filesystem=home", "--share=network")),
          f"{argument} asks for more than a window needs")

if shutil.which("flatpak-builder"):
    # It keeps a state folder where it runs: a temporary one, not the tree's.
    with tempfile.TemporaryDirectory() as scratch:
        shown = subprocess.run(["flatpak-builder", "--show-manifest", str(manifest_path)],
                               capture_output=True, text=True, cwd=scratch)
    check(shown.returncode == 0, "flatpak-builder cannot read it: " + shown.stderr.strip())

for problem in problems:
    print(f"{manifest_path.name}: {problem}")
sys.exit(1 if problems else 0)
