#pragma once
// Every parameter once, as data: its identity, its settings key and section, type, where its
// current and default values live in ModelState, the sanitising rule, and the control pair
// that shows it. The settings file, the parameter files, the controls and the resets are all
// driven from here. Inside the program a parameter is named by its ParameterId; the string keys
// are for the files and the command line only.

#include "model_state.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace velmora {

// In the order of the settings key table (the reading order of the settings file).
enum class ParameterId {
    LinuxGraphicsEngine,
    RadiusOfReceptiveField,
    DistanceToSoma,
    ExponentialDecay,
    Parameter1,
    Parameter2,
    RadiusOfStimulus,
    StimulusXOffset,
    StimulusYOffset,
    StimulusType,
    StimulusRotationAngle,
    InvertedStimulus,
    ActivePage,
    SpontaneousActivity,
    TimeScale,
    TurnOffBin,
    BeginBin,
    EndBin,
};

inline constexpr std::size_t kParameterCount = static_cast<std::size_t>(ParameterId::EndBin) + 1;

enum class ParameterType { Real, Integer };

enum class SanitiseRule {
    None,
    NegativeBecomesOne,      // below 0 becomes 1; exactly 0 stays
    NegativeBecomesZero,     // below 0 becomes 0
    NotPositiveBecomesZero,  // 0 or below becomes 0
    NotPositiveBecomesOne,   // 0 or below becomes 1
    OutsideOneTwoBecomesOne, // outside 1..2 becomes 1
};

struct ParameterInfo {
    ParameterId id = ParameterId::LinuxGraphicsEngine;
    std::string_view key;
    std::string_view section;
    ParameterType type = ParameterType::Real;
    double ModelState::*real = nullptr; // current value (Real)
    int ModelState::*integer = nullptr; // current value (Integer)
    double DefaultsTable::*defaultReal = nullptr;
    int DefaultsTable::*defaultInteger = nullptr;
    SanitiseRule rule = SanitiseRule::None;
    std::string_view editName;     // empty: no edit box
    std::string_view trackBarName; // empty: no track bar
    int factor = 1;                // track bar position = floor(value * factor)
    int minimum = 0;               // track bar range at window creation
    int maximum = 0;
    int tickSpacing = 1;

    // The value as a double, whatever the type.
    double value(const ModelState& state) const;
    void setValue(ModelState& state, double value) const;
    double defaultValue(const ModelState& state) const; // linux_graphics_engine: 1
    bool hasDefault() const { return defaultReal || defaultInteger; }
};

// `value` as the sanitising rule of `info` leaves it (a negative stimulus radius becomes 0, ...).
double sanitisedValue(const ParameterInfo& info, double value);

// The value the computation works with when `value` is given: sanitised, and a switch
// (InvertedStimulus) read as 0 or 1, since the stimulus takes every value but 0 as "on".
double valueAsComputed(const ParameterInfo& info, double value);

// Whether the chain computes this parameter itself from the others (the receptive field's radius,
// the turn-off bin), so that a value given for it is replaced before it is used.
bool isComputedByTheChain(ParameterId id);

// The parameters in the order of ParameterId.
std::span<const ParameterInfo> parameterTable();

const ParameterInfo& parameterInfo(ParameterId id);

// The entry of a settings key, matched without regard to letter case; nullptr when there is
// none. For the files and the command line, where parameters arrive by name.
const ParameterInfo* findParameter(std::string_view key);

} // namespace velmora
