// The model for the web edition: plain C functions that JavaScript calls. Parameter values pass
// through one shared array of doubles in the order of ParameterId; every result comes back as
// JSON text whose numbers are written in their shortest exact form, so that JavaScript reads the
// very doubles the model computed.

#include "control_rules.h"
#include "core_json.h"
#include "csv_tables.h"
#include "field_pixels.h"
#include "file_error.h"
#include "ini_document.h"
#include "number_format.h"
#include "parameter_listing.h"
#include "parameter_record.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "parameter_text.h"
#include "simulation.h"
#include "stimulus_pointer.h"
#include "text_decoding.h"
#include "tuning.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace velmora;
using namespace velmora::web;

// Tells the page, from inside a running experiment, how far it got: how many radii are computed,
// the average of the last one and the progress in percent.
EM_JS(void, velmora_report_step, (int count, double average, int percent), {
    if (Module.onExperimentStep) Module.onExperimentStep(count, average, percent);
});

namespace {

ParameterValues g_values{};

// A model holding the values alone, kept for the pointer's many calls.
ModelState& stateOfTheValues() {
    static const auto state = std::make_unique<ModelState>();
    setParameterValues(*state, g_values);
    return *state;
}

const char* ruleName(SanitiseRule rule) {
    switch (rule) {
    case SanitiseRule::None:
        return "none";
    case SanitiseRule::NegativeBecomesOne:
        return "negativeBecomesOne";
    case SanitiseRule::NegativeBecomesZero:
        return "negativeBecomesZero";
    case SanitiseRule::NotPositiveBecomesZero:
        return "notPositiveBecomesZero";
    case SanitiseRule::NotPositiveBecomesOne:
        return "notPositiveBecomesOne";
    case SanitiseRule::OutsideOneTwoBecomesOne:
        return "outsideOneTwoBecomesOne";
    }
    return "none";
}

} // namespace

extern "C" {

// The array the parameter values pass through, kParameterCount doubles.
EMSCRIPTEN_KEEPALIVE double* velmora_values() {
    return g_values.data();
}

// Every parameter as the table of the model has it, with its default value.
EMSCRIPTEN_KEEPALIVE const char* velmora_parameter_table() {
    const auto defaults = std::make_unique<ModelState>();
    Json json;
    json.open('[');
    for (const ParameterInfo& info : parameterTable()) {
        json.open('{');
        json.key("key").text(info.key);
        json.key("section").text(info.section);
        json.key("integer").boolean(info.type == ParameterType::Integer);
        json.key("default").number(info.defaultValue(*defaults));
        json.key("value").number(info.value(*defaults));
        json.key("rule").text(ruleName(info.rule));
        json.key("editName").text(info.editName);
        json.key("trackBarName").text(info.trackBarName);
        json.key("factor").number(info.factor);
        json.key("minimum").number(info.minimum);
        json.key("maximum").number(info.maximum);
        json.key("tickSpacing").number(info.tickSpacing);
        json.key("computedByTheChain").boolean(isComputedByTheChain(info.id));
        json.close('}');
    }
    return json.close(']').finish();
}

// The value as the sanitising rule of parameter `index` leaves it.
EMSCRIPTEN_KEEPALIVE double velmora_sanitised(int index, double value) {
    return sanitisedValue(parameterTable()[static_cast<std::size_t>(index)], value);
}

// The position the track bar of parameter `index` takes for a value, within its range.
EMSCRIPTEN_KEEPALIVE int velmora_track_bar_position(int index, double value) {
    const ParameterInfo& info = parameterTable()[static_cast<std::size_t>(index)];
    return trackBarPosition(info, value, initialTrackBarRange(info));
}

// The value a position of the track bar of parameter `index` stands for.
EMSCRIPTEN_KEEPALIVE double velmora_position_value(int index, int position) {
    return positionValue(parameterTable()[static_cast<std::size_t>(index)], position);
}

// The number as the tables show it (15 significant digits at most) with the given separator.
EMSCRIPTEN_KEEPALIVE const char* velmora_format_number(double value, char separator) {
    answerText() = formatNumber(value, separator);
    return answerText().c_str();
}

// Reads a number typed with the given separator; false when the text is not one.
EMSCRIPTEN_KEEPALIVE int velmora_parse_number(const char* text, char separator, double* value) {
    const auto parsed = parseNumber(text, separator);
    if (!parsed) return 0;
    *value = *parsed;
    return 1;
}

// The PSTH of the values: bins and derived values.
EMSCRIPTEN_KEEPALIVE const char* velmora_psth() {
    Json json;
    writePsth(json.open('{'), simulation().psth(g_values));
    return json.close('}').finish();
}

// The variable-radius experiment of the values, reporting every radius as it is computed.
EMSCRIPTEN_KEEPALIVE const char* velmora_experiment() {
    ExperimentControl control;
    control.onStep = [](const ExperimentStep& step) {
        const auto computed = computedExperimentValues(simulation().state());
        velmora_report_step(static_cast<int>(computed.size()),
                            computed.empty() ? 0.0 : computed.back(), step.percent);
    };
    const ExperimentResult result = simulation().experiment(g_values, control);
    Json json;
    json.open('{');
    json.key("averages").numbers(result.averages);
    json.key("completed").boolean(result.outcome == ExperimentOutcome::Kind::Completed);
    // False for a run refused before its first radius: nothing was run.
    json.key("begun").boolean(result.begun());
    writeResultBase(json, result);
    return json.close('}').finish();
}

// The five size-tuning metrics of `count` averages at `averages` with the spontaneous activity,
// or the reason there are none; `text` is what velmora-cli experiment --metrics prints.
EMSCRIPTEN_KEEPALIVE const char* velmora_metrics(const double* averages, int count,
                                                 double spontaneous, char separator) {
    const std::span<const double> curve(averages, static_cast<std::size_t>(count));
    Json json;
    json.open('{');
    if (const auto metrics = tuningMetrics(curve, spontaneous)) {
        json.key("metrics").open('[');
        for (const auto& [name, value] : namedTuningMetrics(*metrics))
            json.open('{').key("name").text(name).key("value").number(value).close('}');
        json.close(']');
    } else {
        json.key("reason").text(noTuningMetricsReason(curve));
    }
    json.key("text").text(tuningMetricsText(curve, spontaneous, separator));
    return json.close('}').finish();
}

// The receptive-field picture (stimulus 0) or the stimulus picture (1) of the last velmora_psth,
// drawn by the desktop's pixel rules in its standard or colour-blind-safe palette: FieldWidth x
// FieldHeight pixels of R, G, B bytes, row by row. As on the desktop, the stimulus picture is the
// recoloured field with the lit pixels brightened.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* velmora_field_picture(int stimulus, int colourBlind) {
    static std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPointCount) * 3);
    constexpr std::size_t rowBytes = static_cast<std::size_t>(kFieldWidth) * 3;
    drawFieldPixels(fieldWeights(simulation().state()), pixels.data(), rowBytes);
    if (colourBlind)
        recolourFieldPixels(pixels.data(), rowBytes, kFieldWidth, kFieldHeight,
                            kColourBlindSafeField);
    if (stimulus) brightenLitPixels(simulation().state().StimulusSignal, pixels.data(), rowBytes);
    return pixels.data();
}

// Reads a parameter file's bytes (`size` of them) as the desktop's "Load neuron parameters" does:
// the values (into the values array), the notes on what was not taken as it stands, or the error
// that it is not a parameter file (the values then stay as they were). The bytes are decoded as
// every face decodes a file: a byte-order mark, UTF-16 and old line ends are read, a NUL byte or
// a file over 16 MB is refused.
EMSCRIPTEN_KEEPALIVE const char* velmora_load_parameter_bytes(const char* bytes, int size,
                                                              const char* name) {
    const auto state = std::make_unique<ModelState>(StateArrays::Omitted);
    setParameterValues(*state, g_values);
    Json json;
    json.open('{');
    try {
        if (size > kMaximumTextFileSize)
            throw FileError(FileErrorKind::Read, name, std::string(kTooLargeReason));
        const auto text = decodeText(std::string_view(bytes, static_cast<std::size_t>(size)));
        if (!text) throw FileError(FileErrorKind::Read, name, std::string(kNotTextReason));
        const auto notes = loadParameterDocument(*state, IniDocument::fromText(*text), '.', name);
        g_values = parameterValues(*state);
        json.key("notes").open('[');
        for (const ParameterFileNote& note : notes)
            json.text(note.describe());
        json.close(']');
        json.key("error").null();
    } catch (const FileError& error) {
        json.key("notes").open('[').close(']');
        json.key("error").text(error.what());
    }
    return json.close('}').finish();
}

// The values as the desktop's "Save neuron parameters" writes them into a new file.
EMSCRIPTEN_KEEPALIVE const char* velmora_parameter_text() {
    const auto state = std::make_unique<ModelState>();
    setParameterValues(*state, g_values);
    IniDocument document;
    writeParameterTexts(document, parameterTextsFromState(*state, '.'), '.');
    answerText() = document.toText();
    return answerText().c_str();
}

// The PSTH of the last velmora_psth as the CSV table velmora-cli writes.
EMSCRIPTEN_KEEPALIVE const char* velmora_psth_csv() {
    answerText() = psthCsv(simulation().state());
    return answerText().c_str();
}

// The CSV table velmora-cli writes of `count` experiment averages.
EMSCRIPTEN_KEEPALIVE const char* velmora_experiment_csv(const double* averages, int count) {
    answerText() =
        experimentCsv(std::span<const double>(averages, static_cast<std::size_t>(count)));
    return answerText().c_str();
}

// The record of an output made from the values by the window's `action`, as the desktop writes
// it beside a CSV table: with the table's checksum where the table is given (not null).
EMSCRIPTEN_KEEPALIVE const char* velmora_parameter_record(const char* action, const char* table) {
    answerText() = parameterRecord(g_values, action);
    if (table) answerText() = withTableChecksum(std::move(answerText()), table);
    return answerText().c_str();
}

// The values as the desktop writes them into the text chunk of a PNG picture.
EMSCRIPTEN_KEEPALIVE const char* velmora_parameter_listing() {
    answerText() = parameterListing(g_values);
    return answerText().c_str();
}

// Where a pointer at (x, y) on the field picture lies for the values: {zone, distance, dx, dy}
// (dx and dy from the pointer to the stimulus centre), the zone
// "inner" (a drag moves the stimulus), "rim" (a drag resizes it) or "outside".
EMSCRIPTEN_KEEPALIVE const char* velmora_pointer_place(int x, int y) {
    const PointerPlace place = pointerPlace(stateOfTheValues(), x, y);
    const char* zones[] = {"inner", "rim", "outside"};
    Json json;
    json.open('{').key("zone").text(zones[static_cast<int>(place.zone)]);
    json.key("distance").number(place.distance);
    json.key("dx")
        .number(static_cast<double>(place.dx))
        .key("dy")
        .number(static_cast<double>(place.dy));
    return json.close('}').finish();
}

// A drag released: a move at (x, y) (move 1) or a resize at `distance` from the stimulus centre
// (move 0) changes the values as the desktop's release does.
EMSCRIPTEN_KEEPALIVE void velmora_release_drag(int move, int x, int y, double distance) {
    ModelState& state = stateOfTheValues();
    if (move)
        releaseStimulusMove(state, x, y);
    else
        releaseStimulusResize(state, distance);
    g_values = parameterValues(state);
}

} // extern "C"
