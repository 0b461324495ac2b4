#include "settings_file.h"

#include "file_error.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_table.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora {

namespace {

QString settingsPath(const ModelState& state) {
    return QString::fromStdString(state.SettingsFilePath);
}

// Whether the file lacks the key or holds a text that does not read as the current value.
bool differs(const IniDocument& document, const ParameterInfo& info, const ModelState& state,
             char separator) {
    const auto stored = document.value(info.section, info.key);
    if (!stored) return true;
    if (info.type == ParameterType::Integer) {
        const auto number = parseInteger(*stored);
        return !number || *number != state.*info.integer;
    }
    const auto number = parseNumber(*stored, separator);
    return !number || *number != state.*info.real;
}

void writeIfDifferent(IniDocument& document, const ParameterInfo& info, const ModelState& state,
                      char separator) {
    if (!differs(document, info, state, separator)) return;
    if (info.type == ParameterType::Integer)
        document.writeInteger(info.section, info.key, state.*info.integer);
    else
        document.writeReal(info.section, info.key, state.*info.real, separator);
}

} // namespace

SettingsReadResult ReadSettings(ModelState& state, char separator) {
    SettingsReadResult result;
    state.SettingsFolder.clear();
    state.SettingsFilePath.clear();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.isEmpty()) {
        const QString folder = base + "/Quillary/Velmora/";
        state.SettingsFolder = QDir::toNativeSeparators(folder).toStdString();
        if (QDir().mkpath(folder))
            state.SettingsFilePath = QDir::toNativeSeparators(folder + "neuron.ini").toStdString();
    }

    IniDocument document;
    try {
        document = IniDocument::load(settingsPath(state));
    } catch (const FileError& error) {
        result.unreadable = true;
        result.message = "The settings file \"" + error.path() + "\" cannot be read (" +
                         error.reason() +
                         "). Velmora starts with the default settings and will not overwrite "
                         "that file.";
    }
    for (const ParameterInfo& info : parameterTable()) {
        if (info.type == ParameterType::Integer)
            state.*info.integer = document.readInteger(info.section, info.key,
                                                       static_cast<int>(info.defaultValue(state)));
        else
            state.*info.real =
                document.readReal(info.section, info.key, info.defaultValue(state), separator);
    }
    return result;
}

SettingsWriteResult WriteSettings(const ModelState& state, const SettingsReadResult& readResult,
                                  char separator) {
    if (state.SettingsFilePath.empty() || readResult.unreadable)
        return {SettingsWriteOutcome::Skipped, {}};
    try {
        IniDocument document = IniDocument::load(settingsPath(state));
        // The page comes first, then the rest in the order of the settings table.
        writeIfDifferent(document, parameterInfo(ParameterId::ActivePage), state, separator);
        for (const ParameterInfo& info : parameterTable())
            if (info.id != ParameterId::ActivePage && info.id != ParameterId::LinuxGraphicsEngine)
                writeIfDifferent(document, info, state, separator);
        if (!document.isModified()) return {SettingsWriteOutcome::Unchanged, {}};
        document.save(settingsPath(state));
        return {SettingsWriteOutcome::Written, {}};
    } catch (const FileError& error) {
        return {SettingsWriteOutcome::Failed,
                std::string("The settings were not saved: ") + error.what() + "."};
    }
}

} // namespace velmora
