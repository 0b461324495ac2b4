#pragma once
// What every velmora-cli command shares: the model set up from --params and --set through the
// service, the service's errors in the command line's words, and the output (a file written
// whole, or standard output).

#include "cli_options.h"
#include "model_state.h"
#include "parameter_input.h"
#include "parameter_record.h"
#include "parameter_set.h"
#include "service_error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// The parameters from the command line in a model without per-point arrays, sanitised like the
// window does at start: what a command writes or hands to a Simulation.
std::unique_ptr<ModelState> modelFromOptions(const Options& options);

// The parameters of the command line alone, as modelFromOptions prepares them.
ParameterValues parametersFromOptions(const Options& options);

// Reads a parameter file into `state` as --params does (through the service), each note of a key
// that fell back or was not read on standard error after the option and the file's name. Throws
// UsageError when it does not exist or cannot be read, its message naming `option`.
void loadParamsTellingFallbacks(ModelState& state, const std::string& path,
                                std::string_view option = "--params");

// The stopped run whose record --params gives: a replay computes the radii it computed and no
// more, and says so on standard error. Nothing for any other --params.
std::optional<PartialRun> replayedPartialRun(const Options& options);

// The service's message with the option that gave the input put in, as velmora-cli has always
// said it: "--params: ...", "unknown key "Speed" in --set", "--vary DistanceToSoma: ...".
std::string withOption(const service::ServiceError& error);

// Writes text to --output (atomically: the old file stays whole on failure) or standard output.
void writeOutput(const Options& options, const std::string& text);

// Writes text to --output and the record of its parameters beside it (--output with ".json"
// added) as one save: both files are replaced, or neither.
void writeOutputWithRecord(const Options& options, const std::string& text,
                           const std::string& record);

using service::hasExtension;

// Flushes standard output and throws FileError when anything written to it was lost (a full
// disk behind a redirection, /dev/full, a closed pipe): success is reported only for output that
// arrived.
void finishStandardOutput();

} // namespace velmora::cli
