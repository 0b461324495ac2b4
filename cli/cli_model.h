#pragma once
// What every velmora-cli command shares: the model set up from --params and --set, the headless
// chain around it, and the output (a file written whole, or standard output).

#include "cli_options.h"
#include "headless_host.h"
#include "model_state.h"
#include "parameter_set.h"
#include "stages.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// The model with its parameters from the command line, sanitised like the window does at start.
// `arrays` omitted: the parameters alone, for a command that hands them to a Simulation or
// writes them, and so needs no per-point arrays of its own.
std::unique_ptr<ModelState> modelFromOptions(const Options& options,
                                             StateArrays arrays = StateArrays::Allocated);

// The parameters of the command line alone, as modelFromOptions prepares them.
ParameterValues parametersFromOptions(const Options& options);

// Loads a parameter file into `state` as --params does; throws UsageError when it does not exist
// or cannot be read, its message starting with `option` (the option that named the file). Returns
// the notes of the keys that fell back to their defaults and of those not read (see
// loadParameterFile).
std::vector<std::string> loadParams(ModelState& state, const std::string& path,
                                    std::string_view option = "--params");

// loadParams, with each note on standard error after the option and the file's name.
void loadParamsTellingFallbacks(ModelState& state, const std::string& path,
                                std::string_view option = "--params");

// Reads an existing parameter file, or the .json record of an output, into `state`: why it cannot
// be read, in words that name no command-line option, or empty when it was read. The notes of the
// keys that fell back to their defaults or were not read go to `fallbacks` when it is given.
std::string readParameterSource(ModelState& state, const std::string& path,
                                std::vector<std::string>* fallbacks = nullptr);

// Writes text to --output (atomically: the old file stays whole on failure) or standard output.
void writeOutput(const Options& options, const std::string& text);

// Writes text to --output and the record of its parameters beside it (--output with ".json"
// added) as one save: both files are replaced, or neither.
void writeOutputWithRecord(const Options& options, const std::string& text,
                           const std::string& record);

// Whether a path ends in the extension (given with its dot), in any letter case.
bool hasExtension(const std::string& path, std::string_view extension);

// Flushes standard output and throws FileError when anything written to it was lost (a full
// disk behind a redirection, /dev/full, a closed pipe): success is reported only for output that
// arrived.
void finishStandardOutput();

} // namespace velmora::cli
