/*
 * Draws one picture of the model and writes it as an image or, for the two plots, as a vector
 * figure. The command line is checked first, so a wrong name, palette or extension is refused
 * before a parameter file is read or a model run. Then the parameters of this run are prepared,
 * the --keep experiments are run, and the service draws everything from one request. Its messages
 * are told before a refusal ends the command, and the file is written last.
 */
#include "cli_picture.h"

#include "cli_model.h"
#include "experiment_run.h"
#include "image_files.h"
#include "palette.h"
#include "parameter_json.h"
#include "parameter_listing.h"
#include "parameter_set.h"
#include "picture_chain.h"
#include "simulation.h"
#include "system_locale.h"
#include "vector_figure.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::cli {

namespace {

// An empty palette means the option was not given, since parseOptions refuses an empty value.
PaletteChoice paletteNamed(const Options& options) {
    if (options.palette.empty()) return PaletteChoice::Standard;
    if (const auto palette = paletteFromName(options.palette)) return *palette;
    throw UsageError("unknown palette \"" + options.palette + "\" (standard or colour-blind-safe)");
}

// Exactly one name is taken, so a second word is refused rather than ignored; picture() relies on
// this when it reads arguments.front() for the record.
ModelPicture pictureNamed(const Options& options) {
    if (options.arguments.size() != 1)
        throw UsageError("picture needs one of receptive-field, stimulus, psth, experiment");
    if (const auto picture = service::pictureFromName(options.arguments.front())) return *picture;
    throw UsageError("unknown picture \"" + options.arguments.front() +
                     "\" (receptive-field, stimulus, psth or experiment)");
}

} // namespace

// Parses the words on its own, ahead of the command itself. "map" counts because its output can be
// a picture too; renaming either command in the command table means changing it here.
bool drawsPictures(const std::vector<std::string>& words) {
    try {
        const std::string command = parseOptions(words).command;
        return command == "picture" || command == "map";
    } catch (const UsageError&) {
        return false; // reported once the command runs
    }
}

void refuseUnlessCompleted(ExperimentOutcome::Kind outcome, const std::string& message) {
    if (const auto refusal = service::experimentRefusal(outcome, message))
        throw UsageError(*refusal);
}

namespace {

// The experiment of each --keep file, run with that file's parameters alone.
std::vector<ExperimentRun> keptRuns(const Options& options) {
    // Checked before the first file is read, so too many --keep options cost no computation.
    if (options.keepFiles.size() > std::size_t(kMaxKeptCurves))
        throw UsageError("--keep may be given at most " + std::to_string(kMaxKeptCurves) +
                         " times");
    std::vector<ExperimentRun> runs;
    if (options.keepFiles.empty()) return runs;
    Simulation simulation; // one model for every kept run: each starts from its parameters alone
    for (const std::string& file : options.keepFiles) {
        ModelState parameters(StateArrays::Omitted);
        loadParamsTellingFallbacks(parameters, file, "--keep");
        prepareParameters(parameters);
        const ExperimentResult result = simulation.experiment(parameterValues(parameters));
        for (const std::string& message : result.messages)
            std::cerr << file << ": " << message << '\n';
        try {
            // Throws for an experiment that did not complete, so experimentRun below sees only
            // completed ones. A result without a refusal text passes an empty message.
            refuseUnlessCompleted(result.outcome, result.refusal.value_or(std::string()));
        } catch (const UsageError& error) {
            // Thrown again with the file's name, since with several --keep options the plain
            // message would not say which run was refused.
            throw UsageError("--keep " + file + ": " + error.what());
        }
        runs.push_back(experimentRun(result));
    }
    return runs;
}

} // namespace

int picture(const Options& options) {
    const ModelPicture which = pictureNamed(options);
    const PaletteChoice palette = paletteNamed(options);
    if (!options.keepFiles.empty() && which != ModelPicture::Experiment)
        throw UsageError("--keep belongs to picture experiment");
    if (options.outputFile.empty()) throw UsageError("picture needs --output FILE");
    const QString path = QString::fromStdString(options.outputFile);
    const std::optional<ImageFormat> format = imageFormatForPath(path);
    const std::optional<VectorFormat> vector = vectorFormatForPath(path);
    const bool plot = which == ModelPicture::PSTH || which == ModelPicture::Experiment;
    // Past this check a path without a vector format has an image format, which is why *format can
    // be read below without another test. "stimulus" with .svg ends here, while "psth" with .svg
    // goes on.
    if (!format && !(vector && plot))
        throw UsageError(plot ? "picture: the output file must end in .png, .jpg, .jpeg, .bmp, "
                                ".svg or .pdf"
                              : "picture: the output file must end in .png, .jpg, .jpeg or .bmp "
                                "(.svg and .pdf are for the psth and experiment plots)");

    // The record holds the parameters as given; the PNG listing, those the picture was computed
    // from.
    const ParameterValues given = parametersFromOptions(options);
    // The record says how the figure was made, the palette too where it is not the standard.
    std::string action = "velmora-cli picture " + options.arguments.front();
    // Giving "--palette standard" leaves the action as it is without the option, so both record
    // the same words.
    if (palette != PaletteChoice::Standard) action += " --palette " + options.palette;
    const std::string record = vector ? parameterRecord(given, action) : std::string();
    // The kept experiments run while the request is being built, so a refused --keep file ends the
    // command before this run's own picture is computed.
    service::PictureRequest request{which, palette, systemDecimalSeparator(), keptRuns(options)};
    Simulation simulation;
    const service::DrawnPicture drawn = service::drawPicture(simulation, given, request);
    // What the chain said, in the order it said it; told once the picture is drawn.
    for (const std::string& message : drawn.messages)
        std::cerr << message << '\n';
    // Must come before the picture is used: after a refusal nothing is written to the output file.
    if (drawn.refusal) throw UsageError(*drawn.refusal);
    if (vector) {
        writeVectorFigure(path, *vector, [&](QPainter& painter) { drawn.paintPlot(painter); },
                          {plotTitle(which), action, record});
        return 0;
    }
    // Only PNG gets the listing; the other image formats are passed an empty text.
    writeImageFile(path, drawn.image(), *format,
                   *format == ImageFormat::Png ? parameterListing(drawn.parameters)
                                               : std::string());
    return 0;
}

} // namespace velmora::cli
