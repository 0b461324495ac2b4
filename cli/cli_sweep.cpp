/*
 * Runs the experiment for every parameter set of a grid on several threads and writes the metrics
 * as one CSV table. The grid is parsed first, because its size limits the number of workers; then
 * the base parameters are read and the output target is checked, so that bad input ends the
 * command before the long computation. The results are held until the whole sweep is done and are
 * written in one go, so a sweep that fails leaves no partial table.
 */
#include "cli_sweep.h"

#include "atomic_file.h"
#include "cli_model.h"
#include "file_error.h"
#include "number_format.h"
#include "parameter_set.h"
#include "sweep_grid.h"
#include "sweep_run.h"
#include "sweep_table.h"

#include <cstdio>
#include <thread>
#include <unistd.h>

namespace velmora::cli {

const char* const kSweepHelp =
    R"(usage: velmora-cli sweep --vary KEY=FROM:TO:STEP [--vary KEY=V1,V2,...]... [options]

Runs the variable-radius experiment for every combination of the varied values (a grid over
all --vary options; the first one changes slowest) on top of the parameters of --params and
--set, and writes one CSV row per parameter set: the varied keys, PreferredRadius,
PeakResponse, SummationRadius, LargestRadiusResponse, SuppressionIndex and a message. A set
that the model refuses, or whose curve has no metrics, gets empty metrics and a message saying
why. Rows come in grid order whatever the number of jobs.

  --vary KEY=FROM:TO:STEP  FROM, FROM + STEP, ... up to TO (STEP above 0); repeatable
  --vary KEY=V1,V2,...     the values as listed
  --jobs N                 worker threads (default: one per core; never more than there are
                           parameter sets or than the free memory holds, about 23 MB each)

At most 1,000,000 parameter sets. A value the model would replace (a stimulus type of 3, a
time scale of 0, ...) and the values the chain computes itself (RadiusOfReceptiveField,
turn_off_signal_PSTH_response) cannot be varied, since the rows would not show what was
computed. The output is checked before the sweep starts. A progress line goes to standard
error when it is a terminal.
)";

namespace {

int jobsFrom(const Options& options) {
    // hardware_concurrency() may return 0 when the number of cores is unknown; the maximum then
    // gives one worker.
    if (options.jobs.empty())
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const auto jobs = parseInteger(options.jobs);
    // The text is quoted as typed, so "--jobs 0", "--jobs 2000" and "--jobs many" are each shown
    // back to the user.
    if (!jobs || *jobs < 1 || *jobs > 1024)
        throw UsageError("--jobs takes a whole number from 1 to 1024, not \"" + options.jobs +
                         "\"");
    return *jobs;
}

// An output that cannot be written would only show after the whole sweep, and every result would
// be lost: the target is checked before anything is computed.
void checkOutputTarget(const Options& options) {
    // Standard output has no target to check beforehand; writeOutput reports a loss there when it
    // writes.
    if (options.outputFile.empty()) return;
    try {
        checkWritableTarget(QString::fromStdString(options.outputFile));
    } catch (const FileError& error) {
        throw UsageError(std::string("--output: ") + error.what());
    }
}

// The progress line, rewritten in place; only for a person watching a terminal.
sweep::Progress progressLine() {
    // An empty Progress keeps control characters and progress text out of a redirected log.
    if (!isatty(STDERR_FILENO)) return {};
    return [](std::size_t done, std::size_t total) {
        // "\r" goes back to the start of the line, so each report overwrites the last. The line
        // break comes only with the final one, so what follows starts on a fresh line.
        std::fprintf(stderr, "\rsweep: %zu of %zu parameter sets%s", done, total,
                     done == total ? "\n" : "");
        std::fflush(stderr);
    };
}

} // namespace

sweep::SweepGrid sweepGrid(const Options& options) {
    if (options.vary.empty())
        throw UsageError("sweep needs --vary KEY=FROM:TO:STEP or --vary KEY=V1,V2,...");
    try {
        return sweep::parseGrid(options.vary);
    } catch (const sweep::GridError& error) {
        // GridError goes through withOption, which puts the command line's option names into its
        // message.
        throw UsageError(withOption(error));
    }
}

// The workers the sweep runs; an explicit --jobs that asks for more than the grid or the memory
// can use is cut down, and the user is told.
int workersFor(const Options& options, const sweep::SweepGrid& grid) {
    const int requested = jobsFrom(options);
    const int workers = sweep::usableWorkers(requested, grid.size(), sweep::availableMemory());
    // The default of one worker per core is cut down silently, since the user asked for no number.
    // With --jobs 16 on a grid of 4 sets cut to 4 workers, the message says "running 4 worker
    // threads, one per parameter set".
    if (!options.jobs.empty() && workers < requested)
        std::fprintf(stderr, "velmora-cli: --jobs %d: running %d worker thread%s, %s\n", requested,
                     workers, workers == 1 ? "" : "s",
                     std::size_t(workers) == grid.size()
                         ? "one per parameter set"
                         : "as many as the free memory holds (about 23 MB each)");
    return workers;
}

// Sharing its name with the namespace is harmless: before "::" the compiler looks up only
// namespaces and types, so sweep::runSweep still finds the namespace.
int sweep(const Options& options) {
    const sweep::SweepGrid grid = sweepGrid(options);
    const int jobs = workersFor(options, grid);
    const ParameterValues base = parametersFromOptions(options);
    checkOutputTarget(options);

    const auto results = sweep::runSweep(base, grid, jobs, progressLine());
    std::string text = sweep::csvHeader(grid);
    // The index ties a result to its grid position: results[index] has to belong to parameter set
    // index, whichever worker computed it.
    for (std::size_t index = 0; index < results.size(); ++index)
        text += sweep::csvRow(grid, index, results[index]);
    writeOutput(options, text);
    return 0;
}

} // namespace velmora::cli
