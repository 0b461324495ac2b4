#include "map_binding.h"

#include "parameter_dict.h"
#include "parameter_map.h"
#include "sweep_run.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <string>
#include <thread>

namespace py = pybind11;

namespace velmora::python {

namespace {

// The axes as velmora.map's arguments name them.
constexpr service::InputNames kAxisArguments{{}, {}, {}, "x", "y", "x and y"};

py::array_t<double> axisArray(const std::vector<double>& values) {
    py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

// The map of `metric` over the axes "KEY=FROM:TO:STEP" (or "KEY=V1,V2,...") on top of `base`:
// (values with one row per y value, x values, y values, x key, y key, metric name). A bad axis
// or metric raises velmora.VelmoraError; Ctrl-C stops the workers and raises KeyboardInterrupt.
py::tuple parameterMap(const std::string& xText, const std::string& yText,
                       const std::string& metricName, py::handle base) {
    map::MapRequest request;
    try {
        request.x = map::parseMapAxis(service::Input::MapX, xText);
        request.y = map::parseMapAxis(service::Input::MapY, yText);
        request.metric = map::parseMapMetric(metricName);
        map::checkMapRequest(request);
    } catch (const map::MapError& error) {
        throw ArgumentError(error.namedIn(kAxisArguments));
    }
    request.base = valuesFromDict(base);
    map::MapControl control;
    control.jobs = sweep::usableWorkers(
        std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
        request.x.values.size() * request.y.values.size(), sweep::availableMemory());
    // Asked on this thread a few times a second; the GIL only for the signal check.
    control.cancelRequested = [] {
        py::gil_scoped_acquire acquire;
        return PyErr_CheckSignals() != 0;
    };
    map::ParameterMap result;
    {
        py::gil_scoped_release release;
        result = map::computeMap(request, control);
    }
    if (result.cancelled) throw py::error_already_set(); // the signal's exception
    py::array_t<double> values(
        {static_cast<py::ssize_t>(result.rows()), static_cast<py::ssize_t>(result.columns())});
    std::copy(result.values.begin(), result.values.end(), values.mutable_data());
    const auto name = map::metricName(request.metric);
    return py::make_tuple(values, axisArray(request.x.values), axisArray(request.y.values),
                          request.x.key, request.y.key, std::string(name));
}

} // namespace

void defineMapFunctions(py::module_& module) {
    module.def("_map", &parameterMap, py::arg("x"), py::arg("y"), py::arg("metric"),
               py::arg("base"));
}

} // namespace velmora::python
