"""The module's own errors: bad input of every kind is a velmora.VelmoraError (a ValueError, so
that ``except ValueError`` keeps working), a set the model refuses is a velmora.ModelError (a
VelmoraError), and no message names an option of velmora-cli. The record a result carries is the
parameter set the chain computed with, as velmora-cli records it."""

import json
import warnings

import pytest
import velmora
from conftest import run_cli, set_options


def test_the_errors_are_the_modules_own():
    assert issubclass(velmora.VelmoraError, ValueError)
    assert issubclass(velmora.ModelError, velmora.VelmoraError)


def _folder(path):
    path.mkdir()
    return path


def _file(path, text):
    path.write_text(text)
    return path


# What each call gets wrong, and a word its message must hold.
BAD_CALLS = {
    "unknown parameter": (lambda tmp: velmora.psth(Speed=3.0), '"Speed"'),
    "a folder for a parameter file": (lambda tmp: velmora.load_params(_folder(tmp / "f")), "f"),
    "a record that is not JSON": (
        lambda tmp: velmora.load_params(_file(tmp / "bad.json", '{"parameters": {')), "bad.json"),
    "a record of an unknown key": (
        lambda tmp: velmora.load_params(_file(tmp / "k.json", '{"parameters": {"Speed": 3}}')),
        "Speed"),
    "an unknown varied key": (lambda tmp: velmora.sweep({"Speed": [1, 2]}, jobs=1),
                              'unknown key "Speed"'),
    "a step of 0": (lambda tmp: velmora.sweep({"TimeScale": "0.1:0.5:0"}, jobs=1),
                    'TimeScale: the step "0" must be above 0'),
    "a varied text without a key": (lambda tmp: velmora.sweep(["0.1:0.5:0.1"], jobs=1),
                                    "a varied parameter takes KEY=FROM:TO:STEP"),
    "a key varied twice": (lambda tmp: velmora.sweep({"TimeScale": [1], "timescale": [2]}),
                           "TimeScale is given twice"),
    "one key on both axes": (
        lambda tmp: velmora.map(x=("DistanceToSoma", [1, 2]), y=("DistanceToSoma", [3])),
        "x and y both vary DistanceToSoma"),
    "an unknown picture": (lambda tmp: velmora.picture("field"), "unknown picture"),
    "an unknown palette": (lambda tmp: velmora.picture("psth", palette="grey"),
                           'unknown palette "grey"'),
    "a refused set": (lambda tmp: velmora.psth(Parameter1=0.0), "Parameter #1"),
}


@pytest.mark.parametrize("case", BAD_CALLS)
def test_bad_input_is_a_velmora_error_naming_no_option(case, tmp_path):
    call, words = BAD_CALLS[case]
    with pytest.raises(velmora.VelmoraError) as raised:
        call(tmp_path)
    assert words in str(raised.value)
    assert "--" not in str(raised.value)


def test_a_tuning_curves_record_is_what_velmora_cli_records(tmp_path):
    """A non-default set that moves what the chain computes itself (the field's radius, the
    turn-off bin): the record a curve carries is the set as given, as velmora-cli records it
    beside its table, and with the values the chain derived for it (as info() gives them) it is
    the set velmora-cli records the chain computed with."""
    params = {"DistanceToSoma": 37.5, "TimeScale": 0.55, "StimulusXOffset": 12.25,
              "Parameter2": 2.5, "SpontaneousActivity": 20.0}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        recorded = velmora.tuning_curve(params)["parameters"]
        derived = velmora.info(recorded)
    table = tmp_path / "psth.csv"
    run_cli("psth", *set_options(params), "--output", table)
    record = json.loads((tmp_path / "psth.csv.json").read_text())
    assert recorded == record["parameters"]
    computed = {key: derived.get(key, value) for key, value in recorded.items()}
    assert computed == {key: record["derived"].get(key, value)
                        for key, value in record["parameters"].items()}
    assert computed != recorded  # the set moves what the chain computes
