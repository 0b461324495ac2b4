#!/bin/bash
# Every text the code marks for translation (tr, QT_TRANSLATE_NOOP, QCoreApplication::translate,
# the model's VELMORA_TRANSLATE_NOOP) has a translation in every file of translations/: lupdate
# collects them from the sources as it would for a new language, and each shipped file must hold
# each one, translated.
# Usage: marked_texts.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$lupdate" -silent "$source_dir/model" "$source_dir/app" "$source_dir/ui" -extensions cpp,h \
    -locations none -tr-function-alias QT_TRANSLATE_NOOP+=VELMORA_TRANSLATE_NOOP \
    -ts "$scratch/marked.ts"
python3 - "$scratch/marked.ts" "$source_dir"/translations/*.ts <<'PYTHON'
import sys
import xml.etree.ElementTree as tree

def messages(path):
    found = {}
    for message in tree.parse(path).iter("message"):
        translation = message.find("translation")
        done = translation is not None and translation.get("type") is None and translation.text
        found[message.findtext("source")] = bool(done)
    return found

marked = messages(sys.argv[1])
failed = False
for path in sys.argv[2:]:
    shipped = messages(path)
    for text in sorted(marked):
        if not shipped.get(text):
            print(f"{path}: no translation of {text!r}")
            failed = True
print(f"{len(marked)} marked texts checked in {len(sys.argv) - 2} translation files")
sys.exit(1 if failed else 0)
PYTHON
