// The Parameter map window: opened from the Tools menu, it computes the map of the controls'
// parameters in the background, shows the very numbers of the map computation, loads a clicked
// cell's set into the controls, and a cancelled run leaves the window and the map shown as they
// were. Nothing here waits for a time: each run is awaited through its finished signal.

#include "main_window.h"
#include "parameter_map_dialog.h"
#include "started_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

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
    dialog.findChild<QComboBox*>(QStringLiteral("Map%1KeyComboBox").arg(axis))->setCurrentText(key);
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
        dialog->findChild<QComboBox*>("MapMetricComboBox")->setCurrentText("PeakResponse");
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
        QVERIFY(
            dialog->findChild<QLabel*>("MapStatusLabel")->text().contains("DistanceToSoma = 30"));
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
