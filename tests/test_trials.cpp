// Trials: the generator gives the pinned bits of SplitMix64 on (seed, trial, bin), the spikes
// follow the rate (mean count and Fano factor against their expected values, with fixed seeds
// so nothing can flake), rates a bin cannot hold are said, and velmora-cli writes the very
// spikes the model draws, with the trial count and the seed in its record.

#include "cli_run.h"
#include "parameter_record.h"
#include "simulation.h"
#include "trial_tables.h"
#include "trials.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace velmora;
using velmora::testing::runCli;

namespace {

constexpr int kManyTrials = 20'000;
constexpr std::uint64_t kSeed = 20261218;

const PsthResult& defaultPsth() {
    static const PsthResult psth = [] {
        Simulation simulation;
        return simulation.psth(parameterValues(ModelState()));
    }();
    return psth;
}

// How many trials spiked in each bin.
std::vector<int> spikesPerBin(const SpikeTrials& trials) {
    std::vector<int> counts(static_cast<std::size_t>(trials.binCount()), 0);
    for (const std::int32_t bin : trials.spikeBins)
        ++counts[static_cast<std::size_t>(bin)];
    return counts;
}

} // namespace

class TestTrials : public QObject {
    Q_OBJECT

  private slots:
    // The bits come from the generator the README describes (computed here by an independent
    // implementation): a platform or compiler that drew other bits would give other spikes.
    void generatorGivesThePinnedBits_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<quint64>("trial");
        QTest::addColumn<quint64>("bin");
        QTest::addColumn<quint64>("bits");
        QTest::newRow("seed 0, trial 0, bin 0") << 0ull << 0ull << 0ull << 5876733520225071ull;
        QTest::newRow("seed 1, trial 0, bin 0") << 1ull << 0ull << 0ull << 3017795105040390ull;
        QTest::newRow("seed 1, trial 2, bin 3") << 1ull << 2ull << 3ull << 7151525188601565ull;
        QTest::newRow("seed 12345, trial 19999, bin 389")
            << 12345ull << 19999ull << 389ull << 3521362888526307ull;
        QTest::newRow("largest seed, trial 7, bin 1023")
            << 9007199254740991ull << 7ull << 1023ull << 1134190909929695ull;
    }
    void generatorGivesThePinnedBits() {
        QFETCH(quint64, seed);
        QFETCH(quint64, trial);
        QFETCH(quint64, bin);
        QFETCH(quint64, bits);
        QCOMPARE(quint64(trialBits(seed, trial, bin)), bits);
    }

    // Over 20,000 trials of the default PSTH each bin that can spike does so in p of the trials;
    // the bins that cannot (the negative rates after the switch-off) never do. Each bin's
    // deviation z (in standard errors) is held to the 3-standard-error level taken over all ~380
    // bins at once (4.5 for each bin, the Bonferroni bound): 3 for each bin alone would be passed
    // by a fair generator with about one bin in 370 outside, so by most seeds not at all. The
    // count of bins beyond 3 and the mean of z^2 (1 for a fair draw) catch a bias or a
    // correlation that stays within the bound in every single bin.
    void meanCountFollowsTheRate() {
        const SpikeTrials trials = velmora::trials(defaultPsth(), kManyTrials, kSeed);
        QCOMPARE(trials.binCount(), defaultPsth().binCount);
        QVERIFY(trials.negativeRateBins > 0);
        const std::vector<int> counts = spikesPerBin(trials);
        int checked = 0;
        int beyondThree = 0;
        double sumOfSquares = 0;
        for (int b = 0; b < trials.binCount(); ++b) {
            const double p = trials.probability[static_cast<std::size_t>(b)];
            const double mean = double(counts[static_cast<std::size_t>(b)]) / kManyTrials;
            if (p == 0) {
                QVERIFY2(counts[static_cast<std::size_t>(b)] == 0, qPrintable(QString::number(b)));
                continue;
            }
            ++checked;
            const double z = (mean - p) / std::sqrt(p * (1 - p) / kManyTrials);
            QVERIFY2(
                std::abs(z) <= 4.5,
                qPrintable(QStringLiteral("bin %1: %2 against p = %3").arg(b).arg(mean).arg(p)));
            beyondThree += std::abs(z) > 3;
            sumOfSquares += z * z;
        }
        // Binomial(380, 0.0027) exceeds 5 once in about 1700 seeds; the mean of z^2 has a
        // standard deviation of about 0.07.
        QVERIFY2(beyondThree <= 5, qPrintable(QString::number(beyondThree)));
        QVERIFY2(std::abs(sumOfSquares / checked - 1) < 0.2,
                 qPrintable(QString::number(sumOfSquares / checked)));
        QVERIFY(checked > 300);
        // The PSTH the spikes make is the mean count per bin as a rate.
        const TrialPsth psth = trialPsth(trials);
        QCOMPARE(psth.rate[11], counts[11] / double(kManyTrials) / (0.3 / 1000));
    }

    // A bin of constant rate spikes like a coin: its Fano factor is 1 - p; a window of bins adds
    // independent coins, sum p(1 - p) / sum p.
    void fanoFactorOfConstantRate_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("binDuration");
        QTest::addColumn<int>("bins");
        QTest::newRow("spontaneous bin, p 0.009") << 30.0 << 0.3 << 1;
        QTest::newRow("half the trials, p 0.5") << 500.0 << 1.0 << 1;
        QTest::newRow("nearly every trial, p 0.9") << 450.0 << 2.0 << 1;
        QTest::newRow("window of 180 bins, p 0.0348") << 116.0 << 0.3 << 180;
        QTest::newRow("window of 20 bins, p 0.3") << 300.0 << 1.0 << 20;
    }
    void fanoFactorOfConstantRate() {
        QFETCH(double, rate);
        QFETCH(double, binDuration);
        QFETCH(int, bins);
        const std::vector<double> rates(static_cast<std::size_t>(bins), rate);
        const SpikeTrials trials = spikeTrains(rates, binDuration, {kManyTrials, kSeed});
        const double p = rate * binDuration / 1000;
        const double fano = spikeCountStatistics(trials, 0, bins).fano;
        QVERIFY2(std::abs(fano - (1 - p)) <= 0.05,
                 qPrintable(QStringLiteral("%1 against %2").arg(fano).arg(1 - p)));
        if (bins == 1) QCOMPARE(trialPsth(trials).fano[0], fano);
    }

    // p = 1 is held by a bin (a spike in every trial); above it the bins are counted and said,
    // and below 0 they never spike.
    void ratesABinCannotHoldAreSaid() {
        const std::vector<double> rates{500, 2000, 3000, -5, 4000};
        const SpikeTrials trials = spikeTrains(rates, 0.5, {200, kSeed});
        QCOMPARE(trials.overRateBins, 2);
        QCOMPARE(trials.negativeRateBins, 1);
        QCOMPARE(trials.messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(trials.messages.front()).startsWith("2 bins of the PSTH"));
        const std::vector<int> counts = spikesPerBin(trials);
        QCOMPARE(counts, (std::vector<int>{counts[0], 200, 200, 0, 200}));
        const TrialPsth psth = trialPsth(trials);
        QCOMPARE(psth.rate[1], 2000.0);
        QCOMPARE(psth.sem[1], 0.0);
        QCOMPARE(psth.fano[1], 0.0);
        QVERIFY(std::isnan(psth.fano[3]));

        const SpikeTrials fitting = spikeTrains(rates, 0.25, {10, kSeed});
        QCOMPARE(fitting.overRateBins, 0);
        QVERIFY(fitting.messages.empty());
    }

    // The same seed gives the same spikes, another seed others; fewer trials are the first trials
    // of more, since every trial draws from its own counter.
    void seedDecidesTheSpikes() {
        const SpikeTrials a = velmora::trials(defaultPsth(), 40, kSeed);
        QCOMPARE(a.trialStart.size(), std::size_t(41));
        QCOMPARE(velmora::trials(defaultPsth(), 40, kSeed).spikeBins, a.spikeBins);
        QVERIFY(velmora::trials(defaultPsth(), 40, kSeed + 1).spikeBins != a.spikeBins);
        const SpikeTrials more = velmora::trials(defaultPsth(), 80, kSeed);
        QCOMPARE(std::vector<std::int32_t>(more.spikeBins.begin(),
                                           more.spikeBins.begin() + long(a.spikeBins.size())),
                 a.spikeBins);
        QVERIFY(velmora::trials(defaultPsth(), 0, kSeed).spikeBins.empty());
    }

    // velmora-cli writes the spikes the model draws; its record carries the count and the seed,
    // and read back with --params gives the same table again.
    void commandLineWritesTheModelsSpikes() {
        QTemporaryDir folder;
        const QString output = folder.filePath("spikes.csv");
        const auto written = runCli({"trials", "--trials", "50", "--seed", "987654321", "--set",
                                     "DistanceToSoma=30", "--output", output});
        QCOMPARE(written.exitCode, 0);
        QFile table(output);
        QVERIFY(table.open(QIODevice::ReadOnly));
        const QByteArray csv = table.readAll();

        ParameterValues values = parameterValues(ModelState());
        valueOf(values, ParameterId::DistanceToSoma) = 30;
        Simulation simulation;
        const SpikeTrials trials = velmora::trials(simulation.psth(values), 50, 987654321);
        QCOMPARE(csv, QByteArray::fromStdString(trialsCsv(trials)));
        QVERIFY(csv.count('\n') > 50);

        // The record is the trials' record with the table's checksum after its last member.
        QFile record(output + ".json");
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QByteArray recorded = record.readAll();
        const QByteArray expected = QByteArray::fromStdString(
            parameterRecord(values, "velmora-cli trials", {50, 987654321}));
        QVERIFY2(recorded.startsWith(expected.chopped(3) + ",\n    \"table_sha256\": "),
                 recorded.constData());
        QVERIFY(expected.contains("\"trials\": {\n        \"count\": 50,\n        \"seed\": "
                                  "987654321\n    }\n}\n"));
        const auto again = runCli(
            {"trials", "--trials", "50", "--seed", "987654321", "--params", output + ".json"});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, csv);
        const auto other = runCli(
            {"trials", "--trials", "50", "--seed", "987654322", "--params", output + ".json"});
        QVERIFY(other.out != csv);
    }

    void commandLineRefusesBadCounts_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no count") << QStringList{"trials"} << "trials needs --trials N";
        QTest::newRow("no trial") << QStringList{"trials", "--trials", "0"}
                                  << "--trials takes a whole number from 1 to 1000000, not \"0\"";
        QTest::newRow("too many") << QStringList{"trials", "--trials", "1000001"}
                                  << "--trials takes a whole number";
        QTest::newRow("fraction") << QStringList{"trials", "--trials", "2.5"}
                                  << "--trials takes a whole number";
        QTest::newRow("negative seed") << QStringList{"trials", "--trials", "2", "--seed", "-1"}
                                       << "--seed takes a whole number from 0 to 9007199254740991";
        QTest::newRow("seed past 2^53")
            << QStringList{"trials", "--trials", "2", "--seed", "9007199254740992"}
            << "--seed takes a whole number";
        QTest::newRow("seed on another command")
            << QStringList{"psth", "--seed", "3"}
            << "--trials and --seed belong to the trials command";
    }
    void commandLineRefusesBadCounts() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto result = runCli(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.out.isEmpty(), result.out.constData());
        QVERIFY2(QString::fromUtf8(result.err).startsWith("velmora-cli: " + message),
                 result.err.constData());
    }

    // A rate over what a bin holds is said on standard error, and the table is still written.
    void commandLineSaysOverRates() {
        const auto result =
            runCli({"trials", "--trials", "3", "--set", "SpontaneousActivity=4000"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.err.contains("390 bins of the PSTH ask for more than one spike per bin "
                                     "(a rate above 3333.33333333333 spikes/s)"),
                 result.err.constData());
        QCOMPARE(result.out.count('\n'), 1 + 3 * 390);
    }
};

QTEST_MAIN(TestTrials)
#include "test_trials.moc"
