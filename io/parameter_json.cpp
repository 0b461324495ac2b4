#include "parameter_json.h"

#include "atomic_file.h"

#include "file_error.h"
#include "number_format.h"
#include "parameter_record.h"
#include "parameter_table.h"
#include "sha256.h"
#include "text_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace velmora {

namespace {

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

// The key a JSON string token names, its escapes read; nothing when the token is not a string.
std::optional<QString> jsonKey(QByteArrayView token) {
    const QJsonDocument wrapped =
        QJsonDocument::fromJson("[" + QByteArray(token.data(), token.size()) + "]");
    if (!wrapped.isArray() || !wrapped.array().first().isString()) return std::nullopt;
    return wrapped.array().first().toString();
}

// Whether a JSON number token is too small for a double but not zero: it reads as 0.
bool underflows(std::string_view token) {
    const auto value = parseNumber(token, '.');
    if (!value || *value != 0) return false;
    const std::string_view mantissa = token.substr(0, token.find_first_of("eE"));
    return mantissa.find_first_of("123456789") != std::string_view::npos;
}

// What Qt's JSON reader does not do by itself, done before it reads `json`: a key given twice in
// one object is found (the reader would keep the last one silently), and a number too small for
// a double becomes 0 as it does on the command line (the reader refuses it). The number is
// overwritten in place, padded with blanks, so that the reader's positions stay true. Returns the
// problem of the first repeated key, empty when there is none.
std::string prepareJson(QByteArray& json) {
    std::vector<char> nesting;           // '{' or '[' of every open object and list
    std::vector<QSet<QString>> keysSeen; // one set per open object
    std::string problem;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            nesting.push_back(c);
            if (c == '{') keysSeen.emplace_back();
        } else if ((c == '}' || c == ']') && !nesting.empty()) {
            if (nesting.back() == '{' && !keysSeen.empty()) keysSeen.pop_back();
            nesting.pop_back();
        } else if (c == '"') {
            const qsizetype start = i;
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\') ++i;
            qsizetype after = i + 1;
            while (after < json.size() && std::isspace(static_cast<unsigned char>(json[after])))
                ++after;
            const bool isKey = after < json.size() && json[after] == ':' && !nesting.empty() &&
                               nesting.back() == '{' && !keysSeen.empty();
            if (!isKey || !problem.empty()) continue;
            const auto key =
                jsonKey(QByteArrayView(json).sliced(start, std::min(i + 1, json.size()) - start));
            if (!key) continue;
            auto& seen = keysSeen.back();
            // A hashed set: a record of many keys is checked in time linear in its size.
            if (seen.contains(*key))
                problem = where(*key) + " is given twice (" + position(json, start) + ")";
            seen.insert(*key);
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const qsizetype start = i;
            while (i + 1 < json.size() && json[i + 1] != 0 &&
                   std::strchr("+-.eE0123456789", json[i + 1]))
                ++i;
            const std::string_view token(json.constData() + start, std::size_t(i + 1 - start));
            if (!underflows(token)) continue;
            const std::string_view zero = token.front() == '-' && token.size() >= 4 ? "-0.0" : "0";
            for (qsizetype k = start; k <= i; ++k)
                json[k] = k - start < qsizetype(zero.size()) ? zero[std::size_t(k - start)] : ' ';
        }
    }
    return problem;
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

// A whole number of at least `lowest` under `name`; the problem, empty when there is none.
std::string wholeNumberAt(const QJsonValue& value, const std::string& name, int lowest,
                          int& number) {
    if (!value.isDouble() || !isWholeInt(value.toDouble()) || value.toDouble() < lowest)
        return where(QString::fromStdString(name)) + " must be a whole number from " +
               std::to_string(lowest) + ", not " + describe(value);
    number = value.toInt();
    return {};
}

// The "run" of a record: the radii a stopped experiment computed, checked as they are written.
std::string readRun(const QJsonObject& run, std::optional<PartialRun>& partial) {
    for (auto it = run.begin(); it != run.end(); ++it)
        if (it.key() != QLatin1String("partial") && it.key() != QLatin1String("computedRadii") &&
            it.key() != QLatin1String("wholeRunRadii"))
            return "unknown key " + where("run." + it.key());
    const QJsonValue isPartial = run.value(QLatin1String("partial"));
    if (!isPartial.isBool())
        return "\"run.partial\" must be true or false, not " + describe(isPartial);
    if (!isPartial.toBool()) return {};
    const QJsonObject radii = run.value(QLatin1String("computedRadii")).toObject();
    int from = 0, to = 0, whole = 0;
    if (std::string problem =
            wholeNumberAt(radii.value(QLatin1String("from")), "run.computedRadii.from", 0, from);
        !problem.empty())
        return problem;
    if (from != 0) return "\"run.computedRadii.from\" must be 0: every run starts at radius 0";
    if (std::string problem =
            wholeNumberAt(radii.value(QLatin1String("to")), "run.computedRadii.to", 0, to);
        !problem.empty())
        return problem;
    if (std::string problem = wholeNumberAt(run.value(QLatin1String("wholeRunRadii")),
                                            "run.wholeRunRadii", to + 1, whole);
        !problem.empty())
        return problem;
    partial = PartialRun{to + 1, whole};
    return {};
}

// Reads and checks a record, as applyParameterRecord reports it: empty when all went well.
std::string readRecord(QByteArrayView json, std::vector<Assignment>& assignments,
                       std::optional<PartialRun>& partial) {
    QByteArray text(json.data(), json.size());
    const std::string repeatedKey = prepareJson(text);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return "not valid JSON at " + position(json, error.offset) + ": " +
               error.errorString().toStdString();
    if (!document.isObject()) return "the file must hold one JSON object { ... }";
    // Which of the two values was meant cannot be known.
    if (!repeatedKey.empty()) return repeatedKey;
    const QJsonObject record = document.object();

    // The keys a record is written with; the ones beside "parameters" and "run" describe where it
    // came from and are not read, but a key that is none of these is a mistake worth reporting.
    const struct {
        const char* key;
        bool (QJsonValue::*isRightType)() const;
        const char* type;
    } known[] = {
        {"program", &QJsonValue::isObject, "an object"},
        {"action", &QJsonValue::isString, "a text"},
        {"run", &QJsonValue::isObject, "an object"},
        {"table_sha256", &QJsonValue::isString, "a text"},
        {"trials", &QJsonValue::isObject, "an object"},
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
    if (record.contains(QLatin1String("run")))
        if (std::string problem = readRun(record.value(QLatin1String("run")).toObject(), partial);
            !problem.empty())
            return problem;
    return readParameters(record.value(QLatin1String("parameters")).toObject(), assignments);
}

} // namespace

QString recordPathFor(const QString& outputPath) {
    return savedFilePath(outputPath) + QStringLiteral(".json");
}

namespace {

constexpr QLatin1StringView kChecksumKey("table_sha256");

QByteArray checksumOf(QByteArrayView table) {
    return QByteArray::fromStdString(
        sha256Hex(std::string_view(table.data(), static_cast<std::size_t>(table.size()))));
}

} // namespace

void writeTableWithRecord(const QString& tablePath, std::string_view table, std::string record) {
    const QByteArrayView tableBytes(table.data(), static_cast<qsizetype>(table.size()));
    record = withTableChecksum(std::move(record), table);
    writeFilesAtomically(
        {{tablePath, tableBytes},
         {recordPathFor(tablePath), QByteArrayView(record.data(), qsizetype(record.size()))}});
}

std::string tableMismatch(const QString& recordPath) {
    if (!recordPath.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) return {};
    const QString tablePath = recordPath.chopped(5);
    try {
        const auto record = readTextFile(recordPath);
        const auto table = readTextFile(tablePath);
        if (!record || !table) return {};
        const QJsonValue checksum = QJsonDocument::fromJson(QByteArray::fromStdString(*record))
                                        .object()
                                        .value(kChecksumKey);
        const QByteArrayView tableBytes(table->data(), static_cast<qsizetype>(table->size()));
        if (!checksum.isString() || checksum.toString().toLatin1() == checksumOf(tableBytes))
            return {};
    } catch (const FileError&) {
        return {}; // a table that cannot be read is no table this record speaks of
    }
    return "the table beside it, " + QFileInfo(tablePath).fileName().toStdString() +
           ", is not the one this record was written with (its checksum differs: another save "
           "or one cut short changed it)";
}

std::string applyParameterRecord(ModelState& state, QByteArrayView json) {
    std::vector<Assignment> assignments;
    std::optional<PartialRun> partial;
    if (std::string problem = readRecord(json, assignments, partial); !problem.empty())
        return problem;
    for (const Assignment& assignment : assignments)
        assignment.info->setValue(state, assignment.value);
    return {};
}

std::optional<PartialRun> recordedPartialRun(QByteArrayView json) {
    std::vector<Assignment> assignments;
    std::optional<PartialRun> partial;
    if (!readRecord(json, assignments, partial).empty()) return std::nullopt;
    return partial;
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
