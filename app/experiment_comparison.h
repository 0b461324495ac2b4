#pragma once
// The experiment page's comparison of runs: the size-tuning metrics of the last run beside the
// table, and the curves kept from earlier runs, drawn behind the current one in the experiment
// picture. Keep curve / Clear kept curves are its commands; the picture's export and copy carry
// the kept curves as drawn and the metrics as text.

#include "experiment_curves.h"
#include "parameter_set.h"
#include "tuning.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace velmora {

class VelmoraMainForm;
class WindowStageHost;

// The last run as it ended: what the page, the picture and every export of it show, whatever
// the model has computed since.
struct FinishedExperiment {
    ExperimentRun run;            // its values: the radii computed, 0 to computed() - 1
    ParameterValues parameters{}; // the model's parameters as the run left them
    int radii = 0;                // the radii a whole run computes with these parameters
    int computed() const { return static_cast<int>(run.values.size()); }
    bool complete() const { return computed() >= radii; }
};

class ExperimentComparison : public QObject {
    Q_OBJECT
  public:
    ExperimentComparison(VelmoraMainForm& window, WindowStageHost& host);

    // A run starts: its metrics are not known yet, and the kept curves stay as they are.
    void runStarted();
    // A run has ended and been plotted: it becomes the run a Keep keeps.
    void runFinished();

    void keepCurve();
    void clearKeptCurves();
    // The model's parameters may have changed: the last run is marked as computed for other
    // parameters (a note, a paler curve, grayed metrics) while they differ from its own.
    void parametersChanged();

    const std::vector<ExperimentRun>& keptRuns() const { return m_kept; }
    const std::optional<FinishedExperiment>& lastRun() const { return m_lastRun; }
    bool lastRunOutdated() const { return m_outdated; }
    // What travels with the exported picture as text: the metrics of the last run ("Name: value"
    // lines, or why there are none; nothing before the first run) and the legend of the kept
    // curves.
    std::string exportText() const;

  private:
    void showMetrics();
    void showStatus();
    QString outdatedNote() const;
    void updateCommands();
    void replot();

    VelmoraMainForm& m_window;
    WindowStageHost& m_host;
    std::optional<FinishedExperiment> m_lastRun; // empty before the first run ends
    bool m_lastRunHasCurve = false;              // it computed at least one radius
    bool m_lastRunKept = false;                  // Keep curve has kept it already
    bool m_outdated = false; // the model's parameters are no longer the last run's
    std::optional<TuningMetrics> m_metrics;
    std::string m_noMetricsReason; // when the last run has none
    std::string m_metricsText;
    std::vector<ExperimentRun> m_kept;
    bool m_running = false;

    std::vector<QLabel*> m_values; // one per metric, in the metrics' order
    QLabel* m_note = nullptr;      // why there are no metrics
    QLabel* m_status = nullptr;    // for which other parameters the last run was computed
    QPushButton* m_keep = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace velmora
