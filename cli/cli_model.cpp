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

std::string readParameterSource(ModelState& state, const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (hasExtension(path, ".json")) {
        if (const std::string problem = loadParameterRecord(state, file); !problem.empty())
            return path + ": " + problem;
        return {};
    }
    try {
        loadParameterFile(state, file, systemDecimalSeparator());
    } catch (const FileError& error) {
        return error.what();
    }
    return {};
}

// The window reads a missing parameter file as empty (a reset); on the command line a missing
// file is far more likely a typing error, so it is refused.
void loadParams(ModelState& state, const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path)))
        throw UsageError("--params: \"" + path + "\" does not exist");
    const std::string problem = readParameterSource(state, path);
    // A record's problem follows the file's name, a parameter file's names the file itself.
    if (!problem.empty())
        throw UsageError((hasExtension(path, ".json") ? "--params " : "--params: ") + problem);
}

bool hasExtension(const std::string& path, std::string_view extension) {
    return QString::fromStdString(path).endsWith(
        QLatin1String(extension.data(), static_cast<qsizetype>(extension.size())),
        Qt::CaseInsensitive);
}

std::unique_ptr<ModelState> modelFromOptions(const Options& options) {
    auto state = std::make_unique<ModelState>();
    if (!options.paramsFile.empty()) loadParams(*state, options.paramsFile);
    for (const auto& [key, value] : options.settings)
        applySetting(*state, key, value);
    prepareParameters(*state);
    return state;
}

void writeOutput(const Options& options, const std::string& text) {
    if (options.outputFile.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        finishStandardOutput();
        return;
    }
    writeFileAtomically(QString::fromStdString(options.outputFile), text);
}

void writeOutputWithRecord(const Options& options, const std::string& text,
                           const std::string& record) {
    const QString path = QString::fromStdString(options.outputFile);
    writeFileAtomically(path, text);
    writeFileAtomically(recordPathFor(path), record);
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
