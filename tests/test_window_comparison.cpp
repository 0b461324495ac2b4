// Comparing runs in the window: the size-tuning metrics beside the experiment table, emptied when
// a run starts and filled when it ends; Keep curve and Clear kept curves; the experiment picture
// saved and copied with its kept curves and the metrics.

#include "experiment_comparison.h"
#include "experiment_curves.h"
#include "main_window.h"
#include "output_image.h"
#include "picture_difference.h"
#include "started_window.h"
#include "test_helpers.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using velmora::testing::countPixels;
using velmora::testing::ScriptedDialogs;
using velmora::testing::StartedWindow;

namespace {

const char* const kMetricLabels[] = {"PreferredRadiusLabel", "PeakResponseLabel",
                                     "SummationRadiusLabel", "LargestRadiusResponseLabel",
                                     "SuppressionIndexLabel"};

QImage rgb(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

using WindowChange = std::function<void(velmora::VelmoraMainForm&)>;
Q_DECLARE_METATYPE(WindowChange)

class WindowComparisonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedWindow> m_started;
    VelmoraMainForm* m_window = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;

    template <typename T> T* child(const char* name) { return m_window->findChild<T*>(name); }
    QPushButton* keepButton() { return child<QPushButton>("KeepExperimentCurveButton"); }
    QPushButton* clearButton() { return child<QPushButton>("ClearKeptCurvesButton"); }
    QStringList metricTexts() {
        QStringList texts;
        for (const char* name : kMetricLabels)
            texts << child<QLabel>(name)->text();
        return texts;
    }
    const QImage& experimentPicture() { return m_window->pictures().ExperimentPicture; }

    // Runs the experiment; `during` runs once between two of its steps.
    void run(std::function<void()> during = {}) {
        if (during) QTimer::singleShot(0, m_window, during);
        child<QPushButton>("CircularStimulusOfVariableRadiusExperimentButton")->click();
    }
    // Moves the soma as a user does: a new value in the edit box, then Enter.
    void setDistanceToSoma(const char* distance) {
        QLineEdit* edit = m_window->control(ParameterId::DistanceToSoma).edit();
        edit->setText(distance);
        QTest::keyClick(edit, Qt::Key_Return);
    }

  private slots:
    void init() {
        m_started = std::make_unique<StartedWindow>();
        m_window = m_started->window.get();
        m_dialogs = m_started->dialogs;
        m_window->pageControl()->setCurrentWidget(
            child<QWidget>("CircularStimulusOfVariableRadiusExperimentTabSheet"));
    }
    void cleanup() { m_started.reset(); }

    void metricsFollowTheRuns() {
        QCOMPARE(metricTexts(), QStringList({"", "", "", "", ""}));
        QVERIFY(!keepButton()->isEnabled());
        run();
        QCOMPARE(metricTexts(), QStringList({"31", "248.85", "26", "27.57", "1.011"}));
        QVERIFY(!child<QLabel>("TuningMetricsNoteLabel")->isVisibleTo(m_window));
        QVERIFY(keepButton()->isEnabled());
        keepButton()->click();
        // While the next run steps the metrics are empty and the curves cannot change.
        QStringList during;
        bool keepDuring = true, clearDuring = true;
        run([&] {
            during = metricTexts();
            keepDuring = keepButton()->isEnabled();
            clearDuring = clearButton()->isEnabled();
        });
        QCOMPARE(during, QStringList({"", "", "", "", ""}));
        QVERIFY(!keepDuring && !clearDuring);
        QCOMPARE(metricTexts(), QStringList({"31", "248.85", "26", "27.57", "1.011"}));
    }

    void runWithoutMetricsSaysWhy() {
        m_window->state().end_PSTH_circular_stimulus_of_variable_radius_experiment = 1;
        run();
        QCOMPARE(metricTexts(), QStringList({"", "", "", "", ""}));
        QLabel* note = child<QLabel>("TuningMetricsNoteLabel");
        QVERIFY(note->isVisibleTo(m_window));
        QVERIFY(note->text().contains("spontaneous activity"));
    }

    // Keep, run with the soma further down, and the kept curve lies behind the new one; clear,
    // and the picture is the plain plot of the last run again, even though the model has moved on.
    void keepThenClear() {
        run();
        keepButton()->click();
        QVERIFY(clearButton()->isEnabled());
        setDistanceToSoma("30");
        run();
        const QRgb first = keptCurveColours()[0];
        QVERIFY(countPixels(rgb(experimentPicture()), first) > 200);
        QVERIFY2(pictureDifference(rgb(m_window->outputImage()->image()), rgb(experimentPicture()))
                     .isEmpty(),
                 "the output image shows the experiment picture");
        setDistanceToSoma("12");
        clearButton()->click();
        QVERIFY(!clearButton()->isEnabled());
        // The model moved on: the plain plot of the last run, its curve paler, until the soma is
        // back where the run had it.
        const QImage plain(QStringLiteral(VELMORA_TEST_DATA "/experiment/distance-to-soma-30.png"));
        QVERIFY(!pictureDifference(rgb(experimentPicture()), rgb(plain)).isEmpty());
        QVERIFY(countPixels(rgb(experimentPicture()), qRgb(128, 128, 128)) > 400);
        setDistanceToSoma("30");
        QCOMPARE(pictureDifference(rgb(experimentPicture()), rgb(plain)), QString());
        QCOMPARE(pictureDifference(rgb(m_window->outputImage()->image()), rgb(plain)), QString());
    }

    // One run is kept once; the next run can be kept again.
    void keepsARunOnce() {
        run();
        keepButton()->click();
        QVERIFY(!keepButton()->isEnabled());
        keepButton()->click();
        QCOMPARE(m_window->experimentComparison()->keptRuns().size(), std::size_t(1));
        run();
        QVERIFY(keepButton()->isEnabled());
    }

    // Results of other parameters than the model's say so until the next run: a note naming the
    // run's values, a paler curve, grayed metrics; a change back, or a new run, clears it.
    void outdatedResultsAreMarked_data() {
        QTest::addColumn<WindowChange>("change");
        QTest::addColumn<QString>("note");
        QTest::newRow("soma moved") << WindowChange([this](auto&) { setDistanceToSoma("50"); })
                                    << "Computed for Distance to soma 18 — run again";
        QTest::newRow("grating chosen") << WindowChange([](VelmoraMainForm& window) {
            window.findChild<QRadioButton*>("GratingStimulusRadioButton")->click();
        }) << "Computed for Circular stimulus — run again";
        QTest::newRow("lesson loaded") << WindowChange([this](VelmoraMainForm& window) {
            const QString lesson = m_started->home.filePath("lesson.txt");
            QVERIFY(velmora::testing::writeFile(lesson, "[ReceptiveField]\nDistanceToSoma=24\n"));
            m_dialogs->answers.push_back({lesson, 1});
            window.menuAction("menuLoadNeuronParameters")->trigger();
        }) << "Computed for Distance to soma 18 — run again";
        QTest::newRow("range's end moved") << WindowChange([](VelmoraMainForm& window) {
            window.control(ParameterId::EndBin).setPosition(20);
        }) << "Computed for End bin 30 — run again";
    }
    void outdatedResultsAreMarked() {
        QFETCH(WindowChange, change);
        QFETCH(QString, note);
        QLabel* status = child<QLabel>("ExperimentStatusLabel");
        const QRgb gray = qRgb(128, 128, 128);
        run();
        QVERIFY(!status->isVisibleTo(m_window));
        change(*m_window);
        QVERIFY(status->isVisibleTo(status->parentWidget())); // a lesson may show another page
        QCOMPARE(status->text(), note);
        QVERIFY(countPixels(rgb(experimentPicture()), gray) > 400);
        QVERIFY(!child<QLabel>("PeakResponseLabel")->isEnabled());
        QCOMPARE(metricTexts(), QStringList({"31", "248.85", "26", "27.57", "1.011"}));
        run();
        QVERIFY(!status->isVisibleTo(status->parentWidget()));
        QVERIFY(child<QLabel>("PeakResponseLabel")->isEnabled());
        QCOMPARE(countPixels(rgb(experimentPicture()), gray), 0);
    }

    // Nothing to copy before the first run: the command is off like Save.
    void copyBeforeAnyRunIsOff() {
        QVERIFY(!m_window->menuAction("MenuCopyExperimentImage")->isEnabled());
        run();
        QVERIFY(m_window->menuAction("MenuCopyExperimentImage")->isEnabled());
    }

    void atMostSixKeptCurves() {
        for (int k = 0; k < kMaxKeptCurves; ++k) {
            run(); // a run is kept once
            QVERIFY(keepButton()->isEnabled());
            keepButton()->click();
        }
        run();
        QVERIFY(!keepButton()->isEnabled());
        for (const QRgb colour : keptCurveColours().first(kMaxKeptCurves - 1))
            QVERIFY(countPixels(rgb(experimentPicture()), colour) > 0); // legend lines
    }

    void copiedAndSavedAsShown() {
        run();
        keepButton()->click();
        setDistanceToSoma("30");
        run();
        m_window->menuAction("MenuCopyExperimentImage")->trigger();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied && copied->hasImage());
        QCOMPARE(pictureDifference(rgb(qvariant_cast<QImage>(copied->imageData())),
                                   rgb(experimentPicture())),
                 QString());
        const QString text = copied->text();
        QVERIFY2(text.startsWith("PreferredRadius: "), qPrintable(text));
        QVERIFY2(text.contains("SuppressionIndex: "), qPrintable(text));
        QVERIFY2(text.contains("Kept curve 1 (#e69f00): Distance to soma 18\n"), qPrintable(text));

        QTemporaryDir folder;
        m_dialogs->answers.push_back({folder.filePath("compare"), 1});
        m_window->menuAction("MenuSaveExperimentImage")->trigger();
        const QImage saved(folder.filePath("compare.png"));
        QCOMPARE(pictureDifference(rgb(saved), rgb(experimentPicture())), QString());
        QVERIFY(saved.text("Velmora").contains("DistanceToSoma=30"));
        QVERIFY(saved.text("Velmora").contains("Kept curve 1"));
        QVERIFY(saved.text("Velmora").contains(text.section('\n', 0, 0)));
    }
};

QTEST_MAIN(WindowComparisonTest)
#include "test_window_comparison.moc"
