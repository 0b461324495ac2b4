#!/usr/bin/env bash
# pip installs the package from this source tree into a fresh virtual environment, offline and
# with Debian's build tools, reusing the module this build made; the installed package knows its
# version, and mypy checks a typed script against the package's type stubs: the script passes,
# and the same script with a wrong type is refused.
set -euo pipefail
source=$1
build=$2
python=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" -m venv --system-site-packages "$work/venv"
venv_python=$work/venv/bin/python
VELMORA_BUILD_DIR=$build "$venv_python" -m pip install --quiet --no-build-isolation --no-index \
    --no-deps --root-user-action=ignore "$source"

cd "$work"
"$venv_python" - "$work/venv" <<'PYTHON'
import importlib.metadata
import pathlib
import sys

import velmora

assert pathlib.Path(velmora.__file__).is_relative_to(sys.argv[1]), velmora.__file__
assert velmora.__version__ == importlib.metadata.version("velmora"), velmora.__version__
assert (pathlib.Path(velmora.__file__).parent / "py.typed").is_file()
assert velmora.psth(DistanceToSoma=10).shape == (velmora.PSTH_LENGTH,)
PYTHON

cat > typed.py <<'PYTHON'
import pathlib
from typing import Dict, Optional, Union

import numpy as np
import numpy.typing as npt
import velmora

params: Dict[str, Union[int, float]] = velmora.defaults()
params["DistanceToSoma"] = 24
bins: npt.NDArray[np.float64] = velmora.psth(params, TimeScale=0.5)
curve: npt.NDArray[np.float64] = velmora.experiment(DistanceToSoma=24)
radius: Optional[float] = velmora.metrics(params)["PreferredRadius"]
picture: npt.NDArray[np.uint8] = velmora.picture("experiment", params)
plane: velmora.ParameterMap = velmora.map(("DistanceToSoma", 0, 20, 10), ("Parameter1", [9, 11]))
heat: npt.NDArray[np.float64] = plane.values
run = velmora.tuning_curve(params, TimeScale=0.5)
radii: npt.NDArray[np.int64] = run["radius"]
response: npt.NDArray[np.float64] = run["response"]
peak: Optional[float] = run["metrics"]["PeakResponse"]
table = velmora.sweep({"DistanceToSoma": [10, 20], "TimeScale": "0.3:0.5:0.1"}, params, jobs=2)
lesson = velmora.load_params(pathlib.Path("lesson.txt"))
base: velmora.Parameters = {"DistanceToSoma": 10.0, "StimulusType": 2}
swept = velmora.sweep({"DistanceToSoma": [10, 20]}, base, jobs=1, TimeScale=0.5)
velmora.save_params(base, pathlib.Path("mine.txt"))
version: str = velmora.__version__
try:
    velmora.psth(Parameter1=0)
except velmora.ModelError as error:
    print(error)
PYTHON
"$venv_python" -m mypy --strict --no-incremental typed.py
# The same script with one mistake is refused: mypy reads the stubs.
refused() {
    sed "$1" typed.py > wrong.py
    if "$venv_python" -m mypy --strict --no-incremental wrong.py >/dev/null; then
        echo "mypy took $2"
        exit 1
    fi
}
refused 's/^version: str = velmora.__version__/version: int = velmora.__version__/' \
    "a str for an int: the stubs are not used"
refused 's/velmora.picture("experiment", params)/velmora.picture("the field", params)/' \
    "a picture name that does not exist"
refused 's/{"DistanceToSoma": 10.0, "StimulusType": 2}/{"DistanceToSome": 10.0, "StimulusType": 2}/' \
    "a misspelt key of a parameter set"
refused 's/velmora.sweep({"DistanceToSoma": \[10, 20\]}, base/velmora.sweep(42, base/' \
    "a number for the varied keys of a sweep"
echo "installed $("$venv_python" -c 'import velmora; print(velmora.__version__)') and type-checked"
