#pragma once
// velmora-cli picture: one of the four pictures, drawn by the chain as the window draws it, written
// as PNG, JPEG or BMP by the output's extension.

#include "cli_options.h"
#include "experiment_run.h"
#include "headless_host.h"
#include "model_state.h"
#include "picture_host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// `picture receptive-field|stimulus|psth|experiment --output FILE`; throws UsageError on a bad
// command line, FileError when the file cannot be written.
int picture(const Options& options);

// The picture of a command-line name: receptive-field, stimulus, psth or experiment.
std::optional<ModelPicture> pictureFromName(std::string_view name);

// Runs the stages the picture needs, as far as the stage that draws it (the whole experiment for
// its picture); throws UsageError when the model cannot compute it.
void drawPicture(ModelPicture which, ModelState& state, PictureHost& host);

// Whether the command line asks for a picture or a map (and so for a GUI application with
// fonts).
bool drawsPictures(const std::vector<std::string>& words);

// The whole variable-radius experiment as velmora-cli runs it: a reversed averaging range is put
// in order first (as the window's track bars do), a range without bins is refused, and a step
// that cannot be computed ends the command rather than leave half a table. The coverage message
// of a step does not end it.
void runExperimentChain(ModelState& state, HeadlessHost& host);

// Ends the command with the user's words for an experiment that did not complete; nothing for
// one that did.
void refuseUnlessCompleted(ExperimentOutcome::Kind outcome, const std::string& message);

} // namespace velmora::cli
