// velmora-cli as a user runs it: the lessons in examples/ show what the README says they show,
// and bad input gets one line on standard error, exit status 2 and no file.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out, err;
};

Result cli(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C"); // numbers with "." whatever the machine's locale
    process.setProcessEnvironment(environment);
    process.start(VELMORA_CLI, arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString example(const char* name) {
    return QString(VELMORA_EXAMPLES) + "/" + name;
}

// The second column of "a, b" lines.
QVector<double> values(const QByteArray& text) {
    QVector<double> result;
    for (const QByteArray& line : text.split('\n'))
        if (const int comma = line.indexOf(", "); comma > 0)
            result << line.mid(comma + 2).trimmed().toDouble();
    return result;
}

double mean(const QVector<double>& v, int first, int end) {
    double sum = 0;
    for (int i = first; i < end; ++i)
        sum += v[i];
    return sum / (end - first);
}

QVector<double> psth(const char* file) {
    const Result r = cli({"psth", "--params", example(file)});
    if (r.exitCode != 0) qWarning() << r.err;
    return values(r.out);
}

QByteArray info(const char* file, const char* key) {
    const Result r = cli({"info", "--params", example(file)});
    for (const QByteArray& line : r.out.split('\n'))
        if (line.startsWith(QByteArray(key) + ": ")) return line.mid(int(qstrlen(key)) + 2);
    return {};
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    // A small centred disc on the ON centre: the cell fires well above its spontaneous 30.
    void onCentre() {
        const auto bins = psth("on-centre.txt");
        QCOMPARE(bins.size(), 1024);
        QVERIFY(mean(bins, 21, 195) > 150);
        QCOMPARE(info("on-centre.txt", "RadiusOfReceptiveField"), QByteArray("106"));
    }

    // A deeper soma turns the centre into an OFF zone: the same disc silences the cell below 30.
    void offCentre() {
        const auto bins = psth("off-centre.txt");
        QVERIFY(mean(bins, 21, 195) < 0);
        QCOMPARE(info("off-centre.txt", "RadiusOfReceptiveField"), QByteArray("172"));
    }

    // A centre-surround field has no preferred orientation: the grating answers nearly alike.
    void gratingsAtTwoOrientations() {
        const double vertical = mean(psth("grating-vertical.txt"), 21, 195);
        const double horizontal = mean(psth("grating-horizontal.txt"), 21, 195);
        QVERIFY(std::abs(vertical - horizontal) < 0.1 * std::abs(vertical));
    }

    // The inverted disc lights only the OFF surround: the cell is inhibited, not excited.
    void invertedDisc() {
        QVERIFY(mean(psth("inverted-disc.txt"), 21, 195) < 30);
        QVERIFY(mean(psth("on-centre.txt"), 21, 195) > 30);
    }

    // Area summation: the response grows while the disc fills the ON centre (radius 31), then
    // falls as the disc reaches into the OFF surround.
    void areaSummation() {
        const Result r = cli({"experiment", "--params", example("area-summation.txt")});
        QCOMPARE(r.exitCode, 0);
        const auto averages = values(r.out);
        QCOMPARE(averages.size(), 106);
        const int peak = int(std::max_element(averages.begin(), averages.end()) - averages.begin());
        QCOMPARE(peak, 31);
        QVERIFY(averages.last() < averages[0]);
    }

    // The first step is tested against the radius of the field the parameters give, as in the
    // window: a field of radius 0 computes no step and prints no row.
    void experimentStepsFollowTheGivenField_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("rows");
        QTest::newRow("radius 0") << QStringList{"Parameter1=26", "Parameter2=15"} << 0;
        QTest::newRow("defaults") << QStringList{} << 106;
    }
    void experimentStepsFollowTheGivenField() {
        QFETCH(QStringList, settings);
        QFETCH(int, rows);
        QStringList arguments{"experiment"};
        for (const QString& setting : settings)
            arguments << "--set" << setting;
        const Result r = cli(arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(values(r.out).size(), rows);
    }

    // The tuning metrics of a run instead of its table; a run without any says why.
    void tuningMetrics_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("area summation")
            << QStringList{"--params", example("area-summation.txt")}
            << QByteArray("PreferredRadius: 31\nPeakResponse: 248.846279015166\n"
                          "SummationRadius: 26\nLargestRadiusResponse: 27.5718670486687\n"
                          "SuppressionIndex: 1.01109515300995\n");
        QTest::newRow("only bin 0 averaged")
            << QStringList{"--set", "end_PSTH_circular_stimulus_of_variable_radius_experiment=1"}
            << QByteArray("No tuning metrics: the response never departs from the spontaneous "
                          "activity.\n");
    }
    void tuningMetrics() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Result r = cli(QStringList{"experiment", "--metrics"} + arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    // Two lessons drawn behind the default run: their colours are in the picture; without
    // --keep the picture has black and white only.
    void keptCurvesOnTheCommandLine() {
        QTemporaryDir folder;
        const QString plain = folder.filePath("plain.png"), kept = folder.filePath("kept.png");
        QCOMPARE(cli({"picture", "experiment", "--output", plain}).exitCode, 0);
        const Result r = cli({"picture", "experiment", "--keep", example("off-centre.txt"),
                              "--keep", example("grating-vertical.txt"), "--output", kept});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const auto colours = [](const QString& path) {
            QSet<QRgb> found;
            const QImage picture(path);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    found.insert(picture.pixel(x, y));
            return found;
        };
        QCOMPARE(colours(plain), QSet<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        QCOMPARE(colours(kept), QSet<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(230, 159, 0),
                                            qRgb(86, 180, 233)}));
        // The vector figure draws the same curves and writes the legend as text.
        const QString figure = folder.filePath("kept.svg");
        QCOMPARE(
            cli({"picture", "experiment", "--keep", example("off-centre.txt"), "--output", figure})
                .exitCode,
            0);
        QFile svg(figure);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("#e69f00"));
        QVERIFY(text.contains("Distance to soma 50"));
    }

    // Bad --keep files are reported before anything is drawn; nothing is written.
    void badKeptCurves_data() {
        QTest::addColumn<QStringList>("keep");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing file")
            << QStringList{"--keep", "/nonexistent/lesson.txt"} << QByteArray("lesson.txt");
        QStringList seven;
        for (int k = 0; k < 7; ++k)
            seven << "--keep" << example("on-centre.txt");
        QTest::newRow("seven files") << seven << QByteArray("at most 6");
    }
    void badKeptCurves() {
        QFETCH(QStringList, keep);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        const QString output = folder.filePath("kept.png");
        const Result r = cli(QStringList{"picture", "experiment", "--output", output} + keep);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), r.err.constData());
        QVERIFY(!QFile::exists(output));
    }

    void badInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no command") << QStringList{} << QByteArray("usage:");
        QTest::newRow("unknown command") << QStringList{"draw"} << QByteArray("unknown command");
        QTest::newRow("unknown option")
            << QStringList{"psth", "--fast"} << QByteArray("unknown option");
        QTest::newRow("unknown key")
            << QStringList{"psth", "--set", "Speed=3"} << QByteArray("unknown key");
        QTest::newRow("not a number")
            << QStringList{"psth", "--set", "TimeScale=0,3"} << QByteArray("is not a number");
        QTest::newRow("not an integer")
            << QStringList{"info", "--set", "StimulusType=1.5"} << QByteArray("is not an integer");
        QTest::newRow("--set without =")
            << QStringList{"info", "--set", "TimeScale"} << QByteArray("KEY=VALUE");
        QTest::newRow("missing value")
            << QStringList{"info", "--output"} << QByteArray("needs a value");
        QTest::newRow("empty range")
            << QStringList{"experiment", "--set",
                           "begin_PSTH_circular_stimulus_of_variable_radius_experiment=30"}
            << QByteArray("range");
        QTest::newRow("zero speed")
            << QStringList{"psth", "--set", "Parameter1=0"} << QByteArray("Parameter #1");
        QTest::newRow("missing parameter file")
            << QStringList{"info", "--params", "/nonexistent/lesson.txt"}
            << QByteArray("lesson.txt");
        QTest::newRow("picture format") << QStringList{"picture", "psth"} << QByteArray(".png");
        QTest::newRow("--metrics elsewhere")
            << QStringList{"psth", "--metrics"} << QByteArray("--metrics");
        QTest::newRow("--keep elsewhere")
            << QStringList{"picture", "psth", "--keep", example("off-centre.txt")}
            << QByteArray("--keep");
        QTest::newRow("--keep without a file")
            << QStringList{"picture", "experiment", "--keep"} << QByteArray("needs a value");
    }
    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        const QString output = folder.filePath("out.txt");
        const Result r = cli(QStringList{"--output", output} + arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), r.err.constData());
        QVERIFY(!QFile::exists(output));
    }

    void helpForEveryCommand() {
        for (const char* command : {"info", "psth", "experiment", "params", "picture"}) {
            const Result r = cli({command, "--help"});
            QCOMPARE(r.exitCode, 0);
            QVERIFY(r.out.contains("usage: velmora-cli " + QByteArray(command)));
            QVERIFY(r.out.contains("--set KEY=VALUE"));
        }
    }

    void savedParametersLoadBack() {
        QTemporaryDir folder;
        const QString saved = folder.filePath("lesson");
        QCOMPARE(cli({"params", "--set", "StimulusType=2", "--set", "StimulusRotationAngle=45",
                      "--set", "DistanceToSoma=12.5", "--output", saved})
                     .exitCode,
                 0);
        QVERIFY(QFile::exists(saved + ".txt"));
        const Result again =
            cli({"params", "--params", saved + ".txt", "--output", folder.filePath("again.txt")});
        QCOMPARE(again.exitCode, 0);
        QFile first(saved + ".txt"), second(folder.filePath("again.txt"));
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), first.readAll());
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
