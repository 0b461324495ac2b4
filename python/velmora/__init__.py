"""Velmora's model of one visual neuron, for Python.

Parameters are a dict of settings-file keys (see ``defaults()``), keyword parameters, or both
(``velmora.psth(params, DistanceToSoma=10)``); a key left out takes its default, and an unknown
key or a value of the wrong type raises ``ValueError`` naming it. A parameter set the model
cannot compute raises ``ModelError``, a ``ValueError``, in the model's own words. Every result equals what ``velmora-cli`` gives for the same parameters, to the last
bit. The model computes with the GIL released, so threads overlap::

    import velmora
    params = velmora.load_params("examples/area-summation.txt")
    curve = velmora.experiment(params)           # one average per stimulus radius
    print(velmora.metrics(params)["PreferredRadius"])
"""

from ._velmora import (  # noqa: F401
    PSTH_LENGTH,
    __version__,
    ModelError,
    defaults,
    experiment,
    info,
    load_params,
    metrics,
    picture,
    psth,
)
from .parameter_map import METRICS, ParameterMap, map  # noqa: F401

__all__ = ["defaults", "info", "psth", "experiment", "metrics", "picture", "load_params",
           "PSTH_LENGTH", "ModelError", "__version__", "map", "ParameterMap", "METRICS"]
