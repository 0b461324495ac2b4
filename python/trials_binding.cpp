/*
 * Turns a Python call for spike trials into checked settings, a draw and a dict of numpy arrays.
 * trialArguments runs first, with the GIL held, then drawTrials computes on a pooled model with
 * the GIL released and so touches no Python object. trialsDict takes the finished draw once the
 * GIL is back, raises its messages as warnings and copies its vectors into arrays.
 */
#include "trials_binding.h"

#include "parameter_dict.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace py = pybind11;

namespace velmora::python {

namespace {

// A whole number from `smallest` to `largest`: a Python int or a numpy integer, not a bool (an
// int to Python), a numpy array or a float with a whole value.
std::uint64_t wholeArgument(py::handle value, const char* name, std::uint64_t smallest,
                            std::uint64_t largest) {
    std::optional<py::int_> number;
    if (!PyBool_Check(value.ptr()) && PyIndex_Check(value.ptr()) && !isNumpyArrayOrBool(value))
        number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    // The bounds are compared as Python ints, which have no width: -1 or 2**64 is refused here as
    // itself, before the cast to 64 bits could fail on it.
    if (!number || *number < py::int_(smallest) || *number > py::int_(largest))
        throw ArgumentError(std::string(name) + " must be a whole number from " +
                            std::to_string(smallest) + " to " + std::to_string(largest) + ", not " +
                            py::repr(value).cast<std::string>());
    return number->cast<std::uint64_t>();
}

template <typename T> py::array_t<T> arrayOf(const std::vector<T>& values) {
    py::array_t<T> array(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

} // namespace

TrialSettings trialArguments(py::handle n, py::handle seed) {
    // The binding defaults n to None, so a call that leaves it out gets this message rather than
    // one about None being no whole number.
    if (n.is_none()) throw ArgumentError("trials() needs n, the number of trials");
    const auto count = wholeArgument(n, "n", 1, kMostTrials);
    return {static_cast<int>(count), wholeArgument(seed, "seed", 0, kLargestSeed)};
}

DrawnTrials drawTrials(Simulation& simulation, const ParameterValues& values,
                       TrialSettings settings) {
    DrawnTrials drawn;
    static_cast<PsthResult&>(drawn) = simulation.psth(values);
    // A refused PSTH has no rate to draw from; returned as it is, it carries its refusal to
    // computed(), which raises it.
    if (!drawn.computed()) return drawn;
    drawn.spikes = trials(drawn, settings.count, settings.seed);
    drawn.fromSpikes = trialPsth(drawn.spikes);
    return drawn;
}

py::dict trialsDict(const DrawnTrials& drawn, const ParameterValues& values) {
    const SpikeTrials& spikes = drawn.spikes;
    for (const std::string& message : spikes.messages)
        if (PyErr_WarnEx(PyExc_RuntimeWarning, message.c_str(), 1) < 0)
            throw py::error_already_set();
    std::vector<std::int32_t> trial(spikes.spikeBins.size());
    std::vector<double> time(spikes.spikeBins.size());
    // Trial k owns the spikes from trialStart[k] up to, but not including, trialStart[k + 1]:
    // starts of 0, 2, 2, 5 give 0, 0, 2, 2, 2, and the silent trial 1 has no entry.
    for (int k = 0; k < spikes.trialCount(); ++k)
        std::fill(
            trial.begin() + static_cast<std::ptrdiff_t>(spikes.trialStart[std::size_t(k)]),
            trial.begin() + static_cast<std::ptrdiff_t>(spikes.trialStart[std::size_t(k) + 1]), k);
    std::transform(spikes.spikeBins.begin(), spikes.spikeBins.end(), time.begin(),
                   [&](std::int32_t bin) { return spikes.timeOf(bin); });
    py::dict result;
    result["trial"] = arrayOf(trial);
    result["bin"] = arrayOf(spikes.spikeBins);
    result["time"] = arrayOf(time);
    result["probability"] = arrayOf(spikes.probability);
    result["rate"] = arrayOf(drawn.fromSpikes.rate);
    result["sem"] = arrayOf(drawn.fromSpikes.sem);
    result["fano"] = arrayOf(drawn.fromSpikes.fano);
    result["over_rate_bins"] = spikes.overRateBins;
    result["negative_rate_bins"] = spikes.negativeRateBins;
    result["n"] = spikes.trialCount();
    result["seed"] = spikes.settings.seed;
    result["bin_duration"] = spikes.binDuration;
    result["parameters"] = dictFromValues(values);
    return result;
}

} // namespace velmora::python
