// velmora-cli: the recompute chain of the window without a window.

#include "cli_model.h"
#include "cli_options.h"
#include "cli_picture.h"
#include "computations.h"
#include "number_format.h"
#include "parameter_file.h"
#include "psth_text.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <span>

namespace velmora::cli {

namespace {

const char* const kUsage = R"(usage: velmora-cli COMMAND [--params FILE] [--set KEY=VALUE]... [--output FILE]

Runs Velmora's model of one visual neuron without a window.

commands:
  info         the derived values of the chain, one "key: value" line each
  psth         the 1024 PSTH bins: bin, ", ", value, CR LF (standard output without --output)
  experiment   the variable-radius experiment: radius, ", ", average, one line per radius
  params       saves the parameters as a parameter file to --output (its extension becomes .txt)
  picture NAME draws receptive-field, stimulus, psth or experiment (after the whole experiment)
               into --output: .png (with the parameters inside), .jpg/.jpeg or .bmp

options:
  --params FILE     start from a parameter file
  --set KEY=VALUE   set a parameter by its settings-file key (repeatable), e.g. DistanceToSoma=50,
                    StimulusType=2, begin_PSTH_circular_stimulus_of_variable_radius_experiment=10;
                    numbers use "." as the decimal separator
  --output FILE     write the result to FILE instead of standard output
  --help            this text
)";

// Runs the PSTH chain; messages (the coverage message among them) go to standard error and the
// run goes on. A stage that refuses its parameters ends the command.
void runChain(Stages& stages) {
    if (!stages.CalculatePeriStimulusTimeHistogramButtonClick())
        throw UsageError("the model cannot be computed with these parameters");
}

int info(const Options& options) {
    auto state = modelFromOptions(options);
    HeadlessHost host(*state);
    host.onMessage = [](const std::string& m) { std::cerr << m << '\n'; };
    Stages stages(*state, host);
    runChain(stages);
    const char separator = localeSeparator();
    std::string text;
    const auto line = [&](const char* key, const std::string& value) {
        text += std::string(key) + ": " + value + "\n";
    };
    line("RadiusOfReceptiveField", formatNumber(state->RadiusOfReceptiveField, separator));
    line("MaximalDelay", formatNumber(state->MaximalDelay, separator));
    line("MinimalLitDelay", formatNumber(state->MinimalLitDelay, separator));
    line("StimulusOnDuration", formatNumber(state->StimulusOnDuration, separator));
    line("RecordingDuration", formatNumber(state->RecordingDuration, separator));
    line("turn_off_signal_PSTH_response", formatInteger(state->turn_off_signal_PSTH_response));
    line("PSTHBinCount", formatInteger(state->PSTHBinCount));
    line("FirstTimedPoint", formatInteger(state->FirstTimedPoint));
    writeOutput(options, text);
    return 0;
}

int psth(const Options& options) {
    auto state = modelFromOptions(options);
    HeadlessHost host(*state);
    host.onMessage = [](const std::string& m) { std::cerr << m << '\n'; };
    Stages stages(*state, host);
    runChain(stages);
    writeOutput(options, psthText(*state, kPsthFileSeparator, localeSeparator()));
    return 0;
}

int experiment(const Options& options) {
    auto state = modelFromOptions(options);
    HeadlessHost host(*state);
    host.onMessage = [](const std::string& m) { std::cerr << m << '\n'; };
    runExperimentChain(*state, host);
    const char separator = localeSeparator();
    std::string text;
    for (int radius = 0; radius < state->ExperimentRow; ++radius)
        text += formatInteger(radius) + ", " +
                formatNumber(state->ExperimentValues[radius], separator) + "\r\n";
    writeOutput(options, text);
    return 0;
}

// The parameters as "Save neuron parameters" writes them; an existing file keeps its other keys.
int params(const Options& options) {
    if (options.outputFile.empty()) throw UsageError("params needs --output FILE.txt");
    const auto state = modelFromOptions(options);
    const char separator = localeSeparator();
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
    std::size_t arguments = 0; // words the command takes after its name
};

const Command kCommands[] = {
    {"info", info},
    {"psth", psth},
    {"experiment", experiment},
    {"params", params},
    {"picture", picture, 1},
};

int run(const std::vector<std::string>& words) {
    const Options options = parseOptions(words);
    if (options.help || options.command.empty()) {
        std::fputs(kUsage, options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    for (const Command& command : kCommands)
        if (options.command == command.name) {
            if (options.arguments.size() > command.arguments)
                throw UsageError("unexpected argument \"" + options.arguments[command.arguments] +
                                 "\"");
            return command.run(options);
        }
    throw UsageError("unknown command \"" + options.command + "\" (try --help)");
}

} // namespace

} // namespace velmora::cli

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    // Pictures need fonts, hence a GUI application, drawing offscreen when there is no display;
    // the other commands need only the core.
    std::unique_ptr<QCoreApplication> application;
    if (velmora::cli::drawsPictures(words)) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        return velmora::cli::run(words);
    } catch (const velmora::cli::UsageError& error) {
        std::cerr << "velmora-cli: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "velmora-cli: " << error.what() << '\n';
        return 1;
    }
}
