/*
 * Builds a record's JSON text from pieces that are already encoded. Both public parameterRecord
 * overloads go through one internal function, which gathers key and value pairs into lists and
 * turns the inner lists into objects first, so that each can serve as a value in the outer one.
 * withTableChecksum then works on the finished text and relies on how it ends.
 */
#include "parameter_record.h"

#include "derived_values.h"
#include "number_format.h"
#include "parameter_table.h"
#include "sha256.h"

#include <cmath>
#include <cstdio>
#include <vector>

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace velmora {

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is. The cast to unsigned
// char matters for them: where char is signed they would be negative, compare below 0x20 and be
// escaped as control characters.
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

// The value goes into the output unescaped, so a string must pass through jsonString first, while
// "true" or "0" can stand directly.
struct Member {
    std::string key;
    std::string value; // JSON text
};

// `indent` is that of the line the object opens on: with four spaces, members get eight and the
// closing brace four. The opening brace gets none because it follows its key.
std::string jsonObject(const std::vector<Member>& members, const std::string& indent) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += indent + "    " + jsonString(members[i].key) + ": " + members[i].value;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + indent + "}";
}

} // namespace

std::string programVersion() {
    return VELMORA_VERSION;
}

namespace {

std::string record(const ParameterValues& parameters, std::string_view action,
                   const std::optional<PartialRun>& partial, const TrialSettings* trials) {
    std::vector<Member> settings;
    for (const ParameterInfo& info : parameterTable())
        settings.push_back(
            {std::string(info.key),
             jsonNumber(valueOf(parameters, info.id), info.type == ParameterType::Integer)});
    std::vector<Member> derived;
    for (const DerivedValue& value : derivedValuesFor(parameters))
        derived.push_back({std::string(value.key), jsonNumber(value.value, value.isInteger)});
    const std::vector<Member> program = {{"name", jsonString(kProgramName)},
                                         {"version", jsonString(programVersion())}};
    std::vector<Member> record = {
        {"program", jsonObject(program, "    ")},
        {"action", jsonString(action)},
        {"parameters", jsonObject(settings, "    ")},
        {"derived", jsonObject(derived, "    ")},
    };
    if (partial) {
        // The upper radius is inclusive: 65 computed radii are recorded as 0 to 64.
        const std::vector<Member> radii = {{"from", "0"},
                                           {"to", formatInteger(partial->computed - 1)}};
        const std::vector<Member> run = {
            {"partial", "true"},
            {"computedRadii", jsonObject(radii, "        ")},
            {"wholeRunRadii", formatInteger(partial->wholeRun)},
        };
        // Position 2 is just after "program" and "action", so this relies on the order of the list
        // above.
        record.insert(record.begin() + 2, {"run", jsonObject(run, "    ")});
    }
    if (trials) {
        const std::vector<Member> drawn = {
            {"count", formatInteger(trials->count)},
            {"seed", formatInteger(static_cast<long long>(trials->seed))}};
        record.push_back({"trials", jsonObject(drawn, "    ")});
    }
    // The empty indent puts the last brace at the start of its line, which withTableChecksum
    // searches for.
    return jsonObject(record, "") + "\n";
}

} // namespace

std::string withTableChecksum(std::string record, std::string_view table) {
    // Before the closing brace of the record's object.
    constexpr std::string_view kEnd = "\n}\n";
    // Braces of nested objects are indented, so only the outer one matches. The insertion goes
    // before its line break, directly after the last member's value; a text without this ending
    // comes back unchanged.
    const std::size_t end = record.rfind(kEnd);
    if (end != std::string::npos)
        record.insert(end, ",\n    \"table_sha256\": \"" + sha256Hex(table) + "\"");
    return record;
}

std::string parameterRecord(const ParameterValues& parameters, std::string_view action,
                            const std::optional<PartialRun>& partial) {
    return record(parameters, action, partial, nullptr);
}

std::string parameterRecord(const ParameterValues& parameters, std::string_view action,
                            const TrialSettings& trials) {
    return record(parameters, action, std::nullopt, &trials);
}

} // namespace velmora
