// velmora-cli map as a user runs it: every format written and read back by a decoder, the PNG's
// cells in the colours of the CSV's values, the CSV equal to the sweep of the same grid, and bad
// input refused with one line and nothing written.

#include "cli_run.h"
#include "heat_map.h"
#include "test_helpers.h"

#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using velmora::testing::readFile;

namespace {

using Result = velmora::testing::CliResult;
using velmora::testing::runCli;

// A small map with cells that have no value (Parameter1 = 0 is refused) beside ones that have.
const QStringList kMap = {
    "map", "--x", "DistanceToSoma=0:50:25", "--y", "Parameter1=0,5,11", "--metric", "PeakResponse"};

// The rows of a CSV table after its header, split at the commas.
QList<QStringList> csvRows(const QByteArray& text) {
    // The header is taken to be one line, so reading starts at index 1, and the empty piece left
    // by the final line break is skipped. Splitting at the commas keeps empty fields: a line
    // "0,0," gives three fields with the last one empty, so callers may index field 2 even where a
    // cell has no value. Quoted fields are not handled.
    QList<QStringList> rows;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) rows.append(QString::fromUtf8(lines[i]).split(','));
    return rows;
}

// A text that does not parse gives an empty object, so callers check isEmpty() and need no
// separate error path.
QJsonObject jsonObject(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

} // namespace

// The test functions that make maps to inspect write into one temporary folder, which lasts as
// long as the test object. Their file names must therefore stay apart: "map.*" for the record test
// and "cells.*" for the picture test.
class TestCliMap : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private slots:
    // Each format carries the record of its parameters and what made it, where readers look.
    void everyFormatCarriesTheRecord_data() {
        // The extension does double duty: velmora-cli picks the format from it, and the test picks
        // the matching way to dig out the record.
        QTest::addColumn<QString>("output");
        QTest::newRow("CSV with its JSON beside it") << "map.csv";
        QTest::newRow("PNG with the record inside") << "map.png";
        QTest::newRow("SVG") << "map.svg";
        QTest::newRow("PDF") << "map.pdf";
    }
    void everyFormatCarriesTheRecord() {
        QFETCH(QString, output);
        const Result result = runCli(
            kMap + QStringList{"--set", "SpontaneousActivity=12.5", "--output", path(output)});
        QVERIFY2(result.exitCode == 0, result.err.constData());
        const QByteArray bytes = readFile(path(output));
        QByteArray record;
        if (output.endsWith(".csv")) {
            QCOMPARE(bytes.left(bytes.indexOf('\n')), "DistanceToSoma,Parameter1,PeakResponse");
            // Three distances (0, 25, 50) times three values of Parameter1 give 9 rows; the
            // combinations without a value keep their rows.
            QCOMPARE(csvRows(bytes).size(), 9);
            record = readFile(path(output) + ".json");
        } else if (output.endsWith(".png")) {
            QImageReader reader(path(output));
            record = reader.text("Velmora").toUtf8();
            const QImage picture = reader.read();
            QCOMPARE(picture.size(), QSize(velmora::kHeatMapWidth, velmora::kHeatMapHeight));
        } else if (output.endsWith(".svg")) {
            QVERIFY(bytes.contains("<svg"));
            // 10 is the length of "<metadata>". Without the tag, the text cut out is no JSON, and
            // the check for an empty object below fails.
            const qsizetype start = bytes.indexOf("<metadata>") + 10;
            record = bytes.mid(start, bytes.indexOf("</metadata>") - start);
            // The record is cut from the raw bytes, not read by an XML parser, so its escaped
            // quotes have to be restored before it can parse as JSON.
            record.replace("&quot;", "\"");
        } else {
            // The document information holds the record as UTF-16 in hexadecimal.
            QVERIFY(bytes.startsWith("%PDF"));
            // 16 is the length of the searched text, up to and including "<". A search that finds
            // nothing returns -1 and makes start 15, which the next check rejects; a real match
            // lies beyond the "%PDF" at the beginning, so start is then above 16.
            const qsizetype start = bytes.indexOf("/VelmoraRecord <") + 16;
            QVERIFY(start > 16);
            const QByteArray utf16 =
                QByteArray::fromHex(bytes.mid(start, bytes.indexOf('>', start) - start));
            // These two bytes are the byte order mark for big-endian UTF-16; the loop below relies
            // on that order and begins after them.
            QVERIFY(utf16.startsWith("\xfe\xff"));
            QString text;
            // Each pair is one UTF-16 unit, high byte first: 00 7B becomes 0x007B, "{". The casts
            // to uchar keep bytes from 0x80 up from being sign-extended where char is signed.
            for (qsizetype i = 2; i + 1 < utf16.size(); i += 2)
                text += QChar((uchar(utf16[i]) << 8) | uchar(utf16[i + 1]));
            record = text.toUtf8();
        }
        const QJsonObject json = jsonObject(record);
        QVERIFY2(!json.isEmpty(), record.constData());
        // The action names the axes and the metric only. The --set value is looked for among the
        // parameters instead, and the output path is not part of the text.
        QCOMPARE(json["action"].toString(), "velmora-cli map --x DistanceToSoma=0:50:25 --y "
                                            "Parameter1=0,5,11 --metric PeakResponse");
        QCOMPARE(json["parameters"].toObject()["SpontaneousActivity"].toDouble(), 12.5);
    }

    // The picture shows the table: each cell in the colour of its value's place between the
    // smallest and the largest, grey where the table has no value; the value rises upwards in y.
    void pictureShowsTheTable() {
        QVERIFY(runCli(kMap + QStringList{"--output", path("cells.csv")}).exitCode == 0);
        QVERIFY(runCli(kMap + QStringList{"--output", path("cells.png")}).exitCode == 0);
        const QList<QStringList> rows = csvRows(readFile(path("cells.csv")));
        double low = INFINITY, high = -INFINITY;
        for (const QStringList& row : rows) {
            // An empty field would convert to 0 and could pass for the smallest value.
            if (row[2].isEmpty()) continue;
            low = std::min(low, row[2].toDouble());
            high = std::max(high, row[2].toDouble());
        }
        // This also fails when no row has a value, since low and high then keep their infinities,
        // and it keeps the division below from being by zero.
        QVERIFY(high > low);
        const QImage picture(path("cells.png"));
        const QRect area = velmora::heatMapCellArea();
        int refused = 0;
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                // The x key varies slowest in the table: column 1, row 2 is rows[5],
                // DistanceToSoma 25 with Parameter1 11.
                const QStringList& cells = rows[column * 3 + row];
                const QRgb expected =
                    cells[2].isEmpty()
                        ? velmora::kNoValueColour
                        : velmora::heatMapColour((cells[2].toDouble() - low) / (high - low));
                if (cells[1] == "0") refused += cells[2].isEmpty();
                // The middle of a cell lies at an odd sixth of the area: 1/6, 3/6 and 5/6 for the
                // three columns. Sampling there keeps clear of the cell's edges. Pixel rows count
                // downwards, so y is measured from the bottom to put the smallest Parameter1
                // lowest.
                const int x = area.left() + area.width() * (2 * column + 1) / 6;
                const int y = area.bottom() - area.height() * (2 * row + 1) / 6;
                // Alpha is forced to opaque on both sides, so only red, green and blue are
                // compared.
                QCOMPARE(picture.pixel(x, y) | 0xff000000, expected | 0xff000000);
            }
        }
        QCOMPARE(refused, 3); // the model refuses Parameter1 = 0
    }

    // The map's table holds the very numbers of the sweep of the same grid.
    void tableEqualsTheSweep() {
        const Result map = runCli(kMap);
        QCOMPARE(map.exitCode, 0);
        const Result sweep = runCli({"sweep", "--vary", "DistanceToSoma=0:50:25", "--vary",
                                     "Parameter1=0,5,11", "--jobs", "1"});
        QCOMPARE(sweep.exitCode, 0);
        const QList<QStringList> mapRows = csvRows(map.out);
        const QList<QStringList> sweepRows = csvRows(sweep.out);
        // The sizes must agree before the loop, which indexes both tables with the same i. The
        // fields are compared as text, so the digits written must match too, not just the values.
        QCOMPARE(mapRows.size(), sweepRows.size());
        for (qsizetype i = 0; i < mapRows.size(); ++i) {
            QCOMPARE(mapRows[i][0], sweepRows[i][0]);
            QCOMPARE(mapRows[i][1], sweepRows[i][1]);
            QCOMPARE(mapRows[i][2], sweepRows[i][3]); // PeakResponse, after PreferredRadius
        }
    }

    // Bad input: exit status 2, one line on standard error, and no file.
    void badInputWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        // Parameter1 = 0 is left out here, so that the model's refusal of it plays no part in
        // these rows.
        const QStringList y{"--y", "Parameter1=5,11"};
        const QStringList suppression{"--metric", "SuppressionIndex"};
        QTest::newRow("misspelt key")
            << (QStringList{"map", "--x", "DistansToSoma=0:10:5"} + y + suppression) << "a.csv"
            << "unknown key \"DistansToSoma\" in --x (did you mean DistanceToSoma?)";
        QTest::newRow("misspelt metric")
            << (QStringList{"map", "--x", "DistanceToSoma=0:10:5"} + y +
                QStringList{"--metric", "PeakResponce"})
            << "a.png"
            << "unknown metric \"PeakResponce\" (did you mean PeakResponse?)";
        QTest::newRow("bad range")
            << (QStringList{"map", "--x", "DistanceToSoma=10:0:5"} + y + suppression) << "a.csv"
            << "--x DistanceToSoma: the range ends at \"0\", below its start \"10\"";
        // 0:999:1 has 1000 values and 1:300:1 has 300, which makes 300000 cells against the limit
        // of 250000.
        QTest::newRow("too many cells")
            << (QStringList{"map", "--x", "DistanceToSoma=0:999:1", "--y", "Parameter1=1:300:1"} +
                suppression)
            << "a.csv"
            << "the map would have 1000 x 300 cells, more than 250000";
        QTest::newRow("no metric")
            << (QStringList{"map", "--x", "DistanceToSoma=0:10:5"} + y) << "a.csv"
            << "map needs --metric NAME";
        QTest::newRow("no y") << (QStringList{"map", "--x", "DistanceToSoma=0:10:5"} + suppression)
                              << "a.csv"
                              << "map needs --x KEY=FROM:TO:STEP and --y";
        QTest::newRow("unknown format")
            << (QStringList{"map", "--x", "DistanceToSoma=0:10:5"} + y + suppression) << "a.jpg"
            << "map: the output file must end in .csv, .png, .svg or .pdf";
        QTest::newRow("map options elsewhere")
            << QStringList{"psth", "--metric", "SuppressionIndex"} << "a.csv"
            << "--x, --y and --metric belong to the map command";
        // Only the fixed start of the message is compared, because the path of the temporary
        // folder changes from run to run.
        QTest::newRow("a missing folder")
            << (QStringList{"map", "--x", "DistanceToSoma=0:10:5"} + y + suppression)
            << "missing/a.csv"
            << "--output: ";
    }
    void badInputWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, message);
        // A folder of its own for each row, because the check at the end wants it completely empty
        // and the shared one may hold maps from other tests.
        QTemporaryDir dir;
        const Result result = runCli(arguments + QStringList{"--output", dir.filePath(output)});
        QCOMPARE(result.exitCode, 2);
        // Only the last line is examined, so other notes on standard error may come before it.
        const QList<QByteArray> lines = result.err.trimmed().split('\n');
        const QByteArray last = lines.last();
        QVERIFY2(last.contains(message.toUtf8()), result.err.constData());
        QVERIFY2(last.startsWith("velmora-cli: "), result.err.constData());
        // Folders are listed as well as files, so the row with the missing folder also shows that
        // the program did not create it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // The map is listed among the commands and has its own help.
    void helpNamesTheMap() {
        QVERIFY(runCli({"--help"}).out.contains("  map          one metric over two varied"));
        const Result help = runCli({"map", "--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("usage: velmora-cli map --x KEY=FROM:TO:STEP"));
    }
};

// This main sets up an application with GUI support, so a machine without a display needs a Qt
// platform such as offscreen to run the test.
QTEST_MAIN(TestCliMap)
#include "test_cli_map.moc"
