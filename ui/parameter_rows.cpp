#include "parameter_rows.h"

#include <array>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

using O = EnterOrder;
using S = StageId;
using X = ChangeExtra;

// clang-format off
constexpr std::array<ParameterRow, 13> kRows = {{
    // key                                                          whole  Enter order       Enter stage        mouse release      change handling adds
    {"RadiusOfReceptiveField",                                      false, O::TrackBarFirst, S::ReceptiveField, S::None,           X::None},
    {"ExponentialDecay",                                            false, O::ValueFirst,    S::ReceptiveField, S::ReceptiveField, X::None},
    {"DistanceToSoma",                                              false, O::TrackBarFirst, S::ReceptiveField, S::ReceptiveField, X::None},
    {"Parameter1",                                                  false, O::TrackBarFirst, S::ReceptiveField, S::ReceptiveField, X::None},
    {"Parameter2",                                                  false, O::TrackBarFirst, S::ReceptiveField, S::ReceptiveField, X::None},
    {"RadiusOfStimulus",                                            false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::StimulusPreview},
    {"StimulusXOffset",                                             false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::StimulusPreview},
    {"StimulusYOffset",                                             false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::StimulusPreview},
    {"StimulusRotationAngle",                                       false, O::TrackBarFirst, S::Stimulus,       S::Stimulus,       X::RotationRadians},
    // The begin bin only moves the track bar; the end bin recomputes the receptive field, which
    // also clears the PSTH output. Their first conversion differs: the begin bin is read as a
    // whole number at once, the end bin first as a decimal number for the track bar.
    {"begin_PSTH_circular_stimulus_of_variable_radius_experiment",  true,  O::ValueFirst,    S::None,           S::None,           X::BinMarkers},
    {"end_PSTH_circular_stimulus_of_variable_radius_experiment",    true,  O::TrackBarFirst, S::ReceptiveField, S::None,           X::BinMarkers},
    {"SpontaneousActivity",                                         false, O::ValueFirst,    S::Psth,           S::Psth,           X::None},
    {"TimeScale",                                                   false, O::ValueFirst,    S::Psth,           S::Psth,           X::None},
}};
// clang-format on

} // namespace

const ParameterInfo& ParameterRow::info() const {
    const ParameterInfo* found = findParameter(key);
    if (!found) throw std::logic_error("no parameter " + std::string(key));
    return *found;
}

std::span<const ParameterRow> parameterRows() {
    return kRows;
}

const ParameterRow* findRow(std::string_view key) {
    // Keys match without regard to letter case, as in the settings file.
    const ParameterInfo* info = findParameter(key);
    if (!info) return nullptr;
    for (const auto& row : kRows)
        if (row.key == info->key) return &row;
    return nullptr;
}

} // namespace velmora
