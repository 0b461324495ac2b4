// The Parameter map window: opened from the Tools menu, it computes the map of the controls'
// parameters in the background, shows the very numbers of the map computation, loads a clicked
// cell's set into the controls (a cell the window cannot hold is not loaded, and says so), names
// everything by its caption in the window's language, and a cancelled run leaves the window and
// the map shown as they were. Nothing here waits for a time: each run is awaited through its
// finished signal.

#include "main_window.h"
#include "parameter_map_dialog.h"
#include "started_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <cstring>

using namespace velmora;
using velmora::testing::StartedWindow;

namespace {

// No test run should come near this; it only keeps a broken build from hanging CI for ever.
constexpr int kGenerousWaitMs = 10 * 60 * 1000;

ParameterMapDialog* openMap(VelmoraMainForm& window) {
    window.menuAction("MenuParameterMap")->trigger();
    return window.parameterMapDialog();
}

void setAxis(ParameterMapDialog& dialog, const char* axis, const char* key, const char* from,
             const char* to, const char* step) {
    const auto edit = [&](const char* part) {
        return dialog.findChild<QLineEdit*>(QStringLiteral("Map%1%2Edit").arg(axis, part));
    };
    auto* keys = dialog.findChild<QComboBox*>(QStringLiteral("Map%1KeyComboBox").arg(axis));
    keys->setCurrentIndex(keys->findData(QString::fromLatin1(key)));
    edit("From")->setText(from);
    edit("To")->setText(to);
    edit("Step")->setText(step);
}

// Clicks Compute and waits for the run to end.
bool computeAndWait(ParameterMapDialog& dialog) {
    QSignalSpy finished(&dialog, &ParameterMapDialog::mapFinished);
    QTest::mouseClick(dialog.findChild<QPushButton*>("MapComputeButton"), Qt::LeftButton);
    return finished.count() > 0 || finished.wait(kGenerousWaitMs);
}

// The centre of a cell of the map shown, as a click hits it.
QPoint cellCentre(const ParameterMapDialog& dialog, int column, int row) {
    const QRect area = heatMapCellArea();
    const auto columns = int(dialog.shownMap()->columns());
    const auto rows = int(dialog.shownMap()->rows());
    return {area.left() + area.width() * (2 * column + 1) / (2 * columns),
            area.bottom() - area.height() * (2 * row + 1) / (2 * rows)};
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

} // namespace

class TestWindowMap : public QObject {
    Q_OBJECT

  private slots:
    void mapOfTheControlsAndAClickedCell() {
        StartedWindow started;
        VelmoraMainForm& window = *started.window;
        window.state().SpontaneousActivity = 12;
        window.ApplyParameters();
        ParameterMapDialog* dialog = openMap(window);
        QVERIFY(dialog && dialog->isVisible());
        setAxis(*dialog, "X", "DistanceToSoma", "10", "30", "10");
        setAxis(*dialog, "Y", "Parameter1", "9", "11", "2");
        auto* metric = dialog->findChild<QComboBox*>("MapMetricComboBox");
        metric->setCurrentIndex(metric->findData("PeakResponse"));
        QVERIFY(computeAndWait(*dialog));
        QVERIFY(dialog->shownMap());

        // The numbers of the shared computation for the controls' parameters, to the last bit.
        map::MapRequest request;
        request.base = parameterValues(window.state());
        request.x = map::parseMapAxis(service::Input::MapX, "DistanceToSoma=10:30:10");
        request.y = map::parseMapAxis(service::Input::MapY, "Parameter1=9,11");
        request.metric = map::MapMetric::PeakResponse;
        const map::ParameterMap expected = map::computeMap(request);
        QVERIFY(sameBits(dialog->shownMap()->values, expected.values));
        QCOMPARE(valueOf(dialog->shownMap()->request.base, ParameterId::SpontaneousActivity), 12.0);

        // A click on the cell of DistanceToSoma 30 and Parameter1 11 loads that set.
        auto* view = dialog->findChild<HeatMapView*>("ParameterMapView");
        const QRect area = heatMapCellArea();
        const QPoint centre(area.left() + area.width() * 5 / 6, area.top() + area.height() / 4);
        QTest::mouseClick(view, Qt::LeftButton, {}, centre);
        QCOMPARE(window.state().DistanceToSoma, 30.0);
        QCOMPARE(window.state().Parameter1, 11.0);
        QCOMPARE(window.state().SpontaneousActivity, 12.0);
        QCOMPARE(window.control(ParameterId::DistanceToSoma).edit()->text(), QStringLiteral("30"));
        QCOMPARE(window.control(ParameterId::Parameter1).edit()->text(), QStringLiteral("11"));
        QVERIFY(dialog->findChild<QLabel*>("MapStatusLabel")
                    ->text()
                    .contains("Distance to soma = 30 and Parameter #1 = 11"));
    }

    // A cancelled run shows nothing of itself: the map shown before (or none) stays, and the
    // window's parameters are untouched.
    void cancelLeavesEverythingAsItWas_data() {
        QTest::addColumn<bool>("mapBefore");
        QTest::newRow("no map before") << false;
        QTest::newRow("a map shown before") << true;
    }
    void cancelLeavesEverythingAsItWas() {
        QFETCH(bool, mapBefore);
        StartedWindow started;
        VelmoraMainForm& window = *started.window;
        ParameterMapDialog* dialog = openMap(window);
        std::vector<double> before;
        if (mapBefore) {
            setAxis(*dialog, "X", "DistanceToSoma", "10", "20", "10");
            setAxis(*dialog, "Y", "Parameter1", "9", "11", "2");
            QVERIFY(computeAndWait(*dialog));
            before = dialog->shownMap()->values;
        }
        const ParameterValues parameters = parameterValues(window.state());
        setAxis(*dialog, "X", "DistanceToSoma", "0", "390", "1");
        setAxis(*dialog, "Y", "Parameter1", "1", "40", "1");
        QSignalSpy finished(dialog, &ParameterMapDialog::mapFinished);
        QTest::mouseClick(dialog->findChild<QPushButton*>("MapComputeButton"), Qt::LeftButton);
        QVERIFY(dialog->computing());
        QTest::mouseClick(dialog->findChild<QPushButton*>("MapCancelButton"), Qt::LeftButton);
        QVERIFY(finished.count() > 0 || finished.wait(kGenerousWaitMs));
        QVERIFY(!dialog->computing());
        QCOMPARE(bool(dialog->shownMap()), mapBefore);
        if (mapBefore) QVERIFY(sameBits(dialog->shownMap()->values, before));
        QVERIFY(parameterValues(window.state()) == parameters);
        QVERIFY(dialog->findChild<QLabel*>("MapStatusLabel")->text().startsWith("Cancelled"));
    }

    // Closing the window while a map is computed stops the workers and waits for them.
    void closingWhileComputingEndsTheRun() {
        auto started = std::make_unique<StartedWindow>();
        ParameterMapDialog* dialog = openMap(*started->window);
        setAxis(*dialog, "X", "DistanceToSoma", "0", "390", "1");
        setAxis(*dialog, "Y", "Parameter1", "1", "40", "1");
        QTest::mouseClick(dialog->findChild<QPushButton*>("MapComputeButton"), Qt::LeftButton);
        QVERIFY(dialog->computing());
        started.reset();
    }

    // An axis starts out over all that the window holds of its parameter, in about twenty steps.
    void anAxisStartsOverWhatTheWindowHolds_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("step");
        QTest::newRow("the default: distance to soma") << "DistanceToSoma"
                                                       << "0"
                                                       << "50"
                                                       << "2.5";
        QTest::newRow("time scale") << "TimeScale"
                                    << "0.001"
                                    << "1"
                                    << "0.05";
        QTest::newRow("rotation") << "StimulusRotationAngle"
                                  << "0"
                                  << "180"
                                  << "10";
        QTest::newRow("stimulus type, whole numbers") << "StimulusType"
                                                      << "1"
                                                      << "2"
                                                      << "1";
    }
    void anAxisStartsOverWhatTheWindowHolds() {
        QFETCH(QString, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, step);
        StartedWindow started;
        ParameterMapDialog* dialog = openMap(*started.window);
        auto* keys = dialog->findChild<QComboBox*>("MapXKeyComboBox");
        keys->setCurrentIndex(keys->findData(key));
        QCOMPARE(keys->currentData().toString(), key);
        QCOMPARE(dialog->findChild<QLineEdit*>("MapXFromEdit")->text(), from);
        QCOMPARE(dialog->findChild<QLineEdit*>("MapXToEdit")->text(), to);
        QCOMPARE(dialog->findChild<QLineEdit*>("MapXStepEdit")->text(), step);
    }

    // A cell with a value the window cannot hold as it stands is not loaded, and the map says
    // why; the window keeps its values.
    void aCellTheWindowCannotHoldIsNotLoaded_data() {
        QTest::addColumn<int>("column"); // of DistanceToSoma 40, 50, 60
        QTest::addColumn<int>("row");    // of Parameter1 0, 8
        QTest::addColumn<QString>("said");
        QTest::newRow("beyond the control")
            << 2 << 1
            << "The cell was not loaded: Distance to soma = 60 lies beyond what its control "
               "holds, from 0 to 50.";
        QTest::newRow("refused by the model")
            << 1 << 0 << "The cell was not loaded: the model cannot compute with Parameter #1 = 0.";
        QTest::newRow("held: loaded")
            << 1 << 1 << "Loaded Distance to soma = 50 and Parameter #1 = 8";
    }
    void aCellTheWindowCannotHoldIsNotLoaded() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, said);
        StartedWindow started;
        VelmoraMainForm& window = *started.window;
        ParameterMapDialog* dialog = openMap(window);
        setAxis(*dialog, "X", "DistanceToSoma", "40", "60", "10");
        setAxis(*dialog, "Y", "Parameter1", "0", "8", "8");
        QVERIFY(computeAndWait(*dialog));
        const ParameterValues before = parameterValues(window.state());
        QTest::mouseClick(dialog->findChild<HeatMapView*>("ParameterMapView"), Qt::LeftButton, {},
                          cellCentre(*dialog, column, row));
        const QString status = dialog->findChild<QLabel*>("MapStatusLabel")->text();
        QVERIFY2(status.startsWith(said), qPrintable(status));
        const bool loaded = said.startsWith("Loaded");
        QCOMPARE(parameterValues(window.state()) == before, !loaded);
        if (loaded) {
            QCOMPARE(window.state().DistanceToSoma, 50.0);
            QCOMPARE(window.state().Parameter1, 8.0);
        }
        QVERIFY(started.dialogs->messages.isEmpty());
    }

    // The dialog names the parameters and the values by their captions in the window's language,
    // in its lists and on the map's axes; the keys stay inside.
    void theMapSpeaksTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("suppression");
        QTest::newRow("English") << "en"
                                 << "Distance to soma"
                                 << "Suppression index";
        QTest::newRow("German") << "de"
                                << "Abstand zum Soma"
                                << "Suppressionsindex";
        QTest::newRow("Spanish") << "es"
                                 << "Distancia al soma"
                                 << "Índice de supresión";
    }
    void theMapSpeaksTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, distance);
        QFETCH(QString, suppression);
        QTranslator translator;
        if (language != QLatin1String("en")) {
            QVERIFY(translator.load(QLocale(language), "velmora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&translator);
        }
        StartedWindow started;
        ParameterMapDialog* dialog = openMap(*started.window);
        QStringList keys;
        for (const ParameterInfo& info : parameterTable())
            keys << QString::fromUtf8(info.key.data(), qsizetype(info.key.size()));
        for (const std::string_view name : map::metricNames())
            keys << QString::fromUtf8(name.data(), qsizetype(name.size()));
        for (const char* list : {"MapXKeyComboBox", "MapYKeyComboBox", "MapMetricComboBox"}) {
            const auto* box = dialog->findChild<QComboBox*>(list);
            QVERIFY(box->count() > 0);
            for (int i = 0; i < box->count(); ++i)
                QVERIFY2(!keys.contains(box->itemText(i)), qPrintable(box->itemText(i)));
        }
        QCOMPARE(dialog->findChild<QComboBox*>("MapXKeyComboBox")->currentText(), distance);
        QCOMPARE(dialog->findChild<QComboBox*>("MapMetricComboBox")->currentText(), suppression);
        setAxis(*dialog, "X", "DistanceToSoma", "10", "20", "10");
        setAxis(*dialog, "Y", "Parameter1", "9", "11", "2");
        QVERIFY(computeAndWait(*dialog));
        QCoreApplication::removeTranslator(&translator);
        const HeatMap& shown = dialog->findChild<HeatMapView*>("ParameterMapView")->map();
        QCOMPARE(shown.xTitle, distance);
        QCOMPARE(shown.valueTitle, suppression);
    }

    // A bad range is said in the window, and nothing runs.
    void badRangeIsSaid() {
        StartedWindow started;
        ParameterMapDialog* dialog = openMap(*started.window);
        setAxis(*dialog, "X", "DistanceToSoma", "10", "0", "1");
        QTest::mouseClick(dialog->findChild<QPushButton*>("MapComputeButton"), Qt::LeftButton);
        QVERIFY(!dialog->computing());
        QCOMPARE(
            dialog->findChild<QLabel*>("MapStatusLabel")->text(),
            QStringLiteral("x DistanceToSoma: the range ends at \"0\", below its start \"10\""));
    }
};

VELMORA_APPLICATION_TEST_MAIN(TestWindowMap)
#include "test_window_map.moc"
