#include "picture_chain.h"

#include "stages.h"

namespace velmora::service {

namespace {

struct PictureName {
    std::string_view name;
    ModelPicture picture;
};

constexpr PictureName kPictureNames[] = {
    {"receptive-field", ModelPicture::ReceptiveField},
    {"stimulus", ModelPicture::Stimulus},
    {"psth", ModelPicture::PSTH},
    {"experiment", ModelPicture::Experiment},
};

} // namespace

std::optional<ModelPicture> pictureFromName(std::string_view name) {
    for (const PictureName& entry : kPictureNames)
        if (name == entry.name) return entry.picture;
    return std::nullopt;
}

std::optional<std::string> experimentRefusal(ExperimentOutcome::Kind outcome,
                                             const std::string& message) {
    switch (outcome) {
    case ExperimentOutcome::Kind::Completed:
        return std::nullopt;
    case ExperimentOutcome::Kind::RangeRefused:
        return message;
    case ExperimentOutcome::Kind::ParametersRefused:
        return std::string(kModelRefusal);
    case ExperimentOutcome::Kind::StepRefused:
        // Said rather than half a curve drawn or half a table written.
        return std::string("the experiment cannot be computed with these parameters");
    }
    return std::string(kModelRefusal);
}

std::optional<std::string> drawPicture(ModelPicture which, ModelState& state, PictureHost& host) {
    if (which == ModelPicture::Experiment) {
        const ExperimentOutcome outcome = runVariableRadiusExperiment(state, host);
        return experimentRefusal(outcome.kind, outcome.message);
    }
    if (!Stages(state, host).computeStageOf(which)) return std::string(kModelRefusal);
    return std::nullopt;
}

} // namespace velmora::service
