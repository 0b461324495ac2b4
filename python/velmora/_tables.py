"""The tables velmora-cli and this module write (CSV), read back with every number as written."""

import csv
import importlib.util
import math
import os
from typing import Any, Dict, List, Union

import numpy as np


def _column(cells: List[str]) -> Any:
    """int64 where every cell is a whole number, float64 where every cell is a number or empty
    (NaN), and Python str otherwise."""
    try:
        return np.array([int(cell) for cell in cells], dtype=np.int64)
    except ValueError:
        pass
    try:
        return np.array([float(cell) if cell else math.nan for cell in cells], dtype=np.float64)
    except ValueError:
        return np.array(cells, dtype=object)


def read_csv(path: Union[str, "os.PathLike[str]"]) -> Any:
    """A CSV table that velmora-cli writes (psth, experiment, sweep and map tables), every
    number exactly the double that was written.

    With pandas installed the table is a pandas DataFrame, read with
    ``pandas.read_csv(path, float_precision="round_trip")``: pandas' default reader rounds the
    last bit of some numbers. Otherwise a dict of column name to a one-dimensional numpy array,
    in the file's column order: int64 where every cell is a whole number, float64 where every
    cell is a number (an empty cell is NaN), and an array of Python str otherwise."""
    if importlib.util.find_spec("pandas") is not None:
        import pandas

        return pandas.read_csv(path, float_precision="round_trip")
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    if not rows:
        return {}
    header, body = rows[0], rows[1:]
    return {name: _column([row[i] if i < len(row) else "" for row in body])
            for i, name in enumerate(header)}
