"""Velmora's model of one visual neuron, for Python.

Parameters are a dict of settings-file keys (see ``defaults()``, and ``parameter_info()`` for
their captions, units and meaning), keyword parameters, or both
(``velmora.psth(params, DistanceToSoma=10)``); a key left out takes its default, and an unknown
key or a value of the wrong type raises ``VelmoraError`` naming it (a ``ValueError``, as is every
error of the module for bad input, an unreadable file among them). A parameter set the model
cannot compute raises ``ModelError``, a ``VelmoraError``, in the model's own words. Every result equals what ``velmora-cli`` gives for the same parameters, to the last
bit. The model computes with the GIL released, so threads overlap::

    import velmora
    params = velmora.load_params("examples/area-summation.txt")
    curve = velmora.experiment(params)           # one average per stimulus radius
    print(velmora.metrics(params)["PreferredRadius"])
    run = velmora.tuning_curve(params)           # curve, radius axis, metrics, parameters at once
    spikes = velmora.trials(params, 100, seed=7)  # 100 trials of spikes drawn from the PSTH
    table = velmora.sweep({"DistanceToSoma": [10, 20, 30]}, params)  # on every core

The calls share at most one model per core, kept for all later calls, so threads scale with the
cores.

``velmora.sweep`` is the module of the command ``python3 -m velmora.sweep`` (the Dask sweep), as
``from velmora import sweep`` has always given it; the module is callable, and calling it
computes the grid in this process.
"""

from typing import Any

from ._velmora import (  # noqa: F401
    PSTH_LENGTH,
    __version__,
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
    trials,
    tuning_curve,
)
from .parameter_map import METRICS, ParameterMap, map  # noqa: F401


def __getattr__(name: str) -> Any:
    """velmora.sweep, imported on first use rather than with the package: python3 -m
    velmora.sweep must not find its module imported already."""
    if name == "sweep":
        import importlib

        return importlib.import_module(".sweep", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")

__all__ = ["defaults", "parameter_info", "info", "psth", "experiment", "metrics", "tuning_curve", "trials", "sweep",
           "picture",
           "load_params", "PSTH_LENGTH", "ModelError", "VelmoraError", "__version__", "map", "ParameterMap",
           "METRICS"]
