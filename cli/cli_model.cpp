#include "cli_model.h"

#include "atomic_file.h"
#include "file_error.h"
#include "geometry.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_file.h"
#include "parameter_json.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "system_locale.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace velmora::cli {

namespace {

void applySetting(ModelState& state, const std::string& key, const std::string& text) {
    const ParameterInfo* info = findParameter(key);
    if (!info) throw UsageError("unknown key \"" + key + "\" in --set");
    if (info->type == ParameterType::Integer) {
        const auto value = parseInteger(text);
        if (!value) throw UsageError("--set " + key + ": \"" + text + "\" is not an integer");
        state.*info->integer = *value;
    } else {
        const auto value = parseNumber(text, '.');
        if (!value) throw UsageError("--set " + key + ": \"" + text + "\" is not a number");
        state.*info->real = *value;
    }
}

} // namespace

std::string readParameterSource(ModelState& state, const std::string& path,
                                std::vector<std::string>* fallbacks) {
    const QString file = QString::fromStdString(path);
    if (hasExtension(path, ".json")) {
        if (const std::string problem = loadParameterRecord(state, file); !problem.empty())
            return path + ": " + problem;
        return {};
    }
    try {
        const auto notes = loadParameterFile(state, file, systemDecimalSeparator());
        if (fallbacks)
            for (const ParameterFileNote& note : notes)
                fallbacks->push_back(note.describe());
    } catch (const FileError& error) {
        return error.what();
    }
    return {};
}

// The window reads a missing parameter file as empty (a reset); on the command line a missing
// file is far more likely a typing error, so it is refused.
std::vector<std::string> loadParams(ModelState& state, const std::string& path,
                                    std::string_view option) {
    const std::string name(option);
    if (!QFileInfo::exists(QString::fromStdString(path)))
        throw UsageError(name + ": \"" + path + "\" does not exist");
    std::vector<std::string> fallbacks;
    const std::string problem = readParameterSource(state, path, &fallbacks);
    // A record's problem follows the file's name, a parameter file's names the file itself.
    if (!problem.empty())
        throw UsageError(name + (hasExtension(path, ".json") ? " " : ": ") + problem);
    return fallbacks;
}

void loadParamsTellingFallbacks(ModelState& state, const std::string& path,
                                std::string_view option) {
    for (const std::string& note : loadParams(state, path, option))
        std::cerr << "velmora-cli: " << option << ' ' << path << ": " << note << '\n';
}

bool hasExtension(const std::string& path, std::string_view extension) {
    return QString::fromStdString(path).endsWith(
        QLatin1String(extension.data(), static_cast<qsizetype>(extension.size())),
        Qt::CaseInsensitive);
}

std::unique_ptr<ModelState> modelFromOptions(const Options& options, StateArrays arrays) {
    auto state = std::make_unique<ModelState>(arrays);
    if (!options.paramsFile.empty()) loadParamsTellingFallbacks(*state, options.paramsFile);
    for (const auto& [key, value] : options.settings)
        applySetting(*state, key, value);
    prepareParameters(*state);
    return state;
}

ParameterValues parametersFromOptions(const Options& options) {
    return parameterValues(*modelFromOptions(options, StateArrays::Omitted));
}

void writeOutput(const Options& options, const std::string& text) {
    if (options.outputFile.empty()) {
        // The reason is taken where the write fails: by the final flush the stream has only its
        // error flag left, not why.
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            throw FileError(FileErrorKind::Write, "standard output",
                            errno ? std::strerror(errno) : "the output was not written");
        finishStandardOutput();
        return;
    }
    writeFileAtomically(QString::fromStdString(options.outputFile), text);
}

void writeOutputWithRecord(const Options& options, const std::string& text,
                           const std::string& record) {
    const QString path = QString::fromStdString(options.outputFile);
    writeFilesAtomically({{path, text}, {recordPathFor(path), record}});
}

void finishStandardOutput() {
    errno = 0;
    std::cout.flush();
    const bool lost = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    const int cause = errno;
    if (lost)
        throw FileError(FileErrorKind::Write, "standard output",
                        cause ? std::strerror(cause) : "the output was not written");
}

} // namespace velmora::cli
