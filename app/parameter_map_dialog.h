#pragma once
// The Parameter map window: two parameters with their ranges and a value, computed in the
// background on every core with progress and Cancel, shown as a heat map; a click on a cell hands
// that cell's parameter set to the main window's controls.

#include "heat_map.h"
#include "parameter_map.h"
#include "parameter_set.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace velmora {

// Paints the heat map and tells which cell a click hits.
class HeatMapView : public QWidget {
    Q_OBJECT
  public:
    explicit HeatMapView(QWidget* parent);
    void show(const HeatMap& map);
    const HeatMap& map() const { return m_map; }
    const QImage& picture() const { return m_picture; }

  signals:
    void cellClicked(std::size_t column, std::size_t row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    HeatMap m_map;
    QImage m_picture;
};

// A parameter as the map names it, in the user's language: its control's caption.
QString mapParameterCaption(ParameterId id);
// A map's value as the dialog names it, in the user's language: the metric's caption.
QString mapMetricCaption(map::MapMetric metric);

// The lowest and the highest value the window holds of a parameter.
struct HeldLimits {
    double lowest = 0;
    double highest = 0;
};

// What the map asks of the window that opened it.
struct MapWindowLink {
    // The set every cell starts from when Compute is clicked.
    std::function<ParameterValues()> currentParameters;
    // What the window holds of a parameter: an axis starts out over that range.
    std::function<HeldLimits(ParameterId)> limits;
    // Why the window cannot take this value of a parameter as it stands, in the user's language;
    // empty where it can. A cell with such a value is not loaded.
    std::function<QString(ParameterId, double)> unloadable;
    // Takes the set of a clicked cell.
    std::function<void(const ParameterValues&)> loadCell;
};

class ParameterMapDialog : public QDialog {
    Q_OBJECT
  public:
    ParameterMapDialog(QWidget* parent, MapWindowLink window);
    ~ParameterMapDialog() override;

    // The map shown, if any: the last one computed to its end.
    const std::optional<map::ParameterMap>& shownMap() const { return m_shown; }
    bool computing() const { return m_worker.joinable(); }

    void compute(); // what Compute does
    void cancel();  // what Cancel does

  signals:
    // A computation ended: its map is shown, or it was cancelled or failed and the map shown
    // before stays.
    void mapFinished();

  private:
    struct AxisControls {
        QComboBox* key = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLineEdit* step = nullptr;
    };
    AxisControls addAxisRow(int row, const QString& caption, const QString& name, ParameterId key,
                            const char* from, const char* to, const char* step);
    // The range of the chosen parameter: what the window holds, in about twenty steps.
    void takeHeldRange(const AxisControls& axis);
    std::string axisText(const AxisControls& axis) const;
    void finish(std::shared_ptr<map::ParameterMap> result, const QString& failure);
    void showProgress(std::size_t done, std::size_t total);
    void chooseCell(std::size_t column, std::size_t row);
    void setComputing(bool on);

    MapWindowLink m_window;
    AxisControls m_x, m_y;
    QComboBox* m_metric = nullptr;
    QPushButton* m_compute = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    HeatMapView* m_view = nullptr;
    std::optional<map::ParameterMap> m_shown;
    std::atomic<bool> m_cancelRequested{false};
    std::thread m_worker;
};

} // namespace velmora
