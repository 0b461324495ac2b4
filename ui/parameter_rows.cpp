#include "parameter_rows.h"

#include <array>

namespace velmora {

namespace {

using Id = ParameterId;
using O = EnterOrder;
using P = ControlPage;
using S = StageId;
using X = ChangeExtra;

// clang-format off
constexpr std::array<ParameterRow, 13> kRows = {{
    // parameter                 page              whole  Enter order       Enter stage        mouse release      change handling adds
    {Id::RadiusOfReceptiveField, P::ReceptiveField, false, O::TrackBarFirst, S::ReceptiveField, S::None,           X::None},
    {Id::ExponentialDecay,       P::ReceptiveField, false, O::ValueFirst,    S::ReceptiveField, S::ReceptiveField, X::None},
    {Id::DistanceToSoma,         P::ReceptiveField, false, O::TrackBarFirst, S::ReceptiveField, S::ReceptiveField, X::None},
    {Id::Parameter1,             P::ReceptiveField, false, O::TrackBarFirst, S::ReceptiveField, S::ReceptiveField, X::None},
    {Id::Parameter2,             P::ReceptiveField, false, O::TrackBarFirst, S::ReceptiveField, S::ReceptiveField, X::None},
    {Id::RadiusOfStimulus,       P::Stimulus,       false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::StimulusPreview},
    {Id::StimulusXOffset,        P::Stimulus,       false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::StimulusPreview},
    {Id::StimulusYOffset,        P::Stimulus,       false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::StimulusPreview},
    {Id::StimulusRotationAngle,  P::Stimulus,       false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::RotationRadians},
    // The begin bin only moves the track bar; the end bin recomputes the receptive field, which
    // also clears the PSTH output. Their first conversion differs: the begin bin is read as a
    // whole number at once, the end bin first as a decimal number for the track bar.
    {Id::BeginBin,               P::Experiment,     true,  O::ValueFirst,    S::None,           S::None,           X::BinMarkers},
    {Id::EndBin,                 P::Experiment,     true,  O::TrackBarFirst, S::ReceptiveField, S::None,           X::BinMarkers},
    {Id::SpontaneousActivity,    P::Psth,           false, O::ValueFirst,    S::Psth,           S::Psth,           X::None},
    {Id::TimeScale,              P::Psth,           false, O::ValueFirst,    S::Psth,           S::Psth,           X::None},
}};
// clang-format on

} // namespace

std::span<const ParameterRow> parameterRows() {
    return kRows;
}

} // namespace velmora
