/*
 * Builds a model's parameters in layers: a new ModelState, then a parameter file or JSON record,
 * then the single settings, with prepareParameters last. modelFrom keeps this order and
 * parametersFrom reduces its model to the plain values. Notes travel to the caller's sink, while
 * input that cannot be used ends the work with a ServiceError.
 */
#include "parameter_input.h"

#include "file_error.h"
#include "number_format.h"
#include "parameter_file.h"
#include "parameter_json.h"
#include "parameter_table.h"
#include "service_error.h"
#include "system_locale.h"

#include <QFileInfo>

#include <utility>

namespace velmora::service {

std::vector<std::string> readParameterFile(ModelState& state, const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file))
        throw ServiceError::about(Input::ParameterFile, "\"" + path + "\" does not exist");
    if (hasExtension(path, ".json")) {
        // A record's problem follows the file's name.
        if (const std::string problem = loadParameterRecord(state, file); !problem.empty())
            throw ServiceError::led(Input::ParameterFile, "", path + ": " + problem);
        // The record has loaded without a problem by now, so a mismatch is handed back as the only
        // note instead of being thrown.
        if (std::string mismatch = tableMismatch(file); !mismatch.empty())
            return {std::move(mismatch)};
        return {};
    }
    std::vector<std::string> notes;
    try {
        for (const ParameterFileNote& note :
             loadParameterFile(state, file, systemDecimalSeparator()))
            notes.push_back(note.describe());
    } catch (const FileError& error) {
        throw ServiceError::about(Input::ParameterFile, error.what());
    }
    return notes;
}

void applySetting(ModelState& state, const std::string& key, const std::string& text) {
    const ParameterInfo* info = findParameter(key);
    if (!info) throw ServiceError::unknownKey(Input::Setting, key);
    if (info->type == ParameterType::Integer) {
        const auto value = parseInteger(text);
        if (!value)
            throw ServiceError::led(Input::Setting, "",
                                    key + ": \"" + text + "\" is not an integer");
        // The table entry holds a pointer to member, which selects the field of `state` that the
        // key stands for.
        state.*info->integer = *value;
    } else {
        // The point is fixed here, whereas a parameter file is read with the system's own
        // separator.
        const auto value = parseNumber(text, '.');
        if (!value)
            throw ServiceError::led(Input::Setting, "", key + ": \"" + text + "\" is not a number");
        state.*info->real = *value;
    }
}

std::unique_ptr<ModelState> modelFrom(const ParameterSource& source, const NoteSink& tell,
                                      StateArrays arrays) {
    auto state = std::make_unique<ModelState>(arrays);
    if (!source.file.empty()) {
        for (const std::string& note : readParameterFile(*state, source.file))
            if (tell) tell(note);
    }
    // A key given twice ends with its later value: A=1 followed by A=2 leaves 2, and either
    // replaces what the file set.
    for (const auto& [key, value] : source.settings)
        applySetting(*state, key, value);
    // Has to follow the settings, since applySetting checks only the type of a value and this call
    // must see file and settings combined.
    prepareParameters(*state);
    return state;
}

ParameterValues parametersFrom(const ParameterSource& source, const NoteSink& tell) {
    return parameterValues(*modelFrom(source, tell));
}

bool hasExtension(const std::string& path, std::string_view extension) {
    return QString::fromStdString(path).endsWith(
        QLatin1String(extension.data(), static_cast<qsizetype>(extension.size())),
        Qt::CaseInsensitive);
}

} // namespace velmora::service
