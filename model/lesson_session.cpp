#include "lesson_session.h"

#include "number_format.h"
#include "stages.h"
#include "translatable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora {

std::string_view messageTemplate(SessionMessageId id) {
    switch (id) {
    case SessionMessageId::Coverage:
        return kCoverageMessage;
    case SessionMessageId::ModelSentence:
        return "%1";
    case SessionMessageId::StoppedAt:
        return VELMORA_TRANSLATE_NOOP("Velmora", "Stopped at radius %1 of %2");
    case SessionMessageId::StoppedMetrics:
        return kStoppedRunReason;
    case SessionMessageId::ComputedFor:
        return VELMORA_TRANSLATE_NOOP("Velmora", "Computed for %1 — run again");
    case SessionMessageId::ComputedForFieldRadius:
        return "Computed for Receptive field radius %1 — run again";
    case SessionMessageId::ComputedForOtherParameters:
        return VELMORA_TRANSLATE_NOOP("Velmora", "Computed for other parameters — run again");
    }
    return "%1";
}

std::string englishText(const SessionMessage& message) {
    const std::string_view pattern = messageTemplate(message.id);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        if (!placeholder) {
            text += pattern[i];
            continue;
        }
        const auto argument = static_cast<std::size_t>(pattern[++i] - '1');
        if (argument < message.arguments.size()) text += message.arguments[argument];
    }
    return text;
}

SessionMessage modelMessage(const std::string& sentence) {
    if (sentence == kCoverageMessage) return {SessionMessageId::Coverage, {}};
    return {SessionMessageId::ModelSentence, {sentence}};
}

namespace {

ParameterValues defaultValues() {
    return parameterValues(ModelState(StateArrays::Omitted));
}

// The parameters that do not shape a run's curve: every run sets the stimulus itself, the
// switch-off bin follows from the neuron, and the page is where the window stands.
bool shapesTheCurve(ParameterId id) {
    using P = ParameterId;
    return id != P::RadiusOfStimulus && id != P::StimulusXOffset && id != P::StimulusYOffset &&
           id != P::ActivePage && id != P::TurnOffBin;
}

bool sameCurveValues(const ParameterValues& a, const ParameterValues& b) {
    for (const ParameterInfo& info : parameterTable())
        if (shapesTheCurve(info.id) && valueOf(a, info.id) != valueOf(b, info.id)) return false;
    return true;
}

std::string countText(int count) {
    return formatInteger(static_cast<long long>(count));
}

} // namespace

LessonSession::LessonSession() : LessonSession(defaultValues()) {}
LessonSession::LessonSession(const ParameterValues& values) : m_values(values) {}
LessonSession::~LessonSession() = default;

Simulation& LessonSession::simulation() {
    if (!m_simulation) m_simulation = std::make_unique<Simulation>();
    return *m_simulation;
}

void LessonSession::setValue(ParameterId id, double value) {
    valueOf(m_values, id) = sanitisedValue(parameterInfo(id), value);
}

void LessonSession::adoptChainValues(const ParameterValues& computed) {
    // What the chain computes itself becomes the session's: later comparisons see the field the
    // chain found.
    for (const ParameterInfo& info : parameterTable())
        if (isComputedByTheChain(info.id)) valueOf(m_values, info.id) = valueOf(computed, info.id);
}

const PsthResult& LessonSession::psth() {
    m_psth = simulation().psth(m_values);
    if (m_psth->computed()) adoptChainValues(m_psth->parameters);
    return *m_psth;
}

std::vector<SessionMessage> LessonSession::psthMessages() const {
    std::vector<SessionMessage> messages;
    if (m_psth)
        for (const std::string& sentence : m_psth->messages)
            messages.push_back(modelMessage(sentence));
    return messages;
}

void LessonSession::experimentStarted() {
    m_running = true;
    m_refusal.reset();
    m_runValues = m_values;
}

void LessonSession::experimentRefused(const std::string& reason) {
    m_running = false;
    m_refusal = modelMessage(reason);
}

void LessonSession::experimentFinished(const ExperimentResult& result) {
    if (result.begun())
        experimentFinished(result.parameters, result.averages);
    else
        experimentRefused(result.refusal.value_or(std::string(kModelRefusal)));
}

void LessonSession::experimentFinished(const ParameterValues& parameters,
                                       std::vector<double> averages) {
    // The face's model ran it: the values it holds now are those the run left.
    keepLastRun(std::move(averages), parameters, parameters);
}

void LessonSession::experimentFinished(std::vector<double> averages) {
    keepLastRun(std::move(averages), m_runValues, m_runValues);
}

void LessonSession::keepLastRun(std::vector<double> averages, const ParameterValues& left,
                                const ParameterValues& judgedAgainst) {
    m_running = false;
    m_refusal.reset();
    ExperimentRun run{std::move(averages), valueOf(left, ParameterId::RadiusOfReceptiveField),
                      curveParameters(judgedAgainst)};
    m_lastRun = LastRun{std::move(run), left, judgedAgainst, false};
}

const ExperimentResult& LessonSession::runExperiment(const ExperimentControl& control) {
    experimentStarted();
    m_runResult = simulation().experiment(m_values, control);
    const ExperimentResult& result = *m_runResult;
    if (!result.begun()) {
        experimentFinished(result);
        return result;
    }
    // The run belongs to the values as given, with the field the chain found; the range it put
    // in order and the stimulus it moved are its own business.
    adoptChainValues(result.parameters);
    keepLastRun(result.averages, result.parameters, m_values);
    return result;
}

std::optional<ExperimentView> LessonSession::experiment() const {
    if (!m_lastRun) return std::nullopt;
    ExperimentView view;
    view.run = m_lastRun->run;
    view.parameters = m_lastRun->parameters;
    view.radii = experimentRadiusCount(view.run.radiusOfReceptiveField);
    // While a run goes on, the last one's metrics are not shown and nothing is out of date yet.
    if (m_running) return view;

    const std::vector<double>& averages = view.run.values;
    if (view.complete()) {
        view.metrics =
            tuningMetrics(averages, valueOf(view.parameters, ParameterId::SpontaneousActivity));
        if (!view.metrics) view.noMetrics = modelMessage(noTuningMetricsReason(averages));
    } else {
        // A part of the curve has no peak or suppression to speak of: the metrics wait for a
        // whole run.
        const std::vector<std::string> place = {countText(view.computed()), countText(view.radii)};
        view.noMetrics = SessionMessage{SessionMessageId::StoppedMetrics, place};
        view.progress = SessionMessage{SessionMessageId::StoppedAt, place};
    }

    if (!sameCurveValues(m_values, m_lastRun->judgedAgainst)) {
        const CurveParameters current = curveParameters(m_values);
        const double fieldRadius = valueOf(m_values, ParameterId::RadiusOfReceptiveField);
        if (current != view.run.parameters)
            view.outdated = SessionMessage{SessionMessageId::ComputedFor,
                                           {curveLabel(view.run.parameters, current, m_separator)}};
        // The field's radius follows from the neuron; it is named only when nothing else differs.
        else if (view.run.radiusOfReceptiveField != fieldRadius)
            view.outdated =
                SessionMessage{SessionMessageId::ComputedForFieldRadius,
                               {formatNumber(view.run.radiusOfReceptiveField, m_separator)}};
        else
            view.outdated = SessionMessage{SessionMessageId::ComputedForOtherParameters, {}};
    }
    return view;
}

bool LessonSession::canKeep() const {
    return !m_running && m_lastRun && !m_lastRun->run.values.empty() && !m_lastRun->kept &&
           static_cast<int>(m_kept.size()) < kMaxKeptCurves;
}

bool LessonSession::keepRun() {
    // A run is kept once: a second copy would hide under the first.
    if (!canKeep()) return false;
    m_kept.push_back(m_lastRun->run);
    m_lastRun->kept = true;
    return true;
}

} // namespace velmora
