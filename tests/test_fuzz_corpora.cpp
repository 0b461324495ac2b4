// Replays the inputs the number and parameter-file fuzzers found interesting through the same
// round-trip properties, so that a change that breaks one of them fails on every run, not only
// while fuzzing.

#include "number_round_trip.h"
#include "parameter_round_trip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestFuzzCorpora : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void numbers_data() { addCorpus("number_corpus"); }
    void numbers();
    void parameterFiles_data() { addCorpus("parameter_corpus"); }
    void parameterFiles();

  private:
    static void addCorpus(const char* folder);
    static QByteArray contents(const QString& path);

    QTemporaryDir m_scratch;
    std::unique_ptr<velmora::testing::ParameterRoundTrip> m_parameters;
};

void TestFuzzCorpora::initTestCase() {
    // The settings file is read and written where the program keeps it: here, a scratch folder.
    QVERIFY(m_scratch.isValid());
    qputenv("XDG_DATA_HOME", m_scratch.filePath("data").toLocal8Bit());
    m_parameters = std::make_unique<velmora::testing::ParameterRoundTrip>(m_scratch.path());
}

void TestFuzzCorpora::addCorpus(const char* folder) {
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(VELMORA_TEST_DATA "/") + folder);
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), "the corpus is missing");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

QByteArray TestFuzzCorpora::contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestFuzzCorpora::numbers() {
    QFETCH(QString, path);
    const QByteArray bytes = contents(path);
    const std::string failure = velmora::testing::numberRoundTripFailure(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QVERIFY2(failure.empty(), failure.c_str());
}

void TestFuzzCorpora::parameterFiles() {
    QFETCH(QString, path);
    const QByteArray bytes = contents(path);
    const std::string failure = m_parameters->failure(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QVERIFY2(failure.empty(), failure.c_str());
}

QTEST_GUILESS_MAIN(TestFuzzCorpora)
#include "test_fuzz_corpora.moc"
