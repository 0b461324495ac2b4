// velmora-cli: the recompute chain of the window without a window.

#include "cli_map.h"
#include "cli_model.h"
#include "cli_options.h"
#include "cli_picture.h"
#include "cli_sweep.h"
#include "cli_trials.h"
#include "command_table.h"
#include "computations.h"
#include "csv_tables.h"
#include "derived_values.h"
#include "experiment_run.h"
#include "file_error.h"
#include "gui_application.h"
#include "number_format.h"
#include "parameter_file.h"
#include "parameter_json.h"
#include "psth_text.h"
#include "simulation.h"
#include "system_locale.h"
#include "tuning.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

namespace velmora::cli {

namespace {

// What the chain said (the coverage message among them) goes to standard error.
void tellMessages(const ResultBase& result) {
    for (const std::string& message : result.messages)
        std::cerr << message << '\n';
}

// Runs the PSTH chain; its messages go to standard error and the run goes on. A stage that
// refuses its parameters ends the command with its reason, in one line: what the stages said
// before it was said of numbers beyond any range (a field no stimulus covers), and misleads.
PsthResult runChain(Simulation& simulation, const ParameterValues& parameters) {
    PsthResult result = simulation.psth(parameters);
    if (!result.computed()) throw UsageError(result.refusal.value_or(std::string(kModelRefusal)));
    tellMessages(result);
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
    // Refused parameters are said in one line, as by the PSTH's commands.
    if (result.outcome == ExperimentOutcome::Kind::ParametersRefused)
        throw UsageError(result.refusal.value_or(std::string(kModelRefusal)));
    tellMessages(result);
    refuseUnlessCompleted(result.outcome, result.refusal.value_or(std::string()));
    std::optional<PartialRun> partial;
    if (const int whole =
            experimentRadiusCount(valueOf(result.parameters, ParameterId::RadiusOfReceptiveField));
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
    writeParameterFile(QString::fromStdString(options.outputFile),
                       parameterTextsFromState(*state, separator), separator);
    return 0;
}

// The commands as velmora-cli runs them; what they say of themselves is in the command table.
struct Command {
    const char* name;
    int (*run)(const Options&);
};

const Command kCommands[] = {
    {"info", info},     {"psth", psth},       {"experiment", experiment},
    {"params", params}, {"picture", picture}, {"sweep", sweep},
    {"map", map},       {"trials", trials},
};

// The program's usage, its list of commands taken from the table.
void printUsage(std::FILE* stream) {
    std::fputs(kUsageHead, stream);
    for (const CommandText& command : commandTexts())
        std::fputs(command.summary, stream);
    std::fputs(kUsageOptions, stream);
}

// The runner of a command of the table; every command there has one.
int (*runnerOf(const CommandText& text))(const Options&) {
    for (const Command& command : kCommands)
        if (std::string_view(text.name) == command.name) return command.run;
    throw std::logic_error(std::string("the command ") + text.name + " has no runner");
}

int run(const std::vector<std::string>& words) {
    const Options options = parseOptions(words);
    if (options.version) {
        std::fputs("velmora-cli " VELMORA_VERSION "\n", stdout);
        return 0;
    }
    if (options.command.empty()) {
        printUsage(options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    const CommandText* command = findCommandText(options.command);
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
    if (options.command != "sweep" && (!options.vary.empty() || !options.jobs.empty()))
        throw UsageError("--vary and --jobs belong to the sweep command");
    if (options.command != "map" &&
        !(options.mapX.empty() && options.mapY.empty() && options.mapMetric.empty()))
        throw UsageError("--x, --y and --metric belong to the map command");
    if (options.command != "trials" && !(options.trials.empty() && options.seed.empty()))
        throw UsageError("--trials and --seed belong to the trials command");
    if (options.arguments.size() > command->arguments)
        throw UsageError("unexpected argument \"" + options.arguments[command->arguments] + "\"");
    return runnerOf(*command)(options);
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
        application = velmora::service::startGuiApplication(argc, argv);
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
