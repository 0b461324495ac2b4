"""The size-tuning metrics of a grid of parameter sets, computed in this process on every core:
``velmora.sweep(...)``. The grid, the values and the metrics are those of ``velmora-cli sweep``
for the same grid, to the last bit; the rows come in its order (the first varied key changes
slowest)."""

import importlib.util
import numbers
import os
from typing import Any, Callable, Dict, List, Mapping, Optional, Sequence, Union

import numpy as np

from . import _velmora

# A varied key's values: "FROM:TO:STEP" or "V1,V2,..." as velmora-cli reads them, or numbers.
Values = Union[str, Sequence[Union[int, float, np.integer, np.floating]]]


def _value_text(value: Any) -> str:
    """A value as text that reads back to the same number."""
    if isinstance(value, (bool, np.bool_)):
        raise _velmora.VelmoraError(f"a varied value must be a number, not {value!r}")
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        return repr(float(value))
    raise _velmora.VelmoraError(f"a varied value must be a number, not {value!r}")


def _vary_texts(vary: Union[Mapping[str, Values], Sequence[str]]) -> List[str]:
    """The --vary texts of velmora-cli for a mapping of keys to their values, or the texts
    themselves."""
    if isinstance(vary, str):
        return [vary]
    if not isinstance(vary, Mapping):
        return [str(text) for text in vary]
    texts = []
    for key, values in vary.items():
        if isinstance(values, str):
            texts.append(f"{key}={values}")
        else:
            listed = [_value_text(value) for value in values]
            if not listed:
                raise _velmora.VelmoraError(f"{key} is varied over no value")
            texts.append(f"{key}=" + ",".join(listed))
    return texts


def sweep(vary: Union[Mapping[str, Values], Sequence[str]],
          params: Optional[Mapping[str, Any]] = None, *, jobs: Optional[int] = None,
          progress: Optional[Callable[[int, int], object]] = None, **keywords: Any) -> Any:
    """The size-tuning metrics of every combination of the varied values, on top of ``params``
    and the keyword parameters (a keyword replaces the value ``params`` gives its key), as a
    table with one row per parameter set.

    ``vary`` maps each varied key to its values: a sequence of numbers, or the text velmora-cli
    takes ("10:50:10" or "9,11"); the command line's own "KEY=..." texts in a list do as well.
    ``jobs`` threads compute (default: one per core); the GIL is released meanwhile.
    ``progress(done, total)``, when given, is called on the calling thread a few times a second
    and once at the end, with the number of sets done so far. Ctrl-C (or an exception raised by
    ``progress``) stops the workers within about a second and raises, with no table.

    The columns: the varied keys (int64 for integer keys, float64 for the others),
    PreferredRadius, PeakResponse, SummationRadius, LargestRadiusResponse and SuppressionIndex
    (float64, NaN for a set without metrics) and message (str: empty, or why a set has none).
    With pandas installed the table is a pandas DataFrame; otherwise a dict of column name to a
    one-dimensional numpy array, in the column order, "message" an array of Python str."""
    if jobs is None:
        jobs = os.cpu_count() or 1
    if isinstance(jobs, bool) or not isinstance(jobs, numbers.Integral) or not 1 <= jobs <= 1024:
        raise _velmora.VelmoraError(f"jobs takes a whole number from 1 to 1024, not {jobs!r}")
    if progress is not None and not callable(progress):
        raise _velmora.VelmoraError(f"progress takes a function of (done, total), not {progress!r}")
    columns, messages = _velmora._sweep_table(_vary_texts(vary), params, int(jobs), progress,
                                              **keywords)
    table: Dict[str, Any] = dict(columns)
    table["message"] = np.array(messages, dtype=object)
    if importlib.util.find_spec("pandas") is None:
        return table
    import pandas

    return pandas.DataFrame(table)  # each column keeps its array's dtype
