#include "parameter_file.h"

#include "file_names.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_table.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <variant>
#include <vector>

namespace velmora {

namespace {

using Id = ParameterId;

// One key that saving writes: a real from an edit box's text, or an integer.
struct SavedKey {
    std::string_view section;
    std::string_view key;
    std::variant<Id, int> source; // the parameter whose edit box is saved, or the integer itself
};

std::vector<SavedKey> savedKeys(const ParameterTexts& t) {
    const int stimulusType = t.GratingStimulusRadioButton ? 2 : 1;
    return {
        {"ReceptiveField", "RadiusOfReceptiveField", Id::RadiusOfReceptiveField},
        {"ReceptiveField", "ExponentialDecay", Id::ExponentialDecay},
        {"ReceptiveField", "DistanceToSoma", Id::DistanceToSoma},
        {"ReceptiveField", "Parameter1", Id::Parameter1},
        {"ReceptiveField", "Parameter2", Id::Parameter2},
        {"Stimulus", "CircularStimulus", t.CircularStimulusRadioButton ? 1 : 0},
        {"Stimulus", "GratingStimulus", t.GratingStimulusRadioButton ? 1 : 0},
        {"Stimulus", "RadiusOfStimulus", Id::RadiusOfStimulus},
        {"Stimulus", "StimulusXOffset", Id::StimulusXOffset},
        {"Stimulus", "StimulusYOffset", Id::StimulusYOffset},
        {"Stimulus", "RotationOfStimulus", Id::StimulusRotationAngle},
        {"Stimulus", "InvertedStimulus", t.InvertedStimulusCheckBox ? 1 : 0},
        {"PSTH", "SpontaneousActivity", Id::SpontaneousActivity},
        {"PSTH", "TimeScale", Id::TimeScale},
        // The keys loading reads, so that Save then Load restores the type and the rotation.
        {"Stimulus", "StimulusType", stimulusType},
        {"Stimulus", "StimulusRotationAngle", Id::StimulusRotationAngle},
    };
}

const std::string& editText(const ParameterTexts& texts, Id id) {
    static const std::string empty;
    const auto found = texts.edits.find(id);
    return found == texts.edits.end() ? empty : found->second;
}

} // namespace

ParameterTextError::ParameterTextError(const ParameterInfo& parameter, std::string text)
    : std::runtime_error("\"" + text + "\" is not a valid number (" +
                         std::string(parameter.editName) + "); the parameters were not saved"),
      m_parameter(parameter.id), m_control(parameter.editName), m_text(std::move(text)) {}

ParameterTexts parameterTextsFromState(const ModelState& state, char separator) {
    ParameterTexts t;
    for (const ParameterInfo& info : parameterTable())
        if (!info.editName.empty()) t.edits[info.id] = formatNumber(info.value(state), separator);
    t.CircularStimulusRadioButton = state.StimulusType != 2;
    t.GratingStimulusRadioButton = state.StimulusType == 2;
    t.InvertedStimulusCheckBox = state.InvertedStimulus != 0;
    return t;
}

namespace {

// Why the text of a key is not taken, in a few words.
std::string whyNotTaken(const std::string& text, const ParameterInfo& info, char separator) {
    if (info.type == ParameterType::Integer) return "is not a whole number";
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), separator, '.');
    const std::size_t start = plain.find_first_not_of(" \t+");
    double ignored = 0;
    if (start != std::string::npos &&
        std::from_chars(plain.data() + start, plain.data() + plain.size(), ignored).ec ==
            std::errc::result_out_of_range)
        return "is beyond the range of numbers";
    return "is not a number";
}

} // namespace

std::vector<std::string> loadParameterFile(ModelState& state, const QString& path, char separator) {
    const IniDocument document = IniDocument::load(path);
    std::vector<std::string> notes;
    for (const ParameterInfo& info : parameterTable()) {
        if (!info.hasDefault()) continue; // linux_graphics_engine belongs to the settings file
        const double fallback = info.defaultValue(state);
        const double value =
            info.type == ParameterType::Integer
                ? document.readInteger(info.section, info.key, static_cast<int>(fallback))
                : document.readReal(info.section, info.key, fallback, separator);
        info.setValue(state, value);
        // A key whose text is there but unusable takes the default, as the window does; the
        // reader is told which, since the file says something else.
        const auto text = document.value(info.section, info.key);
        if (!text) continue;
        const bool usable = info.type == ParameterType::Integer
                                ? parseInteger(*text).has_value()
                                : parseNumber(*text, separator).has_value();
        if (!usable)
            notes.push_back(std::string(info.key) + ": \"" + *text + "\" " +
                            whyNotTaken(*text, info, separator) + "; the default " +
                            formatNumber(fallback, separator) + " is used");
    }
    return notes;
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
        const ParameterInfo& info = parameterInfo(std::get<Id>(key.source));
        const std::string& text = editText(texts, info.id);
        const auto number = parseNumber(text, separator);
        if (!number) throw ParameterTextError(info, text);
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
