// Replays the inputs the fuzzer found interesting through the same round-trip property, so that a
// change to the INI text that breaks one of them fails on every run, not only while fuzzing.

#include "ini_round_trip.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestIniCorpus : public QObject {
    Q_OBJECT

  private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestIniCorpus::roundTrip_data() {
    QTest::addColumn<QString>("path");
    const QDir corpus(VELMORA_TEST_DATA "/ini_corpus");
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), "the corpus is missing");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void TestIniCorpus::roundTrip() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::string failure = velmora::testing::iniRoundTripFailure(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QVERIFY2(failure.empty(), failure.c_str());
}

QTEST_APPLESS_MAIN(TestIniCorpus)
#include "test_ini_corpus.moc"
