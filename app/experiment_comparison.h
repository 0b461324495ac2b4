#pragma once
// The experiment page's comparison of runs: the size-tuning metrics of the last run beside the
// table, and the curves kept from earlier runs, drawn behind the current one in the experiment
// picture. Keep curve / Clear kept curves are its commands; the picture's export and copy carry
// the kept curves as drawn and the metrics as text.

#include "experiment_curves.h"
#include "lesson_session.h"
#include "parameter_set.h"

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
    // The model's parameters may have changed: the last run is marked as computed for other
    // parameters (a note, a paler curve, grayed metrics) while they differ from its own.
    void parametersChanged();

    const std::vector<ExperimentRun>& keptRuns() const { return m_session.keptRuns(); }
    // The last run as it ended: what the page, the picture and every export of it show, whatever
    // the model has computed since.
    std::optional<ExperimentView> lastRun() const { return m_session.experiment(); }
    bool lastRunOutdated() const { return m_outdated; }
    // What travels with the exported picture as text: the metrics of the last run ("Name: value"
    // lines, or why there are none; nothing before the first run) and the legend of the kept
    // curves.
    std::string exportText() const;

  private:
    // The last run as the session judges it against the model's parameters now.
    std::optional<ExperimentView> judgedRun();
    void showMetrics(const std::optional<ExperimentView>& run);
    void showStatus(const std::optional<ExperimentView>& run);
    void updateCommands();
    void replot();

    VelmoraMainForm& m_window;
    WindowStageHost& m_host;
    // What the experiment page shows: the last run, whether it belongs to the model's parameters,
    // its metrics or why there are none, and the kept runs.
    LessonSession m_session;
    bool m_outdated = false;   // the picture shows the last run as computed for other parameters
    std::string m_metricsText; // the last run's metrics as exported text

    std::vector<QLabel*> m_values; // one per metric, in the metrics' order
    QLabel* m_note = nullptr;      // why there are no metrics
    QLabel* m_status = nullptr;    // for which other parameters the last run was computed
    QPushButton* m_keep = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace velmora
