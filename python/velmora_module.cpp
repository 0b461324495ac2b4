// velmora._velmora: the model of one visual neuron for Python, over the headless service. This
// layer only converts dicts and arrays; the model computes, with the GIL released so that Python
// threads can overlap. Bad input raises velmora.VelmoraError (a ValueError), a parameter set the
// model refuses velmora.ModelError (a VelmoraError); neither names a command-line option.

#include "derived_values.h"
#include "experiment_run.h"
#include "gui_application.h"
#include "headless_host.h"
#include "map_binding.h"
#include "model_pool.h"
#include "palette.h"
#include "parameter_dict.h"
#include "parameter_files.h"
#include "parameter_input.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "picture_chain.h"
#include "service_error.h"
#include "simulation.h"
#include "stages.h"
#include "sweep_grid.h"
#include "sweep_run.h"
#include "sweep_table.h"
#include "system_locale.h"
#include "trials_binding.h"

#include <QGuiApplication>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace py = pybind11;

namespace velmora::python {

// The model refused its parameters: raised as velmora.ModelError, a VelmoraError, so that a
// caller can tell a set the model cannot compute from a mistyped call.
class ModelRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace {

// velmora.CoverageWarning, made with the module.
PyObject* g_coverageWarning = nullptr;

// The coverage message as a warning: a result was computed, so it is no error, and a warning is
// one line (the window shows the message in two).
std::string coverageWarningText() {
    std::string text = kCoverageMessage;
    if (text.rfind("Error: ", 0) == 0) text.erase(0, 7);
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, " ");
    return text;
}

// What the chain said while it computed without the GIL: the coverage message becomes a
// warning once the GIL is back, as velmora-cli prints it and goes on.
void warnAbout(const std::vector<std::string>& messages) {
    for (const std::string& message : messages)
        if (message == kCoverageMessage &&
            PyErr_WarnEx(g_coverageWarning, coverageWarningText().c_str(), 1) < 0)
            throw py::error_already_set();
}

// Why the model refused, in its own words where it gave any.
std::string refusal(const std::vector<std::string>& messages) {
    return firstRefusal(messages).value_or(std::string(kModelRefusal));
}

// A result computed without the GIL; ModelError when the model refused its parameters, the
// coverage message as a warning otherwise.
template <typename Result, typename Compute> Result computed(Compute compute) {
    Result result;
    {
        py::gil_scoped_release release;
        auto model = models().take();
        result = compute(model.simulation());
    }
    if (result.refusal) throw ModelRefusal(*result.refusal);
    warnAbout(result.messages);
    return result;
}

// The parameters of a call: `params` (a dict or another mapping, or None) with the keyword
// parameters over it: a keyword replaces the value the dict gives its key, so that one dict can
// serve as the base of many calls (psth(base, DistanceToSoma=d)).
ParameterValues callValues(py::handle params, const py::kwargs& keywords) {
    if (keywords.empty()) return valuesFromDict(params);
    py::dict merged;
    if (!params.is_none()) merged = asDict(params).attr("copy")();
    for (const auto& [key, value] : keywords)
        merged[key] = value;
    return valuesFromDict(merged);
}

PsthResult psthResult(py::handle params, const py::kwargs& keywords) {
    const ParameterValues values = callValues(params, keywords);
    return computed<PsthResult>([&](Simulation& simulation) { return simulation.psth(values); });
}

py::array_t<double> arrayOf(const double* values, std::size_t count) {
    py::array_t<double> array(static_cast<py::ssize_t>(count));
    std::copy(values, values + count, array.mutable_data());
    return array;
}

py::dict info(py::handle params, const py::kwargs& keywords) {
    const PsthResult run = psthResult(params, keywords);
    py::dict result;
    for (const DerivedValue& derived : run.derived) {
        const py::str key(std::string(derived.key));
        if (derived.isInteger)
            result[key] = py::int_(static_cast<long long>(derived.value));
        else
            result[key] = py::float_(derived.value);
    }
    return result;
}

py::array_t<double> psth(py::handle params, const py::kwargs& keywords) {
    const PsthResult run = psthResult(params, keywords);
    return arrayOf(run.bins.data(), run.bins.size());
}

// Spike trains drawn from the PSTH of the parameters, as arrays with their parameters.
py::dict trials(py::handle params, py::handle n, py::handle seed, const py::kwargs& keywords) {
    const TrialSettings settings = trialArguments(n, seed);
    const ParameterValues values = callValues(params, keywords);
    return trialsDict(computed<DrawnTrials>([&](Simulation& simulation) {
                          return drawTrials(simulation, values, settings);
                      }),
                      values);
}

ExperimentResult experimentResult(const ParameterValues& values) {
    ExperimentControl control;
    control.averagesOnly = true; // nothing here reads the model after the run
    return computed<ExperimentResult>(
        [&](Simulation& simulation) { return simulation.experiment(values, control); });
}

py::array_t<double> experiment(py::handle params, const py::kwargs& keywords) {
    const ExperimentResult run = experimentResult(callValues(params, keywords));
    return arrayOf(run.averages.data(), run.averages.size());
}

py::dict metricsDict(const std::optional<TuningMetrics>& metrics) {
    py::dict result;
    const auto named = namedTuningMetrics(metrics.value_or(TuningMetrics{}));
    for (std::size_t i = 0; i < named.size(); ++i) {
        const py::str name(named[i].name.data(), named[i].name.size());
        // The radii are Python ints, the responses and the index floats.
        if (!metrics)
            result[name] = py::none();
        else if (kTuningMetricDescriptions[i].integer)
            result[name] = py::int_(static_cast<long long>(named[i].value));
        else
            result[name] = py::float_(named[i].value);
    }
    return result;
}

// A refused parameter set is an error, as for experiment(); a curve without metrics is a result,
// said as a warning.
py::dict metricsOrWarning(const ParameterSetResult& result) {
    if (!result.metrics) {
        if (result.refused) throw ModelRefusal(result.message);
        if (PyErr_WarnEx(PyExc_RuntimeWarning, result.message.c_str(), 1) < 0)
            throw py::error_already_set();
    }
    return metricsDict(result.metrics);
}

py::dict metrics(py::handle params, const py::kwargs& keywords) {
    const ParameterValues values = callValues(params, keywords);
    ParameterSetResult result;
    {
        py::gil_scoped_release release;
        auto model = models().take();
        result = computeParameterSet(model.simulation(), values);
    }
    return metricsOrWarning(result);
}

// The experiment of one parameter set from one run: its curve over the radius axis, the curve's
// metrics and the parameters it was computed from.
py::dict tuningCurve(py::handle params, const py::kwargs& keywords) {
    const ParameterValues values = callValues(params, keywords);
    const ExperimentResult run = experimentResult(values);
    py::dict result;
    py::array_t<std::int64_t> radius(static_cast<py::ssize_t>(run.averages.size()));
    for (py::ssize_t r = 0; r < radius.size(); ++r)
        radius.mutable_data()[r] = r;
    result["radius"] = radius;
    result["response"] = arrayOf(run.averages.data(), run.averages.size());
    result["metrics"] = metricsOrWarning(experimentSummary(run));
    result["parameters"] = dictFromValues(values);
    return result;
}

// Pictures draw text, which needs a GUI application: one is made the first time (drawing
// offscreen when there is no display, as velmora-cli does) unless the program has its own.
void ensureGuiApplication() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication::instance()) return;
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velmora";
        static char* argv[] = {name, nullptr};
        service::startGuiApplication(argc, argv).release(); // kept for the life of the process
    });
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ArgumentError("pictures need a QGuiApplication, and this program has only a "
                            "QCoreApplication");
}

py::array_t<std::uint8_t> picture(const std::string& name, py::handle params,
                                  const py::kwargs& keywords) {
    const auto which = service::pictureFromName(name);
    if (!which)
        throw ArgumentError("unknown picture \"" + name +
                            "\" (receptive-field, stimulus, psth or experiment)");
    // palette= chooses the colours; every other keyword is a parameter.
    py::kwargs parameters;
    std::string paletteName = "standard";
    for (const auto& [key, value] : keywords) {
        if (py::str(key).cast<std::string>() == "palette")
            paletteName = py::str(value).cast<std::string>();
        else
            parameters[key] = value;
    }
    const auto palette = paletteFromName(paletteName);
    if (!palette)
        throw ArgumentError("unknown palette \"" + paletteName +
                            "\" (standard or colour-blind-safe)");
    const ParameterValues values = callValues(params, parameters);
    ensureGuiApplication();
    const service::PictureRequest request{*which, *palette, systemDecimalSeparator(), {}};
    std::optional<service::DrawnPicture> drawn;
    {
        py::gil_scoped_release release;
        auto model = models().take();
        drawn.emplace(service::drawPicture(model.simulation(), values, request));
    }
    if (drawn->refusal)
        throw ModelRefusal(drawn->messages.empty() ? *drawn->refusal : refusal(drawn->messages));
    warnAbout(drawn->messages);
    const QImage& image = drawn->image();
    py::array_t<std::uint8_t> pixels({image.height(), image.width(), 3});
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.mutable_data(y), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * 3);
    return pixels;
}

// The service's inputs as the `names` of _sweep_plan key them.
const std::pair<const char*, service::Input> kNamedInputs[] = {
    {"parameter file", service::Input::ParameterFile},
    {"setting", service::Input::Setting},
    {"varied parameter", service::Input::VariedParameter},
};

// The sweep of velmora-cli for the program python3 -m velmora.sweep: the plan on the client, the
// rows on the workers, both from the code velmora-cli runs, so the table is the same byte for
// byte. The program names its own options: `names` maps each input to its option ("setting" to
// "--set"), which the message of bad input names, and `tell(note)` is told each key of the
// parameter file that fell back or was not read, before any setting is applied.
py::tuple sweepPlan(const std::vector<std::string>& varyTexts, const std::string& paramsFile,
                    const std::vector<std::pair<std::string, std::string>>& settings,
                    const py::dict& names, const py::function& tell) {
    try {
        const sweep::SweepGrid grid = sweep::parseGrid(varyTexts);
        const ParameterValues base = service::parametersFrom(
            {paramsFile, settings}, [&](const std::string& note) { tell(note); });
        return py::make_tuple(sweep::csvHeader(grid), grid.size(), dictFromValues(base));
    } catch (const service::ServiceError& error) {
        std::string name;
        for (const auto& [key, input] : kNamedInputs)
            if (input == error.input() && names.contains(key)) name = py::str(names[key]);
        throw service::ServiceError::about(service::Input::Request, error.namedAs(name));
    }
}

std::string sweepRows(const std::vector<std::string>& varyTexts, py::handle base, std::size_t first,
                      std::size_t end) {
    const sweep::SweepGrid grid = sweep::parseGrid(varyTexts);
    const ParameterValues values = valuesFromDict(base);
    end = std::min(end, grid.size());
    py::gil_scoped_release release;
    auto model = models().take();
    const auto results = sweep::runSweepPart(model.simulation(), values, grid, first, end);
    std::string rows;
    for (std::size_t i = 0; i < results.size(); ++i)
        rows += sweep::csvRow(grid, first + i, results[i]);
    return rows;
}

// Python's error indicator holds an exception raised while the GIL was taken back for a moment;
// thrown past the code that released the GIL, and raised once the GIL is back.
struct PythonErrorSet {};

// Whether a signal handler raised (Ctrl-C's KeyboardInterrupt): asked on the calling thread a few
// times a second, with the GIL for that moment only.
bool signalled() {
    py::gil_scoped_acquire acquire;
    return PyErr_CheckSignals() != 0;
}

// progress(done, total) of Python, or None, called on the calling thread as the sets finish.
sweep::Progress reportedTo(py::handle progress) {
    if (progress.is_none()) return {};
    return [progress](std::size_t done, std::size_t total) {
        py::gil_scoped_acquire acquire;
        try {
            progress(done, total);
        } catch (py::error_already_set& error) {
            error.restore();
            throw PythonErrorSet{};
        }
    };
}

// The sweep of velmora-cli, in this process, on `jobs` threads: its columns in the table's order,
// each a name and an array (int64 for the varied integer keys, float64 for the other keys and the
// metrics, NaN where a set has none), and the message of every set. `progress` (None or a
// function of done and total) is called on this thread as sets finish; Ctrl-C, or an exception of
// `progress`, stops the workers after their current sets and is raised, with no table.
py::tuple sweepTable(const std::vector<std::string>& varyTexts, py::handle params, int jobs,
                     py::handle progress, const py::kwargs& keywords) {
    const ParameterValues base = callValues(params, keywords);
    const sweep::SweepGrid grid = sweep::parseGrid(varyTexts);
    std::vector<ParameterSetResult> results;
    try {
        py::gil_scoped_release release;
        jobs = sweep::usableWorkers(jobs, grid.size(), sweep::availableMemory());
        results = sweep::runSweep(base, grid, jobs, reportedTo(progress), signalled);
    } catch (const sweep::SweepCancelled&) {
        throw py::error_already_set(); // the signal's exception, KeyboardInterrupt for Ctrl-C
    } catch (const PythonErrorSet&) {
        throw py::error_already_set();
    }
    const auto rows = static_cast<py::ssize_t>(results.size());
    py::list columns;
    for (const sweep::SweepAxis& axis : grid.axes()) {
        const auto column = [&](auto element) {
            py::array_t<decltype(element)> values(rows);
            for (py::ssize_t row = 0; row < rows; ++row)
                values.mutable_data()[row] = static_cast<decltype(element)>(
                    valueOf(grid.parameterSet(base, std::size_t(row)), axis.parameter));
            return values;
        };
        const bool integer = std::ranges::any_of(parameterTable(), [&](const ParameterInfo& info) {
            return info.id == axis.parameter && info.type == ParameterType::Integer;
        });
        columns.append(py::make_tuple(axis.key, integer ? py::object(column(std::int64_t{}))
                                                        : py::object(column(double{}))));
    }
    const auto names = namedTuningMetrics(TuningMetrics{});
    for (std::size_t m = 0; m < names.size(); ++m) {
        py::array_t<double> values(rows);
        for (py::ssize_t row = 0; row < rows; ++row) {
            const auto& metrics = results[std::size_t(row)].metrics;
            values.mutable_data()[row] = metrics ? namedTuningMetrics(*metrics)[m].value
                                                 : std::numeric_limits<double>::quiet_NaN();
        }
        columns.append(py::make_tuple(py::str(names[m].name.data(), names[m].name.size()), values));
    }
    py::list messages;
    for (const ParameterSetResult& result : results)
        messages.append(result.message);
    return py::make_tuple(columns, messages);
}

} // namespace

} // namespace velmora::python

PYBIND11_MODULE(_velmora, module) {
    using namespace velmora::python;
    module.doc() = "The model of one visual neuron: PSTH, variable-radius experiment, pictures.";
    module.attr("PSTH_LENGTH") = velmora::kPSTHLength;
    module.attr("__version__") = VELMORA_VERSION;
    // One base exception for bad input of every kind, a ValueError as before; the model's
    // refusal is one of them.
    static py::exception<velmora::service::ServiceError> velmoraError(module, "VelmoraError",
                                                                      PyExc_ValueError);
    py::register_exception<velmora::python::ModelRefusal>(module, "ModelError", velmoraError.ptr());
    // The stimulus leaves part of the field uncovered: a UserWarning, and a RuntimeWarning as it
    // was before it had a class of its own.
    g_coverageWarning = PyErr_NewExceptionWithDoc(
        "velmora.CoverageWarning",
        "The stimulus does not cover the whole receptive field: the result is computed, but the "
        "part of the field the stimulus leaves out takes no part in it.",
        py::make_tuple(py::reinterpret_borrow<py::object>(PyExc_UserWarning),
                       py::reinterpret_borrow<py::object>(PyExc_RuntimeWarning))
            .ptr(),
        nullptr);
    if (!g_coverageWarning) throw py::error_already_set();
    module.add_object("CoverageWarning", py::reinterpret_borrow<py::object>(g_coverageWarning));
    py::register_exception_translator([](std::exception_ptr raised) {
        try {
            if (raised) std::rethrow_exception(raised);
        } catch (const velmora::service::ServiceError& error) {
            PyErr_SetString(velmoraError.ptr(), error.what());
        } catch (const velmora::python::ArgumentError& error) {
            PyErr_SetString(velmoraError.ptr(), error.what());
        }
    });
    // The arrays' numpy support is set up here, under the import lock, and not by the first call
    // that makes an array: two threads making their first arrays at once would otherwise both
    // wait, one for the other's import of numpy and the other for the GIL.
    py::module_::import("numpy");
    (void)models(); // the pool, and its fork handlers, before any thread computes
    (void)py::array_t<double>(0);
    (void)py::array_t<std::uint8_t>(0);

    module.def(
        "defaults", [] { return dictFromValues(defaultValues()); },
        "Every settings-file key with the value the model starts from.");
    module.def("parameter_info", &describedParameters,
               "Every settings-file key with what it means: caption (the window's, None where no "
               "control shows it), unit (None for a count, a switch or a choice), description, "
               "type (\"int\" or \"float\"), default, and stale: the first stage whose result a "
               "change makes stale (\"receptive field\", \"stimulus\", \"psth\", "
               "\"experiment\", or None).");
    module.def("info", &info, py::arg("params") = py::none(),
               "The derived values of the chain, as velmora-cli info prints them.");
    module.def("psth", &psth, py::arg("params") = py::none(),
               "The 1024 PSTH bins (spikes/s) as a float64 array.");
    module.def("trials", &trials, py::arg("params") = py::none(), py::arg("n") = py::none(),
               py::arg("seed") = 1,
               "n trials of spikes drawn from the PSTH's rate with this seed (0 to 2**53 - 1), the "
               "same spikes as velmora-cli trials draws, as a dict: trial, bin (int32) and time "
               "(float64, time units) per spike; per bin of the recording probability (the "
               "chance of a spike, rate x TimeScale / 1000), rate and sem (the PSTH the spikes "
               "make, spikes/s, with its standard error) and fano (the Fano factor of the bin's "
               "counts); over_rate_bins and negative_rate_bins (bins that spike in every trial or "
               "in none), n, seed, bin_duration (TimeScale) and parameters.");
    module.def("experiment", &experiment, py::arg("params") = py::none(),
               "The variable-radius experiment: the average of the PSTH range for each stimulus "
               "radius 0, 1, ... up to the receptive field's radius, as a float64 array.");
    module.def("metrics", &metrics, py::arg("params") = py::none(),
               "The experiment's size-tuning metrics: PreferredRadius, PeakResponse, "
               "SummationRadius, LargestRadiusResponse and SuppressionIndex (all None, with a "
               "warning, when the curve has none).");
    module.def("tuning_curve", &tuningCurve, py::arg("params") = py::none(),
               "The variable-radius experiment from one run, as a dict: radius (int64, the "
               "stimulus radius of each average), response (float64, the averages), metrics (as "
               "metrics() gives them) and parameters (the whole parameter set computed).");
    module.def("picture", &picture, py::arg("name"), py::arg("params") = py::none(),
               "One picture, receptive-field, stimulus, psth or experiment, as a 500 x 500 x 3 "
               "uint8 RGB array; palette=\"colour-blind-safe\" draws it in the colours of the "
               "window's colour-blind-safe view.");
    module.def("_sweep_plan", &sweepPlan, py::arg("vary"), py::arg("params_file"),
               py::arg("settings"), py::arg("names"), py::arg("tell"));
    module.def("_sweep_rows", &sweepRows, py::arg("vary"), py::arg("base"), py::arg("first"),
               py::arg("end"));
    module.def("_sweep_table", &sweepTable, py::arg("vary"), py::arg("params") = py::none(),
               py::arg("jobs") = 1, py::arg("progress") = py::none());
    // How many models the calls have made: for the tests that show they are kept and shared.
    module.def("_models_made", [] { return models().made(); });
    module.def(
        "_as_dict",
        [](py::handle params) { return params.is_none() ? py::dict() : asDict(params); },
        py::arg("params"));
    defineMapFunctions(module);
    defineFileFunctions(module, velmoraError);
}
