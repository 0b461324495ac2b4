// velmora-cli's outputs for other programs: each one made again from its record (--params with
// the .json) is the same file byte for byte, bad records are refused before anything is written,
// and the tables read the same whatever the user's locale.

#include "cli_run.h"
#include "test_helpers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using velmora::testing::readFile;
using velmora::testing::writeFile;

namespace {

using Result = velmora::testing::CliResult;
using velmora::testing::runCli;

// A neuron and stimulus far from the defaults, so that a record that lost a value shows.
const QStringList kSettings = {
    "--set", "DistanceToSoma=12.5",      "--set", "StimulusType=2",
    "--set", "StimulusRotationAngle=30", "--set", "TimeScale=0.37",
    "--set", "RadiusOfStimulus=21.25",   "--set", "SpontaneousActivity=12.1",
    "--set", "RadiusOfReceptiveField=60"};

} // namespace

class TestCliExports : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private slots:
    void recordMakesTheSameOutput_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("output");
        QTest::newRow("PSTH table") << QStringList{"psth"} << "psth.csv";
        QTest::newRow("PSTH text") << QStringList{"psth"} << "psth.txt";
        QTest::newRow("experiment table") << QStringList{"experiment"} << "experiment.csv";
        QTest::newRow("experiment text") << QStringList{"experiment"} << "experiment.txt";
        QTest::newRow("PSTH picture PNG") << QStringList{"picture", "psth"} << "psth.png";
        QTest::newRow("stimulus picture BMP") << QStringList{"picture", "stimulus"} << "s.bmp";
        QTest::newRow("field picture JPEG") << QStringList{"picture", "receptive-field"} << "f.jpg";
    }
    // The record of a table made with --set gives, through --params, the same bytes for every
    // kind of output.
    void recordMakesTheSameOutput() {
        QFETCH(QStringList, command);
        QFETCH(QString, output);
        const QString record = path("record.csv");
        QCOMPARE(runCli(QStringList{"psth"} + kSettings + QStringList{"--output", record}).exitCode,
                 0);
        const QString first = path("first-" + output), second = path("second-" + output);
        QCOMPARE(runCli(command + kSettings + QStringList{"--output", first}).exitCode, 0);
        const Result again =
            runCli(command + QStringList{"--params", record + ".json", "--output", second});
        QVERIFY2(again.exitCode == 0, again.err.constData());
        const QByteArray bytes = readFile(first);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(bytes == readFile(second));
        if (output.endsWith(".csv"))
            QVERIFY(readFile(first + ".json") == readFile(second + ".json"));
        else
            QVERIFY(!QFile::exists(first + ".json"));
    }

    // A figure carries its own record: taken out of the file, it makes the same file again.
    void figureRecordMakesTheSameFigure_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("SVG") << "figure.svg";
        QTest::newRow("PDF") << "figure.pdf";
    }
    void figureRecordMakesTheSameFigure() {
        QFETCH(QString, output);
        const QString first = path("first-" + output), second = path("second-" + output);
        QCOMPARE(runCli(QStringList{"picture", "psth"} + kSettings + QStringList{"--output", first})
                     .exitCode,
                 0);
        QByteArray record;
        if (output.endsWith(".svg")) {
            QXmlStreamReader xml(readFile(first));
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("metadata"))
                    record = xml.readElementText().toUtf8();
        } else {
            QProcess pdfinfo;
            pdfinfo.start("pdfinfo", {"-custom", first});
            QVERIFY(pdfinfo.waitForFinished());
            const QByteArray information = pdfinfo.readAllStandardOutput();
            record = information.mid(information.indexOf("VelmoraRecord:") + 14);
        }
        QVERIFY(writeFile(path("figure.json"), record));
        const Result again =
            runCli({"picture", "psth", "--params", path("figure.json"), "--output", second});
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QVERIFY(readFile(first) == readFile(second));
    }

    // The field and the stimulus are pictures, not plots: they have no vector form.
    void figuresAreForThePlotsOnly() {
        for (const char* picture : {"receptive-field", "stimulus"}) {
            const Result r = runCli({"picture", picture, "--output", path("field.svg")});
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.err.contains("psth and experiment"), r.err.constData());
            QVERIFY(!QFile::exists(path("field.svg")));
        }
    }

    // The record beside a table says which command made it, from which parameters.
    void recordBesideATable() {
        const QString table = path("experiment-record.csv");
        QCOMPARE(
            runCli(QStringList{"experiment"} + kSettings + QStringList{"--output", table}).exitCode,
            0);
        const QJsonObject record = QJsonDocument::fromJson(readFile(table + ".json")).object();
        QCOMPARE(record["action"].toString(), QStringLiteral("velmora-cli experiment"));
        QCOMPARE(record["parameters"]["TimeScale"].toDouble(), 0.37);
        QCOMPARE(record["parameters"]["StimulusType"].toInt(), 2);
        const QByteArray info = runCli(QStringList{"info"} + kSettings).out;
        QVERIFY2(info.contains("PSTHBinCount: " +
                               QByteArray::number(record["derived"]["PSTHBinCount"].toInt()) +
                               "\n"),
                 info.constData());
        QVERIFY(readFile(table).startsWith("radius_px,average_spike_frequency\n0,"));
    }

    // The tables are the same in a locale that writes a decimal comma; the program's own text
    // keeps following the locale, as it always has.
    void tablesIgnoreTheLocale_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("PSTH") << "psth";
        QTest::newRow("experiment") << "experiment";
    }
    void tablesIgnoreTheLocale() {
        QFETCH(QString, command);
        const Result c = runCli({command, "--output", path("c.csv")});
        const Result german = runCli({command, "--output", path("de.csv")}, "de_DE.UTF-8");
        QCOMPARE(c.exitCode, 0);
        QCOMPARE(german.exitCode, 0);
        QVERIFY(readFile(path("c.csv")) == readFile(path("de.csv")));
        QVERIFY(readFile(path("c.csv")).contains('.'));
        QVERIFY(runCli({command}, "de_DE.UTF-8").out.contains(','));
    }

    void badRecordWritesNothing_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not JSON") << QByteArray("{\"parameters\": {\n\"TimeScale\": }}")
                                  << QByteArray("line 2, column");
        QTest::newRow("wrong type") << QByteArray(R"({"parameters": {"StimulusType": "grating"}})")
                                    << QByteArray("parameters.StimulusType");
        QTest::newRow("unknown key")
            << QByteArray(R"({"parameters": {"Zoom": 2}})") << QByteArray("parameters.Zoom");
    }
    void badRecordWritesNothing() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, message);
        const QString record = path("bad.json");
        QVERIFY(writeFile(record, json));
        for (const QStringList& command :
             {QStringList{"psth"}, QStringList{"experiment"}, QStringList{"picture", "psth"}}) {
            const QString output = path("never.csv");
            const Result r =
                runCli(command + QStringList{"--params", record, "--output",
                                             command.size() > 1 ? path("never.png") : output});
            QCOMPARE(r.exitCode, 2);
            // One line of ours (Qt may add its own notes about the platform).
            QByteArrayList ours;
            for (const QByteArray& line : r.err.split('\n'))
                if (line.startsWith("velmora-cli:")) ours << line;
            QCOMPARE(ours.size(), 1);
            QVERIFY2(ours.first().contains(message), r.err.constData());
            QVERIFY(!QFile::exists(output));
            QVERIFY(!QFile::exists(output + ".json"));
            QVERIFY(!QFile::exists(path("never.png")));
        }
    }
};

QTEST_GUILESS_MAIN(TestCliExports)
#include "test_cli_exports.moc"
