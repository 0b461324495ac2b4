// Every save and copy command records the parameters its result was computed with: the record
// (the .json beside a table, the PNG's text, the SVG's or PDF's metadata, the clipboard's text)
// given to velmora-cli --params makes the same data again, also of a stopped run. The window is
// left as a lesson leaves it: the experiment run with the soma at 50, then the soma moved to 18
// without a new run, so the experiment's results belong to other parameters than the model's.

#include "cli_run.h"
#include "main_window.h"
#include "parameter_json.h"
#include "parameter_table.h"
#include "started_window.h"
#include "test_helpers.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::testing;

namespace {

enum class Record { Json, PngText, SvgMetadata, PdfInformation, ClipboardText };
enum class Compare { Bytes, Pixels, SvgDrawing, RecordOnly };

struct Command {
    const char* name;
    const char* item;   // the menu item
    int filterEntry;    // the save dialog's filter, 0 for a copy
    const char* output; // the file written (the picture copied: its PNG)
    Record record;
    QStringList cli; // the velmora-cli command that makes the same output
    Compare compare;
};

const std::vector<Command>& commands() {
    const QStringList experimentTable{"experiment"}, psthTable{"psth"};
    const QStringList experiment{"picture", "experiment"}, psth{"picture", "psth"};
    const QStringList field{"picture", "receptive-field"}, stimulus{"picture", "stimulus"};
    static const std::vector<Command> table = {
        {"experiment results", "MenuSaveExperimentResults", 1, "curve.csv", Record::Json,
         experimentTable, Compare::Bytes},
        {"PSTH as CSV", "MenuSavePSTHdataCSV", 1, "psth.csv", Record::Json, psthTable,
         Compare::Bytes},
        {"experiment image PNG", "MenuSaveExperimentImage", 1, "curve.png", Record::PngText,
         experiment, Compare::Pixels},
        {"experiment image SVG", "MenuSaveExperimentImage", 4, "curve.svg", Record::SvgMetadata,
         experiment, Compare::SvgDrawing},
        {"experiment image PDF", "MenuSaveExperimentImage", 5, "curve.pdf", Record::PdfInformation,
         experiment, Compare::RecordOnly},
        {"copied experiment image", "MenuCopyExperimentImage", 0, "copied.png",
         Record::ClipboardText, experiment, Compare::Pixels},
        {"PSTH image PNG", "MenuSavePSTHimage", 1, "psth.png", Record::PngText, psth,
         Compare::Pixels},
        {"PSTH image SVG", "MenuSavePSTHimage", 4, "psth.svg", Record::SvgMetadata, psth,
         Compare::SvgDrawing},
        {"receptive field image PNG", "MenuSaveNeuronReceptiveFieldImage", 1, "field.png",
         Record::PngText, field, Compare::Pixels},
        {"stimulus image PNG", "MenuSaveStimulusImage", 1, "stimulus.png", Record::PngText,
         stimulus, Compare::Pixels},
    };
    return table;
}

// The parameters of a "key=value" listing (a PNG's text or the clipboard's) as a record
// --params reads; lines that are no settings key (the metrics) are left out.
QByteArray recordOfListing(const QString& text) {
    QJsonObject parameters;
    for (const QString& line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        const QString key = line.left(equals);
        for (const ParameterInfo& info : parameterTable())
            if (key == QString::fromUtf8(info.key.data(), qsizetype(info.key.size())))
                parameters[key] = line.mid(equals + 1).toDouble();
    }
    return QJsonDocument(QJsonObject{{"parameters", parameters}}).toJson();
}

QString svgMetadata(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("metadata"))
            return xml.readElementText();
    return {};
}

// An SVG without what names the program's action: the drawing alone.
QByteArray svgDrawing(const QByteArray& svg) {
    QString text = QString::fromUtf8(svg);
    for (const char* element : {"metadata", "title", "desc"})
        text.remove(QRegularExpression(QStringLiteral("<%1>.*</%1>").arg(element),
                                       QRegularExpression::DotMatchesEverythingOption));
    return text.toUtf8();
}

// The record a PDF keeps in its document information, a UTF-16 string in hexadecimal.
QByteArray pdfRecord(const QByteArray& pdf) {
    const QByteArray key = "/VelmoraRecord <";
    const qsizetype begin = pdf.indexOf(key);
    if (begin < 0) return {};
    const qsizetype start = begin + key.size();
    const QByteArray utf16 = QByteArray::fromHex(pdf.mid(start, pdf.indexOf('>', start) - start));
    QStringDecoder decode(QStringDecoder::Utf16BE);
    QString text = decode(utf16);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text.toUtf8();
}

QJsonObject parametersOf(const QByteArray& record) {
    return QJsonDocument::fromJson(record).object()["parameters"].toObject();
}

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace

Q_DECLARE_METATYPE(Command)

class TestWindowRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedWindow> m_started;
    QString temp(const QString& name) const { return m_started->home.filePath(name); }

    void setDistanceToSoma(const char* distance) {
        QLineEdit* edit = m_started->window->control(ParameterId::DistanceToSoma).edit();
        edit->setText(distance);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QByteArray cli(const QStringList& arguments) { return velmora::testing::runCli(arguments).err; }

  private slots:
    void initTestCase() {
        m_started = std::make_unique<StartedWindow>();
        VelmoraMainForm& window = *m_started->window;
        setDistanceToSoma("50");
        window.CircularStimulusOfVariableRadiusExperimentButtonClick();
        setDistanceToSoma("18");
        QCOMPARE(window.state().DistanceToSoma, 18.0);
        QVERIFY(m_started->dialogs->messages.isEmpty());
    }
    void cleanupTestCase() { m_started.reset(); }

    void recordMakesTheSavedDataAgain_data() {
        QTest::addColumn<Command>("command");
        for (const Command& command : commands())
            QTest::newRow(command.name) << command;
    }
    void recordMakesTheSavedDataAgain() {
        QFETCH(Command, command);
        VelmoraMainForm& window = *m_started->window;
        const QString output = temp(QString::fromUtf8(command.output));
        if (command.filterEntry > 0) m_started->dialogs->answers = {{output, command.filterEntry}};
        QAction* action = window.menuAction(command.item);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QVERIFY2(m_started->dialogs->messages.isEmpty(),
                 qPrintable(m_started->dialogs->messages.join('\n')));

        QByteArray record;
        switch (command.record) {
        case Record::Json:
            record = readFile(recordPathFor(output));
            break;
        case Record::PngText:
            record = recordOfListing(QImage(output).text("Velmora"));
            break;
        case Record::SvgMetadata:
            record = svgMetadata(readFile(output)).toUtf8();
            break;
        case Record::PdfInformation:
            record = pdfRecord(readFile(output));
            break;
        case Record::ClipboardText: {
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            QVERIFY(copied && copied->hasImage());
            QVERIFY(qvariant_cast<QImage>(copied->imageData()).save(output));
            record = recordOfListing(copied->text());
            break;
        }
        }
        const QJsonObject parameters = parametersOf(record);
        QVERIFY2(!parameters.isEmpty(), record.constData());
        // The experiment was computed with the soma at 50, everything else with it at 18.
        const bool ofTheRun = QString(command.item).contains("Experiment");
        QCOMPARE(parameters["DistanceToSoma"].toDouble(), ofTheRun ? 50.0 : 18.0);

        const QString recordFile = temp("record.json");
        QVERIFY(writeFile(recordFile, record));
        const QString again = temp(QStringLiteral("again.") + QFileInfo(output).suffix());
        if (command.compare == Compare::RecordOnly) {
            // A PDF carries its date: its record is compared with the table's, which makes the
            // same table again.
            QCOMPARE(parameters, parametersOf(readFile(temp("curve.csv.json"))));
            return;
        }
        const QByteArray failure =
            cli(command.cli + QStringList{"--params", recordFile, "--output", again});
        QVERIFY2(QFileInfo::exists(again), failure.constData());
        switch (command.compare) {
        case Compare::Bytes:
            QCOMPARE(readFile(again), readFile(output));
            break;
        case Compare::Pixels:
            QCOMPARE(rgb(QImage(again)), rgb(QImage(output)));
            break;
        case Compare::SvgDrawing:
            QCOMPARE(svgDrawing(readFile(again)), svgDrawing(readFile(output)));
            break;
        case Compare::RecordOnly:
            break;
        }
    }

    // A run stopped before its end is recorded as partial, with the radii it computed: replayed,
    // the record gives the saved rows again, no more, and no metrics of a part of a curve. A
    // complete run's record says nothing of it.
    void aStoppedRunIsRecordedAsPartial() {
        StartedWindow started;
        VelmoraMainForm& window = *started.window;
        auto* progress = window.findChild<QProgressBar*>("ExperimentProgressBar");
        QVERIFY(progress);
        // Stop is asked for once, half way; the run ends after the step it is in.
        bool asked = false;
        const QMetaObject::Connection stopping =
            connect(progress, &QProgressBar::valueChanged, &window, [&](int percent) {
                if (percent < 50 || asked) return;
                asked = true;
                window.StopCircularStimulusOfVariableRadiusExperimentButtonClick();
            });
        window.CircularStimulusOfVariableRadiusExperimentButtonClick();
        disconnect(stopping);
        const int computed = window.state().ExperimentRow;
        QVERIFY2(computed > 1 && computed < 106, qPrintable(QString::number(computed)));

        const QString table = started.home.filePath("stopped.csv");
        started.dialogs->answers = {{table, 1}};
        window.menuAction("MenuSaveExperimentResults")->trigger();
        QVERIFY(started.dialogs->messages.isEmpty());
        const QByteArray record = readFile(recordPathFor(table));
        const QJsonObject run = QJsonDocument::fromJson(record).object()["run"].toObject();
        QCOMPARE(run["partial"].toBool(), true);
        QCOMPARE(run["computedRadii"].toObject()["from"].toInt(-1), 0);
        QCOMPARE(run["computedRadii"].toObject()["to"].toInt(), computed - 1);
        QCOMPARE(run["wholeRunRadii"].toInt(), 106);
        QCOMPARE(readFile(table).count('\n'), computed + 1); // the header and a row per radius

        const QString again = started.home.filePath("again.csv");
        const CliResult replay =
            runCli({"experiment", "--params", recordPathFor(table), "--output", again});
        QCOMPARE(replay.exitCode, 0);
        QVERIFY2(replay.err.contains("stopped at radius " + QByteArray::number(computed)),
                 replay.err.constData());
        QCOMPARE(readFile(again), readFile(table));
        QCOMPARE(QJsonDocument::fromJson(readFile(recordPathFor(again))).object()["run"].toObject(),
                 run);
        const CliResult metrics =
            runCli({"experiment", "--metrics", "--params", recordPathFor(table)});
        QCOMPARE(metrics.out, "No tuning metrics: the run stopped at radius " +
                                  QByteArray::number(computed) + " of 106.\n");

        // Run to its end, the same window records no "run", and the replay computes every radius.
        window.CircularStimulusOfVariableRadiusExperimentButtonClick();
        QCOMPARE(window.state().ExperimentRow, 106);
        started.dialogs->answers = {{table, 1}};
        window.menuAction("MenuSaveExperimentResults")->trigger();
        QVERIFY(!QJsonDocument::fromJson(readFile(recordPathFor(table))).object().contains("run"));
        QCOMPARE(
            runCli({"experiment", "--params", recordPathFor(table), "--output", again}).exitCode,
            0);
        QCOMPARE(readFile(again), readFile(table));
    }
};

QTEST_MAIN(TestWindowRecords)
#include "test_window_records.moc"
