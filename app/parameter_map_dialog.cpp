/*
 * Computes one measure of the model over a grid of two parameters and shows it as a heat map whose
 * cells can be loaded back into the window. The axis rows are read into a request, which a worker
 * thread computes; progress and the result come back as queued calls, so widgets are touched on
 * the dialog's own thread only. The cancel flag is what both threads share while a run lasts. The
 * last completed map is kept with its request, and a click on a cell is answered from that, not
 * from the controls, which may have changed since.
 */
#include "parameter_map_dialog.h"

#include "number_format.h"
#include "parameter_descriptions.h"
#include "parameter_table.h"
#include "sweep_run.h"
#include "translations.h"
#include "tuning.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace velmora {

namespace {

QString fromView(std::string_view text) {
    // The length is passed along because a string view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The keys a map can vary: every parameter but the chain's own results and the settings that do
// not change the neuron's answer.
bool canBeMapped(ParameterId id) {
    return !isComputedByTheChain(id) && id != ParameterId::LinuxGraphicsEngine &&
           id != ParameterId::ActivePage;
}

// How the dialog's messages name the axes an error is about. The two axes together keep the
// words the dialog has always shown.
constexpr service::InputNames kAxisNames{{}, {}, {}, "x", "y", "--x and --y"};

// The map as the window shows it: its axes and its value named by their captions.
HeatMap heatMapOf(const map::ParameterMap& map) {
    return {map.request.x.values,
            map.request.y.values,
            map.values,
            mapParameterCaption(map.request.x.parameter),
            mapParameterCaption(map.request.y.parameter),
            mapMetricCaption(map.request.metric)};
}

// A step that goes from one end of `span` to the other in at most twenty steps, and near twenty:
// 1, 2, 2.5 or 5 times a power of ten, a whole number for a whole-number parameter.
double roundStep(double span, bool whole) {
    // Written as a negation so that NaN is caught along with zero and negative spans, none of
    // which has a usable logarithm below.
    if (!(span > 0)) return 1;
    const double wanted = span / 20;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    // Stands when the wanted step lies above 5 times the power: a span of 120 wants 6, no factor
    // reaches it, and the step becomes 10.
    double step = 10 * power;
    // The first factor that reaches the wanted step wins: a span of 24 wants 1.2 and gets 2, which
    // makes 12 steps. The small tolerance keeps a rounding error from pushing an exact fit, such
    // as 2 for a span of 40, on to the next factor.
    for (const double factor : {1.0, 2.0, 2.5, 5.0})
        if (factor * power >= wanted * (1 - 1e-12)) {
            step = factor * power;
            break;
        }
    // Rounding goes up, so the number of steps cannot grow: a span of 50 gives 2.5, which becomes
    // 3 for a whole-number parameter.
    return whole ? std::max(1.0, std::ceil(step)) : step;
}

QString numberText(double value) {
    return QString::fromStdString(formatNumber(value));
}

// The parameter chosen in an axis's list: its items show the captions and hold the keys.
ParameterId chosenParameter(const QComboBox* keys) {
    // The lookup is dereferenced unchecked, which relies on the items holding keys taken from the
    // parameter table, as addAxisRow fills them.
    return findParameter(keys->currentData().toString().toStdString())->id;
}

} // namespace

QString mapParameterCaption(ParameterId id) {
    // The two parameters without an edit box of their own are named as the page names their
    // controls.
    static constexpr const char* kStimulusType = QT_TRANSLATE_NOOP("Velmora", "Stimulus type");
    static constexpr const char* kInverted = QT_TRANSLATE_NOOP("Velmora", "Inverted stimulus");
    std::string_view caption = parameterDescription(id).caption;
    if (id == ParameterId::StimulusType) caption = kStimulusType;
    if (id == ParameterId::InvertedStimulus) caption = kInverted;
    // A parameter with no caption is shown by its key, untranslated.
    if (caption.empty()) return fromView(parameterInfo(id).key);
    return translated(fromView(caption));
}

QString mapMetricCaption(map::MapMetric metric) {
    static constexpr const char* kAverage = QT_TRANSLATE_NOOP("Velmora", "Average spike frequency");
    const auto index = static_cast<std::size_t>(metric);
    // The metric's number serves as index into the tuning descriptions, so the two must keep the
    // same order; a metric past their end is named as the average.
    if (index < kTuningMetricDescriptions.size())
        return translated(fromView(kTuningMetricDescriptions[index].caption));
    return translated(QString::fromLatin1(kAverage));
}

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ParameterMapView"));
    // The picture is painted unscaled from the top left corner, so a pointer position in the
    // widget is also one in the picture, as the cell lookup in mousePressEvent needs.
    setFixedSize(kHeatMapWidth, kHeatMapHeight);
    setAccessibleName(QCoreApplication::translate(kTranslationContext, "Parameter map"));
}

void HeatMapView::show(const HeatMap& map) {
    // The map is kept beside its picture because a click is traced to a cell from the map.
    m_map = map;
    m_picture = heatMapPicture(map);
    update();
}

void HeatMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_picture.isNull()) painter.drawImage(0, 0, m_picture);
}

void HeatMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_picture.isNull()) return;
    if (const auto cell = heatMapCellAt(m_map, event->position()))
        emit cellClicked(cell->column, cell->row);
}

ParameterMapDialog::ParameterMapDialog(QWidget* parent, MapWindowLink window)
    : QDialog(parent), m_window(std::move(window)) {
    setObjectName(QStringLiteral("ParameterMapDialog"));
    setWindowTitle(QCoreApplication::translate(kTranslationContext, "Parameter map"));
    // Passing the dialog makes this grid its layout, which addAxisRow fetches again through
    // layout(); it has to exist before the first axis row is added.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QCoreApplication::translate(kTranslationContext, "From"), this), 0,
                    2);
    grid->addWidget(new QLabel(QCoreApplication::translate(kTranslationContext, "To"), this), 0, 3);
    grid->addWidget(new QLabel(QCoreApplication::translate(kTranslationContext, "Step"), this), 0,
                    4);
    // The soma's distance over all the window holds; the speed from 2, since 0 stops every signal
    // and 1 is too slow for any to reach the soma within the averaged bins.
    m_x = addAxisRow(1, QCoreApplication::translate(kTranslationContext, "Across (x):"),
                     QStringLiteral("X"), ParameterId::DistanceToSoma, nullptr, nullptr, nullptr);
    m_y = addAxisRow(2, QCoreApplication::translate(kTranslationContext, "Upwards (y):"),
                     QStringLiteral("Y"), ParameterId::Parameter1, "2", "26", "1");
    grid->addWidget(new QLabel(QCoreApplication::translate(kTranslationContext, "Value:"), this), 3,
                    0);
    m_metric = new QComboBox(this);
    m_metric->setObjectName(QStringLiteral("MapMetricComboBox"));
    for (const std::string_view name : map::metricNames())
        m_metric->addItem(mapMetricCaption(*map::findMetric(name)), fromView(name));
    // Chosen by name rather than position, so the order of the metrics can change without changing
    // the default.
    m_metric->setCurrentIndex(m_metric->findData(QStringLiteral("SuppressionIndex")));
    grid->addWidget(m_metric, 3, 1);

    m_compute = new QPushButton(QCoreApplication::translate(kTranslationContext, "Compute"), this);
    m_compute->setObjectName(QStringLiteral("MapComputeButton"));
    m_cancel = new QPushButton(QCoreApplication::translate(kTranslationContext, "Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("MapCancelButton"));
    m_cancel->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("MapProgressBar"));
    grid->addWidget(m_compute, 4, 0);
    grid->addWidget(m_cancel, 4, 1);
    grid->addWidget(m_progress, 4, 2, 1, 3);

    m_view = new HeatMapView(this);
    grid->addWidget(m_view, 5, 0, 1, 5, Qt::AlignCenter);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("MapStatusLabel"));
    m_status->setWordWrap(true);
    grid->addWidget(m_status, 6, 0, 1, 5);

    connect(m_compute, &QPushButton::clicked, this, &ParameterMapDialog::compute);
    connect(m_cancel, &QPushButton::clicked, this, &ParameterMapDialog::cancel);
    connect(m_view, &HeatMapView::cellClicked, this, &ParameterMapDialog::chooseCell);
}

ParameterMapDialog::~ParameterMapDialog() {
    // The flag goes up before the join, so that a running computation is asked to stop instead of
    // being waited for to its last cell. The join is needed because the worker uses this object,
    // and because destroying a joinable std::thread ends the program.
    m_cancelRequested = true;
    if (m_worker.joinable()) m_worker.join();
}

ParameterMapDialog::AxisControls ParameterMapDialog::addAxisRow(int row, const QString& caption,
                                                                const QString& name,
                                                                ParameterId key, const char* from,
                                                                const char* to, const char* step) {
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(new QLabel(caption, this), row, 0);
    AxisControls axis;
    axis.key = new QComboBox(this);
    axis.key->setObjectName(QStringLiteral("Map%1KeyComboBox").arg(name));
    for (const ParameterInfo& info : parameterTable())
        if (canBeMapped(info.id))
            axis.key->addItem(mapParameterCaption(info.id), fromView(info.key));
    // Set before the signal is connected below; otherwise this first choice could replace the
    // given range with the window's limits.
    axis.key->setCurrentIndex(axis.key->findData(fromView(parameterInfo(key).key)));
    grid->addWidget(axis.key, row, 1);
    const auto edit = [&](const char* part, const char* text, int column) {
        auto* box = new QLineEdit(QString::fromLatin1(text), this);
        box->setObjectName(QStringLiteral("Map%1%2Edit").arg(name, QString::fromLatin1(part)));
        grid->addWidget(box, row, column);
        return box;
    };
    axis.from = edit("From", from, 2);
    axis.to = edit("To", to, 3);
    axis.step = edit("Step", step, 4);
    // A null start means that no range was given: the boxes were made empty and are filled from
    // the window's limits.
    if (!from) takeHeldRange(axis);
    // The controls are captured by value, since the local struct is gone when the signal comes.
    // Each later choice of a parameter overwrites all three texts, typed ones included.
    connect(axis.key, &QComboBox::currentIndexChanged, this, [this, axis] { takeHeldRange(axis); });
    return axis;
}

void ParameterMapDialog::takeHeldRange(const AxisControls& axis) {
    const ParameterId id = chosenParameter(axis.key);
    const HeldLimits limits = m_window.limits(id);
    const bool whole = parameterInfo(id).type == ParameterType::Integer;
    axis.from->setText(numberText(limits.lowest));
    axis.to->setText(numberText(limits.highest));
    axis.step->setText(numberText(roundStep(limits.highest - limits.lowest, whole)));
}

std::string ParameterMapDialog::axisText(const AxisControls& axis) const {
    // The decimal comma of a German or Spanish user is taken as the point the grammar reads.
    const auto number = [](const QLineEdit* box) {
        return box->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
    };
    // Gives key=from:to:step, so the upward axis as first shown ends in "=2:26:1".
    return axis.key->currentData().toString().toStdString() + "=" + number(axis.from) + ":" +
           number(axis.to) + ":" + number(axis.step);
}

void ParameterMapDialog::compute() {
    if (computing()) return;
    map::MapRequest request;
    try {
        request.x = map::parseMapAxis(service::Input::MapX, axisText(m_x));
        request.y = map::parseMapAxis(service::Input::MapY, axisText(m_y));
        request.metric = map::parseMapMetric(m_metric->currentData().toString().toStdString());
        map::checkMapRequest(request);
    } catch (const map::MapError& error) {
        // An input error ends here, before any state has changed, so the map on show and its cells
        // stay usable.
        m_status->setText(QString::fromStdString(error.namedIn(kAxisNames)));
        return;
    }
    // Taken once at the start: the worker gets its own copy of the request, and later changes in
    // the window do not reach a run under way.
    request.base = m_window.currentParameters();
    const std::size_t cells = request.x.values.size() * request.y.values.size();
    map::MapControl control;
    // hardware_concurrency() may return 0 where the number is unknown, hence the lower bound of 1.
    control.jobs =
        sweep::usableWorkers(std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
                             cells, sweep::availableMemory());
    control.cancelRequested = [this] { return m_cancelRequested.load(); };
    // Called while the map is being computed, off the dialog's thread, so it touches no widget
    // itself but queues the counts by value.
    control.progress = [this](std::size_t done, std::size_t total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
    };
    // Cleared before the thread starts, or a cancel left from the run before would stop this one
    // at once.
    m_cancelRequested = false;
    m_progress->setRange(0, static_cast<int>(cells));
    m_progress->setValue(0);
    m_status->setText(
        QCoreApplication::translate(kTranslationContext, "Computing %1 cells on %2 cores...")
            .arg(cells)
            .arg(control.jobs));
    setComputing(true);
    // The map is computed on a thread of its own and handed back whole; nothing reaches the
    // window before the last cell is done.
    m_worker = std::thread([this, request, control] {
        // Shared, so that the queued call can carry the map to the dialog's thread without copying
        // it.
        auto result = std::make_shared<map::ParameterMap>();
        QString failure;
        try {
            *result = map::computeMap(request, control);
        } catch (const std::exception& error) {
            // An exception leaving a thread's function would end the program, so its text travels
            // to finish instead.
            failure = QString::fromUtf8(error.what());
        }
        QMetaObject::invokeMethod(
            this, [this, result, failure] { finish(result, failure); }, Qt::QueuedConnection);
    });
}

void ParameterMapDialog::cancel() {
    // Only asks: the controls stay as they are until the worker has returned and finish runs.
    if (computing()) m_cancelRequested = true;
}

void ParameterMapDialog::showProgress(std::size_t done, std::size_t) {
    // A progress call that arrives when no run is on is dropped.
    if (computing()) m_progress->setValue(static_cast<int>(done));
}

void ParameterMapDialog::finish(std::shared_ptr<map::ParameterMap> result, const QString& failure) {
    // Posting this call was the worker's last act, so the wait is short. The join also frees
    // m_worker for the next run, since assigning to a joinable thread ends the program.
    m_worker.join();
    setComputing(false);
    if (!failure.isEmpty()) {
        m_status->setText(failure);
    } else if (result->cancelled) {
        // The cancelled result is dropped; m_shown and the view keep the earlier map, if there was
        // one.
        m_progress->setValue(0);
        m_status->setText(QCoreApplication::translate(kTranslationContext,
                                                      "Cancelled; the map shown before stays."));
    } else {
        m_shown = std::move(*result);
        m_view->show(heatMapOf(*m_shown));
        m_status->setText(QCoreApplication::translate(
            kTranslationContext, "Click a cell to load its parameters into the controls."));
    }
    // Sent after a failure and a cancel too, once the controls are open again.
    emit mapFinished();
}

void ParameterMapDialog::chooseCell(std::size_t column, std::size_t row) {
    // During a run the earlier map is still visible, but clicks on it load nothing.
    if (!m_shown || computing()) return;
    const map::MapRequest& request = m_shown->request;
    // A cell the window cannot hold as it stands is not loaded half: the controls would show
    // another set than the cell's, and the map's value would not be theirs.
    for (const auto& [id, value] : {std::pair{request.x.parameter, request.x.values[column]},
                                    std::pair{request.y.parameter, request.y.values[row]}})
        if (const QString problem = m_window.unloadable(id, value); !problem.isEmpty()) {
            // Both values are checked before anything is loaded, so a refused y leaves the x
            // parameter unchanged as well.
            m_status->setText(problem);
            return;
        }
    m_window.loadCell(m_shown->parameterSet(column, row));
    const double value = m_shown->at(column, row);
    // NaN marks a cell without a value and is told in words; other values are given to six
    // significant digits.
    m_status->setText(
        QCoreApplication::translate(kTranslationContext,
                                    "Loaded %1 = %2 and %3 = %4 into the controls; %5 there: %6.")
            .arg(mapParameterCaption(request.x.parameter))
            .arg(request.x.values[column])
            .arg(mapParameterCaption(request.y.parameter))
            .arg(request.y.values[row])
            .arg(mapMetricCaption(request.metric))
            .arg(std::isnan(value) ? QCoreApplication::translate(kTranslationContext, "no value")
                                   : QString::number(value, 'g', 6)));
}

// The range boxes stay open during a run: their texts were read at its start, so typing there
// affects the next run only.
void ParameterMapDialog::setComputing(bool on) {
    m_compute->setEnabled(!on);
    m_cancel->setEnabled(on);
    for (QWidget* control : {static_cast<QWidget*>(m_metric), static_cast<QWidget*>(m_x.key),
                             static_cast<QWidget*>(m_y.key)})
        control->setEnabled(!on);
}

} // namespace velmora
