"""Velmora's model of one visual neuron, for Python.

Parameters are a dict of settings-file keys (see ``defaults()``, and ``parameter_info()`` for
their captions, units and meaning; another mapping such as a pandas Series, a row of a table, does
as well), keyword parameters, or both: a keyword replaces the dict's value of its key
(``velmora.psth(base, DistanceToSoma=10)``). A key left out takes its default; an integer key
takes a float with a whole value too. An unknown key or a value of the wrong type raises
``VelmoraError`` naming it (a ``ValueError``, as is every error of the module for bad input, an
unreadable file among them; a missing file is a ``MissingFileError``, a ``VelmoraError`` and a
``FileNotFoundError``). A parameter set the model cannot compute raises ``ModelError``, a
``VelmoraError``, in the model's own words; a stimulus that leaves part of the receptive field
uncovered gives a result and a ``CoverageWarning`` (a ``UserWarning``). Every result equals what
``velmora-cli`` gives for the same parameters, to the last bit. The model computes with the GIL
released, so threads overlap::

    import velmora
    params = velmora.load_params("examples/area-summation.txt")
    curve = velmora.experiment(params)           # one average per stimulus radius
    print(velmora.metrics(params)["PreferredRadius"])
    run = velmora.tuning_curve(params)           # curve, radius axis, metrics, parameters at once
    spikes = velmora.trials(params, 100, seed=7)  # 100 trials of spikes drawn from the PSTH
    table = velmora.sweep({"DistanceToSoma": [10, 20, 30]}, params)  # on every core
    velmora.save_params(params, "mine.txt")      # a parameter file the window opens

``velmora.read_csv(path)`` reads the tables velmora-cli writes with every number as written.
For type checkers, ``velmora.Parameters`` is a TypedDict of every key: a dict annotated with it
has its keys checked (``base: velmora.Parameters = {"DistanceToSoma": 10.0}``).

The calls share at most one model per core, kept for all later calls, so threads scale with the
cores.

``velmora.sweep`` is the module of the command ``python3 -m velmora.sweep`` (the Dask sweep), as
``from velmora import sweep`` has always given it; the module is callable, and calling it
computes the grid in this process (``help(velmora.sweep)`` starts with the call).
"""

from typing import Any, Dict, Type, TypedDict

from ._tables import read_csv  # noqa: F401
from ._velmora import (  # noqa: F401
    PSTH_LENGTH,
    __version__,
    CoverageWarning,
    MissingFileError,
    ModelError,
    VelmoraError,
    defaults,
    experiment,
    info,
    load_params,
    metrics,
    parameter_info,
    picture,
    psth,
    save_params,
    trials,
    tuning_curve,
)
from .parameter_map import METRICS, ParameterMap, map  # noqa: F401

_TYPES: Dict[str, Type[Any]] = {"int": int, "float": float}
# Every settings-file key with its type, for annotations a type checker reads (the stubs spell
# the same keys out); no key is required.
Parameters = TypedDict(  # type: ignore[misc]
    "Parameters", {key: _TYPES[entry["type"]] for key, entry in parameter_info().items()},
    total=False)


def __getattr__(name: str) -> Any:
    """velmora.sweep, imported on first use rather than with the package: python3 -m
    velmora.sweep must not find its module imported already."""
    if name == "sweep":
        import importlib

        return importlib.import_module(".sweep", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")

__all__ = ["defaults", "parameter_info", "info", "psth", "experiment", "metrics", "tuning_curve", "trials", "sweep", "picture",
           "load_params", "save_params", "read_csv", "PSTH_LENGTH", "ModelError", "VelmoraError",
           "MissingFileError", "CoverageWarning", "Parameters", "__version__", "map", "ParameterMap",
           "METRICS"]
