/*
 * Runs the simulation only as far as the result a requested picture needs, then draws that result
 * or records why there is nothing to draw. drawPicture() sets up a DrawnPicture from the request,
 * calls one simulation method and copies the result's parameters and messages across. A computed
 * result goes to the picture's own drawer; otherwise `refusal` is set and nothing is drawn. The
 * picture can later be painted again on another device without the simulation, since the drawer
 * stays inside it.
 */
#include "picture_chain.h"

#include <QPainter>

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

// The match is exact, so "PSTH" finds nothing while "psth" does.
std::optional<ModelPicture> pictureFromName(std::string_view name) {
    for (const PictureName& entry : kPictureNames)
        if (name == entry.name) return entry.picture;
    return std::nullopt;
}

// `message` is used for a refused range only; the other refusals have fixed texts.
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
    // Reached only by a value outside the enumerators; without it the function could end without
    // returning.
    return std::string(kModelRefusal);
}

DrawnPicture::DrawnPicture(const PictureRequest& request)
    : m_which(request.which), m_palette(request.palette) {
    m_drawer.setDecimalSeparator(request.separator);
    m_drawer.setKeptRuns(request.kept);
}

bool DrawnPicture::paintPlot(QPainter& painter) const {
    return m_drawer.paintPlot(m_which, painter, paletteColours(m_palette).signalOn);
}

namespace {

// Takes the parameters and messages of the result; false when it has nothing to draw.
bool taken(DrawnPicture& drawn, const ResultBase& result) {
    drawn.parameters = result.parameters;
    drawn.messages = result.messages;
    if (!result.computed()) drawn.refusal = std::string(kModelRefusal);
    return result.computed();
}

} // namespace

DrawnPicture drawPicture(Simulation& simulation, const ParameterValues& values,
                         const PictureRequest& request) {
    DrawnPicture drawn(request);
    PictureDrawer& drawer = drawn.m_drawer;
    switch (request.which) {
    case ModelPicture::ReceptiveField: {
        const ReceptiveFieldResult field = simulation.receptiveField(values);
        if (taken(drawn, field))
            drawer.drawReceptiveFieldPicture(fieldWeights(field), pixelAccess(field.parameters),
                                             request.palette);
        break;
    }
    case ModelPicture::Stimulus: {
        const StimulusResult stimulus = simulation.stimulus(values);
        if (taken(drawn, stimulus)) {
            // Taken from the result's parameters rather than from `values`, because the chain may
            // have changed the set.
            const PixelAccess access = pixelAccess(stimulus.parameters);
            drawer.drawReceptiveFieldPicture(fieldWeights(stimulus), access, request.palette);
            drawer.drawStimulusPicture(stimulus.signal, access);
        }
        break;
    }
    case ModelPicture::PSTH: {
        const PsthResult psth = simulation.psth(values);
        if (taken(drawn, psth)) drawer.plotPsth(psthPlotData(psth), request.palette);
        break;
    }
    case ModelPicture::Experiment: {
        const ExperimentResult run = simulation.experiment(values);
        // The returned flag is not needed here: the call is made for the parameters and messages,
        // and the outcome decides about drawing.
        taken(drawn, run);
        // Overwrites what taken() may have put in `refusal`, so a completed run clears it. An
        // empty text still counts as a refusal, since the test below asks whether there is a
        // value.
        drawn.refusal = experimentRefusal(run.outcome, run.refusal.value_or(std::string()));
        if (!drawn.refusal) drawer.plotExperiment(experimentPlotData(run));
        break;
    }
    }
    return drawn;
}

} // namespace velmora::service
