"""velmora.map: the map of velmora-cli map and of the sweep of the same grid, to the last bit,
as a 2-D array with its axes; bad axes and metrics are a ValueError naming the fault."""

import csv
import io
import math

import numpy as np
import pytest
import velmora
from conftest import run_cli

X = ("DistanceToSoma", 0, 40, 20)
Y = ("Parameter1", [0, 5, 11])  # the model refuses Parameter1 = 0


@pytest.mark.parametrize("metric", velmora.METRICS)
def test_the_map_equals_the_command_line(metric):
    m = velmora.map(x=X, y=Y, metric=metric, params={"TimeScale": 0.4})
    assert m.values.shape == (3, 3) and m.values.dtype == np.float64
    assert list(m.x) == [0, 20, 40] and list(m.y) == [0, 5, 11]
    assert (m.x_key, m.y_key, m.metric) == ("DistanceToSoma", "Parameter1", metric)
    table = run_cli("map", "--x", "DistanceToSoma=0:40:20", "--y", "Parameter1=0,5,11",
                    "--metric", metric, "--set", "TimeScale=0.4").stdout
    rows = list(csv.reader(io.StringIO(table)))[1:]
    assert len(rows) == 9
    for x_text, y_text, value in rows:
        column = list(m.x).index(float(x_text))
        row = list(m.y).index(float(y_text))
        cell = m.values[row, column]
        if value == "":
            assert math.isnan(cell)
        else:
            assert cell == float(value)  # the shortest text reads back to the same double
    assert np.isnan(m.values[0]).all()  # Parameter1 = 0


def test_a_cell_gives_back_its_parameter_set():
    m = velmora.map(x="StimulusXOffset=-40:40:40", y=("TimeScale", [0.3, 0.5]),
                    metric="suppressionindex", SpontaneousActivity=20)
    assert m.params["SpontaneousActivity"] == 20.0
    for row in range(2):
        for column in range(3):
            cell = m.cell_params(column, row)
            assert cell["StimulusXOffset"] == m.x[column] and cell["TimeScale"] == m.y[row]
            expected = velmora.metrics(cell)["SuppressionIndex"]
            assert m.values[row, column] == expected


@pytest.mark.parametrize("call, message", [
    (dict(x=("DistanceToSomma", 0, 10, 5), y=Y), "did you mean DistanceToSoma?"),
    (dict(x=X, y=Y, metric="PeakRespons"), "did you mean PeakResponse?"),
    (dict(x=("DistanceToSoma", 10, 0, 5), y=Y), "below its start"),
    (dict(x=("DistanceToSoma", 0, 10, 0), y=Y), "must be above 0"),
    (dict(x=X, y=("DistanceToSoma", [1, 2])), "a map needs two parameters"),
    (dict(x=("DistanceToSoma", 0, 999, 1), y=("Parameter1", 1, 300, 1)), "more than 250000"),
    (dict(x=("DistanceToSoma", 0, 10), y=Y), "takes (key, from, to, step)"),
    (dict(x=("DistanceToSoma", 0, float("inf"), 1), y=Y), "must be finite"),
    (dict(x=X, y=Y, params={"Nothing": 1}), "Nothing"),
    (dict(x=X, y=Y, metric=None), "metric takes one of PreferredRadius, PeakResponse"),
])
def test_bad_input_is_a_value_error(call, message):
    with pytest.raises(ValueError) as error:
        velmora.map(**call)
    assert message in str(error.value) and "\n" not in str(error.value)
