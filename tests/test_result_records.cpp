// A result's record names the parameters it was computed from, in every front end: the JSON
// record beside velmora-cli's CSV and the listing inside its PNG equal the set the headless
// chain leaves for the same parameter file (sanitised, with the field's radius and the turn-off
// bin it computed), and the parameters the window's PSTH picture was drawn from are the set the
// chain leaves for them, with the window's bins.

#include "cli_run.h"
#include "main_window.h"
#include "number_format.h"
#include "parameter_input.h"
#include "parameter_table.h"
#include "simulation.h"
#include "test_helpers.h"
#include "window_fixture.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The set the chain leaves for the parameter file, as every front end should record it.
ParameterValues chainSet(const QString& file) {
    const PsthResult result = Simulation().psth(service::parametersFrom({file.toStdString(), {}}));
    return result.parameters;
}

} // namespace

class ResultRecordsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    QString path(const QString& name) const { return m_home->filePath(name); }

    // Every key of `recorded` equals the chain's set; the keys it holds are the table's.
    static void verifyRecord(const char* where, const std::map<std::string, double>& recorded,
                             const ParameterValues& expected) {
        QVERIFY2(recorded.size() == parameterTable().size(),
                 qPrintable(QString("%1: %2 keys").arg(where).arg(recorded.size())));
        for (const ParameterInfo& info : parameterTable()) {
            const auto found = recorded.find(std::string(info.key));
            QVERIFY2(found != recorded.end(), info.key.data());
            QVERIFY2(found->second == valueOf(expected, info.id),
                     qPrintable(QString(where) + ", " + QString::fromUtf8(info.key.data()) +
                                ": recorded " + QString::number(found->second, 'g', 17) +
                                ", computed with " +
                                QString::number(valueOf(expected, info.id), 'g', 17)));
        }
    }

  private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_DATA_HOME", m_home->path().toLocal8Bit());
    }

    // Sets that move what the chain computes itself (the field's radius, the turn-off bin) away
    // from the file's values, and values the model replaces.
    void records_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("a farther soma and a slower time scale")
            << QByteArray("[ReceptiveField]\nDistanceToSoma=37.5\nRadiusOfReceptiveField=12\n"
                          "[PSTH]\nTimeScale=0.55\nturn_off_signal_PSTH_response=3\n");
        QTest::newRow("an off-centre grating, a wider surround")
            << QByteArray("[ReceptiveField]\nParameter2=2.5\n[Stimulus]\nStimulusType=2\n"
                          "StimulusRotationAngle=30\nStimulusXOffset=12.25\nRadiusOfStimulus=40\n");
        QTest::newRow("values the model replaces")
            << QByteArray("[Stimulus]\nRadiusOfStimulus=-3\n[PSTH]\nSpontaneousActivity=-5\n"
                          "ExponentialDecay=0.04\n");
    }
    void records() {
        QFETCH(QByteArray, file);
        const QString parameters = path("lesson.txt");
        QVERIFY(writeFile(parameters, file));
        const ParameterValues expected = chainSet(parameters);
        QVERIFY(expected != parameterValues(ModelState(StateArrays::Omitted)));

        // velmora-cli psth --output FILE.csv: the record beside it, its parameters with the
        // values the chain derived for those of them it computes itself.
        const CliResult csv = runCli({"psth", "--params", parameters, "--output", path("a.csv")});
        QVERIFY2(csv.exitCode == 0, csv.err.constData());
        const QJsonObject record = QJsonDocument::fromJson(readFile(path("a.csv.json"))).object();
        std::map<std::string, double> fromJson;
        for (const QString& key : record["parameters"].toObject().keys())
            fromJson[key.toStdString()] = record["parameters"][key].toDouble();
        const QJsonObject derived = record["derived"].toObject();
        for (const QString& key : derived.keys())
            if (fromJson.count(key.toStdString()))
                fromJson[key.toStdString()] = derived[key].toDouble();
        verifyRecord("the CSV's record", fromJson, expected);

        // velmora-cli picture psth --output FILE.png: the listing inside, as the chain left it.
        const CliResult png =
            runCli({"picture", "psth", "--params", parameters, "--output", path("a.png")});
        QVERIFY2(png.exitCode == 0, png.err.constData());
        std::map<std::string, double> fromPng;
        const QString listing = QImage(path("a.png")).text("Velmora");
        for (const QString& line : listing.split('\n', Qt::SkipEmptyParts))
            fromPng[line.section('=', 0, 0).toStdString()] =
                parseNumber(line.section('=', 1).toStdString(), '.').value_or(-1e300);
        // The listing holds each real to 15 significant digits: the chain's set, so written.
        ParameterValues listed = expected;
        for (const ParameterInfo& info : parameterTable())
            valueOf(listed, info.id) =
                *parseNumber(formatNumber(valueOf(expected, info.id), '.'), '.');
        verifyRecord("the PNG's listing", fromPng, listed);

        // The window started with the file as its settings (its controls take the values as they
        // take them): its PSTH picture was drawn from the set the chain leaves for it, so the
        // chain run again from the record gives the same set and the window's bins.
        QVERIFY(writeFile(path("Quillary/Velmora/neuron.ini"), file));
        VelmoraMainForm window(std::make_unique<ScriptedDialogs>());
        window.Timer1Timer();
        window.findChild<QPushButton*>("CalculatePeriStimulusTimeHistogramButton")->click();
        const auto& drawn = window.stageHost().drawnFrom(ModelPicture::PSTH);
        QVERIFY(drawn);
        std::map<std::string, double> fromWindow;
        for (const ParameterInfo& info : parameterTable())
            fromWindow[std::string(info.key)] = valueOf(*drawn, info.id);
        const PsthResult again = Simulation().psth(*drawn);
        verifyRecord("the window", fromWindow, again.parameters);
        QVERIFY(again.bins == window.state().PSTHValues);
    }
};

VELMORA_APPLICATION_TEST_MAIN(ResultRecordsTest)
#include "test_result_records.moc"
