"""velmora.trials against velmora-cli and against the generator written out here: the same seed
gives the same spikes to the last bit, another seed other spikes, and bad arguments are refused
with a VelmoraError."""

import csv
import json
import warnings

import numpy
import pytest
import velmora
from conftest import run_cli, set_options

MASK = (1 << 64) - 1
GOLDEN = 0x9E3779B97F4A7C15


def mix(z):
    """SplitMix64's finaliser."""
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


def spike_bins(rates, bin_duration, n, seed):
    """The draw as the README states it, in Python's exact integers and fractions."""
    from fractions import Fraction
    trials = []
    for trial in range(n):
        key = mix((mix(seed) + (trial + 1) * GOLDEN) & MASK)
        spikes = []
        for b, rate in enumerate(rates):
            p = rate * bin_duration / 1000  # two correctly rounded operations, as in the model
            if not p > 0:
                continue
            u = mix((key + (b + 1) * GOLDEN) & MASK) >> 11
            if p >= 1 or Fraction(u) < Fraction(p) * 2**53:
                spikes.append(b)
        trials.append(spikes)
    return trials


def per_trial(result):
    trials = [[] for _ in range(result["n"])]
    for trial, b in zip(result["trial"].tolist(), result["bin"].tolist()):
        trials[trial].append(b)
    return trials


SETS = {
    "defaults": {},
    "far soma, slow bins": {"DistanceToSoma": 30.0, "TimeScale": 0.55},
    "off centre": {"Parameter1": 9.0, "Parameter2": 15.0, "SpontaneousActivity": 80.0},
}


@pytest.mark.parametrize("settings", SETS.values(), ids=SETS.keys())
def test_spikes_follow_the_stated_generator(settings):
    result = velmora.trials(settings, 25, seed=424242)
    bin_count = velmora.info(settings)["PSTHBinCount"]
    rates = velmora.psth(settings)[:bin_count]
    assert result["probability"].shape == (bin_count,)
    assert per_trial(result) == spike_bins(rates.tolist(), result["bin_duration"], 25, 424242)
    assert result["time"].tolist() == [b * result["bin_duration"] for b in result["bin"].tolist()]


@pytest.mark.parametrize("settings", SETS.values(), ids=SETS.keys())
def test_same_spikes_as_the_command_line(settings, tmp_path):
    output = tmp_path / "spikes.csv"
    run_cli("trials", "--trials", 40, "--seed", 31337, *set_options(settings), "--output", output)
    with open(output, newline="") as table:
        rows = list(csv.DictReader(table))
    result = velmora.trials(settings, 40, seed=31337)
    assert [int(row["trial"]) for row in rows] == result["trial"].tolist()
    assert [int(row["bin"]) for row in rows] == result["bin"].tolist()
    assert [float(row["time"]) for row in rows] == result["time"].tolist()
    record = json.loads((tmp_path / "spikes.csv.json").read_text())
    assert record["trials"] == {"count": 40, "seed": 31337}
    assert record["parameters"] == result["parameters"]

    other = velmora.trials(settings, 40, seed=31338)
    assert per_trial(other) != per_trial(result)


def test_statistics_of_the_spikes():
    result = velmora.trials(None, 2000, seed=numpy.int64(5))
    assert result["seed"] == 5
    counts = numpy.bincount(result["bin"], minlength=result["probability"].size)
    bin_seconds = result["bin_duration"] / 1000
    assert numpy.array_equal(result["rate"], counts / 2000 / bin_seconds)
    spiked = counts > 1
    mean = counts[spiked] / 2000
    sem = numpy.sqrt(mean * (1 - mean) * 2000 / 1999 / 2000) / bin_seconds
    assert numpy.allclose(result["sem"][spiked], sem, rtol=1e-12)
    assert numpy.allclose(result["fano"][spiked], (1 - mean) * 2000 / 1999, rtol=1e-12)
    assert numpy.isnan(result["fano"][counts == 0]).all()


def test_rates_a_bin_cannot_hold_are_warned():
    with pytest.warns(RuntimeWarning, match="390 bins of the PSTH ask for more than one spike"):
        result = velmora.trials(n=3, SpontaneousActivity=4000.0)
    assert result["over_rate_bins"] == 390
    assert result["bin"].size == 3 * 390
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert velmora.trials(n=3)["over_rate_bins"] == 0


@pytest.mark.parametrize("arguments, message", [
    ({}, "trials() needs n, the number of trials"),
    ({"n": 0}, "n must be a whole number from 1 to 1000000, not 0"),
    ({"n": 1000001}, "n must be a whole number from 1 to 1000000"),
    ({"n": 2.0}, "n must be a whole number from 1 to 1000000, not 2.0"),
    ({"n": True}, "n must be a whole number from 1 to 1000000, not True"),
    ({"n": 2, "seed": -1}, "seed must be a whole number from 0 to 9007199254740991, not -1"),
    ({"n": 2, "seed": 2**53}, "seed must be a whole number from 0 to 9007199254740991"),
    ({"n": 2, "seed": numpy.bool_(True)}, "seed must be a whole number"),
    ({"n": 2, "Speed": 3}, "Speed"),
])
def test_bad_arguments_are_refused(arguments, message):
    with pytest.raises(velmora.VelmoraError) as raised:
        velmora.trials(**arguments)
    assert message in str(raised.value)
