// velmora-cli: the recompute chain of the window without a window.

#include "cli_map.h"
#include "cli_model.h"
#include "cli_options.h"
#include "cli_picture.h"
#include "cli_sweep.h"
#include "computations.h"
#include "csv_tables.h"
#include "derived_values.h"
#include "experiment_run.h"
#include "file_error.h"
#include "number_format.h"
#include "parameter_file.h"
#include "parameter_json.h"
#include "psth_text.h"
#include "simulation.h"
#include "system_locale.h"
#include "tuning.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <span>

namespace velmora::cli {

namespace {

const char* const kUsageHead =
    R"(usage: velmora-cli COMMAND [--params FILE] [--set KEY=VALUE]... [--output FILE]

Runs Velmora's model of one visual neuron without a window.

commands:
)";

const char* const kUsageOptions = R"(
options (every command; see velmora-cli COMMAND --help):
  --params FILE     start from a parameter file, or from the .json record of an output
  --set KEY=VALUE   set a parameter by its settings-file key (repeatable), e.g. DistanceToSoma=50
  --output FILE     write the result to FILE instead of standard output
  --help            this text, or a command's own with the command
)";

// What the chain said (the coverage message among them) goes to standard error.
void tellMessages(const ResultBase& result) {
    for (const std::string& message : result.messages)
        std::cerr << message << '\n';
}

// Runs the PSTH chain; its messages go to standard error and the run goes on. A stage that
// refuses its parameters ends the command.
PsthResult runChain(Simulation& simulation, const ParameterValues& parameters) {
    PsthResult result = simulation.psth(parameters);
    tellMessages(result);
    if (!result.computed()) throw UsageError(std::string(kModelRefusal));
    return result;
}

int info(const Options& options) {
    Simulation simulation;
    const PsthResult result = runChain(simulation, parametersFromOptions(options));
    const char separator = systemDecimalSeparator();
    std::string text;
    for (const DerivedValue& value : result.derived)
        text += std::string(value.key) + ": " +
                (value.isInteger ? formatInteger(static_cast<long long>(value.value))
                                 : formatNumber(value.value, separator)) +
                "\n";
    writeOutput(options, text);
    return 0;
}

// A .csv output is the tidy table with its record beside it; any other is the program's own text.
bool wantsCsv(const Options& options) {
    return hasExtension(options.outputFile, ".csv");
}

int psth(const Options& options) {
    const ParameterValues given = parametersFromOptions(options);
    // The record holds the parameters as given, before the chain puts its results in the state.
    const std::string record = wantsCsv(options) ? parameterRecord(given, "velmora-cli psth") : "";
    Simulation simulation;
    runChain(simulation, given);
    const ModelState& computed = simulation.state();
    if (wantsCsv(options))
        writeOutputWithRecord(options, psthCsv(computed), record);
    else
        writeOutput(options, psthText(computed, kPsthFileSeparator, systemDecimalSeparator()));
    return 0;
}

int experiment(const Options& options) {
    const ParameterValues given = parametersFromOptions(options);
    // The record of a stopped run gives its rows again: the run stops where that one stopped.
    const std::optional<PartialRun> replayed = replayedPartialRun(options);
    ExperimentControl control;
    int computed = 0;
    if (replayed) {
        control.onStep = [&](const ExperimentStep&) { ++computed; };
        control.stopRequested = [&] { return computed >= replayed->computed; };
    }
    Simulation simulation;
    const ExperimentResult result = simulation.experiment(given, control);
    tellMessages(result);
    refuseUnlessCompleted(result.outcome, result.refusal.value_or(std::string()));
    std::optional<PartialRun> partial;
    if (const int whole = experimentRadiusCount(simulation.state());
        result.stopped && int(result.averages.size()) < whole)
        partial = PartialRun{int(result.averages.size()), whole};
    // The record holds the parameters as given, before the chain puts its results in the state.
    const std::string record = wantsCsv(options) && !options.metrics
                                   ? parameterRecord(given, "velmora-cli experiment", partial)
                                   : "";
    const char separator = systemDecimalSeparator();
    if (options.metrics && partial) {
        writeOutput(options, stoppedRunReason(partial->computed, partial->wholeRun) + "\n");
        return 0;
    }
    if (options.metrics) {
        writeOutput(options,
                    tuningMetricsText(result.averages,
                                      valueOf(result.parameters, ParameterId::SpontaneousActivity),
                                      separator));
        return 0;
    }
    if (wantsCsv(options)) {
        writeOutputWithRecord(options, experimentCsv(simulation.state()), record);
        return 0;
    }
    std::string text;
    for (std::size_t radius = 0; radius < result.averages.size(); ++radius)
        text += formatInteger(static_cast<long long>(radius)) + ", " +
                formatNumber(result.averages[radius], separator) + "\r\n";
    writeOutput(options, text);
    return 0;
}

// The parameters as "Save neuron parameters" writes them; an existing file keeps its other keys.
int params(const Options& options) {
    if (options.outputFile.empty()) throw UsageError("params needs --output FILE.txt");
    const auto state = modelFromOptions(options);
    const char separator = systemDecimalSeparator();
    const QString written =
        saveParameterFile(QString::fromStdString(options.outputFile),
                          parameterTextsFromState(*state, separator), separator);
    if (written.toStdString() != options.outputFile)
        std::cerr << "velmora-cli: saved as " << written.toStdString() << '\n';
    return 0;
}

struct Command {
    const char* name;
    int (*run)(const Options&);
    std::size_t arguments; // words the command takes after its name
    const char* summary;   // its lines in the list of commands of `velmora-cli --help`
    const char* help;      // what `velmora-cli NAME --help` prints before the common options
};

const char* const kCommonOptions = R"(
options:
  --params FILE     start from a parameter file (as saved by the window or by "params"), or
                    from FILE.json, the record written beside a CSV (a .json file is read as
                    JSON: its "parameters" object gives the values)
  --set KEY=VALUE   set a parameter by its settings-file key, after --params; repeatable.
                    Keys: RadiusOfReceptiveField DistanceToSoma ExponentialDecay Parameter1
                    Parameter2 RadiusOfStimulus StimulusXOffset StimulusYOffset StimulusType
                    StimulusRotationAngle InvertedStimulus SpontaneousActivity TimeScale
                    ActivePage turn_off_signal_PSTH_response linux_graphics_engine
                    begin_PSTH_circular_stimulus_of_variable_radius_experiment
                    end_PSTH_circular_stimulus_of_variable_radius_experiment
                    Numbers use "." as the decimal separator; values are sanitised as the
                    window does at start (a negative stimulus radius becomes 0, ...).
  --output FILE     write the result to FILE (atomically) instead of standard output
  --help            this text
)";

const Command kCommands[] = {
    {"info", info, 0,
     R"(  info         the derived values of the chain, one "key: value" line each
)",
     R"(usage: velmora-cli info [options]

Runs the chain and prints the derived values, one "key: value" line each: RadiusOfReceptiveField,
MaximalDelay, MinimalLitDelay, StimulusOnDuration, RecordingDuration,
turn_off_signal_PSTH_response, PSTHBinCount and FirstTimedPoint.
)"},
    {"psth", psth, 0,
     R"(  psth         the 1024 PSTH bins: bin, ", ", value, CR LF (standard output without --output);
               with --output FILE.csv a table with a header and FILE.csv.json beside it
)",
     R"(usage: velmora-cli psth [options]

Runs the chain and writes the 1024 PSTH bins as the window's "Save PSTH data" does: one line per
bin, the bin, ", " and the spike frequency, CR LF line ends, the locale's decimal separator.
With --output FILE.csv it writes a table instead: the header "bin,time,spike_frequency", one row
per bin, "," between fields, "." in numbers, every value to its last bit, LF line ends; and
FILE.csv.json beside it, the record of the parameters (accepted by --params).
)"},
    {"experiment", experiment, 0,
     R"(  experiment   the variable-radius experiment: radius, ", ", average, one line per radius;
               with --output FILE.csv a table with a header and FILE.csv.json beside it
)",
     R"(usage: velmora-cli experiment [options]

Runs the variable-radius experiment: a centred stimulus grows from radius 0 up to the receptive
field's radius, and each radius's PSTH is averaged over the bins begin (included) to end
(excluded). Writes one line per radius: the radius, ", " and the average, CR LF line ends.
The chain runs once with the parameters first, as the window's start does. The range is the one
the window's range sliders hold: limited to bins 0 to the turn-off bin and put in order; an empty
one is refused (exit status 2).
With --output FILE.csv it writes a table instead: the header "radius_px,average_spike_frequency",
one row per radius, "," between fields, "." in numbers, every value to its last bit, LF line ends;
and FILE.csv.json beside it, the record of the parameters (accepted by --params). The record of a
run stopped before its end says so ("run": "partial" and the radii computed); given to --params,
it computes those radii and no more, and --metrics then says that a stopped run has none.

  --metrics   print the size-tuning metrics of the run instead, one "Name: value" line each:
              PreferredRadius (the radius of the largest response away from the spontaneous
              activity in the direction of the centre: up for an ON centre, down for an OFF
              centre, decided by the smallest radii that leave the spontaneous activity by 5 %
              of the largest departure), PeakResponse (the average there), SummationRadius (the
              smallest radius reaching 95 % of that evoked response), LargestRadiusResponse (the
              average of the largest radius) and SuppressionIndex (how far the response falls
              back from the peak at the largest radius: 0 not at all, 1 back to the spontaneous
              activity, above 1 beyond it). A curve that never leaves the spontaneous activity
              by 1e-6 or more has none, and one line says why (exit status 0).
)"},
    {"params", params, 0,
     R"(  params       saves the parameters as a parameter file to --output (its extension becomes .txt)
)",
     R"(usage: velmora-cli params [options] --output FILE.txt

Saves the parameters as a parameter file that the window's "Load neuron parameters" reads; the
file's extension becomes .txt.
)"},
    {"picture", picture, 1,
     R"(  picture NAME draws receptive-field, stimulus, psth or experiment (after the whole experiment)
               into --output: .png (with the parameters inside), .jpg/.jpeg or .bmp; the psth
               and experiment plots also as .svg or .pdf (with the record of the parameters)
)",
     R"(usage: velmora-cli picture NAME [options] --output FILE

Draws one picture, 500 x 500 pixels: NAME is receptive-field, stimulus, psth or experiment (the
last after the whole experiment). The format follows the extension of FILE: .png (which also
carries the parameters as text), .jpg/.jpeg or .bmp. The psth and experiment plots can also be
written as vector figures, .svg or .pdf, with real lines and text; they carry the record of
their parameters (in the SVG's <metadata>, in the PDF's document information under
/VelmoraRecord), which --params reads once saved as a .json file.

  --keep FILE   experiment only, repeatable up to 6 times: the experiment of the parameter file
                FILE is drawn behind this run's curve, in its own colour, on a shared scale,
                with a legend naming each curve by the parameters that differ from this run.
  --palette NAME
                standard (the default) or colour-blind-safe: the colours of the window's
                colour-blind-safe view, a blue ON and an orange OFF field with a yellow ring,
                and the PSTH's bars sky blue while the stimulus is on.
)"},
    {"sweep", sweep, 0,
     R"(  sweep        the experiment's size-tuning metrics for a grid of parameter sets, on every
               core, as CSV: --vary KEY=FROM:TO:STEP or KEY=V1,V2,... (repeatable), --jobs N
)",
     kSweepHelp},
    {"map", map, 0,
     R"(  map          one metric over two varied parameters, on every core: --x KEY=FROM:TO:STEP
               --y KEY=FROM:TO:STEP --metric NAME; --output .csv, .png, .svg or .pdf
)",
     kMapHelp},
};

// The program's usage, its list of commands taken from the table.
void printUsage(std::FILE* stream) {
    std::fputs(kUsageHead, stream);
    for (const Command& command : kCommands)
        std::fputs(command.summary, stream);
    std::fputs(kUsageOptions, stream);
}

const Command* findCommand(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

int run(const std::vector<std::string>& words) {
    const Options options = parseOptions(words);
    if (options.command.empty()) {
        printUsage(options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    const Command* command = findCommand(options.command);
    if (!command) throw UsageError("unknown command \"" + options.command + "\" (try --help)");
    if (options.help) {
        std::fputs(command->help, stdout);
        std::fputs(kCommonOptions, stdout);
        return 0;
    }
    if (options.metrics && options.command != "experiment")
        throw UsageError("--metrics belongs to the experiment command");
    if (!options.keepFiles.empty() && options.command != "picture")
        throw UsageError("--keep belongs to picture experiment");
    if (!options.palette.empty() && options.command != "picture")
        throw UsageError("--palette belongs to the picture command");
    if (command->run != sweep && (!options.vary.empty() || !options.jobs.empty()))
        throw UsageError("--vary and --jobs belong to the sweep command");
    if (command->run != map &&
        !(options.mapX.empty() && options.mapY.empty() && options.mapMetric.empty()))
        throw UsageError("--x, --y and --metric belong to the map command");
    if (options.arguments.size() > command->arguments)
        throw UsageError("unexpected argument \"" + options.arguments[command->arguments] + "\"");
    return command->run(options);
}

} // namespace

} // namespace velmora::cli

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    // Pictures need fonts, hence a GUI application; it always draws offscreen, since nothing here
    // shows a window and a display that cannot be reached would abort the run. The other commands
    // need only the core.
    std::unique_ptr<QCoreApplication> application;
    if (velmora::cli::drawsPictures(words)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        const int status = velmora::cli::run(words);
        velmora::cli::finishStandardOutput();
        return status;
    } catch (const velmora::cli::UsageError& error) {
        std::cerr << "velmora-cli: " << error.what() << '\n';
        return 2;
    } catch (const velmora::FileError& error) {
        // A file that cannot be read is bad input like a bad option; one that cannot be written
        // is a failure of the run.
        std::cerr << "velmora-cli: " << error.what() << '\n';
        return error.kind() == velmora::FileErrorKind::Read ? 2 : 1;
    } catch (const std::exception& error) {
        std::cerr << "velmora-cli: " << error.what() << '\n';
        return 1;
    }
}
