#include "parameter_text.h"

#include "closest_name.h"
#include "file_error.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_descriptions.h"
#include "parameter_table.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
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

// The keys in the order of the parameters' descriptions: the pages from top to bottom. The
// stimulus type is saved as its two radio buttons, the inversion as its check box, every other
// parameter with a saved key as the text of its edit box.
std::vector<SavedKey> savedKeys(const ParameterTexts& t) {
    std::vector<SavedKey> keys;
    for (const ParameterDescription& description : parameterDescriptions()) {
        const ParameterInfo& info = parameterInfo(description.id);
        if (description.id == Id::StimulusType) {
            keys.push_back(
                {info.section, "CircularStimulus", t.CircularStimulusRadioButton ? 1 : 0});
            keys.push_back({info.section, "GratingStimulus", t.GratingStimulusRadioButton ? 1 : 0});
        } else if (description.id == Id::InvertedStimulus) {
            keys.push_back(
                {info.section, description.savedKey, t.InvertedStimulusCheckBox ? 1 : 0});
        } else if (!description.savedKey.empty()) {
            keys.push_back({info.section, description.savedKey, description.id});
        }
    }
    // The keys loading reads, so that Save then Load restores the type and the rotation.
    const int stimulusType = t.GratingStimulusRadioButton ? 2 : 1;
    keys.push_back({"Stimulus", "StimulusType", stimulusType});
    keys.push_back({"Stimulus", "StimulusRotationAngle", Id::StimulusRotationAngle});
    return keys;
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

std::optional<double> parseFileNumber(std::string_view text) {
    if (auto number = parseNumber(text, '.')) return number;
    return parseNumber(text, ',');
}

std::string ParameterFileNote::describe() const {
    const std::string named = key.empty() ? "[" + section + "]" : key;
    switch (kind) {
    case Kind::NotANumber:
    case Kind::NotAWholeNumber:
    case Kind::BeyondRange: {
        const char* why = kind == Kind::NotANumber        ? "is not a number"
                          : kind == Kind::NotAWholeNumber ? "is not a whole number"
                                                          : "is beyond the range of numbers";
        return named + ": \"" + text + "\" " + why + "; the default " + fallback + " is used";
    }
    case Kind::UnknownKey:
        return named + ": unknown key in [" + section + "], not read" +
               (suggestion.empty() ? "" : " (did you mean " + suggestion + "?)");
    case Kind::KeyOfOtherSection:
        return named + ": not read in [" + section + "]; it belongs in [" + suggestion + "]";
    case Kind::UnknownSection:
        return named + ": unknown section, not read (did you mean [" + suggestion + "]?)";
    case Kind::RepeatedKey:
        return named + ": given again in [" + section + "]; \"" + text +
               "\" is not read, the first \"" + fallback + "\" counts";
    }
    return named;
}

namespace {

// Whether the number that starts the text at `start` is beyond the range of doubles.
bool beyondRange(const std::string& plain, std::size_t start) {
#ifdef VELMORA_HAS_DOUBLE_CHARCONV
    double ignored = 0;
    return std::from_chars(plain.data() + start, plain.data() + plain.size(), ignored).ec ==
           std::errc::result_out_of_range;
#else
    errno = 0;
    const double read = std::strtod(plain.c_str() + start, nullptr);
    return errno == ERANGE && (read == 0 || std::isinf(read));
#endif
}

// Why the text of a key is not taken.
ParameterFileNote::Kind whyNotTaken(const std::string& text, const ParameterInfo& info) {
    using Kind = ParameterFileNote::Kind;
    if (info.type == ParameterType::Integer) return Kind::NotAWholeNumber;
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), ',', '.');
    const std::size_t start = plain.find_first_not_of(" \t+");
    if (start != std::string::npos && beyondRange(plain, start)) return Kind::BeyondRange;
    return Kind::NotANumber;
}

std::optional<double> valueOfText(const std::string& text, const ParameterInfo& info) {
    if (info.type == ParameterType::Real) return parseFileNumber(text);
    if (const auto integer = parseInteger(text)) return *integer;
    return std::nullopt;
}

// Every section and key a parameter file may hold: those loading reads, those saving writes
// (CircularStimulus, ...) and linux_graphics_engine of the settings file.
struct KnownName {
    std::string_view section;
    std::string_view key;
    bool read = false; // whether loading reads it
};

std::vector<KnownName> knownNames() {
    std::vector<KnownName> names;
    for (const ParameterInfo& info : parameterTable())
        names.push_back({info.section, info.key, info.hasDefault()});
    for (const SavedKey& saved : savedKeys(ParameterTexts{}))
        names.push_back({saved.section, saved.key});
    return names;
}

// Section and key names match without regard to letter case, as the INI document reads them.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool isKnownSection(const std::vector<KnownName>& names, std::string_view section) {
    return std::any_of(names.begin(), names.end(),
                       [&](const KnownName& name) { return sameName(name.section, section); });
}

// The note of a key that loading reads, given again after `first` in the same section.
ParameterFileNote repeatedKeyNote(const IniSection& section, const IniLine& line,
                                  const IniLine& first) {
    ParameterFileNote note;
    note.kind = ParameterFileNote::Kind::RepeatedKey;
    note.section = section.name;
    note.key = line.key;
    note.text = line.value;
    note.fallback = first.value;
    return note;
}

// The notes of the keys of a known section that loading does not know, and of the keys it reads
// that are given more than once (the first counts, as the document reads it).
void noteUnknownKeys(const IniSection& section, const std::vector<KnownName>& names,
                     std::vector<ParameterFileNote>& notes) {
    std::vector<const KnownName*> namesOfSection;
    std::vector<std::string_view> keysOfSection;
    for (const KnownName& name : names)
        if (sameName(name.section, section.name)) {
            namesOfSection.push_back(&name);
            keysOfSection.push_back(name.key);
        }
    // The first line of each key that loading reads, in the order of namesOfSection.
    std::vector<const IniLine*> firstLines(namesOfSection.size(), nullptr);
    for (const IniLine& line : section.lines) {
        if (!line.isEntry) continue;
        const auto same = [&](std::string_view key) { return sameName(key, line.key); };
        if (const auto known = std::find_if(keysOfSection.begin(), keysOfSection.end(), same);
            known != keysOfSection.end()) {
            const auto index = static_cast<std::size_t>(known - keysOfSection.begin());
            if (!namesOfSection[index]->read) continue;
            if (firstLines[index])
                notes.push_back(repeatedKeyNote(section, line, *firstLines[index]));
            else
                firstLines[index] = &line;
            continue;
        }
        ParameterFileNote note;
        note.kind = ParameterFileNote::Kind::UnknownKey;
        note.section = section.name;
        note.key = line.key;
        const auto elsewhere = std::find_if(names.begin(), names.end(),
                                            [&](const KnownName& name) { return same(name.key); });
        if (elsewhere != names.end()) {
            note.kind = ParameterFileNote::Kind::KeyOfOtherSection;
            note.suggestion = elsewhere->section;
        } else if (const auto closest = closestName(line.key, keysOfSection)) {
            note.suggestion = *closest;
        }
        notes.push_back(std::move(note));
    }
}

// The notes of what loading does not read: unknown keys of its sections, and sections whose
// name is close to one of them. Throws FileError when a document with text has none of them.
std::vector<ParameterFileNote> unreadNames(const IniDocument& document, std::string_view source) {
    const std::vector<KnownName> names = knownNames();
    std::vector<std::string_view> sectionNames;
    for (const KnownName& name : names)
        if (std::find(sectionNames.begin(), sectionNames.end(), name.section) == sectionNames.end())
            sectionNames.push_back(name.section);
    const bool hasText = !document.sections().empty() || !document.leadingLines().empty();
    const bool hasKnownSection =
        std::any_of(document.sections().begin(), document.sections().end(),
                    [&](const IniSection& section) { return isKnownSection(names, section.name); });
    if (hasText && !hasKnownSection)
        throw FileError(FileErrorKind::Read, std::string(source),
                        "it is not a parameter file (it has no [ReceptiveField], [Stimulus] or "
                        "[PSTH] section)");

    std::vector<ParameterFileNote> notes;
    for (const IniSection& section : document.sections()) {
        if (isKnownSection(names, section.name)) {
            noteUnknownKeys(section, names, notes);
        } else if (const auto closest = closestName(section.name, sectionNames)) {
            ParameterFileNote note;
            note.kind = ParameterFileNote::Kind::UnknownSection;
            note.section = section.name;
            note.suggestion = *closest;
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

} // namespace

std::vector<ParameterFileNote> loadParameterDocument(ModelState& state, const IniDocument& document,
                                                     char separator, std::string_view source) {
    std::vector<ParameterFileNote> unread = unreadNames(document, source);
    std::vector<ParameterFileNote> notes;
    for (const ParameterInfo& info : parameterTable()) {
        if (!info.hasDefault()) continue; // linux_graphics_engine belongs to the settings file
        const double fallback = info.defaultValue(state);
        const auto text = document.value(info.section, info.key);
        const std::optional<double> number = !text ? std::nullopt : valueOfText(*text, info);
        info.setValue(state, number ? *number : fallback);
        // A key whose text is there but unusable takes the default, as the window does; the
        // reader is told which, since the file says something else.
        if (text && !number)
            notes.push_back({whyNotTaken(*text, info),
                             std::string(info.section),
                             std::string(info.key),
                             *text,
                             formatNumber(fallback, separator),
                             {}});
    }
    notes.insert(notes.end(), std::make_move_iterator(unread.begin()),
                 std::make_move_iterator(unread.end()));
    return notes;
}

void writeParameterTexts(IniDocument& document, const ParameterTexts& texts, char separator) {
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

    for (std::size_t i = 0; i < keys.size(); ++i)
        document.writeString(keys[i].section, keys[i].key, values[i]);
}

} // namespace velmora
