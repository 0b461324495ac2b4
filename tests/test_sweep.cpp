// Sweeps: the --vary grammar, the grid and its order, the thread pool's results against one
// model per set, and the CSV table. The pool test is the one the thread sanitizer preset runs.

#include "parameter_set.h"
#include "parameter_table.h"
#include "sweep_grid.h"
#include "sweep_run.h"
#include "sweep_table.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace velmora;
using namespace velmora::sweep;

namespace {

// The key has to be one that findParameter knows, because its result is dereferenced without a
// check. Call this for keys the test itself spells out, not for text that may be refused.
ParameterId idOf(std::string_view key) {
    return findParameter(key)->id;
}

// Copies the axis's values into the list type of the test column, so that QCOMPARE can set the two
// side by side.
QList<double> valuesOf(const SweepAxis& axis) {
    return QList<double>(axis.values.begin(), axis.values.end());
}

// Two results match when message, refusal and presence of metrics agree and each metric has the
// same value. There is no tolerance, and a NaN metric would count as a difference because NaN
// differs from itself.
bool sameResult(const ParameterSetResult& a, const ParameterSetResult& b) {
    if (a.message != b.message || a.refused != b.refused || bool(a.metrics) != bool(b.metrics))
        return false;
    // The check above made sure both have metrics or both lack them, so past this line both can be
    // dereferenced.
    if (!a.metrics) return true;
    const auto x = namedTuningMetrics(*a.metrics);
    const auto y = namedTuningMetrics(*b.metrics);
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].value != y[i].value) return false; // to the last bit
    return true;
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows from the slot of the same name with
// _data added. The two names of a pair must therefore change together.
class TestSweep : public QObject {
    Q_OBJECT

  private slots:
    void axis_data() {
        QTest::addColumn<QString>("varyText");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("range") << "DistanceToSoma=10:30:10"
                               << "DistanceToSoma" << QList<double>{10, 20, 30};
        // The values after 0 are 0.3, 0.6 and 0.9. The next would be 1.2, past the end, so the end
        // itself does not appear.
        QTest::newRow("range stopping short of its end")
            << "DistanceToSoma=0:1:0.3"
            << "DistanceToSoma" << QList<double>{0, 0.3, 0.6, 0.9};
        // Adding 0.1 to itself in binary gives 0.30000000000000004 at the third value, while the
        // row expects the double nearest to 0.3.
        QTest::newRow("decimal steps give the decimal values")
            << "TimeScale=0.1:0.3:0.1"
            << "TimeScale" << QList<double>{0.1, 0.2, 0.3};
        // An end equal to the start is a valid range of one value. Only an end below the start is
        // refused, as refusedAxis_data shows.
        QTest::newRow("one-value range") << "DistanceToSoma=5:5:1"
                                         << "DistanceToSoma" << QList<double>{5};
        QTest::newRow("negative values") << "StimulusXOffset=-20:20:20"
                                         << "StimulusXOffset" << QList<double>{-20, 0, 20};
        // A list is neither sorted nor turned into a range, so the sweep visits the values as they
        // were typed.
        QTest::newRow("list in its own order") << "RadiusOfStimulus=3,1,2"
                                               << "RadiusOfStimulus" << QList<double>{3, 1, 2};
        QTest::newRow("exponents") << "ExponentialDecay=1e-2,5E-2"
                                   << "ExponentialDecay" << QList<double>{0.01, 0.05};
        // The lookup ignores case, and the axis carries the parameter's own spelling instead of
        // the typed one.
        QTest::newRow("key in another case") << "distancetosoma=7"
                                             << "DistanceToSoma" << QList<double>{7};
        QTest::newRow("integer range") << "StimulusType=1:2:1"
                                       << "StimulusType" << QList<double>{1, 2};
        QTest::newRow("integer list") << "InvertedStimulus=1,0"
                                      << "InvertedStimulus" << QList<double>{1, 0};
        // The end is reached within rounding, never passed, each value computed from its index.
        QTest::newRow("end just below a step")
            << "DistanceToSoma=0:0.99999999999:0.1"
            << "DistanceToSoma" << QList<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
        // In binary 0.3 / 0.1 comes out just below 3, so rounding the number of steps down would
        // lose the last value. The row above limits the tolerance from the other side: an end
        // 1e-11 short of 1 must not let 1 in.
        QTest::newRow("end reached in binary only within rounding")
            << "DistanceToSoma=0:0.3:0.1"
            << "DistanceToSoma" << QList<double>{0, 0.1, 0.2, 0.3};
        // Ten steps of 0.06 lead from 0.7 to 1.3, eleven values in all. Adding the step again and
        // again would let its rounding error grow along the way.
        QTest::newRow("many steps of an inexact step")
            << "DistanceToSoma=0.7:1.3:0.06"
            << "DistanceToSoma"
            << QList<double>{0.7, 0.76, 0.82, 0.88, 0.94, 1, 1.06, 1.12, 1.18, 1.24, 1.3};
        // Doubles near 1e15 are 0.125 apart, so a step of 1 still gives distinct, exact values. At
        // 1e16 they are 2 apart, and the same step is refused in refusedAxis_data.
        QTest::newRow("large values one apart")
            << "DistanceToSoma=1e15:1000000000000003:1"
            << "DistanceToSoma" << QList<double>{1e15, 1e15 + 1, 1e15 + 2, 1e15 + 3};
        // 0 is the lowest value accepted here, since a negative one would be computed as 0 and is
        // refused.
        QTest::newRow("values the model takes as they are")
            << "SpontaneousActivity=0,5"
            << "SpontaneousActivity" << QList<double>{0, 5};
    }
    void axis() {
        QFETCH(QString, varyText);
        QFETCH(QString, key);
        QFETCH(QList<double>, values);
        const SweepAxis axis = parseAxis(varyText.toStdString());
        QCOMPARE(QString::fromStdString(axis.key), key);
        QVERIFY(axis.parameter == idOf(key.toStdString()));
        QCOMPARE(valuesOf(axis), values); // exact: 0.3, not 0.30000000000000004
    }

    // The message column holds only a part of the expected text, so wording around it may change
    // without breaking a row.
    void refusedAxis_data() {
        QTest::addColumn<QString>("varyText");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero step") << "DistanceToSoma=1:5:0"
                                   << "must be above 0";
        QTest::newRow("negative step") << "DistanceToSoma=5:1:-1"
                                       << "must be above 0";
        QTest::newRow("end before start") << "DistanceToSoma=5:1:1"
                                          << "below its start";
        QTest::newRow("unknown key") << "Speed=1,2"
                                     << "unknown key \"Speed\"";
        QTest::newRow("no =") << "DistanceToSoma"
                              << "KEY=FROM:TO:STEP";
        QTest::newRow("no key") << "=1,2"
                                << "KEY=FROM:TO:STEP";
        QTest::newRow("two parts") << "DistanceToSoma=1:5"
                                   << "FROM:TO:STEP";
        QTest::newRow("four parts") << "DistanceToSoma=1:5:1:1"
                                    << "FROM:TO:STEP";
        QTest::newRow("not a number") << "DistanceToSoma=1,x"
                                      << "\"x\" is not a number";
        // The colons make this a range, so the comma stays inside the first part and is reported
        // with it. Without colons the same text would be split as a list.
        QTest::newRow("comma as decimal separator") << "TimeScale=0,3:1:1"
                                                    << "\"0,3\" is not a number";
        QTest::newRow("empty list entry") << "DistanceToSoma=1,,2"
                                          << "\"\" is not a number";
        QTest::newRow("not finite") << "DistanceToSoma=inf"
                                    << "not a number";
        QTest::newRow("fraction for an integer key") << "StimulusType=1.5"
                                                     << "not an integer";
        // Both ends are whole numbers, but the step would lead to 1.5.
        QTest::newRow("fractional integer step") << "StimulusType=1:2:0.5"
                                                 << "not an integer";
        // This range has 2,000,001 values, and the limit applies to a single axis as well as to
        // the whole grid.
        QTest::newRow("too many values") << "DistanceToSoma=0:2000000:1"
                                         << "1,000,000";
        // The count would be about 1e300, more than an integer type can hold, so it has to be
        // compared with the limit before any conversion to an integer.
        QTest::newRow("a step too fine to count") << "DistanceToSoma=0:1:1e-300"
                                                  << "1,000,000";
        // Every row would be labelled with a value other than the one computed.
        QTest::newRow("a step below the numbers' resolution")
            << "DistanceToSoma=1e16:10000000000000004:1"
            << "the step \"1\" is too small to change the value 1e+16";
        // The first entry is valid, so this row fails only if the later entries of a list are
        // checked too.
        QTest::newRow("stimulus type 0") << "StimulusType=1,0"
                                         << "0 is outside what the model takes; it would compute "
                                            "with 1";
        QTest::newRow("stimulus type 3") << "StimulusType=3"
                                         << "3 is outside what the model takes";
        QTest::newRow("stimulus type -1") << "StimulusType=-1"
                                          << "-1 is outside what the model takes";
        QTest::newRow("stimulus type 99") << "StimulusType=99"
                                          << "99 is outside what the model takes";
        QTest::newRow("time scale 0") << "TimeScale=0,0.3"
                                      << "0 is outside what the model takes";
        // The range would give -1, 0 and 1, and the message names the first value that is out of
        // range.
        QTest::newRow("time scale -1 in a range") << "TimeScale=-1:1:1"
                                                  << "-1 is outside what the model takes";
        QTest::newRow("negative spontaneous activity") << "SpontaneousActivity=-5"
                                                       << "it would compute with 0";
        QTest::newRow("inverted stimulus 2")
            << "InvertedStimulus=2"
            << "2 is outside what the model takes; it would compute "
               "with 1";
        QTest::newRow("negative stimulus radius") << "RadiusOfStimulus=-3,3"
                                                  << "it would compute with 0";
        // Values the chain computes itself: every row would be the same set.
        QTest::newRow("the field's radius") << "RadiusOfReceptiveField=50,60"
                                            << "the model computes this value";
        QTest::newRow("the turn-off bin") << "turn_off_signal_PSTH_response=10,20"
                                          << "the model computes this value";
    }
    void refusedAxis() {
        QFETCH(QString, varyText);
        QFETCH(QString, message);
        // Only a GridError counts as a refusal. Any other exception leaves the slot and fails the
        // test, and a text that is accepted ends at QFAIL.
        try {
            parseAxis(varyText.toStdString());
            QFAIL("accepted");
        } catch (const GridError& error) {
            QVERIFY2(QString(error.what()).contains(message), error.what());
        }
    }

    // Each axis here is valid by itself, and only the combination is refused.
    void refusedGrid_data() {
        QTest::addColumn<QStringList>("varyTexts");
        QTest::addColumn<QString>("message");
        // The second key differs in case, so duplicates have to be found by parameter and not by
        // the typed text.
        QTest::newRow("a key twice")
            << QStringList{"DistanceToSoma=1,2", "distancetosoma=3"} << "given twice";
        // Each axis has 101 values, and 101 * 101 * 101 is 1,030,301 sets.
        QTest::newRow("over a million sets")
            << QStringList{"DistanceToSoma=0:100:1", "Parameter1=0:100:1", "Parameter2=0:100:1"}
            << "more than 1,000,000 parameter sets";
    }
    void refusedGrid() {
        QFETCH(QStringList, varyTexts);
        QFETCH(QString, message);
        std::vector<std::string> words;
        for (const QString& varyText : varyTexts)
            words.push_back(varyText.toStdString());
        try {
            parseGrid(words);
            QFAIL("accepted");
        } catch (const GridError& error) {
            QVERIFY2(QString(error.what()).contains(message), error.what());
        }
    }

    // 1000 times 1000 is exactly the limit, which is itself still allowed.
    void aMillionSetsAreAllowed() {
        QCOMPARE(parseGrid({"DistanceToSoma=1:1000:1", "Parameter1=1:1000:1"}).size(),
                 kMaxParameterSets);
    }

    // Like nested loops in the order given: the first axis changes slowest, the rest of the
    // base set stays as it is.
    void gridOrder() {
        const SweepGrid grid = parseGrid({"DistanceToSoma=10,20", "Parameter1=1:3:1"});
        QCOMPARE(grid.size(), std::size_t(6));
        ParameterValues base;
        // A value that neither axis contains, so that a parameter the grid should leave alone can
        // be recognised afterwards.
        base.fill(-1.0);
        QList<QPair<double, double>> order;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // Index 4 gives {20, 2}: with three values in the second axis, 4 / 3 picks the second
            // distance and 4 % 3 the second Parameter1.
            const ParameterValues set = grid.parameterSet(base, i);
            order.append(
                {valueOf(set, ParameterId::DistanceToSoma), valueOf(set, ParameterId::Parameter1)});
            QCOMPARE(valueOf(set, ParameterId::Parameter2), -1.0);
        }
        const QList<QPair<double, double>> expected{{10, 1}, {10, 2}, {10, 3},
                                                    {20, 1}, {20, 2}, {20, 3}};
        QCOMPARE(order, expected);
    }

    // Every worker keeps one model for all its sets: the results must be those of a new model
    // per set, in grid order, for any number of threads. A refused set is a result too.
    void resultsDoNotDependOnThreads() {
        const SweepGrid grid = parseGrid({"DistanceToSoma=30,10", "Parameter1=0,11"});
        const ParameterValues base = parameterValues(ModelState());
        std::vector<ParameterSetResult> expected;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            // A new model for each set, so nothing left over from an earlier set can reach the
            // reference results.
            Simulation simulation;
            expected.push_back(computeParameterSet(simulation, grid.parameterSet(base, i)));
        }
        // Makes sure the grid holds both a refused set and computed ones. Set 0 is (30, 0), set 1
        // is (30, 11) and set 3 is (10, 11), so a worker may meet a computed set after a refused
        // one.
        QVERIFY(expected[0].refused && !expected[0].message.empty());
        QVERIFY(expected[1].metrics && expected[3].metrics);
        for (const int jobs : {1, 2, 3}) {
            std::size_t lastDone = 0;
            // The reported count may repeat but not fall. QVERIFY returns from the lambda only, so
            // the sweep itself goes on after a failure here.
            const auto results = runSweep(base, grid, jobs, [&](std::size_t done, std::size_t) {
                QVERIFY(done >= lastDone);
                lastDone = done;
            });
            QCOMPARE(lastDone, grid.size());
            QCOMPARE(results.size(), expected.size());
            for (std::size_t i = 0; i < results.size(); ++i)
                QVERIFY2(sameResult(results[i], expected[i]),
                         qPrintable(QString("set %1 with %2 jobs").arg(i).arg(jobs)));
        }
    }

    // A cancel request, or a progress report that throws, ends the sweep with that exception
    // once the workers have stopped, long before its thousands of sets are done.
    void aCancelledSweepThrows() {
        // 6001 distances times 2 gives 12,002 sets.
        const SweepGrid grid = parseGrid({"DistanceToSoma=0:60:0.01", "Parameter1=9,11"});
        const ParameterValues base = parameterValues(ModelState());
        std::size_t asked = 0;
        // The second request is answered with true, and the count checked below shows that the
        // sweep does not ask again after that.
        QVERIFY_THROWS_EXCEPTION(SweepCancelled,
                                 runSweep(base, grid, 2, {}, [&] { return ++asked == 2; }));
        QCOMPARE(asked, std::size_t(2));
        // The report throws only while sets remain, so a sweep that reported nothing before its
        // end would not throw and would fail the test.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 runSweep(base, grid, 2, [](std::size_t done, std::size_t total) {
                                     if (done < total) throw std::runtime_error("stop");
                                 }));
    }

    // No more workers than sets, nor than the free memory holds models for; always one.
    void usableWorkers_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<qulonglong>("sets");
        QTest::addColumn<qulonglong>("memory");
        QTest::addColumn<int>("workers");
        const qulonglong gigabyte = qulonglong(1) << 30;
        QTest::newRow("as asked") << 4 << qulonglong(100) << 8 * gigabyte << 4;
        QTest::newRow("one per set") << 1024 << qulonglong(3) << 8 * gigabyte << 3;
        // The division rounds down, so a worker whose model would fit only partly is not started.
        QTest::newRow("what the memory holds")
            << 1024 << qulonglong(1'000'000) << gigabyte << int(gigabyte / kWorkerMemory);
        // Here the division gives 0, which is raised to 1 so that the sweep can still run.
        QTest::newRow("memory for less than one") << 8 << qulonglong(100) << qulonglong(1000) << 1;
        // A memory of 0 means the amount is not known and sets no limit, unlike the small amount
        // in the row above.
        QTest::newRow("memory unknown") << 16 << qulonglong(100) << qulonglong(0) << 16;
    }
    void usableWorkers() {
        QFETCH(int, requested);
        QFETCH(qulonglong, sets);
        QFETCH(qulonglong, memory);
        QFETCH(int, workers);
        // The namespace is needed because this slot has the same name and hides the function
        // inside the class.
        QCOMPARE(sweep::usableWorkers(requested, sets, memory), workers);
    }

    void table() {
        const SweepGrid grid = parseGrid({"TimeScale=0.1:0.2:0.1", "StimulusType=2"});
        QCOMPARE(csvHeader(grid), std::string("TimeScale,StimulusType,PreferredRadius,PeakResponse,"
                                              "SummationRadius,LargestRadiusResponse,"
                                              "SuppressionIndex,message\n"));
        ParameterSetResult withMetrics;
        // All five numbers differ, so two swapped columns would show, and they are exact in
        // binary, so they print without rounding digits.
        withMetrics.metrics = TuningMetrics{31, 248.5, 26, 27.25, 1.0625};
        QCOMPARE(csvRow(grid, 1, withMetrics), std::string("0.2,2,31,248.5,26,27.25,1.0625,\n"));
        const ParameterSetResult refused{std::nullopt, "Say \"no\", twice\r\nplease", true};
        // The five metric fields stay empty but keep their commas, so the message remains in its
        // column. It is quoted, its inner quotes are doubled, and the carriage return and line
        // feed each become a space, which keeps the row on one line.
        QCOMPARE(csvRow(grid, 0, refused),
                 std::string("0.1,2,,,,,,\"Say \"\"no\"\", twice  please\"\n"));
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestSweep)
#include "test_sweep.moc"
