// velmora-cli as a user runs it: the lessons in examples/ show what the README says they show,
// and bad input gets one line on standard error, exit status 2 and no file.

#include "cli_run.h"
#include "test_helpers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <unistd.h>

namespace {

using Result = velmora::testing::CliResult;
using velmora::testing::runCli;

// A file of the given bytes in the folder; its path.
QString fixtureFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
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
    const Result r = runCli({"psth", "--params", example(file)});
    if (r.exitCode != 0) qWarning() << r.err;
    return values(r.out);
}

QByteArray info(const char* file, const char* key) {
    const Result r = runCli({"info", "--params", example(file)});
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
        const Result r = runCli({"experiment", "--params", example("area-summation.txt")});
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
        const Result r = runCli(arguments);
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
                          "activity by 1e-6 spikes/s or more.\n");
    }
    void tuningMetrics() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Result r = runCli(QStringList{"experiment", "--metrics"} + arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    // Two lessons drawn behind the default run: their colours are in the picture; without
    // --keep the picture has black and white only.
    void keptCurvesOnTheCommandLine() {
        QTemporaryDir folder;
        const QString plain = folder.filePath("plain.png"), kept = folder.filePath("kept.png");
        QCOMPARE(runCli({"picture", "experiment", "--output", plain}).exitCode, 0);
        const Result r = runCli({"picture", "experiment", "--keep", example("off-centre.txt"),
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
        QCOMPARE(runCli({"picture", "experiment", "--keep", example("off-centre.txt"), "--output",
                         figure})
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
            << QStringList{"--keep", "/nonexistent/lesson.txt"}
            << QByteArray("--keep: \"/nonexistent/lesson.txt\" does not exist");
        QTest::newRow("a folder") << QStringList{"--keep", VELMORA_EXAMPLES}
                                  << QByteArray("velmora-cli: --keep: ");
        QTest::newRow("empty name")
            << QStringList{"--keep", ""} << QByteArray("--keep needs a value");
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
        const Result r = runCli(QStringList{"picture", "experiment", "--output", output} + keep);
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
        // An empty text would otherwise mean standard output, no file, or every core, silently.
        QTest::newRow("empty --output")
            << QStringList{"info", "--output", ""} << QByteArray("--output needs a value");
        QTest::newRow("empty --params")
            << QStringList{"info", "--params", ""} << QByteArray("--params needs a value");
        QTest::newRow("empty --jobs")
            << QStringList{"sweep", "--vary", "TimeScale=0.3", "--jobs", ""}
            << QByteArray("--jobs needs a value");
    }
    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        const QString output = folder.filePath("out.txt");
        const Result r = runCli(QStringList{"--output", output} + arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), r.err.constData());
        QVERIFY(!QFile::exists(output));
    }

    // A spontaneous activity far beyond any cell gives finite bins whose average is not: every
    // command refuses it by name rather than print INF or NAN, a sweep in the set's row.
    void refusedBeyondTheRangeOfNumbers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        const QStringList huge{"--set", "SpontaneousActivity=1e307"};
        QTest::newRow("experiment") << QStringList{"experiment"} + huge << 2;
        QTest::newRow("metrics") << QStringList{"experiment", "--metrics"} + huge << 2;
        QTest::newRow("experiment table")
            << QStringList{"experiment", "--output", "table.csv"} + huge << 2;
        QTest::newRow("psth") << QStringList{"psth"} + huge << 2;
        QTest::newRow("largest double")
            << QStringList{"experiment", "--set", "SpontaneousActivity=1.7E308"} << 2;
        QTest::newRow("picture") << QStringList{"picture", "experiment", "--output", "p.png"} + huge
                                 << 2;
        QTest::newRow("kept curve")
            << QStringList{"picture", "experiment", "--keep", "huge.txt", "--output", "p.png"} << 2;
        QTest::newRow("sweep row")
            << QStringList{"sweep", "--vary", "SpontaneousActivity=30,1e307,1.7E308"} << 0;
    }
    void refusedBeyondTheRangeOfNumbers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        QFile huge(folder.filePath("huge.txt"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("[PSTH]\nSpontaneousActivity=1.7E308\n");
        huge.close();
        for (QString& argument : arguments)
            if (argument.contains('.') && !argument.contains('='))
                argument = folder.filePath(argument);
        const Result r = runCli(arguments);
        QCOMPARE(r.exitCode, exitCode);
        QByteArray written = r.out;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            if (name != "huge.txt") {
                QFile file(folder.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                written += file.readAll();
            }
        QVERIFY2((r.err + r.out).contains("SpontaneousActivity = "), r.err.constData());
        QVERIFY2(!written.toUpper().contains("INF") && !written.toUpper().contains("NAN"),
                 written.constData());
        if (exitCode != 0) QVERIFY2(written.isEmpty(), written.constData());
    }

    // A sweep writes its table only after every set is computed; a target it cannot write is
    // refused before that. The grid here would take a day: a check that came after it would not
    // end.
    void sweepChecksItsOutputFirst_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("the null device") << "/dev/null" << QByteArray("not a regular file");
        QTest::newRow("a link to a device") << "link" << QByteArray("not a regular file");
        QTest::newRow("a folder") << "." << QByteArray("this is a folder");
        QTest::newRow("a missing folder")
            << "missing/sweep.csv" << QByteArray("/missing\" does not exist");
        if (::geteuid() != 0) // the superuser may write any file
            QTest::newRow("a read-only file") << "read-only.csv" << QByteArray("read-only");
    }
    void sweepChecksItsOutputFirst() {
        QFETCH(QString, target);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        QVERIFY(QFile::link("/dev/null", folder.filePath("link")));
        QFile readOnly(folder.filePath("read-only.csv"));
        QVERIFY(readOnly.open(QIODevice::WriteOnly));
        readOnly.close();
        QVERIFY(readOnly.setPermissions(QFileDevice::ReadOwner));
        const QString output = target.startsWith('/') ? target : folder.filePath(target);
        const Result r = runCli({"sweep", "--vary", "DistanceToSoma=1:1000:1", "--vary",
                                 "Parameter1=1:1000:1", "--output", output});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("--output: Cannot write") && r.err.contains(message),
                 r.err.constData());
        QCOMPARE(readOnly.size(), 0);
    }

    // A value in a parameter file that is not a number takes its default, as in the window;
    // velmora-cli says which key fell back and why, and goes on.
    void fallbackValuesAreNamed_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("note");
        QTest::newRow("text") << QByteArray("DistanceToSoma=abc")
                              << QByteArray("DistanceToSoma: \"abc\" is not a number; the "
                                            "default 18 is used");
        QTest::newRow("beyond the range")
            << QByteArray("DistanceToSoma=1e999")
            << QByteArray("DistanceToSoma: \"1e999\" is beyond the range of numbers; the default "
                          "18 is used");
        QTest::newRow("not a number") << QByteArray("DistanceToSoma=nan")
                                      << QByteArray("DistanceToSoma: \"nan\" is not a number");
        QTest::newRow("fraction for an integer")
            << QByteArray("StimulusType=1.5")
            << QByteArray("StimulusType: \"1.5\" is not a whole "
                          "number; the default 1 is used");
        QTest::newRow("misspelt key")
            << QByteArray("DistanceToSome=50")
            << QByteArray("DistanceToSome: unknown key in [ReceptiveField], not read (did you "
                          "mean DistanceToSoma?)");
    }
    void fallbackValuesAreNamed() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, note);
        QTemporaryDir folder;
        // The line's section, and a key of it that is read.
        const QByteArray section = line.startsWith("Stimulus")
                                       ? "[Stimulus]\nRadiusOfStimulus=36\n"
                                       : "[ReceptiveField]\nParameter1=11\n";
        const QString lesson = fixtureFile(folder, "lesson.txt", section + line + "\n");
        const Result r = runCli({"info", "--params", lesson});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("velmora-cli: --params " + lesson.toUtf8() + ": " + note),
                 r.err.constData());
        QCOMPARE(r.err.count("velmora-cli:"), 1); // the key that was read is not named
        QCOMPARE(r.out, runCli({"info"}).out);    // the defaults, as the window takes them
    }

    // A file of thousands of unknown keys: the first few are named, the rest counted, and the
    // run goes on.
    void manyNotesAreCounted() {
        QTemporaryDir folder;
        QByteArray text = "[PSTH]\n";
        for (int i = 0; i < 3000; ++i)
            text += "Colour" + QByteArray::number(i) + "=red\n";
        const QString lesson = fixtureFile(folder, "colours.txt", text);
        const Result r = runCli({"info", "--params", lesson});
        QCOMPARE(r.exitCode, 0);
        const QByteArray named = "velmora-cli: --params " + lesson.toUtf8() + ": ";
        const QList<QByteArray> lines = r.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.front(), named + "Colour0: unknown key in [PSTH], not read");
        QCOMPARE(lines.back(), named + "notes not shown: 2990");
        QCOMPARE(r.out, runCli({"info"}).out);
    }

    void refusedParametersInOneLine_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("info") << "info";
        QTest::newRow("psth") << "psth";
        QTest::newRow("experiment") << "experiment";
    }
    // Parameters that take the model beyond the range of numbers are refused in one line that
    // names the parameter, without what the stages said of numbers that were none.
    void refusedParametersInOneLine() {
        QFETCH(QString, command);
        const Result r = runCli({command, "--set", "DistanceToSoma=1e303"});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, QByteArray("velmora-cli: DistanceToSoma = 1E303 takes the model beyond the "
                                   "range of numbers; the PSTH was not computed. Please enter a "
                                   "value nearer its default, 18.\n"));
    }

    // A lesson saved where "," is the decimal separator reads the same here.
    void decimalCommaFileReads() {
        QTemporaryDir folder;
        const QString lesson = fixtureFile(folder, "lektion.txt",
                                           "[ReceptiveField]\nDistanceToSoma=20,5\n[PSTH]\n"
                                           "TimeScale=0,25\n");
        const Result r = runCli({"info", "--params", lesson});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out,
                 runCli({"info", "--set", "DistanceToSoma=20.5", "--set", "TimeScale=0.25"}).out);
    }

    // A picture given for a parameter file is refused, not read as the defaults.
    void figureGivenForParameters() {
        QTemporaryDir folder;
        const QString figure = fixtureFile(
            folder, "psth.svg",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg width=\"500\" height=\"500\" xmlns=\"http://www.w3.org/2000/svg\">\n</svg>\n");
        const Result r = runCli({"info", "--params", figure});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("psth.svg") && r.err.contains("not a parameter file"),
                 r.err.constData());
        QCOMPARE(r.out, QByteArray());
    }

    // More workers than sets or memory are cut down, with a line that says so.
    void sweepWorkersAreBounded() {
        const Result r = runCli({"sweep", "--vary", "TimeScale=0.3,0.5", "--jobs", "1024"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("--jobs 1024: running 2 worker threads, one per parameter set"),
                 r.err.constData());
        QCOMPARE(r.out.count('\n'), 3);
    }

    // The usage lists the commands of velmora-cli's command table; each of them has its own
    // help, with the options every command takes.
    void helpForEveryCommand() {
        const Result usage = runCli({"--help"});
        QCOMPARE(usage.exitCode, 0);
        QCOMPARE(runCli({}).err, usage.out);
        const QList<QByteArray> lines = usage.out.split('\n');
        qsizetype line = lines.indexOf("commands:");
        QVERIFY2(line >= 0, usage.out.constData());
        QList<QByteArray> commands;
        // A command's first line starts two spaces in; its further lines are indented deeper.
        for (++line; line < lines.size() && !lines[line].isEmpty(); ++line)
            if (lines[line].startsWith("  ") && lines[line][2] != ' ')
                commands << lines[line].mid(2).split(' ').first();
        for (const char* command : {"info", "psth", "experiment", "params", "picture", "sweep"})
            QVERIFY2(commands.contains(command), command);
        for (const QByteArray& command : commands) {
            const Result r = runCli({QString::fromLatin1(command), "--help"});
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(r.out.startsWith("usage: velmora-cli " + command + ' '), r.out.constData());
            QVERIFY2(r.out.contains("--set KEY=VALUE"), command.constData());
        }
    }

    void savedParametersLoadBack() {
        QTemporaryDir folder;
        const QString saved = folder.filePath("lesson.txt");
        QCOMPARE(runCli({"params", "--set", "StimulusType=2", "--set", "StimulusRotationAngle=45",
                         "--set", "DistanceToSoma=12.5", "--output", saved})
                     .exitCode,
                 0);
        QVERIFY(QFile::exists(saved));
        const Result again =
            runCli({"params", "--params", saved, "--output", folder.filePath("again.txt")});
        QCOMPARE(again.exitCode, 0);
        QFile first(saved), second(folder.filePath("again.txt"));
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), first.readAll());
    }

    void paramsWritesThePathGiven_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("another extension beside a .txt") << "mine.ini";
        QTest::newRow("no extension beside a .txt") << "mine";
        QTest::newRow("a dotted name") << "mine.v2";
    }
    // The command line writes the file it is told, and no other: a parameter file of the same
    // name with the extension .txt, which the window's dialog would write, stays as it was.
    void paramsWritesThePathGiven() {
        QFETCH(QString, output);
        QTemporaryDir folder;
        const QByteArray own = "[ReceptiveField]\nDistanceToSoma=44\n";
        QVERIFY(velmora::testing::writeFile(folder.filePath("mine.txt"), own));
        const Result r =
            runCli({"params", "--set", "DistanceToSoma=12.5", "--output", folder.filePath(output)});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(velmora::testing::readFile(folder.filePath("mine.txt")), own);
        QVERIFY(
            velmora::testing::readFile(folder.filePath(output)).contains("DistanceToSoma=12.5"));
        QStringList expected{"mine.txt", output};
        expected.sort();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), expected);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
