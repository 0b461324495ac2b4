"""What a scientist's script meets: keywords over a base set in every function, table rows as
parameter sets, parameter files written and read back, the tables of velmora-cli read with every
number as written, the help of velmora.sweep, and pictures that say nothing on standard error."""

import importlib.machinery
import importlib.util
import inspect
import os
import pydoc
import subprocess
import sys
import types
import warnings

import numpy
import pytest
import velmora
from conftest import cli_path, run_cli, set_options

BASE = {"DistanceToSoma": 30.0, "TimeScale": 0.4}

# Every function that takes a base set, as an array of what it computes.
BASED_CALLS = {
    "psth": velmora.psth,
    "tuning_curve": lambda base, **keywords: velmora.tuning_curve(base, **keywords)["response"],
    "sweep": lambda base, **keywords: velmora.sweep({"Parameter1": [9, 11]}, base, jobs=1,
                                                    **keywords)["PeakResponse"],
    "map": lambda base, **keywords: velmora.map(("Parameter1", [9, 11]), ("Parameter2", [13]),
                                                "PeakResponse", base, **keywords).values,
    "picture": lambda base, **keywords: velmora.picture("experiment", base, **keywords),
}


@pytest.mark.parametrize("name", BASED_CALLS)
def test_a_keyword_replaces_the_value_of_the_base(name):
    call = BASED_CALLS[name]
    replaced = numpy.asarray(call(BASE, DistanceToSoma=10.0))
    numpy.testing.assert_array_equal(replaced, numpy.asarray(call({**BASE, "DistanceToSoma": 10.0})))
    assert not numpy.array_equal(replaced, numpy.asarray(call(BASE)))
    assert BASE == {"DistanceToSoma": 30.0, "TimeScale": 0.4}  # the base is left as it was


class Row:
    """What a pandas Series offers dict(): keys() and item access, not a dict. A row of a table
    with real columns holds its integer columns as floats."""

    def __init__(self, values):
        self._values = values

    def keys(self):
        return list(self._values)

    def __getitem__(self, key):
        return self._values[key]


ROWS = {
    "numpy floats": Row({"StimulusType": numpy.float64(2), "DistanceToSoma": numpy.float64(12.5)}),
    "Python floats": Row({"StimulusType": 2.0, "DistanceToSoma": 12.5}),
}
if importlib.util.find_spec("pandas") is not None:  # the real rows where pandas is installed
    import pandas

    _, ROWS["pandas iterrows"] = next(
        pandas.DataFrame({"StimulusType": [2], "DistanceToSoma": [12.5]}).iterrows())
    ROWS["pandas to_dict"] = ROWS["pandas iterrows"].to_dict()


@pytest.mark.parametrize("case", ROWS)
def test_a_table_row_is_a_parameter_set(case):
    row = ROWS[case]
    assert velmora.info(row) == velmora.info(StimulusType=2, DistanceToSoma=12.5)
    assert velmora.info(row, DistanceToSoma=20.0) == velmora.info(StimulusType=2,
                                                                  DistanceToSoma=20.0)
    plane = velmora.map(("Parameter1", [9]), ("Parameter2", [13]), "PeakResponse", row)
    assert plane.params["StimulusType"] == 2


SAVED_SETS = {
    "defaults": {},
    "every kind of key": {"DistanceToSoma": 37.25, "TimeScale": 0.55, "StimulusType": 2,
                          "InvertedStimulus": 1, "StimulusRotationAngle": 30.0,
                          "SpontaneousActivity": 12.5, "turn_off_signal_PSTH_response": 150,
                          "begin_PSTH_circular_stimulus_of_variable_radius_experiment": 20,
                          "end_PSTH_circular_stimulus_of_variable_radius_experiment": 120},
    "fifteen significant digits": {"ExponentialDecay": 0.0123456789012345,
                                   "StimulusXOffset": -12.3456789012345},
}


@pytest.mark.parametrize("case", SAVED_SETS)
def test_saved_parameters_read_back_in_python_and_velmora_cli(case, tmp_path):
    params = {**velmora.defaults(), **SAVED_SETS[case]}
    path = tmp_path / "mine.ini"  # the path given, whatever its extension
    velmora.save_params(params, path)
    assert os.listdir(tmp_path) == ["mine.ini"]
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # every key is read
        assert velmora.load_params(path) == params
    assert run_cli("info", "--params", path).stdout == run_cli("info", *set_options(params)).stdout


def test_saving_keeps_the_files_other_sections_and_refuses_first(tmp_path):
    path = tmp_path / "mine.txt"
    path.write_text("[Notes]\nwho=me\n\n[PSTH]\nTimeScale=0.9\n")
    velmora.save_params({"TimeScale": 0.25}, path)
    text = path.read_text()
    assert "[Notes]\nwho=me\n" in text and "TimeScale=0.25" in text and "0.9" not in text
    with pytest.raises(velmora.VelmoraError, match="Speed"):
        velmora.save_params({"Speed": 1.0}, tmp_path / "other.txt")
    with pytest.raises(OSError):
        velmora.save_params({}, tmp_path)  # a folder
    assert sorted(os.listdir(tmp_path)) == ["mine.txt"]


def test_a_missing_file_is_a_velmora_error_and_a_file_not_found_error(tmp_path):
    missing = tmp_path / "nothing.txt"
    with pytest.raises(velmora.MissingFileError) as raised:
        velmora.load_params(missing)
    assert isinstance(raised.value, velmora.VelmoraError)
    assert isinstance(raised.value, FileNotFoundError) and raised.value.filename == str(missing)


def test_read_csv_gives_every_number_as_written(tmp_path):
    vary = {"DistanceToSoma": "0:60:0.7", "Parameter1": "0,11"}
    run_cli("sweep", "--vary", "DistanceToSoma=0:60:0.7", "--vary", "Parameter1=0,11",
            "--output", tmp_path / "sweep.csv")
    run_cli("psth", "--set", "TimeScale=0.37", "--output", tmp_path / "psth.csv")
    table, expected = velmora.read_csv(tmp_path / "sweep.csv"), velmora.sweep(vary, jobs=1)
    for name in [*vary, *velmora.METRICS[:5]]:
        numpy.testing.assert_array_equal(numpy.asarray(table[name]), expected[name], name)
    assert list(table["message"]) == list(expected["message"])
    psth = velmora.read_csv(tmp_path / "psth.csv")
    numpy.testing.assert_array_equal(numpy.asarray(psth["spike_frequency"]),
                                     velmora.psth(TimeScale=0.37))
    assert numpy.asarray(psth["bin"]).dtype == numpy.int64


def test_read_csv_asks_pandas_for_the_exact_numbers(monkeypatch):
    """pandas' default reader rounds the last bit of some numbers: its exact one is asked for.
    A stand-in pandas records what it is asked."""
    asked = []
    pandas = types.ModuleType("pandas")
    pandas.__spec__ = importlib.machinery.ModuleSpec("pandas", None)
    pandas.read_csv = lambda path, **options: asked.append((path, options)) or "table"
    monkeypatch.setitem(sys.modules, "pandas", pandas)
    assert velmora.read_csv("sweep.csv") == "table"
    assert asked == [("sweep.csv", {"float_precision": "round_trip"})]


def test_help_of_sweep_shows_the_call():
    text = pydoc.render_doc(velmora.sweep, renderer=pydoc.plaintext)
    assert "velmora.sweep(vary, params=None, *, jobs=None, progress=None, **keywords)" in text
    assert "The size-tuning metrics of every combination" in text
    assert list(inspect.signature(velmora.sweep).parameters) == [
        "vary", "params", "jobs", "progress", "keywords"]


def test_pictures_say_nothing_on_standard_error_without_a_runtime_folder(tmp_path):
    environment = {key: value for key, value in os.environ.items() if key != "XDG_RUNTIME_DIR"}
    python = subprocess.run([sys.executable, "-c", "import velmora; velmora.picture('psth')"],
                            env=environment, capture_output=True, text=True, timeout=600)
    assert (python.returncode, python.stderr) == (0, "")
    cli = subprocess.run([cli_path(), "map", "--x", "DistanceToSoma=0,10", "--y", "Parameter1=9",
                          "--metric", "PeakResponse", "--output", tmp_path / "map.png"],
                         env=environment, capture_output=True, text=True, timeout=600)
    assert (cli.returncode, cli.stderr) == (0, "")
