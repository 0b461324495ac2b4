// The PSTH as text: the lines of the file and the clipboard, and the file written whole.

#include "file_error.h"
#include "headless_host.h"
#include "model_state.h"
#include "number_format.h"
#include "psth_text.h"
#include "stages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A state whose bins say where they came from: bin i holds i + 0.5, with a few telling values.
std::unique_ptr<ModelState> fixtureState() {
    auto state = std::make_unique<ModelState>();
    for (int bin = 0; bin < state->PSTHLength; ++bin)
        state->PSTHValues[std::size_t(bin)] = bin + 0.5;
    state->PSTHValues[0] = 30;
    state->PSTHValues[1] = -123.456789012345678; // more digits than are written
    state->PSTHValues[2] = 1e-7;
    state->PSTHValues[1023] = 0;
    return state;
}

} // namespace

class TestPsthText : public QObject {
    Q_OBJECT

  private slots:
    // The default neuron: the bins the model computes, written line by line.
    void defaultParameters() {
        ModelState state;
        HeadlessHost host(state);
        Stages stages(state, host);
        QVERIFY(stages.CalculatePeriStimulusTimeHistogramButtonClick());
        const QString text = QString::fromStdString(psthText(state, kPsthFileSeparator, '.'));

        QVERIFY(text.endsWith("\r\n"));
        QCOMPARE(text.count("\r\n"), 1024);
        QCOMPARE(text.count('\n'), 1024); // no bare line feeds
        QVERIFY(text.startsWith("0, 30\r\n1, 30\r\n2, 30\r\n3, 30\r\n4, 30\r\n5, 30\r\n"));
        const QStringList lines = text.split("\r\n");
        for (int bin = 0; bin < 1024; ++bin) {
            const QStringList fields = lines[bin].split(", ");
            QCOMPARE(fields.size(), 2);
            QCOMPARE(fields[0], QString::number(bin));
            const auto value = parseNumber(fields[1].toStdString());
            QVERIFY(value);
            QCOMPARE(*value, state.PSTHValues[std::size_t(bin)]); // 15 digits are exact here
            if (bin >= 217) QVERIFY2(std::abs(*value - 30) < 1e-6, qPrintable(lines[bin]));
        }
        const double peak = parseNumber(lines[11].split(", ")[1].toStdString()).value_or(0);
        QVERIFY2(peak > 205 && peak < 215, qPrintable(lines[11]));
    }

    void lines_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("bin1023");
        QTest::newRow("file, decimal point")
            << ", " << '.' << "0, 30\r\n1, -123.456789012346\r\n2, 1E-7\r\n3, 3.5\r\n"
            << "1023, 0\r\n";
        QTest::newRow("clipboard, decimal point")
            << "\t " << '.' << "0\t 30\r\n1\t -123.456789012346\r\n2\t 1E-7\r\n3\t 3.5\r\n"
            << "1023\t 0\r\n";
        QTest::newRow("file, decimal comma")
            << ", " << ',' << "0, 30\r\n1, -123,456789012346\r\n2, 1E-7\r\n3, 3,5\r\n"
            << "1023, 0\r\n";
    }
    // Every bin as it stands, the bin number first, no heading; only the separators differ.
    void lines() {
        QFETCH(QString, separator);
        QFETCH(char, decimal);
        QFETCH(QString, start);
        QFETCH(QString, bin1023);
        const auto state = fixtureState();
        const QString text =
            QString::fromStdString(psthText(*state, separator.toStdString(), decimal));
        QVERIFY2(text.startsWith(start), qPrintable(text.left(80)));
        QVERIFY(text.endsWith("\r\n1022" + separator + "1022" + decimal + "5\r\n" + bin1023));
        QCOMPARE(text.count("\r\n"), 1024);
    }

    // The file gets ".txt" whatever was typed, holds the file form exactly, and a second save
    // replaces the first without a trace of it.
    void fileWrittenWithTxtExtension() {
        QTemporaryDir folder;
        auto state = fixtureState();
        const QString written = writePsthFile(folder.filePath("out.dat"), *state, ',');
        QCOMPARE(written, folder.filePath("out.txt"));
        QCOMPARE(readFile(written), QByteArray::fromStdString(psthText(*state, ", ", ',')));

        std::fill(state->PSTHValues.begin(), state->PSTHValues.end(), 0.0);
        QCOMPARE(writePsthFile(folder.filePath("out.txt"), *state, '.'), written);
        QCOMPARE(readFile(written), QByteArray::fromStdString(psthText(*state, ", ", '.')));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    }

    void unwritableFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("missing/psth.txt");
        try {
            writePsthFile(path, ModelState(), '.');
            QFAIL("no error");
        } catch (const FileError& error) {
            QVERIFY2(QString(error.what()).contains(path), error.what());
        }
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestPsthText)
#include "test_psth_text.moc"
