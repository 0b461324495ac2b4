#pragma once
// Parameters as Python sees them: a dict of settings-file keys. A missing key takes its default;
// an unknown key, a value of the wrong type or one outside the model's range is refused with a
// velmora.VelmoraError that names it.

#include "parameter_set.h"

#include <pybind11/pybind11.h>

#include <stdexcept>

namespace velmora::python {

// A call's argument that cannot be used (an unknown key, a value of the wrong type): raised as
// velmora.VelmoraError, the module's ValueError, in words that name no command-line option.
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Whether a value is a numpy array or a numpy bool_: both pass Python's number checks, and
// neither is one number.
bool isNumpyArrayOrBool(pybind11::handle value);

// The values velmora-cli starts from when no parameter is given.
const ParameterValues& defaultValues();

// `params` as a dict: a dict itself, or what dict() makes of another mapping (a pandas Series).
// Throws ArgumentError for anything else.
pybind11::dict asDict(pybind11::handle params);

// `params` (a dict or another mapping, or None for the defaults) over the defaults. Integer keys
// take Python integers (numpy's too, and Python's bool) and floats with a whole value; real keys
// take floats or integers; numpy arrays and numpy's bool_ are no numbers here. Every value must be
// finite, as on the command line, and one that the model would replace by its own (a stimulus
// type of 99) is refused rather than changed. Throws ArgumentError.
ParameterValues valuesFromDict(pybind11::handle params);

// Every settings key with its value: int for integer keys, float for the others.
pybind11::dict dictFromValues(const ParameterValues& values);

// Every settings key with what it means, from the program's one description of its parameters:
// caption (the window's, in English; None where no control shows it), unit (None for a count, a
// switch or a choice), description, type ("int" or "float"), default, and the first stage whose
// result a change makes stale (None, "receptive field", "stimulus", "psth", "experiment").
pybind11::dict describedParameters();

} // namespace velmora::python
