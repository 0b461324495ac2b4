#!/usr/bin/env bash
# Installs the build into a staging folder and checks what a desktop finds there.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in bin/velmora bin/velmora-cli share/applications/org.quillary.velmora.desktop \
            share/metainfo/org.quillary.velmora.metainfo.xml \
            share/icons/hicolor/scalable/apps/velmora.svg \
            share/icons/hicolor/48x48/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png \
            share/man/man1/velmora.1 share/man/man1/velmora-cli.1 \
            share/bash-completion/completions/velmora-cli; do
    [[ -e "$stage/usr/$file" ]] || { echo "missing after install: $file"; exit 1; }
done
# The guide in its three languages with the pictures it shows, and every lesson.
for page in en de es; do
    html="$stage/usr/share/velmora/guide/$page.html"
    [[ -e "$html" ]] || { echo "missing after install: the $page guide"; exit 1; }
    for picture in $(grep -o 'src="[^"]*"' "$html" | sed 's/src="\(.*\)"/\1/'); do
        [[ -e "$(dirname "$html")/$picture" ]] || { echo "$page guide: missing picture $picture"; exit 1; }
    done
done
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for lesson in "$source_dir"/examples/*.txt; do
    cmp -s "$lesson" "$stage/usr/share/velmora/lessons/$(basename "$lesson")" ||
        { echo "lesson not installed: $(basename "$lesson")"; exit 1; }
done
[[ -x "$stage/usr/bin/velmora-cli" ]] || { echo "velmora-cli is not executable"; exit 1; }
"$stage/usr/bin/velmora-cli" info >/dev/null
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$stage/usr/share/applications/org.quillary.velmora.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/org.quillary.velmora.metainfo.xml" >/dev/null ||
        { appstreamcli validate --no-net "$stage/usr/share/metainfo/org.quillary.velmora.metainfo.xml"; exit 1; }
fi
# What software centres need beyond the validator of this Debian: the component names its desktop
# file after its id, a developer with an id and a name, a summary that fits a tile, a content
# rating, captioned screenshots and a release; and, as the window, they speak German and Spanish.
python3 - "$stage/usr/share/metainfo/org.quillary.velmora.metainfo.xml" "$stage/usr/share/applications" <<'PYTHON'
import pathlib, sys, xml.etree.ElementTree as ElementTree
component = ElementTree.parse(sys.argv[1]).getroot()
identifier = component.findtext("id")
problems = []
if component.findtext("launchable") != identifier + ".desktop":
    problems.append("the launchable is not named after the id")
if not (pathlib.Path(sys.argv[2]) / (identifier + ".desktop")).is_file():
    problems.append("no desktop file named after the id is installed")
developer = component.find("developer")
if developer is None or not developer.get("id") or not developer.findtext("name"):
    problems.append("no <developer id> with a <name>")
if component.find("developer_name") is not None:
    problems.append("the deprecated <developer_name> is still there")
if any(len(summary.text or "") > 35 for summary in component.findall("summary")):
    problems.append("a summary is longer than 35 characters")
if component.find("content_rating[@type='oars-1.1']") is None:
    problems.append("no OARS content rating")
screenshots = component.findall("screenshots/screenshot")
if not screenshots or any(not shot.findtext("caption") for shot in screenshots):
    problems.append("a screenshot without a caption")
if component.find("releases/release") is None:
    problems.append("no release entry")
language = "{http://www.w3.org/XML/1998/namespace}lang"
for tag in ("name", "summary", "description/p", "description/ul/li", "screenshots/screenshot/caption"):
    texts = component.findall(tag)
    english = [text for text in texts if text.get(language) is None]
    for code in ("de", "es"):
        if len([text for text in texts if text.get(language) == code]) != len(english):
            problems.append(f"not every {tag} is translated into {code}")
desktop = (pathlib.Path(sys.argv[2]) / (identifier + ".desktop")).read_text(encoding="utf-8")
for key in ("Name", "GenericName", "Comment", "Keywords"):
    for code in ("de", "es"):
        if f"\n{key}[{code}]=" not in desktop:
            problems.append(f"the desktop file has no {key}[{code}]")
for problem in problems:
    print("metainfo:", problem)
sys.exit(1 if problems else 0)
PYTHON
