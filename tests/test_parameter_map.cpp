// Parameter maps: the axes and metric as typed, each cell against the sweep's row of the same
// grid to the last bit, the threads, and a cancelled run.

#include "parameter_map.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "simulation.h"
#include "sweep_run.h"

#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>

using namespace velmora;
using namespace velmora::map;

namespace {

// How velmora-cli names the inputs of a map.
constexpr service::InputNames kCommandLineNames{{}, {}, {}, "--x", "--y", "--x and --y"};

MapRequest requestOf(const char* x, const char* y, const char* metric) {
    MapRequest request;
    request.base = parameterValues(ModelState());
    request.x = parseMapAxis(service::Input::MapX, x);
    request.y = parseMapAxis(service::Input::MapY, y);
    request.metric = parseMapMetric(metric);
    return request;
}

MapControl withJobs(int jobs) {
    MapControl control;
    control.jobs = jobs;
    return control;
}

// Equal to the last bit, a missing value (NaN) equal to a missing value.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class TestParameterMap : public QObject {
    Q_OBJECT

  private slots:
    // Every cell is the sweep's row of the same set: the metric of its curve, or no value where
    // the sweep has none (Parameter1 = 0 is refused by the model).
    void cellsEqualTheSweep_data() {
        QTest::addColumn<QString>("metric");
        for (const std::string_view name : metricNames())
            if (name != "AverageResponse")
                QTest::newRow(std::string(name).c_str())
                    << QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    void cellsEqualTheSweep() {
        QFETCH(QString, metric);
        const MapRequest request =
            requestOf("DistanceToSoma=0:40:20", "Parameter1=0,5,11", metric.toUtf8().constData());
        const ParameterMap map = computeMap(request, withJobs(2));
        QVERIFY(!map.cancelled);
        QCOMPARE(map.columns(), std::size_t(3));
        QCOMPARE(map.rows(), std::size_t(3));
        const sweep::SweepGrid grid = mapGrid(request);
        const auto rows = sweep::runSweep(request.base, grid, 1);
        const auto index = static_cast<std::size_t>(request.metric);
        for (std::size_t column = 0; column < map.columns(); ++column) {
            for (std::size_t row = 0; row < map.rows(); ++row) {
                const ParameterSetResult& result = rows[column * map.rows() + row];
                const double expected = result.metrics
                                            ? namedTuningMetrics(*result.metrics)[index].value
                                            : std::nan("");
                QVERIFY2(sameBits(map.at(column, row), expected),
                         qPrintable(QString("cell %1, %2").arg(column).arg(row)));
                QCOMPARE(map.messages[row * map.columns() + column], result.message);
                QCOMPARE(map.parameterSet(column, row),
                         grid.parameterSet(request.base, column * map.rows() + row));
            }
        }
        QVERIFY(std::isnan(map.at(0, 0)) && !map.messages[0].empty()); // Parameter1 = 0
    }

    // The average response is the mean of the set's own PSTH over its averaged bins, in either
    // order of the range; a map of the stimulus position is the receptive field's footprint.
    void averageResponseIsTheMeanOfThePsth_data() {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::newRow("the default range") << 0 << 30;
        QTest::newRow("a reversed range") << 40 << 10;
    }
    void averageResponseIsTheMeanOfThePsth() {
        QFETCH(int, begin);
        QFETCH(int, end);
        MapRequest request =
            requestOf("StimulusXOffset=-60:60:60", "StimulusYOffset=0,30", "averageresponse");
        valueOf(request.base, ParameterId::BeginBin) = begin;
        valueOf(request.base, ParameterId::EndBin) = end;
        const ParameterMap map = computeMap(request, withJobs(3));
        for (std::size_t column = 0; column < map.columns(); ++column) {
            for (std::size_t row = 0; row < map.rows(); ++row) {
                Simulation simulation;
                const PsthResult psth = simulation.psth(map.parameterSet(column, row));
                double sum = 0;
                for (int bin = std::min(begin, end); bin < std::max(begin, end); ++bin)
                    sum += psth.bins[std::size_t(bin)];
                QVERIFY(sameBits(map.at(column, row), sum / std::abs(end - begin)));
            }
        }
        // A stimulus over the centre answers more than one far out on the surround.
        QVERIFY(map.at(1, 0) > map.at(0, 0));
    }

    // A map does not depend on how many threads computed it, and progress ends at every cell.
    void valuesDoNotDependOnThreads() {
        const MapRequest request =
            requestOf("DistanceToSoma=0:30:10", "ExponentialDecay=2,4", "SuppressionIndex");
        const ParameterMap one = computeMap(request, withJobs(1));
        for (const int jobs : {2, 5}) {
            std::size_t lastDone = 0;
            MapControl control = withJobs(jobs);
            control.progress = [&](std::size_t done, std::size_t total) {
                QVERIFY(done >= lastDone && total == 8);
                lastDone = done;
            };
            const ParameterMap many = computeMap(request, control);
            QCOMPARE(lastDone, std::size_t(8));
            for (std::size_t cell = 0; cell < one.values.size(); ++cell)
                QVERIFY(sameBits(many.values[cell], one.values[cell]));
        }
    }

    // A cancelled run says so and hands back no values at all, whenever the request comes.
    void cancelLeavesNoValues_data() {
        QTest::addColumn<int>("askedBeforeCancel");
        QTest::newRow("at once") << 1;
        QTest::newRow("after some progress") << 2;
    }
    void cancelLeavesNoValues() {
        QFETCH(int, askedBeforeCancel);
        const MapRequest request =
            requestOf("DistanceToSoma=0:390:1", "Parameter1=1:40:1", "PeakResponse");
        std::atomic<int> asked = 0;
        MapControl control = withJobs(2);
        control.cancelRequested = [&] { return ++asked >= askedBeforeCancel; };
        const ParameterMap map = computeMap(request, control);
        QVERIFY(map.cancelled);
        QVERIFY(map.values.empty() && map.messages.empty());
    }

    // Bad axes and metrics are refused with one line, with a did-you-mean; named by the command
    // line's options, they read as velmora-cli says them.
    void badInputIsRefused_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("message");
        QTest::newRow("misspelt key")
            << "DistanceToSomma=0:10:1"
            << "Parameter1=1:2:1"
            << "SuppressionIndex"
            << "unknown key \"DistanceToSomma\" in --x (did you mean DistanceToSoma?)";
        QTest::newRow("unknown key") << "DistanceToSoma=0:10:1"
                                     << "Nothing=1:2:1"
                                     << "SuppressionIndex"
                                     << "unknown key \"Nothing\" in --y";
        QTest::newRow("step not above 0") << "DistanceToSoma=0:10:0"
                                          << "Parameter1=1:2:1"
                                          << "SuppressionIndex"
                                          << "--x DistanceToSoma: the step \"0\" must be above 0";
        QTest::newRow("range ending below its start")
            << "DistanceToSoma=0:10:1"
            << "Parameter1=3:2:1"
            << "SuppressionIndex"
            << "--y Parameter1: the range ends at \"2\", below its start \"3\"";
        QTest::newRow("no key") << "0:10:1"
                                << "Parameter1=1:2:1"
                                << "SuppressionIndex"
                                << "--x takes KEY=FROM:TO:STEP or KEY=V1,V2,..., not \"0:10:1\"";
        QTest::newRow("the same key twice")
            << "Parameter1=0:10:1"
            << "parameter1=1:2:1"
            << "SuppressionIndex"
            << "--x and --y both vary Parameter1; a map needs two parameters";
        QTest::newRow("too many cells") << "DistanceToSoma=0:1000:1"
                                        << "Parameter1=0:1000:1"
                                        << "SuppressionIndex"
                                        << "the map would have 1001 x 1001 cells, more than 250000";
        QTest::newRow("misspelt metric")
            << "DistanceToSoma=0:10:1"
            << "Parameter1=1:2:1"
            << "SupressionIndex"
            << "unknown metric \"SupressionIndex\" (did you mean SuppressionIndex?) "
               "(PreferredRadius, PeakResponse, SummationRadius, LargestRadiusResponse, "
               "SuppressionIndex, AverageResponse)";
    }
    void badInputIsRefused() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, metric);
        QFETCH(QString, message);
        try {
            const MapRequest request = requestOf(x.toUtf8().constData(), y.toUtf8().constData(),
                                                 metric.toUtf8().constData());
            checkMapRequest(request);
            QFAIL("accepted");
        } catch (const MapError& error) {
            // The service names no option; velmora-cli puts its own in where the input goes.
            QVERIFY2(!QString::fromUtf8(error.what()).contains("--"), error.what());
            QCOMPARE(QString::fromStdString(error.namedIn(kCommandLineNames)), message);
        }
    }
};

QTEST_MAIN(TestParameterMap)
#include "test_parameter_map.moc"
