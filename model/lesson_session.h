#pragma once
// The lesson session: what a lesson shows, held once for every face. It keeps the current
// parameter values, the last PSTH and the last experiment run with whether each still belongs to
// those values, the kept runs, whether a run is going on, and the messages to show. The window,
// the web page, velmora-cli and Python ask it and render what it says; none of them decides on its
// own whether a result is out of date or what a stopped run means.
//
// Messages are ids with arguments, never finished sentences: each face words them in its own
// language from the English template (messageTemplate) and the arguments.

#include "experiment_runs.h"
#include "parameter_set.h"
#include "simulation.h"
#include "tuning.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class SessionMessageId {
    Coverage,                   // the stimulus leaves the receptive field uncovered
    ModelSentence,              // a sentence of the model's own, in English: argument 1
    StoppedAt,                  // "Stopped at radius %1 of %2": a stopped run's progress
    StoppedMetrics,             // a stopped run has no tuning metrics
    ComputedFor,                // the last run belongs to other values, named in argument 1
    ComputedForFieldRadius,     // ... to another receptive-field radius, argument 1
    ComputedForOtherParameters, // ... to other values that the legend does not name
};

struct SessionMessage {
    SessionMessageId id = SessionMessageId::ModelSentence;
    std::vector<std::string> arguments;
    bool operator==(const SessionMessage&) const = default;
};

// The English template of a message, %1, %2 standing for its arguments. A model sentence is its
// argument alone.
std::string_view messageTemplate(SessionMessageId id);
// The message in English, its arguments put in.
std::string englishText(const SessionMessage& message);
// A sentence the model said, as a message: the coverage message gets its own id.
SessionMessage modelMessage(const std::string& sentence);

// The last run of the experiment as every face shows it.
struct ExperimentView {
    ExperimentRun run;            // the radii computed, 0 to computed() - 1
    ParameterValues parameters{}; // as the run left them
    int radii = 0;                // the radii a whole run computes with these parameters
    int computed() const { return static_cast<int>(run.values.size()); }
    bool complete() const { return computed() >= radii; }

    // For which other values the run was computed, while the current ones differ in a value that
    // shapes its curve; empty while the run belongs to the current values.
    std::optional<SessionMessage> outdated;
    // A complete run's metrics; otherwise, or for a curve without any, why there are none.
    std::optional<TuningMetrics> metrics;
    std::optional<SessionMessage> noMetrics;
    // A stopped run's progress text ("Stopped at radius k of N").
    std::optional<SessionMessage> progress;
};

class LessonSession {
  public:
    // The values the session starts with; the defaults where none are given.
    LessonSession();
    explicit LessonSession(const ParameterValues& values);
    ~LessonSession();
    LessonSession(const LessonSession&) = delete;
    LessonSession& operator=(const LessonSession&) = delete;

    // The decimal separator of the numbers the messages carry.
    void setDecimalSeparator(char separator) { m_separator = separator; }

    const ParameterValues& values() const { return m_values; }
    // Values as a face holds them, those the chain computes included.
    void setValues(const ParameterValues& values) { m_values = values; }
    // One value as its sanitising rule leaves it.
    void setValue(ParameterId id, double value);

    // The PSTH of the current values; the values then hold what the chain computed (the receptive
    // field's radius, the switch-off bin). Its messages: what the chain said.
    const PsthResult& psth();
    std::vector<SessionMessage> psthMessages() const;

    // The experiment. A face that runs it itself says when it starts and hands the result over;
    // runExperiment computes it with the session's own model. A run that was refused before it
    // began leaves the last run as it was.
    void experimentStarted();
    bool running() const { return m_running; }
    void experimentFinished(const ExperimentResult& result);
    // The run's averages with the parameters as it left them: for a face whose model ran it.
    void experimentFinished(const ParameterValues& parameters, std::vector<double> averages);
    // The averages of a run of the values it started with, stopped or not: for a face that ran it
    // elsewhere (the web page's worker) and keeps only what was reported.
    void experimentFinished(std::vector<double> averages);
    // A run refused before it began, with the model's reason.
    void experimentRefused(const std::string& reason);
    const ExperimentResult& runExperiment(const ExperimentControl& control = {});
    // Why the last run was refused before it began, or empty.
    const std::optional<SessionMessage>& experimentRefusal() const { return m_refusal; }

    // The last run, judged against the current values; empty before the first run has ended.
    std::optional<ExperimentView> experiment() const;

    // Kept runs, drawn behind the last one: a run is kept once, at most kMaxKeptCurves of them.
    bool canKeep() const;
    bool keepRun();
    bool canClearKept() const { return !m_running && !m_kept.empty(); }
    void clearKeptRuns() { m_kept.clear(); }
    const std::vector<ExperimentRun>& keptRuns() const { return m_kept; }

    // The model the session computes with, as its last computation left it: for a face that
    // draws from its arrays.
    Simulation& simulation();

  private:
    ParameterValues m_values{};
    char m_separator = '.';
    std::unique_ptr<Simulation> m_simulation; // made on the first computation
    ParameterValues m_runValues{};            // the values the last run started with
    std::optional<PsthResult> m_psth;
    std::optional<ExperimentResult> m_runResult;
    struct LastRun {
        ExperimentRun run;
        ParameterValues parameters{}; // as the run left them
        // The values the run belongs to: a change of any that shapes the curve outdates it.
        ParameterValues judgedAgainst{};
        bool kept = false;
    };
    void adoptChainValues(const ParameterValues& computed);
    void keepLastRun(std::vector<double> averages, const ParameterValues& left,
                     const ParameterValues& judgedAgainst);
    std::optional<LastRun> m_lastRun;
    std::optional<SessionMessage> m_refusal;
    std::vector<ExperimentRun> m_kept;
    bool m_running = false;
};

} // namespace velmora
