// The tidy tables and the record of their parameters: the CSV read back by Python's csv module
// gives every value of the model to its last bit, and the record gives the parameters back.

#include "csv_tables.h"
#include "headless_host.h"
#include "model_state.h"
#include "parameter_json.h"
#include "parameter_table.h"
#include "sha256.h"
#include "stages.h"
#include "test_helpers.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>

using namespace velmora;
using velmora::testing::readFile;
using velmora::testing::writeFile;

namespace {

// Prints the header, then for every row the 64 bits of each field read as a float, one row per
// line: what a scientist's script gets from the file.
const char* const kReadCsv = R"(
import csv, struct, sys
with open(sys.argv[1], newline='') as f:
    rows = list(csv.reader(f))
print(','.join(rows[0]))
for row in rows[1:]:
    print(' '.join(str(struct.unpack('<q', struct.pack('<d', float(v)))[0]) for v in row))
)";

// Runs the script above with path as sys.argv[1] and returns its output lines, the header first
// and then one line per table row. On failure the list is empty, so the callers' comparison of the
// row count fails before any row is indexed.
QStringList readWithPython(const QString& path) {
    QProcess python;
    python.start(VELMORA_PYTHON, {"-c", kReadCsv, path});
    // A Python that cannot be started fails the wait too, and the exit code is asked for only once
    // the process has ended.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    // The output ends with a line break; without SkipEmptyParts an empty last string would add one
    // to the row count.
    return QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The same signed 64-bit number that the script's '<q' prints, so texts can be compared instead of
// doubles. QCOMPARE on two doubles allows a small relative difference and takes 0.0 and -0.0 as
// equal; here they become "0" and "-9223372036854775808".
QString bits(double value) {
    return QString::number(std::bit_cast<std::int64_t>(value));
}

// Values whose text is easy to get wrong: no short decimal form, tiny, huge, negative zero.
const double kAwkward[] = {1.0 / 3,
                           0.1 + 0.2,
                           -123.456789012345678,
                           1e-7,
                           2.5e20,
                           -0.0,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           211.0625,
                           -64.6};

// A model with its default parameters after the histogram has been computed. The results are read
// from the state, which outlives the host and the stages that worked on it here.
std::unique_ptr<ModelState> defaultRun() {
    auto state = std::make_unique<ModelState>();
    HeadlessHost host(*state);
    Stages stages(*state, host);
    stages.CalculatePeriStimulusTimeHistogramButtonClick();
    return state;
}

// A model that has computed nothing: its result arrays are filled by hand, so the tables must
// carry numbers that a run would hardly produce.
std::unique_ptr<ModelState> awkwardValues() {
    auto state = std::make_unique<ModelState>();
    state->TimeScale = 0.1;
    // The factor i + 1 makes the repeats of the ten values differ: bin 0 holds 1/3 and bin 10
    // holds 11/3. At bin 7 the largest double times 8 overflows to infinity, so the table has
    // infinities to carry as well.
    for (int i = 0; i < state->PSTHLength; ++i)
        state->PSTHValues[std::size_t(i)] = kAwkward[i % std::size(kAwkward)] * (i + 1);
    state->ExperimentRow = 107;
    // Because 7 and 10 share no factor, the index walks through all ten values in another order:
    // 0, 7, 4, 1, 8, 5, 2, 9, 6, 3, and then again from 0.
    for (int i = 0; i < state->ExperimentRow; ++i)
        state->ExperimentValues[std::size_t(i)] = kAwkward[(i * 7) % std::size(kAwkward)];
    return state;
}

// Data rows carry a name instead of a state, which is built afresh for each row; any name but
// "default run" gives the awkward values.
std::unique_ptr<ModelState> stateFor(const QString& which) {
    return which == "default run" ? defaultRun() : awkwardValues();
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// _data. The temporary folder is shared by all of them and removed with the object, so a later row
// overwrites the file of an earlier one.
class TestDataExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

  private slots:
    // The checksum a record holds of its table, the same on every face: every length around the
    // 64-byte blocks and the padding's two-block case, against Qt's own SHA-256.
    void tableChecksums() {
        // The padding adds one byte and an 8-byte length: 55 + 9 = 64 still fills one block, while
        // 56 bytes need a second. 119 and 120 are the same border one block later.
        for (const int length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100000}) {
            QByteArray bytes(length, '\0');
            // As 131 is odd, the pattern runs through all 256 byte values before it repeats. It
            // starts 7, 138, so bytes above 127 and zero bytes are both hashed in the longer
            // inputs.
            for (int i = 0; i < length; ++i)
                bytes[i] = char((i * 131 + 7) % 256);
            const QByteArray expected =
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            // The length is passed explicitly because a zero byte in the data would end a plain C
            // string. Qt's toHex gives lower-case digits, so sha256Hex has to as well.
            QCOMPARE(QByteArray::fromStdString(velmora::sha256Hex(
                         std::string_view(bytes.constData(), std::size_t(bytes.size())))),
                     expected);
        }
    }

    void psthReadsBackToTheLastBit_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("default run") << "default run";
        QTest::newRow("awkward values") << "awkward values";
    }
    void psthReadsBackToTheLastBit() {
        QFETCH(QString, which);
        const auto state = stateFor(which);
        const QString path = m_dir.filePath("psth.csv");
        QVERIFY(writeFile(path, QByteArray::fromStdString(psthCsv(*state))));
        // Line ends are checked on the raw bytes, since Python's csv reader accepts both kinds and
        // would hide a carriage return.
        const QByteArray bytes = readFile(path);
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(bytes.endsWith('\n'));

        const QStringList rows = readWithPython(path);
        QCOMPARE(rows.size(), 1 + 1024);
        QCOMPARE(rows[0], QStringLiteral("bin,time,spike_frequency"));
        for (int bin = 0; bin < 1024; ++bin) {
            const QStringList fields = rows[bin + 1].split(' ');
            QCOMPARE(fields.size(), 3);
            // The script reads each field as a float, so the whole bin number is compared as the
            // bits of a double too.
            QCOMPARE(fields[0], bits(bin));
            // The time must come from this very product. A running sum would differ in the last
            // bits: ten times 0.1 is 1, but adding 0.1 ten times gives 0.9999999999999999.
            QCOMPARE(fields[1], bits(bin * state->TimeScale));
            QCOMPARE(fields[2], bits(state->PSTHValues[std::size_t(bin)]));
        }
    }

    void experimentReadsBackToTheLastBit_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("a whole run") << 107;
        QTest::newRow("a run stopped after one radius") << 1;
        QTest::newRow("no run yet: the header alone") << 0;
    }
    // All 107 values stay in the state and only ExperimentRow changes, so the table has to take
    // its length from that count and not from the values present.
    void experimentReadsBackToTheLastBit() {
        QFETCH(int, rows);
        auto state = awkwardValues();
        state->ExperimentRow = rows;
        const QString path = m_dir.filePath("experiment.csv");
        QVERIFY(writeFile(path, QByteArray::fromStdString(experimentCsv(*state))));

        const QStringList lines = readWithPython(path);
        QCOMPARE(lines.size(), 1 + rows);
        QCOMPARE(lines[0], QStringLiteral("radius_px,average_spike_frequency"));
        for (int radius = 0; radius < rows; ++radius)
            QCOMPARE(lines[radius + 1],
                     bits(radius) + ' ' + bits(state->ExperimentValues[std::size_t(radius)]));
    }

    // Every parameter comes back to its last bit, whatever its value. (Qt's JSON reader keeps no
    // negative zero, which the model computes with as with zero.)
    void recordGivesTheParametersBack() {
        ModelState written;
        int i = 0;
        for (const ParameterInfo& info : parameterTable()) {
            // The increment happens here, so the integer formula below already sees the next i:
            // the first parameter gets 1/3 if it is a real number, or 1 * 3 - 20 = -17 if it is an
            // integer.
            double awkward = kAwkward[i++ % std::size(kAwkward)];
            // Negative zero compares equal to 0, so this catches it and puts 0.1 in its place.
            if (awkward == 0) awkward = 0.1;
            info.setValue(written, info.type == ParameterType::Integer ? i * 3 - 20 : awkward);
        }
        written.DistanceToSoma = 18; // a neuron the chain can compute for the derived values
        const std::string record = parameterRecord(parameterValues(written), "a test");

        // A fresh model holds the defaults, so a parameter that the record dropped would show up
        // as a difference below.
        ModelState read;
        QCOMPARE(applyParameterRecord(read, QByteArray::fromStdString(record)), std::string());
        for (const ParameterInfo& info : parameterTable())
            QVERIFY2(bits(info.value(read)) == bits(info.value(written)), info.key.data());
    }

    // What a reader of the record needs beside the parameters.
    void recordNamesProgramActionAndDerivedValues() {
        // The record is made from default parameters alone, without the state of the run. Its
        // derived values must therefore agree with what a real run with the same defaults leaves
        // in the model.
        const auto state = defaultRun();
        const QJsonObject record =
            QJsonDocument::fromJson(QByteArray::fromStdString(parameterRecord(
                                        parameterValues(ModelState()), "Save PSTH data as CSV")))
                .object();
        QCOMPARE(record["program"]["name"].toString(), QStringLiteral("Velmora"));
        QCOMPARE(record["program"]["version"].toString(), QStringLiteral("2.6"));
        QCOMPARE(record["action"].toString(), QStringLiteral("Save PSTH data as CSV"));
        // Together with the refusal of unknown keys on reading, the equal count guards against
        // parameters left out or added.
        QCOMPARE(record["parameters"].toObject().size(), qsizetype(parameterTable().size()));
        QCOMPARE(record["derived"]["StimulusOnDuration"].toDouble(), state->StimulusOnDuration);
        QCOMPARE(record["derived"]["PSTHBinCount"].toInt(), state->PSTHBinCount);
    }

    // Each row pairs a faulty file with a piece of text its message must contain. Positions count
    // from 1: in "a parameter twice", column 37 is the opening quote of the second "TimeScale".
    void badRecordIsRefusedWithOneLine_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("named");
        QTest::newRow("not JSON") << QByteArray(
                                         "{\n  \"parameters\": {\n    \"TimeScale\": 0.3,,\n")
                                  << "line 3";
        QTest::newRow("empty file") << QByteArray() << "line 1, column 1";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "object";
        QTest::newRow("text for a number")
            << QByteArray(R"({"parameters": {"TimeScale": "0.3"}})") << "parameters.TimeScale";
        QTest::newRow("fraction for an integer")
            << QByteArray(R"({"parameters": {"StimulusType": 1.5}})") << "parameters.StimulusType";
        // 1e10 is a whole number, but above 2147483647, the largest 32-bit integer.
        QTest::newRow("integer beyond 32 bits")
            << QByteArray(R"({"parameters": {"ActivePage": 1e10}})") << "parameters.ActivePage";
        QTest::newRow("null") << QByteArray(R"({"parameters": {"Parameter1": null}})")
                              << "parameters.Parameter1";
        QTest::newRow("unknown parameter")
            << QByteArray(R"({"parameters": {"TimeScale": 0.5, "Width": 3}})")
            << "parameters.Width";
        // The search in the message is case-sensitive, so it has to give the right spelling and
        // not just repeat the key from the file.
        QTest::newRow("letter case of a key")
            << QByteArray(R"({"parameters": {"timescale": 0.5}})") << "TimeScale";
        QTest::newRow("unknown key beside the parameters")
            << QByteArray(R"({"parameters": {}, "comment": "x"})") << "\"comment\"";
        QTest::newRow("parameters not an object")
            << QByteArray(R"({"parameters": [0.3]})") << "\"parameters\"";
        QTest::newRow("action not a text")
            << QByteArray(R"({"parameters": {}, "action": 3})") << "\"action\"";
        QTest::newRow("no parameters") << QByteArray(R"({"action": "psth"})") << "parameters";
        // Which of two values was meant cannot be known; the reader alone would keep the last.
        QTest::newRow("a parameter twice")
            << QByteArray(R"({"parameters": {"TimeScale": "ten", "TimeScale": 0.5}})")
            << "\"TimeScale\" is given twice (line 1, column 37)";
        QTest::newRow("a parameter twice, once escaped")
            << QByteArray("{\"parameters\": {\"TimeScale\": 0.5, \"Time\\u0053cale\": 0.5}}")
            << "\"TimeScale\" is given twice";
        QTest::newRow("the parameters twice")
            << QByteArray(R"({"parameters": {"TimeScale": 0.5}, "parameters": {}})")
            << "\"parameters\" is given twice";
        // Too large is refused, unlike too small, which readableRecord expects to be read as 0.
        QTest::newRow("beyond the range of numbers")
            << QByteArray(R"({"parameters": {"TimeScale": 1e999}})") << "line 1, column";
        // A stopped run's radii decide how far a replay computes: they are read as strictly as
        // the parameters.
        QTest::newRow("run not an object")
            << QByteArray(R"({"parameters": {}, "run": true})") << "\"run\" must be an object";
        QTest::newRow("run, partial not true or false")
            << QByteArray(R"({"parameters": {}, "run": {"partial": 1}})") << "\"run.partial\"";
        QTest::newRow("run, an unknown key")
            << QByteArray(R"({"parameters": {}, "run": {"partial": true, "stop": 3}})")
            << "\"run.stop\"";
        QTest::newRow("run, no radii")
            << QByteArray(R"({"parameters": {}, "run": {"partial": true}})")
            << "\"run.computedRadii.from\"";
        QTest::newRow("run, not from radius 0")
            << QByteArray(R"({"parameters": {}, "run": {"partial": true, )"
                          R"("computedRadii": {"from": 2, "to": 9}, "wholeRunRadii": 20}})")
            << "\"run.computedRadii.from\" must be 0";
        QTest::newRow("run, a fraction of a radius")
            << QByteArray(R"({"parameters": {}, "run": {"partial": true, )"
                          R"("computedRadii": {"from": 0, "to": 9.5}, "wholeRunRadii": 20}})")
            << "\"run.computedRadii.to\"";
        // Both ends count: radii 0 to 20 are 21 radii, one more than the whole run of 20 given
        // here.
        QTest::newRow("run, more radii than a whole run")
            << QByteArray(R"({"parameters": {}, "run": {"partial": true, )"
                          R"("computedRadii": {"from": 0, "to": 20}, "wholeRunRadii": 20}})")
            << "\"run.wholeRunRadii\" must be a whole number from 21";
    }
    void badRecordIsRefusedWithOneLine() {
        QFETCH(QByteArray, json);
        QFETCH(QString, named);
        ModelState state;
        state.TimeScale = 0.7; // a value the faulty files would change if they were half read
        const QString message = QString::fromStdString(applyParameterRecord(state, json));
        QVERIFY2(message.contains(named), qPrintable(message));
        QVERIFY(!message.contains('\n'));
        // Reading is all or nothing. The row with the unknown "Width" has a valid TimeScale of 0.5
        // before it, which must not reach the model either.
        QCOMPARE(state.TimeScale, 0.7);
    }

    // What the command line reads as a number reads the same in a record: a value too small for
    // a double is 0, and a key may be used again in another object.
    void readableRecord_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("timeScale");
        QTest::newRow("too small for a double")
            << QByteArray(R"({"parameters": {"TimeScale": 1e-999}})") << 0.0;
        // The expected value is plain 0.0, and QCOMPARE accepts a negative zero for it.
        QTest::newRow("too small, negative")
            << QByteArray(R"({"parameters": {"TimeScale": -12.5e-400}})") << 0.0;
        QTest::newRow("too small, in a list beside it")
            << QByteArray(R"({"parameters": {"TimeScale": 2E-999},)"
                          R"( "derived": {"MaximalDelay": 1e-999}})")
            << 0.0;
        // Guards the border from the other side: the smallest double must not be rounded to 0
        // along with the values below it. QCOMPARE's tolerance is relative, so 0 would not pass
        // for 5e-324.
        QTest::newRow("the smallest double")
            << QByteArray(R"({"parameters": {"TimeScale": 5e-324}})") << 5e-324;
        // Duplicates are counted per object, and the TimeScale among the derived values must not
        // replace the parameter.
        QTest::newRow("the same key in two objects")
            << QByteArray(R"({"parameters": {"TimeScale": 0.5}, "derived": {"TimeScale": 1}})")
            << 0.5;
        // The text of the action contains "TimeScale": 1 with escaped quotes, which a plain search
        // for keys would take for a second TimeScale.
        QTest::newRow("a key's name inside a text")
            << QByteArray(
                   "{\"action\": \"\\\"TimeScale\\\": 1\", \"parameters\": {\"TimeScale\": 0.5}}")
            << 0.5;
    }
    void readableRecord() {
        QFETCH(QByteArray, json);
        QFETCH(double, timeScale);
        ModelState state;
        QCOMPARE(applyParameterRecord(state, json), std::string());
        QCOMPARE(state.TimeScale, timeScale);
    }

    // No test writes none.json to the shared folder, so the load must return a message; an empty
    // string would mean success.
    void missingFileIsReported() {
        ModelState state;
        QVERIFY(!loadParameterRecord(state, m_dir.filePath("none.json")).empty());
    }
};

// Starts a QCoreApplication without a GUI, so these tests run on a machine with no display.
QTEST_GUILESS_MAIN(TestDataExport)
#include "test_data_export.moc"
