// The lesson session in the page's hands: the page hands it the values and what its experiment
// worker computed, and shows what the session says of them (a run out of date, a stopped run,
// the kept runs, what the model said).

#include "core_json.h"
#include "tuning.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using namespace velmora;
using namespace velmora::web;

extern "C" double* velmora_values();

namespace {

ParameterValues valuesOfThePage() {
    ParameterValues values{};
    std::copy_n(velmora_values(), values.size(), values.begin());
    return values;
}

void writeOptionalMessage(Json& json, std::string_view key,
                          const std::optional<SessionMessage>& message) {
    json.key(key);
    if (message)
        writeMessage(json, *message);
    else
        json.null();
}

void writeExperiment(Json& json, const ExperimentView& run) {
    json.open('{');
    json.key("averages").numbers(run.run.values);
    json.key("radii").number(run.radii);
    json.key("computed").number(run.computed());
    json.key("complete").boolean(run.complete());
    writeOptionalMessage(json, "outdated", run.outdated);
    json.key("metrics");
    if (run.metrics) {
        json.open('[');
        for (const auto& [name, value] : namedTuningMetrics(*run.metrics))
            json.open('{').key("name").text(name).key("value").number(value).close('}');
        json.close(']');
    } else {
        json.null();
    }
    writeOptionalMessage(json, "noMetrics", run.noMetrics);
    writeOptionalMessage(json, "progress", run.progress);
    json.close('}');
}

} // namespace

extern "C" {

// The PSTH of the page's values, as velmora_psth answers, with what the chain said as the
// session's messages ("notes"). The pictures and the PSTH's table are then of these values.
EMSCRIPTEN_KEEPALIVE const char* velmora_session_psth() {
    LessonSession& lesson = session();
    lesson.setValues(valuesOfThePage());
    Json json;
    writePsth(json.open('{'), lesson.psth());
    json.key("notes").open('[');
    for (const SessionMessage& message : lesson.psthMessages())
        writeMessage(json, message);
    json.close(']');
    return json.close('}').finish();
}

// A run starts with the values of the last velmora_session_psth.
EMSCRIPTEN_KEEPALIVE void velmora_session_experiment_started() {
    session().experimentStarted();
}

// The run has ended: the `count` averages the worker reported (a stopped run's fewer), or, where
// `refusal` is not null, it was refused before it began.
EMSCRIPTEN_KEEPALIVE void velmora_session_experiment_finished(const double* averages, int count,
                                                              const char* refusal) {
    if (refusal) {
        session().experimentRefused(refusal);
        return;
    }
    const std::span<const double> computed(averages, static_cast<std::size_t>(std::max(0, count)));
    session().experimentFinished(std::vector<double>(computed.begin(), computed.end()));
}

EMSCRIPTEN_KEEPALIVE int velmora_session_keep() {
    return session().keepRun() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void velmora_session_clear_kept() {
    session().clearKeptRuns();
}

// What the page shows of the experiment: {running, experiment (null before the first run), refusal,
// kept (the kept runs' averages), canKeep, canClear}.
EMSCRIPTEN_KEEPALIVE const char* velmora_session_state() {
    const LessonSession& lesson = session();
    Json json;
    json.open('{').key("running").boolean(lesson.running());
    json.key("experiment");
    if (const auto run = lesson.experiment())
        writeExperiment(json, *run);
    else
        json.null();
    writeOptionalMessage(json, "refusal", lesson.experimentRefusal());
    json.key("kept").open('[');
    for (const ExperimentRun& kept : lesson.keptRuns())
        json.numbers(kept.values);
    json.close(']');
    json.key("canKeep").boolean(lesson.canKeep());
    json.key("canClear").boolean(lesson.canClearKept());
    return json.close('}').finish();
}

} // extern "C"
