// The variable-radius experiment run from the window: the run, Stop, the range put in order, a
// field without radius, what rests while the run steps, and how long the default run takes.

#include "main_window.h"
#include "output_image.h"
#include "parameter_set.h"
#include "picture_difference.h"
#include "started_window.h"
#include "string_grid.h"
#include "test_helpers.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

constexpr ParameterId kBegin = ParameterId::BeginBin;
constexpr ParameterId kEnd = ParameterId::EndBin;

} // namespace

class WindowExperimentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedWindow> m_started;
    VelmoraMainForm* m_window = nullptr;

    template <typename T> T* child(const char* name) { return m_window->findChild<T*>(name); }
    QPushButton* runButton() {
        return child<QPushButton>("CircularStimulusOfVariableRadiusExperimentButton");
    }
    QPushButton* stopButton() {
        return child<QPushButton>("StopCircularStimulusOfVariableRadiusExperimentButton");
    }
    QString row(int r, int column) { return m_window->experimentGrid()->cell(column, r); }

    // Runs `during` once from inside the run, between two steps.
    void runWith(std::function<void()> during = {}) {
        if (during) QTimer::singleShot(0, m_window, during);
        runButton()->click();
    }

  private slots:
    void init() {
        m_started = std::make_unique<StartedWindow>();
        m_window = m_started->window.get();
    }
    void cleanup() { m_started.reset(); }

    void defaultRun() {
        QElapsedTimer clock;
        clock.start();
        runWith();
        qInfo("the default experiment took %lld ms in the window", clock.elapsed());
        const ModelState& s = m_window->state();
        QCOMPARE(s.ExperimentRow, 106);
        QCOMPARE(row(1, 0), QStringLiteral("1"));
        QCOMPARE(row(105, 0), QStringLiteral("105"));
        QVERIFY(row(106, 0).isEmpty());
        VELMORA_COMPARE_CLOSE(s.ExperimentValues[0], 30.2287, 1e-5);
        VELMORA_COMPARE_CLOSE(row(31, 1).toDouble(), 248.846, 1e-5);
        VELMORA_COMPARE_CLOSE(row(100, 1).toDouble(), 27.5719, 1e-5);
        QCOMPARE(child<QProgressBar>("ExperimentProgressBar")->value(), 100);
        QCOMPARE(pictureDifference(
                     m_window->outputImage()->image().convertToFormat(QImage::Format_RGB888),
                     m_window->pictures().ExperimentPicture),
                 QString());
        QVERIFY(!stopButton()->isEnabled());
        QVERIFY(runButton()->isEnabled());
        QVERIFY(s.DrawPSTH);
        QCOMPARE(child<QLineEdit>("RadiusOfStimulusEdit")->text(), QStringLiteral("106"));
    }

    void stopEndsTheRunAfterTheCurrentStep() {
        runWith([this] {
            QVERIFY(stopButton()->isEnabled());
            stopButton()->click();
        });
        const ModelState& s = m_window->state();
        QCOMPARE(s.ExperimentRow, 1);
        // Only radius 0 was computed: the table has no row of it, the rows after stay empty,
        // and the progress says where the run stopped.
        QVERIFY(row(1, 1).isEmpty());
        QVERIFY(row(105, 1).isEmpty());
        QProgressBar* progress = child<QProgressBar>("ExperimentProgressBar");
        QCOMPARE(progress->value(), 0);
        QCOMPARE(progress->text(), QStringLiteral("Stopped at radius 1 of 106"));
        QVERIFY(progress->isTextVisible());
        QVERIFY(m_window->findChild<QLabel*>("TuningMetricsNoteLabel")
                    ->text()
                    .contains("stopped at radius 1 of 106"));
        QVERIFY(!s.StopExperimentRequested);
        QVERIFY(!stopButton()->isEnabled());
    }

    void reversedRangeIsSwapped() {
        m_window->control(kBegin).setPosition(20);
        m_window->control(kEnd).setPosition(10);
        runWith();
        const ModelState& s = m_window->state();
        QCOMPARE(s.begin_PSTH_circular_stimulus_of_variable_radius_experiment, 10);
        QCOMPARE(s.end_PSTH_circular_stimulus_of_variable_radius_experiment, 20);
        QCOMPARE(child<QLineEdit>("PSTHbeginLabeledEdit")->text(), QStringLiteral("10"));
        QCOMPARE(child<QLineEdit>("PSTHendLabeledEdit")->text(), QStringLiteral("20"));
        QCOMPARE(s.ExperimentRow, 106);
    }

    // Begin and end typed equal through the edit boxes: no average exists, the run is refused.
    void emptyRangeIsRefused() {
        m_window->state().begin_PSTH_circular_stimulus_of_variable_radius_experiment = 30;
        runWith();
        QCOMPARE(m_started->dialogs->messages.size(), 1);
        QCOMPARE(m_window->state().ExperimentRow, 0);
        QVERIFY(runButton()->isEnabled());
        QVERIFY(!stopButton()->isEnabled());
    }

    void fieldWithoutRadiusComputesNoStep() {
        QLineEdit* speed = child<QLineEdit>("SpeedEdit");
        QLineEdit* period = child<QLineEdit>("PeriodEdit");
        speed->setText("26");
        period->setText("15");
        m_window->runStage(StageId::ReceptiveField);
        QCOMPARE(m_window->state().RadiusOfReceptiveField, 0.0);
        runWith();
        QCOMPARE(m_window->state().ExperimentRow, 0);
        QVERIFY(row(1, 0).isEmpty());
        // A flat line on the zero line, 460 for a flat graph of zeros.
        QCOMPARE(m_window->pictures().ExperimentPicture.pixel(300, 460) & RGB_MASK, 0u);
    }

    // While the run steps, what would change the model under it is refused.
    void inputThatWouldChangeTheModelRests() {
        bool checked = false;
        runWith([&] {
            QVERIFY(!child<QWidget>("ReceptiveFieldTabSheet")->isEnabled());
            QVERIFY(!child<QWidget>("StimulusTabSheet")->isEnabled());
            QVERIFY(!child<QWidget>("PSTHTabSheet")->isEnabled());
            QVERIFY(!child<QWidget>("ResetCircularExperimentButton")->isEnabled());
            QVERIFY(!m_window->menuAction("menuLoadNeuronParameters")->isEnabled());
            QVERIFY(m_window->menuAction("MenuSavePSTHdata")->isEnabled());
            QVERIFY(!runButton()->isEnabled());
            const double offset = m_window->state().StimulusXOffset;
            m_window->OutputImageMouseMove(250, 250, true);
            m_window->OutputImageMouseUp(300, 300);
            QCOMPARE(m_window->state().StimulusXOffset, offset);
            // Looking at another page between two steps keeps the run averaging.
            m_window->pageControl()->setCurrentWidget(child<QWidget>("StimulusTabSheet"));
            checked = true;
        });
        QVERIFY(checked);
        QCOMPARE(m_window->state().ExperimentRow, 106);
        VELMORA_COMPARE_CLOSE(m_window->state().ExperimentValues[105], 27.5719, 1e-5);
        QVERIFY(child<QWidget>("StimulusTabSheet")->isEnabled());
        QVERIFY(m_window->menuAction("menuLoadNeuronParameters")->isEnabled());
        // The field's own radius controls stay disabled as they always are.
        QVERIFY(!child<QWidget>("RadiusOfReceptiveFieldEdit")->isEnabled());
    }

    // A run computes the radii from prefix sums where they give the chain's numbers; with the
    // stimulus page in front every radius goes through the chain, which draws that page's
    // picture. Stopped or not, both leave the same model, pictures, table and progress.
    void everyPageLeavesTheSameRun_data() {
        QTest::addColumn<int>("stopAtPercent");
        QTest::newRow("completed") << -1;
        QTest::newRow("stopped at 20 %") << 20;
    }
    void everyPageLeavesTheSameRun() {
        QFETCH(int, stopAtPercent);
        const auto runOn = [&](const char* page) {
            auto started = std::make_unique<StartedWindow>();
            VelmoraMainForm& window = *started->window;
            window.pageControl()->setCurrentWidget(window.findChild<QWidget*>(page));
            auto* progress = window.findChild<QProgressBar*>("ExperimentProgressBar");
            QObject::connect(progress, &QProgressBar::valueChanged, &window, [&](int percent) {
                if (percent == stopAtPercent)
                    window.StopCircularStimulusOfVariableRadiusExperimentButtonClick();
            });
            window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")
                ->click();
            return started;
        };
        const auto fast = runOn("CircularStimulusOfVariableRadiusExperimentTabSheet");
        const auto chained = runOn("StimulusTabSheet");
        const ModelState& a = fast->window->state();
        const ModelState& b = chained->window->state();
        QCOMPARE(a.ExperimentRow, stopAtPercent < 0 ? 106 : 23);
        QCOMPARE(a.ExperimentRow, b.ExperimentRow);
        // The pages differ, and nothing else.
        ParameterValues stepped = parameterValues(b);
        valueOf(stepped, ParameterId::ActivePage) = a.ActivePage;
        QCOMPARE(parameterValues(a), stepped);
        QVERIFY(a.ExperimentValues == b.ExperimentValues);
        QVERIFY(a.PSTHValues == b.PSTHValues);
        QVERIFY(a.StimulusSignal == b.StimulusSignal);
        QVERIFY(a.SortedStimulusWeight == b.SortedStimulusWeight);
        for (const ModelPicture picture : {ModelPicture::ReceptiveField, ModelPicture::Stimulus,
                                           ModelPicture::PSTH, ModelPicture::Experiment})
            QCOMPARE(pictureDifference(fast->window->pictures().picture(picture),
                                       chained->window->pictures().picture(picture)),
                     QString());
        for (int r = 1; r < 106; ++r)
            QCOMPARE(fast->window->experimentGrid()->cell(1, r),
                     chained->window->experimentGrid()->cell(1, r));
        const auto progressText = [](const StartedWindow& started) {
            return started.window->findChild<QProgressBar*>("ExperimentProgressBar")->text();
        };
        QCOMPARE(progressText(*fast), progressText(*chained));
        QCOMPARE(fast->dialogs->messages, chained->dialogs->messages);
    }

    // Between two steps the window's commands read the model as a chain at the step's radius
    // leaves it, whether the step came from prefix sums or from the chain.
    void commandsBetweenStepsSeeTheStep() {
        const auto copiedAt20 = [](const char* page) {
            StartedWindow started;
            VelmoraMainForm& window = *started.window;
            window.pageControl()->setCurrentWidget(window.findChild<QWidget*>(page));
            auto* progress = window.findChild<QProgressBar*>("ExperimentProgressBar");
            QImage stimulus;
            QString bins;
            QObject::connect(progress, &QProgressBar::valueChanged, &window, [&](int percent) {
                if (percent != 20) return;
                window.MenuCopyStimulusImageClick();
                stimulus = QGuiApplication::clipboard()->image();
                window.MenuCopyPSTHDataClick();
                bins = QGuiApplication::clipboard()->text();
            });
            window.findChild<QPushButton*>("CircularStimulusOfVariableRadiusExperimentButton")
                ->click();
            return std::pair{stimulus, bins};
        };
        const auto [fastStimulus, fastBins] =
            copiedAt20("CircularStimulusOfVariableRadiusExperimentTabSheet");
        const auto [chainedStimulus, chainedBins] = copiedAt20("StimulusTabSheet");
        QVERIFY(!fastStimulus.isNull() && !fastBins.isEmpty());
        QCOMPARE(pictureDifference(fastStimulus, chainedStimulus), QString());
        QCOMPARE(fastBins, chainedBins);
    }

    // Closing the window while a run steps stops the run and closes afterwards.
    void closingDuringARunWaitsForIt() {
        m_window->show();
        runWith([this] { m_window->close(); });
        QVERIFY(m_window->state().ExperimentRow < 106);
        QTRY_VERIFY(!m_window->isVisible());
    }
};

QTEST_MAIN(WindowExperimentTest)
#include "test_window_experiment.moc"
