"""The Python module against velmora-cli: the same parameters give the same numbers and
pictures, and bad parameters are refused with a ValueError that names them."""

import csv
import json
import os
import re
import subprocess
import sys
import threading
import warnings
from concurrent.futures import ThreadPoolExecutor

import numpy
import pytest
import velmora
from conftest import EXAMPLES, run_cli, runs_beside_other_threads, set_options

# (lesson file or None, settings on top): the lessons, the defaults, values the model sanitises
# (given in a lesson: a dict that gives them is refused), a reversed averaging range, a field of
# radius 0 whose experiment stops at once, and weights so small that the cell never answers (no
# metrics).
PARAMETER_SETS = {
    "defaults": (None, {}),
    "on-centre": ("on-centre.txt", {}),
    "off-centre": ("off-centre.txt", {}),
    "inverted disc": ("inverted-disc.txt", {}),
    "vertical grating": ("grating-vertical.txt", {}),
    "area summation, far soma": ("area-summation.txt", {"DistanceToSoma": 40.0}),
    "rotated grating": (None, {"StimulusType": 2, "StimulusRotationAngle": 30.0,
                               "RadiusOfStimulus": 8.0}),
    "slow time scale": (None, {"TimeScale": 0.55, "ExponentialDecay": 0.02}),
    "sanitised values": ("out-of-range.txt", {}),
    "reversed range": (None, {"begin_PSTH_circular_stimulus_of_variable_radius_experiment": 40,
                              "end_PSTH_circular_stimulus_of_variable_radius_experiment": 10}),
    "field of radius 0": (None, {"Parameter2": 1000.0}),
    "no response": (None, {"ExponentialDecay": 1000.0}),
}
PICTURE_SETS = ["defaults", "off-centre", "rotated grating"]
PICTURES = ["receptive-field", "stimulus", "psth", "experiment"]


# A lesson of values the model replaces by its own (a negative radius becomes 0, ...), as a
# window or another program may have saved it.
OUT_OF_RANGE = {"RadiusOfStimulus": -5.0, "SpontaneousActivity": -1.0, "StimulusType": 7,
                "Parameter2": -13.0}
OUT_OF_RANGE_LESSON = """[ReceptiveField]
Parameter2=-13
[Stimulus]
RadiusOfStimulus=-5
StimulusType=7
[PSTH]
SpontaneousActivity=-1
"""


@pytest.fixture(scope="session")
def lessons(tmp_path_factory):
    """The folder of the lessons: the examples, and the one of out-of-range values."""
    folder = tmp_path_factory.mktemp("lessons")
    for lesson in EXAMPLES.glob("*.txt"):
        (folder / lesson.name).write_bytes(lesson.read_bytes())
    (folder / "out-of-range.txt").write_text(OUT_OF_RANGE_LESSON)
    return folder


@pytest.fixture
def both(lessons):
    """The parameters of a case for Python, and the same as velmora-cli options."""
    return lambda case: parameters_of(lessons, case)


def parameters_of(lessons, case):
    lesson, settings = PARAMETER_SETS[case]
    params = velmora.load_params(str(lessons / lesson)) if lesson else {}
    params.update(settings)
    options = (["--params", str(lessons / lesson)] if lesson else []) + set_options(settings)
    return params, options


def fifteen_digits(value):
    """velmora-cli writes 15 significant digits: the Python value rounded the same way."""
    return float(f"{value:.15g}")


def cli_table(text):
    """The "index, value" lines of velmora-cli psth and experiment."""
    return [float(line.split(", ")[1]) for line in text.splitlines() if line]


def quiet(function, *args):
    """A call whose coverage warning does not matter here (other tests check it)."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        return function(*args)


def csv_column(path, column):
    """One column of a CSV table of velmora-cli, in full precision."""
    with open(path, newline="") as file:
        return [float(row[column]) for row in csv.DictReader(file)]


@pytest.mark.parametrize("case", PARAMETER_SETS)
def test_psth_equals_cli_and_its_record(both, case, tmp_path):
    params, options = both(case)
    bins = quiet(velmora.psth, params)
    table = tmp_path / "psth.csv"
    run_cli("psth", *options, "--output", table)
    # The record written beside the table gives the same parameters back.
    again = quiet(velmora.psth, velmora.load_params(f"{table}.json"))
    info = quiet(velmora.info, params)
    assert bins.dtype == numpy.float64 and bins.shape == (velmora.PSTH_LENGTH,)
    assert list(bins) == csv_column(table, "spike_frequency")  # to the last bit
    assert numpy.array_equal(again, bins)
    with open(f"{table}.json") as record:
        assert info == json.load(record)["derived"]  # to the last bit
    assert [fifteen_digits(v) for v in bins] == cli_table(run_cli("psth", *options).stdout)


@pytest.mark.parametrize("case", PARAMETER_SETS)
def test_info_equals_cli(both, case):
    params, options = both(case)
    info = quiet(velmora.info, params)
    expected = dict(line.split(": ") for line in run_cli("info", *options).stdout.splitlines())
    assert list(info) == list(expected)
    for key, value in info.items():
        text = expected[key]
        assert (value == int(text)) if isinstance(value, int) else \
            (fifteen_digits(value) == float(text)), key


@pytest.mark.parametrize("case", PARAMETER_SETS)
def test_experiment_and_metrics_equal_cli(both, case, tmp_path):
    params, options = both(case)
    curve = quiet(velmora.experiment, params)
    metrics = quiet(velmora.metrics, params)
    assert curve.dtype == numpy.float64
    run_cli("experiment", *options, "--output", tmp_path / "experiment.csv")
    assert list(curve) == csv_column(tmp_path / "experiment.csv", "average_spike_frequency")
    # The sweep writes the metrics in full precision: a one-set sweep gives them to the last bit.
    # (It varies the page, which the computation does not read and the sweep takes as it is.)
    page = params.get("ActivePage", velmora.defaults()["ActivePage"])
    table = run_cli("sweep", *options, "--vary", f"ActivePage={page}",
                    "--jobs", 1).stdout.splitlines()
    header, row = table[0].split(","), table[1].split(",")
    for name, value in metrics.items():
        text = row[header.index(name)]
        assert (value is None and text == "") or value == float(text), name


@pytest.mark.parametrize("name", PICTURES)
@pytest.mark.parametrize("case", PICTURE_SETS)
def test_picture_equals_cli(both, case, name, tmp_path):
    params, options = both(case)
    pixels = quiet(velmora.picture, name, params)
    assert pixels.dtype == numpy.uint8 and pixels.shape == (500, 500, 3)
    bmp = tmp_path / "picture.bmp"
    run_cli("picture", name, *options, "--output", bmp)
    assert numpy.array_equal(pixels, read_bmp(bmp.read_bytes()))


@pytest.mark.parametrize("name", PICTURES)
def test_colour_blind_picture_equals_cli(both, name, tmp_path):
    params, options = both("off-centre")
    pixels = quiet(lambda: velmora.picture(name, params, palette="colour-blind-safe"))
    bmp = tmp_path / "picture.bmp"
    run_cli("picture", name, *options, "--palette", "colour-blind-safe", "--output", bmp)
    assert numpy.array_equal(pixels, read_bmp(bmp.read_bytes()))
    if name != "experiment":  # the experiment's curve has no palette colours
        assert not numpy.array_equal(pixels, quiet(velmora.picture, name, params))


def read_bmp(data):
    """A 24-bit uncompressed BMP as rows of RGB, top row first."""
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    assert int.from_bytes(data[28:30], "little") == 24
    stride = (width * 3 + 3) // 4 * 4
    rows = numpy.frombuffer(data, numpy.uint8, stride * abs(height), offset)
    pixels = rows.reshape(abs(height), stride)[:, :width * 3].reshape(abs(height), width, 3)
    pixels = pixels[:, :, ::-1]  # BGR in the file
    return pixels[::-1] if height > 0 else pixels


def test_parameter_info_describes_every_key():
    described = velmora.parameter_info()
    defaults = velmora.defaults()
    assert list(described) == list(defaults)
    for key, entry in described.items():
        assert entry["default"] == defaults[key] and type(entry["default"]).__name__ == entry["type"]
        assert entry["description"], key
    assert described["SpontaneousActivity"]["unit"] == "spikes/s"
    assert described["DistanceToSoma"]["caption"] == "Distance to soma"
    # A change makes stale the stage the description names, and nothing before it.
    field = velmora.picture("receptive-field")
    for key, entry in described.items():
        if entry["type"] != "float" or key == "RadiusOfReceptiveField":
            continue  # the field's radius is the chain's result, not an input
        changed = velmora.picture("receptive-field", {key: defaults[key] * 0.9 or 5.0})
        assert numpy.array_equal(changed, field) == (entry["stale"] != "receptive field"), key


def test_defaults_are_what_velmora_cli_starts_from():
    defaults = velmora.defaults()
    assert len(defaults) == 18
    plain = run_cli("info").stdout
    for key, value in defaults.items():
        assert run_cli("info", "--set", f"{key}={value!r}").stdout == plain, key
    assert velmora.info(defaults) == velmora.info()


FUNCTIONS = {
    "info": velmora.info,
    "psth": velmora.psth,
    "experiment": velmora.experiment,
    "metrics": velmora.metrics,
    "picture": lambda params=None, **keywords: velmora.picture("psth", params, **keywords),
}

BAD_PARAMETERS = {
    "unknown key": ({"Speed": 3.0}, 'unknown parameter "Speed"'),
    "key in the wrong case": ({"distancetosoma": 3.0}, 'did you mean "DistanceToSoma"'),
    "text for a number": ({"DistanceToSoma": "18"}, "DistanceToSoma takes a number"),
    "None for a number": ({"TimeScale": None}, "TimeScale takes a number"),
    "bool for a real": ({"TimeScale": True}, "TimeScale takes a number"),
    "fraction for an integer": ({"StimulusType": 1.5}, "StimulusType takes an integer"),
    "float beyond the integers": ({"StimulusType": 1e10}, "StimulusType takes an integer"),
    "numpy fraction for an integer": ({"StimulusType": numpy.float64(1.5)},
                                      "StimulusType takes an integer"),
    "numpy NaN for an integer": ({"StimulusType": numpy.float64("nan")},
                                 "StimulusType takes an integer"),
    "not a number": ({"TimeScale": float("nan")}, "TimeScale takes a finite number"),
    "infinite": ({"DistanceToSoma": float("-inf")}, "DistanceToSoma takes a finite number"),
    "integer out of range": ({"StimulusType": 2**40}, "StimulusType"),
    "stimulus type the model replaces": ({"StimulusType": 99}, "StimulusType: 99 (int) is "
                                         "outside what the model takes; it would compute with 1"),
    "time scale the model replaces": ({"TimeScale": -1.0}, "TimeScale: -1.0 (float) is outside"),
    "numpy array for a real": ({"DistanceToSoma": numpy.array([40.0])},
                               "DistanceToSoma takes a number, not array"),
    "numpy 0-d array for an integer": ({"StimulusType": numpy.array(2)},
                                       "StimulusType takes an integer, not array"),
    "numpy bool for a real": ({"TimeScale": numpy.bool_(True)}, "TimeScale takes a number"),
    "numpy bool for an integer": ({"InvertedStimulus": numpy.bool_(True)},
                                  "InvertedStimulus takes an integer"),
    "key that is not text": ({1: 2.0}, "settings-file keys"),
    "not a dict": ([("DistanceToSoma", 1.0)], "dict"),
}


@pytest.mark.parametrize("function", FUNCTIONS)
@pytest.mark.parametrize("case", BAD_PARAMETERS)
def test_bad_parameters_are_named(function, case):
    params, message = BAD_PARAMETERS[case]
    with pytest.raises(ValueError, match=re.escape(message)) as raised:
        FUNCTIONS[function](params)
    # A mistyped call is not the model refusing a set it was given.
    assert not isinstance(raised.value, velmora.ModelError)


ACCEPTED_TYPES = {
    "numpy integer": ({"StimulusType": numpy.int64(2)}, {"StimulusType": 2}),
    "numpy float32": ({"DistanceToSoma": numpy.float32(40)}, {"DistanceToSoma": 40.0}),
    "numpy float64": ({"DistanceToSoma": numpy.float64(40)}, {"DistanceToSoma": 40.0}),
    "numpy integer for a real": ({"DistanceToSoma": numpy.int64(40)}, {"DistanceToSoma": 40.0}),
    "integer for a real": ({"DistanceToSoma": 40}, {"DistanceToSoma": 40.0}),
    "bool for an integer": ({"InvertedStimulus": True}, {"InvertedStimulus": 1}),
    # A numpy or pandas row with real columns holds its integer columns as floats.
    "row of a numpy table": (dict(zip(["StimulusType", "DistanceToSoma", "InvertedStimulus"],
                                      numpy.array([2, 40.5, 1]))),
                             {"StimulusType": 2, "DistanceToSoma": 40.5, "InvertedStimulus": 1}),
    "numpy float32 for an integer": ({"StimulusType": numpy.float32(2)}, {"StimulusType": 2}),
    # A table row made a dict (pandas' to_dict()) holds Python floats.
    "whole float for an integer": ({"StimulusType": 2.0, "InvertedStimulus": 1.0},
                                   {"StimulusType": 2, "InvertedStimulus": 1}),
}


@pytest.mark.parametrize("case", ACCEPTED_TYPES)
def test_other_number_types_mean_the_same(case):
    given, plain = ACCEPTED_TYPES[case]
    assert velmora.info(given) == velmora.info(plain)


@pytest.mark.parametrize("function", FUNCTIONS)
def test_keyword_parameters_join_the_dict(function):
    call = FUNCTIONS[function]
    both_ways = {"DistanceToSoma": 10.0, "TimeScale": 0.5}
    expected = call(both_ways)
    # A keyword replaces the dict's value, so that one dict serves as the base of many calls.
    for result in (call(**both_ways), call({"TimeScale": 0.5}, DistanceToSoma=10.0),
                   call(None, DistanceToSoma=10.0, TimeScale=0.5),
                   call({"TimeScale": 0.4, "DistanceToSoma": 10.0}, TimeScale=0.5)):
        if isinstance(expected, numpy.ndarray):
            assert numpy.array_equal(result, expected)
        else:
            assert result == expected
    with pytest.raises(ValueError, match='unknown parameter "Speed"'):
        call(Speed=3.0)


REFUSALS = {
    "speed 0": ({"Parameter1": 0.0}, FUNCTIONS, "Parameter #1"),
    "empty averaging range": (
        {"begin_PSTH_circular_stimulus_of_variable_radius_experiment": 30},
        ["experiment", "metrics"], "range"),
    "averages beyond the range of numbers": (
        {"SpontaneousActivity": 1e307}, FUNCTIONS, "SpontaneousActivity = 1E307"),
}


@pytest.mark.parametrize("case", REFUSALS)
def test_parameters_the_model_refuses(case):
    params, functions, message = REFUSALS[case]
    for function in functions:
        with pytest.raises(velmora.ModelError, match=message):
            FUNCTIONS[function](params)
    assert run_cli("experiment", *set_options(params), check=False).returncode == 2


def test_uncovered_field_warns_as_the_cli_says():
    params = {"StimulusXOffset": 240.0, "StimulusYOffset": 240.0, "RadiusOfStimulus": 1.0}
    with pytest.warns(velmora.CoverageWarning) as warned:
        bins = velmora.psth(params)
    # A result was computed: a warning of one line, no error, and still a RuntimeWarning.
    assert issubclass(velmora.CoverageWarning, UserWarning)
    assert issubclass(velmora.CoverageWarning, RuntimeWarning)
    assert [str(warning.message) for warning in warned] == [
        "stimulus does not cover the receptive field of neuron. Please create new stimulus which "
        "covers the receptive field of neuron."]
    assert numpy.all(bins == params.get("SpontaneousActivity", 30.0))
    assert "does not cover" in run_cli("psth", *set_options(params)).stderr


def test_a_curve_without_metrics_says_so():
    with pytest.warns(RuntimeWarning, match="No tuning metrics"):
        metrics = velmora.metrics({"ExponentialDecay": 1000.0})
    assert metrics == dict.fromkeys(metrics) and len(metrics) == 5


def test_metrics_are_named_and_typed_alike_in_the_dict_the_sweep_and_the_map():
    metrics = velmora.metrics()
    header = run_cli("sweep", "--vary", "ActivePage=1", "--jobs", 1).stdout.splitlines()[0]
    assert list(metrics) == header.split(",")[1:-1] == list(velmora.METRICS[:5])
    # The radii are whole numbers of pixels; the responses and the index are real numbers.
    assert [type(value) for value in metrics.values()] == [int, float, int, float, float]


LOAD_FAILURES = {
    "missing file": ("nothing.txt", None, FileNotFoundError, "nothing.txt"),
    "a folder": ("folder", None, ValueError, "folder"),
    "record that is not JSON": ("bad.json", '{"parameters": {', ValueError, "bad.json"),
    "record with an unknown key": ("unknown.json", '{"parameters": {"Speed": 3}}', ValueError,
                                   "Speed"),
    "record with a wrong type": ("type.json", '{"parameters": {"TimeScale": "fast"}}',
                                 ValueError, "TimeScale"),
    "a figure given for a parameter file": (
        "figure.svg", '<?xml version="1.0"?>\n<svg width="500" height="500">\n</svg>\n',
        ValueError, "not a parameter file"),
}


@pytest.mark.parametrize("case", LOAD_FAILURES)
def test_load_params_failures(case, tmp_path):
    name, content, error, message = LOAD_FAILURES[case]
    path = tmp_path / name
    if name == "folder":
        path.mkdir()
    elif content is not None:
        path.write_text(content)
    with pytest.raises(error, match=message) as raised:
        velmora.load_params(str(path))
    # Python has no command-line options to name.
    assert "--params" not in str(raised.value)


def test_values_the_model_replaces_are_refused_in_a_dict_and_replaced_from_a_file(lessons):
    """A dict says which value to compute with: one the model would replace is refused by name.
    A lesson holds what was saved: it loads as the window takes it, as velmora-cli does."""
    for key, value in OUT_OF_RANGE.items():
        with pytest.raises(ValueError, match=f"^{key}: .* is outside what the model takes"):
            velmora.info({key: value})
    params = velmora.load_params(str(lessons / "out-of-range.txt"))
    assert {key: params[key] for key in OUT_OF_RANGE} == {
        "RadiusOfStimulus": 0.0, "SpontaneousActivity": 0.0, "StimulusType": 1, "Parameter2": 1.0}


# Lines of a lesson whose value is not a number: the key takes its default, as in the window,
# and load_params says which and why in the words velmora-cli uses.
FALLBACKS = {
    "text": "[ReceptiveField]\nDistanceToSoma=abc\n",
    "beyond the range of numbers": "[ReceptiveField]\nDistanceToSoma=1e999\n",
    "not a number": "[ReceptiveField]\nDistanceToSoma=nan\n",
    "fraction for an integer": "[Stimulus]\nStimulusType=1.5\n",
}


@pytest.mark.parametrize("case", FALLBACKS)
def test_load_params_names_a_key_that_fell_back(case, tmp_path):
    lesson = tmp_path / "lesson.txt"
    lesson.write_text(FALLBACKS[case] + "[PSTH]\nSpontaneousActivity=25\n")
    with pytest.warns(UserWarning) as warned:
        params = velmora.load_params(str(lesson))
    told = run_cli("info", "--params", lesson).stderr.splitlines()
    assert [str(warning.message) for warning in warned] == [
        line.replace("velmora-cli: --params ", "") for line in told]
    assert len(warned) == 1 and "is used" in str(warned[0].message)
    key = FALLBACKS[case].split("\n")[1].split("=")[0]
    assert params[key] == velmora.defaults()[key] and params["SpontaneousActivity"] == 25.0


def test_load_params_reads_every_lesson():
    for lesson in EXAMPLES.glob("*.txt"):
        with warnings.catch_warnings():
            warnings.simplefilter("error")  # every key of a lesson is read
            params = velmora.load_params(str(lesson))
        assert set(params) == set(velmora.defaults()), lesson.name


def test_load_params_names_what_it_did_not_read(tmp_path):
    lesson = tmp_path / "lesson.txt"
    lesson.write_text("[ReceptiveField]\nDistanceToSome=50\n[PSTH]\nTimeScale=fast\n")
    with pytest.warns(UserWarning) as told:
        params = velmora.load_params(str(lesson))
    messages = [str(warning.message) for warning in told]
    assert messages == [
        f'{lesson}: TimeScale: "fast" is not a number; the default 0.3 is used',
        f"{lesson}: DistanceToSome: unknown key in [ReceptiveField], not read "
        "(did you mean DistanceToSoma?)"]
    assert params == velmora.defaults()


def test_load_params_takes_a_path(tmp_path):
    lesson = tmp_path / "lesson.txt"
    lesson.write_text("[ReceptiveField]\nDistanceToSoma=25\n")
    assert velmora.load_params(lesson) == velmora.load_params(str(lesson))
    assert velmora.load_params(lesson)["DistanceToSoma"] == 25.0
    with pytest.raises(FileNotFoundError):
        velmora.load_params(tmp_path / "missing.txt")


def test_first_calls_from_two_threads_in_a_fresh_process():
    """A process that imported nothing before velmora makes its first arrays in two threads at
    once; both calls return. The timeout only keeps a hang from stopping the suite."""
    script = (
        "import threading\n"
        "import velmora\n"
        "results = []\n"
        "threads = [threading.Thread(target=lambda: results.append(velmora.psth()))\n"
        "           for _ in range(2)]\n"
        "for thread in threads:\n"
        "    thread.start()\n"
        "for thread in threads:\n"
        "    thread.join()\n"
        "assert len(results) == 2 and (results[0] == results[1]).all()\n"
        "print('both returned')\n")
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            timeout=600)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "both returned\n"


@pytest.mark.parametrize("separator", [".", ","])
def test_load_params_reads_either_decimal_separator(separator, tmp_path):
    lesson = tmp_path / "lesson.txt"
    lesson.write_text(f"[PSTH]\nTimeScale=0{separator}25\n")
    assert velmora.load_params(str(lesson))["TimeScale"] == 0.25


def test_threads_get_the_results_of_one_call_at_a_time():
    cases = [{"DistanceToSoma": d} for d in (10.0, 20.0, 30.0, 40.0)]
    alone = [velmora.metrics(params) for params in cases]
    with ThreadPoolExecutor(4) as pool:
        assert list(pool.map(velmora.metrics, cases)) == alone


def test_python_threads_run_while_the_model_computes():
    assert runs_beside_other_threads(velmora.experiment)


@pytest.mark.parametrize("case", ["defaults", "off-centre", "vertical grating", "no response"])
def test_a_tuning_curve_is_the_experiment_and_its_metrics_from_one_call(both, case):
    params, _ = both(case)
    run = quiet(velmora.tuning_curve, params)
    assert set(run) == {"radius", "response", "metrics", "parameters"}
    assert run["radius"].dtype == numpy.int64 and run["response"].dtype == numpy.float64
    assert list(run["radius"]) == list(range(len(run["response"])))
    assert numpy.array_equal(run["response"], quiet(velmora.experiment, params))  # to the bit
    assert run["metrics"] == quiet(velmora.metrics, params)
    # The record gives the same run again.
    assert run["parameters"] == {**velmora.defaults(), **params}
    again = quiet(velmora.tuning_curve, run["parameters"])
    assert numpy.array_equal(again["response"], run["response"])


def test_a_tuning_curve_says_what_the_other_calls_say():
    with pytest.warns(RuntimeWarning, match="No tuning metrics"):
        assert velmora.tuning_curve(ExponentialDecay=1000.0)["metrics"]["PeakResponse"] is None
    with pytest.raises(velmora.ModelError, match="Parameter #1"):
        velmora.tuning_curve(Parameter1=0.0)
    with pytest.raises(ValueError, match='unknown parameter "Speed"'):
        velmora.tuning_curve(Speed=3.0)


# Each thread works through the sets in its own order, so that every model computes a set after
# a different one; each result must be the result of the set alone.
THREAD_SETS = [{"DistanceToSoma": 10.0}, {"StimulusType": 2, "RadiusOfStimulus": 8.0},
               {"InvertedStimulus": 1}, {"TimeScale": 0.55, "Parameter1": 9.0},
               {"Parameter2": 1000.0}, {}]


def test_threads_give_the_numbers_of_one_thread():
    def everything(params):
        run = quiet(velmora.tuning_curve, params)
        return (quiet(velmora.psth, params).tobytes(), quiet(velmora.info, params),
                run["response"].tobytes(), quiet(velmora.metrics, params))

    alone = [everything(params) for params in THREAD_SETS]
    orders = [THREAD_SETS[k:] + THREAD_SETS[:k] for k in range(len(THREAD_SETS))]
    with ThreadPoolExecutor(len(orders)) as pool:
        results = list(pool.map(lambda order: [everything(p) for p in order] * 2, orders))
    for k, got in enumerate(results):
        expected = alone[k:] + alone[:k]
        assert got == expected * 2, f"thread {k}"


def test_calls_keep_their_models_and_make_at_most_one_per_core():
    def calls():
        velmora.psth()
        velmora.experiment(DistanceToSoma=30.0)
        velmora.metrics(TimeScale=0.5)
        velmora.info(StimulusType=2)
        quiet(velmora.tuning_curve, {"Parameter2": 1000.0})

    calls()
    before = velmora._velmora._models_made()
    assert before >= 1
    calls()  # one thread at a time needs no model more
    assert velmora._velmora._models_made() == before
    threads = [threading.Thread(target=calls) for _ in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert before <= velmora._velmora._models_made() <= max(1, os.cpu_count() or 1)
