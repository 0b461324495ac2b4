#pragma once
// The experiment page's comparison of runs: the size-tuning metrics of the last run beside the
// table, and the curves kept from earlier runs, drawn behind the current one in the experiment
// picture. Keep curve / Clear kept curves are its commands; the picture's export and copy carry
// the kept curves as drawn and the metrics as text.

#include "experiment_curves.h"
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

    const std::vector<ExperimentRun>& keptRuns() const { return m_kept; }
    // What travels with the exported picture as text: the metrics of the last run ("Name: value"
    // lines, or why there are none; nothing before the first run) and the legend of the kept
    // curves.
    std::string exportText() const;

  private:
    void showMetrics();
    void updateCommands();
    void replot();

    VelmoraMainForm& m_window;
    WindowStageHost& m_host;
    std::optional<ExperimentRun> m_lastRun; // as it ended; empty before the first run ends
    bool m_lastRunHasCurve = false;         // it computed at least one radius
    std::optional<TuningMetrics> m_metrics;
    std::string m_noMetricsReason; // when the last run has none
    std::string m_metricsText;
    std::vector<ExperimentRun> m_kept;
    bool m_running = false;

    std::vector<QLabel*> m_values; // one per metric, in the metrics' order
    QLabel* m_note = nullptr;      // why there are no metrics
    QPushButton* m_keep = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace velmora
