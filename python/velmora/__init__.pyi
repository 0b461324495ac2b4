"""Velmora's model of one visual neuron, for Python (see the package's documentation)."""

from typing import Any, Callable, Mapping, Optional, Sequence, Union

from ._grid import Values
from ._tables import read_csv as read_csv
from ._velmora import (
    PSTH_LENGTH as PSTH_LENGTH,
    CoverageWarning as CoverageWarning,
    MissingFileError as MissingFileError,
    ModelError as ModelError,
    Number,
    ParameterArgument,
    Parameters as Parameters,
    VelmoraError as VelmoraError,
    __version__ as __version__,
    defaults as defaults,
    experiment as experiment,
    info as info,
    load_params as load_params,
    metrics as metrics,
    parameter_info as parameter_info,
    picture as picture,
    psth as psth,
    save_params as save_params,
    tuning_curve as tuning_curve,
)
from .parameter_map import METRICS as METRICS, ParameterMap as ParameterMap, map as map

def sweep(
    vary: Union[Mapping[str, Values], Sequence[str]],
    params: ParameterArgument = None,
    *,
    jobs: Optional[int] = None,
    progress: Optional[Callable[[int, int], object]] = None,
    **keywords: Number,
) -> Any:
    """The size-tuning metrics of every combination of the varied values, on top of ``params``
    and the keyword parameters, as a table with one row per parameter set: a pandas DataFrame
    with pandas installed, otherwise a dict of column name to numpy array. Ctrl-C stops it."""
