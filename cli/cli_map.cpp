/*
 * Runs the map command from its options to the written result. The output format, the two axes,
 * the metric and the base parameters are settled first and the output path is tested, all before
 * the computation, so a mistyped option or path costs no computing time. The finished map then
 * goes out as CSV text or is turned into a heat map for the image and vector formats. Files carry
 * a record of the base parameters and the command.
 */
#include "cli_map.h"

#include "atomic_file.h"
#include "cli_model.h"
#include "file_error.h"
#include "heat_map.h"
#include "image_files.h"
#include "number_format.h"
#include "parameter_json.h"
#include "parameter_map.h"
#include "vector_figure.h"

#include <QPainter>

#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace velmora::cli {

// A raw string, so line breaks and column alignment reach the user as typed here. The extensions
// it lists must stay in step with those outputOf() accepts.
const char* const kMapHelp =
    R"(usage: velmora-cli map --x KEY=FROM:TO:STEP --y KEY=FROM:TO:STEP --metric NAME [options]

Computes one value for every parameter set of a plane: the x values across, the y values
upwards, on top of the parameters of --params and --set, on every core. Each value is the one
a sweep of the same grid gives, to the last bit. NAME is one of the experiment's size-tuning
metrics (PreferredRadius, PeakResponse, SummationRadius, LargestRadiusResponse,
SuppressionIndex; see experiment --help) or AverageResponse, the average spike frequency of the
set's own PSTH over the bins the experiment averages. The format follows the extension of
--output:
  .csv   a tidy table: the x key, the y key and the metric, one row per set (x slowest), the
         value empty where the set has none; the record of the parameters in FILE.csv.json
  .png   a heat map with a colour bar and axis titles, the record inside (grey: no value)
  .svg   the same heat map as a vector figure, the record in its <metadata>
  .pdf   the same, the record in its document information
Without --output the CSV table goes to standard output.

  --x KEY=FROM:TO:STEP     the parameter across: FROM, FROM + STEP, ... up to TO (STEP above 0),
                           or KEY=V1,V2,... for the values as listed
  --y KEY=FROM:TO:STEP     the parameter upwards, likewise
  --metric NAME            the value of each cell, in any letter case

At most 250,000 cells. Keys and ranges follow the sweep's --vary. The output is checked before
the map is computed. A progress line goes to standard error when it is a terminal.
)";

namespace {

enum class MapOutput { Csv, Png, Svg, Pdf };

MapOutput outputOf(const Options& options) {
    // No output file means standard output, which gets the CSV table. A file name with none of the
    // four extensions is refused below and does not fall back to a default format.
    if (options.outputFile.empty() || hasExtension(options.outputFile, ".csv"))
        return MapOutput::Csv;
    if (hasExtension(options.outputFile, ".png")) return MapOutput::Png;
    if (hasExtension(options.outputFile, ".svg")) return MapOutput::Svg;
    if (hasExtension(options.outputFile, ".pdf")) return MapOutput::Pdf;
    throw UsageError("map: the output file must end in .csv, .png, .svg or .pdf");
}

// Builds the request without its base parameters, which map() adds afterwards. The missing options
// are reported before any parsing, so the user reads which option is needed and not a parse error
// about an empty text.
map::MapRequest requestOf(const Options& options) {
    if (options.mapX.empty() || options.mapY.empty())
        throw UsageError("map needs --x KEY=FROM:TO:STEP and --y KEY=FROM:TO:STEP");
    if (options.mapMetric.empty())
        throw UsageError("map needs --metric NAME (see velmora-cli map --help)");
    try {
        map::MapRequest request;
        request.x = map::parseMapAxis(service::Input::MapX, options.mapX);
        request.y = map::parseMapAxis(service::Input::MapY, options.mapY);
        request.metric = map::parseMapMetric(options.mapMetric);
        map::checkMapRequest(request);
        return request;
    } catch (const map::MapError& error) {
        // Parsing and checking both report a MapError; turning it into a UsageError here lets the
        // caller treat it like the other option mistakes.
        throw UsageError(withOption(error));
    }
}

// What made the output, as the record names it: the command with the map's own options.
std::string actionOf(const Options& options) {
    return "velmora-cli map --x " + options.mapX + " --y " + options.mapY + " --metric " +
           options.mapMetric;
}

std::string csvTable(const map::ParameterMap& map) {
    // The parameter shares its name with the namespace; before :: only namespaces and types are
    // looked up, so map::metricName still finds the function.
    std::string text = map.request.x.key + "," + map.request.y.key + "," +
                       std::string(map::metricName(map.request.metric)) + "\n";
    for (std::size_t column = 0; column < map.columns(); ++column) {
        for (std::size_t row = 0; row < map.rows(); ++row) {
            const double value = map.at(column, row);
            text += formatShortest(map.request.x.values[column]) + "," +
                    formatShortest(map.request.y.values[row]) + "," +
                    (std::isnan(value) ? std::string() : formatShortest(value)) + "\n";
        }
    }
    return text;
}

// The metric's name is passed with its length, so it need not end in a null character.
HeatMap heatMapOf(const map::ParameterMap& map) {
    const auto name = map::metricName(map.request.metric);
    return {map.request.x.values,
            map.request.y.values,
            map.values,
            QString::fromStdString(map.request.x.key),
            QString::fromStdString(map.request.y.key),
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))};
}

// The progress line, rewritten in place; only for a person watching a terminal.
sweep::Progress progressLine() {
    // Without a terminal the callback stays empty, so redirected error output is not filled with
    // progress lines. Otherwise the carriage return overwrites the line, and the line break comes
    // only when done equals total.
    if (!isatty(STDERR_FILENO)) return {};
    return [](std::size_t done, std::size_t total) {
        std::fprintf(stderr, "\rmap: %zu of %zu cells%s", done, total, done == total ? "\n" : "");
        std::fflush(stderr);
    };
}

} // namespace

int map(const Options& options) {
    const MapOutput output = outputOf(options);
    map::MapRequest request = requestOf(options);
    request.base = parametersFromOptions(options);
    const std::string action = actionOf(options);
    // The record holds the parameters as given, before any chain runs.
    const std::string record = parameterRecord(request.base, action);
    const QString path = QString::fromStdString(options.outputFile);
    // An output that cannot be written would only show once the whole map is computed.
    if (!options.outputFile.empty()) {
        // A CSV file has its record in a second file, so both targets are tested. The failure is
        // reported under the option's name, as a usage error.
        try {
            checkWritableTarget(path);
            if (output == MapOutput::Csv) checkWritableTarget(recordPathFor(path));
        } catch (const FileError& error) {
            throw UsageError(std::string("--output: ") + error.what());
        }
    }

    map::MapControl control;
    // hardware_concurrency() may return 0 when the core count is unknown, hence the floor of 1.
    // The second argument is the number of cells: 50 x values and 40 y values make 2,000.
    control.jobs = sweep::usableWorkers(
        std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
        request.x.values.size() * request.y.values.size(), sweep::availableMemory());
    control.progress = progressLine();
    const map::ParameterMap result = map::computeMap(request, control);

    switch (output) {
    case MapOutput::Csv:
        // Standard output gets the table alone, since there is no file name to derive the record's
        // path from.
        if (options.outputFile.empty())
            writeOutput(options, csvTable(result));
        else
            writeOutputWithRecord(options, csvTable(result), record);
        break;
    case MapOutput::Png:
        writeImageFile(path, heatMapPicture(heatMapOf(result)), ImageFormat::Png, record);
        break;
    case MapOutput::Svg:
    case MapOutput::Pdf:
        writeVectorFigure(path, output == MapOutput::Svg ? VectorFormat::Svg : VectorFormat::Pdf,
                          [&](QPainter& painter) { paintHeatMap(painter, heatMapOf(result)); },
                          {"Velmora parameter map", action, record});
        break;
    }
    return 0;
}

} // namespace velmora::cli
