#include "parameter_file.h"

#include "file_names.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_table.h"

#include <variant>
#include <vector>

namespace velmora {

namespace {

// One key that saving writes: a real from an edit box's text, or an integer.
struct SavedKey {
    std::string_view section;
    std::string_view key;
    std::variant<const std::string*, int> source; // edit text, or the integer itself
    std::string_view control;                     // the edit box, for the error
};

std::vector<SavedKey> savedKeys(const ParameterTexts& t) {
    const int stimulusType = t.GratingStimulusRadioButton ? 2 : 1;
    return {
        {"ReceptiveField", "RadiusOfReceptiveField", &t.RadiusOfReceptiveFieldEdit,
         "RadiusOfReceptiveFieldEdit"},
        {"ReceptiveField", "ExponentialDecay", &t.ExponentialDecayEdit, "ExponentialDecayEdit"},
        {"ReceptiveField", "DistanceToSoma", &t.DistanceToSomaEdit, "DistanceToSomaEdit"},
        {"ReceptiveField", "Parameter1", &t.SpeedEdit, "SpeedEdit"},
        {"ReceptiveField", "Parameter2", &t.PeriodEdit, "PeriodEdit"},
        {"Stimulus", "CircularStimulus", t.CircularStimulusRadioButton ? 1 : 0, {}},
        {"Stimulus", "GratingStimulus", t.GratingStimulusRadioButton ? 1 : 0, {}},
        {"Stimulus", "RadiusOfStimulus", &t.RadiusOfStimulusEdit, "RadiusOfStimulusEdit"},
        {"Stimulus", "StimulusXOffset", &t.StimulusXOffsetEdit, "StimulusXOffsetEdit"},
        {"Stimulus", "StimulusYOffset", &t.StimulusYOffsetEdit, "StimulusYOffsetEdit"},
        {"Stimulus", "RotationOfStimulus", &t.RotationOfStimulusEdit, "RotationOfStimulusEdit"},
        {"Stimulus", "InvertedStimulus", t.InvertedStimulusCheckBox ? 1 : 0, {}},
        {"PSTH", "SpontaneousActivity", &t.SpontaneousActivityEdit, "SpontaneousActivityEdit"},
        {"PSTH", "TimeScale", &t.TimeScaleEdit, "TimeScaleEdit"},
        // The keys loading reads, so that Save then Load restores the type and the rotation.
        {"Stimulus", "StimulusType", stimulusType, {}},
        {"Stimulus", "StimulusRotationAngle", &t.RotationOfStimulusEdit, "RotationOfStimulusEdit"},
    };
}

} // namespace

ParameterTextError::ParameterTextError(std::string control, std::string text)
    : std::runtime_error("\"" + text + "\" is not a valid number (" + control +
                         "); the parameters were not saved"),
      m_control(std::move(control)), m_text(std::move(text)) {}

ParameterTexts parameterTextsFromState(const ModelState& state, char separator) {
    const auto text = [separator](double value) { return formatNumber(value, separator); };
    ParameterTexts t;
    t.RadiusOfReceptiveFieldEdit = text(state.RadiusOfReceptiveField);
    t.ExponentialDecayEdit = text(state.ExponentialDecay);
    t.DistanceToSomaEdit = text(state.DistanceToSoma);
    t.SpeedEdit = text(state.Parameter1);
    t.PeriodEdit = text(state.Parameter2);
    t.CircularStimulusRadioButton = state.StimulusType != 2;
    t.GratingStimulusRadioButton = state.StimulusType == 2;
    t.RadiusOfStimulusEdit = text(state.RadiusOfStimulus);
    t.StimulusXOffsetEdit = text(state.StimulusXOffset);
    t.StimulusYOffsetEdit = text(state.StimulusYOffset);
    t.RotationOfStimulusEdit = text(state.StimulusRotationAngle);
    t.InvertedStimulusCheckBox = state.InvertedStimulus != 0;
    t.SpontaneousActivityEdit = text(state.SpontaneousActivity);
    t.TimeScaleEdit = text(state.TimeScale);
    return t;
}

void loadParameterFile(ModelState& state, const QString& path, char separator) {
    const IniDocument document = IniDocument::load(path);
    for (const ParameterInfo& info : parameterTable()) {
        if (!info.hasDefault()) continue; // linux_graphics_engine belongs to the settings file
        if (info.type == ParameterType::Integer)
            state.*info.integer =
                document.readInteger(info.section, info.key, state.Defaults.*info.defaultInteger);
        else
            state.*info.real = document.readReal(info.section, info.key,
                                                 state.Defaults.*info.defaultReal, separator);
    }
}

QString saveParameterFile(const QString& chosenPath, const ParameterTexts& texts, char separator) {
    const std::vector<SavedKey> keys = savedKeys(texts);
    // Every text is read before anything is written, so a bad one leaves the file as it was.
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const SavedKey& key : keys) {
        if (const int* number = std::get_if<int>(&key.source)) {
            values.push_back(formatInteger(*number));
            continue;
        }
        const std::string& text = *std::get<const std::string*>(key.source);
        const auto number = parseNumber(text, separator);
        if (!number) throw ParameterTextError(std::string(key.control), text);
        values.push_back(formatNumber(*number, separator));
    }

    const QString path = withExtension(chosenPath, QStringLiteral(".txt"));
    IniDocument document = IniDocument::load(path);
    for (std::size_t i = 0; i < keys.size(); ++i)
        document.writeString(keys[i].section, keys[i].key, values[i]);
    document.save(path);
    return path;
}

} // namespace velmora
