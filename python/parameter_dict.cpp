#include "parameter_dict.h"

#include "number_format.h"
#include "parameter_descriptions.h"
#include "parameter_table.h"

#include <cmath>
#include <limits>
#include <string>

namespace py = pybind11;

namespace velmora::python {

namespace {

std::string describe(py::handle value) {
    return py::repr(value).cast<std::string>() + " (" +
           py::str(py::type::of(value).attr("__name__")).cast<std::string>() + ")";
}

// The parameter of `key`, spelled exactly as the table spells it. A key that differs only in
// letter case is named in the message, since that is the likely slip.
const ParameterInfo& parameterOf(const std::string& key) {
    const ParameterInfo* info = findParameter(key);
    if (info && info->key == key) return *info;
    std::string message = "unknown parameter \"" + key + "\"";
    if (info) message += " (did you mean \"" + std::string(info->key) + "\"?)";
    throw ArgumentError(message);
}

} // namespace

// numpy's arrays and its bool_ pass Python's number checks (a 0-d integer array and a bool_ both
// convert to an index), but neither is one number: a slip such as an array for a scalar is named.
bool isNumpyArrayOrBool(py::handle value) {
    const py::module_ numpy = py::module_::import("numpy");
    return py::isinstance(value, numpy.attr("ndarray")) ||
           py::isinstance(value, numpy.attr("bool_"));
}

namespace {

double integerValue(const ParameterInfo& info, py::handle value) {
    // A row of a numpy array or a pandas table holds its integer columns as floats once a real
    // column joins them (and as Python floats once the row is made a dict), so a float with a
    // whole value is taken for an integer key.
    if (PyFloat_Check(value.ptr()) ||
        py::isinstance(value, py::module_::import("numpy").attr("floating"))) {
        const double real = value.cast<double>();
        if (real == std::floor(real) && real >= std::numeric_limits<int>::min() &&
            real <= std::numeric_limits<int>::max())
            return real;
        throw ArgumentError(std::string(info.key) + " takes an integer, not " + describe(value));
    }
    if (!PyIndex_Check(value.ptr()) || isNumpyArrayOrBool(value))
        throw ArgumentError(std::string(info.key) + " takes an integer, not " + describe(value));
    const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    const long long integer = PyLong_AsLongLong(number.ptr());
    if (PyErr_Occurred() || integer < std::numeric_limits<int>::min() ||
        integer > std::numeric_limits<int>::max()) {
        PyErr_Clear();
        throw ArgumentError(std::string(info.key) + ": " + describe(value) +
                            " is beyond the integer range");
    }
    return static_cast<double>(integer);
}

double realValue(const ParameterInfo& info, py::handle value) {
    const bool number = PyFloat_Check(value.ptr()) ||
                        (PyIndex_Check(value.ptr()) && !PyBool_Check(value.ptr())) ||
                        py::isinstance(value, py::module_::import("numbers").attr("Real"));
    if (!number || PyBool_Check(value.ptr()) || isNumpyArrayOrBool(value))
        throw ArgumentError(std::string(info.key) + " takes a number, not " + describe(value));
    const double real = PyFloat_AsDouble(value.ptr());
    if (PyErr_Occurred()) {
        PyErr_Clear();
        throw ArgumentError(std::string(info.key) + ": " + describe(value) +
                            " is beyond the range of a double");
    }
    if (!std::isfinite(real))
        throw ArgumentError(std::string(info.key) + " takes a finite number, not " +
                            describe(value));
    return real;
}

// The model would replace a value outside its range by its own (a stimulus type of 99, a negative
// radius): the value the dict gives would not be the one computed with, so it is refused.
double takenAsGiven(const ParameterInfo& info, double value, py::handle given) {
    if (const double used = sanitisedValue(info, value); used != value)
        throw ArgumentError(std::string(info.key) + ": " + describe(given) +
                            " is outside what the model takes; it would compute with " +
                            formatShortest(used));
    return value;
}

} // namespace

const ParameterValues& defaultValues() {
    // Made once from a new model, as velmora-cli starts; immutable from then on.
    static const ParameterValues values = parameterValues(ModelState());
    return values;
}

py::dict asDict(py::handle params) {
    if (py::isinstance<py::dict>(params)) return py::reinterpret_borrow<py::dict>(params);
    // Another mapping (a pandas Series among them: a row of a table) is read as dict() reads it.
    if (!py::isinstance<py::str>(params) && py::hasattr(params, "keys")) {
        try {
            return py::dict(py::reinterpret_borrow<py::object>(params));
        } catch (const py::error_already_set&) {
        }
    }
    throw ArgumentError("parameters are a dict of settings-file keys, not " + describe(params));
}

ParameterValues valuesFromDict(py::handle params) {
    ParameterValues values = defaultValues();
    if (params.is_none()) return values;
    for (const auto& [key, value] : asDict(params)) {
        if (!py::isinstance<py::str>(key))
            throw ArgumentError("parameter keys are settings-file keys (str), not " +
                                describe(key));
        const ParameterInfo& info = parameterOf(key.cast<std::string>());
        const double number = info.type == ParameterType::Integer ? integerValue(info, value)
                                                                  : realValue(info, value);
        valueOf(values, info.id) = takenAsGiven(info, number, value);
    }
    return values;
}

py::dict dictFromValues(const ParameterValues& values) {
    py::dict dict;
    for (const ParameterInfo& info : parameterTable()) {
        const py::str key(std::string(info.key));
        const double value = valueOf(values, info.id);
        if (info.type == ParameterType::Integer)
            dict[key] = py::int_(static_cast<long long>(value));
        else
            dict[key] = py::float_(value);
    }
    return dict;
}

namespace {

py::object textOrNone(std::string_view text) {
    if (text.empty()) return py::none();
    return py::str(std::string(text));
}

py::object stageName(ChainStage stage) {
    switch (stage) {
    case ChainStage::None:
        break;
    case ChainStage::ReceptiveField:
        return py::str("receptive field");
    case ChainStage::Stimulus:
        return py::str("stimulus");
    case ChainStage::Psth:
        return py::str("psth");
    case ChainStage::Experiment:
        return py::str("experiment");
    }
    return py::none();
}

} // namespace

py::dict describedParameters() {
    const py::dict defaults = dictFromValues(defaultValues());
    py::dict described;
    for (const ParameterInfo& info : parameterTable()) {
        const ParameterDescription& text = parameterDescription(info.id);
        const py::str key(std::string(info.key));
        py::dict entry;
        entry["caption"] = textOrNone(text.caption);
        entry["unit"] = textOrNone(text.unit);
        entry["description"] = py::str(std::string(text.description));
        entry["type"] = py::str(info.type == ParameterType::Integer ? "int" : "float");
        entry["default"] = defaults[key];
        entry["stale"] = stageName(text.invalidates);
        described[key] = entry;
    }
    return described;
}

} // namespace velmora::python
