#include "parameter_table.h"

#include <array>
#include <cctype>

namespace velmora {

namespace {

using P = ParameterInfo;
using S = SanitiseRule;
using M = ModelState;
using D = DefaultsTable;

ParameterInfo real(std::string_view key, std::string_view section, double M::*current,
                   double D::*fallback, double M::*saved, S rule, std::string_view edit,
                   std::string_view trackBar, int factor, int minimum, int maximum, int ticks) {
    P info;
    info.key = key;
    info.section = section;
    info.type = ParameterType::Real;
    info.real = current;
    info.defaultReal = fallback;
    info.savedReal = saved;
    info.rule = rule;
    info.editName = edit;
    info.trackBarName = trackBar;
    info.factor = factor;
    info.minimum = minimum;
    info.maximum = maximum;
    info.tickSpacing = ticks;
    return info;
}

ParameterInfo integer(std::string_view key, std::string_view section, int M::*current,
                      int D::*fallback, int M::*saved, S rule, std::string_view edit,
                      std::string_view trackBar, int minimum, int maximum) {
    P info;
    info.key = key;
    info.section = section;
    info.type = ParameterType::Integer;
    info.integer = current;
    info.defaultInteger = fallback;
    info.savedInteger = saved;
    info.rule = rule;
    info.editName = edit;
    info.trackBarName = trackBar;
    info.minimum = minimum;
    info.maximum = maximum;
    return info;
}

const std::array<ParameterInfo, 18> kTable = {
    integer("linux_graphics_engine", "LinuxGraphicsEngine", &M::linux_graphics_engine, nullptr,
            nullptr, S::None, "", "", 0, 0),
    real("RadiusOfReceptiveField", "ReceptiveField", &M::RadiusOfReceptiveField,
         &D::DefaultRadiusOfReceptiveField, &M::SavedRadiusOfReceptiveField, S::NegativeBecomesOne,
         "RadiusOfReceptiveFieldEdit", "RadiusOfReceptiveFieldTrackBar", 1, 0, 150, 1),
    real("DistanceToSoma", "ReceptiveField", &M::DistanceToSoma, &D::DefaultDistanceToSoma,
         &M::SavedDistanceToSoma, S::NegativeBecomesOne, "DistanceToSomaEdit",
         "DistanceToSomaTrackBar", 1, 0, 50, 1),
    real("ExponentialDecay", "ReceptiveField", &M::ExponentialDecay, &D::DefaultExponentialDecay,
         &M::SavedExponentialDecay, S::None, "ExponentialDecayEdit", "ExponentialDecayTrackBar",
         1000, 0, 1000, 50),
    real("Parameter1", "ReceptiveField", &M::Parameter1, &D::DefaultParameter1, &M::SavedParameter1,
         S::NegativeBecomesOne, "SpeedEdit", "SpeedTrackBar", 1, 0, 26, 1),
    real("Parameter2", "ReceptiveField", &M::Parameter2, &D::DefaultParameter2, &M::SavedParameter2,
         S::NegativeBecomesOne, "PeriodEdit", "PeriodTrackBar", 1, 0, 15, 1),
    real("RadiusOfStimulus", "Stimulus", &M::RadiusOfStimulus, &D::DefaultRadiusOfStimulus,
         &M::SavedRadiusOfStimulus, S::NegativeBecomesZero, "RadiusOfStimulusEdit",
         "RadiusOfStimulusTrackBar", 1, 0, kFieldWidth * 6 / 5, 10),
    real("StimulusXOffset", "Stimulus", &M::StimulusXOffset, &D::DefaultStimulusXOffset,
         &M::SavedStimulusXOffset, S::None, "StimulusXOffsetEdit", "StimulusXOffsetTrackBar", 1,
         -(kFieldWidth / 2), kFieldWidth / 2, 10),
    real("StimulusYOffset", "Stimulus", &M::StimulusYOffset, &D::DefaultStimulusYOffset,
         &M::SavedStimulusYOffset, S::None, "StimulusYOffsetEdit", "StimulusYOffsetTrackBar", 1,
         -(kFieldHeight / 2), kFieldHeight / 2, 10),
    integer("StimulusType", "Stimulus", &M::StimulusType, &D::DefaultStimulusType, nullptr,
            S::OutsideOneTwoBecomesOne, "", "", 0, 0),
    real("StimulusRotationAngle", "Stimulus", &M::StimulusRotationAngle,
         &D::DefaultStimulusRotationAngle, &M::SavedStimulusRotationAngle, S::None,
         "RotationOfStimulusEdit", "RotationOfStimulusTrackBar", 1, 0, 180, 10),
    integer("InvertedStimulus", "Stimulus", &M::InvertedStimulus, &D::DefaultInvertedStimulus,
            nullptr, S::None, "", "", 0, 0),
    integer("ActivePage", "VelmoraDemo", &M::ActivePage, &D::DefaultActivePage, nullptr, S::None,
            "", "", 0, 0),
    real("SpontaneousActivity", "PSTH", &M::SpontaneousActivity, &D::DefaultSpontaneousActivity,
         &M::SavedSpontaneousActivity, S::NotPositiveBecomesZero, "SpontaneousActivityEdit",
         "SpontaneousActivityTrackBar", 1, 0, 100, 1),
    real("TimeScale", "PSTH", &M::TimeScale, &D::DefaultTimeScale, &M::SavedTimeScale,
         S::NotPositiveBecomesOne, "TimeScaleEdit", "TimeScaleTrackBar", 1000, 1, 1000, 50),
    integer("turn_off_signal_PSTH_response", "CircularStimulusExperiment",
            &M::turn_off_signal_PSTH_response, &D::DefaultTurnOffBin, nullptr, S::None, "", "", 0,
            0),
    integer("begin_PSTH_circular_stimulus_of_variable_radius_experiment",
            "CircularStimulusExperiment",
            &M::begin_PSTH_circular_stimulus_of_variable_radius_experiment, &D::DefaultBeginBin,
            &M::SavedBeginBin, S::None, "PSTHbeginLabeledEdit", "PSTHbeginTrackBar", 0, 100),
    integer("end_PSTH_circular_stimulus_of_variable_radius_experiment",
            "CircularStimulusExperiment",
            &M::end_PSTH_circular_stimulus_of_variable_radius_experiment, &D::DefaultEndBin,
            &M::SavedEndBin, S::None, "PSTHendLabeledEdit", "PSTHendTrackBar", 0, 100),
};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

double ParameterInfo::value(const ModelState& state) const {
    return type == ParameterType::Real ? state.*real : static_cast<double>(state.*integer);
}

void ParameterInfo::setValue(ModelState& state, double newValue) const {
    if (type == ParameterType::Real)
        state.*real = newValue;
    else
        state.*integer = static_cast<int>(newValue);
}

double ParameterInfo::defaultValue(const ModelState& state) const {
    if (defaultReal) return state.Defaults.*defaultReal;
    if (defaultInteger) return state.Defaults.*defaultInteger;
    return 1; // linux_graphics_engine
}

std::span<const ParameterInfo> parameterTable() {
    return kTable;
}

const ParameterInfo* findParameter(std::string_view key) {
    for (const auto& info : kTable)
        if (sameLetters(info.key, key)) return &info;
    return nullptr;
}

} // namespace velmora
