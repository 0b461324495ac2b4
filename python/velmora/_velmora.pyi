"""The model of one visual neuron: PSTH, variable-radius experiment, pictures.

Parameters are settings-file keys with their values, given as a mapping, as keywords, or both (a
keyword replaces the mapping's value of its key); a key left out takes its default. Integer keys
hold ints (or floats with a whole value), the others floats; numpy scalars of either kind are
taken too.
"""

import os
from typing import Callable, Dict, List, Literal, Mapping, Optional, Sequence, Tuple, TypedDict, Union

import numpy as np
import numpy.typing as npt

Number = Union[int, float, np.integer, np.floating]

class Parameters(TypedDict, total=False):
    """Every settings-file key with its type: a dict annotated with it has its keys checked."""
    linux_graphics_engine: int
    RadiusOfReceptiveField: float
    DistanceToSoma: float
    ExponentialDecay: float
    Parameter1: float
    Parameter2: float
    RadiusOfStimulus: float
    StimulusXOffset: float
    StimulusYOffset: float
    StimulusType: int
    StimulusRotationAngle: float
    InvertedStimulus: int
    ActivePage: int
    SpontaneousActivity: float
    TimeScale: float
    turn_off_signal_PSTH_response: int
    begin_PSTH_circular_stimulus_of_variable_radius_experiment: int
    end_PSTH_circular_stimulus_of_variable_radius_experiment: int

# The parameters of a call: a Parameters dict, any mapping of keys to numbers, or None.
ParameterArgument = Optional[Union[Parameters, Mapping[str, Number]]]
PictureName = Literal["receptive-field", "stimulus", "psth", "experiment"]

PSTH_LENGTH: int
__version__: str

class VelmoraError(ValueError):
    """Bad input: an unknown key, a value of the wrong type, a file that cannot be read; the
    message names the fault in the program's words."""

class ModelError(VelmoraError):
    """The model cannot compute this parameter set; the message says why in its own words."""

class MissingFileError(FileNotFoundError, VelmoraError):
    """A file to read does not exist."""

class CoverageWarning(UserWarning, RuntimeWarning):
    """The stimulus does not cover the whole receptive field: the result is computed, but the
    part of the field the stimulus leaves out takes no part in it."""

def defaults() -> Dict[str, Union[int, float]]:
    """Every settings-file key with the value the model starts from."""

class ParameterInfo(TypedDict):
    caption: Optional[str]
    unit: Optional[str]
    description: str
    type: Literal["int", "float"]
    default: Union[int, float]
    stale: Optional[Literal["receptive field", "stimulus", "psth", "experiment"]]

def parameter_info() -> Dict[str, ParameterInfo]:
    """Every settings-file key with what it means: caption (the window's, None where no control
    shows it), unit (None for a count, a switch or a choice), description, type ("int" or
    "float"), default, and stale: the first stage whose result a change makes stale ("receptive
    field", "stimulus", "psth", "experiment", or None)."""

def info(params: ParameterArgument = None, **keywords: Number) -> Dict[str, Union[int, float]]:
    """The derived values of the chain, as velmora-cli info prints them."""

def psth(params: ParameterArgument = None, **keywords: Number) -> npt.NDArray[np.float64]:
    """The 1024 PSTH bins (spikes/s) as a float64 array."""

def experiment(params: ParameterArgument = None, **keywords: Number) -> npt.NDArray[np.float64]:
    """The variable-radius experiment: the average of the PSTH range for each stimulus radius 0,
    1, ... up to the receptive field's radius, as a float64 array."""

def metrics(params: ParameterArgument = None, **keywords: Number) -> Dict[str, Optional[float]]:
    """The experiment's size-tuning metrics: PreferredRadius, PeakResponse, SummationRadius,
    LargestRadiusResponse and SuppressionIndex (all None, with a warning, when the curve has
    none)."""

class TuningCurve(TypedDict):
    radius: npt.NDArray[np.int64]
    response: npt.NDArray[np.float64]
    metrics: Dict[str, Optional[float]]
    parameters: Dict[str, Union[int, float]]

def tuning_curve(params: ParameterArgument = None, **keywords: Number) -> TuningCurve:
    """The variable-radius experiment from one run, as a dict: radius (int64, the stimulus
    radius of each average), response (float64, the averages), metrics (as metrics() gives them)
    and parameters (the whole parameter set computed)."""

class Trials(TypedDict):
    trial: npt.NDArray[np.int32]
    bin: npt.NDArray[np.int32]
    time: npt.NDArray[np.float64]
    probability: npt.NDArray[np.float64]
    rate: npt.NDArray[np.float64]
    sem: npt.NDArray[np.float64]
    fano: npt.NDArray[np.float64]
    over_rate_bins: int
    negative_rate_bins: int
    n: int
    seed: int
    bin_duration: float
    parameters: Dict[str, Union[int, float]]

def trials(params: Parameters = None, n: Optional[int] = None, seed: int = 1,
           **keywords: Number) -> Trials:
    """n trials of spikes drawn from the PSTH's rate with this seed (0 to 2**53 - 1), the same
    spikes as velmora-cli trials draws, as a dict: trial, bin (int32) and time (float64, time
    units) per spike; per bin of the recording probability (the chance of a spike, rate x
    TimeScale / 1000), rate and sem (the PSTH the spikes make, spikes/s, with its standard error)
    and fano (the Fano factor of the bin's counts); over_rate_bins and negative_rate_bins (bins
    that spike in every trial or in none), n, seed, bin_duration (TimeScale) and parameters."""

def picture(
    name: PictureName, params: ParameterArgument = None, *,
    palette: Literal["standard", "colour-blind-safe"] = "standard", **keywords: Number
) -> npt.NDArray[np.uint8]:
    """One picture, receptive-field, stimulus, psth or experiment, as a 500 x 500 x 3 uint8 RGB
    array; palette="colour-blind-safe" draws it in the colours of the window's colour-blind-safe
    view."""

def load_params(path: Union[str, "os.PathLike[str]"]) -> Dict[str, Union[int, float]]:
    """The parameters of a parameter file, as a dict for the other functions; a value or key the
    file has but that is not read is named in a UserWarning. MissingFileError when there is no
    such file."""

def save_params(params: ParameterArgument, path: Union[str, "os.PathLike[str]"]) -> None:
    """Writes the parameters into a parameter file as the window saves them: the file given,
    which the window, velmora-cli --params and load_params() read."""

def _sweep_plan(
    vary: Sequence[str], params_file: str, settings: Sequence[Tuple[str, str]],
    names: Mapping[str, str], tell: Callable[[str], object]
) -> Tuple[str, int, Dict[str, Union[int, float]]]: ...
def _sweep_rows(vary: Sequence[str], base: Mapping[str, Number], first: int, end: int) -> str: ...
def _sweep_table(
    vary: Sequence[str], params: ParameterArgument = None, jobs: int = 1,
    progress: Optional[Callable[[int, int], object]] = None, **keywords: Number
) -> Tuple[List[Tuple[str, npt.NDArray[Union[np.int64, np.float64]]]], List[str]]: ...
def _models_made() -> int: ...
def _as_dict(params: ParameterArgument) -> Dict[str, Number]: ...
def _write_file(path: str, text: str) -> None: ...
def _check_writable(path: str) -> None: ...
def _map(
    x: str, y: str, metric: str, base: Mapping[str, Number]
) -> Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64], npt.NDArray[np.float64], str, str, str]: ...
