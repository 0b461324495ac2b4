#include "parameter_json.h"

#include "derived_values.h"
#include "file_error.h"
#include "number_format.h"
#include "parameter_table.h"
#include "text_file.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace velmora {

namespace {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

// JSON has no text for not-a-number and the infinities; such a value is recorded as null.
std::string jsonNumber(double value, bool isInteger) {
    if (!std::isfinite(value)) return "null";
    // A JSON reader takes "-0" for the integer 0; the decimal point keeps the sign.
    if (value == 0 && std::signbit(value) && !isInteger) return "-0.0";
    return isInteger ? formatInteger(static_cast<long long>(value)) : formatShortest(value);
}

struct Member {
    std::string key;
    std::string value; // JSON text
};

std::string jsonObject(const std::vector<Member>& members, const std::string& indent) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += indent + "    " + jsonString(members[i].key) + ": " + members[i].value;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + indent + "}";
}

std::string where(const QString& key) {
    return "\"" + key.toStdString() + "\"";
}

std::string describe(const QJsonValue& value) {
    if (value.isString()) return "the text \"" + value.toString().toStdString() + "\"";
    if (value.isBool()) return value.toBool() ? "true" : "false";
    if (value.isNull()) return "null";
    if (value.isArray()) return "a list";
    if (value.isObject()) return "an object";
    return formatShortest(value.toDouble());
}

// The line and column (from 1) of a byte offset, for a message a person can follow.
std::string position(QByteArrayView json, qsizetype offset) {
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset && i < json.size(); ++i)
        if (json[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

struct Assignment {
    const ParameterInfo* info;
    double value;
};

// Checks every parameter first, so that a fault leaves the state untouched.
std::string readParameters(const QJsonObject& parameters, std::vector<Assignment>& assignments) {
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const std::string key = it.key().toStdString();
        const std::string name = where("parameters." + it.key());
        const ParameterInfo* info = findParameter(key);
        if (!info) return "unknown key " + name;
        if (info->key != key)
            return "unknown key " + name + " (keys match letter case: \"" + std::string(info->key) +
                   "\")";
        const QJsonValue value = it.value();
        if (!value.isDouble()) return name + " must be a number, not " + describe(value);
        const double number = value.toDouble();
        if (!std::isfinite(number)) return name + " must be a finite number";
        if (info->type == ParameterType::Integer && !isWholeInt(number))
            return name + " must be a whole number, not " + describe(value);
        assignments.push_back({info, number});
    }
    return {};
}

} // namespace

std::string programVersion() {
    return VELMORA_VERSION;
}

std::string parameterRecord(const ModelState& parameters, std::string_view action) {
    std::vector<Member> settings;
    for (const ParameterInfo& info : parameterTable())
        settings.push_back(
            {std::string(info.key),
             jsonNumber(info.value(parameters), info.type == ParameterType::Integer)});
    std::vector<Member> derived;
    for (const DerivedValue& value : derivedValuesFor(parameters))
        derived.push_back({std::string(value.key), jsonNumber(value.value, value.isInteger)});
    const std::vector<Member> program = {{"name", jsonString(kProgramName)},
                                         {"version", jsonString(programVersion())}};
    const std::vector<Member> record = {
        {"program", jsonObject(program, "    ")},
        {"action", jsonString(action)},
        {"parameters", jsonObject(settings, "    ")},
        {"derived", jsonObject(derived, "    ")},
    };
    return jsonObject(record, "") + "\n";
}

QString recordPathFor(const QString& outputPath) {
    return outputPath + QStringLiteral(".json");
}

std::string applyParameterRecord(ModelState& state, QByteArrayView json) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), json.size()), &error);
    if (error.error != QJsonParseError::NoError)
        return "not valid JSON at " + position(json, error.offset) + ": " +
               error.errorString().toStdString();
    if (!document.isObject()) return "the file must hold one JSON object { ... }";
    const QJsonObject record = document.object();

    // The keys a record is written with; the ones beside "parameters" describe where it came
    // from and are not read, but a key that is none of these is a mistake worth reporting.
    const struct {
        const char* key;
        bool (QJsonValue::*isRightType)() const;
        const char* type;
    } known[] = {
        {"program", &QJsonValue::isObject, "an object"},
        {"action", &QJsonValue::isString, "a text"},
        {"parameters", &QJsonValue::isObject, "an object"},
        {"derived", &QJsonValue::isObject, "an object"},
    };
    for (auto it = record.begin(); it != record.end(); ++it) {
        const auto entry = std::find_if(std::begin(known), std::end(known), [&](const auto& k) {
            return it.key() == QLatin1String(k.key);
        });
        if (entry == std::end(known)) return "unknown key " + where(it.key());
        const QJsonValue value = it.value();
        if (!(value.*entry->isRightType)())
            return where(it.key()) + " must be " + entry->type + ", not " + describe(value);
    }
    if (!record.contains(QLatin1String("parameters"))) return "no \"parameters\" object";

    std::vector<Assignment> assignments;
    if (std::string problem =
            readParameters(record.value(QLatin1String("parameters")).toObject(), assignments);
        !problem.empty())
        return problem;
    for (const Assignment& assignment : assignments)
        assignment.info->setValue(state, assignment.value);
    return {};
}

std::string loadParameterRecord(ModelState& state, const QString& path) {
    std::optional<std::string> text;
    try {
        text = readTextFile(path); // regular files of sane size only: never a pipe or /dev/zero
    } catch (const FileError& error) {
        return "cannot be read: " + error.reason();
    }
    if (!text) return "cannot be read: the file does not exist";
    return applyParameterRecord(state, *text);
}

} // namespace velmora
