#pragma once
// velmora-cli picture: one of the four pictures, drawn by the chain as the window draws it, written
// as PNG, JPEG or BMP by the output's extension.

#include "cli_options.h"
#include "experiment_run.h"

#include <string>
#include <vector>

namespace velmora::cli {

// `picture receptive-field|stimulus|psth|experiment --output FILE`; throws UsageError on a bad
// command line, FileError when the file cannot be written.
int picture(const Options& options);

// Whether the command line asks for a picture or a map (and so for a GUI application with
// fonts).
bool drawsPictures(const std::vector<std::string>& words);

// Ends the command with the user's words for an experiment that did not complete; nothing for
// one that did.
void refuseUnlessCompleted(ExperimentOutcome::Kind outcome, const std::string& message);

} // namespace velmora::cli
