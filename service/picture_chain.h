#pragma once
// The four pictures without a window: the stages run as far as the one that draws the picture
// (the whole experiment for its plot) on a host that draws as the window does. velmora-cli and
// the Python module draw through here.

#include "experiment_run.h"
#include "model_state.h"
#include "picture_host.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::service {

// The picture of its name: receptive-field, stimulus, psth or experiment.
std::optional<ModelPicture> pictureFromName(std::string_view name);

// Why an experiment has no whole result, in the user's words; nothing for one that completed.
// The model's own message of a refused parameter set has been told by the chain already.
std::optional<std::string> experimentRefusal(ExperimentOutcome::Kind outcome,
                                             const std::string& message);

// Runs the stages the picture needs, as far as the stage that draws it (the whole experiment
// for its plot: a reversed averaging range put in order first, as the window's track bars do, a
// range without bins refused, and a step that cannot be computed ending the run rather than
// leaving half a curve). Why the picture cannot be drawn, or nothing when it was.
std::optional<std::string> drawPicture(ModelPicture which, ModelState& state, PictureHost& host);

} // namespace velmora::service
