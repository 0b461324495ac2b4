/*
 * Builds a constant table at compile time that ties each parameter to the ModelState member
 * holding its value, and answers lookups and conversions from it. Small builder functions start an
 * entry with its identity and member pointers, and chained calls add the optional details.
 * Compilation fails if the entries stray from the order of ParameterId, because lookup by identity
 * is a plain array index while lookup by key scans the entries. Values pass through as doubles
 * whatever the stored type. Reading, writing and sanitising are separate steps, so a caller that
 * wants a sanitised value stored must ask for both.
 */
#include "parameter_table.h"

#include <array>
#include <cctype>

namespace velmora {

namespace {

// A table entry under construction: the identity and where the values live come first, the
// optional details are added by name.
struct Entry {
    ParameterInfo info;

    // Like the other builder calls, this changes a copy and returns it, so calls chain inside a
    // constant expression and their order does not matter. A detail that is never set keeps the
    // default from ParameterInfo, here SanitiseRule::None.
    constexpr Entry sanitised(SanitiseRule rule) const {
        Entry entry = *this;
        entry.info.rule = rule;
        return entry;
    }
    constexpr Entry controls(std::string_view edit, std::string_view trackBar) const {
        Entry entry = *this;
        entry.info.editName = edit;
        entry.info.trackBarName = trackBar;
        return entry;
    }
    // The limits are track bar positions, not parameter values: with a factor of 1000, the range 1
    // to 1000 of TimeScale stands for values from 0.001 to 1.
    constexpr Entry range(int minimum, int maximum) const {
        Entry entry = *this;
        entry.info.minimum = minimum;
        entry.info.maximum = maximum;
        return entry;
    }
    constexpr Entry factor(int factor) const {
        Entry entry = *this;
        entry.info.factor = factor;
        return entry;
    }
    constexpr Entry ticks(int spacing) const {
        Entry entry = *this;
        entry.info.tickSpacing = spacing;
        return entry;
    }
    // Implicit on purpose of use: the initialisers of kTable are Entry objects, while its elements
    // are ParameterInfo.
    constexpr operator ParameterInfo() const { return info; }
};

using Id = ParameterId;
using S = SanitiseRule;
using M = ModelState;
using D = DefaultsTable;

constexpr Entry identity(Id id, std::string_view key, std::string_view section,
                         ParameterType type) {
    Entry entry;
    entry.info.id = id;
    entry.info.key = key;
    entry.info.section = section;
    entry.info.type = type;
    return entry;
}

// Sets only the double member pointers and leaves the integer ones null, so the type must agree
// with them: value() and setValue() choose the pointer by type alone.
constexpr Entry real(Id id, std::string_view key, std::string_view section, double M::*current,
                     double D::*fallback) {
    Entry entry = identity(id, key, section, ParameterType::Real);
    entry.info.real = current;
    entry.info.defaultReal = fallback;
    return entry;
}

// Without a fallback the entry has no default member, so hasDefault() is false and defaultValue()
// returns its constant 1.
constexpr Entry integer(Id id, std::string_view key, std::string_view section, int M::*current,
                        int D::*fallback = nullptr) {
    Entry entry = identity(id, key, section, ParameterType::Integer);
    entry.info.integer = current;
    entry.info.defaultInteger = fallback;
    return entry;
}

// The array size follows from EndBin, the last enumerator, so a new parameter needs an enumerator
// before EndBin and an entry at the same place here. In the stimulus radius range, kFieldWidth * 6
// / 5 multiplies first, since 6 / 5 alone would be 1 in integer arithmetic.
constexpr std::array<ParameterInfo, kParameterCount> kTable = {
    integer(Id::LinuxGraphicsEngine, "linux_graphics_engine", "LinuxGraphicsEngine",
            &M::linux_graphics_engine),
    real(Id::RadiusOfReceptiveField, "RadiusOfReceptiveField", "ReceptiveField",
         &M::RadiusOfReceptiveField, &D::DefaultRadiusOfReceptiveField)
        .sanitised(S::NegativeBecomesOne)
        .controls("RadiusOfReceptiveFieldEdit", "RadiusOfReceptiveFieldTrackBar")
        .range(0, 150),
    real(Id::DistanceToSoma, "DistanceToSoma", "ReceptiveField", &M::DistanceToSoma,
         &D::DefaultDistanceToSoma)
        .sanitised(S::NegativeBecomesOne)
        .controls("DistanceToSomaEdit", "DistanceToSomaTrackBar")
        .range(0, 50),
    real(Id::ExponentialDecay, "ExponentialDecay", "ReceptiveField", &M::ExponentialDecay,
         &D::DefaultExponentialDecay)
        .controls("ExponentialDecayEdit", "ExponentialDecayTrackBar")
        .factor(1000)
        .range(0, 1000)
        .ticks(50),
    real(Id::Parameter1, "Parameter1", "ReceptiveField", &M::Parameter1, &D::DefaultParameter1)
        .sanitised(S::NegativeBecomesOne)
        .controls("SpeedEdit", "SpeedTrackBar")
        .range(0, 26),
    real(Id::Parameter2, "Parameter2", "ReceptiveField", &M::Parameter2, &D::DefaultParameter2)
        .sanitised(S::NegativeBecomesOne)
        .controls("PeriodEdit", "PeriodTrackBar")
        .range(0, 15),
    real(Id::RadiusOfStimulus, "RadiusOfStimulus", "Stimulus", &M::RadiusOfStimulus,
         &D::DefaultRadiusOfStimulus)
        .sanitised(S::NegativeBecomesZero)
        .controls("RadiusOfStimulusEdit", "RadiusOfStimulusTrackBar")
        .range(0, kFieldWidth * 6 / 5)
        .ticks(10),
    real(Id::StimulusXOffset, "StimulusXOffset", "Stimulus", &M::StimulusXOffset,
         &D::DefaultStimulusXOffset)
        .controls("StimulusXOffsetEdit", "StimulusXOffsetTrackBar")
        .range(-(kFieldWidth / 2), kFieldWidth / 2)
        .ticks(10),
    real(Id::StimulusYOffset, "StimulusYOffset", "Stimulus", &M::StimulusYOffset,
         &D::DefaultStimulusYOffset)
        .controls("StimulusYOffsetEdit", "StimulusYOffsetTrackBar")
        .range(-(kFieldHeight / 2), kFieldHeight / 2)
        .ticks(10),
    integer(Id::StimulusType, "StimulusType", "Stimulus", &M::StimulusType, &D::DefaultStimulusType)
        .sanitised(S::OutsideOneTwoBecomesOne),
    real(Id::StimulusRotationAngle, "StimulusRotationAngle", "Stimulus", &M::StimulusRotationAngle,
         &D::DefaultStimulusRotationAngle)
        .controls("RotationOfStimulusEdit", "RotationOfStimulusTrackBar")
        .range(0, 180)
        .ticks(10),
    integer(Id::InvertedStimulus, "InvertedStimulus", "Stimulus", &M::InvertedStimulus,
            &D::DefaultInvertedStimulus),
    integer(Id::ActivePage, "ActivePage", "VelmoraDemo", &M::ActivePage, &D::DefaultActivePage),
    real(Id::SpontaneousActivity, "SpontaneousActivity", "PSTH", &M::SpontaneousActivity,
         &D::DefaultSpontaneousActivity)
        .sanitised(S::NotPositiveBecomesZero)
        .controls("SpontaneousActivityEdit", "SpontaneousActivityTrackBar")
        .range(0, 100),
    real(Id::TimeScale, "TimeScale", "PSTH", &M::TimeScale, &D::DefaultTimeScale)
        .sanitised(S::NotPositiveBecomesOne)
        .controls("TimeScaleEdit", "TimeScaleTrackBar")
        .factor(1000)
        .range(1, 1000)
        .ticks(50),
    integer(Id::TurnOffBin, "turn_off_signal_PSTH_response", "CircularStimulusExperiment",
            &M::turn_off_signal_PSTH_response, &D::DefaultTurnOffBin),
    integer(Id::BeginBin, "begin_PSTH_circular_stimulus_of_variable_radius_experiment",
            "CircularStimulusExperiment",
            &M::begin_PSTH_circular_stimulus_of_variable_radius_experiment, &D::DefaultBeginBin)
        .controls("PSTHbeginLabeledEdit", "PSTHbeginTrackBar")
        .range(0, 100),
    integer(Id::EndBin, "end_PSTH_circular_stimulus_of_variable_radius_experiment",
            "CircularStimulusExperiment",
            &M::end_PSTH_circular_stimulus_of_variable_radius_experiment, &D::DefaultEndBin)
        .controls("PSTHendLabeledEdit", "PSTHendTrackBar")
        .range(0, 100),
};

// parameterInfo() indexes the table by the identity.
constexpr bool inIdentityOrder() {
    // A forgotten entry is caught too: the array's tail would then be default ParameterInfo
    // objects, whose id is LinuxGraphicsEngine and so does not match their index.
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].id != static_cast<ParameterId>(i)) return false;
    return true;
}
static_assert(inIdentityOrder(),
              "the parameter table must list the parameters in ParameterId order");

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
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
    // Stores without sanitising. An integer parameter loses its fraction towards zero, so 1.9
    // becomes 1 and -0.5 becomes 0; the truncated value must fit an int, as the cast is undefined
    // otherwise.
    if (type == ParameterType::Real)
        state.*real = newValue;
    else
        state.*integer = static_cast<int>(newValue);
}

double ParameterInfo::defaultValue(const ModelState& state) const {
    // Defaults are read from the state passed in, so two states can give different ones.
    if (defaultReal) return state.Defaults.*defaultReal;
    if (defaultInteger) return state.Defaults.*defaultInteger;
    return 1; // linux_graphics_engine
}

double sanitisedValue(const ParameterInfo& info, double value) {
    switch (info.rule) {
    case SanitiseRule::None:
        break;
    case SanitiseRule::NegativeBecomesOne:
        if (value < 0) return 1;
        break;
    case SanitiseRule::NegativeBecomesZero:
        if (value < 0) return 0;
        break;
    case SanitiseRule::NotPositiveBecomesZero:
        if (value <= 0) return 0;
        break;
    case SanitiseRule::NotPositiveBecomesOne:
        if (value <= 0) return 1;
        break;
    case SanitiseRule::OutsideOneTwoBecomesOne:
        // Fractions between the limits stay, so 1.5 is returned as it is and becomes 1 only when
        // setValue() stores it. The order matters: 2.5 sanitised first gives 1, but truncated
        // first gives 2, which the rule keeps.
        if (value < 1 || value > 2) return 1;
        break;
    }
    return value;
}

double valueAsComputed(const ParameterInfo& info, double value) {
    // The switch has no sanitising rule in the table, so it is handled by identity: 5 and -3 both
    // give 1.
    if (info.id == ParameterId::InvertedStimulus) return value != 0 ? 1 : 0;
    return sanitisedValue(info, value);
}

bool isComputedByTheChain(ParameterId id) {
    // computeTimeAxis() overwrites the turn-off bin with the stimulus duration divided by the time
    // scale, rounded down.
    return id == ParameterId::RadiusOfReceptiveField || id == ParameterId::TurnOffBin;
}

std::span<const ParameterInfo> parameterTable() {
    return kTable;
}

const ParameterInfo& parameterInfo(ParameterId id) {
    // No bounds check: id must be one of the enumerators. The reference points into the constant
    // table and stays valid for the whole run.
    return kTable[static_cast<std::size_t>(id)];
}

const ParameterInfo* findParameter(std::string_view key) {
    // No key in the table is empty, so an empty key finds nothing and gives nullptr.
    for (const auto& info : kTable)
        if (sameLetters(info.key, key)) return &info;
    return nullptr;
}

} // namespace velmora
