// The window's exports for other programs: the PSTH and the experiment as CSV tables with their
// records, the experiment's two exports offered once a run has results, and the two plots as SVG
// and PDF figures from the picture save dialog.

#include "csv_tables.h"
#include "main_window.h"
#include "palette.h"
#include "parameter_table.h"
#include "save_image_items.h"
#include "started_window.h"
#include "test_helpers.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

// Drives the window's save commands with scripted dialog answers and checks what lands on disk. A
// test first calls startedWindow(), which replaces m_started and points m_dialogs at its dialogs,
// then sets the answers, triggers a menu item and reads the result from the window's home
// directory. Tables are compared with the CSV text built from the model state, figures by their
// format and the metadata or pixels they carry. Because temp() and m_dialogs depend on the current
// window, neither is usable before startedWindow().
class TestWindowExports : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedWindow> m_started;
    // Belongs to m_started and changes with each startedWindow() call, so answers set before that
    // call are lost.
    ScriptedDialogs* m_dialogs = nullptr;

    QString temp(const QString& name) const { return m_started->home.filePath(name); }
    VelmoraMainForm* startedWindow() {
        // The window before goes first: closing, it takes the failure report with it.
        m_started.reset();
        // The reset above has to come first, since this assignment alone would build the new
        // window while the old one still lived.
        m_started = std::make_unique<StartedWindow>();
        m_dialogs = m_started->dialogs;
        return m_started->window.get();
    }
    // A disabled action ignores trigger(), so the item must already be enabled. An unknown name
    // fails the test and returns before the null pointer is used.
    static void trigger(VelmoraMainForm& window, const char* item) {
        QAction* action = window.menuAction(item);
        QVERIFY2(action, item);
        action->trigger();
    }
    // Text that is no valid JSON gives an empty object, so the comparison of "action" fails
    // instead of crashing.
    static QJsonObject record(const QString& path) {
        return QJsonDocument::fromJson(readFile(path)).object();
    }

  private slots:
    // The chosen extension gives way to .csv; the record lies beside the table.
    void psthTableWithItsRecord() {
        auto window = startedWindow();
        // An answer is the chosen path and the number of the filter entry, here the only one.
        m_dialogs->answers = {{temp("bins.txt"), 1}};
        trigger(*window, "MenuSavePSTHdataCSV");
        // Comparing the whole list also proves that exactly one dialog asked for a filter.
        QCOMPARE(m_dialogs->filters, QStringList{"CSV file (*.csv)|*.csv|"});
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(readFile(temp("bins.csv")), QByteArray::fromStdString(psthCsv(window->state())));
        const QJsonObject saved = record(temp("bins.csv.json"));
        QCOMPARE(saved["action"].toString(), QStringLiteral("File > Save PSTH data as CSV"));
        // The key is passed with its length, so it need not end in a zero byte.
        for (const ParameterInfo& info : parameterTable())
            QCOMPARE(
                saved["parameters"][QString::fromUtf8(info.key.data(), info.key.size())].toDouble(),
                info.value(window->state()));
        QVERIFY(!QFile::exists(temp("bins.txt")));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void experimentExportsOnceARunHasResults() {
        auto window = startedWindow();
        for (const char* item : {"MenuSaveExperimentResults", "MenuSaveExperimentImage"})
            QVERIFY2(!window->menuAction(item)->isEnabled(), item);
        // The click returns only when the run has ended, so the state can be read on the next
        // line.
        window->CircularStimulusOfVariableRadiusExperimentButtonClick();
        QVERIFY(window->state().ExperimentRow > 100);
        for (const char* item : {"MenuSaveExperimentResults", "MenuSaveExperimentImage"})
            QVERIFY2(window->menuAction(item)->isEnabled(), item);

        m_dialogs->answers = {{temp("sizes"), 1}};
        trigger(*window, "MenuSaveExperimentResults");
        const QByteArray table = readFile(temp("sizes.csv"));
        QCOMPARE(table, QByteArray::fromStdString(experimentCsv(window->state())));
        // One line more than the rows computed: a run of 106 rows gives 107 line ends.
        QCOMPARE(table.count('\n'), 1 + window->state().ExperimentRow);
        QCOMPARE(record(temp("sizes.csv.json"))["action"].toString(),
                 QStringLiteral("File > Save experiment results"));
    }

    void plotFiguresFromTheSaveDialog_data() {
        QTest::addColumn<SaveImageItem>("save");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("PSTH as SVG, typed .gif replaced") << kSavePsthImage << 4 << "plot.gif"
                                                          << "plot.svg";
        // A typed extension that the plot supports wins over the chosen entry: entry 1 is PNG, yet
        // the file stays ovw.svg.
        QTest::newRow("PSTH typed .svg with the PNG entry chosen")
            << kSavePsthImage << 1 << "ovw.svg"
            << "ovw.svg";
        QTest::newRow("PSTH as PDF") << kSavePsthImage << 5 << "plot"
                                     << "plot.pdf";
        QTest::newRow("experiment as SVG") << kSaveExperimentImage << 4 << "curve.svg"
                                           << "curve.svg";
        QTest::newRow("experiment as PDF") << kSaveExperimentImage << 5 << "curve"
                                           << "curve.pdf";
        QTest::newRow("experiment as PNG, its picture") << kSaveExperimentImage << 1 << "curve"
                                                        << "curve.png";
        // Entry 4 means SVG only for the two plots; here both the entry and the typed .svg end in
        // a bitmap.
        QTest::newRow("the stimulus has no figure: BMP") << kSaveStimulusImage << 4 << "s.svg"
                                                         << "s.bmp";
    }
    void plotFiguresFromTheSaveDialog() {
        QFETCH(SaveImageItem, save);
        QFETCH(int, entry);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        auto window = startedWindow();
        // The experiment's image item is disabled until a run has results, so every row runs the
        // experiment first.
        window->CircularStimulusOfVariableRadiusExperimentButtonClick();
        m_dialogs->answers = {{temp(chosen), entry}};
        trigger(*window, save.item);
        QVERIFY(m_dialogs->messages.isEmpty());
        const QByteArray bytes = readFile(temp(written));
        QVERIFY(!bytes.isEmpty());
        if (written.endsWith(".pdf")) {
            QVERIFY(bytes.startsWith("%PDF-"));
            // FEFF is the byte order mark of a UTF-16 text in hexadecimal, so this finds a subject
            // but does not check its words.
            QVERIFY(bytes.contains("/Subject <FEFF"));
        } else if (written.endsWith(".svg")) {
            QXmlStreamReader xml(bytes);
            QString metadata;
            // atEnd() also turns true on a parse error, so broken XML ends the loop and is
            // reported by hasError() below.
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("metadata"))
                    metadata = xml.readElementText();
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QCOMPARE(QJsonDocument::fromJson(metadata.toUtf8())["action"].toString(),
                     QString::fromUtf8(save.action));
        } else if (written.endsWith(".png")) {
            // The only PNG row saves the experiment, hence the fixed picture here. Both sides are
            // converted to one format so that only the pixels count.
            const QImage saved(temp(written));
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB888),
                     window->pictures().ExperimentPicture.convertToFormat(QImage::Format_RGB888));
        } else {
            // An image that cannot be loaded has size 0 x 0, so this also proves that the file is
            // readable.
            QCOMPARE(QImage(temp(written)).size(), QSize(500, 500));
        }
        // The written file is alone in the directory: nothing under the typed name, and no
        // separate record as the CSV tables have.
        QCOMPARE(QDir(m_started->home.path()).entryList(QDir::Files), QStringList{written});
    }

    // The figure shows the plot in the palette the window shows it in.
    void figureFollowsThePalette() {
        auto window = startedWindow();
        window->menuAction("MenuColourBlindSafePalette")->trigger();
        m_dialogs->answers = {{temp("plot"), 4}};
        trigger(*window, "MenuSavePSTHimage");
        // QColor::name() gives the #rrggbb form, the same as the stroke attributes searched for
        // below.
        const QRgb blue = paletteColours(PaletteChoice::ColourBlindSafe).signalOn;
        const QByteArray svg = readFile(temp("plot.svg"));
        QVERIFY(svg.contains("stroke=\"" + QColor(blue).name().toLatin1() + "\""));
        QVERIFY(!svg.contains("stroke=\"#ffff00\""));
    }
};

QTEST_MAIN(TestWindowExports)
#include "test_window_exports.moc"
