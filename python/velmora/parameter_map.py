"""Parameter maps: one value of every parameter set of a plane of two varied parameters::

    import velmora
    m = velmora.map(x=("DistanceToSoma", 0, 60, 2), y=("Parameter1", 5, 20, 0.5),
                    metric="SuppressionIndex")
    m.values[j, i]       # the value at x = m.x[i], y = m.y[j]; NaN where the set has none

The values are those of ``velmora-cli map`` and of a sweep of the same grid, to the last bit.
The map is computed on every core with the GIL released; Ctrl-C stops it.
"""

import math
from typing import TYPE_CHECKING, Dict, Mapping, NamedTuple, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _velmora

if TYPE_CHECKING:
    from ._velmora import Parameters

Number = Union[int, float, np.integer, np.floating]
# ("Key", from, to, step), ("Key", [v1, v2, ...]) or the command line's "Key=FROM:TO:STEP".
Axis = Union[str, Tuple[str, Number, Number, Number], Tuple[str, Sequence[Number]]]

METRICS = ("PreferredRadius", "PeakResponse", "SummationRadius", "LargestRadiusResponse",
           "SuppressionIndex", "AverageResponse")


class ParameterMap(NamedTuple):
    """A computed map: ``values`` has one row per ``y`` value and one column per ``x`` value."""

    values: npt.NDArray[np.float64]
    x: npt.NDArray[np.float64]
    y: npt.NDArray[np.float64]
    x_key: str
    y_key: str
    metric: str
    params: Dict[str, Union[int, float]]  # the parameters every cell starts from

    def cell_params(self, column: int, row: int) -> Dict[str, Union[int, float]]:
        """The parameter set of one cell: ``params`` with its x and y values."""
        cell = dict(self.params)
        cell[self.x_key] = _typed(self.params[self.x_key], float(self.x[column]))
        cell[self.y_key] = _typed(self.params[self.y_key], float(self.y[row]))
        return cell


def _typed(like: Union[int, float], value: float) -> Union[int, float]:
    return int(value) if isinstance(like, int) else value


def _number_text(value: object) -> str:
    """A number as the axis grammar reads it: the shortest text that gives the same double."""
    if isinstance(value, bool) or not isinstance(value, (int, float, np.integer, np.floating)):
        raise _velmora.VelmoraError(f"an axis value must be a number, not {value!r}")
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    number = float(value)
    if not math.isfinite(number):
        raise _velmora.VelmoraError(f"an axis value must be finite, not {number!r}")
    return repr(number)


def _axis_text(axis: Axis, name: str) -> str:
    if isinstance(axis, str):
        return axis
    parts: Tuple[object, ...] = axis if isinstance(axis, tuple) else ()
    if len(parts) == 4 and isinstance(parts[0], str):
        return f"{parts[0]}=" + ":".join(_number_text(part) for part in parts[1:])
    if (len(parts) == 2 and isinstance(parts[0], str) and isinstance(parts[1], Sequence)
            and not isinstance(parts[1], str)):
        return f"{parts[0]}=" + ",".join(_number_text(value) for value in parts[1])
    raise _velmora.VelmoraError(f"{name} takes (key, from, to, step), (key, [values]) or "
                     f"'KEY=FROM:TO:STEP', not {axis!r}")


def map(x: Axis, y: Axis, metric: str = "SuppressionIndex",
        params: Optional[Union["Parameters", Mapping[str, Number]]] = None,
        **keywords: Number) -> ParameterMap:
    """The map of ``metric`` (one of ``METRICS``, in any letter case) over the x and y axes on
    top of ``params`` and the keywords (a keyword replaces the value ``params`` gives its key). A bad axis, metric or parameter raises velmora.VelmoraError (a ValueError); at
    most 250,000 cells."""
    if not isinstance(metric, str):
        raise _velmora.VelmoraError(f"metric takes one of {', '.join(METRICS)}, not {metric!r}")
    base: Dict[str, Number] = {**_velmora._as_dict(params), **keywords}  # keywords win
    values, xs, ys, x_key, y_key, name = _velmora._map(
        _axis_text(x, "x"), _axis_text(y, "y"), metric, base)
    full = _velmora.defaults()
    full.update({key: _typed(full[key], float(value)) for key, value in base.items()
                 if key in full})
    return ParameterMap(values, xs, ys, x_key, y_key, name, full)
