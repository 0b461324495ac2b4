#include "settings_file.h"

#include "file_error.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_table.h"
#include "parameter_text.h"

#include <QDir>
#include <QStandardPaths>

#include <cmath>
#include <optional>

namespace velmora {

namespace {

QString settingsPath(const SettingsReadResult& read) {
    return QString::fromStdString(read.filePath);
}

// The number a stored text stands for; nothing when it is not a finite number. A real may be
// written with this window's separator or with the one of a window in another language ("." or
// ","), so that a change of language keeps the settings.
std::optional<double> numberOf(const std::string& text, const ParameterInfo& info, char separator) {
    if (info.type == ParameterType::Integer) return parseInteger(text);
    std::optional<double> number = parseNumber(text, separator);
    if (!number) number = parseFileNumber(text);
    if (number && !std::isfinite(*number)) return std::nullopt;
    return number;
}

// Another window may have saved since this one read the file: only what this window changed is
// put over the file's values, so that it does not undo that save with its stale copy. A stored
// text that is not a number stays too unless this window changed the value: it may be the user's
// own, and this window knows nothing better than the default it used instead.
void writeIfDifferent(IniDocument& document, const ParameterInfo& info, const ModelState& state,
                      const SettingsReadResult& read, char separator) {
    const auto text = document.value(info.section, info.key);
    const auto stored = text ? numberOf(*text, info, separator) : std::nullopt;
    const double current = info.value(state);
    const bool changedHere =
        !read.valuesRead || (*read.valuesRead)[static_cast<std::size_t>(info.id)] != current;
    if (stored && *stored == current) return;
    if (text && !changedHere) return;
    if (info.type == ParameterType::Integer)
        document.writeInteger(info.section, info.key, state.*info.integer);
    else
        document.writeReal(info.section, info.key, state.*info.real, separator);
}

} // namespace

SettingsReadResult ReadSettings(ModelState& state, char separator) {
    SettingsReadResult result;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.isEmpty()) {
        const QString folder = base + "/Quillary/Velmora/";
        result.folder = QDir::toNativeSeparators(folder).toStdString();
        if (QDir().mkpath(folder))
            result.filePath = QDir::toNativeSeparators(folder + "neuron.ini").toStdString();
    }

    IniDocument document;
    try {
        document = IniDocument::load(settingsPath(result));
    } catch (const FileError& error) {
        result.unreadable = true;
        result.message = "The settings file \"" + error.path() + "\" cannot be read (" +
                         error.reason() +
                         "). Velmora starts with the default settings and will not overwrite "
                         "that file.";
    }
    std::array<double, kParameterCount> valuesRead{};
    for (const ParameterInfo& info : parameterTable()) {
        const auto text = document.value(info.section, info.key);
        const auto stored = text ? numberOf(*text, info, separator) : std::nullopt;
        info.setValue(state, stored.value_or(info.defaultValue(state)));
        valuesRead[static_cast<std::size_t>(info.id)] = info.value(state);
    }
    result.valuesRead = valuesRead;
    return result;
}

SettingsWriteResult WriteSettings(const ModelState& state, const SettingsReadResult& readResult,
                                  char separator) {
    if (readResult.filePath.empty() || readResult.unreadable)
        return {SettingsWriteOutcome::Skipped, {}};
    try {
        IniDocument document = IniDocument::load(settingsPath(readResult));
        // The page comes first, then the rest in the order of the settings table.
        writeIfDifferent(document, parameterInfo(ParameterId::ActivePage), state, readResult,
                         separator);
        for (const ParameterInfo& info : parameterTable())
            if (info.id != ParameterId::ActivePage && info.id != ParameterId::LinuxGraphicsEngine)
                writeIfDifferent(document, info, state, readResult, separator);
        if (!document.isModified()) return {SettingsWriteOutcome::Unchanged, {}};
        document.save(settingsPath(readResult));
        return {SettingsWriteOutcome::Written, {}};
    } catch (const FileError& error) {
        return {SettingsWriteOutcome::Failed,
                std::string("The settings were not saved: ") + error.what() + "."};
    }
}

} // namespace velmora
